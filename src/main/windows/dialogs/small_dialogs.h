#pragma once

#include <optional>

#include "formats/units.h"
#include "main/dialogs/item_choices.h"
#include "ui/form_dialog.h"

class QComboBox;
class QListWidget;

namespace kovra::app {

/// Picks one item of a list by a double click. Picking the current item, or closing, cancels.
class CSelectItemDlg final : public ui::FormDialog {
public:
    CSelectItemDlg(ItemChoices choices, QWidget* parent);

    /// After OK.
    const ItemChoice& Chosen() const { return choices_.items.at(chosen_); }

private:
    void Pick(int row);

    ItemChoices choices_;
    std::size_t chosen_ = 0;
};

/// Picks the node, floor or member to which a load of the open load case is added.
class CAddLoadElementDlg final : public ui::FormDialog {
public:
    /// Shows the kind of `letter`, with `index` chosen; an unknown letter shows the structural nodes.
    CAddLoadElementDlg(const Model& model, LoadCaseSlot slot, char letter, std::int32_t index, QWidget* parent);

    /// The kind shown, and its item that was chosen last.
    char Letter() const { return targets_.at(static_cast<std::size_t>(kind_)).letter; }
    std::int32_t Index() const { return index_; }

private:
    void ShowItems();

    const Model& model_;
    std::vector<LoadTarget> targets_;
    const char givenLetter_;
    int kind_ = 0;
    std::int32_t index_;
    ItemChoices items_;
    QListWidget* list_;
};

/// The force and length units of the model. Accepted only when one of them has changed.
class CUnitSystemDlg final : public ui::FormDialog {
public:
    CUnitSystemDlg(UnitPair& units, QWidget* parent);

    void accept() override;

private:
    UnitPair& units_;
    UnitPair draft_;
};

}  // namespace kovra::app
