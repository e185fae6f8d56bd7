#include "main/project/workspace.h"

#include <gtest/gtest.h>

#include "main_support/test_app.h"

namespace kovra::test {
namespace {

constexpr std::string_view kSettings = "KOVRA/Kovra_U.LOG";

// A settings file that cannot be taken is replaced by a whole one of defaults; where the user's projects are is kept.
TEST(Workspace, ARefusedSettingsFileGivesWayToDefaultsButForTheSourceFolder) {
    TestApp app;
    app->sourceFolder = app.folder.Path("Jobs");
    app->settings.generatorParams.floors = 4;
    ASSERT_TRUE(app::CloseWorkspace(*app));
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

}  // namespace
}  // namespace kovra::test
