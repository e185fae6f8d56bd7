#include "main/windows/loads/floor_load_sketch.h"

#include "ui/qt_types.h"
#include "ui/symbols.h"

namespace kovra::app {
namespace {

const QColor kFramePen(0, 0, 255);
const QColor kCornerPen(255, 0, 0);
const QColor kTitle(255, 68, 68);
const QColor kArea(80, 255, 128);

void DrawArrow(QPainter& painter, QPointF to, double length, double head) {
    const QLineF line(to + QPointF(length, -length), to);
    painter.drawLine(line);
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(ui::MakeArrowHead(line, head));
}

}  // namespace

CFloorLoadSketch::CFloorLoadSketch(const Model& model, std::function<LoadItem()> load, UnitPair blockUnits,
                                   QWidget* parent)
    : Canvas(parent), model_(model), load_(std::move(load)), units_(blockUnits) {
    setObjectName("floor load sketch");
}

void CFloorLoadSketch::Paint(QPainter& painter) const {
    const LoadItem item = load_();
    const auto sketch = SketchOf(model_, item, units_);
    if (!sketch) return;
    const auto layout = LayOutSketch(sketch->lx, sketch->ly, width(), height());
    if (!layout) return;
    const int m = layout->margin, pw = layout->planWidth, ph = layout->planHeight;
    const double s = layout->scale;

    QFont title("Liberation Sans");
    title.setPixelSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(kTitle);
    painter.drawText(QPoint(4, 4 + QFontMetrics(title).ascent()), ui::ToQt(sketch->title));

    QFont labels("Liberation Sans");
    labels.setPixelSize(22);
    painter.setFont(labels);
    const QFontMetrics metrics(labels);
    painter.setPen(QPen(kFramePen, 2));
    for (const int x : {m, m + pw}) painter.drawLine(x, m / 2, x, m + ph + m / 2);
    for (const int y : {m, m + ph}) painter.drawLine(m / 2, y, m + pw + m / 2, y);
    painter.setPen(Qt::black);
    const auto& [x1, x2, y1, y2] = sketch->frames;
    for (const auto& [name, x] : {std::pair{x1, m}, std::pair{x2, m + pw}}) {
        const QString text = ui::ToQt(name);
        const int half = metrics.horizontalAdvance(text) / 2;
        painter.drawText(QPoint(x - half, m / 2 - 4), text);
        painter.drawText(QPoint(x - half, m + ph + m / 2 + metrics.ascent()), text);
    }
    for (const auto& [name, y] : {std::pair{y1, m + ph}, std::pair{y2, m}}) {
        const QString text = ui::ToQt(name);
        const int baseline = y + metrics.ascent() / 2;
        painter.drawText(QPoint(m / 2 - metrics.horizontalAdvance(text) - 4, baseline), text);
        painter.drawText(QPoint(m + pw + m / 2 + 4, baseline), text);
    }

    // The first Y side lies at the bottom: Y1 insets from there, Y2 from the top.
    const auto& [mx1, mx2, my1, my2] = sketch->margins;
    const QRectF area(QPointF(m + mx1 * s, m + my2 * s), QPointF(m + pw - mx2 * s, m + ph - my1 * s));
    painter.fillRect(area, kArea);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(QRect(m, m, pw, ph));

    const FloorLoadEntry& load = item.floorLoad;
    const int cx = load.xCode != 0 ? load.xCode - '0' : 0;
    const int cy = load.yCode != 0 ? load.yCode - '0' : 0;
    painter.setPen(QPen(Qt::black, 1));
    for (int k = 1; k <= cx; ++k) painter.drawLine(m, m + k * ph / (cx + 1), m + pw, m + k * ph / (cx + 1));
    for (int k = 1; k <= cy; ++k) painter.drawLine(m + k * pw / (cy + 1), m, m + k * pw / (cy + 1), m + ph);

    const bool allMargins = std::ranges::all_of(load.margins, [](float value) { return value != 0; });
    const bool cornersOnly =
        item.kind == LoadTarget::FloorToNodes ||
        (!load.areaFlags.Has(FloorAreaFlag::MarginsAreOffsets) && cx == 0 && cy == 0 && allMargins);
    if (cornersOnly) {
        painter.setPen(QPen(kCornerPen, 3));
        for (const QPoint corner : {QPoint(m, m + ph), QPoint(m + pw, m + ph), QPoint(m, m), QPoint(m + pw, m)}) {
            DrawArrow(painter, corner, 5.0 * m / 16, m / 6.0);
        }
    }
}

}  // namespace kovra::app
