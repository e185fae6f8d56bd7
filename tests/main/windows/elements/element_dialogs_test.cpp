/*
 * Opens the dialogs of beams, columns, isolators, springs, cables, toggles and dampers on sample
 * and verification models and checks what they show, which fields they enable and what they store.
 * Each edit call blocks until its dialog closes, so the typing and clicking happen in a callback
 * given to WithDialogs, and the model is read afterwards. The returned bool and the ModelData
 * change flag together tell whether something was written. The tests of the data tables reach the
 * same dialogs by clicking on rows. Dialogs that open inside another dialog are met by a timer set
 * before the click.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/tables/data_table_edits.h"
#include "main/windows/elements/element_dialog.h"
#include "main/windows/elements/element_dialogs.h"
#include "main/windows/tables/data_table_window.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "support/files.h"
#include "ui/record_table.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

// Reads the whole file at a path given from the source folder. A file that cannot be opened gives
// an empty text and no error here.
std::string FileText(const std::string& path) {
    std::ifstream file(SourcePath(path));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string SampleText(std::string_view name) {
    return FileText("data/Sample/" + std::string(name));
}

/// A verification model's source data file.
std::string ModelText(std::string_view name) {
    // The folder and the file share the model's name: "cable_slack" gives
    // tests/verification/models/cable_slack/cable_slack.DAT.
    return FileText("tests/verification/models/" + std::string(name) + '/' + std::string(name) + ".DAT");
}

class ElementDialogsTest : public GuiTest {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests below can
    // count on a loaded sample.
    void SetUp() override { ASSERT_FALSE(app.Open("S12", SampleText("Sample_S12.DAT")).empty()) << app.Log(); }

    TestApp app;
};

// Throws when there are no tabs, because a reference cannot be null and the ASSERT macros cannot
// be used in a function that returns a value.
QTabWidget& TabsOf(QDialog& dialog) {
    auto* tabs = dialog.findChild<QTabWidget*>();
    if (!tabs) throw std::runtime_error("no tabs");
    return *tabs;
}

TEST_F(ElementDialogsTest, BeamDialogShowsTheBeamAndStoresAnEdit) {
    const Model before = app->store.model;
    // Starts as the opposite of the expected result, so the check fails if the dialog never ran.
    bool accepted = true;
    WithDialogs([&] { accepted = app::EditBeam(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Beam Element Data 1");
                    EXPECT_EQ(TextOf(shown, "1-end field"), "SG1");
                    EXPECT_TRUE(Find<QCheckBox>(shown, "No axial resistance").isChecked());
                    EXPECT_TRUE(Find<QCheckBox>(shown, "No axial resistance").isEnabled());
                    EXPECT_FALSE(Find<QCheckBox>(shown, "Clear-span selfweight").isChecked());
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "beam_dialog_general");
                    TabsOf(shown).setCurrentIndex(1);
                    Screenshot(shown, "beam_dialog_end_connection");
                    shown.accept();  // untouched
                }});
    // OK on an untouched dialog closes it but counts as no edit: the call returns false and the
    // model is not marked as changed.
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));

    // The same beam is opened a second time, now with one value changed, so the two runs differ
    // only in the edit.
    WithDialogs([&] { accepted = app::EditBeam(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    Enter(shown, "Damping factor he=", "0.05");
                    shown.accept();
                }});
    EXPECT_TRUE(accepted);
    ASSERT_GE(app->store.model.beams.size(), 1U);
    EXPECT_FLOAT_EQ(app->store.model.beams[0].dampingRatio, 0.05F);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
}

// A beam or column kept with a name that names no HD opens with that name, also after the project is opened again.
TEST_F(ElementDialogsTest, BeamAndColumnDialogsShowAKeptUndeclaredHd) {
    // Two answers, one for each of the two dialogs that follow: each is given an HD name that the
    // model does not declare, and Yes keeps it.
    app.user.answers = {ui::Answer::Yes, ui::Answer::Yes};
    WithDialogs([&] { app::EditBeam(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    Enter(shown, "1-end flexural field", "U99");
                    shown.accept();
                }});
    WithDialogs([&] { app::EditColumn(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    // This click clears the box, and only then is the shear HD in use; the test of
                    // the column dialog below shows its button disabled until then.
                    Click(shown, "No shear deformation");
                    Enter(shown, "Shear MSS field", "U98");
                    shown.accept();
                }});
    ASSERT_GE(app->store.model.beams.size(), 1U);
    // The unknown name is stored and the record is marked faulty, rather than the entry being
    // refused.
    ASSERT_TRUE(IsFaulty(app->store.model.beams[0])) << app.LastQuestion();
    ASSERT_GE(app->store.model.columns.size(), 1U);
    ASSERT_TRUE(IsFaulty(app->store.model.columns[0])) << app.LastQuestion();
    // Saving and opening again takes the names through the source file, so the dialogs below show
    // what was read back and not what was left in memory.
    ASSERT_TRUE(app::SaveSourceData(*app));
    // The project path has no extension, so it is added here. The answer must be ready before
    // OnFileOpen asks for a file.
    app.user.files = {app->projectPath + std::string(app::kSourceExtension)};
    app::OnFileOpen(*app);
    WithDialogs([&] { app::EditBeam(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(TextOf(shown, "1-end flexural field"), "U99");
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "beam_dialog_kept_hd");
                    shown.reject();
                }});
    WithDialogs([&] { app::EditColumn(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(TextOf(shown, "Shear MSS field"), "U98");
                    // The kept HD serves the x-z model, since the biaxial box was not ticked, and
                    // the caption says so.
                    EXPECT_EQ(Find<QPushButton>(shown, "Shear MSS").text(), "Shear x-z");
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "column_dialog_kept_hd");
                    shown.reject();
                }});
}

// A principal-axis value counts only under its mode, so its field opens with the mode.
TEST_F(ElementDialogsTest, PrincipalAxisValuesOpenWithTheirMode) {
    bool accepted = false;
    WithDialogs([&] { accepted = app::EditBeam(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    // References to the live widgets, so each check below reads their state anew
                    // after the click before it.
                    const auto& vx = Find<QLineEdit>(shown, "Vx");
                    const auto& angle = Find<QLineEdit>(shown, "(deg)");
                    EXPECT_FALSE(vx.isEnabled());
                    EXPECT_FALSE(angle.isEnabled());
                    // The two modes exclude each other: the vector opens Vx and leaves the angle
                    // shut, and the rotation angle does the reverse.
                    Click(shown, "x-axis vector");
                    EXPECT_TRUE(vx.isEnabled());
                    EXPECT_FALSE(angle.isEnabled());
                    Click(shown, "Rotation angle");
                    EXPECT_FALSE(vx.isEnabled());
                    EXPECT_TRUE(angle.isEnabled());
                    Enter(shown, "(deg)", "30");
                    shown.accept();
                }});
    ASSERT_TRUE(accepted);
    ASSERT_GE(app->store.model.beams.size(), 1U);
    // The axes are not a member of the beam record; they are looked up in the model's element data
    // through that record.
    const LocalAxesRecord& axes = app->store.model.elementData.Read(app->store.model.beams[0]).localAxes;
    EXPECT_EQ(axes.option, PrincipalAxisOption::Angle);
    EXPECT_FLOAT_EQ(axes.Angle(), 30);
}

TEST_F(ElementDialogsTest, ColumnDialogShowsTheColumn) {
    bool accepted = true;
    WithDialogs([&] { accepted = app::EditColumn(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Column Element Data 1");
                    EXPECT_TRUE(Find<QCheckBox>(shown, "in MS model").isChecked());
                    EXPECT_TRUE(Find<QCheckBox>(shown, "Output 1-MS results").isEnabled());
                    // The shear button's caption names the model that its HD serves.
                    const auto& shearButton = Find<QPushButton>(shown, "Shear MSS");
                    EXPECT_EQ(shearButton.text(), "Shear x-z");
                    // The sample column has no shear deformation, so there is no shear HD to
                    // choose until that box is cleared.
                    EXPECT_FALSE(shearButton.isEnabled());
                    Click(shown, "No shear deformation");
                    EXPECT_TRUE(shearButton.isEnabled());
                    Click(shown, "In biaxial shear model");
                    EXPECT_EQ(shearButton.text(), "Shear MSS");
                    // Clicking both boxes a second time puts them back as they were. The accept
                    // below then finds no difference and returns false, so what counts is the
                    // final state and not that something was touched.
                    Click(shown, "In biaxial shear model");
                    Click(shown, "No shear deformation");
                    shown.resize(shown.sizeHint());
                    // With its frame it fits a screen 768 pixels high, a task bar below it, in a desktop font of the
                    // usual line of 14 pixels: 50 lines of whatever font the desktop has.
                    EXPECT_LE(shown.sizeHint().height(), 50 * shown.fontMetrics().lineSpacing());
                    Screenshot(shown, "column_dialog_general");
                    TabsOf(shown).setCurrentIndex(1);
                    Screenshot(shown, "column_dialog_end_connection");
                    shown.accept();
                }});
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));

    // The shear field, like the others, clears the message line.
    WithDialogs([&] { app::EditColumn(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    Click(shown, "No shear deformation");
                    Enter(shown, "name", "X1");
                    // The refused name puts a message on the line; without one there would be
                    // nothing for the shear field to clear.
                    shown.accept();
                    EXPECT_EQ(TextOf(shown, "message"), "Invalid element name!");
                    // A single letter is enough: the message goes when the text changes, before
                    // the entry is checked.
                    Enter(shown, "Shear MSS field", "U");
                    EXPECT_EQ(TextOf(shown, "message"), "");
                    QTest::keyClick(&shown, Qt::Key_Escape);
                }});
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));
}

// The close box asks once something was changed; Escape ends without asking; neither writes.
TEST_F(ElementDialogsTest, ClosingRules) {
    // A copy to compare the flags with at the end; the pin clicked below would show there if it
    // had been written.
    const Model before = app->store.model;
    WithDialogs([&] { app::EditColumn(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    shown.close();
                    EXPECT_FALSE(shown.isVisible()) << "nothing changed: no question";
                }});
    EXPECT_TRUE(app.user.texts.empty());
    WithDialogs([&] { app::EditColumn(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    Click(shown, "Pin x-z 1-end");
                    shown.close();
                    // Ends the callback if no question was asked, since back() must not be read
                    // from an empty list.
                    ASSERT_FALSE(app.user.texts.empty());
                    EXPECT_EQ(app.user.texts.back(),
                              "The data has been changed.\nSure to discard and close the dialog window?");
                    EXPECT_TRUE(shown.isVisible()) << "answered No";
                    // The edit is still in the dialog, yet Escape closes it without a second
                    // question, as the count of 1 below confirms.
                    QTest::keyClick(&shown, Qt::Key_Escape);
                    EXPECT_FALSE(shown.isVisible());
                }});
    EXPECT_EQ(app.user.texts.size(), 1U);
    ASSERT_GE(app->store.model.columns.size(), 1U);
    EXPECT_EQ(app->store.model.columns[0].flags, before.columns[0].flags);
}

/// The least element dialog with a Cancel button.
class CancelDraft final : public app::ElementDraft<LinkRecord> {
public:
    using ElementDraft::ElementDraft;

private:
    // A constant, as this draft has no options: the name field is the only input of the dialog
    // built on it.
    std::uint64_t OptionWords() const override { return 0; }
    std::optional<ui::Findings> Build(LinkRecord&, LinkData&) override { return ui::Findings(""); }
    void Complete(LinkRecord&, LinkData&, bool) override {}
};

// Differs from the member dialogs in its Cancel button and in the call to AskOnCancel, which makes
// Escape ask as well. It owns the draft that the base dialog works on.
class CancelDialog final : public app::ElementDialog<LinkRecord> {
public:
    // A base is constructed before the members, so ElementDialog is handed a reference to a draft
    // that does not exist yet and must do no more than keep it. The calls in the body run once
    // draft_ is built.
    CancelDialog(app::CKovraApp& app, app::RecordOpening opening)
        : ElementDialog(app, draft_, nullptr, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), draft_(app, opening) {
        AskOnCancel();
        AddNameField(Body());
    }

    CancelDraft draft_;
};

TEST_F(ElementDialogsTest, CancelAsksWhereTheKindSaysSo) {
    // Opened to add a link rather than to edit one, so the empty list of links at the end shows
    // that nothing was written.
    CancelDialog dialog(*app, app::RecordOpening::Add(0, std::nullopt));
    WithDialogs([&] { dialog.Run(); }, {[&](QDialog& shown) {
                    Enter(shown, "name", "L1");
                    QTest::keyClick(&shown, Qt::Key_Escape);
                    EXPECT_TRUE(shown.isVisible()) << "answered No";
                    shown.close();
                    EXPECT_TRUE(shown.isVisible());
                    // QDialog's close event itself goes through reject(), so a dialog that asked
                    // in both places would ask twice for one closing. One question for Escape and
                    // one for the close box make exactly 2.
                    EXPECT_EQ(app.user.texts.size(), 2U) << "once each";
                    // The earlier closings were answered No; with Yes the same key now ends the
                    // dialog.
                    app.user.answers = {ui::Answer::Yes};
                    QTest::keyClick(&shown, Qt::Key_Escape);
                    EXPECT_FALSE(shown.isVisible());
                }});
    EXPECT_TRUE(app->store.model.links.empty());
}

// The tables open the dialogs of their rows.
TEST_F(ElementDialogsTest, BeamAndColumnTables) {
    for (const auto& [kind, name, title] : {std::tuple{DataKind::Beam, "beam_table", "KOVRA - Beam Element Data 3"},
                                            {DataKind::Column, "column_table", "KOVRA - Column Element Data 3"}}) {
        auto window = std::make_unique<app::CDataTableWnd>(*app, kind, nullptr);
        window->resize(1300, 600);
        // The rows are there to be counted and clicked only after this call.
        window->ShowKind();
        ui::RecordTable& table = window->Table();
        EXPECT_GT(table.model()->rowCount(), 100);
        Screenshot(*window, name);
        // Clicks near the right edge of the view, 2 pixels below the top of row 2. Rows count from
        // 0 and titles from 1, hence the 3 at the end of the expected titles.
        const auto click = [&] {
            QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                              QPoint(table.viewport()->width() - 4, table.rowViewportPosition(2) + 2));
        };
        // The first click only selects the row. The second falls on the selected row and opens the
        // dialog, so it alone runs under WithDialogs.
        click();
        QString shown;
        WithDialogs(click, {[&](QDialog& dialog) { shown = dialog.windowTitle(); }});
        EXPECT_EQ(shown.toStdString(), title);
    }
}

// Loads nothing in SetUp, since each device has a model of its own; a test calls Open, or loads an
// altered source text itself.
class DeviceDialogsTest : public GuiTest {
protected:
    // A fatal failure here returns from Open alone and the test goes on, so the tests check the
    // size of a list before they index it.
    void Open(std::string_view model) { ASSERT_FALSE(app.Open(model, ModelText(model)).empty()) << app.Log(); }

    TestApp app;
};

TEST_F(DeviceDialogsTest, IsolatorDialogShowsTheIsolatorAndStoresAnEdit) {
    Open("isolator_yield");
    bool accepted = true;
    WithDialogs([&] { accepted = app::EditIsolator(*app, app::RecordOpening::Edit(0), nullptr); },
                {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Editing Isolator Data 1");
                    EXPECT_EQ(TextOf(shown, "Top node field"), "N2");
                    // The blank after S2 is part of the comparison, so an entry such as S20 would
                    // not pass.
                    EXPECT_EQ(Find<QComboBox>(shown, "Lateral").currentText().toStdString().substr(0, 3), "S2 ");
                    EXPECT_FALSE(Find<QLineEdit>(shown, "rb").isEnabled());  // one node
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "isolator_dialog");
                    shown.accept();
                }});
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));

    WithDialogs([&] { accepted = app::EditIsolator(*app, app::RecordOpening::Edit(0), nullptr); },
                {[&](QDialog& shown) {
                    // The refused value comes first and in the same run: the dialog must stay open
                    // so that the thickness can be corrected and accepted.
                    Enter(shown, "Rubber thickness =", "-0.25");
                    shown.accept();
                    EXPECT_TRUE(shown.isVisible());  // below the range
                    Enter(shown, "Rubber thickness =", "0.25");
                    shown.accept();
                }});
    EXPECT_TRUE(accepted);
    ASSERT_GE(app->store.model.isolators.size(), 1U);
    // The 0.25 of the second attempt is stored, so the refused value has left nothing behind.
    EXPECT_FLOAT_EQ(app->store.model.isolators[0].thickness, 0.25F);
}

TEST_F(DeviceDialogsTest, SpringDialogShowsTheSpringAndChangesItsHdList) {
    Open("springs_in_series");
    bool accepted = true;
    // Records count from 0 and titles from 1, so record 1 is shown as Spring 2.
    WithDialogs([&] { accepted = app::EditSpring(*app, app::RecordOpening::Edit(1), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Spring Element Data 2");
                    EXPECT_EQ(TextOf(shown, "Node 2 field"), "N3");
                    auto& hds = Find<QComboBox>(shown, "Spring stiffness");
                    EXPECT_TRUE(hds.currentText().startsWith("U2 "));
                    EXPECT_TRUE(Find<QRadioButton>(shown, "TX").isChecked());
                    EXPECT_FALSE(Find<QLineEdit>(shown, "Shear spring location").isEnabled());
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "spring_dialog");
                    shown.accept();
                }});
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));

    WithDialogs([&] { accepted = app::EditSpring(*app, app::RecordOpening::Edit(1), nullptr); }, {[&](QDialog& shown) {
                    Find<QRadioButton>(shown, "RX").click();
                    // TX is a translation and RX a rotation. The HD chosen for the one, U2, is not
                    // carried over to the other, which leaves the list without a current entry.
                    EXPECT_EQ(Find<QComboBox>(shown, "Spring stiffness").currentIndex(), -1);
                    Find<QRadioButton>(shown, "SN (shear spring)").click();
                    EXPECT_TRUE(Find<QLineEdit>(shown, "Shear spring location").isEnabled());
                    EXPECT_TRUE(Find<QComboBox>(shown, "Spring stiffness").currentText().isEmpty());
                    // The change of direction left no HD chosen, so one is picked before the
                    // dialog is accepted.
                    Find<QComboBox>(shown, "Spring stiffness").setCurrentIndex(0);
                    Find<QCheckBox>(shown, "Minus direction").click();
                    // The box is disabled under SN, and click() does nothing on a disabled button.
                    // TY makes it available again, so the click after that is the one that ticks
                    // it.
                    EXPECT_FALSE(Find<QCheckBox>(shown, "Minus direction").isEnabled());
                    Find<QRadioButton>(shown, "TY").click();
                    Find<QCheckBox>(shown, "Minus direction").click();
                    // With the minus direction the spring has one node, so the second node and the
                    // TN direction, which needs both nodes, are closed.
                    EXPECT_FALSE(Find<QLineEdit>(shown, "Node 2 field").isEnabled());
                    EXPECT_FALSE(Find<QRadioButton>(shown, "TN (translation N1-N2)").isEnabled());
                    shown.accept();
                }});
    EXPECT_TRUE(accepted);
    ASSERT_GE(app->store.model.springs.size(), 2U);
    // TY comes from the radio button, while OneNode and Reversed both follow from the single tick
    // of the minus box.
    EXPECT_TRUE(app->store.model.springs[1].flags.Has({DeviceFlag::TY, DeviceFlag::OneNode, DeviceFlag::Reversed}));
}

// A refused entry leaves the model as it was, the components of its HDs included.
TEST_F(DeviceDialogsTest, CableDialogRefusesADampingOutOfRangeBeforeItChangesAnything) {
    const std::string source = ModelText("cable_slack");
    // Declares a second HD, U9, ahead of U1. The cable does not use it, so choosing it in the
    // dialog is a real change.
    const std::string withHd = kv1::test::With(source, "U1 ET1", "U9 ET1 5000\nU1 ET1");
    ASSERT_FALSE(app.Open("Cable", withHd).empty()) << app.Log();
    const Model before = app->store.model;
    bool accepted = true;
    WithDialogs([&] { accepted = app::EditCable(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Cable Element Data 1");
                    EXPECT_EQ(TextOf(shown, "Node 1 field"), "N1");
                    EXPECT_EQ(TextOf(shown, "Mid node field"), "");
                    EXPECT_EQ(TextOf(shown, "Node 2 field"), "N2");
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "cable_dialog");
                    auto& hds = Find<QComboBox>(shown, "Stiffness HD");
                    // findText matches the whole text here and gives -1 if there is no such entry,
                    // which the next line catches.
                    hds.setCurrentIndex(hds.findText("U9 ET1"));
                    ASSERT_GE(hds.currentIndex(), 0);
                    // The HD chosen above is valid and only the damping is out of range, so a
                    // dialog that stored field by field would already have changed the model.
                    Enter(shown, "Element damping he =", "0.9");
                    shown.accept();
                    EXPECT_TRUE(shown.isVisible());
                    // Compared while the dialog is still open, straight after the refusal, so the
                    // refused accept itself is what is tested.
                    EXPECT_EQ(ModelBytes(app->store.model), ModelBytes(before));
                    shown.reject();
                }});
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));
}

TEST_F(DeviceDialogsTest, ToggleDialogShowsTheToggle) {
    Open("toggle_damper");
    bool accepted = true;
    WithDialogs([&] { accepted = app::EditToggle(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Toggle Element Data 1");
                    EXPECT_EQ(TextOf(shown, "Node 3 field"), "N3");
                    EXPECT_TRUE(Find<QRadioButton>(shown, "Dashpot").isChecked());
                    EXPECT_FALSE(Find<QLineEdit>(shown, "Spring HD field").isEnabled());
                    EXPECT_FALSE(Find<QLineEdit>(shown, "Inner angle =").isEnabled());
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "toggle_dialog");
                    // Typing an inner R link makes the inner angle available, which was disabled
                    // when the dialog opened.
                    Enter(shown, "Inner R link =", "0.05");
                    EXPECT_TRUE(Find<QLineEdit>(shown, "Inner angle =").isEnabled());
                    EXPECT_TRUE(Find<QLineEdit>(shown, "Flexural HD field").isEnabled());
                    // A Maxwell damper is a spring and a dashpot in series, so the spring HD that
                    // the dashpot alone had no use for is now needed.
                    Find<QRadioButton>(shown, "Maxwell").click();
                    EXPECT_TRUE(Find<QLineEdit>(shown, "Spring HD field").isEnabled());
                    shown.reject();
                }});
    // The changes made above were dropped with reject(), so the call reports no edit.
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));
}

/// Chooses the entry of a list that begins with the text.
void Choose(QDialog& dialog, const QString& list, const QString& entry) {
    auto& box = Find<QComboBox>(dialog, list);
    // The entries go on after the name, so only their beginning is compared. The first match wins:
    // "U3" would also find an entry that begins with U30.
    const int row = box.findText(entry, Qt::MatchStartsWith);
    // Leaves the function with the list as it was; setting the row to -1 would clear the choice.
    ASSERT_GE(row, 0) << entry.toStdString();
    box.setCurrentIndex(row);
}

/// A dashpot alone, a spring and a dashpot in series, and a spring alone.
void EditSubElements(QDialog& sub) {
    EXPECT_EQ(sub.windowTitle(), "KOVRA - Sub-element of Composite damper");
    // A dashpot alone, a spring and a dashpot in series, a spring alone.
    // The first entry is made of the lists; Add copies the current entry, which is then changed.
    Choose(sub, "Spring HD", "No spring");
    Choose(sub, "Dashpot HD", "U3");
    // The first Add makes Sub-1 from the lists, C(U3). The second makes Sub-2 as a copy of it,
    // which the spring U4 turns into S(U4) C(U3).
    Click(sub, "Add");
    Click(sub, "Add");
    Choose(sub, "Spring HD", "U4");
    // Writes the lists back into the current entry; a choice in the lists does not count as made
    // until then.
    Click(sub, "Enter");
    // Copies Sub-2, S(U4) C(U3). Taking its dashpot away leaves S(U4) for Sub-3.
    Click(sub, "Add");
    Choose(sub, "Dashpot HD", "No dashpot");
    Click(sub, "Enter");
    const auto* list = sub.findChild<QListWidget*>();
    ASSERT_TRUE(list);
    // Needed before the texts are read, because item() gives a null pointer for a row that does
    // not exist.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Sub-1 C(U3)");
    EXPECT_EQ(list->item(1)->text(), "Sub-2 S(U4) C(U3)");
    EXPECT_EQ(list->item(2)->text(), "Sub-3 S(U4)");
    sub.resize(640, 360);
    Screenshot(sub, "damper_sub_element_dialog");
    sub.accept();
    EXPECT_FALSE(sub.isVisible());
}

// A Voigt damper becomes a composite one of three branches in the sub-element dialog; the table then shows its four
// records, and deleting any of them deletes the damper.
TEST_F(DeviceDialogsTest, DamperDialogAndItsSubElements) {
    Open("voigt_damper");
    bool accepted = false;
    WithDialogs([&] { accepted = app::EditDamper(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Damping Element Data 1");
                    EXPECT_TRUE(Find<QRadioButton>(shown, "Voigt").isChecked());
                    EXPECT_TRUE(Find<QRadioButton>(shown, "TX").isChecked());
                    EXPECT_EQ(TextOf(shown, "Spring HD field"), "U4");
                    EXPECT_EQ(TextOf(shown, "Damper HD field"), "U3");
                    // A Voigt damper has no sub-elements, so the button opens only when the type
                    // is changed to composite.
                    EXPECT_FALSE(Find<QWidget>(shown, "Sub-element").isEnabled());
                    EXPECT_FALSE(Find<QWidget>(shown, "Mass").isEnabled());
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "damper_dialog");
                    Find<QRadioButton>(shown, "Composite damper").click();
                    EXPECT_TRUE(Find<QWidget>(shown, "Sub-element").isEnabled());
                    EXPECT_FALSE(Find<QWidget>(shown, "Damper HD field").isEnabled());
                    // The field is disabled for the composite type but keeps its text.
                    EXPECT_EQ(TextOf(shown, "Damper HD field"), "U3");
                    // The sub-element dialog runs inside this one, so it is met by a timer of its own.
                    QTimer::singleShot(10, [&] {
                        auto* sub = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                        // If the timer fired before the sub-element dialog was up, the active
                        // modal widget would be the damper dialog itself, and the edits would go
                        // to the wrong window.
                        ASSERT_TRUE(sub && sub != &shown);
                        EditSubElements(*sub);
                    });
                    // This click does not return until the sub-element dialog is closed, so the
                    // timer had to be set before it, and the accept that follows sees the finished
                    // list.
                    Click(shown, "Sub-element");
                    shown.accept();
                }});

    ASSERT_TRUE(accepted);
    const Model& model = app->store.model;
    // One record for the composite damper itself and one for each of its three branches.
    ASSERT_EQ(model.dampers.size(), 4U);
    EXPECT_EQ(model.dampers[0].Type(), DamperType::Composite);
    // Record 0 is the damper and records 1 to 3 its branches, so record 2 is Sub-2, the spring and
    // dashpot in series, which is a Maxwell damper.
    EXPECT_EQ(model.dampers[2].Type(), DamperType::Maxwell);

    auto window = std::make_unique<app::CDataTableWnd>(*app, DataKind::Damper, nullptr);
    window->resize(900, 300);
    window->ShowKind();
    EXPECT_EQ(window->Table().model()->rowCount(), 4 + 1);  // and the row that adds
    // The status line counts dampers and not records: the four rows are one element.
    EXPECT_EQ(window->StatusText(), "Total 1 elements, unit (kN, m)");
    Screenshot(*window, "damper_table");
    app.user.answers = {ui::Answer::Yes};
    // Row 2 is only a branch, yet the whole damper goes, and the result is the number of records
    // deleted, 4.
    EXPECT_EQ(app::DeleteRow(app->store, DataKind::Damper, 2, app.user), 4);
    EXPECT_TRUE(app->store.model.dampers.empty());
}

// A multi-direction damper shows its own words, and its sub-dampers their angles.
TEST_F(DeviceDialogsTest, MultiDirectionDamperDialog) {
    // Replaces the Voigt damper along TX by one with three sub-dampers at 0, 30 and -30 degrees
    // and an x-axis vector.
    const std::string source = kv1::test::With(ModelText("voigt_damper"), "D1 N1-N2 TX C(U3) S(U4)",
                                               "D1 N1-N2 S(U4, 0) C(U3, 30) C(U3, -30) x(1 0 0)");
    ASSERT_FALSE(app.Open("MD", source).empty()) << app.Log();
    // Three sub-dampers give three records: unlike the composite damper, this one has no record of
    // its own in front of them.
    ASSERT_EQ(app->store.model.dampers.size(), 3U) << app.Log();
    // Opened through its last record, it is still titled as element 1, since the three records are
    // one damper.
    WithDialogs([&] { app::EditDamper(*app, app::RecordOpening::Edit(2), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Damping Element Data 1");
                    EXPECT_TRUE(Find<QRadioButton>(shown, "Multi-direction damper").isChecked());
                    EXPECT_EQ(TextOf(shown, "Damper HD field"), "MDD");
                    // The angles and the vector set the directions here, so the choice of a single
                    // direction such as TX is closed and the vector is open.
                    EXPECT_FALSE(Find<QWidget>(shown, "TX").isEnabled());
                    EXPECT_TRUE(Find<QWidget>(shown, "Vector X").isEnabled());
                    EXPECT_TRUE(Find<QCheckBox>(shown, "check").isChecked());
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "damper_dialog_multi_direction");
                    // As in the test above, the timer is set first because the click on the button
                    // blocks until the inner dialog is closed.
                    QTimer::singleShot(10, [&] {
                        auto* sub = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                        ASSERT_TRUE(sub && sub != &shown);
                        EXPECT_TRUE(Find<QWidget>(*sub, "Angle").isEnabled());
                        // Item 2 is the third sub-damper, C(U3, -30) in the source; the list shows
                        // its angle with one decimal.
                        EXPECT_EQ(sub->findChild<QListWidget*>()->item(2)->text(), "Sub-3 C(U3) -30.0");
                        sub->resize(640, 360);
                        Screenshot(*sub, "damper_sub_dampers");
                        sub->reject();
                    });
                    Click(shown, "Sub-element");
                    shown.reject();
                }});
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));
}

// The tables of the devices open the dialogs of their rows.
TEST(DeviceTables, OpenTheDialogsOfTheirRows) {
    // The last character of the title also tells which row is clicked, so it must be a single
    // digit that fits the model.
    struct Case {
        std::string_view model;
        DataKind kind;
        QString shot;
        std::string title;
    };
    for (const Case& c :
         {Case{"cable_slack", DataKind::Cable, "cable_table", "KOVRA - Cable Element Data 2"},
          Case{"springs_in_series", DataKind::Spring, "spring_table", "KOVRA - Spring Element Data 2"},
          Case{"isolator_yield", DataKind::Isolator, "isolator_table", "KOVRA - Editing Isolator Data 1"},
          Case{"toggle_damper", DataKind::Toggle, "toggle_table", "KOVRA - Toggle Element Data 1"},
          Case{"maxwell_damper", DataKind::Damper, "maxwell_damper_table", "KOVRA - Damping Element Data 1"}}) {
        // gtest calls this by itself only for tests of the fixture. This is a plain TEST, so the
        // set-up that the widgets rely on is called by hand.
        GuiTest::SetUpTestSuite();
        // A new app for each case, so no model or selection is left over from the one before.
        TestApp app;
        ASSERT_FALSE(app.Open(c.model, ModelText(c.model)).empty()) << app.Log();
        auto window = std::make_unique<app::CDataTableWnd>(*app, c.kind, nullptr);
        window->resize(900, 300);
        window->ShowKind();
        ui::RecordTable& table = window->Table();
        Screenshot(*window, c.shot);
        // The title numbers elements from 1 and the table rows from 0: a title ending in 2 gives
        // '2' - '1' = 1, the second row.
        const int row = static_cast<int>(c.title.back() - '1');
        const auto click = [&] {
            QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                              QPoint(table.viewport()->width() - 4, table.rowViewportPosition(row) + 2));
        };
        if (row > 0) click();  // selects the row; a click on the selected row opens it
        QString shown;
        // For row 0 this is the only click: it opens the dialog without a selecting click before
        // it.
        WithDialogs(click, {[&](QDialog& dialog) { shown = dialog.windowTitle(); }});
        EXPECT_EQ(shown.toStdString(), c.title);
    }
}

}  // namespace
}  // namespace kovra::test
