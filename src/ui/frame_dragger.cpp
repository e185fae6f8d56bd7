/*
 * Turns a press, the pointer moves after it and a release into a moved or resized rectangle. The
 * press stores the frame, the point and the edges taken. Each move works from these rather than
 * from the last result, so a pointer that overshoots a limit and returns finds the frame where it
 * was. For several frames, an index is held in step with the one drag.
 */
#include "ui/frame_dragger.h"

#include <algorithm>
#include <utility>

namespace kovra::ui {

namespace {

// Nothing means a miss; an empty set of edges means a hit inside. The catch shrinks to a quarter
// of a small side, so opposite edges never overlap: a width of 20 gives 5.
std::optional<Qt::Edges> EdgesAt(const QRect& frame, QPoint point) {
    constexpr int kCatch = 8;
    const int h = std::min(frame.width() / 4, kCatch);
    const int v = std::min(frame.height() / 4, kCatch);
    if (!frame.adjusted(-h, -v, h, v).contains(point, true)) return std::nullopt;
    Qt::Edges edges;
    edges.setFlag(Qt::LeftEdge, point.x() < frame.left() + h);
    edges.setFlag(Qt::RightEdge, point.x() > frame.right() - h);
    edges.setFlag(Qt::TopEdge, point.y() < frame.top() + v);
    edges.setFlag(Qt::BottomEdge, point.y() > frame.bottom() - v);
    return edges;
}

/// A shift held between two limits, which always allow standing still.
int Held(int shift, int least, int most) {
    // A frame already out of bounds would give limits that exclude 0 or even cross, which
    // std::clamp does not allow.
    return std::clamp(shift, std::min(least, 0), std::max(most, 0));
}

/// `start`, scaled as far as the dragged edges ask and the limits allow. The edges opposite to them stay.
QRect InProportion(const QRect& start, QSize wanted, Qt::Edges edges, const QRect& bounds, int leastSize) {
    const bool left = edges.testFlag(Qt::LeftEdge);
    const bool top = edges.testFlag(Qt::TopEdge);
    const double width = start.width();
    const double height = start.height();
    // The larger ratio wins, and an axis not dragged counts as 0. From 200x100, a corner drag to
    // 260x110 asks for 1.3, not 1.1.
    const double asked = std::max(edges & (Qt::LeftEdge | Qt::RightEdge) ? wanted.width() / width : 0,
                                  edges & (Qt::TopEdge | Qt::BottomEdge) ? wanted.height() / height : 0);
    const int spareWidth = left ? start.left() - bounds.left() : bounds.right() - start.right();
    const int spareHeight = top ? start.top() - bounds.top() : bounds.bottom() - start.bottom();
    // The shorter side sets the lower limit, the axis with less relative room the upper: 80 spare
    // on 200 and 20 on 100 allow 1.2.
    const double scale = std::clamp(asked, std::min(1.0, leastSize / std::min(width, height)),
                                    1 + std::max(0.0, std::min(spareWidth / width, spareHeight / height)));
    QRect frame(start.topLeft(), start.size() * scale);
    if (left) frame.moveRight(start.right());
    if (top) frame.moveBottom(start.bottom());
    return frame;
}

}  // namespace

bool FrameDragger::HitTestPanelBorder(const QRect& frame, QPoint point, bool moveOnly) {
    const auto edges = EdgesAt(frame, point);
    // A miss also drops any earlier drag, as an empty frame makes later moves do nothing.
    frame_ = edges ? std::optional(frame) : std::nullopt;
    start_ = frame;
    anchor_ = point;
    edges_ = moveOnly ? Qt::Edges() : edges.value_or(Qt::Edges());
    return edges.has_value();
}

void FrameDragger::DragPanelBorder(QPoint point, const QRect& bounds, int leastSize, bool keepProportion) {
    if (!frame_) return;
    const QPoint shift = point - anchor_;
    const QPoint roomBefore = bounds.topLeft() - start_.topLeft();
    const QPoint roomAfter = bounds.bottomRight() - start_.bottomRight();
    if (!edges_) {
        frame_ = start_.translated(Held(shift.x(), roomBefore.x(), roomAfter.x()),
                                   Held(shift.y(), roomBefore.y(), roomAfter.y()));
        return;
    }
    // How far an edge may move inward. It is negative for a frame already below the least size,
    // which can then only grow.
    const QSize spare = start_.size() - QSize(leastSize, leastSize);
    frame_ = start_.adjusted(edges_ & Qt::LeftEdge ? Held(shift.x(), roomBefore.x(), spare.width()) : 0,
                             edges_ & Qt::TopEdge ? Held(shift.y(), roomBefore.y(), spare.height()) : 0,
                             edges_ & Qt::RightEdge ? Held(shift.x(), -spare.width(), roomAfter.x()) : 0,
                             edges_ & Qt::BottomEdge ? Held(shift.y(), -spare.height(), roomAfter.y()) : 0);
    if (keepProportion) frame_ = InProportion(start_, frame_->size(), edges_, bounds, leastSize);
}

std::optional<QRect> FrameDragger::Release() {
    return std::exchange(frame_, std::nullopt);
}

Qt::CursorShape FrameDragger::CursorAt(const QRect& frame, QPoint point) {
    const auto edges = EdgesAt(frame, point);
    if (!edges) return Qt::ArrowCursor;
    const bool sideways = edges->testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool upright = edges->testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    if (sideways && upright) {
        // Equal flags mean top left or, with both unset, bottom right.
        return edges->testFlag(Qt::LeftEdge) == edges->testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor
                                                                             : Qt::SizeBDiagCursor;
    }
    return sideways ? Qt::SizeHorCursor : upright ? Qt::SizeVerCursor : Qt::SizeAllCursor;
}

bool FramesDragger::Press(std::span<const DraggableFrame> frames, QPoint point) {
    Release();
    // Stops at the first hit, since testing a further frame would overwrite the drag just begun.
    for (std::size_t k = 0; k < frames.size() && !held_; ++k) {
        if (dragger_.HitTestPanelBorder(frames[k].rect, point, frames[k].moveOnly)) held_ = static_cast<int>(k);
    }
    return held_.has_value();
}

void FramesDragger::Drag(QPoint point, const QRect& bounds, int leastSize) {
    if (held_) dragger_.DragPanelBorder(point, bounds, leastSize);
}

std::optional<FramesDragger::Drop> FramesDragger::Release() {
    // Both parts are emptied before the check, so neither outlives the other.
    const std::optional<QRect> rect = dragger_.Release();
    const std::optional<int> held = std::exchange(held_, std::nullopt);
    if (!rect || !held) return std::nullopt;
    return Drop{*held, *rect};
}

}  // namespace kovra::ui
