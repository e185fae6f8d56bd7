/*
 * Drives the frame, floor, node, supernode, coordinate system and default DOF dialogs as a user
 * would, by widget name, and then looks at the model and its change flags. Each test hands
 * WithDialogs a call that opens a dialog and a handler that works on it while that call is still
 * waiting. What the call returns says whether an edit was taken over. Answers to questions are
 * queued in the test user before the step that asks, and the messages come back through the same
 * object.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "main/model/node_texts.h"
#include "main/windows/structure/structure_dialogs.h"
#include "main_support/test_app.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "support/files.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::RecordOpening;

/// The twelve-story sample, opened as the user would.
class StructureDialogsTest : public GuiTest {
protected:
    // Opening goes through the source text, and the change flags are cleared afterwards. The tests
    // can therefore compare the flags with an empty set and see only what a dialog did.
    StructureDialogsTest() {
        std::ifstream file(SourcePath("data/Sample/Sample_S12.DAT"));
        const std::string source((std::istreambuf_iterator<char>(file)), {});
        app.Open("Sample_S12", source);
        app->store.changes = {};
    }

    // A reference to the live model, not a snapshot: a test that needs the earlier state must copy
    // it before the dialog runs.
    const Model& Data() { return app->store.model; }

    TestApp app;
};

// Looks through the whole widget tree for an exact title. Visibility is not asked for, so a hidden
// group with that title counts as well.
bool HasGroup(const QWidget& window, const QString& title) {
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (group->title() == title) return true;
    }
    return false;
}

// Delivers the focus-out event straight to the field, without moving the real focus. sendEvent
// returns only after the event is handled, so the message that the check on leaving produces can
// be read on the next line.
void Leave(QWidget& window, const QString& field) {
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(&Find(window, field), &leave);
}

TEST_F(StructureDialogsTest, TheFrameDialogRefusesANameThatTheSourceReaderDrops) {
    ASSERT_FALSE(Data().frames.empty()) << app.Log();
    // The opening counts from 0 and the title from 1, so Edit(1) is shown as "2 of 9" and the
    // result is read from frames[1].
    WithDialogs([&] { EXPECT_TRUE(app::EditFrame(*app, RecordOpening::Edit(1), nullptr)); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle().toStdString(), "KOVRA - Frame data (2 of 9)");
                    Screenshot(shown, "frame_dialog");
                    Enter(shown, "Frame name", "X2F");
                    Leave(shown, "Frame name");
                    EXPECT_EQ(TextOf(shown, "message"), "Invalid frame name!");
                    // OK must repeat the refusal given on leaving the field: the dialog stays open
                    // until the name is mended, and only the second accept closes it.
                    shown.accept();
                    EXPECT_TRUE(shown.isVisible());
                    Enter(shown, "Frame name", "X2");
                    Enter(shown, "Distance to parallel coordinate plane", "6.5");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible()) << TextOf(shown, "message");
                }});
    EXPECT_EQ(Data().frames[1].position, 6.5F);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
}

TEST_F(StructureDialogsTest, AnUntouchedFloorDialogEndsAsCancelled) {
    const std::vector<FloorRecord> before = Data().floors;
    WithDialogs([&] { EXPECT_FALSE(app::EditFloor(*app, RecordOpening::Edit(2), nullptr)); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle().toStdString(),
                              "KOVRA - Floor Data (3 of " + std::to_string(before.size()) + ")");
                    EXPECT_EQ(TextOf(shown, "unit"), "Unit: kN, m");
                    EXPECT_FALSE(Find(shown, "master").isEnabled());
                    // There and back: choosing the false floor enables the master field, and
                    // choosing the real floor again restores the first state. OK then finds no
                    // difference, so the call returns false and no change is marked.
                    Click(shown, "False floor");
                    EXPECT_TRUE(Find(shown, "master").isEnabled());
                    Click(shown, "Real floor");
                    Screenshot(shown, "floor_dialog");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible());
                }});
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
}

TEST_F(StructureDialogsTest, TheNodeDialogShowsItsThreePagesAndAsksBeforeItIsClosed) {
    // The last structural node. The node list goes on with others after it, so the index comes
    // from the header's count and not from the size of the list.
    const std::int32_t node = Data().header.structuralNodeCount - 1;
    WithDialogs([&] { EXPECT_FALSE(app::EditNode(*app, RecordOpening::Edit(node), nullptr)); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle().toStdString(), "KOVRA - Node Data " + std::to_string(node + 1));
                    auto* pages = shown.findChild<QTabWidget*>();
                    ASSERT_TRUE(pages);
                    EXPECT_EQ(pages->count(), 3);
                    EXPECT_TRUE(HasGroup(shown, "Offset from frame-floor location"));
                    Screenshot(shown, "node_dialog_data");
                    pages->setCurrentIndex(1);
                    Screenshot(shown, "node_dialog_dofs");
                    pages->setCurrentIndex(2);
                    Screenshot(shown, "node_dialog_coupled");
                    Enter(shown, "factor", "0.5");
                    // The answer has to be queued before close(), which asks at once. With No the
                    // dialog stays open, with the edited factor still in it.
                    app.user.answers = {ui::Answer::No};
                    shown.close();
                    EXPECT_TRUE(shown.isVisible());
                    EXPECT_EQ(app.user.texts.back(),
                              "The data has been changed.\nSure to discard and close the dialog window?");
                }});
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
    // A full copy, since Data() would follow the model. Node 3 is compared with it byte by byte
    // after two more dialogs, one discarded and one accepted untouched.
    const Model before = Data();
    WithDialogs([&] { EXPECT_FALSE(app::EditNode(*app, RecordOpening::Edit(3), nullptr)); }, {[&](QDialog& shown) {
                    // A name turns the node on the grid into one at its own coordinates, and back.
                    Enter(shown, "Node name:", "Nx");
                    EXPECT_TRUE(HasGroup(shown, "Node XYZ-coordinates"));
                    EXPECT_FALSE(Find(shown, "X-frame").isEnabled());
                    Enter(shown, "Node name:", "");
                    EXPECT_TRUE(HasGroup(shown, "Offset from frame-floor location"));
                    // Yes discards the edits, so this run too must return false and leave the node
                    // as it was.
                    app.user.answers = {ui::Answer::Yes};
                    shown.close();
                }});
    // OK on a dialog in which nothing was typed counts as no edit: the call returns false, as it
    // does for the floor dialog.
    WithDialogs([&] { EXPECT_FALSE(app::EditNode(*app, RecordOpening::Edit(3), nullptr)); },
                {[&](QDialog& shown) { shown.accept(); }});
    EXPECT_EQ(app->store.changes, Flags<app::Change>{});
    EXPECT_EQ(std::memcmp(&Data().nodes[3], &before.nodes[3], sizeof(NodeRecord)), 0);
}

// A relevant node counts only for a component marked identical: its field and its button are usable while the mark
// is, so that no node is typed or chosen that OK would drop.
TEST_F(StructureDialogsTest, TheRelevantNodeOfAComponentIsUsableWhileTheComponentIsMarkedIdentical) {
    const std::int32_t node = *app::ParseNodeName(Data(), "X3 Y3 7F");
    WithDialogs([&] { app::EditNode(*app, RecordOpening::Edit(node), nullptr); }, {[&](QDialog& shown) {
                    int tried = 0;
                    for (Dof dof : kSixDofs) {
                        const QString text = QString::fromStdString(DofText(dof));
                        auto& mark = Find<QAbstractButton>(shown, "Identical " + text);
                        QWidget& field = Find(shown, "Relevant node " + text);
                        QWidget& button = Find(shown, text + " node");
                        EXPECT_FALSE(field.isEnabled() || button.isEnabled()) << text.toStdString();
                        // A component whose mark can't be clicked has only the check above, that
                        // its field and button are off. The count of the others must end above
                        // zero, or the loop would have proved nothing about clicking.
                        if (!mark.isEnabled()) continue;
                        ++tried;
                        mark.click();
                        EXPECT_TRUE(field.isEnabled() && button.isEnabled()) << text.toStdString();
                        // The second click takes the mark away again, which shows that the field
                        // and button follow it in both directions and leaves the component as it
                        // was found.
                        mark.click();
                        EXPECT_FALSE(field.isEnabled() || button.isEnabled()) << text.toStdString();
                    }
                    EXPECT_GT(tried, 0);
                    app.user.answers = {ui::Answer::Yes};
                    shown.close();
                }});
}

// The multi-coupled page shows the first entry of a list that has none yet: the term filled in there is its first.
TEST_F(StructureDialogsTest, ATermFilledInOnAnEmptyListOfTheMultiCoupledPageIsItsFirstEntry) {
    const std::int32_t node = *app::ParseNodeName(Data(), "X3 Y3 7F");
    const std::int32_t below = *app::ParseNodeName(Data(), "X3 Y3 6F");
    // TZ has to be free at the start, so that the multi-coupled flag found at the end can only
    // come from this dialog.
    ASSERT_TRUE(Data().nodes[node].dofWord.Free().Has(Dof::TZ));
    WithDialogs([&] { EXPECT_TRUE(app::EditNode(*app, RecordOpening::Edit(node), nullptr)); }, {[&](QDialog& shown) {
                    shown.findChild<QTabWidget*>()->setCurrentIndex(2);
                    // The DOF is chosen first, since the entry list belongs to it; factor, term
                    // DOF and node then make up one term, which goes into the list only with the
                    // click on "Enter".
                    Find<QComboBox>(shown, "MC DOF").setCurrentText("TZ");
                    Click(shown, "Multi-coupled TZ");
                    Enter(shown, "factor", "1");
                    Find<QComboBox>(shown, "term DOF").setCurrentText("TZ");
                    // The text must match an item of the box exactly, so it is built by NodeName
                    // in the located style and not typed here.
                    Find<QComboBox>(shown, "Coupled node")
                        .setCurrentText(QString::fromStdString(NodeName(Data(), below, NameStyle::Located)));
                    Click(shown, "Enter");
                    const auto& entries = Find<QListWidget>(shown, "entries");
                    ASSERT_EQ(entries.count(), 1);
                    // A factor of 1 is shown by its sign alone: 1 times TZ of the node below reads
                    // "+TZ(X3 Y3 6F)". The coefficient itself is checked in the model further
                    // down.
                    EXPECT_EQ(entries.item(0)->text().toStdString(), "+TZ(X3 Y3 6F)");
                    Screenshot(shown, "node_dialog_first_term");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible()) << app.LastQuestion();
                }});
    const NodeRecord& coupled = Data().nodes[node];
    ASSERT_TRUE(coupled.dofWord.MultiCoupled().Has(Dof::TZ));
    // The node holds only where its group of terms begins; the terms are fetched from the model
    // through that first record.
    const auto terms = Data().CoupledGroup(coupled.FirstCoupledRecord(Dof::TZ));
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].node, below);
    EXPECT_EQ(terms[0].coefficient, 1);
}

TEST_F(StructureDialogsTest, TheSupernodeAndCoordinateSystemDialogsOpenOnTheSample) {
    ASSERT_FALSE(Data().Supernodes().empty());
    WithDialogs([&] { EXPECT_FALSE(app::EditSupernode(*app, RecordOpening::Edit(0), nullptr)); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle().toStdString(), "KOVRA - Supernode Data 1");
                    Screenshot(shown, "supernode_dialog");
                    // The name is refused on OK without the field being left first, and the
                    // supernode call returns false.
                    Enter(shown, "Supernode name", "RX1");
                    shown.accept();
                    EXPECT_EQ(TextOf(shown, "message"), "Invalid supernode name!");
                }});
    WithDialogs([&] { EXPECT_TRUE(app::EditCoordSystem(*app, RecordOpening::Add(0, std::nullopt), nullptr)); },
                {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle().toStdString(), "KOVRA - New Local Coordinate System to Add");
                    EXPECT_TRUE(HasGroup(shown, "Vector 1"));
                    // Switching to a passing point renames the second group to "Point 2". The
                    // choice is put back to a vector before OK, so the system is added in the form
                    // the dialog opened with.
                    Click(shown, "In passing point");
                    EXPECT_TRUE(HasGroup(shown, "Point 2"));
                    Click(shown, "In vector");
                    Screenshot(shown, "coord_system_dialog");
                    // The rules of the names, a dialog of its own, fit the screen beside it and close again.
                    WithDialogs([&] { Click(shown, "Definition"); }, {[&](QDialog& help) {
                                    EXPECT_EQ(help.windowTitle().toStdString(),
                                              "KOVRA - Definition of local coordinate ");
                                    Screenshot(help, "coord_system_name_rules");
                                    Click(help, "Close");
                                    EXPECT_FALSE(help.isVisible());
                                }});
                    EXPECT_TRUE(shown.isVisible());
                    Enter(shown, "Local coordinate system name", "LC1");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible()) << TextOf(shown, "message");
                }});
    // The new system stands at index 1, behind the one that the sample brings along.
    ASSERT_EQ(Data().coordSystems.size(), 2u);
    EXPECT_EQ(Data().coordSystems[1].name.View(), "LC1");
}

TEST_F(StructureDialogsTest, TheDefaultDofDialogListsTheNodesAndSelectsTheCurrentOne) {
    WithDialogs([&] { EXPECT_FALSE(app::EditDefaultDofs(*app, false, 3, nullptr)); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle().toStdString(), "KOVRA - Default DOFs for structural node");
                    auto& list = Find<QListWidget>(shown, "nodes");
                    EXPECT_EQ(list.count(), Data().header.structuralNodeCount);
                    // The 3 passed to the call is a position in this list, counted from 0, and
                    // that node comes up selected. "Apply select" is usable at once because of it.
                    EXPECT_TRUE(list.item(3)->isSelected());
                    EXPECT_TRUE(Find(shown, "Apply select").isEnabled());
                    Screenshot(shown, "default_dof_dialog");
                    Click(shown, "TZ");
                    Screenshot(shown, "default_dof_dialog_note");
                    shown.accept();
                }});
}

// Stands on GuiTest with an application of its own, because the sample of the other fixture has
// frames and would offer a place on the grid instead of coordinates.
TEST_F(GuiTest, ANewNodeOfAModelWithoutFramesIsNamedAndPlacedByItsCoordinates) {
    TestApp app;
    std::ifstream file(SourcePath("data/Sample/Sample_SDOF.DAT"));
    app.Open("Sample_SDOF", std::string((std::istreambuf_iterator<char>(file)), {}));
    ASSERT_EQ(app->store.model.header.structuralNodeCount, 2) << app.Log();
    WithDialogs([&] { EXPECT_TRUE(app::EditNode(*app, RecordOpening::Add(2, 1), nullptr)); }, {[&](QDialog& shown) {
                    EXPECT_EQ(shown.windowTitle().toStdString(), "KOVRA - New Node Data to Add");
                    EXPECT_EQ(TextOf(shown, "Node name:"), "N");
                    EXPECT_TRUE(HasGroup(shown, "Node XYZ-coordinates"));
                    EXPECT_EQ(TextOf(shown, "Z"), "3");
                    // Three names go through the check on leaving: N2 is taken already, N3F is
                    // refused as a name, and N3 passes. The empty message after N3 shows that a
                    // good name also clears the earlier refusal.
                    Enter(shown, "Node name:", "N2");
                    Leave(shown, "Node name:");
                    EXPECT_EQ(TextOf(shown, "message"), "The node name in use already!");
                    Enter(shown, "Node name:", "N3F");
                    Leave(shown, "Node name:");
                    EXPECT_EQ(TextOf(shown, "message"), "Invalid node name!");
                    Enter(shown, "Node name:", "N3");
                    Leave(shown, "Node name:");
                    EXPECT_EQ(TextOf(shown, "message"), "");
                    Enter(shown, "Z", "6");
                    shown.accept();
                    EXPECT_FALSE(shown.isVisible());
                }});
    ASSERT_GE(app->store.model.nodes.size(), 3U);
    // The sample had two structural nodes, so the added one is found at index 2, with the typed
    // height of 6 in place of the 3 that was offered.
    const NodeRecord& added = app->store.model.nodes[2];
    EXPECT_EQ(added.Name(), "N3");
    EXPECT_EQ(added.position[2], 6);
    EXPECT_TRUE(added.HasOwnName());
}

}  // namespace
}  // namespace kovra::test
