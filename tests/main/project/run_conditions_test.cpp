// The main program calculates a project in an awkward folder, with CRLF files, in a comma-decimal locale, again and
// again, as kvrun calculates a plain one.

#include <gmock/gmock.h>

#include <cstdlib>

#include "main/project/commands.h"
#include "main/project/source_files.h"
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

    // The edited value is written in the C locale, and what nobody edited as it was typed.
    app->Header().gravity = 9.5F;
    app->store.MarkChanged(app::Change::ControlData);
    ASSERT_TRUE(app::SaveSourceData(*app));
    const std::string saved = app.folder.Read("Mes projets/v1.2/Bâtiment Ω/Tour v1.2.DAT");
    EXPECT_THAT(saved, HasSubstr("\ngravity acceleration = 9.5\n"));
    EXPECT_THAT(saved, HasSubstr("\nU1 BL2 36200 Y(300 -300) B(0.05 0.05) P(0)\n"));
    EXPECT_EQ(saved.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace kovra::test
