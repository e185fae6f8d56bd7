#pragma once

#include "main/app/kovra_app.h"
#include "main/loads/static_load_table.h"
#include "ui/record_table.h"
#include "ui/tool_window.h"

class QComboBox;
class QLabel;

namespace kovra::app {

/// The window beside the main one that lists the items of one load block (the initial force, a load case, or the
/// load factors) and edits them through their dialogs. Every accepted edit is in the model at once; the window
/// reads the model again whenever it changes.
class CStaticLoadWnd final : public ui::ToolWindow {
public:
    CStaticLoadWnd(CKovraApp& app, QWidget* parent);
    ~CStaticLoadWnd() override;

    /// On the block of the slot shown last, or the first that has one.
    void Open();
    void ChooseSlot(LoadCaseSlot slot);
    /// "Setting": the load factor dialog.
    bool EditFactors();
    /// "Delete all".
    void EmptyBlock();
    /// "Delete": the selected item, after the question.
    void DeleteItem();
    /// "Add": an item chosen in the add dialog, or the one that the block already has for it.
    void AddItem();
    /// The item's dialog. False when nothing was stored.
    bool EditItem(int row);

    const StaticLoadTable& Draft() const { return table_; }
    ui::RecordTable& Table() { return *view_; }
    QComboBox& Selector() { return *selector_; }
    QString TitleLine() const;

    void ShowState() override;

private:
    void AddTools();
    void Reload();
    bool Ask(std::string text);

    CKovraApp& app_;
    StaticLoadTable table_;
    ui::RecordTable* view_;
    QComboBox* selector_;
    QLabel* title_;
    ModelStore::Subscription changes_;
};

}  // namespace kovra::app
