/*
 * Paints the two panels of the material table window: a fixed grid of parameter values, and a
 * stress-strain diagram that scales with its panel. Neither panel stores a record; both ask their
 * source's functions during a paint, so the window only has to request an update after a change.
 * For the diagram, Layout turns the panel's size into a box, Drawing has the curve worked out for
 * that box, and PaintCurveDrawing puts the result on the painter without using any state of the
 * panel.
 */
#include "main/windows/materials/material_panels.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/fonts.h"
#include "ui/qt_types.h"
#include "ui/symbols.h"

namespace kovra::app {
namespace {

constexpr QColor kBackground{244, 240, 224};
constexpr QColor kValueColour{68, 68, 255};
constexpr QColor kCurveColour{255, 64, 48};
constexpr QColor kConfinedColour{128, 48, 64};
// The grid's columns stand at fixed pixels and do not stretch: a wider panel shows the background
// colour to the right of it.
constexpr int kGridWidth = 720;
constexpr int kArrowSize = 16;

QFont TextFont() {
    QFont font(ui::FontFamily());
    // 22 pixels of cell height, as the text font of the windows.
    font.setPixelSize(18);
    return font;
}

QPointF ToQt(PanelPoint p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

/// The shaft and its head.
void DrawArrow(QPainter& painter, const PanelSegment& segment) {
    const QLineF line(ToQt(segment.from), ToQt(segment.to));
    painter.drawLine(line);
    // A segment of no length has no direction to point a head in.
    if (line.length() > 0) painter.drawPolyline(ui::MakeArrowHead(line, kArrowSize));
}

/// The angle of the radial through a point, in Qt's sixteenths of a degree, counter-clockwise on the screen.
int AngleOf(PanelPoint origin, PanelPoint p) {
    const double degrees = std::atan2(origin.y - p.y, p.x - origin.x) * 180 / std::numbers::pi;
    return static_cast<int>(std::lround(degrees * 16));
}

}  // namespace

CMaterialTextPanel::CMaterialTextPanel(MaterialPanelSource source, QWidget* parent)
    : Canvas(parent), source_(std::move(source)) {
    setObjectName("material text");
    setFont(TextFont());
    // The font must be set first, since sizeHint derives the height of the rows from its metrics.
    setMinimumHeight(sizeHint().height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int CMaterialTextPanel::RowHeight() const {
    return fontMetrics().height() + 4;
}

QSize CMaterialTextPanel::sizeHint() const {
    return {kGridWidth, 3 * RowHeight() + 10};
}

void CMaterialTextPanel::Paint(QPainter& painter) const {
    const int P = RowHeight();
    const int h = height();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect(), kBackground);
    // The whole value area is whitened first; the label boxes are then filled over it, and the
    // lines are drawn on top of the fills.
    painter.fillRect(40, 0, kGridWidth - 40, h, Qt::white);
    painter.setPen(Qt::black);
    painter.drawLine(40, 0, 40, h);
    painter.drawLine(kGridWidth, 0, kGridWidth, h);
    // Label boxes of 40 pixels: five in each of the first two rows, three in the last.
    const int upperBoxes[] = {0, 168, 336, 464, 592};
    const int lowerBoxes[] = {0, 128, 336};
    for (const int x : upperBoxes) {
        painter.fillRect(x, 0, 40, 2 * P, kBackground);
        painter.drawLine(x, 0, x, 2 * P);
        painter.drawLine(x + 40, 0, x + 40, 2 * P);
    }
    for (const int x : lowerBoxes) {
        painter.fillRect(x, 2 * P, 40, h - 2 * P, kBackground);
        painter.drawLine(x, 2 * P, x, h);
        painter.drawLine(x + 40, 2 * P, x + 40, h);
    }
    // Divides the wide space behind the last label box, where two values share the row: one at
    // 384, the other at 552.
    painter.drawLine(544, 2 * P, 544, h);
    painter.drawLine(0, P, kGridWidth, P);
    painter.drawLine(0, 2 * P, kGridWidth, 2 * P);

    const QFontMetrics metrics = fontMetrics();
    const std::vector<std::string>& labels = MaterialTextLabels(source_.kind);
    // Labels 0 to 4 fill the first row, 5 to 9 the second and 10 to 12 the third. Label 7, for
    // instance, goes to the box at 336 in the second row, and label 11 to the one at 128 in the
    // last.
    const auto boxOf = [&](int i) { return i < 10 ? upperBoxes[i % 5] : lowerBoxes[i - 10]; };
    const auto rowOf = [](int i) { return i < 5 ? 0 : (i < 10 ? 1 : 2); };
    for (int i = 0; i < std::ssize(labels); ++i) {
        const QString text = ui::ToQt(labels[i]);
        const int x = boxOf(i) + (40 - metrics.horizontalAdvance(text)) / 2;
        painter.drawText(x, rowOf(i) * P + 2 + metrics.ascent(), text);
    }
    // Both an unset function and a null record leave the labelled grid without values. Once there
    // is a record, both unit functions are called unchecked, so a source that gives records must
    // set them.
    const MaterialRecord* record = source_.record ? source_.record() : nullptr;
    if (!record) return;
    const std::vector<std::string> cells =
        MaterialTextCells(record, source_.kind, source_.modelUnits(), source_.tableUnits());
    painter.setPen(kValueColour);
    // Each value starts 8 pixels behind its label box, as 168 + 40 + 8 = 216. The fourteenth has
    // no label box and follows the dividing line at 544. The table bounds the cells to 14.
    const int valueX[] = {48, 216, 384, 512, 640, 48, 216, 384, 512, 640, 48, 176, 384, 552};
    for (int i = 0; i < std::ssize(cells); ++i) {
        const int row = i < 13 ? rowOf(i) : 2;
        painter.drawText(valueX[i], row * P + 2 + metrics.ascent(), ui::ToQt(cells[i]));
    }
}

CStressStrainPanel::CStressStrainPanel(MaterialPanelSource source, QWidget* parent)
    : Canvas(parent), source_(std::move(source)) {
    setObjectName("stress-strain");
    setMinimumSize(200, 160);
}

// The lower limits keep the graph from shrinking below a readable size. At 720 by 400 the box ends
// at 656 and 384, and the font height is (656 + 384 - 48) / 48 = 20.
CurveBox CStressStrainPanel::Layout() const {
    CurveBox box;
    box.right = std::max(width() - 64, 352);
    box.bottom = std::max(height() - 16, 272);
    box.fontHeight = (box.right + box.bottom - 48) / 48;
    return box;
}

// A null record is passed on as it is, and the drawing then has the axes only.
CurveDrawing CStressStrainPanel::Drawing() const {
    const MaterialRecord* record = source_.record ? source_.record() : nullptr;
    const CurveBox box = Layout();
    return source_.kind == kSteelLetter ? DrawSteelCurve(record, box) : DrawConcreteCurve(record, box);
}

void CStressStrainPanel::Paint(QPainter& painter) const {
    const CurveBox box = Layout();
    PaintCurveDrawing(painter, Drawing(), box, box.right + box.bottom - 48);
}

void PaintCurveDrawing(QPainter& painter, const CurveDrawing& d, const CurveBox& box, int size) {
    // Integer division gives 0 for a size under 400, so the width is held at 1 or more. A size of
    // 992 gives 2 pixels here and 4 for the curve.
    const QPen black(Qt::black, std::max(1, size / 400));
    painter.setPen(black);
    for (const PanelSegment& arrow : d.arrows) DrawArrow(painter, arrow);
    for (const PanelSegment& line : d.lines) painter.drawLine(ToQt(line.from), ToQt(line.to));
    if (d.arcTo && d.arcRadius > 0) {
        const int r = d.arcRadius;
        const QRect square(d.origin.x - r, d.origin.y - r, 2 * r, 2 * r);
        painter.setPen(d.thinArc ? QPen(Qt::black, 1) : black);
        // From the strain axis on the point's side, counter-clockwise to the point.
        const int start = d.arcTo->x >= d.origin.x ? 0 : 180 * 16;
        int span = AngleOf(d.origin, *d.arcTo) - start;
        // The difference can be negative, because atan2 gives angles below the axis as negative
        // ones; a full turn is added to keep the arc counter-clockwise. A point at -135 degrees on
        // the left gives -2160 - 2880 + 5760 = 720, an arc of 45 degrees.
        if (span < 0) span += 360 * 16;
        painter.drawArc(square, start, span);
    }
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (const PanelSegment& guide : d.guides) painter.drawLine(ToQt(guide.from), ToQt(guide.to));
    painter.setPen(QPen(kConfinedColour, std::max(1, size / 200)));
    for (const PanelSegment& line : d.confined) painter.drawLine(ToQt(line.from), ToQt(line.to));
    painter.setPen(QPen(kCurveColour, std::max(1, size / 200), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Each piece is a polyline of its own, so no stroke joins the end of one to the start of the
    // next.
    for (const auto& piece : d.curve) {
        QPolygonF line;
        for (const PanelPoint p : piece) line << ToQt(p);
        painter.drawPolyline(line);
    }
    QFont font(ui::FontFamily());
    // The font height is that of the cell, of which the letters take about four fifths.
    font.setPixelSize(std::max(8, box.fontHeight * 4 / 5));
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // A label's point is the top of its text, while drawText expects the base line. The ascent
    // must be that of the scaled font, not of the panel's.
    const int ascent = QFontMetrics(font).ascent();
    for (const PanelLabel& label : d.labels) {
        painter.drawText(label.at.x, label.at.y + ascent, ui::ToQt(label.text));
    }
}

}  // namespace kovra::app
