/*
 * Tests the general control and the run options dialogs on the app's starting model. Each test
 * first sets the header or the settings that the dialog is to find, then constructs the dialog and
 * works it in a handler while it is shown, and checks after it has closed what was stored. Two
 * rules recur: nothing is stored until OK has accepted every field, and leaving by another way
 * keeps the former values. Enabled states, labels and messages are read in the handler, since they
 * belong to the open dialog.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "main/windows/control/general_control_dialog.h"
#include "main/windows/control/run_options_dialog.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

// Holds one app for each test. The model is taken as the app starts with it, so no file is opened.
class ControlDialogsTest : public GuiTest {
protected:
    // A writable reference to the app's own header: tests change it before they construct a dialog
    // and read the stored values from it afterwards.
    ModelHeader& Header() { return app->Header(); }

    TestApp app;
};

TEST_F(ControlDialogsTest, TheGeneralControlDialogStoresNothingWhileAValueIsOutOfRange) {
    // A copy, so that the title can still be compared while the dialog is open.
    const ModelHeader before = Header();
    app->store.changes = {};
    app::CGeneralControlDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    auto& pages = Find<QTabWidget>(shown, "pages");
                    EXPECT_EQ(pages.currentIndex(), 0);
                    Screenshot(shown, "general_control_general");
                    Enter(shown, "Title", "Two stories");
                    pages.setCurrentIndex(2);
                    Screenshot(shown, "general_control_iteration");
                    // One above the limit of 100. The two wrong values are put on different pages,
                    // and the first page is shown again before OK, so that the dialog itself has
                    // to turn to the page of the value it refuses.
                    Enter(shown, "Iteration step limit", "101");
                    pages.setCurrentIndex(1);
                    Screenshot(shown, "general_control_output");
                    // The intervals are 16-bit words.
                    Enter(shown, "Output step interval", "70000");
                    pages.setCurrentIndex(0);
                    shown.accept();
                    EXPECT_TRUE(shown.isVisible());
                    // The output interval is reported first although it was typed last: its page
                    // comes before that of the iteration limit. One refusal is shown at a time,
                    // and the next OK finds the other.
                    EXPECT_EQ(TextOf(shown, "message"), "Please enter an integer between 0 and 65535.");
                    EXPECT_EQ(pages.currentIndex(), 1) << "the page of the value comes into view";
                    Enter(shown, "Output step interval", "2");
                    shown.accept();
                    EXPECT_EQ(TextOf(shown, "message"), "Please enter an integer between 0 and 100.");
                    EXPECT_EQ(pages.currentIndex(), 2);
                    // The title was valid and typed first, yet it is not stored while another
                    // field is refused: OK takes all the values or none.
                    EXPECT_EQ(Header().title.View(), before.title.View());
                    Enter(shown, "Iteration step limit", "5");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible()) << TextOf(shown, "message");
                }});
    EXPECT_EQ(Header().title.View(), "Two stories");
    EXPECT_EQ(Header().iterationLimit, 5);
    EXPECT_EQ(Header().outputInterval, 2);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ControlData));
    // Title, limits and intervals count as control data alone, so the model data must not be
    // marked as changed.
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));
}

// Reset drops what was typed and not taken with what was: the field shows its value again, and its message goes.
TEST_F(ControlDialogsTest, ResetDropsTextThatIsNoNumberAndItsMessage) {
    // The header is given values that differ from those typed below, so that it can be told where
    // each restored number comes from.
    Header().iterationLimit = 7;
    Header().msSteps = 3;
    app::CGeneralControlDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    Find<QTabWidget>(shown, "pages").setCurrentIndex(2);
                    // One value that Reset loads again, and one that it leaves as the user last gave it.
                    Enter(shown, "Equilibration step limit", "4");
                    // Both fields now hold text that is no number, over different last values: 7
                    // from the header in the first, and the typed 4 in the second.
                    for (const char* field : {"Iteration step limit", "Equilibration step limit"}) {
                        Enter(shown, field, "abc");
                    }
                    shown.accept();
                    ASSERT_TRUE(shown.isVisible());
                    EXPECT_FALSE(TextOf(shown, "message").empty());
                    Find<QPushButton>(shown, "Reset").click();
                    // The first field returns to the header's 7. The second returns to 4, not to
                    // the header's 3, because 4 was the last number given in it before the text.
                    EXPECT_EQ(TextOf(shown, "Iteration step limit"), "7");
                    EXPECT_EQ(TextOf(shown, "Equilibration step limit"), "4");
                    EXPECT_EQ(TextOf(shown, "message"), "");
                    shown.reject();
                }});
}

TEST_F(ControlDialogsTest, ValuesWithADimensionShowTheModelsUnitUntilOkConvertsThem) {
    // Set before the dialog is constructed, so that it opens in newtons and centimetres.
    Header().SetUnits({kNewton, kCentimetre});
    app::CGeneralControlDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    // Only the choice of unit changes here; the values in the fields are still in
                    // centimetres until OK. Notes that switched to millimetres at once would
                    // misstate them by a factor of 10.
                    Find<QComboBox>(shown, "Length").setCurrentIndex(kMillimetre);
                    // The notes cover a plain length and force as well as units composed of them,
                    // such as cm/s² and N·cm, which must all follow the model.
                    for (const auto& [note, unit] :
                         {std::pair("gravity unit", "cm/s²"), std::pair("Z0 unit", "cm"),
                          std::pair("force tolerance unit", "N"), std::pair("moment tolerance unit", "N·cm"),
                          std::pair("displacement limit unit", "cm")}) {
                        EXPECT_EQ(TextOf(shown, note), unit) << note;
                    }
                }});
}

TEST_F(ControlDialogsTest, TheGeneralControlDialogFollowsTheAnalysisFunctionAndRemembersItsPage) {
    // The third page is remembered beforehand, so the dialog has to open at index 2 instead of at
    // the first page.
    app->settings.dialogPages = DialogPage::GeneralControlThird;
    {
        app::CGeneralControlDlg dialog(*app, nullptr);
        WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                        auto& pages = Find<QTabWidget>(shown, "pages");
                        EXPECT_EQ(pages.currentIndex(), 2);
                        pages.setCurrentIndex(0);
                        // Under this choice the P-Delta box and the number of modes do not apply
                        // and are disabled. The next choice, which is the pushover as the header
                        // shows after OK, must enable P-Delta again.
                        Find<QComboBox>(shown, "Analysis function:").setCurrentIndex(6);
                        EXPECT_FALSE(Find(shown, "P-Delta").isEnabled());
                        EXPECT_FALSE(Find(shown, "Required number of modes").isEnabled());
                        Find<QComboBox>(shown, "Analysis function:").setCurrentIndex(1);
                        EXPECT_TRUE(Find(shown, "P-Delta").isEnabled());
                        // The ways of deforming exclude each other, so choosing one plane has to
                        // release the three-dimensional choice.
                        Click(shown, "2D in X-direction");
                        EXPECT_FALSE(Find<QAbstractButton>(shown, "3 Dimension").isChecked());
                        pages.setCurrentIndex(1);
                        shown.accept();
                        EXPECT_FALSE(shown.isVisible()) << TextOf(shown, "message");
                    }});
    }
    EXPECT_TRUE(Header().IsPushover());
    // Deform3D serves as the mask of the direction bits; after it only the X bit may be left.
    EXPECT_EQ(Header().analysisWord & AnalysisFlag::Deform3D, AnalysisFlag::DeformX);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    // The word keeps the pages of other dialogs too, so it is masked to the bits of this one. The
    // third page must be gone from it, not merely joined by the second.
    EXPECT_EQ(app->settings.dialogPages & DialogPage::GeneralControl, DialogPage::GeneralControlSecond);
}

TEST_F(ControlDialogsTest, ANodeWithoutComponentsIsRefusedAsTheMaster) {
    ASSERT_GE(app->store.model.nodes.size(), 1U);
    // The first node loses its components before the dialog is constructed, which makes it unfit
    // as a master.
    app->store.model.nodes[0].dofWord = {};
    app::CGeneralControlDlg dialog(*app, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    Find<QTabWidget>(shown, "pages").setCurrentIndex(2);
                    auto& master = Find<QComboBox>(shown, "Master node/supernode");
                    const int before = master.currentIndex();
                    // The choice has to start elsewhere: setting a combo box to the index it
                    // already has signals no change, and nothing would be refused.
                    ASSERT_NE(before, 0);
                    master.setCurrentIndex(0);
                    // The refusal comes at the moment of choosing, without OK: the message
                    // appears, the former choice returns and the error sound is given exactly
                    // once, so putting the choice back must not sound again.
                    EXPECT_EQ(TextOf(shown, "message"), "New selection not available for master node!");
                    EXPECT_EQ(master.currentIndex(), before);
                    EXPECT_EQ(app.user.sounds, std::vector{ui::Sound::Error});
                }});
}

TEST_F(ControlDialogsTest, TheRunOptionsDialogChecksTheBoxOfAFieldThatHoldsANumber) {
    // Replaces whatever kind of analysis the header had, within the mask of the kinds, so the
    // other bits of the word stay.
    Header().analysisWord.Assign(AnalysisFlag::Kinds, AnalysisFlag::Dynamic);
    app::CRunOptionsDlg dialog(*app, app::RunForm::Single, nullptr);
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle().toStdString(),
                              "KOVRA - Run program KV2 to calculate " + app->GetRunBaseName());
                    Screenshot(shown, "run_options_dialog");
                    // With no step listed the box would not be taken: it waits for a step.
                    auto& steps = Find<QAbstractButton>(shown, "Results at specified load/time step");
                    EXPECT_FALSE(steps.isEnabled());
                    // Typing a step both enables the box and checks it, so the user need not do so
                    // separately.
                    Enter(shown, "step:", "20, 40");
                    EXPECT_TRUE(steps.isEnabled());
                    EXPECT_TRUE(steps.isChecked());
                    Screenshot(shown, "run_options_dialog_steps");
                    Enter(shown, "damage interval", "150");
                    // Searched by text among all the labels. Hidden ones are found as well, so
                    // only a label that can be seen counts.
                    const auto labels = shown.findChildren<QLabel*>();
                    EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
                        return label->isVisible() && label->text() == "every 100 steps (100 at most)";
                    })) << "the interval that the run uses is shown";
                    // Lets pending layout work finish, so that the widths measured below are the
                    // final ones. A box narrower than its size hint would have its text cut off.
                    QApplication::processEvents();
                    for (const QCheckBox* box : shown.findChildren<QCheckBox*>()) {
                        if (box->isVisible()) {
                            EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString() << " is cut";
                        }
                    }
                    Screenshot(shown, "run_options_dialog_damage_interval");
                    // With this option chosen, reversing the direction of a pushover is not on
                    // offer.
                    Click(shown, "modes after steps");
                    EXPECT_FALSE(Find(shown, "to reverse pushover loading direction").isEnabled());
                    shown.accept();
                }});
    EXPECT_TRUE(app->reportsOutputSteps);
    // The list has a fixed length of six; the two typed steps fill it from the front and the rest
    // are 0.
    EXPECT_EQ(app->outputSteps, (OutputStepList{20, 40, 0, 0, 0, 0}));
    // The typed 150 is stored as 100, the same limited value that the label announced.
    EXPECT_EQ(Header().damageInterval, 100);
    // The test never clicks a box for the damage report: the number typed as its interval was
    // enough to choose it.
    EXPECT_TRUE(app->runOptions.Has({Kv2Option::DamageReport, Kv2Option::ModesAfterSteps}));
}

TEST_F(ControlDialogsTest, TheBatchSettingIsQuitRatherThanCancelled) {
    // An option set beforehand, so that leaving the dialog can be seen to keep it and not merely
    // to leave everything empty.
    app->runOptions = Kv2Option::UnbalanceReport;
    app::CRunOptionsDlg dialog(*app, app::RunForm::Batch, nullptr);
    // Run returns false when the dialog is left without OK, which lets the caller tell that from
    // an accepted setting.
    WithDialogs([&] { EXPECT_FALSE(dialog.Run()); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Setting for KV2 multi-case analysis");
                    // Found by its role in the button box, since its text is the thing to be
                    // checked.
                    auto* quit = shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
                    EXPECT_EQ(quit->text(), "Quit");
                    // Changes a choice before quitting; without a change the checks below could
                    // not tell discarding from storing.
                    Click(shown, "to delete BDF,BRF files after KV3");
                    quit->click();
                }});
    EXPECT_EQ(app->runOptions, Kv2Option::UnbalanceReport);
    EXPECT_FALSE(app->deletesFilesAfterBatch);
}

}  // namespace
}  // namespace kovra::test
