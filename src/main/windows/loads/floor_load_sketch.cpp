#include "main/windows/loads/floor_load_sketch.h"

#include "ui/fonts.h"
#include "ui/qt_types.h"
#include "ui/symbols.h"

namespace kovra::app {
namespace {

const QColor kFramePen(0, 0, 255);
const QColor kCornerPen(255, 0, 0);
const QColor kTitle(255, 68, 68);
const QColor kArea(80, 255, 128);
const QColor kPathPen(255, 0, 160);

/// The lines that carry a one-way load: the two edges and the beams between them, at these positions.
std::vector<double> SupportLines(double first, double last, int beams) {
    std::vector<double> lines;
    for (int k = 0; k <= beams + 1; ++k) lines.push_back(first + k * (last - first) / (beams + 1));
    return lines;
}

/// Triangles on each line, towards the bays beside it, their apexes half a bay away.
void AddBayTriangles(FloorLoadPath& path, const QRectF& rect, int beams, bool horizontal) {
    const std::vector<double> lines =
        horizontal ? SupportLines(rect.top(), rect.bottom(), beams) : SupportLines(rect.left(), rect.right(), beams);
    const double half = (lines[1] - lines[0]) / 2;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const double at = lines[k];
        const QLineF base =
            horizontal ? QLineF(rect.left(), at, rect.right(), at) : QLineF(at, rect.top(), at, rect.bottom());
        for (const double side : {-half, half}) {
            if ((k == 0 && side < 0) || (k + 1 == lines.size() && side > 0)) continue;
            path.bases.push_back(base);
            path.apexes.push_back(base.center() + (horizontal ? QPointF(0, side) : QPointF(side, 0)));
        }
    }
}

void AddEnds(FloorLoadPath& path, const QRectF& panel, double at, bool horizontal) {
    if (horizontal) {
        path.ends.insert(path.ends.end(), {QPointF(panel.left(), at), QPointF(panel.right(), at)});
    } else {
        path.ends.insert(path.ends.end(), {QPointF(at, panel.top()), QPointF(at, panel.bottom())});
    }
}

/// The end arrows of one-way beams. Each beam, and each edge beside them, takes the load within half a spacing of
/// it; an edge behind a floor space takes none. A load that lies wholly between such an edge and the nearest beam
/// comes down at that beam and at the corners of the edge.
void AddBeamEnds(FloorLoadPath& path, const QRectF& panel, const QRectF& area, int beams, bool horizontal,
                 bool offsets) {
    const std::vector<double> lines = horizontal ? SupportLines(panel.top(), panel.bottom(), beams)
                                                 : SupportLines(panel.left(), panel.right(), beams);
    const double from = horizontal ? area.top() : area.left();
    const double to = horizontal ? area.bottom() : area.right();
    const std::size_t last = lines.size() - 1;
    const double half = (lines[1] - lines[0]) / 2;
    const bool firstOpen = !offsets && from > lines[0];
    const bool lastOpen = !offsets && to < lines[last];
    std::vector<bool> carries(lines.size(), false);
    if (firstOpen && to <= lines[1]) {
        carries[0] = carries[1] = true;
    } else if (lastOpen && from >= lines[last - 1]) {
        carries[last - 1] = carries[last] = true;
    } else {
        for (std::size_t k = 0; k <= last; ++k) {
            const bool open = (k == 0 && firstOpen) || (k == last && lastOpen);
            carries[k] = !open && from < lines[k] + half && to > lines[k] - half;
        }
    }
    for (std::size_t k = 0; k <= last; ++k) {
        if (carries[k]) AddEnds(path, panel, lines[k], horizontal);
    }
}

/// The end arrows of beams both ways: at both ends of every beam, and at each corner between two edges that the
/// floor reaches, as it does where it has no floor space, or is offset from the edge by less than a spacing.
void AddTwoWayEnds(FloorLoadPath& path, const QRectF& panel, const QRectF& area, int across, int up, bool offsets) {
    const std::vector<double> ys = SupportLines(panel.top(), panel.bottom(), across);
    const std::vector<double> xs = SupportLines(panel.left(), panel.right(), up);
    for (std::size_t k = 1; k + 1 < ys.size(); ++k) AddEnds(path, panel, ys[k], true);
    for (std::size_t k = 1; k + 1 < xs.size(); ++k) AddEnds(path, panel, xs[k], false);
    const auto reaches = [offsets](double margin, double spacing) {
        return margin == 0 || (offsets && margin < spacing);
    };
    const double dx = xs[1] - xs[0], dy = ys[1] - ys[0];
    const bool left = reaches(area.left() - panel.left(), dx), right = reaches(panel.right() - area.right(), dx);
    const bool top = reaches(area.top() - panel.top(), dy), bottom = reaches(panel.bottom() - area.bottom(), dy);
    for (const auto& [reached, corner] :
         {std::pair(left && bottom, panel.bottomLeft()), std::pair(right && bottom, panel.bottomRight()),
          std::pair(left && top, panel.topLeft()), std::pair(right && top, panel.topRight())}) {
        if (reached) path.ends.push_back(corner);
    }
}

void DrawArrow(QPainter& painter, QPointF to, double length, double head) {
    const QLineF line(to + QPointF(length, -length), to);
    painter.drawLine(line);
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(ui::MakeArrowHead(line, head));
}

}  // namespace

FloorLoadPath LoadPathOf(const FloorLoadEntry& load, const QRectF& panel, const QRectF& area) {
    FloorLoadPath path;
    // X-direction secondary beams run along X, so they lie across the plan; Y-direction ones run up it.
    const int across = load.xCode != 0 ? load.xCode - '0' : 0;
    const int up = load.yCode != 0 ? load.yCode - '0' : 0;
    const bool margins = load.areaFlags.Has(FloorAreaFlag::Margins);
    const bool offsets = load.areaFlags.Has(FloorAreaFlag::MarginsAreOffsets);
    if (across + up > 0 && margins) {
        if (across > 0 && up > 0) {
            AddTwoWayEnds(path, panel, area, across, up, offsets);
        } else {
            AddBeamEnds(path, panel, area, std::max(across, up), across > 0, offsets);
        }
        return path;
    }
    const QRectF rect = margins && offsets ? area : panel;
    if (across > 0) AddBayTriangles(path, rect, across, true);
    if (up > 0) AddBayTriangles(path, rect, up, false);
    if (across + up > 0) return path;
    // Without beams the edges carry the load: those of the loaded area behind a load offset, which still spans the
    // whole panel, and those without a floor space beside one.
    const auto& [x1, x2, y1, y2] = load.margins;
    const double inX = rect.width() / 4, inY = rect.height() / 4;
    const struct {
        float value;
        QLineF base;
        QPointF inwards;
    } edges[] = {{x1, QLineF(rect.bottomLeft(), rect.topLeft()), QPointF(inX, 0)},
                 {x2, QLineF(rect.bottomRight(), rect.topRight()), QPointF(-inX, 0)},
                 {y1, QLineF(rect.bottomLeft(), rect.bottomRight()), QPointF(0, -inY)},
                 {y2, QLineF(rect.topLeft(), rect.topRight()), QPointF(0, inY)}};
    for (const auto& edge : edges) {
        if (margins && !offsets && edge.value != 0) continue;
        path.bases.push_back(edge.base);
        path.apexes.push_back(edge.base.center() + edge.inwards);
    }
    return path;
}

CFloorLoadSketch::CFloorLoadSketch(const Model& model, std::function<LoadItem()> load, UnitPair blockUnits,
                                   QWidget* parent)
    : Canvas(parent), index_(model), load_(std::move(load)), units_(blockUnits) {
    index_.Rebuild();
    setObjectName("floor load sketch");
}

void CFloorLoadSketch::Paint(QPainter& painter) const {
    const LoadItem item = load_();
    const auto sketch = SketchOf(index_, item, units_);
    if (!sketch) return;
    const auto layout = LayOutSketch(sketch->lx, sketch->ly, width(), height());
    if (!layout) return;
    const int m = layout->margin, pw = layout->planWidth, ph = layout->planHeight;
    const double s = layout->scale;

    QFont title(ui::FontFamily());
    title.setPixelSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(kTitle);
    painter.drawText(QPoint(4, 4 + QFontMetrics(title).ascent()), ui::ToQt(sketch->title));

    QFont labels(ui::FontFamily());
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
        return;
    }
    const FloorLoadPath path = LoadPathOf(load, QRectF(m, m, pw, ph), area);
    painter.setPen(QPen(kPathPen, 2));
    for (std::size_t k = 0; k < path.bases.size(); ++k) {
        const QLineF& base = path.bases[k];
        const QPointF apex = path.apexes[k];
        painter.drawPolyline(std::array{base.p1(), apex, base.p2()}.data(), 3);
        const QLineF arrow(apex, base.center());
        painter.drawLine(arrow);
        painter.setBrush(kPathPen);
        painter.drawPolygon(ui::MakeArrowHead(arrow, std::min(m / 6.0, arrow.length() / 2)));
    }
    painter.setPen(QPen(kCornerPen, 3));
    for (const QPointF end : path.ends) DrawArrow(painter, end, 5.0 * m / 16, m / 6.0);
}

}  // namespace kovra::app
