/*
 * Draws a section through view_, which maps section coordinates to pixels, and turns mouse drags
 * into panning or into a changed area. SetSection drops the current area and refits the view,
 * while SetArea keeps the view as it is. UpdateGridSpacing fills largest_, which FitScale uses, so
 * it should run before the section is fitted. With a current area the left button drags its frame,
 * and without one it pans. A finished drag is applied to a copy and handed to onAreaDragged; the
 * block itself is not written here.
 */
#include "main/windows/section/section_graph_panel.h"

#include <QMouseEvent>
#include <QPainterPath>

#include "shared/section/bar_layout.h"
#include "ui/fonts.h"
#include "ui/qt_types.h"
#include "ui/symbols.h"

namespace kovra::app {
namespace {

constexpr QColor kGridColour{160, 192, 216};
constexpr QColor kAxisColour{0, 0, 255};
constexpr QColor kMemberAxisColour{255, 0, 0};
constexpr QColor kMemberAxisText{255, 68, 68};
constexpr QColor kRebarColour{255, 68, 68};
constexpr QColor kConcreteColour{236, 220, 224};
constexpr QColor kSteelColour{128, 80, 96};
constexpr QColor kHoopColour{96, 96, 108};

QFont PanelFont() {
    QFont font(ui::FontFamily());
    font.setPixelSize(16);
    return font;
}

QPoint ToQt(ui::Pixel pixel) {
    return {pixel.x, pixel.y};
}

QPolygon Pixels(const SectionView& view, const Polyline& points) {
    QPolygon polygon;
    for (const SectionPoint p : points) polygon << ToQt(view.PixelOf(p));
    return polygon;
}

// The top edge takes centre.y plus the radius because section y grows upwards and pixel y
// downwards. A QRect made from two corners includes both, so corners at x 100 and 199 give a width
// of 100.
QRect EllipseBox(const SectionView& view, const OutlineEllipse& e) {
    const QPoint topLeft = ToQt(view.PixelOf({e.centre.x - e.radiusX, e.centre.y + e.radiusY}));
    const QPoint bottomRight = ToQt(view.PixelOf({e.centre.x + e.radiusX, e.centre.y - e.radiusY}));
    return {topLeft, bottomRight};
}

// The head is filled with the pen's colour, so the caller's brush is put back afterwards to keep
// later shapes from taking that fill.
void Arrow(QPainter& painter, QPoint from, QPoint to) {
    painter.drawLine(from, to);
    const QBrush brush = painter.brush();
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(ui::MakeArrowHead(QLineF(from, to), 16));
    painter.setBrush(brush);
}

// A bar number at or past rebarCount gives 0 instead of reading outside the table; the painters
// then fall back on their minimum thickness.
double BarDiameter(const MT_table& table, std::uint16_t bar) {
    return bar < table.head.rebarCount ? double{table.rebars[bar].diameter} : 0;
}

}  // namespace

CSectionGraphPanel::CSectionGraphPanel(Source source, QWidget* parent) : Canvas(parent), source_(std::move(source)) {
    setObjectName("section graph");
    setFont(PanelFont());
    // With tracking on, move events also arrive while no button is down, so mouseMoveEvent has to
    // check for a running pan or drag itself.
    setMouseTracking(true);
    setMinimumSize(320, 300);
}

const kovra::Section* CSectionGraphPanel::CurrentSection() const {
    const SectionDataBlock* block = source_.block();
    if (block == nullptr || !section_ || *section_ >= block->sections.size()) return nullptr;
    return &block->sections[*section_];
}

// A non-null result implies that area_ holds a value within the section, which is why
// mouseReleaseEvent may dereference area_ after this check.
const BasicArea* CSectionGraphPanel::CurrentArea() const {
    const kovra::Section* section = CurrentSection();
    if (section == nullptr || !area_ || *area_ >= section->areas.size()) return nullptr;
    return &section->areas[*area_];
}

void CSectionGraphPanel::UpdateGridSpacing() {
    const SectionDataBlock* block = source_.block();
    largest_ = LargestExtents(block != nullptr ? *block : SectionDataBlock{}, source_.table(), source_.modelUnits());
    // Zero stands for not yet computed. A spacing that is already set survives later calls,
    // although the extents are measured again.
    if (gridSpacing == 0) gridSpacing = GridSpacingFor(largest_, source_.modelUnits());
}

void CSectionGraphPanel::SetSection(std::optional<std::size_t> section) {
    section_ = section;
    area_.reset();
    FitScale();
}

void CSectionGraphPanel::SetArea(std::optional<std::size_t> area) {
    area_ = area;
    update();
}

// Builds the view anew, so any panning is lost. This happens on a new section and on a resize, as
// well as when the owner calls it after changing the zoom.
void CSectionGraphPanel::FitScale() {
    const kovra::Section* section = CurrentSection();
    bounds_ = section != nullptr ? ComputeBounds(section->areas, source_.table()) : SectionBounds{};
    view_ = SectionView::Fit(bounds_, largest_, zoom, DrawingFrame(width(), height()));
    update();
}

std::optional<PixelBox> CSectionGraphPanel::CurrentDragBounds() const {
    const BasicArea* area = CurrentArea();
    if (area == nullptr) return std::nullopt;
    return DragBounds(*area, source_.table(), view_);
}

void CSectionGraphPanel::resizeEvent(QResizeEvent*) {
    FitScale();
}

void CSectionGraphPanel::PaintGrid(QPainter& painter) const {
    if (!gridShown) return;
    const auto step = view_.GridStep(gridSpacing, source_.modelUnits());
    painter.setPen(QPen(kGridColour, 1, Qt::DotLine));
    if (step) {
        const int ox = view_.map.originX, oy = view_.map.originY;
        // Starts at the remainder so that a line passes through the origin: with the origin at 130
        // and a step of 50, lines fall at 30, 80, 130 and so on. A negative origin works too,
        // since -70 gives a start of -20, just off the panel.
        for (int x = ox - (ox / *step) * *step; x < width(); x += *step) painter.drawLine(x, 0, x, height());
        for (int y = oy - (oy / *step) * *step; y < height(); y += *step) painter.drawLine(0, y, width(), y);
    }
    painter.drawText(8, 8 + painter.fontMetrics().ascent(), QStringLiteral("%1 mm").arg(gridSpacing));
}

// Draws the blue axes through the origin, then, if a section is passed, its centroid axes and its
// exchanged member axes. An axis whose position has been panned left of or above the frame is left
// out. Paint passes null in the area view, which limits the drawing to the plain axes.
void CSectionGraphPanel::PaintAxes(QPainter& painter, const kovra::Section* section) const {
    const PixelBox frame = DrawingFrame(width(), height());
    const QFontMetrics metrics = painter.fontMetrics();
    const int t = metrics.height() / 2;
    const int ox = view_.map.originX, oy = view_.map.originY;
    const auto label = [&](int x, int top, const QString& text) { painter.drawText(x, top + metrics.ascent(), text); };
    painter.setPen(QPen(kAxisColour, 2));
    if (ox >= frame.left) {
        Arrow(painter, {ox, frame.bottom + 48}, {ox, frame.top - 68});
        label(ox - t - 8, frame.top - 76, QStringLiteral("y"));
    }
    if (oy >= frame.top) {
        Arrow(painter, {frame.left - 32, oy}, {frame.right + 64, oy});
        label(frame.right - t + 64, oy + 4, QStringLiteral("x"));
    }
    if (section == nullptr) return;
    // The member axes start from this point: the origin, or the centroid when AboutCentroid is
    // set.
    QPoint a(ox, oy);
    if (section->options.Has(SectionOption::AboutCentroid)) {
        a = ToQt(view_.PixelOf({section->centroidX, section->centroidY}));
        // A centroid on the same pixel column as the origin gets no second axis, as it would cover
        // the first one.
        if (a.x() != ox && a.x() >= frame.left) {
            Arrow(painter, {a.x(), frame.bottom + 48}, {a.x(), frame.top - 68});
            label(a.x() - t - 12, frame.top - 76, QStringLiteral("y'"));
        }
        if (a.y() != oy && a.y() >= frame.top) {
            Arrow(painter, {frame.left - 32, a.y()}, {frame.right + 32, a.y()});
            label(frame.right - t + 32, a.y() - metrics.height() - 4, QStringLiteral("x'"));
        }
    }
    if (section->options.Has(SectionOption::AxesExchanged)) {
        painter.setPen(QPen(kMemberAxisColour, 2));
        if (a.x() >= frame.left) {
            // Exchanged axes point x down and y to the right. The horizontal one lies a pixel
            // lower and reaches 112 pixels past the frame, so it stays distinguishable from the
            // blue axes, which end at 64 or 32.
            Arrow(painter, a, {a.x(), frame.bottom + 48});
            painter.setPen(kMemberAxisText);
            label(a.x() - t - 8, frame.bottom - metrics.height() + 56, QStringLiteral("x"));
            painter.setPen(QPen(kMemberAxisColour, 2));
        }
        if (a.y() >= frame.top) {
            Arrow(painter, {a.x(), a.y() + 1}, {frame.right + 112, a.y() + 1});
            painter.setPen(kMemberAxisText);
            label(frame.right - t + 112, a.y() + 4, QStringLiteral("y"));
        }
    }
}

// Paints faces first and hoops over them. An area without the Concrete flag is filled black, and
// its hoops then take the black outline pen instead of one as wide as the bar.
void CSectionGraphPanel::PaintConcrete(QPainter& painter, const BasicArea& area) const {
    const MT_table& table = source_.table();
    const AreaOutline outline = ConcreteOutline(area, table, rebarScale, true);
    const bool hollow = !area.Has(AreaFlag::Concrete);
    const QBrush brush = hollow ? QBrush(Qt::black) : QBrush(kConcreteColour);
    const QPen outlinePen(Qt::black, 3);
    painter.setPen(outlinePen);
    painter.setBrush(brush);
    for (const Polyline& face : outline.faces) painter.drawPolygon(Pixels(view_, face));
    for (const OutlineEllipse& e : outline.ellipses) painter.drawEllipse(EllipseBox(view_, e));
    if (outline.hoops.empty() && outline.hoopCircles.empty()) return;
    // The 0.01 turns the rebarScale percentage into a factor: a diameter of 10 at scale 0.5 and
    // 200 percent gives 10 pixels. Thin results are raised to 1 below.
    const int hoopWidth = static_cast<int>(BarDiameter(table, area.hoopBarId) * view_.scale * rebarScale * 0.01);
    painter.setPen(hollow ? outlinePen : QPen(kHoopColour, std::max(1, hoopWidth)));
    // The brush is still set, so a hoop circle also repaints its inside with the fill, while a
    // polyline is drawn without one.
    for (const OutlineEllipse& e : outline.hoopCircles) painter.drawEllipse(EllipseBox(view_, e));
    for (const Polyline& hoop : outline.hoops) painter.drawPolyline(Pixels(view_, hoop));
}

void CSectionGraphPanel::PaintSteel(QPainter& painter, const BasicArea& area) const {
    const AreaOutline outline = SteelOutline(area, source_.table());
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(kSteelColour);
    for (const Polyline& face : outline.faces) painter.drawPolygon(Pixels(view_, face));
    // The filling goes on top of the steel faces, so it has to be drawn after them.
    painter.setBrush(kConcreteColour);
    for (const Polyline& inside : outline.filling) painter.drawPolygon(Pixels(view_, inside));
    for (std::size_t i = 0; i < outline.ellipses.size(); ++i) {
        // The first ellipse is the steel itself, and later ones are painted over it as its inside,
        // in the concrete colour if the area has concrete and in white otherwise. Reversing the
        // order would hide the inside.
        const bool inner = i > 0;
        painter.setBrush(!inner                         ? QBrush(kSteelColour)
                         : area.Has(AreaFlag::Concrete) ? QBrush(kConcreteColour)
                                                        : QBrush(Qt::white));
        painter.drawEllipse(EllipseBox(view_, outline.ellipses[i]));
    }
}

void CSectionGraphPanel::PaintBars(QPainter& painter, const BasicArea& area) const {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kRebarColour);
    for (const BarGroup& group : LayOutBars(area)) {
        // This is a radius, so the percentage factor is halved to 0.005: a diameter of 20 at scale
        // 0.5 and 100 percent gives 5 pixels. The minimum of 2 keeps small or unknown bars
        // visible.
        const int r =
            std::max(2, static_cast<int>(BarDiameter(source_.table(), group.barId) * view_.scale * rebarScale * 0.005));
        for (const SectionPoint p : group.positions) painter.drawEllipse(ToQt(view_.PixelOf(p)), r, r);
    }
}

void CSectionGraphPanel::PaintOutline(QPainter& painter, const BasicArea& area) const {
    const AreaOutline outline = area.IsConcreteShape() ? ConcreteOutline(area, source_.table(), rebarScale, false)
                                                       : SteelOutline(area, source_.table());
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    for (const Polyline& face : outline.faces) painter.drawPolygon(Pixels(view_, face));
    for (const OutlineEllipse& e : outline.ellipses) painter.drawEllipse(EllipseBox(view_, e));
}

// Later shapes cover earlier ones, so the order is grid, axes, concrete, steel, bars. The whole
// section takes a separate pass over the areas for each material; a single pass would let the
// concrete of one area hide the steel or bars of an area before it.
void CSectionGraphPanel::Paint(QPainter& painter) const {
    PaintGrid(painter);
    const kovra::Section* section = CurrentSection();
    if (section == nullptr || bounds_.Empty()) {
        painter.setPen(Qt::black);
        painter.drawText(8, 8 + 2 * painter.fontMetrics().height(),
                         QStringLiteral("Section data not available for graph!"));
        return;
    }
    const BasicArea* current = CurrentArea();
    PaintAxes(painter, current == nullptr ? section : nullptr);
    if (current != nullptr) {
        for (const BasicArea& area : section->areas) PaintOutline(painter, area);
        if (current->IsConcreteShape()) PaintConcrete(painter, *current);
        if (current->IsSteelShape()) PaintSteel(painter, *current);
        PaintBars(painter, *current);
        if (const auto& frame = dragger_.Frame()) {
            painter.setPen(QPen(Qt::darkGray, 2, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(*frame);
        }
        return;
    }
    for (const BasicArea& area : section->areas) {
        if (area.IsConcreteShape()) PaintConcrete(painter, area);
    }
    for (const BasicArea& area : section->areas) {
        if (area.IsSteelShape()) PaintSteel(painter, area);
    }
    for (const BasicArea& area : section->areas) PaintBars(painter, area);
}

void CSectionGraphPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        gridShown = !gridShown;
        update();
        if (onGridToggled) onGridToggled();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const BasicArea* area = CurrentArea();
    if (area == nullptr) {
        panFrom_ = event->position().toPoint();
        return;
    }
    const PixelBox box = DragBounds(*area, source_.table(), view_);
    // Shapes that are not concrete can be moved but not resized. The flag is kept until release,
    // where it decides how the frame is read.
    moveOnly_ = !area->IsConcreteShape();
    dragger_.HitTestPanelBorder(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)),
                                event->position().toPoint(), moveOnly_);
    update();
}

void CSectionGraphPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (panFrom_) {
        // Adds the distance since the last event and then advances panFrom_; without that step the
        // same distance would be counted again at the next move.
        view_.map.originX += point.x() - panFrom_->x();
        view_.map.originY += point.y() - panFrom_->y();
        panFrom_ = point;
        update();
        return;
    }
    const BasicArea* area = CurrentArea();
    if (area == nullptr || !dragger_.Frame()) return;
    const PixelBox box = DragBounds(*area, source_.table(), view_);
    // Leaves room to move an area larger than the panel. For a panel 600 wide, a box of 400 gives
    // limits from 0 to 600, while a box of 700 gives e = 780 and limits from -180 to 780.
    const int e = box.Width() + 80, f = box.Height() + 80;
    const QRect limits(QPoint(std::min(0, width() - e), std::min(0, height() - f)),
                       QPoint(std::max(width(), e), std::max(height(), f)));
    // Squares and circles have a single size, so both sides of their frame must change together.
    const bool proportional = area->Shape() == AreaShape::Square || area->Shape() == AreaShape::Circle;
    dragger_.DragPanelBorder(point, limits, 8, proportional);
    update();
}

void CSectionGraphPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    panFrom_.reset();
    const BasicArea* area = CurrentArea();
    // Release ends the drag and hands over its last frame, so it is called before the checks that
    // may return early.
    const std::optional<QRect> frame = dragger_.Release();
    update();
    if (area == nullptr || !frame) return;
    const PixelBox box = DragBounds(*area, source_.table(), view_);
    // QRect's right and bottom are its last included pixels, the same convention by which the
    // frame was built from the box, so an unmoved frame gives back the box's own numbers.
    const PixelBox dropped{frame->left(), frame->top(), frame->right(), frame->bottom()};
    BasicArea changed = *area;
    // A frame taken by its inside only moves; one taken by an edge of a concrete shape resizes it.
    const QRect start(QPoint(box.left, box.top), QPoint(box.right, box.bottom));
    // An edge drag that ends at the starting size also counts as a move.
    const bool moved = moveOnly_ || frame->size() == start.size();
    if (ApplyAreaDrag(changed, moved ? AreaDrag::Move : AreaDrag::Resize, box, dropped, view_) && onAreaDragged) {
        onAreaDragged(*area_, changed);
    }
}

}  // namespace kovra::app
