/*
 * Turns a multi-spring record into drawing items, either a section image with a mark at the spring
 * positions or a schematic force-deformation skeleton of one spring group. The entry point at the
 * end picks between the two by the group index. For a skeleton, the origin is placed first, the
 * scale is then fitted to the room around that origin, and the sketch is built from the finished
 * layout, so these steps must keep their order. The skeleton is collected as one list of spots
 * running from the tension end to the compression end and drawn as a single polyline, while point
 * names, guides and the stiffness arc are added along the way.
 */
#include <cmath>
#include <cstdio>
#include <numbers>

#include "formats/hd/hd_table.h"
#include "formats/hd/multi_spring_record.h"
#include "main/hd/graphs/sketch.h"

// The M-type HD graph: the section with its springs where they lie, or the skeleton of one spring group with its
// characteristic points named. COMPRESSION IS POSITIVE, as in the record.

namespace kovra::app {
namespace {

using enum HdModel;

// Rejects the infinities and NaN that the divisions in ScaleGroup give for a group without usable
// points, as well as zero and negative scales, so that no curve is plotted with them.
bool UsableScale(float scale) {
    return std::isfinite(scale) && scale > 0;
}

constexpr ui::Rgb kConcreteFill = 0xAA9977;
constexpr ui::Rgb kConcreteNumber = 0x4444FF;
constexpr ui::Rgb kSteel = 0xFF2020;

// A non-zero decimals value of whatever size gives one decimal place; zero gives whole numbers.
std::string TickText(const AxisScale& axis, double value) {
    char text[64];
    std::snprintf(text, sizeof text, axis.decimals != 0 ? "%.1f" : "%.0f", value);
    return text;
}

/// The multiples of the tick interval from the axis's minimum to its maximum.
std::vector<double> TickValues(const AxisScale& axis) {
    std::vector<double> values;
    const double u = axis.tickInterval;
    // Written as a negated test so that a NaN interval also returns an empty list, along with zero
    // and negative ones.
    if (!(u > 0)) return values;
    // The slack keeps a tick whose multiple misses an axis end through rounding. With an interval
    // of 50 it is 0.005, so a minimum of -99.999 gives ceil(-2.00008) = -2 and the tick at -100
    // stays; without it the first tick would be -50.
    const double slack = 1e-4 * u;
    const double first = std::ceil((axis.axisMin - slack) / u);
    // Multiplying k by the interval avoids the drift of repeated addition, and the cap of 1000
    // bounds the list when the interval is tiny compared with the range.
    for (double k = first; k * u <= axis.axisMax + slack && values.size() < 1000; ++k) values.push_back(k * u);
    return values;
}

// Builds the frame, axes, grid and caption first and then the spring marks. Grid lines are placed
// with the layout's axisPixels, marks through the sketch's own mapping, and mark sizes with
// coordinatePixels, so the three must agree for springs to sit correctly on the grid.
void DrawSectionImage(const MultiSpringView& view, const MultiSpringGraphView& options, HdSketch& s) {
    const HdGraphLayout& l = s.Layout();
    const double left = l.frameLeft, right = l.frameRight, top = l.frameTop, bottom = l.frameBottom;
    const double x0 = s.X0(), y0 = s.Y0();
    const double px = l.axisPixels;
    const int arrow = (s.W() + s.H()) / 60;
    s.Use(HdPen::Thin);
    s.Polyline({Spot{left, top}, Spot{right, top}, Spot{right, bottom}, Spot{left, bottom}, Spot{left, top}});
    const AxisScale& x = options.x;
    const AxisScale& y = options.y;
    // An axis arrow is drawn where zero lies strictly inside the other axis's range; otherwise the
    // axis would fall on the frame or outside it.
    if (x.axisMin < 0 && x.axisMax > 0) {
        s.Arrow({x0, bottom}, {x0, 16}, arrow);
        s.Label("Y", {x0 + 6, 16});
    }
    if (y.axisMin < 0 && y.axisMax > 0) {
        s.Arrow({16, y0}, {double(l.clientWidth - 48), y0}, arrow);
        s.Label("X", {double(l.clientWidth - 44), y0 - s.FH() / 2});
    }
    s.Use(HdPen::Guide);
    for (const double value : TickValues(x)) {
        const double at = x0 + std::trunc(value * px);
        // Ticks at the ends of the range get a number but no guide, because the frame already has
        // a line there.
        if (value > x.axisMin && value < x.axisMax) s.Line({at, top}, {at, bottom});
        s.Label(TickText(x, value), {at, bottom + 4}, HdAnchor::TopCentre);
    }
    // The x numbers start 4 pixels below the frame; a y number centred on a line near the bottom would reach into
    // their row at the corner, so it is lifted to end just above them.
    const double lowestYNumber = bottom + 3 - s.FH();
    for (const double value : TickValues(y)) {
        // Screen y grows downward, so the offset is subtracted here where the x ticks add it.
        // Truncation puts the line on a whole pixel offset from the origin.
        const double at = y0 - std::trunc(value * px);
        if (value > y.axisMin && value < y.axisMax) s.Line({left, at}, {right, at});
        s.Label(TickText(y, value), {left - 4, std::min(at - s.FH() / 2, lowestYNumber)}, HdAnchor::TopRight);
    }
    const std::string unit(options.units.LengthName());
    const std::string caption =
        x.scaleFactor != 0 ? "Section image in spring locations (" + std::string(x.scaleLabel.View()) + unit + ")"
                           : "Section image in spring locations (" + unit + ")";
    s.Label(caption, {(left + right) / 2, bottom + s.FH() + 8}, HdAnchor::TopCentre);

    const int font = s.FH() - 2;
    const double cp = l.coordinatePixels;
    // Runs on across groups, since the positions form one flat list in which the groups take
    // consecutive stretches. Groups of 3 and 2 springs use positions 0-2 and 3-4 and are numbered
    // 1 to 5.
    std::size_t number = 0;
    for (const SpringGroup& group : view.forceGroups) {
        // The second condition ends the walk when the groups' spring counts add up to more than
        // the positions present.
        for (std::uint32_t k = 0; k < group.springCount && number < view.positions.size(); ++k) {
            // The increment comes before the validity test, so a spring that can't be placed still
            // uses up its number and later springs keep theirs. After it, number is the 1-based
            // label of this spring.
            const SpringPosition& at = view.positions[number++];
            const Spot p = s.At(at.x, at.y);
            if (!p.Valid()) continue;
            const ui::Pixel centre{int(p.x), int(p.y)};
            if (group.IsConcrete()) {
                // The half side is 0.3125 of the side of a square of the spring's area, so the
                // mark spans 62.5% of that side and neighbouring springs stay apart. An area of
                // 400 at 1 pixel per unit gives 6.25, cut to 6.
                const int half = int(0.3125 * std::sqrt(double(group.area)) * cp);
                s.Mark({HdMark::Shape::Square, centre, half, kConcreteFill});
                if (options.showConcreteNumbers) {
                    s.Label(std::to_string(number), {p.x + half + 2, p.y - font / 2}, HdAnchor::TopLeft, font,
                            kConcreteNumber);
                }
            } else if (group.IsSteel()) {
                // Bars are drawn at 1.5 times the radius of a circle of their area, and at least 4
                // pixels so that thin bars stay visible. An area of 314 at 0.2 pixels per unit
                // comes to just under 3 and is drawn as 4.
                const int radius = std::max(4, int(1.5 * std::sqrt(group.area / std::numbers::pi) * cp));
                s.Mark({HdMark::Shape::Circle, centre, radius, kSteel});
                if (options.showSteelNumbers) {
                    s.Label(std::to_string(number), {p.x + radius + 2, p.y - font / 2}, HdAnchor::TopLeft, font,
                            kSteel);
                }
            }
        }
    }
}

/// A characteristic point with its projections to both axes, its name beside it, and the names of its deformation
/// and force at the axes.
void NamedPoint(HdSketch& s, Spot p, const std::string& name, const std::string& d = {}, const std::string& f = {}) {
    s.Use(HdPen::Guide);
    s.Projections(p);
    // A smaller y is higher on the screen, so this is the compression side. The deformation name
    // goes below the axis and the force name left of it, opposite the point, which keeps both off
    // the curve; the other branch mirrors this for tension.
    if (p.y < s.Y0()) {
        s.Label(name, {p.x + 4, p.y - s.FH()});
        s.Label(d, {p.x, double(s.Y0() + 2)}, HdAnchor::TopCentre);
        s.Label(f, {double(s.X0() - 4), p.y - s.HalfFH()}, HdAnchor::TopRight);
    } else {
        s.Label(name, {p.x + 4, p.y + 4});
        s.Label(d, {p.x, double(s.Y0() - s.FH() - 2)}, HdAnchor::TopCentre);
        s.Label(f, {double(s.X0() + 4), p.y - s.HalfFH()});
    }
}

// Collects the skeleton from left to right: tension part, origin, rise to the peak, then the
// softening or a level line to the frame edge. The order of the push_back calls is the order of
// the polyline, so a new point must be added at its place along the deformation axis.
void DrawConcreteGroup(const SpringGroup& group, HdSketch& s) {
    const ConcreteSpring& c = group.concrete;
    const HdModel model = group.model;
    // Without a modulus the initial stiffness falls back to the slope from the origin to the peak.
    // It sets the direction of the Kc arc and doesn't affect the skeleton.
    const double k0 = group.youngModulus != 0 ? group.youngModulus : c.peak.force / c.peak.deformation;
    std::vector<Spot> line;
    Spot crack = s.At(c.cracking.deformation, c.cracking.force);
    // A tension part that would take less than a quarter of the room below the axis is enlarged to half of it.
    const double room = s.Layout().frameBottom - s.Y0();
    // With 200 pixels below the axis, a crack point 30 pixels down is under the limit of 50 and
    // moves to 100. The tension branch is then no longer to scale with compression, but its force
    // name moves with the point.
    if (crack.Valid() && crack.y - s.Y0() < room / 4) crack.y = s.Y0() + std::trunc(room / 2);
    if (c.cracking.force != 0) {
        // Without a tension end the spot coincides with the crack point, so the line runs straight
        // from the frame edge to it instead of first following the axis to d0.
        const Spot end = c.tensionEnd != 0 ? s.At(c.tensionEnd, 0) : crack;
        line.push_back({double(s.Layout().frameLeft), double(s.Y0())});
        line.push_back(end);
        line.push_back(crack);
        NamedPoint(s, crack, "T", "dt", "Ft");
        if (c.tensionEnd != 0) s.Label("d0", {end.x - 8, double(s.Y0() + 4)});
    }
    line.push_back(s.Origin());
    const Spot peak = s.At(c.peak.deformation, c.peak.force);
    if (IsOneOf(model, CE4, CS4)) {
        const double dc = c.peak.deformation;
        // Samples the curve at 5% to 95% of the peak deformation; the origin and the peak, pushed
        // separately, close its ends. With an exponent of 2, half the peak deformation gives 2 x
        // 0.5 - 0.25 = 0.75 of the force scale, against 1 at the peak.
        for (int k = 1; k < 20; ++k) {
            const double d = 0.05 * k * dc;
            line.push_back(
                s.At(d, c.curve.forceScale * (c.curve.exponent * d / dc - std::pow(d / dc, double(c.curve.exponent)))));
        }
    } else if (IsOneOf(model, CE3, CS3) && c.firstBreak.force != 0) {
        const Spot r = s.At(c.firstBreak.deformation, c.firstBreak.force);
        line.push_back(r);
        NamedPoint(s, r, "R", "dr", "Fr");
    }
    line.push_back(peak);
    NamedPoint(s, peak, "C", "dc", "Fc");
    // A zero residual deformation means there is no softening branch, and the line then stays
    // level from the peak to the frame edge. ScaleGroup uses the same test to choose its reach.
    const bool ultimate = c.residual.deformation != 0;
    if (ultimate) {
        const Spot u = s.At(c.residual.deformation, c.residual.force);
        line.push_back(u);
        NamedPoint(s, u, "U", "du", "Fu");
        line.push_back({double(s.Layout().frameRight), u.y});
        const Spot middle{(peak.x + u.x) / 2, (peak.y + u.y) / 2};
        // The flags are tested in order, so frozen softening takes precedence if both are set.
        // They change the label and the extra stairs; the straight line from peak to residual
        // point is drawn in each case.
        if (group.flags.Has(SpringGroupFlag::FrozenSoftening)) {
            s.Label("Reloading strenght decay", {middle.x + 8, middle.y - s.FH()});
        } else if (group.flags.Has(SpringGroupFlag::ZeroSofteningTangent)) {
            s.Use(HdPen::Thin);
            // Four equal steps, each going across first and then down, so the stairs lie on or
            // above the straight softening line. From (100, 100) to (180, 180) they pass (120,
            // 100), (120, 120), (140, 120) and so on, ending exactly on the residual point.
            const double dx = (u.x - peak.x) / 4, dy = (u.y - peak.y) / 4;
            std::vector<Spot> stairs{peak};
            for (int k = 1; k <= 4; ++k) {
                stairs.push_back({peak.x + k * dx, peak.y + (k - 1) * dy});
                stairs.push_back({peak.x + k * dx, peak.y + k * dy});
            }
            s.Polyline(stairs);
            s.Label("Step down", {middle.x + 8, middle.y - s.FH()});
        } else {
            s.Label("Minus stiffness", {middle.x + 8, middle.y - s.FH()});
        }
    } else {
        line.push_back({double(s.Layout().frameRight), peak.y});
    }
    if (IsOneOf(model, CS3, CS4)) {
        s.Use(HdPen::Thin);
        const Spot from{crack.x + 8, crack.y + s.FH()};
        s.Arrow(from.Moved(40, 0), from, 8);
        s.Label("Reloading", {from.x + 44, from.y - s.FH() / 2});
        s.Label("in tension", {from.x + 44, from.y + s.FH() / 2});
    }
    s.Use(HdPen::Thin);
    // A quarter of the peak deformation on the initial stiffness line gives the arc its direction
    // while staying near the origin.
    const Spot first = s.At(c.peak.deformation / 4, k0 * c.peak.deformation / 4);
    s.StiffnessArc(s.Origin(), first, "Kc", s.W() / 32);
    s.Use(HdPen::Second);
    s.Polyline(line);
}

// One side of a steel skeleton in a common form, so that the different models can share
// DrawSteelSide. Zero deformations mark absent points, and tension values keep their negative
// sign.
struct SteelPoints {
    SpringPoint yield{};
    double hardening = 0;  ///< deformation where the plateau ends; 0 for none
    SpringPoint ultimate{};
    double postYield = 0;  ///< stiffness beyond yield when there is no ultimate point
};

// Adds one side's points to a line that already holds the origin. The points are gathered from
// yield outward, then appended for compression or put in front in reverse for tension, so the line
// stays in order of deformation whichever side is drawn first.
void DrawSteelSide(const SpringGroup& group, const SteelPoints& side, bool compression, HdSketch& s,
                   std::vector<Spot>& line) {
    // Compression is the positive side and carries the plain names (Fy, dy, ...); tension takes the primed ones, as
    // in the parameter listing and on the test bench.
    const std::string prime = compression ? "" : "'";
    const Spot y = s.At(side.yield.deformation, side.yield.force);
    NamedPoint(s, y, "Y" + prime, "dy" + prime, "Fy" + prime);
    std::vector<Spot> part{y};
    if (side.hardening != 0) {
        const Spot h = s.At(side.hardening, side.yield.force);
        NamedPoint(s, h, "H" + prime, "dh" + prime);
        part.push_back(h);
    }
    if (side.ultimate.deformation != 0) {
        const Spot u = s.At(side.ultimate.deformation, side.ultimate.force);
        if (group.model == SR4 && group.hardening.hardeningExponent > 0) {
            // F = Fu − c·|du − d|^p from the end of the plateau to the ultimate point.
            const auto& hard = group.hardening;
            const double c = compression ? hard.hardeningCoefficient.compression : hard.hardeningCoefficient.tension;
            const double dh = side.hardening;
            const double du = side.ultimate.deformation;
            // Fills in the curve between plateau end and ultimate point, whose own spots are
            // pushed around it. With dh = 2 and du = 10 the samples run from 2.4 to 9.6. In
            // tension the sign is -1, so the term is added to the negative ultimate force and the
            // curve comes back toward zero away from du.
            for (int k = 1; k < 20; ++k) {
                const double d = dh + 0.05 * k * (du - dh);
                part.push_back(
                    s.At(d, side.ultimate.force - Sign(compression ? Side::Positive : Side::Negative) * c *
                                                      std::pow(std::abs(du - d), double(hard.hardeningExponent))));
            }
        }
        NamedPoint(s, u, "U" + prime, "du" + prime, "Fu" + prime);
        part.push_back(u);
    } else {
        // With no ultimate point the side runs from yield to the frame edge at the post-yield
        // stiffness; a stiffness of 0 makes it level.
        const double edge = compression ? s.Layout().frameRight : s.Layout().frameLeft;
        part.push_back(LineAtX(s, side.yield.deformation, side.yield.force, side.postYield, edge));
    }
    if (compression) {
        line.insert(line.end(), part.begin(), part.end());
    } else {
        // Reverse iterators put the outermost point first: yield and edge in front of the origin
        // become edge, yield, origin.
        line.insert(line.begin(), part.rbegin(), part.rend());
    }
}

/// The initial stiffness of a side in the group's form: the slope of its first line.
double InitialSlope(SpringPoint first, SpringPoint yield) {
    // A first break with zero force counts as absent, and the slope is then taken to the yield
    // point. SR4 passes an empty first point to get this on purpose.
    const SpringPoint p = first.force != 0 ? first : yield;
    return p.force / double(p.deformation);
}

void DrawSteelGroup(const SpringGroup& group, HdSketch& s) {
    // The origin must be in the list before the sides are added, because they are placed around
    // it.
    std::vector<Spot> line{s.Origin()};
    switch (group.model) {
        case SSC: {
            const auto& c = group.compressionOnly;
            DrawSteelSide(group, {c.yield, c.hardeningStart, c.ultimate, 0}, true, s, line);
            // A compression-only spring carries no force in tension, so its line starts along the
            // zero-force axis from the left frame edge. SST does the same toward the right.
            line.insert(line.begin(), Spot{double(s.Layout().frameLeft), double(s.Y0())});
            break;
        }
        case SST: {
            const auto& t = group.tensionOnly;
            DrawSteelSide(group, {t.yield, t.hardeningStart, t.ultimate, 0}, false, s, line);
            line.push_back({double(s.Layout().frameRight), double(s.Y0())});
            break;
        }
        case SR4: {
            const auto& hard = group.hardening;
            // The post-yield stiffness is the slope to yield times the plateau ratio, and matters
            // only if the side has no ultimate point.
            DrawSteelSide(group,
                          {hard.tension.yield, hard.hardeningStart.tension, hard.tension.ultimate,
                           InitialSlope({}, hard.tension.yield) * hard.plateauRatio.tension},
                          false, s, line);
            DrawSteelSide(group,
                          {hard.compression.yield, hard.hardeningStart.compression, hard.compression.ultimate,
                           InitialSlope({}, hard.compression.yield) * hard.plateauRatio.compression},
                          true, s, line);
            break;
        }
        default: {
            const auto& tri = group.trilinear;
            const double kt = InitialSlope(tri.tension.firstBreak, tri.tension.yield);
            const double kc = InitialSlope(tri.compression.firstBreak, tri.compression.yield);
            // These models have neither plateau nor ultimate point, so each side adds exactly two
            // spots, yield and frame edge. The insertion of the first breaks below relies on that
            // count.
            DrawSteelSide(group, {tri.tension.yield, 0, {}, kt * tri.postYieldRatio.tension}, false, s, line);
            DrawSteelSide(group, {tri.compression.yield, 0, {}, kc * tri.postYieldRatio.compression}, true, s, line);
            for (const auto& [side, name] :
                 {std::pair{tri.tension.firstBreak, "k'dy'"}, std::pair{tri.compression.firstBreak, "kdy"}}) {
                if (side.force == 0) continue;
                const Spot p = s.At(side.deformation, side.force);
                // After both sides the line is edge', yield', origin, yield, edge. Two from the
                // front lies between yield' and the origin, and two from the back between the
                // origin and yield, so each break lands on its own side. Adding more points to a
                // side would break these offsets.
                line.insert(side.force < 0 ? line.begin() + 2 : line.end() - 2, p);
                s.Label(name, {p.x + 8, p.y});
            }
            s.Use(HdPen::Thin);
            const Spot yc = s.At(tri.compression.yield.deformation, tri.compression.yield.force);
            const Spot yt = s.At(tri.tension.yield.deformation, tri.tension.yield.force);
            s.Label("BKs", {yc.x + 16, yc.y + 4});
            s.Label("B'Ks", {yt.x - 4 * s.FH(), yt.y - s.FH()});
            if (group.model == SS3) {
                // The forces at which unloading toward a side turns into reloading, across the panel.
                s.Use(HdPen::Guide);
                const double left = s.Layout().frameLeft, right = s.Layout().frameRight;
                for (const auto& [force, name] : {std::pair{tri.unloadingEndForce.compression, "Fu"},
                                                  std::pair{tri.unloadingEndForce.tension, "Fu'"}}) {
                    // A zero force would put the guide on the deformation axis itself, so it is
                    // skipped.
                    if (force == 0) continue;
                    const double y = s.YOf(force);
                    s.Line({left, y}, {right, y});
                    s.Label(name, {right + 4, y - s.HalfFH()});
                }
            }
        }
    }
    s.Use(HdPen::Thin);
    const SpringPoint reference = group.model == SST ? group.tensionOnly.yield : group.compressionOnly.yield;
    if (group.model != SST) s.StiffnessArc(s.Origin(), s.At(reference.deformation, reference.force), "Ks");
    s.Use(HdPen::Second);
    s.Polyline(line);
}

/// The pixels per unit of a group's schematic, from its largest deformations and forces.
void ScaleGroup(const SpringGroup& group, HdGraphLayout& layout) {
    const double right = layout.frameRight - layout.originX;
    const double up = layout.originY - layout.frameTop;
    const double left = layout.originX - layout.frameLeft;
    const double down = layout.frameBottom - layout.originY;
    if (group.IsConcrete()) {
        const auto& c = group.concrete;
        // The furthest deformation and the peak force each take 87.5% of the room, which leaves
        // space for names. Tension isn't considered here; DrawConcreteGroup enlarges a small
        // tension part itself.
        const double reach = c.residual.deformation != 0 ? c.residual.deformation : c.peak.deformation;
        layout.scaleX = static_cast<float>(0.875 * right / reach);
        layout.scaleY = static_cast<float>(0.875 * up / c.peak.force);
        return;
    }
    // Starting from zero keeps the origin in the range, so a group with points on one side only
    // leaves the other extreme at 0 and sets no limit there.
    double dMax = 0, dMin = 0, fMax = 0, fMin = 0;
    const auto take = [&](SpringPoint p) {
        dMax = std::max(dMax, double(p.deformation));
        dMin = std::min(dMin, double(p.deformation));
        fMax = std::max(fMax, double(p.force));
        fMin = std::min(fMin, double(p.force));
    };
    switch (group.model) {
        case SSC: take(group.compressionOnly.yield), take(group.compressionOnly.ultimate); break;
        case SST: take(group.tensionOnly.yield), take(group.tensionOnly.ultimate); break;
        case SR4:
            for (const auto& side : {group.hardening.tension, group.hardening.compression}) {
                take(side.yield), take(side.ultimate);
            }
            break;
        default:
            // Doubling the yield deformation leaves space for the line beyond yield: the yield
            // point lies at no more than 0.4375 of the room on its side.
            take({group.trilinear.tension.yield.force, 2 * group.trilinear.tension.yield.deformation});
            take({group.trilinear.compression.yield.force, 2 * group.trilinear.compression.yield.deformation});
    }
    // One scale must serve both sides, so the tighter one decides. With 400 pixels right, 300 left
    // and deformations from -3 to 2, the limits are 200 and 100; 100 wins and becomes 87.5 after
    // the margin.
    const double sx = std::min(dMax > 0 ? right / dMax : INFINITY, dMin < 0 ? -left / dMin : INFINITY);
    const double sy = std::min(fMax > 0 ? up / fMax : INFINITY, fMin < 0 ? -down / fMin : INFINITY);
    layout.scaleX = static_cast<float>(0.875 * sx);
    layout.scaleY = static_cast<float>(0.875 * sy);
}

// Works on its own copy of the layout, since the origin and scale of a schematic differ from those
// of the section image, and appends the result to the items already collected.
void DrawGroup(const MultiSpringView& view, const MultiSpringGraphView& options, const HdGraphLayout& frame,
               std::vector<HdItem>& items) {
    const auto groups = view.Groups(options.stressStrainMode ? SpringForm::Stress : SpringForm::Force);
    // The group index counts from 1, as 0 selects the section image, and it must not exceed the
    // number of groups in the chosen form.
    const SpringGroup& group = groups[static_cast<std::size_t>(options.groupIndex - 1)];
    HdGraphLayout layout = frame;
    const int w = layout.width, h = layout.height;
    if (group.IsConcrete()) {
        layout.originX = layout.frameLeft + w / 4 + 64;
        // Tension strength raises the axis to make room below it. A ratio of -0.1 gives 0.70 of
        // the height instead of 0.75, or 280 pixels plus 32 at a height of 400. A zero peak force
        // makes the ratio non-finite, and the plain 0.75 is used.
        const double ratio = group.concrete.cracking.force / double(group.concrete.peak.force);
        layout.originY = layout.frameTop + 32 +
                         static_cast<int>(std::lround(std::isfinite(ratio) ? (0.5 * ratio + 0.75) * h : 0.75 * h));
    } else if (group.model == SSC) {
        // The origin goes toward the corner away from the curve: lower left for compression only,
        // upper right for tension only below, and near the middle for models with both sides.
        layout.originX = layout.frameLeft + w / 4 + 64;
        layout.originY = layout.frameTop + 32 + 3 * h / 4;
    } else if (group.model == SST) {
        layout.originX = layout.frameLeft + 3 * w / 4;
        layout.originY = layout.frameTop + 32 + h / 4;
    } else {
        layout.originX = layout.frameLeft + w / 2 + 48;
        layout.originY = layout.frameTop + 32 + h / 2;
    }
    ScaleGroup(group, layout);
    HdSketch s(layout);
    const int arrow = (w + h) / 60;
    s.Use(HdPen::Axis);
    s.Arrow({double(layout.frameLeft), double(s.Y0())}, {double(layout.frameRight), double(s.Y0())}, arrow);
    s.Label("D", {double(layout.frameRight + 4), double(s.Y0() - s.FH() / 2)});
    s.Arrow({double(s.X0()), double(layout.frameBottom)}, {double(s.X0()), double(layout.frameTop)}, arrow);
    s.Label("F", {double(s.X0() + 8), double(layout.frameTop)});
    std::string title = "Group " + std::to_string(options.groupIndex) + ": " +
                        (group.IsConcrete() ? "Concrete" : "Steel") +
                        (options.stressStrainMode ? " stress-strain " : " spring force-displacement ") +
                        std::string(CatalogueEntry(group.model).code);
    if (group.model == SSC) title += ", compression only";
    if (group.model == SST) title += ", tension only";
    s.Label(title, {(layout.frameLeft + layout.frameRight) / 2.0, double(layout.frameBottom + 8)}, HdAnchor::TopCentre);
    // Axes and title are already in the sketch, so a group that can't be scaled still shows an
    // empty, named diagram.
    if (UsableScale(layout.scaleX) && UsableScale(layout.scaleY)) {
        if (group.IsConcrete()) {
            DrawConcreteGroup(group, s);
        } else {
            DrawSteelGroup(group, s);
        }
    }
    std::vector<HdItem> drawn = s.Take();
    items.insert(items.end(), drawn.begin(), drawn.end());
}

}  // namespace

// An invalid section scale yields just the notice text, even when a group is selected, and returns
// before the record is read. Otherwise group index 0 gives the section image and a higher one the
// schematic of that group.
std::vector<HdItem> DrawMultiSpringGraph(const HdRecord& record, const HdGraphLayout& layout,
                                         const MultiSpringGraphView& view) {
    HdSketch sketch(layout);
    if (!view.sectionScaleValid) {
        sketch.Label(std::string(kNoSectionImageText), {8, 8});
        return sketch.Take();
    }
    const MultiSpringView spring = MultiSpringAt(WholeRecord(record));
    if (view.groupIndex == 0) {
        DrawSectionImage(spring, view, sketch);
        return sketch.Take();
    }
    std::vector<HdItem> items = sketch.Take();
    DrawGroup(spring, view, layout, items);
    return items;
}

}  // namespace kovra::app
