#include "main/app/workspace.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/material_table_file.h"
#include "kv1/run/sample_sources.h"
#include "main/app/source_files.h"
#include "main_support/test_app.h"
#include "platform/file.h"

namespace kovra::test {
namespace {

constexpr std::string_view kSettings = "KOVRA/Kovra_U.LOG";
constexpr std::string_view kTable = "KOVRA/Kovra_Material.TBL";

// A new user meets no box: the working folder starts with the table that comes with the program, which is the
// default one. A folder that only another program of the system has written in is new to this one.
TEST(Workspace, AFirstStartIsSilentAndCopiesTheDefaultTable) {
    TestApp app;
    EXPECT_TRUE(app.user.texts.empty()) << app.LastQuestion();
    const std::string defaults = EncodeMaterialTable(DefaultMaterialTable());
    EXPECT_EQ(app.folder.Read(kTable), defaults);
    EXPECT_EQ(ReadWholeFile(app::InstalledFolder("data") + std::string(kMaterialTableFile)), defaults)
        << "the table in data/ is made by tools/material_table";

    std::filesystem::remove_all(app.folder.Path("KOVRA"));
    app.folder.Write("KOVRA/Virdalux.LOG", "the graph viewer's settings");
    app.Start();
    EXPECT_TRUE(app.user.texts.empty()) << app.LastQuestion();
    EXPECT_EQ(app.folder.Read(kTable), defaults);
}

// A first start that cannot make the working folder or one of its folders says which, and ends.
TEST(Workspace, AWorkingFolderThatCannotBeMadeEndsTheFirstStart) {
    TestApp app;
    for (const std::string_view blocked : {"KOVRA", "KOVRA/EQ"}) {
        std::filesystem::remove_all(app.folder.Path("KOVRA"));
        app.folder.Write(blocked, "a file in the folder's place");
        EXPECT_THROW(app.Start(), std::runtime_error);
        EXPECT_EQ(app.user.texts.back(),
                  "Failed to create directory " + app.folder.Path(blocked) + "\nThe program has to be termineted!");
    }
}

// A table that has gone from a working folder in use is asked for: the user may put it back and press Retry, or
// press Cancel to start with the default table.
TEST(Workspace, AMissingTableIsAskedForUntilItIsPutBackOrTheDefaultIsTaken) {
    TestApp app;
    MT_table own = DefaultMaterialTable();
    own.Materials()[0].name.Assign("S9-0240");
    const std::string ownBytes = EncodeMaterialTable(own);
    const std::string question = app->workFolder +
                                 "Kovra_Material.TBL file not exists!\nIf you press Cancel-button, \nthe program "
                                 "creates new TBL-file to start.";

    std::filesystem::remove(app.folder.Path(kTable));
    app.user.beforeAnswer = [&] { app.folder.Write(kTable, ownBytes); };
    app.user.answers = {ui::Answer::Retry};
    app.Start();
    ASSERT_EQ(app.user.texts, std::vector<std::string>{question});
    EXPECT_EQ(app.user.buttons.back(), ui::Buttons::RetryCancel);
    EXPECT_EQ(app.user.icons.back(), ui::Icon::Warning);
    EXPECT_EQ(app->store.Table().Materials()[0].name.View(), "S9-0240") << "the table put back is read";
    EXPECT_EQ(app.folder.Read(kTable), ownBytes);

    std::filesystem::remove(app.folder.Path(kTable));
    app.user.beforeAnswer = nullptr;
    app.user.answers = {ui::Answer::Retry, ui::Answer::Cancel};
    app.Start();
    EXPECT_EQ(app.user.texts, (std::vector<std::string>{question, question, question})) << "Retry looks again";
    EXPECT_EQ(app.folder.Read(kTable), EncodeMaterialTable(DefaultMaterialTable()));
    EXPECT_EQ(app->store.Table().Materials()[0].name.View(), "S0-0240");
}

// The scratch files are made empty at start-up, whatever an earlier run left in them, and none is left at exit.
TEST(Workspace, ScratchFilesAreMadeAtStartUpAndRemovedAtExit) {
    TestApp app;
    app.folder.Write("KOVRA/Kovra_MSG.TMP", "left by a run that did not end");
    app.Start();
    for (const char* made : {"KOVRA/Kovra_MSG.TMP", "KOVRA/Kovra_SLTD.TMP"}) {
        EXPECT_TRUE(app.folder.Has(made)) << made;
        EXPECT_EQ(app.folder.Read(made), "") << made;
    }
    app.folder.Write("KOVRA/Kovra_SLD.TMP", "load vectors");
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
    for (const char* removed : {"KOVRA/Kovra_MSG.TMP", "KOVRA/Kovra_SLTD.TMP", "KOVRA/Kovra_SLD.TMP"}) {
        EXPECT_FALSE(app.folder.Has(removed)) << removed;
    }
}

// A working folder that cannot take a scratch file is found at start-up: Retry tries again, Cancel ends the start.
TEST(Workspace, AScratchFileThatCannotBeMadeEndsTheStartOnCancel) {
    TestApp app;
    const std::string blocked = app.folder.Path("KOVRA/Kovra_SLTD.TMP");
    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    const std::string question = app->workFolder + "Kovra_SLTD.TMP file cannot be created!";

    EXPECT_THROW(app.Start(), std::runtime_error);
    EXPECT_EQ(app.user.texts, std::vector<std::string>{question});
    EXPECT_EQ(app.user.buttons.back(), ui::Buttons::RetryCancel);
    EXPECT_EQ(app.user.icons.back(), ui::Icon::None);

    app.user.beforeAnswer = [&] { std::filesystem::remove(blocked); };
    app.user.answers = {ui::Answer::Retry};
    app.Start();
    EXPECT_EQ(app.user.texts.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
}

// A settings file that cannot be taken is replaced by a whole one of defaults; where the user's projects are is kept.
TEST(Workspace, ARefusedSettingsFileGivesWayToDefaultsButForTheSourceFolder) {
    TestApp app;
    app->sourceFolder = app.folder.Path("Jobs");
    app->settings.generatorParams.floors = 4;
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
    const std::string written = app.folder.Read(kSettings);
    ASSERT_EQ(written.size(), 2752u);

    std::string otherVersion = written;
    otherVersion.replace(0, 15, "KOVRA.DATA.V071");
    for (const std::string& refused : {otherVersion, written.substr(0, written.size() - 1)}) {
        app.folder.Write(kSettings, refused);
        app.Start();
        EXPECT_EQ(app->sourceFolder, app.folder.Path("Jobs"));
        EXPECT_EQ(app->settings.generatorParams.floors, GeneratorParams().floors);
        const std::string rewritten = app.folder.Read(kSettings);
        EXPECT_EQ(rewritten.size(), 2752u);
        EXPECT_EQ(rewritten.substr(0, 16), std::string("KOVRA.DATA.V072", 16));
    }
}

// The last project is opened again at start-up, unless its source data file is newer than what KV1 made of it. A file
// written again with the text that KV1 prepared is no newer.
TEST(Workspace, TheLastProjectIsReopenedWhileItsBinaryDataFileIsCurrent) {
    TestApp app;
    const std::string project = app.Open("P", kv1::test::kPortal);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);

    const int runs = app.windows.moduleRuns;
    app.Start();
    EXPECT_EQ(app->projectPath, project);
    EXPECT_THAT(app.Log(), testing::StartsWith("Read data from " + project + ".BDF"));
    EXPECT_THAT(app.Log(), testing::HasSubstr("\nLast time KV1 completed (data checked already)"));
    EXPECT_EQ(app.windows.moduleRuns, runs);

    const auto prepared = std::filesystem::last_write_time(project + ".BDF");
    std::filesystem::last_write_time(project + ".DAT", prepared + std::chrono::seconds(1));
    app.Start();
    EXPECT_EQ(app->projectPath, project);
    EXPECT_EQ(app.windows.moduleRuns, runs);

    app.folder.Write("P.DAT", app.folder.Read("P.DAT") + "// edited\n");
    std::filesystem::last_write_time(project + ".DAT", prepared + std::chrono::seconds(1));
    app.Start();
    EXPECT_FALSE(app->IsNamed());
    EXPECT_THAT(app.Log(), testing::HasSubstr("The program has prepared a frame model and data already."));
}

// The program may be killed: a start that follows reopens the project that was open, not the one of the last exit.
TEST(Workspace, AProjectIsRecordedAsTheLastOneWhenItIsOpened) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
    app.Start();
    const std::string project = app.Open("Q", kv1::test::kPortal);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    app.Start();
    EXPECT_EQ(app->projectPath, project);
    EXPECT_THAT(app.Log(), testing::StartsWith("Read data from " + project + ".BDF"));
}

// What a killed save or run left is removed, and named, when the project is opened or saved; a file of another
// project, one of another kind and one that a writer is at work on stay.
TEST(Workspace, UnfinishedFilesOfTheProjectAreRemovedWhenItIsOpenedOrSaved) {
    TestApp app;
    const std::vector<std::string> leftovers{"P.BDF.new", "P.DAT.new", "P.BEF", "P_E2.BDF.new", "p.oif.new"};
    const std::vector<std::string> others{"PX.BDF.new", "P.new", "P_E.BDF.new", "P.BDF.new.txt", "Q.BEF"};
    for (const auto& name : leftovers) app.folder.Write(name, std::string(1000, 'x'));
    for (const auto& name : others) app.folder.Write(name, "kept");
    const std::string project = app.folder.Path("P");
    ReplacementFile writer(project + ".TRF");
    ASSERT_TRUE(writer.WriteText("results at work") && writer.Flush());

    app.Open("P", kv1::test::kPortal);
    const std::string log = app.Log();
    for (const auto& name : leftovers) {
        EXPECT_FALSE(app.folder.Has(name)) << name;
        EXPECT_THAT(log,
                    testing::HasSubstr("Warning!! removed an unfinished file, left by a save or a run that was cut "
                                       "off: " +
                                       app.folder.Path(name)));
    }
    for (const auto& name : others) EXPECT_EQ(app.folder.Read(name), "kept") << name;
    EXPECT_TRUE(app.folder.Has("P.TRF.new"));
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(app.folder.Read("P.TRF"), "results at work");

    app.folder.Write("P_E1.BDF.new", "cut");
    ASSERT_TRUE(app::SaveSourceData(*app));
    EXPECT_FALSE(app.folder.Has("P_E1.BDF.new"));
}

}  // namespace
}  // namespace kovra::test
