/*
 * Declares the canvas that paints one graph and holds the state of a frame drag between mouse
 * events. It works on the caller's graph directly, so a finished drag changes that graph's record.
 */
#pragma once

#include <functional>

#include "ui/canvas.h"
#include "ui/frame_dragger.h"
#include "ui/plot.h"
#include "viewer/data/graph.h"

namespace kovra::viewer {

/// Draws a graph, and lets the user move and resize its plot frame.
class CGraphView final : public ui::Canvas {
public:
    /// `marginsChanged` is called after a drag.
    CGraphView(Graph& graph, std::function<void()> marginsChanged);

    // Laid out afresh at each call, so it follows the current margins and widget size.
    QRect PlotRect() const { return LayOut().plot.Frame().toRect(); }

private:
    // The plot with the curve widths in pixels, after automatic sizing has been applied.
    struct Layout {
        ui::Plot plot;
        int firstCurveWidth;
        int lastCurveWidth;
        int midCurveWidth;
    };

    Layout LayOut() const;
    void Paint(QPainter& painter) const override;
    void PaintCurve(QPainter& painter, const Layout& layout, std::size_t curve) const;
    QPointF PointOf(const ui::Plot& plot, std::size_t curve, std::size_t index) const;
    void PaintNotes(QPainter& painter, const std::vector<std::string>& lines) const;

    // Guards the start of a drag and the hover cursor; a drag already begun goes on without asking
    // again.
    bool TakesMouse() const { return graph_.IsReady() && !graph_.record.Has(GraphFlag::Animating); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Held by reference, so the graph must outlive the view.
    Graph& graph_;
    std::function<void()> marginsChanged_;
    ui::FrameDragger dragger_;
};

}  // namespace kovra::viewer
