/*
 * Checks the item chooser, the add-element dialog and the unit dialog by working their widgets
 * directly and reading the result code and the chosen values. The dialogs are not run modally:
 * signals are emitted and accept() is called on the object itself, so no callback is needed.
 */
#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include "main/dialogs/item_choices.h"
#include "main/windows/dialogs/small_dialogs.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::ItemKind;

/// The template model: 9 floors of 3 by 2 nodes, the ground floor last, with its sections and HD.
class SmallDialogsTest : public GuiTest {
protected:
    app::ItemChoices List(app::ItemQuery query) {
        return app::ListItemChoices(app->store.model, app->store.Table(), query);
    }

    TestApp app;
};

TEST_F(SmallDialogsTest, ADoubleClickPicksAnItemUnlessItIsTheCurrentOne) {
    app::CSelectItemDlg dialog(List({ItemKind::Section, 0, -1, "SC1"}), nullptr);
    auto& list = Find<QListWidget>(dialog, "items");
    // The query names SC1, which stands in row 2 and so becomes the current row. A double click
    // there leaves the result at Rejected, while row 1, SG2, is accepted.
    EXPECT_EQ(list.currentRow(), 2);
    emit list.itemDoubleClicked(list.item(2));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    emit list.itemDoubleClicked(list.item(1));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen().name, "SG2");

    app::CSelectItemDlg none(List({ItemKind::Node, 0x10000000}), nullptr);
    auto& empty = Find<QListWidget>(none, "items");
    ASSERT_EQ(empty.count(), 1);
    EXPECT_EQ(empty.item(0)->text(), "Unavailable");
    // A new dialog already has the result Rejected, so -1 is set first: if it is still there
    // afterwards, the double click has not ended the dialog in either way.
    none.setResult(-1);
    emit empty.itemDoubleClicked(empty.item(0));
    EXPECT_EQ(none.result(), -1);
    Screenshot(dialog, "select_item_dialog");

    // The longest list of the model, every node, scrolls inside a dialog that fits the screen.
    app::CSelectItemDlg nodes(List({ItemKind::Node, 0}), nullptr);
    ASSERT_EQ(Find<QListWidget>(nodes, "items").count(), app->Header().structuralNodeCount);
    nodes.show();
    // The pending events give the shown dialog its final layout before its size is checked.
    QApplication::processEvents();
    ExpectFitsTheScreen(nodes);
}

TEST_F(SmallDialogsTest, TheAddElementDialogKeepsTheKindAndItemItWasGiven) {
    app::CAddLoadElementDlg dialog(app->store.model, kFirstLoadCaseSlot, 'C', 5, nullptr);
    EXPECT_EQ(dialog.Letter(), 'C');
    EXPECT_EQ(Find<QListWidget>(dialog, "items").currentRow(), 5);
    Screenshot(dialog, "add_load_element_dialog");
    app::CAddLoadElementDlg unknown(app->store.model, kLoadFactorSlot, 'C', 5, nullptr);
    // In the load factor slot the letter C is not kept, and the dialog falls back to N.
    EXPECT_EQ(unknown.Letter(), 'N');
}

TEST_F(SmallDialogsTest, TheUnitDialogIsAcceptedOnlyForAChange) {
    UnitPair units{};
    app::CUnitSystemDlg same(units, nullptr);
    same.accept();
    // Accepting unchanged units ends as Rejected, so a caller can take Accepted to mean that the
    // units differ.
    EXPECT_EQ(same.result(), QDialog::Rejected);
    app::CUnitSystemDlg changed(units, nullptr);
    Find<QComboBox>(changed, "L.unit").setCurrentIndex(kCentimetre);
    Screenshot(changed, "unit_system_dialog");
    changed.accept();
    EXPECT_EQ(changed.result(), QDialog::Accepted);
    // The dialog writes into the caller's pair, where only the length was chosen anew.
    EXPECT_EQ(units.length, kCentimetre);
    EXPECT_EQ(units.force, kKilonewton);
}

}  // namespace
}  // namespace kovra::test
