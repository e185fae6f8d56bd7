#pragma once

#include <functional>

#include "main/hd/hd_data_draft.h"
#include "ui/record_table.h"
#include "ui/tool_window.h"

class QSplitter;
class QToolBar;

namespace kovra::app {

class CHdTextPanel;
class HdGraphPanel;

/// The window that lists the model's hysteresis data, shows the parameters and the graph of the selected record,
/// and adds, edits and deletes user records. It reads the table again whenever the model changes.
class CHdDataWnd final : public ui::ToolWindow {
public:
    CHdDataWnd(CKovraApp& app, HdEditors editors, QWidget* parent);
    ~CHdDataWnd() override;

    void AddHd();
    void DeleteHd();
    /// The right button on the record that the panels show: the section scales of an M-type record in its section
    /// view, else the test bench.
    void OnTest();

    /// Opens the test bench on its own copy of what the shown record lets it trace; nothing is offered while it
    /// is empty.
    std::function<void(const HdTestCopy&)> openTestBench;

    const HdDataDraft& Draft() const { return draft_; }
    HdDataDraft& Draft() { return draft_; }
    ui::RecordTable& Table() { return *view_; }
    CHdTextPanel& TextPanel() { return *text_; }
    HdGraphPanel& GraphPanel() { return *graph_; }
    /// The tools of an M-type record, over its graph.
    QToolBar& MultiSpringTools() { return *msTools_; }

    void ShowState() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Activate(int row);
    /// Hands both panels the shown record: the graph panel first, for the text panel follows its M-type view.
    void ShowRecord();
    void NextView();
    void ToggleMode();
    void Reload();
    void FitList();
    void OutputSpringLocations();

    CKovraApp& app_;
    HdDataDraft draft_;
    ui::RecordTable* view_;
    CHdTextPanel* text_;
    HdGraphPanel* graph_;
    QToolBar* msTools_;
    QAction* groupButton_;
    QAction* modeButton_;
    QAction* steelButton_;
    QAction* outputButton_;
    ModelStore::Subscription changes_;
};

/// The editors that the HD data window adds and edits with, shown over the window that `window` gives.
HdEditors WindowHdEditors(CKovraApp& app, std::function<QWidget*()> window);

}  // namespace kovra::app
