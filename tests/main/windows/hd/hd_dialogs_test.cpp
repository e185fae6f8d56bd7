/*
 * Opens the HD dialogs through app::EditHdRecord and plays the user inside them. The call blocks
 * while its dialog is open, so the steps and checks on the fields sit in a function handed to
 * WithDialogs, and the returned flag and the record are checked after the call ends. The record is
 * a buffer of the test's own, taken from a loaded model or built from a model code, and it decides
 * which dialog appears. Fields are found by fixed names, which can differ from the text on screen:
 * "Input A,A'" may read "Input A,B".
 */
#include "main/windows/hd/hd_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cstring>
#include <fstream>
#include <sstream>

#include "formats/hd/bearing_record.h"
#include "formats/hd/soil_models.h"
#include "kv1/run/sample_sources.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "support/files.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using HdDialogs = GuiTest;

// The path is relative to the source tree. A file that cannot be opened gives an empty string.
std::string FileText(const std::string& path) {
    std::ifstream file(SourcePath(path));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Gives the dialog a copy to work on, apart from the record in the app's table. An unknown name
// fails the test but still returns an empty buffer, so the missing record is never dereferenced;
// ASSERT could not be used in a function that returns a value.
HdRecordBuffer CopyOf(app::CKovraApp& app, std::string_view name) {
    const HdRecord* record = FindHd(app.store.model.hdTable, name);
    EXPECT_TRUE(record) << name;
    return record ? HdRecordBuffer::CopyOf(*record) : HdRecordBuffer{};
}

// The dialog's own message line; it is empty while there is nothing to object to.
std::string Message(const QDialog& dialog) {
    return Find<QLabel>(dialog, "message").text().toStdString();
}

// The item must be spelled exactly as in the list: findText gives -1 for an unknown one, and
// setting that index leaves the box with no selection.
void Choose(const QDialog& dialog, const QString& list, const QString& item) {
    auto& combo = Find<QComboBox>(dialog, list);
    combo.setCurrentIndex(combo.findText(item));
}

// The template of Sample_S12 opens with its ratio boxes; OK without a change writes nothing.
TEST_F(HdDialogs, UTypeDialogOnTheSampleTemplate) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", FileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    HdRecordBuffer record = CopyOf(*app, "U1-Ref");
    const HdRecordBuffer before = record;
    // Starts as true, so the false expected below can only come from the call.
    bool accepted = true;
    WithDialogs([&] { accepted = app::EditHdRecord(*app, record, nullptr); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(dialog.windowTitle(), "KOVRA - U-type HD data dialog");
                    EXPECT_EQ(Find<QLabel>(dialog, "unit").text(), "(Unit: kN, m)");
                    EXPECT_EQ(Find<QCheckBox>(dialog, "Input A,A'").text(), "Input A,B");
                    EXPECT_TRUE(Find<QCheckBox>(dialog, "Input A,A'").isEnabled());
                    // α is entered exactly while the A group is given.
                    const bool given = Find<QCheckBox>(dialog, "Input A,A'").isChecked();
                    // The starting state is read from the box, not assumed. The first click must
                    // turn alpha the other way, and the second puts the box back, so that OK later
                    // finds the record's own values.
                    EXPECT_EQ(Find(dialog, "alpha").isEnabled(), given);
                    Click(dialog, "Input A,A'");
                    EXPECT_EQ(Find(dialog, "alpha").isEnabled(), !given);
                    Click(dialog, "Input A,A'");
                    Screenshot(dialog, "u_type_hd_dialog");
                    // AF2 is refused as soon as it is chosen, before OK. CP3 is then chosen so
                    // that the dialog can be accepted.
                    Choose(dialog, "HN", "AF2");
                    EXPECT_EQ(Message(dialog), "Invalid HN!");
                    Choose(dialog, "HN", "CP3");
                    dialog.accept();
                }});
    EXPECT_FALSE(accepted);
    // Compares the whole buffer, not just the fields the dialog shows, so a change anywhere in it
    // would be noticed.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    // An entry that is no number keeps the dialog open and stores nothing.
    WithDialogs([&] { accepted = app::EditHdRecord(*app, record, nullptr); }, {[&](QDialog& dialog) {
                    Enter(dialog, "p1", "x");
                    dialog.accept();
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_NE(Message(dialog), "");
                }});
    EXPECT_FALSE(accepted);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

// SGA shows its "NEC parameter" button, which opens the cycle fields on the dialog's values.
TEST_F(HdDialogs, SgaCycleParameters) {
    TestApp app;
    ASSERT_FALSE(app.Open("Portal", kv1::test::kPortal).empty()) << app.Log();
    // The record starts as CP3, so choosing SGA in the dialog is a real change of model, which the
    // check of Model() at the end confirms.
    HdRecordBuffer record = HdRecordBuffer::CopyOf(UniaxialHdBuffer::Of(HdModel::CP3));
    record.name.Assign("U7");
    record.SetComponents(HdComponent::Translation);
    bool accepted = false;
    WithDialogs([&] { accepted = app::EditHdRecord(*app, record, nullptr); }, {[&](QDialog& dialog) {
                    Enter(dialog, "K0", "1000");
                    Choose(dialog, "HN", "SGA");
                    EXPECT_EQ(Message(dialog), "");
                    // One check box serves several models: under SGA the box named "Deficient HD"
                    // is labelled for side shear.
                    EXPECT_EQ(Find<QCheckBox>(dialog, "Deficient HD").text(), "Side shear");
                    // isVisibleTo asks whether the field would show with the dialog, so the answer
                    // does not hang on the dialog itself being on screen.
                    EXPECT_FALSE(Find(dialog, "Step-down").isVisibleTo(&dialog));
                    Screenshot(dialog, "u_type_hd_dialog_sga");
                    // The cycle fields' dialog opens inside this one: a timer of its own answers it.
                    QTimer::singleShot(0, [&] {
                        auto* cycles = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                        // The active modal dialog must be another than the outer one; otherwise
                        // the steps below would run on the wrong fields.
                        ASSERT_TRUE(cycles && cycles != &dialog);
                        EXPECT_EQ(cycles->windowTitle(), "KOVRA - Parameters for Advanced Soil Model  SGA");
                        EXPECT_EQ(TextOf(*cycles, "ks"), "0.1");
                        Enter(*cycles, "ks", "0.2");
                        Screenshot(*cycles, "sga_param_dialog");
                        cycles->accept();
                    });
                    // This click returns only after the inner dialog is closed, which is why the
                    // timer had to be set before it. The timer fires in the inner dialog's event
                    // loop.
                    Click(dialog, "NEC parameter");
                    dialog.accept();
                }});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(record.Model(), HdModel::SGA);
    // The 0.2 typed as ks in the inner dialog has to pass through both accepts to arrive in the
    // record as fatigueSlope.
    EXPECT_FLOAT_EQ(HdAs<SgaHd>(static_cast<const HdRecord&>(record)).fatigueSlope, 0.2F);
}

// SGA's side shear needs both crack entries: leaving Fc at 0 ends it, and Fc' turns back from the ratio fs into the
// pressure Pa = fs·fe.
TEST_F(HdDialogs, SgaSideShearEndsWhenFcIsLeftAtZero) {
    TestApp app;
    ASSERT_FALSE(app.Open("Portal", kv1::test::kPortal).empty()) << app.Log();
    HdRecordBuffer record = HdRecordBuffer::CopyOf(UniaxialHdBuffer::Of(HdModel::CP3));
    record.name.Assign("U7");
    record.SetComponents(HdComponent::Translation);
    WithDialogs([&] { app::EditHdRecord(*app, record, nullptr); }, {[&](QDialog& dialog) {
                    Choose(dialog, "HN", "SGA");
                    // Ticking the box turns side shear on, and Fc' then holds the ratio fs, 0.25
                    // at first.
                    Click(dialog, "Deficient HD");
                    EXPECT_TRUE(Find<QCheckBox>(dialog, "Deficient HD").isChecked());
                    EXPECT_EQ(TextOf(dialog, "Fc'"), "0.25");
                    Enter(dialog, "Fc", "0");
                    // The entry is judged when the field loses the focus, so the event is sent by
                    // hand after typing.
                    QFocusEvent leave(QEvent::FocusOut);
                    QApplication::sendEvent(&Find(dialog, "Fc"), &leave);
                    EXPECT_FALSE(Find<QCheckBox>(dialog, "Deficient HD").isChecked());
                    // The box is not only cleared but disabled, so side shear cannot simply be
                    // ticked again from this state.
                    EXPECT_FALSE(Find(dialog, "Deficient HD").isEnabled());
                    // Fc' no longer shows the ratio 0.25 but the pressure it was turned back into.
                    EXPECT_EQ(TextOf(dialog, "Fc'"), "0");
                    dialog.reject();
                }});
}

// A brace whose nE = π²·K0/(λ²·Fy) lies beyond 10 is refused; back to editing, its slenderness has the cursor.
TEST_F(HdDialogs, ABraceOutOfItsEulerRangeGoesBackToItsSlenderness) {
    TestApp app;
    ASSERT_FALSE(app.Open("Portal", kv1::test::kPortal).empty()) << app.Log();
    HdRecordBuffer record = HdRecordBuffer::CopyOf(UniaxialHdBuffer::Of(HdModel::STB));
    record.name.Assign("U7");
    record.SetComponents(HdComponent::Axial);
    WithDialogs([&] { app::EditHdRecord(*app, record, nullptr); }, {[&](QDialog& dialog) {
                    Choose(dialog, "HN", "STB");
                    Enter(dialog, "K0", "129700");
                    Enter(dialog, "Fy", "200");
                    Enter(dialog, "alpha", "20");  // nE = π²·129700/(20²·200) = 16.0
                    // The focus is moved away from the slenderness first, so finding it there
                    // afterwards proves that the refusal put it back.
                    Find(dialog, "HD").setFocus();
                    // The answer is laid ready before accept(), because the question is asked and
                    // answered inside that call. No means back to editing.
                    app.user.answers = {ui::Answer::No};
                    dialog.accept();
                    EXPECT_TRUE(dialog.isVisible());
                    // Looks for the one line about nE, whatever else the question says.
                    EXPECT_NE(app.LastQuestion().find("\nParameter nE out of range!"), std::string::npos)
                        << app.LastQuestion();
                    ASSERT_TRUE(dialog.focusWidget());
                    EXPECT_EQ(dialog.focusWidget()->objectName().toStdString(), "alpha");
                    Screenshot(dialog, "u_type_hd_dialog_stb_refused");
                    dialog.reject();
                }});
}

// The first accept corrects the entry and asks, and the dialog stays open with the corrected
// number. The second accept finds 4, an even number, and goes through, so 3 ends up as 4 in the
// record.
TEST_F(HdDialogs, STypeDialogChangesTheSpringCount) {
    TestApp app;
    ASSERT_FALSE(app.Open("Iso", FileText("tests/verification/models/isolator_yield/isolator_yield.DAT")).empty());
    HdRecordBuffer record = CopyOf(*app, "S2");
    bool accepted = false;
    WithDialogs([&] { accepted = app::EditHdRecord(*app, record, nullptr); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(dialog.windowTitle(), "KOVRA - S-type HD Data (Shear Sub-spring in U-type HD)");
                    EXPECT_FALSE(Find(dialog, "X1").isEnabled());  // BL2 has no crack strength
                    // An odd number is raised to an even one with a word: No goes back to the raised number.
                    Enter(dialog, "No.of spring", "3");
                    dialog.accept();
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_EQ(app.LastQuestion(),
                              "\nSome improper parameters replaced!\nYou answer Yes to keep the data,\nor click No "
                              "back to editing.");
                    EXPECT_EQ(TextOf(dialog, "No.of spring"), "4");
                    Screenshot(dialog, "s_type_hd_dialog");
                    dialog.accept();
                }});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(record.SpringCount(), 4);
    EXPECT_EQ(record.length, 96 + 80 + 64);
}

// As in the U-type dialog, an entry that is no number keeps the S-type dialogs open and stores nothing.
TEST_F(HdDialogs, STypeDialogsRefuseAnEntryThatIsNoNumber) {
    TestApp app;
    // The replacement begins with the U2 line itself, so that line stays in the source and the two
    // bearing lines follow it.
    const std::string source = kv1::test::With(kv1::test::kPortal, "U2 EL1 1200000\n",
                                               "U2 EL1 1200000\n"
                                               "S3 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1)\n"
                                               "S4 HM3 4 0.5 0.2 0.1 P(0.5 1 0.8)\n");
    ASSERT_FALSE(app.Open("Bearings", source).empty()) << app.Log();
    // One record for each S-type dialog: S3 (BL2) opens the plain one and S4 (HM3) the
    // strain-dependent one, each with a field that its dialog shows.
    for (const auto& [name, field] : {std::pair{"S3", "No.of spring"}, std::pair{"S4", "p3"}}) {
        HdRecordBuffer record = CopyOf(*app, name);
        const HdRecordBuffer before = record;
        // Set to true again for each record, so that each call has to report the refusal itself.
        bool accepted = true;
        WithDialogs([&] { accepted = app::EditHdRecord(*app, record, nullptr); }, {[&](QDialog& dialog) {
                        Enter(dialog, field, "x");
                        dialog.accept();
                        EXPECT_TRUE(dialog.isVisible()) << name;
                        EXPECT_NE(Message(dialog), "") << name;
                    }});
        EXPECT_FALSE(accepted) << name;
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << name;
    }
}

// The rubber layout and the sliding layout of the strain-dependent dialog.
TEST_F(HdDialogs, StrainDependentLayouts) {
    TestApp app;
    // Three bearings whose models give the dialog different fields: S3 lead rubber (LRB), S4
    // high-damping rubber (HM3) and S5 sliding (SLD).
    const std::string source = kv1::test::With(kv1::test::kPortal, "U2 EL1 1200000\n",
                                               "U2 EL1 1200000\n"
                                               "S3 LRB 4 0.5 0.2 0.05 C(1000 50 2) P(1 1)\n"
                                               "S4 HM3 4 0.5 0.2 0.1 P(0.5 1 0.8)\n"
                                               "S5 SLD 4 1000 0.2 0.05 S(0.3 0.1) D(0.01) /1\n");
    ASSERT_FALSE(app.Open("Bearings", source).empty()) << app.Log();
    HdRecordBuffer lead = CopyOf(*app, "S3");
    WithDialogs([&] { app::EditHdRecord(*app, lead, nullptr); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(dialog.windowTitle(), "KOVRA - Strain-Dependent S-type HD");
                    EXPECT_TRUE(Find(dialog, "loading within -re~re").isVisibleTo(&dialog));
                    EXPECT_FALSE(Find(dialog, "Sliding model").isVisibleTo(&dialog));
                    EXPECT_FALSE(Find(dialog, "sigma2").isVisibleTo(&dialog));
                    // The LRB line gives two factors, P(1 1), so the field for a third is hidden.
                    EXPECT_FALSE(Find(dialog, "p3").isVisibleTo(&dialog));
                    Screenshot(dialog, "strain_s_type_hd_dialog_lrb");
                    dialog.reject();
                }});
    // The high-damping rubbers take a third factor, and no characteristic values.
    HdRecordBuffer rubber = CopyOf(*app, "S4");
    WithDialogs([&] { app::EditHdRecord(*app, rubber, nullptr); }, {[&](QDialog& dialog) {
                    EXPECT_TRUE(Find(dialog, "p3").isVisibleTo(&dialog));
                    // The third number of P(0.5 1 0.8) in the S4 line.
                    EXPECT_EQ(TextOf(dialog, "p3"), "0.8");
                    EXPECT_FALSE(Find(dialog, "Kp").isVisibleTo(&dialog));
                    EXPECT_FALSE(Find(dialog, "loading within -re~re").isVisibleTo(&dialog));
                    Screenshot(dialog, "strain_s_type_hd_dialog_hm3");
                    dialog.reject();
                }});
    HdRecordBuffer sliding = CopyOf(*app, "S5");
    bool accepted = false;
    WithDialogs([&] { accepted = app::EditHdRecord(*app, sliding, nullptr); }, {[&](QDialog& dialog) {
                    EXPECT_FALSE(Find(dialog, "loading within -re~re").isVisibleTo(&dialog));
                    EXPECT_EQ(Find<QComboBox>(dialog, "Sliding model").currentText(), "Constant factor");
                    // The choice of sliding model changes the fields at once: sigma2, hidden in
                    // the lead rubber layout, is visible after this one.
                    Choose(dialog, "Sliding model", "Oiles Industry");
                    EXPECT_TRUE(Find(dialog, "sigma2").isVisibleTo(&dialog));
                    Screenshot(dialog, "strain_s_type_hd_dialog_sld");
                    dialog.reject();
                }});
    // The sliding model was changed in the dialog, but reject drops the choice and the call
    // reports that nothing was accepted.
    EXPECT_FALSE(accepted);
}

}  // namespace
}  // namespace kovra::test
