#pragma once

#include <functional>
#include <string>

#include "main/app/kovra_app.h"
#include "main/tables/data_table.h"
#include "main/windows/tables/item_dialogs.h"
#include "ui/record_table.h"
#include "ui/tool_window.h"

class QLabel;

namespace kovra::app {

/// The window beside the main one that lists one kind of model data, and edits, inserts, adds and removes its
/// records through the kind's dialogs. It reads the model again whenever the model changes.
class CDataTableWnd final : public ui::ToolWindow {
public:
    CDataTableWnd(CKovraApp& app, DataKind kind, QWidget* parent);
    ~CDataTableWnd() override;

    /// On the remembered row of its kind.
    void ShowKind();

    /// After an edit that gave items of the kind other indices: a delete, an insert, an edit that changed the
    /// number of a damper's records, or the floors put in order as the table closes. The windows that show such
    /// items by their index would show others now.
    std::function<void(DataKind)> onItemsMoved = [](DataKind) {};

    /// The kind's dialog on a record; false when the model did not take the data or the kind has no dialog.
    bool EditItem(RecordOpening opening);
    void InsertItem();
    void AddItem();
    void DeleteItem();
    /// Writes the table as text to a file that the user names. False when nothing was written.
    bool OutputTable();
    void EditDefaultDofs();
    /// What closing does for the kind, and the row remembered for the next time.
    void SaveState();

    DataKind Kind() const { return table_.Kind().kind; }
    const DataTable& Draft() const { return table_; }
    ui::RecordTable& Table() { return *view_; }
    QString StatusText() const;

    void ShowState() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddTools();
    /// After the model changed: the count of rows and the columns again.
    void Reload();
    bool HasDialog() const { return ItemDialogOf(Kind()) != nullptr; }
    bool IsEditable() const { return table_.Kind().editable; }

    CKovraApp& app_;
    DataTable table_;
    ui::RecordTable* view_;
    QLabel* status_;
    std::string outcome_;  ///< of the last output, shown in place of the status until the table changes
    ModelStore::Subscription changes_;
};

}  // namespace kovra::app
