#pragma once

#include <QFont>
#include <QPainter>
#include <cmath>
#include <vector>

#include "formats/axis_scale.h"
#include "ui/fonts.h"
#include "ui/pixel_map.h"

namespace kovra::ui {

struct PlotAxis {
    AxisScale scale;
    QString title;
};

struct PlotStyle {
    bool frame = true;  ///< without it the ticks and their numbers lie along the lines through zero
    bool grid = true;
    bool axisLines = true;
    bool tickNumbers = true;
    bool titles = true;
    QColor background = Qt::white;
    QColor lines = Qt::black;
    double frameWidth = 1;
    double axisWidth = 1;
    QFont font = PaintedFont();
};

/// Thins a curve to what can be seen of it: of the points that follow one another within one pixel column, or row,
/// it keeps the first, the last and the two extremes. A point that is not finite breaks the line.
class CurveOutline {
public:
    /// The direction in which the curve mostly advances.
    explicit CurveOutline(Qt::Orientation advance) : horizontal_(advance == Qt::Horizontal) {}

    void Add(QPointF point) {
        const double lane = std::floor(horizontal_ ? point.x() : point.y());
        const double across = horizontal_ ? point.y() : point.x();
        if (lane != lane_ || !std::isfinite(across)) return BeginLane(point, lane, across);
        low_ = std::min(low_, across);
        high_ = std::max(high_, across);
        last_ = point;
        ++count_;
    }

    /// The line segments, once all points have been added.
    std::vector<QLineF> TakeSegments();

private:
    void BeginLane(QPointF point, double lane, double across);
    void EndLane();

    bool horizontal_;
    std::vector<QLineF> segments_;
    double lane_ = NAN;
    double low_ = 0;
    double high_ = 0;
    QPointF first_;
    QPointF last_;
    std::size_t count_ = 0;
};

/// Two scaled axes on a rectangle of a painter.
class Plot {
public:
    Plot(PlotAxis horizontal, PlotAxis vertical, PlotStyle style);

    /// The room that the numbers and titles need around the frame.
    QMarginsF LabelSpace() const;
    void SetFrame(const QRectF& frame);
    const QRectF& Frame() const { return frame_; }

    /// From data units to the painter's.
    QPointF Map(double horizontal, double vertical) const {
        return {zero_.x() + horizontal * pixelsPerUnit_.x(), zero_.y() - vertical * pixelsPerUnit_.y()};
    }
    /// The same map in whole pixels, truncated toward zero, for the painters that draw in them.
    PixelMap WholePixels() const {
        return {PixelOffset(zero_.x(), 1).value_or(0), PixelOffset(zero_.y(), 1).value_or(0), pixelsPerUnit_.x(),
                pixelsPerUnit_.y()};
    }

    void PaintAxes(QPainter& painter) const;
    static void PaintCurve(QPainter& painter, CurveOutline outline, const QColor& color, double width);

private:
    /// Where the ticks and their numbers lie: on the left and the lower edge, or on the lines through zero.
    QPointF TickOrigin() const;
    void PaintAxisLines(QPainter& painter) const;
    void PaintTicks(QPainter& painter) const;
    void PaintTickNumbers(QPainter& painter) const;
    void PaintTitles(QPainter& painter) const;

    PlotAxis horizontal_;
    PlotAxis vertical_;
    PlotStyle style_;
    QRectF frame_;
    QPointF zero_;
    QPointF pixelsPerUnit_;
};

}  // namespace kovra::ui
