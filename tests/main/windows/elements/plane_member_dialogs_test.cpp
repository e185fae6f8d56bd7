/*
 * Drives the modal editors for walls, shear elements, links, panels and toggles through their
 * widgets and checks what reaches the model store. A test loads a model file into a TestApp, then
 * WithDialogs runs the editor call and hands the dialog it opens to a lambda, which reads fields,
 * types values and closes it. After that the test compares the editor's bool result with the
 * ModelData change flag or the stored records. Widgets are looked up by the names and texts the
 * dialogs give them, so renaming a field there breaks the lookups here.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "main/windows/elements/element_dialogs.h"
#include "main/windows/tables/data_table_window.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "support/files.h"
#include "ui/findings.h"
#include "ui/qt_types.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

/// Whether the dialog shows the text as a label.
bool HasLabel(const QWidget& window, const QString& text) {
    // findChildren descends through nested containers, and the comparison is on the whole text, so
    // a label that merely contains the text does not count.
    const auto labels = window.findChildren<QLabel*>();
    return std::ranges::any_of(labels, [&](const QLabel* label) { return label->text() == text; });
}

// Gives each test its own TestApp, as googletest builds a new fixture object per test. A model
// opened or changed in one test is therefore not seen by the next.
class PlaneMemberDialogsTest : public GuiTest {
protected:
    // The assertion's message carries the application log, so a model that fails to load shows its
    // reason in the test output. A fatal assertion in a helper returns from the helper only.
    void Open(std::string_view path) { ASSERT_FALSE(app.Open("Model", SourceFileText(path)).empty()) << app.Log(); }

    TestApp app;
};

// Opens the same wall twice: first to check the enabling rules and close without a net change,
// then to make a refused edit followed by a stored one.
TEST_F(PlaneMemberDialogsTest, WallDialogShowsTheWallAndStoresAnEdit) {
    Open("tests/verification/models/wall_cantilever/wall_cantilever.DAT");
    // Starts as true so that the later EXPECT_FALSE can pass only if the editor really returned
    // false.
    bool accepted = true;
    // Records are counted from zero while the title counts from one: Edit(0) gives "Wall Element
    // Data 1".
    WithDialogs([&] { accepted = app::EditWall(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Wall Element Data 1");
                    EXPECT_TRUE(HasLabel(shown, "Element name"));
                    EXPECT_EQ(TextOf(shown, "Upper right N4 field"), "N4");
                    EXPECT_EQ(TextOf(shown, "Axial stiffess field"), "U3");
                    EXPECT_TRUE(Find<QCheckBox>(shown, "Moment-curvature relation").isChecked());
                    EXPECT_FALSE(Find<QCheckBox>(shown, "Symmetrical moment").isEnabled());
                    EXPECT_TRUE(Find<QRadioButton>(shown, "Discrete").isChecked());
                    // Each box that is ticked to see its effect is clicked a second time
                    // afterwards. The dialog must be back in its loaded state before accept, or
                    // the check for an unchanged record below would fail.
                    Find<QCheckBox>(shown, "Rigid-beam").click();
                    EXPECT_FALSE(Find<QRadioButton>(shown, "Continual").isEnabled());
                    Find<QCheckBox>(shown, "Rigid-beam").click();
                    // The MS results and the mid nodes' cosine count only under their box.
                    EXPECT_FALSE(Find<QCheckBox>(shown, "Output top MS results").isEnabled());
                    EXPECT_FALSE(Find<QCheckBox>(shown, "No rigid zone to axial stiffness").isEnabled());
                    EXPECT_FALSE(Find<QWidget>(shown, "mid-node cosine").isEnabled());
                    Find<QCheckBox>(shown, "Incl. mid nodes,").click();
                    EXPECT_TRUE(Find<QWidget>(shown, "mid-node cosine").isEnabled());
                    Find<QCheckBox>(shown, "Incl. mid nodes,").click();
                    // The idealization box works both ways: it disables the flexural field, leaves
                    // the shear stiffness field enabled and makes the two MS result boxes
                    // available.
                    Find<QCheckBox>(shown, "Idealization in MS model").click();
                    EXPECT_FALSE(Find<QWidget>(shown, "Top flexural field").isEnabled());
                    EXPECT_TRUE(Find<QWidget>(shown, "Shear stiff. field").isEnabled());
                    EXPECT_TRUE(Find<QCheckBox>(shown, "Output top MS results").isEnabled());
                    EXPECT_TRUE(Find<QCheckBox>(shown, "Output base MS results").isEnabled());
                    Find<QCheckBox>(shown, "Idealization in MS model").click();
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "wall_dialog");
                    shown.accept();  // untouched
                }});
    // Accepting with nothing changed counts as no edit: the editor returns false and the model is
    // not marked as changed.
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));

    WithDialogs([&] { accepted = app::EditWall(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                    // A refused name stays on the message line until the next edit of a field.
                    Enter(shown, "name", "X1");
                    // The refused name keeps the dialog open, so the same widgets can go on being
                    // used after this accept.
                    shown.accept();
                    EXPECT_EQ(TextOf(shown, "message"), "Invalid element name!");
                    // Clearing another field is enough to empty the message line; the name itself
                    // is still the refused one at this point.
                    Enter(shown, "Upper right N4 field", "");
                    EXPECT_EQ(TextOf(shown, "message"), "");
                    // Puts back the node seen in the first pass and gives an acceptable name, so
                    // that the next accept can go through.
                    Enter(shown, "Upper right N4 field", "N4");
                    Enter(shown, "name", "W1");
                    Enter(shown, "Damping factor he=", "0.05");
                    shown.accept();
                }});
    EXPECT_TRUE(accepted);
    // Fatal, because the next line indexes the first wall.
    ASSERT_GE(app->store.model.walls.size(), 1U);
    EXPECT_FLOAT_EQ(app->store.model.walls[0].dampingRatio, 0.05F);
}

// A refusal that names no field leaves the focus in the field that made it, for the user to retype: a wall's or a
// shear element's corner node that is not defined, a toggle's HD that is no U-type HD.
TEST_F(GuiTest, ARefusedFieldHasTheFocusAfterTheQuestion) {
    using Edit = bool (*)(app::CKovraApp&, app::RecordOpening, QWidget*);
    // One row per refusal. The model name serves as both the folder and the file stem, and the
    // field is the object name of the widget that gets the bad text.
    const struct {
        std::string_view model;
        Edit edit;
        QString field, text;
        // The leading newline makes the match require that the message starts a new line within
        // the question.
        std::string line;
    } cases[]{
        {"wall_cantilever", app::EditWall, "Lower right N2 field", "N99", "\nInvalid/undefined node!"},
        {"shear_element_yield", app::EditShearElement, "Upper left N3 field", "N99", "\nInvalid/undefined node!"},
        {"toggle_damper", app::EditToggle, "Axial HD field", "S1", "\ninvalid HD!"},
        {"toggle_damper", app::EditToggle, "Node 2 field", "N99", "\ninvalid/undefined node!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        TestApp app;
        const std::string folder = fmt::format("tests/verification/models/{}/", c.model);
        // The motion file is copied into the application's folder before the model is opened; a
        // model folder without one skips this step.
        if (const auto motion = ReadWholeFile(SourcePath(folder + "ground_x.txt"))) {
            app.folder.Write("ground_x.txt", *motion);
        }
        ASSERT_FALSE(app.Open("Model", SourceFileText(folder + std::string(c.model) + ".DAT")).empty()) << app.Log();
        WithDialogs([&] { c.edit(*app, app::RecordOpening::Edit(0), nullptr); }, {[&](QDialog& shown) {
                        Enter(shown, c.field, c.text);
                        // Focus is moved away first, so finding it in the refused field afterwards
                        // proves that the refusal put it there and not the typing.
                        Find<QWidget>(shown, "name").setFocus();
                        // The answer has to be queued before accept, since the question is asked
                        // during that call.
                        app.user.answers = {ui::Answer::No};
                        shown.accept();
                        EXPECT_THAT(app.LastQuestion(), testing::HasSubstr(c.line));
                        ASSERT_TRUE(shown.focusWidget());
                        EXPECT_EQ(shown.focusWidget()->objectName().toStdString(), c.field.toStdString());
                        Screenshot(shown, "refused_" + c.field);
                        shown.reject();
                    }});
    }
}

TEST_F(PlaneMemberDialogsTest, ShearElementDialogFollowsItsSections) {
    Open("tests/verification/models/shear_element_yield/shear_element_yield.DAT");
    bool accepted = true;
    WithDialogs([&] { accepted = app::EditShearElement(*app, app::RecordOpening::Edit(0), nullptr); },
                {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Shear-Element Data 1");
                    EXPECT_TRUE(HasLabel(shown, "Element name"));
                    EXPECT_EQ(TextOf(shown, "Shear x-dir field"), "U1");
                    EXPECT_EQ(TextOf(shown, "H0 in z-dir"), "");
                    EXPECT_TRUE(Find<QCheckBox>(shown, "No axial deformation").isChecked());
                    EXPECT_FALSE(Find<QWidget>(shown, "Axial z-dir field").isEnabled());
                    // Unticking the box frees the z-direction field only; the x-direction one
                    // stays disabled. The second click restores the loaded state for the untouched
                    // accept.
                    Find<QCheckBox>(shown, "No axial deformation").click();
                    EXPECT_TRUE(Find<QWidget>(shown, "Axial z-dir field").isEnabled());
                    EXPECT_FALSE(Find<QWidget>(shown, "Axial x-dir field").isEnabled());
                    Find<QCheckBox>(shown, "No axial deformation").click();
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "shear_element_dialog");
                    shown.accept();
                }});
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));

    WithDialogs([&] { accepted = app::EditShearElement(*app, app::RecordOpening::Edit(0), nullptr); },
                {[&](QDialog& shown) {
                    Enter(shown, "Damping constant", "0.05");
                    shown.accept();
                }});
    EXPECT_TRUE(accepted);
    ASSERT_GE(app->store.model.shearElements.size(), 1U);
    EXPECT_FLOAT_EQ(app->store.model.shearElements[0].dampingRatio, 0.05F);
}

TEST_F(PlaneMemberDialogsTest, LinkDialogAsksBeforeCancelDropsAChange) {
    Open("tests/verification/models/space_truss/space_truss.DAT");
    bool accepted = true;
    // Index 1 is the second link, hence the 2 in the title.
    WithDialogs([&] { accepted = app::EditLink(*app, app::RecordOpening::Edit(1), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - Link-element Data 2");
                    EXPECT_TRUE(HasLabel(shown, "Element name"));
                    EXPECT_EQ(TextOf(shown, "Node 1 field"), "N4");
                    // Comparing three characters includes the space after the name, so an entry
                    // starting with "U20" would not pass for U2.
                    EXPECT_EQ(Find<QComboBox>(shown, "Stiffness").currentText().left(3), "U2 ");
                    EXPECT_FALSE(Find<QCheckBox>(shown, "Non-relevant to story").isEnabled());
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "link_dialog");
                    Enter(shown, "Damping he=", "0.05");
                    // With a changed field, reject asks first. No keeps the dialog open and Yes
                    // closes it, so both answers are tried in turn on the same dialog.
                    app.user.answers = {ui::Answer::No};
                    shown.reject();  // stays
                    EXPECT_TRUE(shown.isVisible());
                    EXPECT_EQ(app.user.texts.back(), ui::kDiscardChangesQuestion);
                    app.user.answers = {ui::Answer::Yes};
                    shown.reject();
                }});
    // The damping value typed before the cancel is dropped: the editor reports no edit and the
    // model is not marked as changed.
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));
}

TEST_F(PlaneMemberDialogsTest, PanelDialogListsTheFreeNodes) {
    Open("tests/verification/models/joint_panel/joint_panel.DAT");
    bool accepted = true;
    WithDialogs([&] { accepted = app::EditPanel(*app, app::RecordOpening::Add(1, 0), nullptr); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle(), "KOVRA - New Panel-element Data to Add");
                    auto& nodes = Find<QComboBox>(shown, "Panel relevant node");
                    // Fatal, because the second entry is read and selected below.
                    ASSERT_EQ(nodes.count(), 2);
                    EXPECT_EQ(nodes.itemText(1), "N3");
                    // The coordinate system is shown but cannot be changed here, so its text is
                    // checked as well as its state.
                    EXPECT_FALSE(Find<QComboBox>(shown, "Referred to coordinate system").isEnabled());
                    EXPECT_EQ(Find<QComboBox>(shown, "Referred to coordinate system").currentText(), "Global");
                    EXPECT_EQ(Find<QComboBox>(shown, "Shear stiffness HD in x-z plane").currentText(), "U4 EL1");
                    EXPECT_FALSE(Find<QCheckBox>(shown, "Shear in x-z plane").isEnabled());
                    nodes.setCurrentIndex(1);
                    shown.resize(shown.sizeHint());
                    Screenshot(shown, "panel_dialog");
                    shown.accept();
                }});
    EXPECT_TRUE(accepted);
    ASSERT_EQ(app->store.model.panels.size(), 2U);
    // The store keeps a node number, not the combo row: choosing N3 in row 1 is stored as 2.
    EXPECT_EQ(app->store.model.panels[1].node, 2);
}

/// Each kind's table on a model that has it, and its dialog opened from the table's row.
TEST_F(PlaneMemberDialogsTest, TablesShowTheKindsAndOpenTheirDialogs) {
    struct Case {
        DataKind kind;
        std::string_view model;
        std::string_view caption;
    };
    const std::array<Case, 4> cases{{
        {DataKind::Wall, "wall_shear_yield", "KOVRA - Wall Element Data 1"},
        {DataKind::ShearElement, "shear_element_yield", "KOVRA - Shear-Element Data 1"},
        {DataKind::Link, "space_truss", "KOVRA - Link-element Data 1"},
        {DataKind::Panel, "joint_panel", "KOVRA - Panel-element Data 1"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Each case loads its own model into a separate application, leaving the fixture's one
        // unused. It is declared before the window that refers to it, so it is destroyed after it.
        TestApp opened;
        const std::string path = "tests/verification/models/" + std::string(c.model) + "/" + std::string(c.model);
        ASSERT_FALSE(opened.Open("Model", SourceFileText(path + ".DAT")).empty()) << opened.Log();
        app::CDataTableWnd window(*opened, c.kind, nullptr);
        window.resize(1000, 300);
        window.ShowKind();
        // Lets Qt handle the pending events before the table is read and captured.
        QApplication::processEvents();
        // Row 0 is opened below, so an empty table ends the test here.
        ASSERT_GT(window.Draft().RowCount(), 0);
        EXPECT_FALSE(window.Draft().Heads().empty());
        Screenshot(window, ui::ToQt(std::string(c.model) + "_table"));
        // Records that the dialog really opened; without it, the title check inside the lambda
        // could be skipped unnoticed.
        bool shown = false;
        WithDialogs([&] { EXPECT_FALSE(window.EditItem(app::RecordOpening::Edit(0))); }, {[&](QDialog& dialog) {
                        shown = true;
                        EXPECT_EQ(dialog.windowTitle().toStdString(), c.caption);
                        dialog.accept();
                    }});
        EXPECT_TRUE(shown);
        EXPECT_FALSE(opened->store.changes.Has(app::Change::ModelData));
    }
}

}  // namespace
}  // namespace kovra::test
