#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <vector>

// The shapes that the painters put on a segment of the screen.

namespace kovra::ui {

/// A triangle of this length with its tip, the middle point, at the end of the segment.
QPolygonF MakeArrowHead(const QLineF& segment, double size);
/// The four corners of a band along the segment.
QPolygonF MakeBandPolygon(const QLineF& segment, double width);
/// A spring from end to end: three waves of length `size`, or of a fifth of the segment where that is less.
QPolygonF MakeZigzagPoints(const QLineF& segment, double size);

/// A circle, or part of one, of radius 0.15 `size` about the middle of a segment, and the strokes that go with it.
struct RoundSymbol {
    QRectF square;
    QLineF diameter;  ///< across the segment
    QPointF back;     ///< where the circle meets the segment on the side of its start
    std::vector<QLineF> strokes;
};
/// The cup of a dashpot: the half circle through `back`, and its two walls.
RoundSymbol MakeArcSymbolPoints(const QLineF& segment, double size);
/// A rotational device: the whole circle, and a diagonal cross.
RoundSymbol MakeCircleSymbolPoints(const QLineF& segment, double size);

}  // namespace kovra::ui
