#pragma once

#include <QMdiSubWindow>

#include "viewer/data/graph_set.h"

namespace kovra::viewer {

/// The window of one graph. It keeps its place in the graph's record.
class CChildFrame final : public QMdiSubWindow {
public:
    CChildFrame(GraphSet& graphs, std::size_t slot, QMdiArea& area);

    std::size_t Slot() const { return slot_; }
    /// After the graph has changed.
    void Redraw();

    void OnModifyGraph(ui::Prompter& prompter);
    void OnGraphSettings();

private:
    void StoreWindowRect();
    void StoreWindowRectSoon();
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    GraphSet& graphs_;
    std::size_t slot_;
    Graph& graph_;
    bool closed_ = false;
};

}  // namespace kovra::viewer
