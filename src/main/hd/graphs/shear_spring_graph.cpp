#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/hd/bearing_record.h"
#include "main/hd/graphs/formulas.h"
#include "main/hd/graphs/sketch.h"
#include "shared/hysteresis/isolator.h"
#include "shared/text/number_text.h"

// The S-type HD graph: a plan of the ring's springs, the axes, and the skeleton of each spring direction, the
// plateau of a sliding bearing, or the strain curve of a rubber bearing. It reads the record and never writes it.

namespace kovra::app {
namespace {

using enum HdModel;

/// The circle with the ring's 2n springs, the first n numbered, and the X and Y arrows.
void DrawPlan(const HdRecord& record, HdSketch& s) {
    const int u = std::min(s.W(), s.H()) >> 3;
    const double c = 16 + u / 2 + u;
    s.Mark({HdMark::Shape::Ring, {int(c), int(c)}, u, 0xFFFFFF});
    s.Use(HdPen::Axis);
    s.Line({c, c + u + u / 2}, {c, c + u});
    s.Line({16, c}, {c - u, c});
    s.Arrow({c, c - u}, {c, 16}, u / 4);
    s.Label("Y", {c + u / 8, 16});
    s.Arrow({c + u, c}, {c + u + u / 2, c}, u / 4);
    s.Label("X", {c + u + u / 2 - s.FH() / 2, c + u / 8});
    s.Use(HdPen::Second);
    const int n = record.SpringCount();
    for (int i = 0; i < 2 * n; ++i) {
        const double angle = i * std::numbers::pi / n;
        const Spot p{c + std::trunc(std::cos(angle) * u), c - std::trunc(std::sin(angle) * u)};
        if (i < n) {
            const std::string number = std::to_string(i + 1);
            if (i < n / 2) {
                s.Label(number, {p.x, p.y - s.FH()});
            } else {
                s.Label(number, {p.x - 4, p.y - s.FH()}, HdAnchor::TopRight);
            }
        }
        s.Zigzag({c, c}, p, 12.0);
    }
}

void DrawAxes(HdSketch& s) {
    const int a = (s.W() + s.H()) / 60;
    s.Use(HdPen::Axis);
    s.Arrow({16, double(s.Y0())}, {double(s.W() + 16), double(s.Y0())}, a);
    s.Arrow({double(s.X0()), double(s.H() + 16)}, {double(s.X0()), 16}, a);
    s.Label("D", {double(s.W() + 20), double(s.Y0() - s.FH() / 2)});
    s.Label("F", {double(s.X0() - (a + s.FH()) / 2), 16});
}

/// SLD: a schematic of the plateaus of sliding, not to scale.
void DrawSliding(const HdRecord& record, HdSketch& s) {
    const double factor = HdAs<SlidingBearingHd>(record).staticFactor;
    const double x0 = s.X0(), y0 = s.Y0();
    const double x1 = s.X0() - s.W() / 8, x2 = s.X0() + s.W() / 8;
    const double yQ = y0 + std::trunc(0.375 * s.H()), yQN = y0 - std::trunc(0.375 * s.H());
    const double yS = factor != 0 ? y0 + std::trunc(0.375 * s.H() * factor) : yQ;
    const double ySN = factor != 0 ? y0 - std::trunc(0.375 * s.H() * factor) : yQN;
    s.Use(HdPen::Curve);
    s.Polyline({Spot{16, yQ}, Spot{x1, yQ}, Spot{x1, yS}, Spot{x2, ySN}, Spot{x2, yQN}, Spot{double(s.W()), yQN}});
    s.Use(HdPen::Guide);
    s.Polyline({Spot{x2, y0}, Spot{x2, yQN}, Spot{x0, yQN}});
    s.Label("d0", {x2, y0}, HdAnchor::TopCentre);
    if (factor != 0) {
        s.Line({x2, ySN}, {x0, ySN});
        s.Label("Q0", {x0 - 4, ySN - s.FH() / 2}, HdAnchor::TopRight);
    }
    s.Label("Qd", {x0 - 4, yQN - s.FH() / 2}, HdAnchor::TopRight);
    s.Polyline({Spot{x1, y0}, Spot{x1, yS}, Spot{x0, yS}});
}

/// The guides and labels of a point of the bearing curve and of its mirror.
void LabelCurvePoint(HdSketch& s, Spot p, Spot mirror, double strain, double force, bool dropPoint) {
    const double x0 = s.X0(), y0 = s.Y0();
    s.Polyline({Spot{x0, p.y}, p, Spot{p.x, y0}});
    s.Polyline({Spot{x0, mirror.y}, mirror, Spot{mirror.x, y0}});
    s.Label(FormatNumber(float(force)), {x0 - 4, p.y - s.FH() / 2}, HdAnchor::TopRight);
    s.Label(FormatNumber(float(-force)), {x0 + 8, mirror.y - s.FH() / 2});
    const std::string_view pattern = dropPoint ? "\b" : "";
    s.Label(FormatNumber(pattern, float(strain)), {p.x, y0}, HdAnchor::TopCentre);
    s.Label(FormatNumber(pattern, float(-strain)), {mirror.x, y0 - s.FH()}, HdAnchor::TopCentre);
}

/// LRB to HTG: the force of a spring pair over the shear strain, from the first strain to the largest, and its
/// point mirror.
void DrawBearingCurve(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<BearingHd>(record);
    const double first = IsOneOf(record.SpringModel(), LRB, LRS, FRB, FRS)
                             ? HdAs<LeadRubberHd>(record).elasticLimit
                             : HdAs<HighDampingRubberHd>(record).elasticLimit;
    const double last = hd.limit;
    // Without a first strain below the largest the curve has no extent.
    if (!(first < last)) return;
    std::vector<Spot> curve{s.Origin()};
    std::vector<Spot> mirror{s.Origin()};
    double force = 0;
    double firstForce = NAN;
    for (int k = 0; k <= 20; ++k) {
        const double strain = first + k * (last - first) / 20;
        force = BearingCurveForce(record, strain);
        if (k == 0) firstForce = force;
        curve.push_back(s.At(strain, force));
        mirror.push_back(s.At(-strain, -force));
    }
    s.Use(HdPen::Curve);
    s.Polyline(curve);
    s.Polyline(mirror);
    s.Use(HdPen::Guide);
    LabelCurvePoint(s, curve.back(), mirror.back(), last, force, true);
    LabelCurvePoint(s, s.At(first, firstForce), s.At(-first, -firstForce), first, firstForce, false);
}

/// One trilinear skeleton per direction of the ring's springs, each as the analysis builds the spring.
void DrawRingSkeletons(const HdRecord& record, HdSketch& s) {
    const auto directions = SpringDirections(record);
    const int n = static_cast<int>(directions.size());
    const double x0 = s.X0(), y0 = s.Y0();
    const int half = s.FH() / 2;
    std::vector<Spot> labelled;
    for (int i = 0; i < n; ++i) {
        const UniaxialHdBuffer spring = SpringRuleView(record, directions[static_cast<std::size_t>(i)]);
        const double k0 = spring.initialStiffness;
        s.Use(HdPen::Guide);
        const double fc = spring.crackForce.positive, fy = spring.yieldForce.positive;
        const Spot c = s.At(fc / k0, fc);
        const double dy = TrilinearYieldDeformation(spring, Side::Positive);
        const Spot y = s.At(dy, fy);
        const Spot e = ClippedLineAtX(s, dy, fy, k0 * spring.postYieldRatio.positive, s.W() + 16, 16, 1e9);
        if (c.x > x0 || c.y < y0) {
            s.Projections(c);
            s.Label(FormatNumber(float(fc)), {x0, c.y - half}, HdAnchor::TopRight);
        }
        s.Projections(y);
        s.Label(FormatNumber(float(fy)), {x0, y.y - half}, HdAnchor::TopRight);

        const double fcN = spring.crackForce.negative, fyN = spring.yieldForce.negative;
        const Spot cN = s.At(fcN / k0, fcN);
        const double dyN = TrilinearYieldDeformation(spring, Side::Negative);
        const Spot yN = s.At(dyN, fyN);
        const Spot l = LineAtX(s, dyN, fyN, k0 * spring.postYieldRatio.negative, 16);
        if (cN.x < x0 || cN.y > y0) {
            s.Projections(cN);
            s.Label(FormatNumber(float(fcN)), {x0 + 8, cN.y - half});
        }
        s.Projections(yN);
        s.Label(FormatNumber(float(fyN)), {x0 + 8, yN.y - half});
        s.Use(HdPen::Curve);
        s.Polyline({e, y, c, cN, yN, l});
        // Directions i and n − i have the same sine, and so the same curve.
        if (i <= n / 2) {
            const std::string label =
                i > 0 && i < n / 2 ? std::to_string(i + 1) + "," + std::to_string(n - i + 1) : std::to_string(i + 1);
            // Where the curves of several directions end together, as an isotropic ring's do, their numbers stand
            // one under the other instead of on top of each other.
            Spot at{e.x + 4, e.y - half};
            while (std::ranges::any_of(labelled,
                                       [&](Spot used) { return used.x == at.x && std::abs(used.y - at.y) < s.FH(); })) {
                at.y += s.FH();
            }
            labelled.push_back(at);
            s.Label(label, at);
        }
    }
    s.Label(FormatNumber(float(s.Key(1))), {s.XOf(s.Key(1)), y0 - s.FH() - 2}, HdAnchor::TopCentre);
    s.Label(FormatNumber(float(s.Key(0))), {s.XOf(s.Key(0)), y0 + 4}, HdAnchor::TopCentre);
}

}  // namespace

std::vector<HdItem> DrawShearSpringGraph(const HdRecord& record, const HdGraphLayout& layout) {
    HdSketch sketch(layout);
    DrawPlan(record, sketch);
    DrawAxes(sketch);
    if (!layout.scaled) return sketch.Take();
    if (!record.IsStrainDependent()) {
        DrawRingSkeletons(record, sketch);
    } else if (record.SpringModel() == SLD) {
        DrawSliding(record, sketch);
    } else {
        DrawBearingCurve(record, sketch);
    }
    return sketch.Take();
}

}  // namespace kovra::app
