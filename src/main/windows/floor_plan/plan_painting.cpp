/*
 * Paints the plan of one floor from a PlanScene: title, corner marks, grid, frame axes,
 * dimensions, members and nodes, in that order, so that later layers cover earlier ones. A painter
 * object lives for a single call and changes nothing in the scene. Node positions are taken as the
 * scene last projected them, so the projection has to be current before painting. The drawing
 * helpers share one QPainter and set the pen and brush they need; filled shapes are followed by a
 * reset to no brush, so that later outlines stay empty.
 */
#include "main/windows/floor_plan/plan_painting.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "shared/text/number_text.h"
#include "ui/fonts.h"
#include "ui/qt_types.h"
#include "ui/symbols.h"

namespace kovra::app {
namespace {

using enum FloorPlanFlag;

constexpr QColor kTitleColor(224, 64, 16);
constexpr QColor kCornerColor(200, 255, 200);
constexpr QColor kGridColor(160, 192, 216);
constexpr QColor kNodeColor(255, 32, 32);
constexpr QColor kNameColor(248, 64, 0);
constexpr QColor kShearLine(128, 160, 128), kShearFill(200, 248, 200);
constexpr QColor kBeamColor(64, 64, 255), kColumnBox(64, 64, 64), kColumnLine(64, 255, 64);
constexpr QColor kLinkColor(255, 192, 0), kWallLine(32, 32, 32), kCableColor(255, 0, 128);
constexpr QColor kToggleColor(255, 0, 255), kSpringColor(0, 160, 64);
constexpr int kTitleFont = 28, kSmallFont = 22;

QPointF P(PlanPoint p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

QFont PixelFont(const QString& family, int pixels, int weight, bool italic) {
    QFont font(family);
    // Qt rejects a pixel size of zero or less, so the size is at least 1.
    font.setPixelSize(std::max(pixels, 1));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    return font;
}

QPen Pen(const QColor& color, int width, Qt::PenStyle style = Qt::SolidLine) {
    // Qt takes a width of 0 as a hairline that ignores scaling, so the least width is 1. The flat
    // cap ends a line exactly at its end point; Qt's default square cap would add half the width,
    // 3 pixels on a pen of 6, and make adjoining pieces overlap.
    QPen pen(color, std::max(width, 1), style);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

/// Draws what one floor shows, in the order in which later items cover earlier ones.
class PlanPainter {
public:
    PlanPainter(QPainter& painter, const PlanScene& plan, QSize size)
        : p_(painter), plan_(plan), model_(plan.GetModel()), sizes_(plan.Sizes()), size_(size) {}

    void Paint() {
        p_.setFont(PixelFont(ui::FontFamily(), kTitleFont, QFont::Black, false));
        p_.setPen(kTitleColor);
        const int floor = plan_.Floor();
        // A floor index outside the list just leaves the title out.
        if (floor >= 0 && floor < std::ssize(model_.floors)) {
            p_.drawText(QPoint(8, kTitleFont), ui::ToQt(model_.floors[floor].name.View()));
        }
        // Everything below needs a scale, so a plan that was not fitted shows this message under
        // the title, in the same font and colour.
        if (!plan_.IsFitted()) {
            p_.drawText(QPoint(8, 40 + kTitleFont), "Data not available or single node!");
            return;
        }
        CornerMarks();
        if (plan_.Shows(Grid)) DrawGrid();
        if (!model_.frames.empty() && plan_.Shows(FloorPlanFlag::FrameAxes)) DrawFrameAxes();
        if (plan_.Shows(Dimensions)) DrawDimensions();
        Members();
        if (plan_.Shows(Nodes)) DrawNodes();
    }

private:
    bool On(int node) const { return plan_.IsOnFloor(node); }
    QPointF At(int node) const { return P(plan_.Point(node)); }
    // Turns an offset in model units into pixels. The y part changes sign because screen y grows
    // downwards: at 0.05 pixels per unit an offset of (200, 100) moves the point by (10, -5).
    QPointF Moved(int node, const Float3& offset) const {
        return At(node) + QPointF(offset[0] * plan_.PixelScale(), -offset[1] * plan_.PixelScale());
    }
    // The height of a node, or 0 for an index outside the structural nodes.
    float Level(int node) const {
        const auto nodes = model_.StructuralNodes();
        return node >= 0 && node < std::ssize(nodes) ? nodes[node].position[2] : 0;
    }
    template <typename Records>
    bool Draws(const Records& records, FloorPlanFlag item) const {
        // The flag alone is not enough, because it can stay set for a kind of member the model
        // does not have.
        return !records.empty() && plan_.Shows(item);
    }

    void CornerMarks() {
        const ScreenRect& f = plan_.Frame();
        // The arms are half the margin long, and the signs in the table turn them inwards from
        // their corner.
        const double arm = sizes_.margin / 2.0;
        p_.setPen(Pen(kCornerColor, 6));
        for (const auto& [x, y, dx, dy] :
             {std::array{f.left, f.top, 1, 1}, std::array{f.right, f.top, -1, 1}, std::array{f.left, f.bottom, 1, -1},
              std::array{f.right, f.bottom, -1, -1}}) {
            p_.drawLine(QPointF(x, y), QPointF(x + dx * arm, y));
            p_.drawLine(QPointF(x, y), QPointF(x, y + dy * arm));
        }
    }

    void DrawGrid() {
        const double spacing = plan_.GridSpacing();
        const PlanPoint origin = plan_.Origin();
        p_.setPen(Pen(kGridColor, 1, Qt::DotLine));
        // The first line is placed so that one of the lines passes through the model's origin.
        // With the origin at 250 and a spacing of 60, floor(250 / 60) = 4 gives a start at 10, and
        // the lines at 70, 130 and 190 lead to 250. Floor also serves an origin left of the pane:
        // -20 gives a start at 40. The loops rely on a positive spacing.
        const double firstX = origin.x - std::floor(origin.x / spacing) * spacing;
        for (double x = firstX; x < size_.width(); x += spacing) p_.drawLine(QPointF(x, 0), QPointF(x, size_.height()));
        const double firstY = origin.y - std::floor(origin.y / spacing) * spacing;
        for (double y = firstY; y < size_.height(); y += spacing) p_.drawLine(QPointF(0, y), QPointF(size_.width(), y));
        p_.setFont(PixelFont(ui::FontFamily(), kSmallFont, QFont::Normal, false));
        p_.setPen(kGridColor);
        const QString label = QString::number(plan_.Settings().gridInterval) + " mm";
        // The label is right-aligned in a box that ends 8 pixels short of the pane's right edge.
        p_.drawText(QRect(0, 8, size_.width() - 8, kSmallFont + 4), Qt::AlignRight | Qt::AlignTop, label);
    }

    /// Whether a node of the shown floor lies on the frame; only nodes of the grid name frames.
    bool FrameIsShown(int frame) const {
        const auto nodes = model_.StructuralNodes();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const NodeRecord& node = nodes[i];
            if (node.floor != plan_.Floor() || !node.IsOnGrid()) continue;
            if (node.xFrame == frame || node.yFrame == frame) return true;
        }
        return false;
    }

    void DrawFrameAxes() {
        const ScreenRect& f = plan_.Frame();
        p_.setFont(PixelFont(ui::FontFamily(), sizes_.font, QFont::Bold, false));
        const QPen axisPen = Pen(Qt::black, 1, Qt::DashDotLine);
        const double scale = plan_.PixelScale();
        const PlanPoint origin = plan_.Origin();
        const double level = model_.floors[plan_.Floor()].level;
        for (int i = 0; i < std::ssize(model_.frames); ++i) {
            const FrameRecord& frame = model_.frames[i];
            // Frames that no grid node of this floor refers to are left out, so the axes differ
            // from floor to floor.
            if (!FrameIsShown(i)) continue;
            const bool isX = frame.IsXFrame();
            QLineF line;
            // System 0, or an index past the list, is drawn in the model's own axes. An X frame is
            // then a vertical line across the plan's frame: with the origin at 100, a scale of
            // 0.05 and position 6000 it stands at x = 400. Both kinds begin at the end that gets
            // the name, the bottom for X and the left for Y.
            if (frame.coordSystem == 0 || frame.coordSystem >= std::ssize(model_.coordSystems)) {
                if (isX) {
                    const double x = origin.x + frame.position * scale;
                    line = QLineF(x, f.bottom, x, f.top);
                } else {
                    const double y = origin.y - frame.position * scale;
                    line = QLineF(f.left, y, f.right, y);
                }
            } else {
                const CoordSystemRecord& system = model_.coordSystems[frame.coordSystem];
                const auto& axis = system.axes[isX ? 0 : 1];
                // In a system of its own the frame is a plane: its point lies at the frame's
                // position along the system's axis, and that same axis is passed on as the
                // direction the plane faces.
                const std::array<double, 3> point{system.origin[0] + frame.position * axis[0],
                                                  system.origin[1] + frame.position * axis[1],
                                                  system.origin[2] + frame.position * axis[2]};
                // The frame in model units, widened by the margin.
                const double grow = sizes_.margin / scale;
                // The order is least x, least y, greatest x, greatest y. The bottom of the screen
                // gives the least y, as screen y runs the other way.
                const std::array<double, 4> bounds{
                    (f.left - origin.x) / scale - grow, (origin.y - f.bottom) / scale - grow,
                    (f.right - origin.x) / scale + grow, (origin.y - f.top) / scale + grow};
                const auto ends = FrameTraceEnds(point, {axis[0], axis[1], axis[2]}, level, bounds);
                // A frame that yields no line at this level and within these bounds is passed
                // over, name included.
                if (!ends) continue;
                line = QLineF(P(plan_.PointAt((*ends)[0][0], (*ends)[0][1])),
                              P(plan_.PointAt((*ends)[1][0], (*ends)[1][1])));
            }
            // The pen is set anew for each frame, because writing the name leaves a solid black
            // one behind.
            p_.setPen(axisPen);
            p_.drawLine(line);
            // Names belong to the axes: with the axes switched off, this method is not called and
            // no name appears.
            if (!plan_.Shows(FrameNames)) continue;
            p_.setPen(Qt::black);
            const QString name = ui::ToQt(frame.name.View());
            const QFontMetrics metrics = p_.fontMetrics();
            // The name of an X frame is centred below the lower end of its axis.
            if (isX) {
                const QRectF box(line.p1().x() - metrics.horizontalAdvance(name) / 2.0, line.p1().y(),
                                 metrics.horizontalAdvance(name) + 1, metrics.height());
                p_.drawText(box, Qt::AlignCenter, name);
            } else {
                // The name of a Y frame ends 8 pixels left of its axis. With the end at 100 and a
                // text 30 wide, the box runs from 61 to 92; the extra pixel keeps rounding from
                // cutting the text.
                const QRectF box(line.p1().x() - 8 - metrics.horizontalAdvance(name) - 1,
                                 line.p1().y() - metrics.height() / 2.0, metrics.horizontalAdvance(name) + 1,
                                 metrics.height());
                p_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, name);
            }
        }
    }

    void DimensionText(QPointF centre, const QString& text, bool upright) {
        p_.save();
        // The origin moves to the centre before the turn, so the text rotates about its own middle
        // and the box can be laid out around zero. The saved state then brings back the transform.
        p_.translate(centre);
        if (upright) p_.rotate(-90);
        const QFontMetrics metrics = p_.fontMetrics();
        const QRectF box(-metrics.horizontalAdvance(text) / 2.0, -metrics.height() / 2.0,
                         metrics.horizontalAdvance(text) + 1, metrics.height());
        // The white box breaks the dimension line behind the number, so it must be filled before
        // the text is drawn.
        p_.fillRect(box, Qt::white);
        p_.drawText(box, Qt::AlignCenter, text);
        p_.restore();
    }

    void DrawDimensions() {
        const auto [xMin, xMax, yMin, yMax] = plan_.Extent();
        const ScreenRect& f = plan_.Frame();
        const int m = sizes_.margin;
        const double arrow = sizes_.font / 2.0 + 4;
        p_.setFont(PixelFont(ui::RomanFontFamily(), sizes_.font, QFont::Medium, true));
        p_.setPen(Pen(Qt::black, 1));
        // The arrowheads are filled by this brush, which is reset at the end of the method.
        p_.setBrush(Qt::black);
        // A model without extent in a direction gets no dimension there, as the line would have no
        // length.
        if (xMax != xMin) {
            const double left = plan_.PointAt(xMin, 0).x, right = plan_.PointAt(xMax, 0).x;
            // With a margin of 40 and the frame's bottom at 600, the end marks run from 600 up to
            // 560 and the dimension line lies at 590.
            const double y = f.bottom - m / 4.0;
            p_.drawLine(QPointF(left, f.bottom), QPointF(left, f.bottom - m));
            p_.drawLine(QPointF(right, f.bottom), QPointF(right, f.bottom - m));
            const QLineF line(left, y, right, y);
            p_.drawLine(line);
            p_.drawPolygon(ui::MakeArrowHead(line, arrow));
            // The same line taken backwards gives the arrowhead for the other end.
            p_.drawPolygon(ui::MakeArrowHead(QLineF(line.p2(), line.p1()), arrow));
            DimensionText(line.center(), ui::ToQt(FormatNumber(" \f ", xMax - xMin)), false);
        }
        if (yMax != yMin) {
            // For the vertical dimension the least y lies lower on the screen. The line runs
            // upwards, and its text is turned to read the same way.
            const double bottom = plan_.PointAt(0, yMin).y, top = plan_.PointAt(0, yMax).y;
            const double x = f.left + m / 4.0;
            p_.drawLine(QPointF(f.left, bottom), QPointF(f.left + m, bottom));
            p_.drawLine(QPointF(f.left, top), QPointF(f.left + m, top));
            const QLineF line(x, bottom, x, top);
            p_.drawLine(line);
            p_.drawPolygon(ui::MakeArrowHead(line, arrow));
            p_.drawPolygon(ui::MakeArrowHead(QLineF(line.p2(), line.p1()), arrow));
            DimensionText(line.center(), ui::ToQt(FormatNumber(" \f ", yMax - yMin)), true);
        }
        p_.setBrush(Qt::NoBrush);
    }

    // The box marks a member that passes through the floor. Its side is the chosen symbol size and
    // does not follow the member's real section.
    void Box(QPointF centre, const QColor& line, const QColor& fill) {
        const double side = sizes_.crossSection;
        p_.setPen(Pen(line, sizes_.boxLine));
        p_.setBrush(fill);
        p_.drawRect(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
    }

    // Here width is the thickness of the outline; the breadth of the band itself comes from the
    // node size.
    void Band(QPointF a, QPointF b, const QColor& line, const QBrush& fill, int width) {
        p_.setPen(Pen(line, width));
        p_.setBrush(fill);
        p_.drawPolygon(ui::MakeBandPolygon(QLineF(a, b), sizes_.node));
    }

    void Members() {
        const Model& m = model_;
        if (Draws(m.shearElements, ShearElements)) ShearElementsOnFloor();
        // Beams and columns come up three times: boxes for members arriving from below, then lines
        // for those lying in the floor, then boxes for members leaving upwards. At a node with
        // both, the leaving box covers the arriving one.
        if (Draws(m.beams, Beams)) BeamBoxes(true);
        if (Draws(m.columns, Columns)) ColumnBoxes(true);
        if (Draws(m.links, Links)) LinkLines();
        if (Draws(m.beams, Beams)) BeamLines();
        if (Draws(m.columns, Columns)) ColumnLines();
        if (Draws(m.walls, Walls)) WallBands();
        if (Draws(m.beams, Beams)) BeamBoxes(false);
        if (Draws(m.columns, Columns)) ColumnBoxes(false);
        if (Draws(m.cables, Cables)) CableLines();
        if (Draws(m.toggles, Toggles)) ToggleBands();
        if (Draws(m.isolators, Isolators)) IsolatorCircles();
        if (Draws(m.springs, Springs)) Devices(m.springs, false);
        if (Draws(m.dampers, Dampers)) Devices(m.dampers, true);
        p_.setBrush(Qt::NoBrush);
    }

    void ShearElementsOnFloor() {
        const QPen pen = Pen(kShearLine, sizes_.otherLine);
        for (const ShearElementRecord& e : model_.shearElements) {
            const auto& n = e.nodes;
            const int onFloor = static_cast<int>(std::ranges::count_if(n, [&](int node) { return On(node); }));
            const bool upright = e.flags.HasAny(ShearElementFlag::Upright);
            // An upright element seen from above is just an edge, so with two or three nodes on
            // the floor it becomes a band between the first two found. With all four on the floor
            // it is drawn as a panel below; with fewer than two it is skipped. An element that is
            // not upright needs one node on the floor.
            if (upright && onFloor >= 2 && onFloor < 4) {
                std::vector<int> two;
                for (int node : n) {
                    if (On(node) && two.size() < 2) two.push_back(node);
                }
                Band(At(two[0]), At(two[1]), kShearLine, kShearFill, sizes_.otherLine);
                continue;
            }
            if (!(onFloor == 4 || (!upright && onFloor >= 1))) continue;
            std::array<QPointF, 4> q{At(n[0]), At(n[1]), At(n[3]), At(n[2])};  // around: 1, 2, 4, 3
            // The panel is drawn slightly smaller, so that members along its edges stay visible.
            // With line widths 6 and 2 the inset is 5 and apart is 10: a corner moves by 5 when it
            // lies more than 5 from the centre, so it cannot cross to the other side.
            const double inset = (sizes_.memberLine + sizes_.otherLine) / 2.0 + 1;
            const double apart = sizes_.memberLine + sizes_.otherLine + 2;
            const QPointF centre = (q[0] + q[1] + q[2] + q[3]) / 4;
            QPolygonF quad;
            for (QPointF corner : q) {
                if (std::abs(corner.x() - centre.x()) * 2 > apart)
                    corner.rx() += corner.x() < centre.x() ? inset : -inset;
                if (std::abs(corner.y() - centre.y()) * 2 > apart)
                    corner.ry() += corner.y() < centre.y() ? inset : -inset;
                quad << corner;
            }
            p_.setPen(pen);
            p_.setBrush(kShearFill);
            p_.drawPolygon(quad);
            // The marks inside start from the nodes themselves and not from the inset corners.
            const QPointF p1 = At(n[0]), p2 = At(n[1]), p3 = At(n[2]), p4 = At(n[3]);
            // Two lines cross in the middle of the panel. For nodes 1 to 4 at (0,0), (9,0), (0,9)
            // and (9,9) they run from (0,3) to (9,6) and from (0,6) to (9,3). The axial mark is
            // the midline from (4.5,0) to (4.5,9).
            if (e.HasShear(kPairX)) {
                p_.drawLine((2 * p1 + p3) / 3, (p2 + 2 * p4) / 3);
                p_.drawLine((p1 + 2 * p3) / 3, (2 * p2 + p4) / 3);
                if (e.flags.Has(ShearElementFlag::AxialOfPairX)) p_.drawLine((p1 + p2) / 2, (p4 + p3) / 2);
            }
            // The same pattern turned: (3,0) to (6,9) and (6,0) to (3,9), with the axial mark from
            // (0,4.5) to (9,4.5).
            if (e.HasShear(kPairZ)) {
                p_.drawLine((2 * p1 + p2) / 3, (p3 + 2 * p4) / 3);
                p_.drawLine((p1 + 2 * p2) / 3, (p4 + 2 * p3) / 3);
                if (e.flags.Has(ShearElementFlag::AxialOfPairZ)) p_.drawLine((p1 + p3) / 2, (p2 + p4) / 2);
            }
        }
    }

    template <typename Member>
    Float3 EndOffset(const Member& member, int end, bool hasOffsets) const {
        // Without the flag, or without stored data for the member, the offset is zero and the
        // member is drawn from node to node.
        if (!hasOffsets || !model_.elementData.Holds(member)) return {};
        return model_.elementData.Read(member).endOffsets.offsets[end];
    }

    /// `arriving`: from below, at end 2; else leaving upwards, at end 1.
    void BeamBoxes(bool arriving) {
        for (const BeamRecord& b : model_.beams) {
            const int end = arriving ? kEnd2 : kEnd1;
            // A box needs exactly one end on the floor and the second node strictly higher than
            // the first. A beam from 3000 to 6000 shows a white box on the plan at 6000 and a
            // yellow one on the plan at 3000.
            if (!On(b.nodes[end]) || On(b.nodes[1 - end]) || !(Level(b.nodes[0]) < Level(b.nodes[1]))) continue;
            const bool offsets = b.flags.HasAny(BeamFlag::EndOffsets);
            Box(Moved(b.nodes[end], EndOffset(b, end, offsets)), kBeamColor,
                arriving ? QColor(Qt::white) : QColor(200, 200, 0));
        }
    }

    void ColumnBoxes(bool arriving) {
        for (const ColumnRecord& c : model_.columns) {
            const int end = arriving ? kEnd2 : kEnd1;
            // Levels are not compared here, unlike for beams: the order of the column's nodes
            // alone tells arriving from leaving.
            if (!On(c.nodes[end]) || On(c.nodes[1 - end])) continue;
            const bool offsets = c.flags.HasAny(ColumnFlag::EndOffsets);
            Box(Moved(c.nodes[end], EndOffset(c, end, offsets)), kColumnBox,
                arriving ? QColor(Qt::white) : QColor(200, 200, 200));
        }
    }

    void LinkLines() {
        p_.setPen(Pen(kLinkColor, sizes_.memberLine));
        for (const LinkRecord& l : model_.links) {
            if (!l.flags.HasAny({LinkFlag::AlongX, LinkFlag::AlongY})) continue;
            // One end on the floor is enough; the other is drawn at its own place in the plan.
            // Links along neither X nor Y were dropped just above.
            if (!On(l.nodes[0]) && !On(l.nodes[1])) continue;
            const bool offsets = l.flags.Has(LinkFlag::EndOffsets);
            p_.drawLine(Moved(l.nodes[0], EndOffset(l, kEnd1, offsets)),
                        Moved(l.nodes[1], EndOffset(l, kEnd2, offsets)));
        }
    }

    /// Offsets and rigid zones in a heavy black line, then the member between their inner ends, with its pins.
    void MemberLine(std::array<int, 2> nodes, std::array<Float3, 2> offsets, std::array<float, 2> rigid, double ratio,
                    bool showZones, std::array<bool, 2> pinned, const QColor& color) {
        // At each end the line has up to three points: the node, the outer point after the offset,
        // and the inner point after the rigid zone.
        std::array<QPointF, 2> outer{Moved(nodes[0], offsets[0]), Moved(nodes[1], offsets[1])};
        const QPen zonePen = Pen(Qt::black, 2 * sizes_.memberLine);
        if (showZones) {
            p_.setPen(zonePen);
            for (int end : kBothEnds) {
                if (offsets[end] != Float3{}) p_.drawLine(At(nodes[end]), outer[end]);
            }
        }
        std::array<QPointF, 2> inner = outer;
        for (int end : kBothEnds) {
            // The zone is a share of the line between the outer points. A value of 0.1 with a
            // ratio of 0.9 gives 0.09, or 27 pixels on a line of 300. Zero and values that are not
            // finite leave the inner point on the outer one.
            const double fraction = rigid[end] * ratio;
            if (rigid[end] == 0 || !std::isfinite(fraction)) continue;
            // Both ends measure from the outer points, so shortening the first end does not alter
            // the second. The shortening also happens when the black zones are hidden.
            inner[end] = outer[end] + (outer[1 - end] - outer[end]) * fraction;
            if (showZones) {
                p_.setPen(zonePen);
                p_.drawLine(outer[end], inner[end]);
            }
        }
        p_.setPen(Pen(color, sizes_.memberLine));
        p_.drawLine(inner[0], inner[1]);
        const double r = sizes_.node / 2.0;
        p_.setPen(Pen(Qt::black, 1));
        p_.setBrush(Qt::white);
        // The pins come after the member's line, so that their white discs cover its ends.
        for (int end : kBothEnds) {
            if (pinned[end]) p_.drawEllipse(inner[end], r, r);
        }
        p_.setBrush(Qt::NoBrush);
    }

    void BeamLines() {
        for (const BeamRecord& b : model_.beams) {
            if (!b.flags.HasAny({BeamFlag::AlongX, BeamFlag::AlongY})) continue;
            if (!On(b.nodes[0]) && !On(b.nodes[1])) continue;
            const bool offsets = b.flags.HasAny(BeamFlag::Offsets);
            // A length of zero gives a ratio of 0, which avoids the division and leaves the line
            // without rigid zones. An end counts as pinned when its flexural flag is missing.
            MemberLine(b.nodes, {EndOffset(b, kEnd1, offsets), EndOffset(b, kEnd2, offsets)}, b.rigidZones,
                       b.length != 0 ? b.clearLength / b.length : 0, !b.flags.Has(BeamFlag::Faulty),
                       {!b.flags.Has(BeamFlag::Flexural1), !b.flags.Has(BeamFlag::Flexural2)}, kBeamColor);
        }
    }

    void ColumnLines() {
        for (const ColumnRecord& c : model_.columns) {
            // Both ends must be on the floor, while ColumnBoxes wants exactly one, so a column is
            // drawn as a line or as a box but not both. The zones and pins are those of the X
            // plane.
            if (!On(c.nodes[0]) || !On(c.nodes[1])) continue;
            const bool offsets = c.flags.HasAny(ColumnFlag::Offsets);
            MemberLine(c.nodes, {EndOffset(c, kEnd1, offsets), EndOffset(c, kEnd2, offsets)},
                       {c.rigidZones[kPlaneX][kEnd1], c.rigidZones[kPlaneX][kEnd2]},
                       c.length != 0 ? c.clearLength[kPlaneX] / c.length : 0,
                       !c.extraFlags.Has(ColumnExtraFlag::Faulty),
                       {!c.flags.Has(ColumnFlag::FlexuralX1), !c.flags.Has(ColumnFlag::FlexuralX2)}, kColumnLine);
        }
    }

    void WallBands() {
        for (const WallRecord& w : model_.walls) {
            // The top pair first, then the base pair over it.
            for (int pair : {1, 0}) {
                const int a = w.nodes[2 * pair], b = w.nodes[2 * pair + 1];
                if (!On(a) || !On(b)) continue;
                const QPointF p1 = At(a), p2 = At(b);
                const float f1 = w.cornerWeights[pair][0], f2 = w.cornerWeights[pair][1];
                QPointF start = p1, end = p2;
                // The band is shortened at one end so that its middle falls on the weighted point
                // of the pair; this relies on weights that add up to 1. With p1 at 0, p2 at 100
                // and weights 0.6 and 0.4, the end moves to 0.2 * 0 + 0.8 * 100 = 80, and the
                // middle is 40. Equal weights leave the band whole.
                if (w.axialOffset > 0) end = (2 * f1 - 1) * p1 + 2 * f2 * p2;
                // The mirror case moves the start: weights 0.4 and 0.6 put it at 20, and the
                // middle of 20 to 100 is 60.
                if (w.axialOffset < 0) start = (2 * f2 - 1) * p2 + 2 * f1 * p1;
                Band(start, end, kWallLine, pair == 1 ? QColor(Qt::white) : QColor(200, 200, 200), sizes_.boxLine);
            }
        }
    }

    void CableLines() {
        p_.setPen(Pen(kCableColor, sizes_.otherLine));
        for (const CableRecord& c : model_.cables) {
            if (!model_.elementData.Holds(c)) continue;
            const auto nodes = model_.elementData.CableNodes(c);
            // A cable is a chain of nodes, and each stretch is judged by itself, so one that
            // leaves the floor and comes back shows as separate pieces.
            for (std::size_t i = 1; i < nodes.size(); ++i) {
                if (On(nodes[i - 1]) && On(nodes[i])) p_.drawLine(At(nodes[i - 1]), At(nodes[i]));
            }
        }
    }

    void ToggleBands() {
        const auto point = [&](const ToggleRecord& t, int k) { return Moved(t.nodes[k], t.offsets[k]); };
        // The filled bands are drawn in a pass of their own, so that the hollow ones of all
        // toggles lie over them.
        for (const ToggleRecord& t : model_.toggles) {
            if (!t.flags.Has(ToggleFlag::PDelta) && On(t.nodes[0]))
                Band(point(t, 0), point(t, 2), kToggleColor, kToggleColor, sizes_.otherLine);
        }
        for (const ToggleRecord& t : model_.toggles) {
            if (t.flags.Has(ToggleFlag::PDelta) && On(t.nodes[0]))
                Band(point(t, 0), point(t, 2), kToggleColor, Qt::NoBrush, sizes_.otherLine);
            // This band needs both its nodes on the floor, while those from node 0 ask for that
            // node alone.
            if (!t.flags.Has(ToggleFlag::PDelta) && On(t.nodes[1]) && On(t.nodes[2]))
                Band(point(t, 1), point(t, 2), kToggleColor, Qt::NoBrush, sizes_.otherLine);
        }
    }

    void IsolatorCircles() {
        p_.setPen(Pen(Qt::black, sizes_.otherLine));
        for (const IsolatorRecord& i : model_.isolators) {
            // With both nodes on the floor the upper one decides the place, and the symbol is
            // white; with the lower one alone it is grey.
            const bool upper = On(i.nodes[1]);
            if (!upper && !On(i.nodes[0])) continue;
            const QPointF centre = At(i.nodes[upper ? 1 : 0]);
            p_.setBrush(upper ? QColor(Qt::white) : QColor(200, 200, 200));
            // Both circles are filled, so the larger must come first or it would hide the smaller.
            // A cross-section size of 16 gives radii of 14 and 10.
            for (double d : {1.75, 1.25})
                p_.drawEllipse(centre, d * sizes_.crossSection / 2, d * sizes_.crossSection / 2);
        }
        p_.setBrush(Qt::NoBrush);
    }

    template <typename Device>
    void Devices(const std::vector<Device>& devices, bool dampers) {
        for (const Device& d : devices) {
            if (dampers && d.flags.Has(DeviceFlag::SubElement)) continue;
            if (!On(d.nodes[0]) || !On(d.nodes[1])) continue;
            DeviceSymbolOnPlan(d.flags, d.nodes, dampers);
        }
    }

    void Circle(QPointF centre, double diameter) { p_.drawEllipse(centre, diameter / 2, diameter / 2); }

    void DeviceSymbolOnPlan(DeviceFlags flags, std::array<std::int32_t, 2> nodes, bool damper) {
        const double s = sizes_.spring;
        const QPen body = Pen(kSpringColor, sizes_.otherLine);
        const QPen lead = Pen(Qt::black, sizes_.memberLine + 1);
        const QPen red = Pen(QColor(255, 0, 0), sizes_.otherLine);
        const bool marked = damper && flags.Has(DeviceFlag::Maxwell);
        const bool oneNode = flags.Has(DeviceFlag::OneNode);
        const QPointF p1 = At(nodes[0]), p2 = At(nodes[1]);
        p_.setPen(body);
        p_.setBrush(Qt::NoBrush);
        // The cases from here on are tried in order, and the special symbols return early; what is
        // left is drawn along X or Y further down.
        if (!damper && flags.Has(DeviceFlag::TZ)) {
            const QPointF mid = (p1 + p2) / 2;
            p_.drawLine(p1, p2);
            Circle(mid, s / 4);
            const QRectF sq(mid.x() - s / 8, mid.y() - s / 8, s / 4, s / 4);
            // Taken in this order the corners trace a Z inside the circle.
            p_.drawPolyline(QPolygonF{sq.topLeft(), sq.topRight(), sq.bottomLeft(), sq.bottomRight()});
            return;
        }
        if (!damper && oneNode && flags.Has(DeviceFlag::RZ)) {
            // Two overlapping circles: for a size of 32 they are 8 across and their centres lie 2
            // pixels apart.
            Circle(p1 - QPointF(s / 32, 0), s / 4);
            Circle(p1 + QPointF(s / 32, 0), s / 4);
            return;
        }
        if (damper && oneNode && flags.HasAny({DeviceFlag::TZ, DeviceFlag::RZ})) {
            const double h = 0.15 * s;
            const QRectF sq(p1.x() - h, p1.y() - h, 2 * h, 2 * h);
            if (flags.Has(DeviceFlag::TZ)) {
                // Qt counts arc angles in sixteenths of a degree, anticlockwise from three
                // o'clock, so this is the left half of the circle.
                p_.drawArc(sq, 90 * 16, 180 * 16);
                p_.drawPolyline(QPolygonF{QPointF(p1.x(), sq.top()), p1 + QPointF(0, 0), QPointF(p1.x(), sq.bottom())});
                p_.drawLine(QPointF(p1.x(), sq.top()), QPointF(p1.x() + h / 2, sq.top()));
                p_.drawLine(QPointF(p1.x(), sq.bottom()), QPointF(p1.x() + h / 2, sq.bottom()));
                if (marked) {
                    p_.setPen(red);
                    p_.drawLine(QPointF(p1.x(), sq.top()), sq.bottomRight());
                    p_.drawLine(QPointF(p1.x(), sq.bottom()), sq.topRight());
                }
            } else {
                p_.drawEllipse(sq);
                p_.drawLine(QPointF(p1.x(), sq.top()), QPointF(p1.x(), sq.bottom()));
                if (marked) {
                    // This is 0.15 times the cosine of 45 degrees, so the red cross ends on the
                    // circle, whose radius is 0.15 of the size.
                    const double d = 0.106066017 * s;
                    p_.setPen(red);
                    p_.drawLine(p1 + QPointF(-d, -d), p1 + QPointF(d, d));
                    p_.drawLine(p1 + QPointF(-d, d), p1 + QPointF(d, -d));
                }
            }
            return;
        }
        // Any device without an X component is laid along Y.
        const bool alongX = flags.HasAny({DeviceFlag::TX, DeviceFlag::RX});
        QLineF segment(p1, p2);
        if (oneNode) {
            const double sign = flags.Has(DeviceFlag::Reversed) ? -1 : 1;
            // With a single node there is no second point, so the symbol gets a length of its own.
            // Along Y it points up the screen: size 40 at (100, 200) ends at (100, 160), and the
            // reversed flag turns it round.
            segment = QLineF(p1, p1 + (alongX ? QPointF(sign * s, 0) : QPointF(0, -sign * s)));
        } else if (const auto route = RouteAlong(alongX, plan_.Point(nodes[0]), plan_.Point(nodes[1]), s)) {
            // The symbol takes up the routed stretch, and black leads join it to the nodes, with
            // two bends at either side or straight. Without a route the symbol spans the distance
            // from node to node.
            segment = QLineF(P(route->start), P(route->end));
            p_.setPen(lead);
            if (route->bends == 2) {
                p_.drawPolyline(QPolygonF{p1, P(route->firstBend[0]), P(route->firstBend[1]), segment.p1()});
                p_.drawPolyline(QPolygonF{segment.p2(), P(route->secondBend[0]), P(route->secondBend[1]), p2});
            } else {
                p_.drawLine(p1, segment.p1());
                p_.drawLine(segment.p2(), p2);
            }
        }
        // The leads may have changed the pen, so the symbol's own is set again.
        p_.setPen(body);
        const bool translational = flags.HasAny(DeviceFlag::Translations);
        if (!damper && translational) {
            p_.drawPolyline(ui::MakeZigzagPoints(segment, 0.2 * s));
        } else if (!damper) {
            p_.drawLine(segment);
            const QPointF mid = segment.center();
            // The direction of the segment at a length of one pixel; it sets the two circles s /
            // 16 apart along the line.
            const QPointF shift = segment.unitVector().p2() - segment.p1();
            Circle(mid - shift * (s / 32), s / 4);
            Circle(mid + shift * (s / 32), s / 4);
        } else {
            const ui::RoundSymbol symbol =
                translational ? ui::MakeArcSymbolPoints(segment, s) : ui::MakeCircleSymbolPoints(segment, s);
            if (translational)
                p_.drawArc(symbol.square, 0, 360 * 16);
            else
                p_.drawEllipse(symbol.square);
            p_.drawLine(segment.p1(), symbol.back);
            p_.drawLine(symbol.diameter);
            for (const QLineF& stroke : symbol.strokes) p_.drawLine(stroke);
            // The red cross joins the corners of the symbol's square and is drawn last to lie on
            // top.
            if (marked) {
                p_.setPen(red);
                p_.drawLine(symbol.square.topLeft(), symbol.square.bottomRight());
                p_.drawLine(symbol.square.bottomLeft(), symbol.square.topRight());
            }
        }
    }

    void DrawNodes() {
        const auto nodes = model_.StructuralNodes();
        const double r = sizes_.node / 2.0;
        p_.setPen(Pen(Qt::black, sizes_.boxLine));
        p_.setBrush(kNodeColor);
        for (int i = 0; i < std::ssize(nodes); ++i) {
            if (nodes[i].floor == plan_.Floor()) p_.drawEllipse(At(i), r, r);
        }
        p_.setBrush(Qt::NoBrush);
        if (!plan_.Shows(NodeNames)) return;
        p_.setFont(PixelFont(ui::RomanFontFamily(), sizes_.font, QFont::Medium, true));
        p_.setPen(kNameColor);
        // Names are written in a second loop, so that the disc of a later node cannot cover the
        // name of an earlier one.
        for (int i = 0; i < std::ssize(nodes); ++i) {
            if (nodes[i].floor != plan_.Floor()) continue;
            // A model without frames uses the nodes' own names; with frames the node's number is
            // shown, counted from 1.
            const QString name =
                model_.frames.empty() ? ui::ToQt(nodes[i].Name()) : QString::number(static_cast<unsigned>(i + 1));
            // The name sits up and to the right of the disc. For a node at (100, 100) with radius
            // 5 and font 16, the text starts at x = 105 in a box from y = 79 to 99.
            const QPointF at = At(i) + QPointF(r, -r);
            p_.drawText(QRectF(at.x(), at.y() - sizes_.font, 400, sizes_.font + 4), Qt::AlignLeft | Qt::AlignTop, name);
        }
    }

    QPainter& p_;
    const PlanScene& plan_;
    const Model& model_;
    const PlanSizes& sizes_;
    QSize size_;
};

}  // namespace

void PaintFloorPlan(QPainter& painter, const PlanScene& plan, QSize size) {
    // In opaque mode Qt would fill the gaps of dotted and dashed lines, and the ground behind
    // text, with the background colour.
    painter.setBackgroundMode(Qt::TransparentMode);
    PlanPainter(painter, plan, size).Paint();
}

}  // namespace kovra::app
