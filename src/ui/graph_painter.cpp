#include "ui/graph_painter.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "shared/text/axis_scaling.h"
#include "ui/fonts.h"
#include "ui/qt_types.h"

namespace kovra::ui {
namespace {

constexpr double kNumberGap = 4;  ///< between the frame and the x numbers
constexpr double kValueGap = 8;   ///< between the frame and the y numbers
constexpr double kCornerGap = 8;
/// Far off any screen, and still safe for the painter's arithmetic.
constexpr double kFarthest = 30000;
constexpr int kMostTicks = 500;

double Range(const AxisScale& scale) {
    const double range = double{scale.axisMax} - scale.axisMin;
    return range > 0 && std::isfinite(range) ? range : 1;
}

/// The share of the way from the lower limit to the upper of a value in axis units.
double Share(const AxisScale& scale, double axisValue) {
    return (axisValue - scale.axisMin) / Range(scale);
}

QPointF Near(QPointF point) {
    return {std::clamp(point.x(), -kFarthest, kFarthest), std::clamp(point.y(), -kFarthest, kFarthest)};
}

bool IsFinite(QPointF point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool SpansZero(const AxisScale& scale) {
    return scale.axisMin < 0 && scale.axisMax > 0;
}

int TickCount(const AxisScale& scale) {
    return scale.tickInterval > 0 ? std::clamp(scale.tickCount, 0, kMostTicks) : 0;
}

void DrawTextAt(QPainter& painter, QPointF anchor, Qt::Alignment alignment, const QString& text) {
    painter.drawText(QRectF(anchor, QSizeF()), static_cast<int>(alignment) | Qt::TextDontClip, text);
}

/// The runs of finite points, each as a polyline in pixels.
/// The pixel that a curve is drawn from before its first point. Where it lies left of the frame, as the origin does
/// on an axis that begins later, the line from it begins where it meets the frame's left edge: none of it runs over
/// the numbers and the title.
std::optional<QPointF> StartPixel(const GraphFrame& frame, const std::vector<QPointF>& points,
                                  std::optional<QPointF> start) {
    if (!start) return std::nullopt;
    const QPointF from = frame.Map(start->x(), start->y());
    if (!IsFinite(from)) return std::nullopt;
    const double left = frame.rect.left();
    if (from.x() >= left) return from;
    if (points.empty()) return std::nullopt;
    const QPointF to = frame.Map(points.front().x(), points.front().y());
    if (!IsFinite(to) || to.x() <= left) return std::nullopt;
    return from + (to - from) * ((left - from.x()) / (to.x() - from.x()));
}

std::vector<QPolygonF> Polylines(const GraphFrame& frame, const std::vector<QPointF>& points, std::size_t count,
                                 std::optional<QPointF> start) {
    std::vector<QPolygonF> lines(1);
    if (const auto from = StartPixel(frame, points, start)) lines.back().push_back(Near(*from));
    for (std::size_t i = 0; i < count; ++i) {
        const QPointF pixel = frame.Map(points[i].x(), points[i].y());
        if (IsFinite(pixel)) {
            lines.back().push_back(Near(pixel));
        } else if (!lines.back().empty()) {
            lines.emplace_back();
        }
    }
    return lines;
}

struct PlacedNumber {
    QString text;
    QRectF rect;
};

/// The numbers under a frame, centred on their ticks. One at an edge of a picture `pictureWidth` wide moves in to
/// stay whole.
std::vector<PlacedNumber> XNumbers(const GraphFrame& frame, const QFontMetricsF& metrics, double pictureWidth) {
    std::vector<PlacedNumber> numbers;
    if (!frame.x.numbers) return numbers;
    const QRectF& r = frame.rect;
    ForEachTickValue(frame.x.scale, [&](double value) {
        const QString text = TickNumber(frame.x, value);
        const double width = metrics.horizontalAdvance(text);
        const double centre = r.left() + Share(frame.x.scale, value) * r.width();
        const double left = std::max(std::min(centre - width / 2, pictureWidth - width), 0.0);
        numbers.push_back({text, QRectF(left, r.bottom() + kNumberGap, width, metrics.height())});
    });
    return numbers;
}

/// The numbers beside a frame, right-aligned to it and centred on their ticks.
std::vector<PlacedNumber> YNumbers(const GraphFrame& frame, const QFontMetricsF& metrics) {
    std::vector<PlacedNumber> numbers;
    if (!frame.y.numbers) return numbers;
    const QRectF& r = frame.rect;
    ForEachTickValue(frame.y.scale, [&](double value) {
        const QString text = TickNumber(frame.y, value);
        const double width = metrics.horizontalAdvance(text);
        const double middle = r.bottom() - Share(frame.y.scale, value) * r.height();
        numbers.push_back(
            {text, QRectF(r.left() - kValueGap - width, middle - metrics.height() / 2, width, metrics.height())});
    });
    return numbers;
}

/// Numbers too many for their frame's width are thinned to every second, third, ... one, the same all along the
/// axis, so that none touches the next one drawn: a reader counts the ticks between them.
std::size_t NumberStride(const std::vector<PlacedNumber>& numbers, double space) {
    std::size_t stride = 1;
    const auto fits = [&](std::size_t k) {
        for (std::size_t i = 0; i + k < numbers.size(); i += k) {
            if (numbers[i + k].rect.left() < numbers[i].rect.right() + space) return false;
        }
        return true;
    };
    while (stride < numbers.size() && !fits(stride)) ++stride;
    return stride;
}

void DrawPolylines(QPainter& painter, const std::vector<QPolygonF>& lines) {
    for (const QPolygonF& line : lines) {
        if (line.size() == 1) painter.drawPoint(line.front());
        if (line.size() > 1) painter.drawPolyline(line);
    }
}

}  // namespace

QPointF GraphFrame::Map(double xValue, double yValue) const {
    return {rect.left() + Share(x.scale, x.scale.ToAxisUnits(xValue)) * rect.width(),
            rect.bottom() - Share(y.scale, y.scale.ToAxisUnits(yValue)) * rect.height()};
}

PixelMap GraphFrame::WholePixels() const {
    const QPointF zero = Map(0, 0);
    const QPointF unit = Map(1, 1);
    return {PixelOffset(zero.x(), 1).value_or(0), PixelOffset(zero.y(), 1).value_or(0), unit.x() - zero.x(),
            zero.y() - unit.y()};
}

QString TickNumber(const GraphAxis& axis, double value) {
    return ToQt(TickText(axis.scale, axis.decimals, value));
}

int GraphPainter::AddFrame(GraphFrame frame) {
    frames_.push_back(std::move(frame));
    return static_cast<int>(frames_.size()) - 1;
}

std::optional<QRectF> GraphPainter::LegendRect() const {
    if (!legend_) return std::nullopt;
    const QFontMetricsF metrics(legend_->font.value_or(style_.font));
    double width = 0;
    int lines = 0;
    for (const GraphSeries& series : series_) {
        if (series.legend.isEmpty()) continue;
        width = std::max(width, metrics.horizontalAdvance(series.legend));
        ++lines;
    }
    if (lines == 0) return std::nullopt;
    const double lineLength = legend_->lineLength.value_or(3 * metrics.height());
    const double needed = width + lineLength + 3 * kCornerGap;
    // A wider font than the size was reckoned for still keeps its texts in the box.
    if (legend_->size) {
        return QRectF(legend_->topLeft, QSizeF(std::max(legend_->size->width(), needed), legend_->size->height()));
    }
    const double rows = lines * legend_->rowHeight.value_or(metrics.height());
    return QRectF(legend_->topLeft, QSizeF(needed, rows + 2 * legend_->firstRow));
}

void GraphPainter::Paint(QPainter& painter) const {
    painter.save();
    painter.setFont(style_.font);
    for (const GraphFrame& frame : frames_) {
        if (style_.fill != Qt::white) painter.fillRect(frame.rect, style_.fill);
    }
    for (const GraphBand& band : bands_) {
        const GraphFrame& frame = frames_.at(band.frame);
        QPolygonF area;
        for (QPointF point : band.upper) area.push_back(Near(frame.Map(point.x(), point.y())));
        if (band.lower.empty()) {
            const double zero = std::clamp(frame.Map(0, 0).y(), frame.rect.top(), frame.rect.bottom());
            for (auto point = band.upper.rbegin(); point != band.upper.rend(); ++point)
                area.push_back(Near({frame.Map(point->x(), 0).x(), zero}));
        } else {
            for (auto point = band.lower.rbegin(); point != band.lower.rend(); ++point)
                area.push_back(Near(frame.Map(point->x(), point->y())));
        }
        if (!std::ranges::all_of(area, IsFinite)) continue;
        painter.save();
        painter.setClipRect(frame.rect);
        painter.setPen(Qt::NoPen);
        painter.setBrush(band.fill);
        painter.drawPolygon(area);
        painter.restore();
    }
    for (const GraphFrame& frame : frames_) PaintFrame(painter, frame);
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const GraphFrame& frame = frames_[i];
        double leftmost = frame.rect.left() - kValueGap;
        if (style_.numbers) PaintNumbers(painter, i, leftmost);
        if (style_.titles) PaintTitles(painter, frame, leftmost);
    }
    for (const GraphSeries& series : series_) PaintSeries(painter, series);
    for (const GraphMarker& marker : markers_) {
        const QPointF at = frames_.at(marker.frame).Map(marker.at.x(), marker.at.y());
        if (!IsFinite(at)) continue;
        painter.setPen(QPen(marker.colour, 1));
        painter.setBrush(marker.colour);
        painter.drawEllipse(Near(at), marker.radius, marker.radius);
    }
    PaintLegend(painter);
    for (const GraphText& text : texts_) {
        painter.setFont(text.font);
        const QFontMetricsF metrics(text.font);
        if (text.opaque) {
            painter.fillRect(QRectF(text.topLeft, QSizeF(metrics.horizontalAdvance(text.text), metrics.height())),
                             Qt::white);
        }
        painter.setPen(text.colour);
        DrawTextAt(painter, text.topLeft, Qt::AlignLeft | Qt::AlignTop, text.text);
    }
    painter.restore();
}

QImage GraphPainter::Render(QSize size) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Paint(painter);
    return image;
}

void GraphPainter::PaintMessage(QPainter& painter, const QRect& area, const QString& text) {
    painter.fillRect(area, Qt::white);
    QFont font(ui::FontFamily());
    font.setPixelSize(28);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(QColor(248, 64, 0));
    DrawTextAt(painter, area.topLeft() + QPointF(8, 32), Qt::AlignLeft | Qt::AlignTop, text);
}

void GraphPainter::PaintFrame(QPainter& painter, const GraphFrame& frame) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintTicks(painter, frame);
    painter.setPen(QPen(style_.axisColour, std::max(style_.axisWidth, 1.0), Qt::SolidLine, Qt::SquareCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.rect);
    if (frame.zeroLines) {
        const QPointF zero = frame.Map(0, 0);
        if (SpansZero(frame.x.scale))
            painter.drawLine(QLineF(zero.x(), frame.rect.top(), zero.x(), frame.rect.bottom()));
        if (SpansZero(frame.y.scale))
            painter.drawLine(QLineF(frame.rect.left(), zero.y(), frame.rect.right(), zero.y()));
    }
    if (!frame.corner.isEmpty()) {
        painter.setPen(style_.text);
        DrawTextAt(painter, frame.rect.topLeft() + QPointF(kCornerGap, kCornerGap), Qt::AlignLeft | Qt::AlignTop,
                   frame.corner);
    }
    painter.restore();
}

void GraphPainter::PaintTicks(QPainter& painter, const GraphFrame& frame) const {
    const QRectF& r = frame.rect;
    painter.setPen(style_.grid ? QPen(Qt::black, 1, Qt::DotLine) : QPen(style_.axisColour, 1));
    const double length = style_.tickLength;
    const AxisScale& xs = frame.x.scale;
    for (int i = 1; i < TickCount(xs); ++i) {
        const double x = r.left() + Share(xs, xs.axisMin + i * double{xs.tickInterval}) * r.width();
        if (x >= r.right()) break;
        painter.drawLine(style_.grid ? QLineF(x, r.top(), x, r.bottom())
                                     : QLineF(x, r.bottom() - length, x, r.bottom()));
    }
    const AxisScale& ys = frame.y.scale;
    for (int i = 1; i < TickCount(ys); ++i) {
        const double y = r.bottom() - Share(ys, ys.axisMin + i * double{ys.tickInterval}) * r.height();
        if (y <= r.top()) break;
        painter.drawLine(style_.grid ? QLineF(r.left(), y, r.right(), y) : QLineF(r.left(), y, r.left() + length, y));
    }
}

void GraphPainter::PaintNumbers(QPainter& painter, std::size_t index, double& leftmost) const {
    const GraphFrame& frame = frames_[index];
    const QFontMetricsF metrics(style_.font);
    const double pictureWidth = painter.window().width();
    painter.setPen(style_.text);
    // Where two frames stand side by side, the last number of the one on the left would run into the first of the
    // next: a number that meets a later frame's numbers gives way to them.
    std::vector<QRectF> later;
    for (std::size_t other = index + 1; other < frames_.size(); ++other) {
        for (const PlacedNumber& number : XNumbers(frames_[other], metrics, pictureWidth)) {
            later.push_back(number.rect);
        }
    }
    const std::vector<PlacedNumber> numbers = XNumbers(frame, metrics, pictureWidth);
    const std::size_t stride = NumberStride(numbers, metrics.horizontalAdvance(' '));
    for (std::size_t i = 0; i < numbers.size(); i += stride) {
        const PlacedNumber& number = numbers[i];
        if (std::ranges::any_of(later, [&](const QRectF& rect) { return rect.intersects(number.rect); })) continue;
        DrawTextAt(painter, number.rect.topLeft(), Qt::AlignLeft | Qt::AlignTop, number.text);
    }
    // Where frames stand one above the other, a number at the top of a lower frame gives way to the one at the
    // bottom of the frame above.
    std::vector<QRectF> earlier;
    for (std::size_t other = 0; other < index; ++other) {
        for (const PlacedNumber& number : YNumbers(frames_[other], metrics)) earlier.push_back(number.rect);
    }
    for (const PlacedNumber& number : YNumbers(frame, metrics)) {
        leftmost = std::min(leftmost, number.rect.left());
        if (std::ranges::any_of(earlier, [&](const QRectF& rect) { return rect.intersects(number.rect); })) continue;
        DrawTextAt(painter, number.rect.topLeft(), Qt::AlignLeft | Qt::AlignTop, number.text);
    }
}

void GraphPainter::PaintTitles(QPainter& painter, const GraphFrame& frame, double leftmost) const {
    const QFontMetricsF metrics(style_.font);
    painter.setPen(style_.text);
    if (!frame.xTitle.isEmpty()) {
        DrawTextAt(
            painter,
            {frame.xTitleCentre.value_or(frame.rect.center().x()), frame.rect.bottom() + metrics.height() + kTitleGap},
            Qt::AlignHCenter | Qt::AlignTop, frame.xTitle);
    }
    if (!frame.yTitle.isEmpty()) {
        painter.save();
        // A title longer than its frames is high stays within the picture at the top, and one beside numbers wider
        // than the margin leaves at its left edge: closer to the numbers, rather than cut.
        const double centre = std::max(frame.yTitleCentre.value_or(frame.rect.center().y()),
                                       style_.clearTop + metrics.horizontalAdvance(frame.yTitle) / 2 + 2);
        painter.translate(std::max(leftmost - metrics.height() - kValueGap, 0.0), centre);
        painter.rotate(-90);
        DrawTextAt(painter, {}, Qt::AlignHCenter | Qt::AlignTop, frame.yTitle);
        painter.restore();
    }
}

void GraphPainter::PaintSeries(QPainter& painter, const GraphSeries& series) const {
    const GraphFrame& frame = frames_.at(series.frame);
    const QPen pen(series.colour, std::max(series.width, 1.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // An axis may end a little short of the data, or where the user chose: a curve stays within its own frame, which
    // it may overlap by half its width, so that a curve along an edge is drawn whole.
    const double half = pen.widthF() / 2;
    painter.save();
    painter.setClipRect(frame.rect.adjusted(-half, -half, half, half));
    painter.setBrush(Qt::NoBrush);
    if (!series.cursor) {
        painter.setPen(pen);
        DrawPolylines(painter, Polylines(frame, series.points, series.points.size(), series.start));
    } else {
        painter.setPen(QPen(Qt::black, 1));
        DrawPolylines(painter, Polylines(frame, series.points, series.points.size(), series.start));
        painter.setPen(pen);
        DrawPolylines(painter,
                      Polylines(frame, series.points, std::min(*series.cursor, series.points.size()), series.start));
    }
    painter.restore();
}

void GraphPainter::PaintLegend(QPainter& painter) const {
    const auto box = LegendRect();
    if (!box) return;
    const QFont font = legend_->font.value_or(style_.font);
    const QFontMetricsF metrics(font);
    painter.setPen(QPen(style_.axisColour, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(*box);
    painter.setFont(font);
    const double rowHeight = legend_->rowHeight.value_or(metrics.height());
    const double lineLength = legend_->lineLength.value_or(3 * metrics.height());
    double y = box->top() + legend_->firstRow;
    for (const GraphSeries& series : series_) {
        if (series.legend.isEmpty()) continue;
        const double middle = y + rowHeight / 2;
        painter.setPen(QPen(series.colour, std::max(series.width, 1.0)));
        painter.drawLine(QLineF(box->left() + kCornerGap, middle, box->left() + kCornerGap + lineLength, middle));
        painter.setPen(style_.text);
        DrawTextAt(painter, {box->left() + 2 * kCornerGap + lineLength, y}, Qt::AlignLeft | Qt::AlignTop,
                   series.legend);
        y += rowHeight;
    }
    painter.setFont(style_.font);
}

}  // namespace kovra::ui
