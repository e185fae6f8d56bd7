/*
 * Draws the skeleton curves of the damper, brace and wall models into a sketch. DrawDamperModel
 * sets the guide pen and hands the record to the routine for its model. Each routine first adds
 * guide lines and labels, then switches to the curve pen and adds the skeleton, so the order of
 * the pen changes matters. Points come from s.At, which turns model values into pixels, and are
 * then combined with plain pixel offsets. The sampled curves are bounded by kMaxSamples as well as
 * by their end value.
 */
#include <cmath>

#include "formats/hd/damper_models.h"
#include "formats/hd/slip_models.h"
#include "main/hd/graphs/uniaxial_drawings.h"
#include "shared/text/number_text.h"

// The U-type models of codes SBC to VH3, drawn from an origin low on the left: two force-deformation models of
// braces and walls, the dampers whose force follows the velocity, and VED's factor against strain.

namespace kovra::app {
namespace {

using enum HdModel;

// Takes coordinates that are already pixels, where s.At takes a deformation and a force; mixing
// the two up would scale a point twice or not at all.
Spot Px(double x, double y) {
    return {x, y};
}

/// The text without its leading minus.
std::string Unsigned(std::string text) {
    return !text.empty() && text[0] == '-' ? text.substr(1) : text;
}

// The two corners take their deformations from the sketch's keys and their forces from the record.
// The curve rises from the origin through both and then runs flat at the second force, ending 16
// pixels short of W.
void DrawSbc(const SbcHd& hd, HdSketch& s) {
    const double x0 = s.X0(), y0 = s.Y0();
    const int h = s.HalfFH();
    const Spot p1 = s.At(s.Key(0), hd.yieldForce), p2 = s.At(s.Key(1), hd.capForce);
    s.Polyline({Px(x0, p1.y), p1, Px(p1.x, y0)});
    s.Label(FormatNumber("(1+\f)Fy", hd.yieldFactor), {x0 - 4, p1.y - h}, HdAnchor::TopRight);
    s.Label("dy", {p1.x, y0 + 2}, HdAnchor::TopCentre);
    s.Line(Px(x0, p2.y), p2);
    s.Label(FormatNumber("(1+\f)Fy", hd.capFactor), {x0 - 4, p2.y - h}, HdAnchor::TopRight);
    // The label stands at the middle of the segment between the corners, raised by one font height
    // to clear the line.
    s.Label("BK0", {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2 - s.FH()});
    s.Use(HdPen::Thin);
    s.StiffnessArc(s.Origin(), p1, "K0");
    s.Use(HdPen::Curve);
    s.Polyline({s.Origin(), p1, p2, Px(s.W() - 16, p2.y)});
}

// Up to three optional points surround the fixed point pw. A point whose ratio or factor is 0 is
// left out of the guides, the labels and the curve alike, so the three flags must be used
// consistently throughout.
void DrawWp5(const Wp5Hd& hd, HdSketch& s) {
    const double x0 = s.X0(), y0 = s.Y0(), fw = hd.yieldForce;
    const int h = s.HalfFH();
    const bool has1 = hd.firstRatio != 0, has2 = hd.secondRatio != 0, has3 = hd.ultimateFactor != 0;
    const Spot pw = s.At(s.Key(4), fw), p1 = s.At(s.Key(0), hd.firstForceFactor * fw);
    const Spot p2 = s.At(s.Key(1), hd.secondForceFactor * fw), p3 = s.At(s.Key(5), hd.ultimateFactor * fw);
    // The curve ends at zero force, at the deformation of key 2.
    const Spot e = s.At(s.Key(2), 0);
    const auto middle = [](Spot a, Spot b) { return Px((a.x + b.x) / 2, (a.y + b.y) / 2); };
    s.Polyline({Px(x0, pw.y), pw, Px(pw.x, y0)});
    s.Label("Fw", {x0 - 4, pw.y - h}, HdAnchor::TopRight);
    s.Label("dy", {pw.x, y0 + 2}, HdAnchor::TopCentre);
    if (has2) {
        s.Line(Px(x0, p2.y), p2);
        s.Label(FormatNumber("\b\fFw", hd.secondForceFactor), {x0 - 4, p2.y - h}, HdAnchor::TopRight);
        s.Label(FormatNumber("\b\fK0", hd.secondRatio), middle(p2, pw));
    }
    if (has1) {
        s.Line(Px(x0, p1.y), p1);
        s.Label(FormatNumber("\b\fFw", hd.firstForceFactor), {x0 - 4, p1.y - h}, HdAnchor::TopRight);
        // The label belongs to the segment that starts at p1, which ends at p2 when that point
        // exists and otherwise at pw.
        s.Label(FormatNumber("\b\fK0", hd.firstRatio), middle(p1, has2 ? p2 : pw));
    }
    if (has3) {
        s.Line(p3, p3.Moved(20, 0));
        s.Label(FormatNumber("\b\fFw", hd.ultimateFactor), p3.Moved(24, -h));
        s.Label(FormatNumber("\b\fK0", hd.ultimateRatio), middle(p3, e));
    }
    // The segment after pw ends at p3, or directly at the end point e when there is no p3.
    s.Label(FormatNumber("\b\fK0", hd.postYieldRatio), middle(pw, has3 ? p3 : e));
    // The points are added in the order in which the curve passes them. With only the second point
    // present the line is origin, p2, pw, e.
    std::vector<Spot> line{s.Origin()};
    if (has1) line.push_back(p1);
    if (has2) line.push_back(p2);
    line.push_back(pw);
    if (has3) line.push_back(p3);
    line.push_back(e);
    s.Use(HdPen::Thin);
    // line[1] is the first point after the origin, whichever that is; it exists in every case
    // because pw is added unconditionally.
    s.StiffnessArc(s.Origin(), line[1], "K0");
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

// Handles EF1 and EF2 together: both are read through Ef1Hd, and only EF2 is read as Ef2Hd for its
// relief coefficient. EF1 runs on to the right edge, whereas EF2 stops its law at the reference
// point and continues from there with the relief slope.
void DrawExponential(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<Ef1Hd>(record);
    const bool ef2 = record.Model() == EF2;
    const double x0 = s.X0(), y0 = s.Y0(), k0 = hd.initialStiffness;
    const double fy = hd.referenceForce, vy = hd.referenceVelocity, alpha = hd.exponent;
    const int h = s.HalfFH(), fh = s.FH();
    const Spot y = s.At(vy, fy);
    // Exponents 0 and 1 give straight lines and need no separate linear start. Without one, e
    // falls on the origin and the power curve starts from there.
    const bool elastic = alpha > 0 && alpha != 1.0 && k0 > 0;
    const Spot e = elastic ? s.At(hd.linearLimit, hd.linearLimit * k0) : s.Origin();
    if (elastic) {
        s.Polyline({Px(e.x, y0), e, Px(x0, e.y)});
        // Each label is left out when its point lies within one font height of the axis, where it
        // would crowd the origin.
        if (y0 - e.y > fh) s.Label("Fe", {x0 - 4, e.y - h}, HdAnchor::TopRight);
        if (e.x - x0 > fh) s.Label("Ve", {e.x, y0 + 2}, HdAnchor::TopCentre);
    }
    s.Label("Fy", {x0 - 4, y.y - h}, HdAnchor::TopRight);
    // With exponent 0 the curve itself is the horizontal line at Fy, so only the label on the
    // force axis is needed.
    if (alpha != 0) {
        s.Polyline({Px(y.x, y0), y, Px(x0, y.y)});
        s.Label("Vy", {y.x, y0 + 2}, HdAnchor::TopCentre);
    }
    std::vector<Spot> line;
    if (alpha == 0) {
        line = {Px(x0, y.y), ef2 ? y : Px(s.W(), y.y)};
    } else if (alpha == 1.0) {
        line = {s.Origin(), ef2 ? y : LineAtX(s, 0, 0, k0, s.W())};
    } else {
        line = {s.Origin(), e};
        const double end = ef2 ? y.x : s.W();
        for (int k = 0; k < kMaxSamples; ++k) {
            // Samples are spaced in pixels, not in velocity: with e.x = 60 they stand at 64, 80,
            // 96 and so on. DAt turns each pixel back into a velocity for the law, which gives
            // exactly fy at vy.
            const double x = e.x + 4 + 16 * k;
            // Written as a negation so that an end that is not a number stops the loop at once.
            if (!(x < end)) break;
            line.push_back(Px(x, s.YOf(fy * std::pow(s.DAt(x) / vy, alpha))));
        }
        // The samples stop before the reference point, so it is added exactly; the relief line
        // starts there.
        if (ef2) line.push_back(y);
    }
    if (ef2) line.push_back(LineAtX(s, vy, fy, HdAs<Ef2Hd>(record).reliefCoefficient, s.W()));
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

void DrawEfl(const EflHd& hd, HdSketch& s) {
    const double x0 = s.X0(), y0 = s.Y0();
    // The exponent itself falls with the logarithm of the velocity, so v must be above 0. At v = 1
    // the logarithm is 0 and the force is the coefficient.
    const auto force = [&](double v) {
        return hd.coefficient * std::pow(v, hd.exponent - hd.exponentDecay * std::log(v));
    };
    for (double v : {25.0, 50.0}) {
        const Spot q = s.At(v, force(v));
        s.Polyline({Px(q.x, y0), q, Px(x0, q.y)});
        s.Label(FormatNumber(float(force(v))), {x0 - 4, q.y - s.HalfFH()}, HdAnchor::TopRight);
        s.Label(v == 25 ? "25" : "50", {q.x, y0 + 2}, HdAnchor::TopCentre);
    }
    // The curve leaves the origin by a straight line to 0.01, since the law cannot be evaluated at
    // 0.
    std::vector<Spot> line{s.Origin(), s.At(0.01, force(0.01))};
    for (int k = 0; k < kMaxSamples; ++k) {
        const double v = 0.51 + 0.5 * k;
        const Spot p = s.At(v, force(v));
        // Sampling goes on at 0.51, 1.01, 1.51 until a point is less than 16 pixels from the top
        // or past W. The negated test also stops at a point that is not a number.
        if (!(p.y >= 16 && p.x <= s.W())) break;
        line.push_back(p);
    }
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

// Draws stiffness against strain, symmetric about the force axis: flat at k1 up to g1, falling by
// the law up to g2, then flat at k2 for a further 1.5 of strain.
void DrawVed(const VedHd& hd, HdSketch& s) {
    const double x0 = s.X0(), y0 = s.Y0();
    const double k1 = hd.initialStiffness, k2 = hd.finalStiffness, g1 = hd.lowerStrain, g2 = hd.upperStrain;
    // Pixel distances from the origin, so that x0 minus and x0 plus the same distance give the
    // mirrored sides of each box.
    const double p1 = s.XOf(g1) - x0, p2 = s.XOf(g2) - x0, p3 = s.XOf(g2 + 1.5) - x0;
    const double yk1 = s.YOf(k1), yk2 = s.YOf(k2);
    if (g1 != 0) {
        s.Polyline({Px(x0 - p1, y0), Px(x0 - p1, yk1), Px(x0 + p1, yk1), Px(x0 + p1, y0)});
        const std::string text = FormatNumber(float(-g1));
        s.Label(text, {x0 - p1, y0 + 2}, HdAnchor::TopCentre);
        s.Label(Unsigned(text), {x0 + p1, y0 + 2}, HdAnchor::TopCentre);
    }
    s.Line(Px(x0 + p1, yk1), Px(x0 + p3, yk1));
    s.Label(FormatNumber(float(k1)), {x0 + p3 + 4, yk1 - s.HalfFH()});
    s.Polyline({Px(x0 - p2, y0), Px(x0 - p2, yk2), Px(x0 + p2, yk2), Px(x0 + p2, y0)});
    const std::string text = FormatNumber("\b", float(-g2));
    s.Label(text, {x0 - p2, y0 + 2}, HdAnchor::TopCentre);
    s.Label(Unsigned(text), {x0 + p2, y0 + 2}, HdAnchor::TopCentre);
    // The curve runs on along K2 from the box's right end: the number stands above it.
    s.Label(FormatNumber(float(k2)), {x0 + p2 + 4, yk2 - s.FH() - 2});
    s.Use(HdPen::Curve);
    const auto value = [&](double strain) {
        // A g0 other than 0 selects the quadratic g0 - g1·strain - g2·strain²; otherwise the same
        // g1 and g2 serve as factor and exponent of a power law.
        const double v = hd.g0 != 0 ? hd.g0 - (hd.g2 * strain + hd.g1) * strain : hd.g1 * std::pow(strain, -hd.g2);
        return v * hd.stiffnessPerModulus;
    };
    s.Line(s.At(-g1, k1), s.At(g1, k1));
    std::vector<Spot> right{s.At(g1, k1)}, left{s.At(-g1, k1)};
    for (int k = 0; k < kMaxSamples; ++k) {
        // With g1 = 0.5 and g2 = 0.75 the samples are 0.5, 0.6 and 0.7. The left half evaluates
        // the law at the positive strain too, because a power of a negative strain is in general
        // not a number.
        const double strain = g1 + 0.1 * k;
        if (!(strain < g2)) break;
        right.push_back(s.At(strain, value(strain)));
        left.push_back(s.At(-strain, value(strain)));
    }
    // The point at g2 takes k2 itself rather than the law's value, so the curve joins the flat end
    // and the box corner exactly.
    right.insert(right.end(), {s.At(g2, k2), s.At(g2 + 1.5, k2)});
    left.insert(left.end(), {s.At(-g2, k2), s.At(-(g2 + 1.5), k2)});
    s.Polyline(right);
    s.Polyline(left);
}

/// The velocity-power models; the multiplier, where it is not 0, scales every force of the law.
void DrawVelocityPower(const HdRecord& record, HdSketch& s) {
    const double x0 = s.X0(), y0 = s.Y0();
    const int h = s.HalfFH();
    // Keys 0 and 1 are the abscissas of the first and last characteristic points, keys 6 and 7
    // their forces.
    const double v0 = s.Key(0), v1 = s.Key(1), f0 = s.Key(6), f1 = s.Key(7);
    const Spot a = s.At(v0, f0), b = s.At(v1, f1);
    std::vector<Spot> line{s.Origin()};
    switch (record.Model()) {
        case VH1: {
            const auto& hd = HdAs<Vh1Hd>(record);
            const double factor = hd.multiplier != 0 ? hd.multiplier : 1;
            const auto law = [&](double scale, double v) {
                return scale * factor * hd.stressCoefficient * std::pow(v, double(hd.exponent));
            };
            const Spot peak = s.At(1, f0), inner = s.At(v1, f1);
            // Negating both coordinates mirrors a point through the origin, so these lines join
            // the peak to its mirror image by way of the inner point, and to the mirrored inner
            // point.
            s.Polyline({peak, inner, s.At(-1, -f0)});
            s.Line(peak, s.At(-v1, -f1));
            s.Line(inner, Px(inner.x, y0));
            s.Polyline({Px(peak.x, y0), peak, Px(x0, peak.y)});
            s.Label("rmax", {peak.x, y0 + 2}, HdAnchor::TopCentre);
            s.Label("tmax", {x0 - 4, peak.y - h}, HdAnchor::TopRight);
            // One law scaled by a factor, sampled from v0 in steps of 0.01 and closed exactly at
            // 1. With v0 = 0.005 the points run 0.005, 0.015, 0.025 and so on.
            const auto sampled = [&](double scale) {
                std::vector<Spot> curve{s.Origin(), s.At(v0, law(scale, v0))};
                for (int k = 1; k < kMaxSamples && v0 + 0.01 * k < 1; ++k) {
                    curve.push_back(s.At(v0 + 0.01 * k, law(scale, v0 + 0.01 * k)));
                }
                curve.push_back(s.At(1, law(scale, 1)));
                return curve;
            };
            if (hd.firstLoopFactor != 0) s.Polyline(sampled(hd.firstLoopFactor));
            s.Polyline(sampled(hd.innerForceRatio));
            // Replaces the line begun above, since the sampled curve brings its own origin. The
            // scaled copies were added earlier and so keep the guide pen.
            line = sampled(1);
            break;
        }
        case VH2: {
            const auto& hd = HdAs<Vh2Hd>(record);
            const double factor = hd.multiplier != 0 ? hd.multiplier : 1;
            const auto law = [&](double v) {
                // The force is the strain times a modulus that decays as v to the power of minus
                // decayExponent, which merges into the single exponent 1 - decayExponent.
                return factor * hd.modulusCoefficient * std::pow(v, 1 - double(hd.decayExponent));
            };
            s.Polyline({Px(a.x, y0), a, Px(x0, a.y)});
            s.Polyline({Px(b.x, y0), b, Px(x0, b.y)});
            // Three quarters of the way from the origin to the point, so the text sits beside its
            // secant.
            s.Label(FormatNumber("\bt2=\fr", hd.initialModulus), {x0 + 0.75 * (a.x - x0), y0 + 0.75 * (a.y - y0)},
                    HdAnchor::TopRight);
            s.Label(FormatNumber("\b\f%", float(v0 * 100)), {a.x, y0 + 2}, HdAnchor::TopCentre);
            s.Label(FormatNumber("\b", float(f0)), {x0 - 4, a.y - h}, HdAnchor::TopRight);
            s.Label(FormatNumber("\b\f%", float(v1 * 100)), {b.x, y0 + 2}, HdAnchor::TopCentre);
            s.Label(FormatNumber("\b", float(f1)), {x0 - 4, b.y - h}, HdAnchor::TopRight);
            s.Label(FormatNumber("\bt2=\fr", float(hd.modulusCoefficient * std::pow(v1, -double(hd.decayExponent)))),
                    {x0 + 0.75 * (b.x - x0) + 4, y0 + 0.75 * (b.y - y0)});
            s.Line(s.Origin(), s.At(1.25 * v0, law(1.25 * v0)));
            s.Line(s.Origin(), s.At(1.5 * v0, law(1.5 * v0)));
            line.push_back(a);
            // The step is 1 % of v0, not a fixed amount: with v0 = 0.5 the samples are 0.5, 0.505,
            // 0.51. The line then goes through b and returns to the origin along its secant.
            for (int k = 0; k < kMaxSamples && v0 * (1 + 0.01 * k) < v1; ++k) {
                line.push_back(s.At(v0 * (1 + 0.01 * k), law(v0 * (1 + 0.01 * k))));
            }
            line.insert(line.end(), {b, s.Origin()});
            break;
        }
        default: {
            const auto& hd = HdAs<Vh3Hd>(record);
            const double factor = hd.multiplier != 0 ? hd.multiplier : 1;
            const auto law = [&](double v) { return factor * hd.stressCoefficient * std::pow(v, double(hd.exponent)); };
            const Spot p = s.At(v1, law(v1));
            s.Label(FormatNumber("\bt3=", hd.stressCoefficient) + FormatNumber("\\(v)exp(\f)", hd.exponent),
                    {p.x - 20, p.y - s.FH() - 8}, HdAnchor::TopRight);
            s.Polyline({Px(x0, p.y), p, Px(p.x, y0)});
            s.Label(FormatNumber("\b", float(law(v1))), {x0 - 4, p.y - h}, HdAnchor::TopRight);
            s.Label(FormatNumber("\b", float(v1)), {p.x, y0 + 2}, HdAnchor::TopCentre);
            line.push_back(a);
            // Starts at k = 1 because a already stands at v0.
            for (int k = 1; k < kMaxSamples && v0 + 0.01 * k < v1; ++k)
                line.push_back(s.At(v0 + 0.01 * k, law(v0 + 0.01 * k)));
        }
    }
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

}  // namespace

void DrawDamperModel(const HdRecord& record, HdSketch& sketch) {
    sketch.Use(HdPen::Guide);
    switch (record.Model()) {
        case SBC: return DrawSbc(HdAs<SbcHd>(record), sketch);
        case WP5: return DrawWp5(HdAs<Wp5Hd>(record), sketch);
        case EF1:
        case EF2: return DrawExponential(record, sketch);
        case EFL: return DrawEfl(HdAs<EflHd>(record), sketch);
        case VED: return DrawVed(HdAs<VedHd>(record), sketch);
        // Every other code lands here, and DrawVelocityPower in turn reads any code but VH1 and
        // VH2 as VH3, so callers must pass only this family of models.
        default: return DrawVelocityPower(record, sketch);
    }
}

}  // namespace kovra::app
