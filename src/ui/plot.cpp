/*
 * Lays out and paints the frame, ticks, numbers and titles of a graph, and draws curves from
 * reduced line segments. `LabelSpace` tells the room that the texts need outside the frame;
 * `SetFrame` fixes the frame and derives the place of zero, which the painting of the axes reads,
 * so it has to run first. Ticks, numbers and measured widths all come from `TicksOf` and so agree.
 * A `CurveOutline` gathers a curve lane by lane, and `PaintCurve` takes its segments.
 */
#include "ui/plot.h"

#include <QFontMetricsF>
#include <algorithm>

#include "shared/text/number_text.h"
#include "ui/qt_types.h"

namespace kovra::ui {

namespace {

constexpr double kNumberGap = 4;
constexpr double kTitleGap = 8;
/// Far off any screen, and still safe for the painter's arithmetic.
constexpr double kFarthest = 30000;

struct Tick {
    double share;  ///< of the way from the lower to the upper limit
    QString text;
};

// Ticks start at the lower limit. Limits 0 and 10 with an interval of 2.5 and a count of 4 give
// five ticks, with the shares 0, 0.25, 0.5, 0.75 and 1. An empty or reversed range gives none.
std::vector<Tick> TicksOf(const AxisScale& scale) {
    constexpr int kMostTicks = 500;
    std::vector<Tick> ticks;
    const double range = double{scale.axisMax} - scale.axisMin;
    for (int i = 0; i <= std::min(scale.tickCount, kMostTicks) && range > 0; ++i) {
        const double offset = i * double{scale.tickInterval};
        // The tolerance of a hundredth of an interval keeps the last tick when rounding puts it
        // just past the upper limit.
        if (offset > range + 0.01 * scale.tickInterval) break;
        // Rounding can leave the tick at zero a hair below it, which would be written as "-0".
        const double value = std::abs(scale.axisMin + offset) < 1e-4 * scale.tickInterval ? 0 : scale.axisMin + offset;
        ticks.push_back({offset / range, ToQt(FormatNumber(scale.decimals != 0 ? "%.4f" : "%.0f", value))});
    }
    return ticks;
}

double WidestText(const std::vector<Tick>& ticks, const QFontMetricsF& metrics) {
    double width = 0;
    for (const Tick& tick : ticks) width = std::max(width, metrics.horizontalAdvance(tick.text));
    return width;
}

/// Every how many ticks a number of that size fits.
std::size_t NumberStride(const std::vector<Tick>& ticks, double axisLength, double numberSize) {
    // The first share is 0, so the second one is the step. With ticks 20 pixels apart and numbers
    // 45 pixels wide, ceil(2.25) numbers every third tick. The lower bound of 1 keeps the callers'
    // loops moving.
    if (ticks.size() < 2) return 1;
    return static_cast<std::size_t>(std::clamp(std::ceil(numberSize / (ticks[1].share * axisLength)), 1.0, 1000.0));
}

// A limit that is exactly zero does not count: the zero line then coincides with an edge.
bool SpansZero(const AxisScale& scale) {
    return scale.axisMin < 0 && scale.axisMax > 0;
}

// Each coordinate is held by itself: (100, 1e9) becomes (100, 30000).
QPointF Near(QPointF point) {
    return {std::clamp(point.x(), -kFarthest, kFarthest), std::clamp(point.y(), -kFarthest, kFarthest)};
}

QPen PenOf(const QColor& color, double width) {
    return {color, std::max(width, 1.0), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin};
}

// The empty rectangle serves as a point that the alignment refers to: `AlignRight` ends the text
// there, `AlignTop` hangs it below. Without `TextDontClip` nothing would fit into it.
void DrawTextAt(QPainter& painter, QPointF anchor, Qt::Alignment alignment, const QString& text) {
    painter.drawText(QRectF(anchor, QSizeF()), static_cast<int>(alignment) | Qt::TextDontClip, text);
}

}  // namespace

// Joins the last point of the lane before to the first of the new one. A point that is not finite
// opens no lane, so the curve breaks there and the next point starts afresh.
void CurveOutline::BeginLane(QPointF point, double lane, double across) {
    // Read before `EndLane` sets the count to 0.
    const bool continues = count_ > 0;
    EndLane();
    if (!std::isfinite(lane) || !std::isfinite(across)) return;
    if (continues) segments_.emplace_back(Near(last_), Near(point));
    lane_ = lane;
    low_ = high_ = across;
    first_ = last_ = point;
    count_ = 1;
}

void CurveOutline::EndLane() {
    if (count_ == 2) segments_.emplace_back(Near(first_), Near(last_));
    // More than two points in a lane collapse into one stroke along its middle: a horizontal lane
    // 40 with extremes 10 and 90 becomes the line from (40.5, 10) to (40.5, 90), however many
    // points it had.
    if (count_ > 2) {
        const double middle = lane_ + 0.5;
        segments_.emplace_back(Near(horizontal_ ? QPointF(middle, low_) : QPointF(low_, middle)),
                               Near(horizontal_ ? QPointF(middle, high_) : QPointF(high_, middle)));
    }
    // NaN compares unequal to every number, so no lane can match the closed one.
    lane_ = NAN;
    count_ = 0;
}

std::vector<QLineF> CurveOutline::TakeSegments() {
    // The last lane is still open here, and its stroke would be missing otherwise.
    EndLane();
    return std::move(segments_);
}

Plot::Plot(PlotAxis horizontal, PlotAxis vertical, PlotStyle style)
    : horizontal_(std::move(horizontal)), vertical_(std::move(vertical)), style_(std::move(style)) {}

QMarginsF Plot::LabelSpace() const {
    const QFontMetricsF metrics(style_.font);
    QMarginsF space;
    if (style_.tickNumbers) {
        // Without a frame the vertical numbers stand beside the zero line when that lies inside.
        // Then only half of a horizontal number can jut out at the left.
        const bool numbersAtLeft = style_.frame || !SpansZero(horizontal_.scale);
        space.setLeft(numbersAtLeft ? kNumberGap + WidestText(TicksOf(vertical_.scale), metrics)
                                    : WidestText(TicksOf(horizontal_.scale), metrics) / 2);
        if (style_.frame || !SpansZero(vertical_.scale)) space.setBottom(kNumberGap + metrics.height());
    }
    if (style_.titles) {
        const auto roomFor = [&](const QString& title) { return title.isEmpty() ? 0 : kTitleGap + metrics.height(); };
        space += QMarginsF(roomFor(vertical_.title), 0, 0, roomFor(horizontal_.title));
    }
    return space;
}

void Plot::SetFrame(const QRectF& frame) {
    frame_ = frame;
    const AxisScale& h = horizontal_.scale;
    const AxisScale& v = vertical_.scale;
    const double perH = frame.width() / (double{h.axisMax} - h.axisMin);
    const double perV = frame.height() / (double{v.axisMax} - v.axisMin);
    // Zero may lie outside the frame. With limits -2 and 8 on a frame 500 wide whose left is 50, a
    // unit takes 50 pixels and zero is at 50 + 100 = 150. The vertical sign is reversed because y
    // grows downward.
    zero_ = {frame.left() - perH * h.axisMin, frame.bottom() + perV * v.axisMin};
    pixelsPerUnit_ = {h.ToAxisUnits(perH), v.ToAxisUnits(perV)};
}

QPointF Plot::TickOrigin() const {
    return {!style_.frame && SpansZero(horizontal_.scale) ? zero_.x() : frame_.left(),
            !style_.frame && SpansZero(vertical_.scale) ? zero_.y() : frame_.bottom()};
}

// The order is that of the layers: the background first, then the ticks or grid, with the solid
// lines over them. Titles come last because they turn the painter, which only `restore` undoes.
void Plot::PaintAxes(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(frame_, style_.background);
    if (style_.grid || style_.axisLines) PaintTicks(painter);
    if (style_.axisLines) PaintAxisLines(painter);
    painter.setPen(PenOf(style_.lines, style_.frameWidth));
    if (style_.frame) painter.drawRect(frame_);
    painter.setFont(style_.font);
    if (style_.tickNumbers) PaintTickNumbers(painter);
    if (style_.titles) PaintTitles(painter);
    painter.restore();
}

void Plot::PaintAxisLines(QPainter& painter) const {
    painter.setPen(PenOf(style_.lines, style_.axisWidth));
    // Inside a frame an axis line is needed only at zero, since the frame draws the edges; without
    // one, the edge stands in for a zero out of range.
    if (SpansZero(horizontal_.scale) || !style_.frame) {
        const double x = SpansZero(horizontal_.scale) ? zero_.x() : frame_.left();
        painter.drawLine(QLineF(x, frame_.top(), x, frame_.bottom()));
    }
    if (SpansZero(vertical_.scale) || !style_.frame) {
        const double y = SpansZero(vertical_.scale) ? zero_.y() : frame_.bottom();
        painter.drawLine(QLineF(frame_.left(), y, frame_.right(), y));
    }
}

void Plot::PaintTicks(QPainter& painter) const {
    painter.setPen(QPen(style_.lines, 1, style_.grid ? Qt::DotLine : Qt::SolidLine));
    // A frame of 300 by 180 gets marks of 10 pixels; larger ones stop at 12.
    const double length = std::min((frame_.width() + frame_.height()) / 48, 12.0);
    const QPointF origin = TickOrigin();
    for (const Tick& tick : TicksOf(horizontal_.scale)) {
        const double x = frame_.left() + tick.share * frame_.width();
        painter.drawLine(style_.grid ? QLineF(x, frame_.top(), x, frame_.bottom())
                                     : QLineF(x, origin.y() - length, x, origin.y()));
    }
    for (const Tick& tick : TicksOf(vertical_.scale)) {
        const double y = frame_.bottom() - tick.share * frame_.height();
        painter.drawLine(style_.grid ? QLineF(frame_.left(), y, frame_.right(), y)
                                     : QLineF(origin.x(), y, origin.x() + length, y));
    }
}

void Plot::PaintTickNumbers(QPainter& painter) const {
    const QFontMetricsF metrics(style_.font);
    const QPointF origin = TickOrigin();
    const std::vector<Tick> along = TicksOf(horizontal_.scale);
    const std::size_t alongStride = NumberStride(along, frame_.width(), WidestText(along, metrics) + kTitleGap);
    for (std::size_t i = 0; i < along.size(); i += alongStride) {
        DrawTextAt(painter, {frame_.left() + along[i].share * frame_.width(), origin.y() + kNumberGap},
                   Qt::AlignHCenter | Qt::AlignTop, along[i].text);
    }
    const std::vector<Tick> up = TicksOf(vertical_.scale);
    for (std::size_t i = 0; i < up.size(); i += NumberStride(up, frame_.height(), metrics.ascent())) {
        DrawTextAt(painter, {origin.x() - kNumberGap, frame_.bottom() - up[i].share * frame_.height()},
                   Qt::AlignRight | Qt::AlignVCenter, up[i].text);
    }
}

/// A title longer than its side of the frame ends in an ellipsis there, rather than running out of the window.
void Plot::PaintTitles(QPainter& painter) const {
    // `LabelSpace` added to the frame gives back the outer edge, against which the titles are set,
    // clear of the numbers.
    const QRectF outer = frame_ + LabelSpace();
    const QFontMetricsF metrics(painter.font());
    const auto fitted = [&](const QString& title, double length) {
        return metrics.elidedText(title, Qt::ElideRight, std::max(length, 0.0));
    };
    DrawTextAt(painter, {frame_.center().x(), outer.bottom()}, Qt::AlignHCenter | Qt::AlignBottom,
               fitted(horizontal_.title, frame_.width()));
    painter.translate(outer.left(), frame_.center().y());
    // After the quarter turn the text reads upward and its top faces the left edge, so the height
    // of the frame limits its length.
    painter.rotate(-90);
    DrawTextAt(painter, {}, Qt::AlignHCenter | Qt::AlignTop, fitted(vertical_.title, frame_.height()));
}

/// Segment by segment: the outline of one long path that crosses itself takes far longer to fill. A curve so dense
/// that it is a band gains nothing from smooth edges.
void Plot::PaintCurve(QPainter& painter, CurveOutline outline, const QColor& color, double width) {
    constexpr double kLongestSmoothCurve = 50000;
    const std::vector<QLineF> segments = outline.TakeSegments();
    double length = 0;
    for (const QLineF& segment : segments) length += std::abs(segment.dx()) + std::abs(segment.dy());
    // 200 segments, each 1 across and 400 high, add up to 80200 and are drawn without smoothing,
    // one pixel wide whatever `width` asks.
    const bool smooth = length < kLongestSmoothCurve;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setPen(QPen(color, smooth ? std::max(width, 1.0) : 1.0, Qt::SolidLine, Qt::RoundCap));
    if (smooth) {
        painter.drawLines(segments.data(), static_cast<int>(segments.size()));
    } else {
        // Whole pixels take the painter's fast path for thin lines.
        std::vector<QLine> pixels(segments.size());
        std::ranges::transform(segments, pixels.begin(), &QLineF::toLine);
        painter.drawLines(pixels.data(), static_cast<int>(pixels.size()));
    }
    painter.restore();
}

}  // namespace kovra::ui
