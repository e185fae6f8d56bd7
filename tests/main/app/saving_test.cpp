#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

#include "formats/material_table_file.h"
#include "formats/section_data.h"

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/model_files.h"
#include "main/app/source_files.h"
#include "main/app/workspace.h"
#include "main/materials/material_files.h"
#include "main_support/test_app.h"
#include "platform/file_faults.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "support/killed_process.h"

namespace kovra::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kThreeModes = "required modes to extract = 3";

/// The files in the working folder that keep models as read.
std::vector<std::string> KeptAsRead(TestApp& app) {
    std::vector<std::string> kept;
    for (const std::string& name : ListFolder(app->workFolder)) {
        if (name.starts_with(app::kAsReadPrefix)) kept.push_back(name);
    }
    return kept;
}

/// Edits the gravity of the open project, which a calculation then stores in its binary data file alone.
void CalculateWithGravity(TestApp& app, float gravity) {
    app->Header().gravity = gravity;
    app->MarkEventChanged();
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
}

/// Opens a project of the folder as the user would, and tells whether its model has the gravity and it is unsaved.
void ExpectUnsavedGravity(TestApp& app, const std::string& project, float gravity) {
    if (app->projectPath != project) {
        app.user.files = {project + ".DAT"};
        app::OnFileOpen(*app);
    }
    ASSERT_EQ(app->projectPath, project);
    EXPECT_EQ(app->Header().gravity, gravity);
    EXPECT_TRUE(app->store.changes.HasAny(app::Change::NotInSource));
}

// A change of control data alone is given to the binary data file, for KV2, and must still reach the source data
// file, which is all that KV1 reads.
TEST(Saving, ControlDataThatOnlyTheBinaryFileHasAreSavedBeforeKv1AndAtExit) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    app->Header().modeCount = 3;
    app->MarkEventChanged();
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    ASSERT_THAT(app.folder.Read("P.DAT"), Not(HasSubstr(kThreeModes)));

    app->store.MarkChanged(app::Change::ModelData);
    app::OnPreprocessing(*app);
    EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr(kThreeModes));
    EXPECT_EQ(app->Header().modeCount, 3);

    app->Header().modeCount = 2;
    app->MarkEventChanged();
    app::OnCalculation(*app);
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
    EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr("required modes to extract = 2"));
}

TEST(Saving, EditsOfAModelWithoutANameAreOfferedASaveAsBeforeANewModelReplacesIt) {
    TestApp app;
    ASSERT_FALSE(app->IsNamed());
    app->store.MarkChanged(app::Change::ModelData);
    app.windows.acceptsFrameParameters = false;
    app.user.answers = {ui::Answer::Yes};
    app.user.files = {app.folder.Path("Kept.DAT")};

    app::OnFileNew(*app);
    EXPECT_TRUE(app.folder.Has("Kept.DAT"));
    EXPECT_EQ(app->projectPath, app.folder.Path("Kept"));
}

TEST(Saving, YesAtExitSavesAModelWithoutANameUnderANewOne) {
    TestApp app;
    app->store.MarkChanged(app::Change::ModelData);
    app.user.answers = {ui::Answer::Yes};
    app.user.files = {app.folder.Path("Kept.DAT")};
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
    EXPECT_THAT(app.folder.Read("Kept.DAT"), HasSubstr("//column"));
}

// Giving up the save that was wanted at exit must not lose more than answering No, which keeps the model in the
// template.
TEST(Saving, AnAbandonedSaveAtExitStillKeepsTheModelInTheTemplate) {
    TestApp app;
    app->Header().title.Assign("KEPT");
    app->store.MarkChanged(app::Change::ModelData);
    app.user.answers = {ui::Answer::Yes};  // then no file is chosen, and the offer to try again is cancelled
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("Failed in updating/creating soure data file"));

    app.Start();
    EXPECT_EQ(app->Header().title.View(), "KEPT");
}

TEST(Saving, NoAtExitStillKeepsTheEditsInTheBinaryDataFile) {
    TestApp app;
    const std::string project = app.Open("P", kv1::test::kPortal);
    app->Header().title.Assign("RENAMED");
    app->MarkEventChanged();
    app.user.answers = {ui::Answer::No};
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
    EXPECT_EQ(app.user.texts.back(), "Data of project " + project + " has been changed.\nDo you want to save it?");
    EXPECT_EQ(app.folder.Read("P.DAT"), kv1::test::kPortal);

    app.Start();
    EXPECT_EQ(app->projectPath, project);
    EXPECT_EQ(app->Header().title.View(), "RENAMED");
}

/// Opens the portal as project P and edits its control data (gravity 10 to 9.5), which the source data file lacks
/// until a save; the project's path.
std::string OpenPortalWithGravityEdited(TestApp& app) {
    const std::string project = app.Open("P", kv1::test::kPortal);
    app->Header().gravity = 9.5f;
    app->MarkEventChanged();
    return project;
}

// The binary data file keeps a control edit that No gave up saving, and the next start reads the model from it: what
// the windows show and a run would use is then not the source data file's until a save writes it. So the next start
// takes the edit as unsaved, however often No is answered, until a save writes it or KV1 prepares the file again.
TEST(Saving, AControlEditKeptByNoAtExitIsStillUnsavedAtTheNextStart) {
    for (const bool calculated : {false, true}) {
        SCOPED_TRACE(calculated ? "after a calculation" : "before any run");
        TestApp app;
        const std::string project = OpenPortalWithGravityEdited(app);
        if (calculated) {
            app::OnCalculation(*app);
            ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
        }
        const std::string question = "Data of project " + project + " has been changed.\nDo you want to save it?";
        for (int exit = 0; exit < 2; ++exit) {
            app.user.texts.clear();
            app.user.answers = {ui::Answer::No};
            ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
            EXPECT_EQ(app.LastQuestion(), question);
            EXPECT_EQ(app.folder.Read("P.DAT"), kv1::test::kPortal);
            app.Start();
            ASSERT_EQ(app->projectPath, project);
            EXPECT_EQ(app->Header().gravity, 9.5f);
            EXPECT_TRUE(app->store.changes.HasAny(app::Change::NotInSource));
        }

        app.user.texts.clear();
        app.user.answers = {ui::Answer::Yes};
        ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
        EXPECT_EQ(app.LastQuestion(), question);
        const std::string saved = app.folder.Read("P.DAT");
        EXPECT_THAT(saved, HasSubstr("gravity acceleration = 9.5\n"));
        EXPECT_THAT(saved, Not(HasSubstr("gravity acceleration = 10")));

        app.Start();
        EXPECT_FALSE(app->store.changes.HasAny(app::Change::NotInSource));
        app.user.texts.clear();
        ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
        EXPECT_EQ(app.LastQuestion(), "");
    }
}

// A source data file written since, outside the program, is newer than the binary data file, which the next start
// then leaves: the file is the model when it is opened.
TEST(Saving, ASourceFileWrittenSinceANoAtExitIsTheModelWhenItIsOpened) {
    TestApp app;
    const std::string project = OpenPortalWithGravityEdited(app);
    app.user.answers = {ui::Answer::No};
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
    std::filesystem::last_write_time(app.folder.Write("P.DAT", kv1::test::kPortal),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));

    app.Start();
    EXPECT_EQ(app->projectPath, "");
    app.Open("P", kv1::test::kPortal);
    ASSERT_EQ(app->projectPath, project);
    EXPECT_EQ(app->Header().gravity, 10.0f);
    EXPECT_FALSE(app->store.changes.HasAny(app::Change::NotInSource));
    app.user.texts.clear();
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
    EXPECT_EQ(app.LastQuestion(), "");
    EXPECT_THAT(KeptAsRead(app), testing::IsEmpty());
}

// The program may end without closing its workspace. The next start still takes the edit kept by an earlier No as
// unsaved, until a save writes it; once the source data file is written, it holds the edit, and nothing is unsaved.
TEST(Saving, AControlEditKeptByNoAtExitOutlivesAProgramThatDidNotClose) {
    TestApp app;
    const std::string project = OpenPortalWithGravityEdited(app);
    app.user.answers = {ui::Answer::No};
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);

    for (int start = 0; start < 2; ++start) {
        app.Start();
        ASSERT_EQ(app->projectPath, project);
        EXPECT_EQ(app->Header().gravity, 9.5f);
        EXPECT_TRUE(app->store.changes.HasAny(app::Change::NotInSource)) << start;
    }
    ASSERT_TRUE(app::SaveSourceData(*app));
    EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr("gravity acceleration = 9.5\n"));

    app.Start();
    ASSERT_EQ(app->projectPath, project);
    EXPECT_EQ(app->Header().gravity, 9.5f);
    EXPECT_FALSE(app->store.changes.HasAny(app::Change::NotInSource));
}

// A calculation stores a control edit in the binary data file alone. Given up for another project, the edit is still
// unsaved when the project is opened again from that file, and a save then writes it; once saved, nothing is unsaved.
TEST(Saving, AControlEditThatACalculationStoredIsUnsavedWhenTheProjectIsOpenedAgain) {
    TestApp app;
    const std::string project = OpenPortalWithGravityEdited(app);
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    app.user.answers = {ui::Answer::No};
    app.Open("Q", kv1::test::kPortal);
    EXPECT_EQ(app.LastQuestion(), "Current data file has been changed.\nDo you want to save it?");
    ASSERT_EQ(app->projectPath, app.folder.Path("Q"));

    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "not saved");
        app.user.files = {app.folder.Path("P.DAT")};
        app::OnFileOpen(*app);
        ASSERT_EQ(app->projectPath, project);
        EXPECT_TRUE(app->Header().IsCalculated());
        EXPECT_EQ(app->Header().gravity, 9.5f);
        EXPECT_EQ(app->store.changes.HasAny(app::Change::NotInSource), !saved);
        if (saved) break;
        ASSERT_TRUE(app::SaveSourceData(*app));
        EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr("gravity acceleration = 9.5\n"));
        app::OnCalculation(*app);
        ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
        app.Open("Q", kv1::test::kPortal);
    }
}

// Each project given up keeps its own model as read: giving up a second one leaves the first one's edit unsaved, and
// the files kept for each go when its own source data file is written.
TEST(Saving, ControlEditsOfTwoProjectsGivenUpInTurnAreBothStillUnsaved) {
    TestApp app;
    const std::string p = app.Open("P", kv1::test::kPortal);
    CalculateWithGravity(app, 9.5f);
    app.user.answers = {ui::Answer::No};
    const std::string q = app.Open("Q", kv1::test::kPortal);
    ASSERT_EQ(app.LastQuestion(), "Current data file has been changed.\nDo you want to save it?");
    CalculateWithGravity(app, 9.25f);
    app.user.answers = {ui::Answer::No};
    ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
    EXPECT_EQ(KeptAsRead(app).size(), 4u);

    app.Start();
    ExpectUnsavedGravity(app, q, 9.25f);
    app.user.answers = {ui::Answer::No};
    ExpectUnsavedGravity(app, p, 9.5f);
    ASSERT_TRUE(app::SaveSourceData(*app));
    EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr("gravity acceleration = 9.5\n"));
    EXPECT_EQ(KeptAsRead(app).size(), 2u);

    ExpectUnsavedGravity(app, q, 9.25f);
    ASSERT_TRUE(app::SaveSourceData(*app));
    EXPECT_THAT(app.folder.Read("Q.DAT"), HasSubstr("gravity acceleration = 9.25\n"));
    EXPECT_THAT(KeptAsRead(app), testing::IsEmpty());
}

// Without the model kept as read, the edit that the binary data file holds would pass for saved at the next start.
// A No whose files cannot be kept is told: Retry keeps them, Cancel goes back to the edited model, still unsaved.
// A settings file that cannot be written costs the kept files nothing.
TEST(Saving, ANoAtExitWhoseModelAsReadCannotBeKeptIsToldAndLosesNothing) {
    int steps = 0;
    {
        TestApp app;
        app.Open("P", kv1::test::kPortal);
        CalculateWithGravity(app, 9.5f);
        app.user.answers = {ui::Answer::No};
        steps = CountFileSteps([&] { ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done); });
    }
    for (const ui::Answer answer : {ui::Answer::Retry, ui::Answer::Cancel}) {
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE(testing::Message()
                         << (answer == ui::Answer::Retry ? "retry, step " : "cancel, step ") << step);
            TestApp app;
            const std::string project = app.Open("P", kv1::test::kPortal);
            CalculateWithGravity(app, 9.5f);
            app.user.texts.clear();
            app.user.answers = {ui::Answer::No, answer};
            app::Closing closing;
            {
                const FileFaults faults(step);
                closing = app::CloseWorkspace(*app);
                ASSERT_TRUE(faults.HasFailed());
            }
            ASSERT_GE(app.user.texts.size(), 2u);
            const std::string& told = app.user.texts[1];
            const bool keptFailed = told.starts_with(app->workFolder + std::string(app::kAsReadPrefix));
            if (keptFailed) {
                EXPECT_THAT(told, testing::ContainsRegex("\\.(BDF|TXT) file (cannot be created|access error)!$"));
            } else {
                EXPECT_EQ(told, app->workFolder + "Kovra_U.LOG file access error!");
                EXPECT_EQ(closing, app::Closing::SettingsNotWritten);
            }
            if (closing == app::Closing::Cancelled) {
                EXPECT_TRUE(keptFailed && answer == ui::Answer::Cancel);
                EXPECT_THAT(KeptAsRead(app), testing::IsEmpty());
                ExpectUnsavedGravity(app, project, 9.5f);
                app.user.answers = {ui::Answer::No};
                ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
            }
            app.Start();
            ExpectUnsavedGravity(app, project, 9.5f);
        }
    }
}

// So is a No that gives a project up for another: what cannot be kept stays in memory, where it can still be saved.
TEST(Saving, ANoForAnotherProjectWhoseModelAsReadCannotBeKeptKeepsTheEditedModel) {
    for (const ui::Answer answer : {ui::Answer::Retry, ui::Answer::Cancel}) {
        SCOPED_TRACE(answer == ui::Answer::Retry ? "retry" : "cancel");
        TestApp app;
        const std::string project = app.Open("P", kv1::test::kPortal);
        CalculateWithGravity(app, 9.5f);
        app.user.texts.clear();
        app.user.answers = {ui::Answer::No, answer};
        bool given = false;
        {
            const FileFaults faults(1);
            given = app::ConfirmSaveChanges(*app);
        }
        ASSERT_EQ(app.user.texts.size(), 2u);
        EXPECT_THAT(app.user.texts[1], HasSubstr(app::kAsReadPrefix));
        EXPECT_EQ(given, answer == ui::Answer::Retry);
        EXPECT_EQ(KeptAsRead(app).size(), given ? 2u : 0u);
        if (!given) ExpectUnsavedGravity(app, project, 9.5f);
    }
}

// A No at exit gives the edit up, and with it nothing that is on disk: neither the stopped run, whatever the edit
// was, nor, for an edit that only KV1 could take, the prepared data.
TEST(Saving, NoAtExitAfterAStoppedRunLeavesTheRunToContinueAtTheNextStart) {
    const struct {
        std::string_view edit;
        app::Change change;
    } cases[] = {{"subtitle", app::Change::ControlData}, {"structure", app::Change::ModelData}};
    for (const auto& [edit, change] : cases) {
        SCOPED_TRACE(edit);
        TestApp app;
        const std::string project = app.Open("P", kv1::test::kPortal);
        {
            StoppingUser user;
            const HostInstallation installation(user);
            app::OnCalculation(*app);
        }
        ASSERT_TRUE(app->Header().IsRestartable()) << app.Log();
        const std::uint32_t stoppedAt = app->Header().currentStep;
        std::map<std::string, std::string> files;
        for (const char* name : {"P.DAT", "P.BDF", "P.TOF", "P.TMF", "P.TRF", "P.BRF"})
            files[name] = app.folder.Read(name);

        app->Header().subtitle.Assign("EDITED");
        app->store.MarkChanged(change);
        app.user.answers = {ui::Answer::No};
        ASSERT_EQ(app::CloseWorkspace(*app), app::Closing::Done);
        EXPECT_EQ(app.LastQuestion(), "Data of project " + project + " has been changed.\nDo you want to save it?");
        app.Start();

        for (const auto& [name, bytes] : files) EXPECT_TRUE(app.folder.Read(name) == bytes) << name;
        EXPECT_EQ(app->projectPath, project);
        EXPECT_TRUE(app->Header().IsRestartable());
        EXPECT_THAT(app.Log(), HasSubstr("Last time KV2 terminated and restartable"));
        EXPECT_EQ(app->Header().subtitle.View(), "");
        app::OnCalculation(*app);
        EXPECT_TRUE(app->Header().IsCalculated()) << app.Log();
        EXPECT_GT(app->Header().currentStep, stoppedAt);
    }
}

// Cancel is the way back: the program goes on with the edited model, and nothing is written or opened.
TEST(Saving, CancellingTheSaveQuestionGoesBackToTheEditedModel) {
    TestApp app;
    const std::string project = app.Open("P", kv1::test::kPortal);
    app.folder.Write("Q.DAT", kv1::test::kPortal);
    app->Header().title.Assign("RENAMED");
    app->MarkEventChanged();
    const std::string data = app.folder.Read("P.BDF");
    const std::string settings = app.folder.Read("KOVRA/Kovra_U.LOG");

    app.user.answers = {ui::Answer::Cancel};
    EXPECT_EQ(app::CloseWorkspace(*app), app::Closing::Cancelled);
    EXPECT_EQ(app.user.texts.back(), "Data of project " + project + " has been changed.\nDo you want to save it?");
    app.user.files = {app.folder.Path("Q.DAT")};
    app.user.answers = {ui::Answer::Cancel};
    app::OnFileOpen(*app);
    EXPECT_EQ(app.user.texts.back(), "Current data file has been changed.\nDo you want to save it?");
    app.windows.acceptsFrameParameters = true;
    app.user.answers = {ui::Answer::Cancel};
    EXPECT_FALSE(app::OnFileNew(*app));

    EXPECT_EQ(app->projectPath, project);
    EXPECT_EQ(app->Header().title.View(), "RENAMED");
    EXPECT_TRUE(app->store.changes.HasAny(app::Change::NotInSource));
    EXPECT_EQ(app.folder.Read("P.DAT"), kv1::test::kPortal);
    EXPECT_EQ(app.folder.Read("P.BDF"), data);
    EXPECT_EQ(app.folder.Read("KOVRA/Kovra_U.LOG"), settings);
}

// The first save of a new model offers a folder of the user's own, not the installed samples that open first.
TEST(Saving, ANewModelIsFirstOfferedTheHomeFolder) {
    TestApp app;
    ASSERT_FALSE(app->IsNamed());
    app->sourceFolder = app->workFolder + "Sample/";
    EXPECT_FALSE(app::SaveSourceDataAs(*app));
    ASSERT_EQ(app.user.choices.size(), 1u);
    EXPECT_EQ(app.user.choices[0].folder, HomeFolder());
    EXPECT_FALSE(app::PromptOpenProject(*app));
    EXPECT_EQ(app.user.choices[1].folder, app->workFolder + "Sample/");

    app->sourceFolder = app.folder.Path("Jobs/");
    EXPECT_FALSE(app::SaveSourceDataAs(*app));
    EXPECT_EQ(app.user.choices[2].folder, app.folder.Path("Jobs/"));
}

TEST(Saving, ANewModelThatIsCancelledLeavesTheModelWhole) {
    TestApp app;
    const Bytes sections = EncodeSectionData(app->store.model.sectionData);
    ASSERT_FALSE(app->store.model.sectionData.sections.empty());
    app.windows.acceptsFrameParameters = false;
    EXPECT_FALSE(app::OnFileNew(*app));
    EXPECT_TRUE(EncodeSectionData(app->store.model.sectionData) == sections);
    EXPECT_FALSE(app->store.model.columns.empty());
}

TEST(Saving, AFailedSaveLeavesThePreviousFileAndTheEdits) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    ASSERT_GE(app->store.model.nodes.size(), 3U);
    app->store.model.nodes[2].weight = {250, 250, 250};
    app->store.MarkChanged(app::Change::ModelData);
    {
        const FullDisk disk(64);
        EXPECT_FALSE(app::SaveSourceData(*app));
    }
    EXPECT_EQ(app.folder.Read("P.DAT"), kv1::test::kPortal);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    EXPECT_THAT(app.Log(), HasSubstr("file access error"));

    EXPECT_TRUE(app::SaveSourceData(*app));
    EXPECT_THAT(app.folder.Read("P.DAT"), HasSubstr("W=250"));
    EXPECT_EQ(app.folder.Read("P.BAK"), kv1::test::kPortal);
}

/// The portal, prepared, with a weight changed since.
void OpenEditedPortal(TestApp& app) {
    app.Open("P", kv1::test::kPortal);
    app::OnPreprocessing(*app);
    app->store.model.nodes[2].weight = {250, 250, 250};
    app->store.MarkChanged(app::Change::ModelData);
}

// The source data file is the user's work: a save that fails leaves the previous one, and a failure of the binary data
// file behind it, which only follows the model, is told and leaves the previous binary data file.
TEST(Saving, EachFailingStepOfASaveLeavesWholeFilesAndIsTold) {
    std::string savedSource;
    std::string savedData;
    std::string previousData;
    int steps = 0;
    {
        TestApp app;
        OpenEditedPortal(app);
        previousData = app.folder.Read("P.BDF");
        steps = CountFileSteps([&] { ASSERT_TRUE(app::SaveSourceData(*app)); });
        savedSource = app.folder.Read("P.DAT");
        savedData = app.folder.Read("P.BDF");
    }
    ASSERT_FALSE(previousData.empty());
    ASSERT_NE(savedSource, kv1::test::kPortal);
    ASSERT_NE(savedData, previousData);

    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        TestApp app;
        OpenEditedPortal(app);
        ASSERT_EQ(app.folder.Read("P.BDF"), previousData);
        app.user.texts.clear();
        bool saved = false;
        {
            const FileFaults faults(step);
            saved = app::SaveSourceData(*app);
            ASSERT_TRUE(faults.HasFailed());
        }
        const std::string source = app.folder.Read("P.DAT");
        const std::string data = app.folder.Read("P.BDF");
        EXPECT_FALSE(app.folder.Has("P.DAT.new") || app.folder.Has("P.BDF.new") || app.folder.Has("P.BAK.new"));
        if (!saved) {
            EXPECT_EQ(source, kv1::test::kPortal);
            EXPECT_EQ(data, previousData);
            EXPECT_THAT(app.Log(), HasSubstr("P.DAT"));
            EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
            continue;
        }
        EXPECT_EQ(source, savedSource);
        EXPECT_EQ(app.folder.Read("P.BAK"), kv1::test::kPortal);
        ASSERT_TRUE(data == previousData || data == savedData);
        if (data == previousData) {
            EXPECT_THAT(app.user.texts, testing::Contains(app.folder.Path("P.BDF") + " file access error!"));
            EXPECT_TRUE(app->store.changes.HasAny(app::Change::NeedsKv1));
        }
    }
}

// The main program's own writes fail in turn; the modules, which have their own file layer, do not.
TEST(Saving, ACalculationWhoseSaveFailsIsNoSuccess) {
    std::string savedSource;
    int steps = 0;
    {
        TestApp app;
        OpenEditedPortal(app);
        steps = CountFileSteps([&] { app::OnCalculation(*app); });
        ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
        savedSource = app.folder.Read("P.DAT");
    }
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        TestApp app;
        OpenEditedPortal(app);
        {
            const FileFaults faults(step);
            app::OnCalculation(*app);
        }
        const std::string source = app.folder.Read("P.DAT");
        if (app->Header().IsCalculated()) {
            EXPECT_EQ(source, savedSource);
            ASSERT_GE(app->store.model.nodes.size(), 3U);
            EXPECT_EQ(app->store.model.nodes[2].weight[0], 250);
        } else {
            EXPECT_TRUE(source == kv1::test::kPortal || source == savedSource);
            EXPECT_THAT(app.Log(), testing::ContainsRegex("Failed|error"));
        }
    }
}

// Whenever a save is killed, each of its files is whole, in its previous or its new version.
TEST(Saving, AKilledSaveLeavesWholeFiles) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    app::OnPreprocessing(*app);
    ASSERT_GE(app->store.model.nodes.size(), 3U);
    const auto save = [&app](float weight) {
        app->store.model.nodes[2].weight = {weight, weight, weight};
        app->store.MarkChanged(app::Change::ModelData);
        return app::SaveSourceData(*app);
    };
    std::array<std::string, 2> sources;
    std::array<std::string, 2> data;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(save(i == 0 ? 250 : 350));
        sources[i] = app.folder.Read("P.DAT");
        data[i] = app.folder.Read("P.BDF");
    }
    ASSERT_TRUE(sources[0] != sources[1] && data[0] != data[1]);
    const auto alternate = [&] {
        std::ignore = save(250);
        std::ignore = save(350);
    };
    const auto either = [](const std::array<std::string, 2>& versions, const std::string& file) {
        return file == versions[0] || file == versions[1];
    };
    // Over two rounds of saves, for the first may be slowed by the start of the process.
    constexpr int kTrials = 40;
    const auto roundTime = DurationOf(alternate);
    int killedInMidWrite = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        KillAmidst(alternate, roundTime * (2 * trial + 1) / kTrials);
        EXPECT_TRUE(either(sources, app.folder.Read("P.DAT"))) << "trial " << trial;
        EXPECT_TRUE(either(sources, app.folder.Read("P.BAK"))) << "trial " << trial;
        EXPECT_TRUE(either(data, app.folder.Read("P.BDF"))) << "trial " << trial;
        killedInMidWrite += app.folder.Has("P.DAT.new") || app.folder.Has("P.BDF.new");
    }
    EXPECT_GT(killedInMidWrite, 0) << "no kill came while a file was being written";
    ASSERT_TRUE(save(250));
    EXPECT_EQ(app.folder.Read("P.DAT"), sources[0]);
    EXPECT_EQ(app.folder.Read("P.BDF"), data[0]);
    EXPECT_FALSE(app.folder.Has("P.DAT.new") || app.folder.Has("P.BDF.new") || app.folder.Has("P.BAK.new"));
}

TEST(Saving, OpeningANewNameKeepsTheModelForItsFirstSave) {
    TestApp app;
    const std::size_t beams = app->store.model.beams.size();
    ASSERT_NE(beams, 0u);
    app.user.files = {app.folder.Path("Fresh.DAT")};
    app.user.answers = {ui::Answer::Yes};
    app::OnFileOpen(*app);
    EXPECT_EQ(app->projectPath, app.folder.Path("Fresh"));
    EXPECT_EQ(app->store.model.beams.size(), beams);

    app::OnFileSave(*app);
    EXPECT_THAT(app.folder.Read("Fresh.DAT"), HasSubstr("//beam"));
}

// A model that carries its own materials keeps them in its files, but the rolled shapes are those of the table.
TEST(Saving, RolledShapesEditedBesideAModelsOwnMaterialsGoToTheTableFile) {
    TestApp app;
    app.Open("P", kv1::test::With(
                      kv1::test::kPortal, "//HD",
                      "//material property, unit(N mm)\nC24 CS3 24000 10000 C(24 0.002 0.5) T(2 5) U(0.2 4) P(1 0.2)\n"
                      "CD25 507\n//\n//member section, unit(N mm)\nSC1\nsquare(500) C24\n//\n//HD"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::MaterialPart)) << app.Log();
    ASSERT_FALSE(app->store.Table().SteelShapes().empty());
    const float width = app->store.Table().SteelShapes()[0].B;
    app->store.Table().SteelShapes()[0].B = 2 * width;
    ASSERT_TRUE(app::WriteMaterialTable(*app));

    auto stored = std::make_unique<MT_table>();
    ASSERT_TRUE(app::ReadMaterialTable(*app, *stored, app->Header().Units()));
    EXPECT_FLOAT_EQ(stored->SteelShapes()[0].B, 2 * width);
    EXPECT_EQ(stored->Materials().size(), DefaultMaterialTable().Materials().size());
}

// Only the projects in the Sample folder of the working folder are the installed samples.
TEST(Saving, ASampleProjectIsOneInTheSampleFolder) {
    TestApp app;
    app.Open("Sample_Mine", kv1::test::kPortal);
    app->store.MarkChanged(app::Change::ModelData);
    EXPECT_TRUE(app::SaveSourceData(*app));

    app->projectPath = app->workFolder + "Sample/Sample_SDOF";
    app.user.texts.clear();
    EXPECT_FALSE(app::SaveSourceData(*app));
    ASSERT_FALSE(app.user.texts.empty());
    EXPECT_THAT(app.user.texts[0], HasSubstr("is a sample data file,\nand cannot be renewed."));
}

// Files written within the resolution of the clock have the same time: the binary data file is then no older.
TEST(Saving, ABinaryDataFileAsNewAsItsSourceIsUsable) {
    TestApp app;
    const std::string project = app.Open("P", kv1::test::kPortal);
    const auto sourceTime = std::filesystem::last_write_time(project + ".DAT");
    std::filesystem::last_write_time(project + ".BDF", sourceTime);
    EXPECT_TRUE(app::IsFileNewer(*app, project + ".BDF", sizeof(ModelHeader)));
    std::filesystem::last_write_time(project + ".BDF", sourceTime - std::chrono::seconds(1));
    EXPECT_FALSE(app::IsFileNewer(*app, project + ".BDF", sizeof(ModelHeader)));
}

}  // namespace
}  // namespace kovra::test
