/*
 * Computes the outlines of small symbols from a segment and a size, without drawing anything. Each
 * shape is built from two vectors, one along the segment and its perpendicular, so it turns with
 * the segment. A segment without length gives zero vectors, and the shape shrinks to a point
 * instead of dividing by zero.
 */
#include "ui/symbols.h"

#include <numbers>

namespace kovra::ui {
namespace {

constexpr double kRadius = 0.15;

// A quarter turn that keeps the length: (1, 0) becomes (0, 1), which points down where y grows
// downwards.
QPointF Perpendicular(QPointF v) {
    return {-v.y(), v.x()};
}

/// A vector of this length in the direction of the segment; zero when that has none.
QPointF Along(const QLineF& segment, double length) {
    return segment.length() == 0 ? QPointF() : (segment.p2() - segment.p1()) * (length / segment.length());
}

RoundSymbol CircleOn(const QLineF& segment, double size) {
    const QPointF middle = segment.center();
    const QPointF radius = Along(segment, kRadius * size);
    const QPointF corner(kRadius * size, kRadius * size);
    return {QRectF(middle - corner, middle + corner),
            QLineF(middle + Perpendicular(radius), middle - Perpendicular(radius)),
            middle - radius,
            {}};
}

}  // namespace

// For a segment ending at (100, 0) and size 16: (84, 5), (100, 0), (84, -5). The size is not
// limited to the segment's length.
QPolygonF MakeArrowHead(const QLineF& segment, double size) {
    constexpr double kHalfWidth = 0.3125;
    const QPointF length = Along(segment, size);
    const QPointF base = segment.p2() - length;
    const QPointF side = Perpendicular(length) * kHalfWidth;
    return QList<QPointF>{base + side, segment.p2(), base - side};
}

// The corners go round the outline; swapping the last two would cross the band over itself.
QPolygonF MakeBandPolygon(const QLineF& segment, double width) {
    const QPointF side = -Perpendicular(Along(segment, width / 2));
    return QList<QPointF>{segment.p1() + side, segment.p1() - side, segment.p2() - side, segment.p2() + side};
}

QPolygonF MakeZigzagPoints(const QLineF& segment, double size) {
    // At most a fifth each, the three waves leave at least a fifth of the segment straight at
    // either end; size 0 asks for exactly that fifth.
    const QPointF wave = Along(segment, size == 0 ? segment.length() / 5 : std::min(size, segment.length() / 5));
    const QPointF first = segment.center() - 1.5 * wave;
    QPolygonF points = QList<QPointF>{segment.p1(), first};
    for (int peak = 0; peak < 6; ++peak) {
        // Peaks lie at the quarter points of each wave, on alternating sides. With length 100 and
        // wave 20 they are at 25, 35, ... 75, each 10 off the line, between 20 and 80.
        points << first + (0.25 + 0.5 * peak) * wave + (peak % 2 == 0 ? 0.5 : -0.5) * Perpendicular(wave);
    }
    points << first + 3 * wave << segment.p2();
    return points;
}

RoundSymbol MakeArcSymbolPoints(const QLineF& segment, double size) {
    RoundSymbol symbol = CircleOn(segment, size);
    const QPointF wall = Along(segment, kRadius * size);
    // The walls run from the diameter towards the segment's end, so the cup opens away from
    // `back`.
    for (QPointF foot : {symbol.diameter.p1(), symbol.diameter.p2()}) symbol.strokes.emplace_back(foot, foot + wall);
    return symbol;
}

RoundSymbol MakeCircleSymbolPoints(const QLineF& segment, double size) {
    RoundSymbol symbol = CircleOn(segment, size);
    // Divided by the root of two, `part` plus its perpendicular is exactly one radius long, so the
    // cross ends on the circle.
    const QPointF part = Along(segment, kRadius * size / std::numbers::sqrt2);
    for (QPointF diagonal : {part + Perpendicular(part), part - Perpendicular(part)}) {
        symbol.strokes.emplace_back(segment.center() + diagonal, segment.center() - diagonal);
    }
    return symbol;
}

}  // namespace kovra::ui
