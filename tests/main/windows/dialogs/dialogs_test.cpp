/*
 * Drives the frame generator, the list file chooser and the import dialog through their widgets
 * and checks what they leave in the settings, in the caller's path and among the recorded
 * messages. Where a dialog is run, WithDialogs hands the shown dialog to a callback that types,
 * clicks and accepts in it. A refused accept leaves the dialog open, so one callback can try the
 * bad entries first and finish with a good one. The stored result is read after the run has
 * returned.
 */
#include <QComboBox>
#include <QDialog>

#include "main/app/commands.h"
#include "main/windows/dialogs/frame_gen_dialog.h"
#include "main/windows/dialogs/import_dialog.h"
#include "main/windows/dialogs/list_file_dialog.h"
#include "main_support/test_app.h"
#include "platform/paths.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

class DialogsTest : public GuiTest {
protected:
    // A member, so gtest builds a new one with the fixture for each test: settings, project path
    // and recorded texts do not carry over.
    TestApp app;
};

TEST_F(DialogsTest, TheFrameGeneratorRefusesAFrameWithoutSizeAndStoresAGoodOne) {
    // A copy rather than a reference: a reference would follow any change to the settings, and the
    // comparison after the refusal would hold whatever was stored.
    const GeneratorParams before = app->settings.generatorParams;
    app::CFrameGenDlg dialog(*app, nullptr);
    WithDialogs(
        [&] { dialog.Run(); }, {[&](QDialog& shown) {
            Enter(shown, "X frames", "2");
            Enter(shown, "Y frames", "2");
            Enter(shown, "Floor levels, the ground included", "3");
            // The figure belongs to 2 by 2 frames on 3 levels, so the three counts have to be
            // entered before it is read.
            EXPECT_EQ(TextOf(shown, "Incore memory required at least"), "19 KB");
            Enter(shown, "Story height", "0");
            Screenshot(shown, "frame_generator_dialog");
            shown.accept();
            // accept() returns with the dialog still open when the data is refused, so visibility
            // tells a refusal from a success.
            EXPECT_TRUE(shown.isVisible());
            EXPECT_EQ(app.user.texts.back(), "Data not OK to generate node locations!\nStory height must not be 0.");
            EXPECT_EQ(app->settings.generatorParams.storyHeight, before.storyHeight);
            // The height is put right before the frame count is spoiled, so that the next message
            // can name the Y frames alone.
            Enter(shown, "Story height", "350");
            Enter(shown, "Y frames", "0");
            shown.accept();
            EXPECT_EQ(app.user.texts.back(), "Data not OK to generate node locations!\nY frames must be 1 or more.");
            Enter(shown, "Y frames", "2");
            EXPECT_EQ(TextOf(shown, "Story height unit"), "m");
            // The height of 350 was typed while the label still said m. Changing the unit relabels
            // the sizes without converting them: 350 is stored, now in centimetres.
            Find<QComboBox>(shown, "Length unit").setCurrentIndex(1);
            Find<QComboBox>(shown, "Force unit").setCurrentIndex(1);
            for (const char* size : {"X span unit", "Y span unit", "Story height unit"}) {
                EXPECT_EQ(TextOf(shown, size), "cm") << "the sizes are in the unit chosen";
            }
            EXPECT_EQ(TextOf(shown, "weight unit"), "N/cm²");
            shown.accept();
            EXPECT_FALSE(shown.isVisible());
        }});
    const GeneratorParams& stored = app->settings.generatorParams;
    // The count is stored as typed, with the ground included: 3 levels, not the 2 stories between
    // them.
    EXPECT_EQ(stored.floors, 3u);
    EXPECT_EQ(stored.xFrames, 2u);
    EXPECT_EQ(stored.storyHeight, 350.0f);
    EXPECT_EQ(stored.units.length, kCentimetre);
}

// A table is written to the file chosen, so the chooser saves; a file to list is opened.
TEST_F(DialogsTest, TheListFileChooserSavesATableAndOpensAFileToList) {
    using Purpose = ui::FileChoice::Purpose;
    // The optional table name decides the purpose: with a name the dialog asks for a file to
    // write, with nullopt for a file to open.
    for (const bool writes : {true, false}) {
        std::string path;
        app::CListFileDlg dialog(*app, path, writes ? std::optional<std::string_view>("Beam element") : std::nullopt,
                                 nullptr);
        // The answer has to be in place before the click, because the file is asked for while the
        // click is handled.
        app.user.files = {app.folder.Path("chosen")};
        Click(dialog, "Filename");
        ASSERT_FALSE(app.user.choices.empty());
        // The list of choices grows with each pass, so the last one is the choice just made.
        const ui::FileChoice& choice = app.user.choices.back();
        EXPECT_EQ(choice.purpose, writes ? Purpose::Name : Purpose::Open);
        EXPECT_EQ(choice.title, "Get data File");
        ASSERT_EQ(choice.filters.size(), 1u);
        EXPECT_EQ(choice.filters.front().patterns, "*.*");
        EXPECT_EQ(TextOf(dialog, "file"), app.folder.Path("chosen"));
    }
}

// A bare name is a file of the project's folder, and the dialog says so; a name with a folder stays as typed.
TEST_F(DialogsTest, TheListFileOfABareNameIsInTheProjectsFolder) {
    // "frame" is the name of the project, not a folder: the message names models/, which is the
    // only folder made here.
    const std::string project = app.folder.Path("models/frame");
    ASSERT_TRUE(MakeFolders(app.folder.Path("models")));
    app->projectPath = project;
    std::string path;
    app::CListFileDlg dialog(*app, path, std::optional<std::string_view>("Beam element"), nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    EXPECT_EQ(TextOf(shown, "message"), "A name without a folder is in " + app.folder.Path("models/"));
                    Enter(shown, "file", "beams");
                    Screenshot(shown, "list_file_dialog");
                    shown.accept();
                }});
    // The bare name "beams" gains both the project's folder and the extension .TTO, and the result
    // reaches the caller's string.
    EXPECT_EQ(path, app.folder.Path("models/beams.TTO"));
    EXPECT_TRUE(FileExists(path));
    // A bare name must not be resolved against the folder the process runs in.
    EXPECT_FALSE(FileExists(CurrentFolder() + "beams.TTO"));

    // The same dialog object is run again. This name brings its own folder and extension, and both
    // are kept.
    const std::string elsewhere = app.folder.Path("beams.csv");
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    Enter(shown, "file", QString::fromStdString(elsewhere));
                    shown.accept();
                }});
    EXPECT_EQ(path, elsewhere);
}

TEST_F(DialogsTest, ImportNeedsAFileOfTheChosenFormat) {
    ImportSettings& settings = app->settings.importSettings;
    // The length of 20 is given because the text holds zero bytes; without it the string would end
    // after its first 7 characters.
    const std::string pex = app.folder.Write("model.T2K", std::string("PEX2004\0\0\0\0\0\0\0\0\0\1\0\0\0", 20));
    app::CImportDlg dialog(settings, app.user, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    // Blanks alone count as no name, so the message is the one for a missing file.
                    Enter(shown, "file", "   ");
                    shown.accept();
                    EXPECT_EQ(TextOf(shown, "message"), "Filename is required!");
                    Enter(shown, "file", " " + QString::fromStdString(pex) + " ");
                    // The same file is refused under entry 1 and taken under entry 2, so the
                    // refusal depends on the format chosen. The blanks around the path are gone
                    // from the message and from the stored name.
                    Find<QComboBox>(shown, "Data source format").setCurrentIndex(1);
                    shown.accept();
                    EXPECT_EQ(TextOf(shown, "message"), pex + " increte data format!");
                    Find<QComboBox>(shown, "Data source format").setCurrentIndex(2);
                    Click(shown, "Base pin-support");
                    Click(shown, "Floor level");
                    Screenshot(shown, "import_dialog");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible()) << TextOf(shown, "message");
                }});
    using enum ImportOption;
    EXPECT_EQ(settings.fileName.View(), pex);
    // The whole set is compared, so an option gained or lost by accident fails as well, also one
    // that the clicks above did not touch.
    EXPECT_EQ(settings.options,
              (Flags<ImportOption>{PexFormat, BasePinned, SteelStiffness, ReduceConcrete, StiffnessCentre}));
}

}  // namespace
}  // namespace kovra::test
