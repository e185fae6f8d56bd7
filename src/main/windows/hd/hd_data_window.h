#pragma once

#include "main/project/hd_data_draft.h"
#include "ui/record_table.h"
#include "ui/tool_window.h"

namespace kovra::app {

/// The window that lists the model's hysteresis data and adds, edits and deletes user records. It reads the table
/// again whenever the model changes. Add and edit need the editors of the record kinds; without them the window
/// offers neither.
class CHdDataWnd final : public ui::ToolWindow {
public:
    CHdDataWnd(CKovraApp& app, HdEditors editors, QWidget* parent);
    ~CHdDataWnd() override;

    void AddHd();
    void DeleteHd();

    const HdDataDraft& Draft() const { return draft_; }
    ui::RecordTable& Table() { return *view_; }

private:
    void Activate(int row);
    void Reload();

    CKovraApp& app_;
    HdDataDraft draft_;
    ui::RecordTable* view_;
    ModelStore::Subscription changes_;
};

}  // namespace kovra::app
