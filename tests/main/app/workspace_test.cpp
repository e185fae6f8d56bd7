#include "main/app/workspace.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "kv1/run/sample_sources.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

constexpr std::string_view kSettings = "KOVRA/Kovra_U.LOG";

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

// The last project is opened again at start-up, unless its source data file is newer than what KV1 made of it.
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
    EXPECT_FALSE(app->IsNamed());
    EXPECT_THAT(app.Log(), testing::HasSubstr("The program has prepared a frame model and data already."));
}

}  // namespace
}  // namespace kovra::test
