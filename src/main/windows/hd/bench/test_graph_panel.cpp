/*
 * Draws the test bench's skeleton with the loop traced over it, and turns mouse presses and
 * auto-load ticks into load steps. The bench owns the points and the fit; the panel passes it the
 * new size, reads the graph back and hands the chosen direction to stepLoad_. Painting goes
 * through Trail, which keeps the pixels already worked out. Both ways of loading ask MayLoad with
 * LastTrailPoint before they step.
 */
#include "main/windows/hd/bench/test_graph_panel.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include "main/windows/hd/graphs/graph_panel.h"

namespace kovra::app {
namespace {

// The bench's pens: blue axes, a green skeleton, dotted guides; the loop is black with its newest segment red.
QPen TestPen(HdPen pen, const HdGraphLayout& layout) {
    switch (pen) {
        case HdPen::Axis: return QPen(QColor(0, 0, 255), std::max(layout.thinPenWidth, 1));
        case HdPen::Curve: return QPen(QColor(64, 200, 64), std::max(layout.thickPenWidth, 1));
        default: {
            QPen guide(Qt::black, 1, Qt::DotLine);
            guide.setCosmetic(true);
            return guide;
        }
    }
}

}  // namespace

HdTestGraphPanel::HdTestGraphPanel(HdTestBench& bench, std::function<void(bool)> stepLoad, QWidget* parent)
    : Canvas(parent), bench_(bench), stepLoad_(std::move(stepLoad)) {
    setObjectName("test graph");
    setMouseTracking(true);
    setMinimumSize(120, 100);
}

ui::Pixel HdTestGraphPanel::LastTrailPoint() const {
    const std::span<const float> points = bench_.Points();
    // The points are a flat run of x, y pairs, so four floats are two points. With six floats
    // `before` is 2, the second of three points.
    if (points.size() < 4) return bench_.Graph().LoopStart();
    const std::size_t before = points.size() - 4;
    return bench_.Graph().PixelOf({points[before], points[before + 1]}).value_or(bench_.Graph().LoopStart());
}

void HdTestGraphPanel::Paint(QPainter& painter) const {
    const HdTestGraph& graph = bench_.Graph();
    PaintHdDrawing(painter, {HdGraphKind::Uniaxial, graph.Layout(), graph.Skeleton()}, TestPen);
    if (bench_.Points().empty()) return;
    const QPolygon& trail = Trail();
    const int width = std::max(graph.Layout().thickPenWidth, 1);
    painter.setPen(QPen(Qt::black, width));
    // The last pixel is left out here, so that the newest segment is drawn in red alone. With just
    // the start in the trail, both ends of the red line are that one pixel.
    painter.drawPolyline(trail.constData(), int(trail.size()) - 1);
    painter.setPen(QPen(QColor(255, 0, 0), width));
    painter.drawLine(trail.size() > 1 ? trail[trail.size() - 2] : trail.last(), trail.last());
}

const QPolygon& HdTestGraphPanel::Trail() const {
    const HdTestGraph& graph = bench_.Graph();
    const std::span<const float> points = bench_.Points();
    const ui::PixelMap map = graph.Layout().Map();
    const ui::Pixel start = graph.LoopStart();
    const bool sameFit = map.originX == trailMap_.originX && map.originY == trailMap_.originY &&
                         map.scaleX == trailMap_.scaleX && map.scaleY == trailMap_.scaleY && start == trailStart_;
    // The kept pixels hold for one fit, one start and one run between resets. A change in any of
    // these, or fewer points than were already taken, starts the trail again.
    if (!sameFit || bench_.Resets() != trailResets_ || points.size() < trailFloats_ || trail_.isEmpty()) {
        trail_.clear();
        trail_ << QPoint(start.x, start.y);
        trailFloats_ = 0;
        trailMap_ = map;
        trailStart_ = start;
        trailResets_ = bench_.Resets();
    }
    // trailFloats_ counts floats, not pixels: a point without a pixel is passed over but still
    // counted, so it is not tried again until the trail is rebuilt.
    for (; trailFloats_ + 1 < points.size(); trailFloats_ += 2) {
        if (const auto pixel = graph.PixelOf({points[trailFloats_], points[trailFloats_ + 1]})) {
            trail_ << QPoint(pixel->x, pixel->y);
        }
    }
    return trail_;
}

void HdTestGraphPanel::resizeEvent(QResizeEvent* event) {
    // The bench refits first, so that `fitted` runs on the new size.
    bench_.SetGraphSize(event->size().width(), event->size().height());
    Canvas::resizeEvent(event);
    if (fitted) fitted();
}

void HdTestGraphPanel::mousePressEvent(QMouseEvent* event) {
    const bool positive = event->button() == Qt::LeftButton;
    if (!positive && event->button() != Qt::RightButton) return;
    if (bench_.Graph().MayLoad(positive, LastTrailPoint())) stepLoad_(positive);
}

void HdTestGraphPanel::mouseMoveEvent(QMouseEvent* event) {
    mouse_ = {event->position().toPoint().x(), event->position().toPoint().y()};
}

void HdTestGraphPanel::OnAutoLoadTick() {
    const std::optional<bool> direction = bench_.Graph().AutoLoadDirection(mouse_);
    if (direction && bench_.Graph().MayLoad(*direction, LastTrailPoint())) stepLoad_(*direction);
}

}  // namespace kovra::app
