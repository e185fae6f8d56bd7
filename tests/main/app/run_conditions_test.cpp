// The main program calculates a project in an awkward folder, with CRLF files, in a comma-decimal locale, again and
// again, as kvrun calculates a plain one.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "formats/material_table_file.h"
#include "main/app/commands.h"
#include "main/app/model_files.h"
#include "main/app/source_files.h"
#include "main_support/test_app.h"
#include "platform/paths.h"
#include "support/oscillator_project.h"
#include "support/scoped_locale.h"

namespace kovra::test {
namespace {

using testing::HasSubstr;

TEST(RunConditions, AnAwkwardProjectCalculatesAsAPlainOne) {
    TempFolder plainFolder;
    const std::string plain = PlaceOscillator(plainFolder, "plain", "Sample_SDOF", false);
    ASSERT_EQ(RunKvrun(plain), 0);
    const RunOutputs expected = ReadOscillatorOutputs(plain);

    TestApp app;
    // The ground motion is found only in the user's data folder, which is as awkward a folder as the project's.
    setenv("XDG_DATA_HOME", app.folder.Path("Données de l'utilisateur v2").c_str(), 1);
    app.Start();
    ASSERT_TRUE(FileExists(app->workFolder + "EQ/ElCentro1940/ElCentro.NS"));
    const std::string basePath = PlaceOscillator(app.folder, "Mes projets/v1.2/Bâtiment Ω", "Tour v1.2", true);
    ASSERT_TRUE(RemoveFile(app.folder.Path("Mes projets/v1.2/Bâtiment Ω/ElCentro1940/ElCentro.NS")));
    const ScopedLocale german("de_DE.UTF-8");
    app.user.files = {basePath + ".DAT"};
    app::OnFileOpen(*app);
    ASSERT_EQ(app->projectPath, basePath);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        app.user.answers = {ui::Answer::Yes};  // to calculate again
        app::OnCalculation(*app);
        ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
        app::OnResultsOutput(*app);
        for (const auto& [name, text] : ReadOscillatorOutputs(basePath)) EXPECT_EQ(text, expected.at(name)) << name;
    }
    EXPECT_THAT(app.Log(), testing::Not(testing::ContainsRegex("Warning!!|Error!!|Failed")));

    // The edited value is written in the C locale, and what nobody edited as it was typed, with the file's own line
    // ends: every line of it ends in CR LF.
    app->Header().gravity = 9.5F;
    app->store.MarkChanged(app::Change::ControlData);
    ASSERT_TRUE(app::SaveSourceData(*app));
    const std::string saved = app.folder.Read("Mes projets/v1.2/Bâtiment Ω/Tour v1.2.DAT");
    EXPECT_THAT(saved, HasSubstr("\r\ngravity acceleration = 9.5\r\n"));
    EXPECT_THAT(saved, HasSubstr("\r\nU1 BL2 36200 Y(300 -300) B(0.05 0.05) P(0)\r\n"));
    EXPECT_EQ(std::ranges::count(saved, '\n'), std::ranges::count(saved, '\r'));
}

/// Runs kvrun in `folder`, as a user does who has copied a project there.
int RunKvrunIn(const std::string& folder, const std::string& basePath) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const int status = RunKvrun(basePath);
    std::filesystem::current_path(before);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A new model names the steel and concrete of the working folder's material table, which kvrun finds as the main
// program does: in the current folder first, else in the user's data folder.
TEST(RunConditions, KvrunCalculatesANewModelWithTheWorkingFoldersMaterials) {
    TestApp app;
    app->settings.generatorParams.floors = 2;
    ASSERT_TRUE(app::GenerateFrameModel(*app));
    app->Header().endTime = 0.1F;
    app.user.files = {app.folder.Path("copied/Frame.DAT")};
    std::filesystem::create_directories(app.folder.Path("copied"));
    ASSERT_TRUE(app::SaveSourceDataAs(*app));
    const std::string basePath = app.folder.Path("copied/Frame");
    // kvrun runs no project that the main program has open.
    ASSERT_TRUE(app::GenerateFrameModel(*app));

    EXPECT_EQ(RunKvrunIn(app.folder.Path("copied"), basePath), 0) << app.folder.Read("copied/Frame.TMF");
    EXPECT_TRUE(app.folder.Has("copied/Frame.BRF"));

    TempFolder other;
    MT_table renamed = DefaultMaterialTable();
    for (MaterialRecord& material : renamed.Materials()) {
        material.name.Assign(
            fmt::format("{}9-{}", material.name.View().substr(0, 1), &material - renamed.materials.data()));
    }
    other.Write(kMaterialTableFile, EncodeMaterialTable(renamed));
    EXPECT_NE(RunKvrunIn(other.Path(), basePath), 0) << "the current folder's table comes first";
    other.Write(kMaterialTableFile, "not a table");
    EXPECT_EQ(RunKvrunIn(other.Path(), basePath), 65);
}

}  // namespace
}  // namespace kovra::test
