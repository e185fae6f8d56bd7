/*
 * Draws the picture of one load: a title, the global axes, and then either a load along a member
 * to the scale of its length or a fixed schematic chosen by the kind of item. Each paint asks the
 * callback for a fresh picture and builds a short-lived Sketcher, which holds the painter, the
 * sizes derived from the width and height, and the labels placed so far. Helpers for arrows and
 * labels put back the brush or pen they change, so a drawing method sets its pen once and goes on.
 * Labels avoid those drawn earlier, so the order of the calls affects where text lands.
 */
#include "main/windows/loads/member_load_sketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/fonts.h"
#include "ui/qt_types.h"
#include "ui/symbols.h"

namespace kovra::app {
namespace {

using enum LoadTarget;

const QColor kAxisColour(0, 0, 255);
// Marks the values of a column's second plane, to tell them from the red ones of the first.
const QColor kSecondPlaneColour(148, 48, 100);
const QColor kForceColour(255, 0, 0);
const QColor kTitleColour(68, 68, 255);
const QColor kGrey(192, 192, 192);
// Serves both as the pixel size of the label font and as the vertical step by which labels are set
// off from lines.
constexpr int kLineHeight = 22;

/// Real products are cut toward zero to whole pixels; far outside the picture they stop.
int Pixels(double value) {
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined. It also leaves room to add the result to other coordinates. For example, -2.7
    // gives -2, 5e9 gives 1000000, and an infinity or NaN gives 0.
    constexpr double kFar = 1e6;
    return std::isfinite(value) ? static_cast<int>(std::trunc(std::clamp(value, -kFar, kFar))) : 0;
}

/// Paints with the pens and fonts of the sketch.
class Sketcher {
public:
    // The arrow heads grow with the width: 720 pixels give 18 for e_ and 20 for f_. The lower
    // limit of 1 matters for more than looks, since the spacing of load arrows divides by e_.
    Sketcher(QPainter& painter, const MemberLoadPicture& picture, int width, int height)
        : p_(painter), pic_(picture), w_(width), v_(height), e_(std::max(width / 40, 1)), f_(std::max(width / 36, 1)) {
        QFont labels(ui::FontFamily());
        labels.setPixelSize(kLineHeight);
        labels_ = labels;
    }

    void Draw() {
        QFont title(ui::FontFamily());
        title.setPixelSize(28);
        title.setBold(true);
        p_.setFont(title);
        p_.setPen(kTitleColour);
        p_.drawText(QPoint(8, 8 + QFontMetrics(title).ascent()), ui::ToQt(pic_.title));
        // Label measures with labels_ but prints with the painter's current font, so the title
        // font must be replaced before the first label is drawn.
        p_.setFont(labels_);
        GlobalAxes();
        // This test comes before the switch, so a load along a member gets the scaled drawing
        // whatever the kind of its item.
        if (pic_.IsAlongMember()) return AlongMember();
        switch (pic_.kind) {
            case Beam:
            case Column:
            case Link: return EndForces();
            case Cable: return CableItem();
            case Isolator: return IsolatorItem();
            case Spring: return SpringItem();
            case Wall: return WallItem();
            case Supernode:
                // Only the eccentric load type shows a supernode as a block; with other types it
                // is drawn like a node.
                if (pic_.type == LoadType::Eccentric) return SupernodeBlock();
                return NodeItem();
            default: return NodeItem();
        }
    }

private:
    bool Deformation() const { return pic_.type == LoadType::Displacement; }
    /// The force form of a value's name, or its deformation form.
    QString Named(std::string_view force, std::string_view deformation) const {
        return ui::ToQt(Deformation() ? deformation : force);
    }

    void Pen(const QColor& colour, int width) { p_.setPen(QPen(colour, width)); }
    void ThinPen() { p_.setPen(QPen(Qt::black, 1)); }

    /// A label that would print over one drawn before stands above it: on a short load the names of its two
    /// ends meet.
    void Label(QPoint at, const QString& text, const QColor& colour = Qt::black) {
        // The box is moved above whichever earlier label it meets, and the search starts again,
        // since the new place may meet another one. A label whose top is at 100 puts the bottom of
        // the new box at 99. Each move goes strictly upward, so one round for each placed label
        // and a last one to confirm are enough.
        const QFontMetrics metrics(labels_);
        QRect box(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
        for (std::size_t round = 0; round <= placed_.size(); ++round) {
            const auto over = std::ranges::find_if(placed_, [&](const QRect& other) { return other.intersects(box); });
            if (over == placed_.end()) break;
            box.moveBottom(over->top() - 1);
        }
        // The final place is recorded, not the one asked for, so that later labels avoid where the
        // text really stands.
        placed_.push_back(box);
        // The caller's pen is kept and put back, because callers alternate arrows and labels under
        // one pen.
        const QPen pen = p_.pen();
        p_.setPen(colour);
        p_.drawText(box.topLeft() + QPoint(0, metrics.ascent()), text);
        p_.setPen(pen);
    }

    void Arrow(QPoint from, QPoint to, int head) {
        const QLineF line(from, to);
        p_.drawLine(line);
        // A line without length has no direction to turn a head to, so it ends here.
        if (line.length() == 0) return;
        const QBrush brush = p_.brush();
        // The head is filled in the colour of the current pen, so callers choose the colour of an
        // arrow through the pen alone.
        p_.setBrush(p_.pen().color());
        p_.drawPolygon(ui::MakeArrowHead(line, head));
        p_.setBrush(brush);
    }

    /// A moment: a head of F + 2 at the tip and one of F three quarters of F behind it.
    void MomentArrow(QPoint from, QPoint to) {
        Arrow(from, to, f_ + 2);
        const QLineF line(from, to);
        if (line.length() == 0) return;
        // This is the tip of the second head, as a fraction of the line. With f_ at 20 and a
        // length of 60 it is 1 - 15/60 = 0.75. The limit of 0 keeps it from falling behind the
        // start of a short arrow.
        const QPointF back = line.pointAt(std::max(0.0, 1 - 0.75 * f_ / line.length()));
        const QBrush brush = p_.brush();
        p_.setBrush(p_.pen().color());
        p_.drawPolygon(ui::MakeArrowHead(QLineF(from, back), f_));
        p_.setBrush(brush);
    }

    // The fill is black whatever the pen, but the outline takes the pen that is set.
    void Dot(QPoint at, int radius = 6) {
        const QBrush brush = p_.brush();
        p_.setBrush(Qt::black);
        p_.drawEllipse(at, radius, radius);
        p_.setBrush(brush);
    }

    void GlobalAxes() {
        // The fractions of the height add up to 25/32, which puts the origin in the lower left
        // part of the picture.
        const int x = w_ / 32, y0 = 7 * v_ / 16 + v_ / 16 + v_ / 32 + v_ / 4;
        Pen(kAxisColour, 2);
        const QPoint origin(x, y0);
        // The Y tip is given from the left edge, not from the origin. With a width of 640 the
        // origin is at x = 20 and the tip at x = 80, 60 pixels higher, so the axis rises at 45
        // degrees.
        for (const auto& [tip, name] :
             {std::pair(QPoint(x + w_ / 8, y0), "X"), std::pair(QPoint(w_ / 8, y0 - w_ / 16 - w_ / 32), "Y"),
              std::pair(QPoint(x, y0 - w_ / 8), "Z")}) {
            Arrow(origin, tip, e_);
            Label(tip + QPoint(4, -kLineHeight / 2), name);
        }
    }

    // The local z axis continues the member beyond its end, y rises obliquely from its start and x
    // runs down from there. The load methods place their arrows and labels to suit these
    // directions.
    void LocalAxes(int x0, int end, int c) {
        Pen(kAxisColour, 2);
        Arrow({end, c}, {end + w_ / 8, c}, e_);
        Label({end + w_ / 8 + 4, c - kLineHeight / 2}, "z");
        Arrow({x0, c}, {x0 + v_ / 4 + v_ / 16, c - v_ / 4 - v_ / 16}, e_);
        Label({x0 + v_ / 4 + v_ / 16 + 4, c - v_ / 4 - v_ / 16 - kLineHeight}, "y");
        Arrow({x0, c}, {x0, c + 13 * v_ / 32}, e_);
        Label({x0 + 6, c + 13 * v_ / 32 - kLineHeight}, "x");
    }

    QString MemberCaption(std::string_view what) const {
        // Any kind other than a beam or column is named a link here, so a new kind of member needs
        // its own case.
        const std::string_view member = pic_.kind == Beam     ? "Beam element"
                                        : pic_.kind == Column ? "column element"
                                                              : "Link element";
        return ui::ToQt(std::string(member) + std::string(what));
    }

    // Loads along a member, to scale.

    enum class Sense { Along, Up, Down, Oblique };
    // Upper and lower case differ: 'Z' points up while 'z' runs along the member, and 'x' points
    // down while 'X' runs along it. Both 'y' and 'Y', like any other letter, fall to the oblique
    // sense.
    Sense SenseOf() const {
        switch (pic_.direction) {
            case 'z':
            case 'X': return Sense::Along;
            case 'Z': return Sense::Up;
            case 'x': return Sense::Down;
            default: return Sense::Oblique;
        }
    }

    void AlongMember() {
        // The member is always half the picture wide, whatever its real length; the scale s
        // carries real distances onto it.
        const int x0 = w_ / 4, c = 7 * v_ / 16, end = x0 + w_ / 2;
        Pen(Qt::black, 4);
        p_.drawLine(x0, c, end, c);
        LocalAxes(x0, end, c);
        Label({x0 + w_ / 16, c + 13 * v_ / 32 - kLineHeight}, MemberCaption(" on-element load"));

        // A member without length is drawn unscaled.
        const double s = pic_.length > 0 ? (w_ / 2.0) / pic_.length : 1.0;
        // These are the ends of the loaded part. With a width of 640, a length of 8, L1 = 2 and L2
        // = 1, x0 is 160 and s is 40, so a = 160 + 80 = 240 and b = 160 + 280 = 440.
        const int a = x0 + Pixels(pic_.l1 * s);
        const int b = x0 + Pixels((pic_.length - pic_.l2) * s);
        Dimensions(x0, end, c, a, b);
        // Types without a case of their own are drawn as triangles.
        switch (pic_.type) {
            case LoadType::Point:
            case LoadType::Moment: return PointLoad(a, c);
            case LoadType::Linear: return LinearLoad(x0, c, a, b, s);
            case LoadType::Trapezoid: return TrapezoidLoad(x0, c, a, b, s);
            default: return Triangles(c, a, b);
        }
    }

    void Dimensions(int x0, int end, int c, int a, int b) {
        const int yd = c + v_ / 4 - 16;
        ThinPen();
        // A distance of zero gets no dimension line, as both of its ends would coincide.
        if (pic_.l1 != 0) {
            p_.drawLine(a, c, a, yd + 8);
            p_.drawLine(a, yd, x0, yd);
            Label({(a + x0 - kLineHeight) / 2, yd - kLineHeight}, "L1");
        }
        // A point load or moment has a single position, measured from the start, so its L2 is not
        // drawn.
        if (pic_.type != LoadType::Point && pic_.type != LoadType::Moment && pic_.l2 != 0) {
            p_.drawLine(b, c, b, yd + 8);
            p_.drawLine(end, c, end, yd + 8);
            p_.drawLine(b, yd, end, yd);
            Label({(b + end - kLineHeight) / 2, yd - kLineHeight}, "L2");
        }
    }

    void PointLoad(int a, int c) {
        // Only whether p1 is zero counts here; its size and sign do not change the arrow.
        if (pic_.p1 == 0) return;
        Pen(kForceColour, 3);
        QPoint from(a, c), to;
        switch (SenseOf()) {
            case Sense::Along: to = {a + v_ / 16, c}; break;
            case Sense::Oblique: to = {a + 3 * v_ / 16, c - 3 * v_ / 16}; break;
            case Sense::Up: to = {a, c - v_ / 4}; break;
            case Sense::Down:
                from = {a, c + v_ / 4};
                to = {a, c};
                break;
        }
        if (pic_.type == LoadType::Moment)
            MomentArrow(from, to);
        else
            Arrow(from, to, e_);
        // Beside the tip, on the side away from the local y axis.
        const QString name = ui::ToQt(pic_.loadId);
        const bool vertical = SenseOf() == Sense::Up || SenseOf() == Sense::Down;
        // The width of the name is needed to set it wholly to the left of a vertical arrow.
        const int width = QFontMetrics(labels_).horizontalAdvance(name);
        Label(vertical ? to + QPoint(-width - 6, -kLineHeight / 2) : to + QPoint(6, -kLineHeight), name, kForceColour);
    }

    /// The arrows of a distributed load from x1 to x2, whose heights run from h1 to h2.
    void LoadArrows(int c, int x1, int x2, int h1, int h2) {
        // This is the number of gaps, so n + 1 arrows are drawn, at least one head width apart.
        // From 100 to 190 with e_ at 16, n is 5 and the arrows stand 18 pixels apart.
        const int n = (x2 - x1) / e_;
        // When the end lies a head width or more before the start, as with distances that overlap
        // on the member, no arrows are drawn.
        if (n < 0) return;
        const bool oblique = SenseOf() == Sense::Oblique;
        for (int i = 0; i <= n; ++i) {
            // With n at 0 there is a single arrow at the start, and the division is avoided. The
            // product comes before the division so that the last arrow lands exactly on x2.
            const int x = n == 0 ? x1 : x1 + i * (x2 - x1) / n;
            const int h = n == 0 ? h1 : h1 + i * (h2 - h1) / n;
            if (oblique) {
                // Moving sideways by the height gives 45 degrees, matching the local y axis. A
                // negative height turns the arrow to the other side of the member.
                Arrow({x, c}, {x + h, c - h}, e_);
            } else if (SenseOf() == Sense::Down) {
                Arrow({x, c - h}, {x, c}, e_);
            } else {
                Arrow({x, c}, {x, c - h}, e_);
            }
        }
    }

    /// One arrow along the member over the loaded length, at this height.
    void AxialArrow(int a, int b, int y) {
        // The arrow takes the middle quarter of the loaded length. From 240 to 440 half is 25, so
        // it runs from 315 to 365.
        const int half = (b - a) / 8;
        Arrow({(a + b) / 2 - half, y}, {(a + b) / 2 + half, y}, e_);
    }

    void LinearLoad(int x0, int c, int a, int b, double s) {
        // Besides sparing an empty drawing, this keeps the division by the largest value below
        // from being one by zero.
        if (pic_.p1 == 0 && pic_.p2 == 0) return;
        // The load rises from zero at a to p1 at x1 over the distance d1, runs straight to p2 at
        // x2, and falls to zero at b over d2.
        const int x1 = x0 + Pixels((pic_.l1 + pic_.d1) * s);
        const int x2 = x0 + Pixels((pic_.length - pic_.l2 - pic_.d2) * s);
        const double largest = std::max(std::abs(pic_.p1), std::abs(pic_.p2));
        const bool oblique = SenseOf() == Sense::Oblique;
        const double full = oblique ? 3.0 * v_ / 16 : v_ / 4.0;
        // The larger value gets the full height and the other its share, with the sign kept. With
        // a full height of 120, p1 = 5 and p2 = -10 give h1 = 60 and h2 = -120, the second below
        // the member.
        const int h1 = Pixels(full * pic_.p1 / largest), h2 = Pixels(full * pic_.p2 / largest);
        // In the oblique sense the top corners move sideways by their own heights, so that the
        // outline leans like its arrows.
        const int shift1 = oblique ? h1 : 0, shift2 = oblique ? h2 : 0;
        Pen(kForceColour, 2);
        const QPoint outline[] = {{a, c}, {x1 + shift1, c - h1}, {x2 + shift2, c - h2}, {b, c}};
        p_.drawPolyline(outline, 4);
        if (SenseOf() == Sense::Along) {
            // The arrow lies at half the mean height: with 60 and 120 it is 45 above the member.
            AxialArrow(a, b, c - (h1 + h2) / 4);
        } else {
            LoadArrows(c, x1, x2, h1, h2);
        }
        if (pic_.p1 != 0) Label({x1 + shift1 - kLineHeight - 12, c - h1 - kLineHeight}, "p1", kForceColour);
        if (pic_.p2 != 0) Label({x2 + shift2 + 4, c - h2 - kLineHeight}, "p2", kForceColour);
    }

    void TrapezoidLoad(int x0, int c, int a, int b, double s) {
        if (pic_.p1 == 0) return;
        // The P2 field holds the ramp d.
        const int x1 = x0 + Pixels((pic_.l1 + pic_.p2) * s);
        // The same ramp is taken off both ends. With x0 = 160, s = 40, a length of 8 and L1, L2
        // and the ramp all 1, the base runs from 200 to 440 and the level part from 240 to 400.
        const int x2 = x0 + Pixels((pic_.length - pic_.p2 - pic_.l2) * s);
        const bool oblique = SenseOf() == Sense::Oblique;
        // There is only one intensity, so the height is fixed and shows neither its size nor its
        // sign.
        const int h = oblique ? 3 * v_ / 16 : v_ / 4;
        const int shift = oblique ? h : 0;
        Pen(kForceColour, 2);
        const QPoint outline[] = {{a, c}, {x1 + shift, c - h}, {x2 + shift, c - h}, {b, c}};
        p_.drawPolyline(outline, 4);
        const int n = (x2 - x1) / e_;
        if (SenseOf() == Sense::Along) {
            AxialArrow(a, b, c - h / 2);
        } else if (oblique) {
            // The feet are spread over the whole base and the two outermost are left out. With n
            // at 0 or 1 the loop does not run, so the division inside cannot be by zero.
            for (int k = 1; n > 1 && k < n; ++k) {
                const int x = a + k * (b - a) / n;
                Arrow({x, c}, {x + h, c - h}, e_);
            }
        } else {
            LoadArrows(c, x1, x2, h, h);
        }
        Label({(x1 + x2) / 2 + shift, c - h - kLineHeight}, "p1", kForceColour);
    }

    void Triangles(int c, int a, int b) {
        if (pic_.p1 == 0 && pic_.p2 == 0) return;
        // The count is held between 1 and 9, which also keeps the division below from being by
        // zero.
        const int n = std::clamp(pic_.triangles, 1, 9);
        // The width of one triangle stays a real number, and each corner is computed from a, so
        // rounding does not add up along the row. From 160 to 440 with four triangles, r is 70 and
        // the second one has corners at 230 and 300 and its apex at 265.
        const double r = double(b - a) / n;
        const bool oblique = SenseOf() == Sense::Oblique;
        const int h = v_ / 4;
        Pen(kForceColour, 2);
        for (int i = 0; i < n; ++i) {
            const int left = Pixels(a + i * r), middle = Pixels(a + (i + 0.5) * r), right = Pixels(a + (i + 1) * r);
            const QPoint apex = oblique ? QPoint(middle + 3 * v_ / 16, c - 3 * v_ / 16) : QPoint(middle, c - h);
            const QPoint outline[] = {{left, c}, apex, {right, c}};
            p_.drawPolyline(outline, 3);
            // The arrow inside a triangle shows only the sense of the load; outside the axial case
            // it reaches half the height of the apex.
            switch (SenseOf()) {
                case Sense::Along:
                    Arrow({Pixels(a + (i + 0.25) * r), c - v_ / 16}, {Pixels(a + (i + 0.75) * r), c - v_ / 16}, e_);
                    break;
                case Sense::Up: Arrow({middle, c}, {middle, c - h / 2}, e_); break;
                case Sense::Down: Arrow({middle, c - h / 2}, {middle, c}, e_); break;
                case Sense::Oblique: Arrow({middle, c}, {middle + 3 * v_ / 32, c - 3 * v_ / 32}, e_); break;
            }
        }
        Label({Pixels(a + (n - 0.5) * r), c - h - kLineHeight}, "p1", kForceColour);
        // The forces P2 stand at the joints between triangles, so n triangles have n - 1 of them
        // and a single triangle has none.
        if (n < 2 || pic_.p2 == 0) return;
        Pen(kForceColour, 3);
        for (int u = 1; u < n; ++u) {
            const int x = Pixels(a + u * r);
            QPoint from(x, c), to(x, c - h);
            if (SenseOf() == Sense::Along) {
                // An axial force is centred on its joint, half a triangle wide, level with the
                // apexes and so clear of the smaller arrows inside them.
                from = {Pixels(a + (u - 0.25) * r), c - h};
                to = {Pixels(a + (u + 0.25) * r), c - h};
            } else if (SenseOf() == Sense::Down) {
                from = {x, c - h};
                to = {x, c};
            } else if (oblique) {
                to = {x + 3 * v_ / 16, c - 3 * v_ / 16};
            }
            Arrow(from, to, f_);
            // At the last joint, clear of the local y axis.
            if (u == n - 1) Label(to + QPoint(4, -kLineHeight), "P2", kForceColour);
        }
    }

    // End forces, initial deformations and initial forces of beams, columns and links.

    void EndForces() {
        const int x0 = w_ / 4 + w_ / 32, r = 3 * w_ / 8 - 8, c = 7 * v_ / 16, end = x0 + r;
        // These items also show mid-span values, so the member is drawn with a gap of 16 pixels at
        // its middle. A link has no such values and stays whole.
        const bool fixedEnd = pic_.type == LoadType::Force && pic_.kind != Link;
        Pen(Qt::black, 4);
        if (fixedEnd) {
            p_.drawLine(x0, c, x0 + r / 2 - 8, c);
            p_.drawLine(x0 + r / 2 + 8, c, end, c);
        } else {
            p_.drawLine(x0, c, end, c);
        }
        LocalAxes(x0, end, c);
        // The initial force is tested first, so a block that holds initial forces gets that
        // caption even when the type of the load says otherwise.
        const std::string_view what = pic_.initialForceSlot || pic_.type == LoadType::Initial ? " initial force"
                                      : Deformation()                                         ? " initial deformation"
                                                                                              : " fixed-end force";
        Label({x0 + w_ / 16, c + 13 * v_ / 32 - kLineHeight}, MemberCaption(what));

        Pen(kForceColour, 3);
        const int q = v_ / 4;
        Arrow({x0 - q, c}, {x0, c}, e_);
        Label({x0 - q, c - kLineHeight}, Named("Pz1", "Dz1"), kForceColour);
        Arrow({end + q, c}, {end, c}, e_);
        // Below the axis, where the label of the local z axis does not lie.
        Label({end + q / 2, c + 4}, Named("Pz2", "Dz2"), kForceColour);
        // A link carries only the two axial values, so it gets circles at its ends and the drawing
        // stops before the moments and shears.
        if (pic_.kind == Link) {
            ThinPen();
            p_.drawEllipse(QPoint(x0, c), 6, 6);
            p_.drawEllipse(QPoint(end, c), 6, 6);
            return;
        }
        MomentArrow({x0 - 2 * q, c}, {x0 - q - 8, c});
        // Above the axis, clear of the global Z axis's label.
        Label({x0 - 2 * q, c - kLineHeight}, Named("Mz1", "Rz1"), kForceColour);
        MomentArrow({end + 2 * q, c}, {end + q + 8, c});
        Label({end + 2 * q - 24, c + 4}, Named("Mz2", "Rz2"), kForceColour);
        const int arc = v_ / 8 - 4;
        for (const auto& [x, name] : {std::pair(x0, Named("My1", "Ry1")), std::pair(end, Named("My2", "Ry2"))}) {
            if (pic_.kind == Column) {
                MomentArrow({x - 3 * v_ / 32, c + 3 * v_ / 32}, {x + 3 * v_ / 32, c - 3 * v_ / 32});
            } else {
                // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock,
                // so this one runs over the top from 30 to 150 degrees. The short arrow after it
                // gives the arc its sense.
                p_.drawArc(QRect(x - arc, c - arc, 2 * arc, 2 * arc), 30 * 16, 120 * 16);
                Arrow({x - arc / 2, c - arc}, {x - arc, c - arc / 2}, e_);
            }
            Label({x + 8, c - arc - kLineHeight}, name, kForceColour);
        }
        // The end shears are drawn for deformations, initial forces and the like; a fixed-end
        // force shows the values at mid-span in their place.
        if (!fixedEnd) {
            Arrow({x0, c + q}, {x0, c + 8}, e_);
            Label({x0 + 6, c + q - kLineHeight}, Named("Px1", "Dx1"), kForceColour);
            Arrow({end, c + q}, {end, c + 8}, e_);
            Label({end + 6, c + q - kLineHeight}, Named("Px2", "Dx2"), kForceColour);
        } else {
            MidSpanBending(x0 + r / 2, c, r / 2);
        }
        // Only a column has values in the second plane.
        if (pic_.kind != Column) return;
        Pen(kSecondPlaneColour, 3);
        for (const auto& [x, moment, shear] : {std::tuple(x0, Named("Mx1", "Rx1"), Named("Py1", "Dy1")),
                                               std::tuple(end, Named("Mx2", "Rx2"), Named("Py2", "Dy2"))}) {
            MomentArrow({x, c - q - 8}, {x, c - 10});
            Label({x + 6, c - q - 8}, moment, kSecondPlaneColour);
            // As in the first plane, a fixed-end force leaves out the shears at the ends and draws
            // mid-span values afterwards.
            if (fixedEnd) continue;
            Arrow({x + 3 * v_ / 16, c - 3 * v_ / 16}, {x + 6, c - 6}, e_);
            Label({x + 3 * v_ / 16 + 4, c - 3 * v_ / 16 - kLineHeight}, shear, kSecondPlaneColour);
        }
        if (fixedEnd) MidSpanSecondPlane(x0 + r / 2, c, r / 2);
    }

    /// An arc about the point from `start` degrees through `span` (counter-clockwise), with a head at its end.
    void ArcArrow(QPoint centre, int radius, double start, double span) {
        p_.drawArc(QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Pixels(start * 16),
                   Pixels(span * 16));
        // The sine is subtracted because y grows downward on the screen while Qt's arc angles turn
        // counter-clockwise.
        const auto at = [&](double degrees) {
            const double radians = degrees * std::numbers::pi / 180;
            return QPointF(centre.x() + radius * std::cos(radians), centre.y() - radius * std::sin(radians));
        };
        const double end = start + span;
        const QBrush brush = p_.brush();
        p_.setBrush(p_.pen().color());
        // The head points along the chord of the last 20 degrees, and copysign makes this hold for
        // either turning sense. A start of 120 and a span of 120 end at 240, so the chord runs
        // from 220 to 240.
        p_.drawPolygon(ui::MakeArrowHead(QLineF(at(end - std::copysign(20.0, span)), at(end)), e_));
        p_.setBrush(brush);
    }

    /// The mid-span values of the x-z plane at the break of a fixed-end force: the shear Qx0 as two vertical arrows
    /// of opposite sense, and the moment My0 as two arcs facing each other (on a column two oblique moment arrows).
    void MidSpanBending(int m, int c, int half) {
        const int q = v_ / 4;
        Pen(kForceColour, 3);
        Arrow({m - 8, c + q / 2}, {m - 8, c + 4}, e_);
        Arrow({m + 8, c - q / 2}, {m + 8, c - 4}, e_);
        Label({m + 12, c - q / 2 - kLineHeight}, "Qx0", kForceColour);
        if (pic_.kind == Column) {
            // The moment arrows stand 45 hundredths of the half length away from the break, which
            // leaves room for the shear arrows beside it.
            const int at = 45 * half / 100, d = v_ / 16;
            MomentArrow({m - at + d, c - d}, {m - at - d, c + d});
            MomentArrow({m + at - d, c + d}, {m + at + d, c - d});
            Label({m - at - 8, c - d - kLineHeight}, "My0", kForceColour);
        } else {
            const int radius = v_ / 10;
            // The left arc runs from 120 to 240 degrees and the right one from -60 to 60, so each
            // bulges away from the break and turns counter-clockwise.
            ArcArrow({m - 8, c}, radius, 120, 120);
            ArcArrow({m + 8, c}, radius, -60, 120);
            Label({m - 8 - radius - 44, c + 6}, "My0", kForceColour);
        }
    }

    /// Those of a column's y-z plane: the moment Mx0 as two vertical moment arrows of opposite sense, farther from the
    /// break, and the shear Qy0 as two oblique arrows, nearer.
    void MidSpanSecondPlane(int m, int c, int half) {
        // Measured from the break, the moments stand at 55 hundredths of the half length and the
        // shears at 20, so the two pairs do not share a place.
        const int q = v_ / 4, out = 55 * half / 100, in = 20 * half / 100, d = v_ / 16;
        Pen(kSecondPlaneColour, 3);
        MomentArrow({m - out, c - q}, {m - out, c - 12});
        MomentArrow({m + out, c + q}, {m + out, c + 12});
        Label({m + out + 6, c + q - kLineHeight}, "Mx0", kSecondPlaneColour);
        Arrow({m - in - d, c + d}, {m - in - 3, c + 3}, e_);
        Arrow({m + in + d, c - d}, {m + in + 3, c - 3}, e_);
        Label({m - in - d - 8, c + d}, "Qy0", kSecondPlaneColour);
    }

    // Schematics of the other items.

    QString Value() const { return Named("F0", "D0"); }

    void CableItem() {
        const int cx = w_ / 2, top = 3 * v_ / 8;
        // The shape is fixed: the points are fractions of the height about the middle of the
        // picture, and no value of the load changes them.
        const QPoint points[] = {{cx - v_ / 2, top},
                                 {cx - Pixels(0.4 * v_), top + Pixels(0.2 * v_)},
                                 {cx - Pixels(0.065 * v_), top + Pixels(0.375 * v_)},
                                 {cx + Pixels(0.225 * v_), top + Pixels(0.275 * v_)},
                                 {cx + v_ / 2, top}};
        Pen(Qt::black, 4);
        p_.drawPolyline(points, 5);
        ThinPen();
        const char* names[] = {"1", "2", "3", "...", "n"};
        for (int k = 0; k < 5; ++k) {
            p_.drawEllipse(points[k], 4, 4);
            Label(points[k] + QPoint(4, 4), names[k]);
        }
        Pen(kForceColour, 3);
        // Both arrows pull outward, away from the cable, and the minus sign agrees with the
        // caption, which counts tension as negative.
        const QString name = Named("-F0", "-D0");
        Arrow(points[0], points[0] - QPoint(v_ / 6, 0), e_);
        Label(points[0] - QPoint(v_ / 6, kLineHeight), name, kForceColour);
        Arrow(points[4], points[4] + QPoint(v_ / 6, 0), e_);
        Label(points[4] + QPoint(v_ / 12, -kLineHeight), name, kForceColour);
        Label({cx - v_ / 2, top - 3 * kLineHeight}, " Cable element");
        Label({cx - v_ / 2, top - 2 * kLineHeight}, " (tension negative)");
    }

    QString ItemLoadName() const {
        // As in the captions of members, an initial force takes precedence over the deformation
        // form.
        if (pic_.initialForceSlot || pic_.type == LoadType::Initial) return "Initial force";
        return Deformation() ? "Initial deformation" : "Fixed-end force";
    }

    void IsolatorItem() {
        const int cx = w_ / 2, cy = 5 * v_ / 16, half = w_ / 8, high = v_ / 8;
        Pen(Qt::black, 2);
        p_.drawLine(cx - half, cy - high, cx - half, cy + high);
        p_.drawLine(cx + half, cy - high, cx + half, cy + high);
        for (int k = -2; k <= 2; ++k) {
            // A negative span turns clockwise, so starting from three o'clock it draws the lower
            // half of a flat ellipse. Five of these, a third of high apart, fill the body between
            // its two sides.
            p_.drawArc(QRect(cx - half, cy + k * high / 3 - 6, 2 * half, 12), 0, -180 * 16);
        }
        Label({cx + half + 8, cy - high - kLineHeight}, "2");
        Label({cx + half + 8, cy + high}, "1");
        Label({8, v_ / 8 + kLineHeight}, "Isolator");
        Label({8, v_ / 8 + 2 * kLineHeight}, ItemLoadName());
        Pen(kForceColour, 3);
        Arrow({cx, cy - high - v_ / 8}, {cx, cy - high}, e_);
        Arrow({cx, cy + high + v_ / 8}, {cx, cy + high}, e_);
        Label({cx + 6, cy - high - v_ / 8}, Value(), kForceColour);
        Arrow({cx - half - v_ / 6, cy}, {cx - half, cy}, e_);
        Label({cx - half - v_ / 6, cy - kLineHeight}, Named("Qx", "Sx"), kForceColour);
        Arrow({cx + half + v_ / 8, cy - v_ / 8}, {cx + half + 4, cy - 4}, e_);
        Label({cx + half + v_ / 8, cy - v_ / 8 - kLineHeight}, Named("Qy", "Sy"), kForceColour);
    }

    void SpringItem() {
        // A spring with one node is drawn with two zigzags, to the right and downward, each ending
        // at a short support line instead of a second node.
        if (pic_.oneNodeSpring) {
            const QPoint node(3 * w_ / 8, 3 * v_ / 8);
            Pen(kAxisColour, 2);
            const QPoint ends[] = {node + QPoint(w_ / 4, 0), node + QPoint(0, v_ / 3)};
            for (const QPoint far : ends) p_.drawPolyline(ui::MakeZigzagPoints(QLineF(node, far), v_ / 12.0));
            Pen(Qt::black, 4);
            p_.drawLine(ends[0] + QPoint(0, -12), ends[0] + QPoint(0, 12));
            p_.drawLine(ends[1] + QPoint(-12, 0), ends[1] + QPoint(12, 0));
            ThinPen();
            p_.drawLine(node - QPoint(v_ / 8, 0), node + QPoint(v_ / 8, 0));
            p_.drawLine(node - QPoint(0, v_ / 8), node + QPoint(0, v_ / 8));
            Dot(node);
            Label({8, v_ / 8 + kLineHeight}, "One-node spring");
            Pen(kForceColour, 3);
            Arrow(node - QPoint(v_ / 4, 0), node - QPoint(8, 0), e_);
            Label(node - QPoint(v_ / 4, kLineHeight), Value(), kForceColour);
            return;
        }
        const QPoint top(w_ / 2, v_ / 6), bottom(w_ / 2, 2 * v_ / 3);
        Pen(kAxisColour, 2);
        // The zigzag leaves a twelfth of the height free at both ends, and the straight pieces
        // drawn next join it to the nodes.
        p_.drawPolyline(ui::MakeZigzagPoints(QLineF(top + QPoint(0, v_ / 12), bottom - QPoint(0, v_ / 12)), v_ / 12.0));
        Pen(Qt::black, 4);
        p_.drawLine(top, top + QPoint(0, v_ / 12));
        p_.drawLine(bottom, bottom - QPoint(0, v_ / 12));
        Dot(top);
        Dot(bottom);
        Label(top + QPoint(10, -kLineHeight / 2), "2");
        Label(bottom + QPoint(10, -kLineHeight / 2), "1");
        Label({8, v_ / 8 + kLineHeight}, "Two-node spring");
        Pen(kForceColour, 3);
        Arrow(top - QPoint(0, v_ / 8), top - QPoint(0, 8), e_);
        Arrow(bottom + QPoint(0, v_ / 8), bottom + QPoint(0, 8), e_);
        Label(top + QPoint(-40, -v_ / 8), Value(), kForceColour);
    }

    void WallItem() {
        const int x = w_ / 2 - w_ / 32, cy = v_ / 2 + v_ / 32, half = 7 * v_ / 32, side = w_ / 8;
        // The grey bars come first, so that the lines and corner dots are drawn over them.
        p_.fillRect(QRect(x - side, cy - half - 12, 2 * side, 12), kGrey);
        p_.fillRect(QRect(x - side, cy + half, 2 * side, 12), kGrey);
        Pen(Qt::black, 4);
        p_.drawLine(x, cy - half, x, cy + half);
        p_.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
        p_.drawLine(x - side, cy - half, x - side, cy + half);
        p_.drawLine(x + side, cy - half, x + side, cy + half);
        // The order sets the numbering: 1 and 2 at the bottom, 3 and 4 at the top, left before
        // right. The offsets of the labels rely on it, with an even k on the left and a k below 2
        // at the bottom.
        const QPoint corners[] = {
            {x - side, cy + half}, {x + side, cy + half}, {x - side, cy - half}, {x + side, cy - half}};
        const char* names[] = {"1", "2", "3", "4"};
        for (int k = 0; k < 4; ++k) {
            Dot(corners[k]);
            Label(corners[k] + QPoint(k % 2 == 0 ? -20 : 8, k < 2 ? 0 : -kLineHeight), names[k]);
        }
        // At the top right, clear of the moments at the corners on the left.
        const QString what = pic_.type == LoadType::Initial || pic_.initialForceSlot
                                 ? "Initial force"
                                 : Named("Fixed-end force", "Initial deformaiton");
        // The captions are set flush with the right edge, which needs the width of each text in
        // the label font.
        const QFontMetrics metrics(labels_);
        for (const auto& [line, text] : {std::pair(0, QString("Wall element")), std::pair(1, what)})
            Label({w_ - 8 - metrics.horizontalAdvance(text), v_ / 8 + line * kLineHeight}, text);
        Pen(kForceColour, 3);
        Arrow({x, cy - half - v_ / 6}, {x, cy - half - 14}, e_);
        Label({x + 6, cy - half - v_ / 6}, Named("Pz2", "Dz2"), kForceColour);
        Arrow({x, cy + half + v_ / 6}, {x, cy + half + 14}, e_);
        Label({x + 6, cy + half + v_ / 6 - kLineHeight}, Named("Pz1", "Dz1"), kForceColour);
        Arrow({x + side + v_ / 6, cy - half}, {x + side + 8, cy - half}, e_);
        Label({x + side + v_ / 6 + 4, cy - half - kLineHeight / 2}, Named("Px2", "Dx2"), kForceColour);
        Arrow({x + side + v_ / 6, cy + half}, {x + side + 8, cy + half}, e_);
        Label({x + side + v_ / 6 + 4, cy + half - kLineHeight / 2}, Named("Px1", "Dx1"), kForceColour);
        // The arc covers 90 to 270 degrees, the left half of a circle, so it opens toward the wall
        // corner.
        p_.drawArc(QRect(x - side - 40, cy - half - 20, 40, 40), 90 * 16, 180 * 16);
        Label({x - side - 80, cy - half - kLineHeight}, Named("My2", "Ry2"), kForceColour);
        p_.drawArc(QRect(x - side - 40, cy + half - 20, 40, 40), 90 * 16, 180 * 16);
        Label({x - side - 80, cy + half}, Named("My1", "Ry1"), kForceColour);
    }

    void SupernodeBlock() {
        const int left = w_ / 4 + w_ / 16, width = w_ / 4, high = 3 * v_ / 8, c = 7 * v_ / 16, deep = v_ / 4;
        // Low enough that its top face stays inside the picture.
        const QRect front(left, c - high / 2 + v_ / 16, width, high);
        const QPoint side[] = {front.topRight(), front.topRight() + QPoint(deep, -deep),
                               front.bottomRight() + QPoint(deep, -deep), front.bottomRight()};
        p_.setBrush(kGrey);
        p_.setPen(QPen(Qt::black, 2));
        p_.drawPolygon(side, 4);
        // Only the side face is filled. The brush must be cleared before the front face, which
        // would otherwise be filled grey too.
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(front);
        const QPoint top[] = {front.topLeft(), front.topLeft() + QPoint(deep, -deep),
                              front.topRight() + QPoint(deep, -deep), front.topRight()};
        // An open line is enough, because the front rectangle has already drawn the edge that
        // would close the top face.
        p_.drawPolyline(top, 4);
        Label({left, front.bottom() + 8}, "Supernode, load with location");
        Pen(kForceColour, 3);
        const QPoint centre = front.center();
        Arrow(centre, centre + QPoint(w_ / 6, 0), f_);
        Label(centre + QPoint(w_ / 6 + 4, -kLineHeight / 2), "Px (Yx,Zx)", kForceColour);
        Arrow(centre, centre + QPoint(v_ / 8, -v_ / 8), f_);
        Label(centre + QPoint(v_ / 8 + 4, -v_ / 8 - kLineHeight), "Py (Xy,Zy)", kForceColour);
        Arrow(centre, centre - QPoint(0, v_ / 4), f_);
        Label(centre - QPoint(-6, v_ / 4 + kLineHeight / 2), "Pz (Xz,Yz)", kForceColour);
        ThinPen();
        p_.drawLine(front.topLeft(), centre);
    }

    void NodeItem() {
        const QPoint node(w_ / 2, v_ / 2);
        ThinPen();
        p_.drawLine(node - QPoint(3 * v_ / 8, 0), node + QPoint(3 * v_ / 8, 0));
        p_.drawLine(node - QPoint(0, 3 * v_ / 8), node + QPoint(0, 3 * v_ / 8));
        // The factor 7/10 stands in for the cosine of 45 degrees, so the oblique line reaches
        // about 9/32 of the height from the node. With a height of 480 this is 135 * 7 / 10 = 94
        // pixels each way.
        const int oblique = 9 * v_ / 32 * 7 / 10;
        p_.drawLine(node - QPoint(oblique, -oblique), node + QPoint(oblique, -oblique));
        Dot(node);
        Label(node + QPoint(8, 3 * v_ / 8 - kLineHeight), pic_.kind == Supernode ? "Supernode" : "Structural node");
        Pen(kForceColour, 3);
        // For an initial force a node shows a single arrow coming down on it, which is why its
        // name carries a minus sign, and the other components are left out.
        if (pic_.type == LoadType::Initial || pic_.initialForceSlot) {
            Arrow(node - QPoint(0, v_ / 3), node - QPoint(0, 8), f_);
            Label(node - QPoint(-6, v_ / 3), "-Pz", kForceColour);
            return;
        }
        Arrow(node, node - QPoint(0, v_ / 4), f_);
        Label(node - QPoint(-6, v_ / 4 + kLineHeight / 2), Named("Pz", "Dz"), kForceColour);
        Arrow(node, node + QPoint(v_ / 4, 0), f_);
        Label(node + QPoint(v_ / 4 - 10, 4), Named("Px", "Dx"), kForceColour);
        Arrow(node, node + QPoint(v_ / 6, -v_ / 6), f_);
        Label(node + QPoint(v_ / 6 + 8, -v_ / 6 + 2), Named("Py", "Dy"), kForceColour);
        // The moment shares its axis with the force but sits farther out: with a height of 480 the
        // force ends 120 pixels from the node and the moment runs from 156 to 190.
        MomentArrow(node - QPoint(0, 3 * v_ / 8 - 24), node - QPoint(0, 3 * v_ / 8 + 10));
        Label(node - QPoint(-6, 3 * v_ / 8 + 14), Named("Mz", "Rz"), kForceColour);
        MomentArrow(node + QPoint(3 * v_ / 8 - 24, 0), node + QPoint(3 * v_ / 8 + 10, 0));
        Label(node + QPoint(3 * v_ / 8 + 12, -kLineHeight / 2), Named("Mx", "Rx"), kForceColour);
        MomentArrow(node + QPoint(oblique - 16, -oblique + 16), node + QPoint(oblique + 8, -oblique - 8));
        Label(node + QPoint(oblique + 10, -oblique - kLineHeight - 8), Named("My", "Ry"), kForceColour);
    }

    QPainter& p_;
    // Held by reference, like the painter, so the picture must outlive the Sketcher.
    const MemberLoadPicture& pic_;
    int w_, v_;
    int e_;  ///< arrow head
    int f_;  ///< the larger head
    QFont labels_;
    // The list starts empty with each Sketcher, so labels of an earlier paint do not push away
    // those of the next.
    std::vector<QRect> placed_;  ///< the labels drawn so far
};

}  // namespace

CMemberLoadSketch::CMemberLoadSketch(std::function<MemberLoadPicture()> picture, QWidget* parent)
    : Canvas(parent), picture_(std::move(picture)) {
    setObjectName("member load sketch");
}

void CMemberLoadSketch::PaintPicture(QPainter& painter, const MemberLoadPicture& picture, int width, int height) {
    // The Sketcher changes the font, pen and brush for good, so the caller's painter state is
    // saved around it.
    painter.save();
    Sketcher(painter, picture, width, height).Draw();
    painter.restore();
}

void CMemberLoadSketch::Paint(QPainter& painter) const {
    // The callback runs at every paint, so the sketch keeps no picture that could go stale. Its
    // result lives until PaintPicture returns, which covers the reference held inside.
    PaintPicture(painter, picture_(), width(), height());
}

}  // namespace kovra::app
