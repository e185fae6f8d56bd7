/*
 * Shows one graph of the set in a window and keeps the window's place in the graph's record. Moves
 * and resizes reach StoreWindowRect through the event queue, and it marks the set as modified only
 * when the record has changed. The dialogs work on the same graph and, after a change, end in
 * MarkModified and Redraw. Closing hands the slot back to the set, after which the record is no
 * longer this window's to write.
 */
#include "viewer/windows/child_frame.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "ui/qt_types.h"
#include "viewer/windows/graph_dialogs.h"
#include "viewer/windows/graph_view.h"

namespace kovra::viewer {

CChildFrame::CChildFrame(GraphSet& graphs, std::size_t slot, QMdiArea& area)
    : graphs_(graphs), slot_(slot), graph_(graphs[slot]) {
    constexpr int kLargestSize = 8000;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(area.windowIcon());
    setWidget(new CGraphView(graph_, [this] { graphs_.MarkModified(); }));
    area.addSubWindow(this);
    Redraw();
    const QRect saved = ui::ToQt(graph_.record.windowRect);
    setGeometry({saved.topLeft(), saved.size().expandedTo(minimumSizeHint()).boundedTo({kLargestSize, kLargestSize})});
    graph_.record.Has(GraphFlag::Maximized) ? showMaximized() : show();
}

void CChildFrame::Redraw() {
    setWindowTitle(ui::ToQt(graph_.BuildGraphCaption()));
    widget()->update();
}

void CChildFrame::OnModifyGraph(ui::Prompter& prompter) {
    GraphRecord& record = graph_.record;
    // The dialog writes to the record itself, so only this copy can show whether a factor has
    // changed.
    const GraphRecord before = record;
    COpenGraphDataDlg dialog(record, prompter, graphs_.StartFolder() + "Sample", this);
    if (!dialog.Run()) return;
    if (dialog.Outcome() == GraphDataDraft::Outcome::NewData) {
        record.xScale.tickInterval = record.yScale.tickInterval = 0;
        graph_.LoadGraphData();
    } else if ((record.xChannelCount > 0 && record.xFactor != before.xFactor) ||
               (record.yChannelCount > 0 && record.yFactor != before.yFactor)) {
        graph_.Rescale();
    } else {
        return;
    }
    graphs_.MarkModified();
    Redraw();
}

void CChildFrame::OnGraphSettings() {
    if (!graph_.IsReady() || graph_.record.Has(GraphFlag::Animating)) return;
    if (!CGraphWindowSettingsDlg(graph_, this).Run()) return;
    graphs_.MarkModified();
    Redraw();
}

void CChildFrame::StoreWindowRect() {
    if (closed_) return;
    GraphRecord& record = graph_.record;
    const GraphRecord before = record;
    record.flags.Set(GraphFlag::Maximized, isMaximized() && !isMinimized());
    // While the window is maximized or minimized the record keeps the last normal rectangle, the
    // one to return to. A corner at -30 is stored as 0.
    if (!isMinimized() && !isMaximized()) {
        record.windowRect = ui::FromQt({QPoint(std::max(x(), 0), std::max(y(), 0)), size()});
    }
    if (record.flags != before.flags || record.windowRect != before.windowRect) graphs_.MarkModified();
}

/// Whether the window is maximized is known only when the moving and resizing are over.
void CChildFrame::StoreWindowRectSoon() {
    QMetaObject::invokeMethod(this, &CChildFrame::StoreWindowRect, Qt::QueuedConnection);
}

void CChildFrame::moveEvent(QMoveEvent* event) {
    QMdiSubWindow::moveEvent(event);
    StoreWindowRectSoon();
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    StoreWindowRectSoon();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    // A call queued by an earlier move can still arrive before the window is deleted; the flag
    // makes it return at once.
    closed_ = true;
    QMdiSubWindow::closeEvent(event);
    graphs_.CloseGraph(slot_);
}

}  // namespace kovra::viewer
