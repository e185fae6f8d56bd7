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

/// Moves the box right by `by` (left where negative), as far as it stays between `least` and `most`; never the other
/// way. Returns how far it moved.
double Slide(QRectF& box, double by, double least, double most) {
    const double moved =
        by < 0 ? std::max(by, std::min(0.0, least - box.left())) : std::min(by, std::max(0.0, most - box.right()));
    box.translate(moved, 0);
    return moved;
}

/// The boxes of the frames' x titles: each centred under its frame, or where the frame asks, and moved in to lie
/// within the picture. Of two on one line that would come closer than `space`, each moves away from
/// the other by half the overlap, as far as the picture and the title before allow; one that then still meets the title
/// to its left goes a line lower.
std::vector<std::optional<QRectF>> XTitleBoxes(const std::vector<GraphFrame>& frames, const QFontMetricsF& metrics,
                                               QSizeF picture) {
    const double pictureWidth = picture.width();
    std::vector<std::optional<QRectF>> boxes(frames.size());
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const GraphFrame& frame = frames[i];
        if (frame.xTitle.isEmpty()) continue;
        const double width = metrics.horizontalAdvance(frame.xTitle);
        const double centre = frame.xTitleCentre.value_or(frame.rect.center().x());
        QRectF box(centre - width / 2, frame.rect.bottom() + metrics.height() + kTitleGap, width, metrics.height());
        box.moveLeft(std::max(std::min(box.left(), pictureWidth - width), 0.0));
        // Where the margin under the frame is short, the title rises toward the numbers rather than being cut.
        const double underNumbers = frame.rect.bottom() + kNumberGap + metrics.height();
        box.moveTop(std::max(std::min(box.top(), picture.height() - box.height()), underNumbers));
        boxes[i] = box;
        order.push_back(i);
    }
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return boxes[a]->left() < boxes[b]->left(); });
    const double space = metrics.horizontalAdvance(' ');
    const auto onOneLine = [&](const QRectF& a, const QRectF& b) {
        return a.top() < b.bottom() && b.top() < a.bottom();
    };
    for (std::size_t k = 1; k < order.size(); ++k) {
        QRectF& before = *boxes[order[k - 1]];
        QRectF& box = *boxes[order[k]];
        if (!onOneLine(before, box)) continue;
        double overlap = before.right() + space - box.left();
        if (overlap <= 0) continue;
        const double leftEnd =
            k >= 2 && onOneLine(*boxes[order[k - 2]], before) ? boxes[order[k - 2]]->right() + space : 0;
        overlap += Slide(before, -overlap / 2, leftEnd, pictureWidth);
        overlap -= Slide(box, overlap, 0, pictureWidth);
        overlap += Slide(before, -overlap, leftEnd, pictureWidth);
        if (overlap > 0.5) box.translate(0, metrics.height() + kNumberGap);
    }
    return boxes;
}

/// The left edge of the numbers beside the frame, or where they would stand without any.
double LeftmostNumber(const GraphFrame& frame, const QFontMetricsF& metrics, bool numbers) {
    double leftmost = frame.rect.left() - kValueGap;
    if (!numbers) return leftmost;
    for (const PlacedNumber& number : YNumbers(frame, metrics)) leftmost = std::min(leftmost, number.rect.left());
    return leftmost;
}

/// The boxes, in the picture, of the frames' turned y titles: a line wide, left of the numbers beside the frame and
/// centred on its height, or where the frame asks. A title longer than its frames are high stays within the picture
/// at the top, below `clearTop`, and one beside numbers wider than the margin at its left edge: closer to the numbers
/// rather than cut. Of two in one column that would come closer than `space`, each moves away from the other by half
/// the overlap, as far as the picture allows; one that then still meets the one above moves a line further left.
std::vector<std::optional<QRectF>> YTitleBoxes(const std::vector<GraphFrame>& frames, const QFontMetricsF& metrics,
                                               bool numbers, double clearTop, double pictureHeight) {
    std::vector<std::optional<QRectF>> boxes(frames.size());
    std::vector<std::size_t> order;
    const double line = metrics.height();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const GraphFrame& frame = frames[i];
        if (frame.yTitle.isEmpty()) continue;
        const double length = metrics.horizontalAdvance(frame.yTitle);
        const double centre = std::max(frame.yTitleCentre.value_or(frame.rect.center().y()), clearTop + length / 2 + 2);
        const double left = std::max(LeftmostNumber(frame, metrics, numbers) - line - kValueGap, 0.0);
        boxes[i] = QRectF(left, centre - length / 2, line, length);
        order.push_back(i);
    }
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return boxes[a]->top() < boxes[b]->top(); });
    const double space = metrics.horizontalAdvance(' ');
    const double least = clearTop + 2;
    const auto slide = [&](QRectF& box, double by) {
        const double moved = by < 0 ? std::max(by, std::min(0.0, least - box.top()))
                                    : std::min(by, std::max(0.0, pictureHeight - box.bottom()));
        box.translate(0, moved);
        return moved;
    };
    for (std::size_t k = 1; k < order.size(); ++k) {
        QRectF& above = *boxes[order[k - 1]];
        QRectF& box = *boxes[order[k]];
        if (above.right() <= box.left() || box.right() <= above.left()) continue;
        double overlap = above.bottom() + space - box.top();
        if (overlap <= 0) continue;
        overlap += slide(above, -overlap / 2);
        overlap -= slide(box, overlap);
        overlap += slide(above, -overlap);
        if (overlap > 0.5 && above.left() >= line + kValueGap) box.moveLeft(above.left() - line - kValueGap);
    }
    return boxes;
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
    const std::vector<std::optional<QRectF>> xTitles =
        XTitleBoxes(frames_, QFontMetricsF(style_.font), painter.window().size());
    const std::vector<std::optional<QRectF>> yTitles =
        YTitleBoxes(frames_, QFontMetricsF(style_.font), style_.numbers, style_.clearTop, painter.window().height());
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        if (style_.numbers) PaintNumbers(painter, i);
        if (style_.titles) PaintTitles(painter, frames_[i], xTitles[i], yTitles[i]);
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

void GraphPainter::PaintNumbers(QPainter& painter, std::size_t index) const {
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
    std::vector<PlacedNumber> numbers = XNumbers(frame, metrics, pictureWidth);
    const double space = metrics.horizontalAdvance(' ');
    // The number of the lowest y tick reaches half a line below the frame, beside the first x number: that one moves
    // right, off its tick as far as it must, to stand a space clear of it.
    const std::vector<PlacedNumber> values = YNumbers(frame, metrics);
    if (!numbers.empty() && !values.empty()) {
        const QRectF& lowest = values.front().rect;
        QRectF& first = numbers.front().rect;
        if (first.top() < lowest.bottom() && first.left() < lowest.right() + space)
            first.moveLeft(lowest.right() + space);
    }
    const std::size_t stride = NumberStride(numbers, space);
    for (std::size_t i = 0; i < numbers.size(); i += stride) {
        const PlacedNumber& number = numbers[i];
        // Closer than a space, "0" and "-0.32" would read as one pair of numbers.
        const QRectF apart = number.rect.adjusted(-space, 0, space, 0);
        if (std::ranges::any_of(later, [&](const QRectF& rect) { return rect.intersects(apart); })) continue;
        DrawTextAt(painter, number.rect.topLeft(), Qt::AlignLeft | Qt::AlignTop, number.text);
    }
    // Where frames stand one above the other, a number at the top of a lower frame gives way to the one at the
    // bottom of the frame above.
    std::vector<QRectF> earlier;
    for (std::size_t other = 0; other < index; ++other) {
        for (const PlacedNumber& number : YNumbers(frames_[other], metrics)) earlier.push_back(number.rect);
    }
    for (const PlacedNumber& number : YNumbers(frame, metrics)) {
        if (std::ranges::any_of(earlier, [&](const QRectF& rect) { return rect.intersects(number.rect); })) continue;
        DrawTextAt(painter, number.rect.topLeft(), Qt::AlignLeft | Qt::AlignTop, number.text);
    }
}

void GraphPainter::PaintTitles(QPainter& painter, const GraphFrame& frame, const std::optional<QRectF>& xTitle,
                               const std::optional<QRectF>& yTitle) const {
    painter.setPen(style_.text);
    if (xTitle) DrawTextAt(painter, xTitle->topLeft(), Qt::AlignLeft | Qt::AlignTop, frame.xTitle);
    if (yTitle) {
        painter.save();
        painter.translate(yTitle->left(), yTitle->center().y());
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
