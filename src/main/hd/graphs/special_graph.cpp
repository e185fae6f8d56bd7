/*
 * Draws the skeleton curves, guide lines and labels of models that need their own geometry, with
 * one painter per model or per group of related models. DrawSpecialModel picks the painter from
 * the record's model; the painter takes forces and ratios from the record and further values from
 * the layout's key slots, whose meaning differs between painters. Everything is appended to the
 * shared sketch, whose pen stays in force until it is changed, so the order of the Use calls
 * matters. Small samplers turn formulas into points for the painters.
 */
#include <cmath>
#include <functional>

#include "formats/hd/axial_models.h"
#include "formats/hd/brace_models.h"
#include "formats/hd/curved_models.h"
#include "formats/hd/kinematic_models.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/slip_models.h"
#include "formats/hd/soil_models.h"
#include "main/hd/graphs/uniaxial_drawings.h"
#include "shared/text/number_text.h"

// The U-type models whose skeleton is not a chain of crack, yield and ultimate points: interaction, hardening,
// bounded, one-sided, brace, slip, concrete, multi-linear and soil models. Curves that are stepped along a parameter
// stop after `kMaxSamples` samples whatever the step.

namespace kovra::app {
namespace {

using enum HdModel;

// A spot given directly in pixels, where HdSketch::At takes a deformation and a force.
Spot Px(double x, double y) {
    return {x, y};
}

/// Samples M(N) from `from` toward `to`: first a fortieth of the way, then every twentieth while short of `to`.
void SampleInteraction(const HdSketch& s, std::vector<Spot>& line, double from, double to,
                       const std::function<double(double)>& moment) {
    // The span is signed, so the same loop runs upward or downward. From 0 to 100 it samples 2.5,
    // 7.5 and so on up to 97.5, if the sample cap allows that many.
    const double span = to - from;
    for (int k = 0; k < kMaxSamples; ++k) {
        const double n = from + (0.025 + 0.05 * k) * span;
        // The end itself is not sampled, so callers add both end points. Written as a negation,
        // the test also stops at once when the span is zero or NaN.
        if (!(span > 0 ? n < to : n > to)) break;
        line.push_back(s.At(moment(n), n));
    }
}

// Draws the interaction of moment and axial force: moments run along the horizontal axis and axial
// forces along the vertical one, so spots are built as At(moment, force). The balance points B and
// B' join the half toward the compression limit C to the half toward the tension limit T. Both
// sides share C and T, which lie on the force axis at zero moment.
void DrawInteraction(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<InteractionHd>(record);
    const double x0 = s.X0(), y0 = s.Y0();
    const int h = s.HalfFH();
    const double mb = hd.yieldForce.positive, mbN = hd.yieldForce.negative;
    const double nb = hd.balanceForce.positive, nbN = hd.balanceForce.negative;
    const double nt = hd.tensionLimit, nc = hd.compressionLimit;
    const Spot b = s.At(mb, nb), bN = s.At(mbN, nbN), t = s.At(0, nt), c = s.At(0, nc);
    s.Polyline({Px(bN.x, y0), bN, Px(x0, bN.y)});
    s.Polyline({Px(x0, b.y), b, Px(b.x, y0)});
    s.Label("Nb", {x0 - 4, b.y - h}, HdAnchor::TopRight);
    s.Label("B", {b.x + 4, b.y - h});
    s.Label("Mb", {b.x, y0 + 2}, HdAnchor::TopCentre);
    // With equal balance forces on both sides the two labels would name the same level, so the
    // second is left out.
    if (nbN != nb) s.Label("Nb'", {x0 + 4, bN.y - h});
    s.Label("B'", {bN.x - 4, bN.y - h}, HdAnchor::TopRight);
    s.Label("Mb'", {bN.x, y0 - s.FH() - 2}, HdAnchor::TopCentre);
    s.Label("T", {x0 + 4, t.y});
    s.Label("C", {x0 + 4, c.y - s.FH()});
    // LinearCurves straightens both halves of the curve, LinearAboveBalance just the half from the
    // balance points to C.
    const bool linearAbove = record.Has(HdRecordFlag::LinearAboveBalance) || record.Has(HdRecordFlag::LinearCurves);
    const bool linear = record.Has(HdRecordFlag::LinearCurves);

    if (record.Has(HdRecordFlag::HasCrackPoint)) {
        // AM2 uses this pair as moments at the balance force. AM1 multiplies it by an axial force
        // to get a moment, so there it acts as a slope.
        const double my = hd.crackForce.positive, myN = hd.crackForce.negative;
        std::vector<Spot> yieldLine;
        if (record.Model() == AM2) {
            const auto& am2 = HdAs<Am2Hd>(record);
            const Spot y1 = s.At(my, nb), y1N = s.At(myN, nbN);
            s.Line(y1, Px(y1.x, y0));
            s.Line(y1N, Px(y1N.x, y0));
            s.Label("My1", {y1.x, y0 + 2}, HdAnchor::TopCentre);
            s.Label("My1'", {y1N.x, y0 - s.FH() - 2}, HdAnchor::TopCentre);
            s.Use(HdPen::Second);
            if (linearAbove) {
                s.Polyline({y1, c, y1N});
            } else {
                std::vector<Spot> up{y1};
                // The crack moment falls with the square of the distance from the balance force.
                // The sampler stops short of nc, and the limit point pushed afterwards closes the
                // line at C whatever the coefficient in the record gives there.
                SampleInteraction(s, up, nb, nc,
                                  [&](double n) { return my - am2.crackAboveBalance.positive * (n - nb) * (n - nb); });
                up.push_back(c);
                std::vector<Spot> upN{y1N};
                SampleInteraction(s, upN, nbN, nc, [&](double n) {
                    return myN - am2.crackAboveBalance.negative * (n - nbN) * (n - nbN);
                });
                upN.push_back(c);
                s.Polyline(up);
                s.Polyline(upN);
            }
            if (linear) {
                s.Polyline({y1, t, y1N});
            } else {
                std::vector<Spot> down{y1};
                SampleInteraction(s, down, nb, nt,
                                  [&](double n) { return my - am2.crackBelowBalance.positive * (nb - n) * (nb - n); });
                down.push_back(t);
                std::vector<Spot> downN{y1N};
                SampleInteraction(s, downN, nbN, nt, [&](double n) {
                    return myN - am2.crackBelowBalance.negative * (nbN - n) * (nbN - n);
                });
                downN.push_back(t);
                s.Polyline(down);
                s.Polyline(downN);
            }
        } else {
            const auto& am1 = HdAs<Am1Hd>(record);
            const Spot y1 = s.At(am1.crackLimit.positive * my, am1.crackLimit.positive);
            const Spot y1N = s.At(am1.crackLimit.negative * myN, am1.crackLimit.negative);
            // The crack moment at the balance force, measured from the axial force at which the
            // crack line meets zero moment. With nb = 500, crackOrigin = -100 and my = 0.2 it is
            // 600 * 0.2 = 120.
            const double mc = (nb - am1.crackOrigin) * my, mcN = (nbN - am1.crackOrigin) * myN;
            s.Line(s.At(mc, nb), s.At(mc, 0));
            s.Label("Mc", {s.XOf(mc), y0 + 2}, HdAnchor::TopCentre);
            s.Line(s.At(mcN, nbN), s.At(mcN, 0));
            s.Label("Mc'", {s.XOf(mcN), y0 - s.FH() - 2}, HdAnchor::TopCentre);
            s.Use(HdPen::Second);
            s.Polyline({y1, s.At(0, am1.crackOrigin), y1N});
        }
        s.Use(HdPen::Guide);
    }

    s.Use(HdPen::Curve);
    if (linearAbove) {
        s.Polyline({b, c, bN});
    } else {
        // Each side starts at its own balance point and follows m - k * (n - n0)² toward C. With m
        // = 200, k = 0.001 and n0 = 500, the force 700 gives 200 - 0.001 * 40000 = 160.
        for (const auto& [point, m, n0, k] : {std::tuple{b, mb, nb, double(hd.yieldAboveBalance.positive)},
                                              std::tuple{bN, mbN, nbN, double(hd.yieldAboveBalance.negative)}}) {
            std::vector<Spot> line{point};
            SampleInteraction(s, line, n0, nc, [&](double n) { return m - k * (n - n0) * (n - n0); });
            line.push_back(c);
            s.Polyline(line);
        }
    }
    if (linear) {
        s.Polyline({b, t, bN});
    } else {
        for (const auto& [point, m, n0, k] : {std::tuple{b, mb, nb, double(hd.yieldBelowBalance.positive)},
                                              std::tuple{bN, mbN, nbN, double(hd.yieldBelowBalance.negative)}}) {
            std::vector<Spot> line{point};
            SampleInteraction(s, line, n0, nt, [&](double n) { return m - k * (n0 - n) * (n0 - n); });
            line.push_back(t);
            s.Polyline(line);
        }
    }
}

// The skeleton runs through yield Y, the end H of the yield segment and the ultimate point U. The
// segment ends h and g are multiples of the yield deformation, while slots 6 and 7 hold the forces
// at H and H'. A zero g or gN means that side has no hardening part and stays level beyond H or
// H'.
void DrawRo4(const Ro4Hd& hd, HdSketch& s) {
    const double x0 = s.X0();
    const double dy = s.Key(0), dyN = s.Key(1), du = s.Key(4), duN = s.Key(5), fh = s.Key(6), fhN = s.Key(7);
    const double h = hd.yieldSegmentEnd.positive, hN = hd.yieldSegmentEnd.negative;
    const double g = hd.hardeningEnd.positive, gN = hd.hardeningEnd.negative;
    const double fu = hd.ultimateForce.positive, fuN = hd.ultimateForce.negative;
    const double p = hd.hardeningExponent;
    const Spot y = s.At(dy, hd.yieldForce.positive), yN = s.At(dyN, hd.yieldForce.negative);
    const Spot hp = s.At(h * dy, fh), hpN = s.At(hN * dyN, fhN);
    const Spot u = s.At(du, fu), uN = s.At(duN, fuN);
    if (gN != 0) {
        s.Projections(uN);
        s.NegativeLabels(uN, "G'dy'", "U'", "U'Fy'");
    }
    s.Projections(hpN);
    s.NegativeLabels(hpN, "h'dy'", "H'", "");
    s.Projections(yN);
    s.NegativeLabels(yN, "dy'", "Y'", "Fy'");
    s.Projections(y);
    s.PositiveLabels(y, "dy", "Y", "Fy");
    s.Projections(hp);
    s.PositiveLabels(hp, "hdy", "H", "");
    if (g != 0) {
        s.Projections(u);
        s.PositiveLabels(u, "Gdy", "U", "");
        s.Label("UFy", {x0 - 2 * s.FH(), u.y - s.HalfFH()});
    }
    s.Use(HdPen::Thin);
    s.StiffnessArc(s.Origin(), y, "K0");

    std::vector<Spot> line;
    // The points are collected from the left edge to the right one, so the negative side comes
    // first and runs from U' back to H'.
    if (gN != 0) {
        line = {Px(16, uN.y), uN};
        // An exponent of 1 or less adds no samples and leaves a straight line between H' and U'.
        if (p > 1) {
            const double c = (fuN - fhN) / std::pow(gN - hN, p);
            // Starts at 1 because U' is already in the line. The test inside the loop ends it
            // before H', which is added once for both cases below.
            for (int k = 1; k < kMaxSamples; ++k) {
                const double t = gN - 0.05 * k * (gN - hN);
                if (!(t > hN)) break;
                line.push_back(s.At(t * dyN, fuN - c * std::pow(gN - t, p)));
            }
        }
    } else {
        line = {Px(16, hpN.y)};
    }
    line.insert(line.end(), {hpN, yN, y, hp});
    if (g != 0) {
        if (p > 1) {
            // Scales the power curve so that it passes through H at t = h and reaches U at t = g.
            // With h = 2, g = 10, p = 2, fh = 100 and fu = 150, c is 50 / 64, and t = 6 gives 150
            // - 0.78125 * 16 = 137.5.
            const double c = (fu - fh) / std::pow(g - h, p);
            for (int k = 0; k < kMaxSamples; ++k) {
                const double t = h + 0.05 * k * (g - h);
                if (!(t < g)) break;
                line.push_back(s.At(t * dy, fu - c * std::pow(g - t, p)));
            }
        }
        line.insert(line.end(), {u, Px(s.W() + 16, u.y)});
    } else {
        line.push_back(Px(s.W() + 16, hp.y));
    }
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

// The skeleton climbs from yield Y to U, which lies on a sloping bound line, and follows that line
// from there. The bounds are drawn across the width first; for LY3 the corner points of the
// elastic range are added before the guides and the curve.
void DrawBounded(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<Ly2Hd>(record);
    const double x0 = s.X0(), k0 = hd.initialStiffness;
    const int fh = s.FH();
    const double fy = hd.yieldForce.positive, fyN = hd.yieldForce.negative;
    const double dy = s.Key(0), dyN = s.Key(1), du = s.Key(4), duN = s.Key(5);
    const double up = hd.boundForceRatio.positive, upN = hd.boundForceRatio.negative;
    const double a = hd.boundRatio.positive, aN = hd.boundRatio.negative;
    // A bound meets the force axis at up * fy and rises with the share a of the initial stiffness.
    // The negative bound has its own pair of ratios, so the two lines need not be parallel.
    const auto bound = [&](double d) { return up * fy + a * k0 * d; };
    const auto boundN = [&](double d) { return upN * fyN + aN * k0 * d; };
    const double left = x0 - s.W() / 2, right = x0 + s.W() / 2;
    const Spot l = Px(left, s.YOf(boundN(s.DAt(left))));
    const Spot r = Px(right, s.YOf(bound(s.DAt(right))));
    s.Use(HdPen::Thin);
    s.Line(Px(left, s.YOf(bound(s.DAt(left)))), r);
    s.Label("UFy", {x0 - 4, s.YOf(bound(0)) - fh}, HdAnchor::TopRight);
    s.Line(l, Px(right, s.YOf(boundN(s.DAt(right)))));
    s.Label("U'Fy", {x0 + 4, s.YOf(boundN(0)) + 4});
    if (record.Model() == LY3) {
        const auto& ly3 = HdAs<Ly3Hd>(record);
        for (Side side : kSides) {
            const bool positive = side == Side::Positive;
            const double e = ly3.elasticRangeFactor[side];
            const double u = positive ? up : upN, ratio = positive ? a : aN, d = positive ? dy : dyN;
            const double f = positive ? fy : fyN;
            const auto onBound = [&](double x) { return positive ? bound(x) : boundN(x); };
            // D lies on the force axis at (1 - e) * f. E is where a line of slope -e * k0 through
            // D meets the bound, and P is where the line of slope +e * k0 does. With e = 0.5, u =
            // 0.8, ratio = 0.1, d = 10, k0 = 10 and f = 100, D is at 50, E at (-5, 75) and P at
            // (7.5, 87.5). The formulas rest on f = k0 * d, and e must differ from the bound ratio
            // for P to exist.
            const double de = (1 - e - u) * d / (ratio + e), dp = (u + e - 1) * d / (e - ratio);
            const std::string prime = positive ? "" : "'";
            const Spot pe = s.At(de, onBound(de)), pd = s.At(0, f - e * k0 * d), pp = s.At(dp, onBound(dp));
            s.Polyline({pe, pd, pp});
            s.Label("E" + prime, pe.Moved(4, -fh));
            s.Label("D" + prime, pd.Moved(4, 0));
            s.Label("P" + prime, pp.Moved(4, -fh));
        }
    }
    const Spot y = s.At(dy, fy), yN = s.At(dyN, fyN), u = s.At(du, bound(du)), uN = s.At(duN, boundN(duN));
    s.Use(HdPen::Guide);
    s.Projections(yN);
    s.NegativeLabels(yN, "dy'", "Y'", "Fy'");
    s.Projections(y);
    s.PositiveLabels(y, "dy", "Y", "Fy");
    s.Use(HdPen::Thin);
    s.Label("B'K0", {(uN.x + yN.x) / 2 - fh, (uN.y + yN.y) / 2 - fh});
    s.Label("A'K0", {(l.x + uN.x) / 2 - fh, (l.y + uN.y) / 2 + 4});
    s.Label("BK0", {(y.x + u.x) / 2 - fh, (y.y + u.y) / 2 + 4});
    s.Label("AK0", {(u.x + r.x) / 2 - fh, (u.y + r.y) / 2 - fh});
    s.StiffnessArc(s.Origin(), y, "K0");
    s.Use(HdPen::Curve);
    s.Polyline({l, uN, yN, y, u, r});
}

// The positive side yields at Y and stays level. The negative side depends on the sign of the
// tension yield ratio: it either goes on from Y' along a line or falls back to zero force.
void DrawAe1(const AxialStiffnessHd& hd, HdSketch& s) {
    const double x0 = s.X0(), y0 = s.Y0(), k0 = hd.initialStiffness;
    const int h = s.HalfFH(), fh = s.FH();
    const double fy = hd.yieldForce.positive, fyN = hd.yieldForce.negative;
    const double dy = s.Key(0), dyN = s.Key(1), z = s.Key(2);
    const Spot y = s.At(dy, fy), yN = s.At(dyN, fyN);
    s.Projections(yN);
    s.Label("Y'", yN.Moved(-4, 4));
    s.Label("Fy'", {x0 + 8, yN.y - h});
    s.Label("dy'", {yN.x, y0 - fh}, HdAnchor::TopCentre);
    s.Projections(y);
    s.Label("Y", y.Moved(-8, -fh));
    s.Label("Fy", {x0 - fh - 10, y.y - h});
    s.Label("dy", {y.x, y0 + 2}, HdAnchor::TopCentre);
    s.Use(HdPen::Thin);
    const int r = s.W() / 32;
    s.Arc(s.Origin(), r, Px(x0 + r, y0), y);
    s.Label("K0", {x0 + r, y0 - fh});
    s.Use(HdPen::Curve);
    const Spot end = Px(s.Layout().clientWidth - 32, y.y);
    const double b = hd.tensionYieldRatio;
    // A ratio of zero or more continues from Y' to column 32 with that share of k0. A negative
    // ratio lets the force drop to zero at the deformation from slot 2 and then follows the axis
    // to the left.
    if (b >= 0) {
        s.Polyline({LineAtX(s, dyN, fyN, b * k0, 32), yN, s.Origin(), y, end});
    } else {
        s.Polyline({yN, s.Origin(), y, end});
        s.Polyline({yN, s.At(z, 0), Px(32, y0)});
    }
}

// Draws the tension side through Y', the closing point C and, for AS2, a further point P. Slots 2
// and 6 hold the forces of C and P, slots 3 and 4 their deformations.
void DrawOneSided(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<As1Hd>(record);
    const bool as2 = record.Model() == AS2;
    const double x0 = s.X0(), y0 = s.Y0(), k0 = hd.initialStiffness;
    const int h = s.HalfFH(), fh = s.FH();
    const double fy = hd.yieldForce.positive, fyN = hd.yieldForce.negative;
    const double dy = s.Key(0), dyN = s.Key(1);
    const Spot yN = s.At(dyN, fyN);
    s.Projections(yN);
    s.Label("Y'", yN.Moved(-4, 4));
    s.Label("Fy'", {x0 + 8, yN.y - h});
    s.Label("dy'", {yN.x, y0 - fh}, HdAnchor::TopCentre);
    const double factor = hd.closingFactor;
    const Spot c = s.At(s.Key(3), s.Key(2));
    s.Projections(c);
    s.Label("C", {c.x + 12, c.y - h});
    s.Label(factor != 1 ? FormatNumber("\b\fFy'", float(factor)) : "Fy'", {x0 - 4, c.y - h}, HdAnchor::TopRight);
    s.Label(FormatNumber("\fdy'", float(factor * hd.tensionRatio)), {c.x, y0}, HdAnchor::TopCentre);
    if (as2) {
        const Spot p = s.At(s.Key(4), s.Key(6));
        s.Projections(p);
        s.Label("P", {p.x + 12, p.y - h});
        s.Label(FormatNumber("\fFy'", HdAs<As2Hd>(record).targetFactor), {x0 - 4, p.y - h}, HdAnchor::TopRight);
    }
    // The two models encode a closed side without yielding differently: AS2 by a ratio of 1 or
    // more, AS1 by a ratio of 0.
    const bool yields = as2 ? hd.closedRatio < 1 : hd.closedRatio != 0;
    Spot top;
    if (yields) {
        top = s.At(dy, fy);
        s.Line(Px(top.x, y0), top);
        s.Line(Px(x0, top.y), Px(s.W(), top.y));
        s.Label("Y", top.Moved(-8, -fh));
        s.Label("Fy", {x0 - fh - 10, top.y - h});
    } else {
        // Without yielding the elastic line is followed up to row 32. If it would pass the right
        // edge before that, it ends at column W instead; the negated test also takes this way when
        // the position is NaN.
        top = Px(s.XOf(s.FAt(32) / k0), 32);
        if (!(top.x <= s.W())) top = Px(s.W(), s.YOf(k0 * s.DAt(s.W())));
    }
    s.Use(HdPen::Thin);
    const int r = s.W() / 32;
    s.Arc(s.Origin(), r, Px(x0 + r, y0), top);
    s.Label("K0", {x0 + r, y0 - fh});
    std::vector<Spot> line;
    const double b = hd.tensionYieldRatio * k0;
    if (b >= 0) {
        line.push_back(LineAtX(s, dyN, fyN, b, 32));
    } else {
        // A negative slope brings the force from Y' back to zero: with dyN = -10, fyN = -100 and b
        // = -5 this happens at -10 - 20 = -30.
        const Spot z = s.At(dyN - fyN / b, 0);
        // The run along the axis is added when the zero point lies to the right of column 24;
        // otherwise the line would turn back on itself.
        if (z.x >= 25) line.push_back(Px(24, y0));
        line.push_back(z);
    }
    line.insert(line.end(), {yN, s.Origin(), top});
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

/// Samples a brace curve to the right of `start`, at pixel steps that grow by 4: x0 + 4, x0 + 12, x0 + 24 …
void SampleBrace(const HdSketch& s, std::vector<Spot>& line, Spot start, const std::function<double(double)>& force) {
    // The growing steps put the samples close together near the start, where a buckling curve
    // bends most, and far apart further out.
    double x = start.x;
    for (int k = 1; k < kMaxSamples; ++k) {
        x += 4 * k;
        if (!(x < s.W() + 16)) break;
        const double f = force(s.DAt(x));
        // A force that is not finite, such as the root of a negative number, is left out
        // altogether. The line then joins its neighbours, where a spot that is none would break
        // it.
        if (std::isfinite(f)) line.push_back(Px(x, s.YOf(f)));
    }
}

// Force labels are multiples of the tension yield force, hence -1 at A0. The curve runs from A0 in
// tension to buckling at B0 and then down the buckling curve; SSB inserts the slip of a connection
// with play in between.
void DrawBrace(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<StbHd>(record);
    const bool ssb = record.Model() == SSB;
    const double x0 = s.X0(), y0 = s.Y0();
    const int h = s.HalfFH(), fh = s.FH();
    const double fy = hd.bucklingForce, fyN = hd.tensionYieldForce;
    const double dyN = s.Key(1), v0 = s.Key(0);
    const double again = hd.bucklingRatio, first = hd.firstBucklingRatio, b = hd.firstBucklingFactor;
    // Half of the play lies on either side of zero, so each direction is shifted by this half.
    const double play = ssb ? 0.5 * HdAs<SsbHd>(record).play : 0;
    const double threshold = ssb ? HdAs<SsbHd>(record).slipRatio : 0;
    const double slope = hd.curves.bucklingSlope, constant = hd.curves.bucklingConstant;
    const Spot a0 = s.At(dyN - play, fyN);
    s.Projections(a0);
    s.Label("A0", a0.Moved(-4, 4));
    s.Label("-1", {x0 + 8, a0.y - h});
    s.Label("-1", {a0.x - fh, y0 - fh});
    // With a factor above 1 the first buckling force is raised over the later ones, and the curve
    // of the later bucklings is drawn as a guide. It starts at the ratio `again`.
    if (b > 1) {
        // The play is used up before buckling just when the slip force is reached first, so the
        // shift depends on the ratio being above the threshold. The same rule places B0 below.
        const double db = v0 + (ssb && again > threshold ? play : 0);
        const Spot from = s.At(db, -fyN * again);
        s.Line(Px(x0, from.y), from);
        s.Label(FormatNumber(float(again)), {x0 - 4, from.y - h}, HdAnchor::TopRight);
        std::vector<Spot> guide{from};
        SampleBrace(s, guide, from,
                    [&](double d) { return -fyN / std::sqrt(((d - db) / -dyN + again) * slope + constant); });
        s.Polyline(guide);
    }
    const double db2 = b * v0 + (ssb && first > threshold ? play : 0);
    const Spot b0 = s.At(db2, fy);
    s.Line(b0, Px(x0, b0.y));
    s.Label("B0", b0.Moved(-8, -fh));
    s.Label(FormatNumber(float(first)), {x0 - 4, b0.y - h}, HdAnchor::TopRight);
    std::vector<Spot> line{Px(32, a0.y), a0};
    if (ssb) {
        const double ns = HdAs<SsbHd>(record).slipForce;
        for (double f : {ns, -ns}) {
            const double y = s.YOf(f);
            s.Line(Px(32, y), Px(s.W(), y));
            s.Label("Ns", {double(s.W() + 4), y - h});
        }
        // The elastic deformation at which the slip force is reached. With dyN = -10, a threshold
        // of 0.2 and a half play of 3 it is 2, so the negative slip runs from -5 to -2.
        const double slip = -dyN * threshold;
        const Spot s1 = s.At(-(slip + play), -ns), s2 = s.At(-slip, -ns);
        // A brace that buckles before it slips has no positive plateau. Both spots then stay on
        // B0, and the repeated points do not change the line.
        Spot s3 = b0, s4 = b0;
        if (first > threshold) {
            s3 = s.At(slip, ns);
            s4 = s.At(slip + play, ns);
            // The elastic lines moved by the half play to either side; together with the two slip
            // levels they outline the slip loop.
            s.Line(s.At(play - slip, -ns), s4);
            s.Line(s.At(slip - play, ns), s1);
        } else {
            s.Line(s1, s.At(-dyN * first - play, fy));
        }
        line.insert(line.end(), {s1, s2, s3, s4});
    }
    line.push_back(b0);
    SampleBrace(s, line, b0,
                [&](double d) { return -fyN * b / std::sqrt(((d - db2) / -dyN + again) * slope + constant); });
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

/// The guide parallelogram of a slip model and its two slip levels.
void DrawSlipGuides(HdSketch& s, Spot start, Spot viaA, Spot viaB, Spot end, double fu, double fuN) {
    s.Polyline({start, viaA, end});
    s.Polyline({start, viaB, end});
    for (double f : {fu, fuN}) {
        const double y = s.YOf(f);
        s.Line(Px(32, y), Px(s.W(), y));
        s.Label("Ns", {double(s.W() + 4), y - s.HalfFH()});
    }
}

// The spring slides between two slip levels, then climbs with the reduced stiffness ratio * k0
// until it meets the full stiffness again, and goes on to yield.
void DrawBs4(const Bs4Hd& hd, HdSketch& s) {
    const double k0 = hd.initialStiffness;
    const double fy = hd.yieldForce.positive, fyN = hd.yieldForce.negative;
    const double fu = hd.slideForce.positive, fuN = hd.slideForce.negative;
    const double du = s.Key(4), duN = s.Key(5), slip = hd.slipDisplacement, ratio = hd.slideRatio;
    const Spot y = s.At(s.Key(0), fy), yN = s.At(s.Key(1), fyN);
    s.Projections(yN);
    s.Label("Y'", yN.Moved(-4, 4));
    s.Projections(y);
    s.Label("Y", y.Moved(-s.HalfFH(), -s.FH()));
    // Where the sliding line of slope ratio * k0 from (du, fu) meets the line of slope k0 that
    // starts half a slip further on. With slip = 8, ratio = 0.2 and k0 = 10, u is 5 and v is 10,
    // and k0 gives the same 10 * (5 - 4). The pair w and vq repeats this for the whole slip. The
    // ratio must differ from 1, or the two lines are parallel.
    const double u = slip / 2 / (1 - ratio), v = u * ratio * k0, w = slip / (1 - ratio), vq = w * ratio * k0;
    // The guide starts half a slip before du, so its far corner lies at w less that half.
    const double q = w - slip / 2;
    DrawSlipGuides(s, s.At(duN - q, fuN - vq), s.At(duN + slip / 2, fuN), s.At(du - slip / 2, fu),
                   s.At(du + q, fu + vq), fu, fuN);
    const int right = s.Layout().clientWidth - 16;
    const Spot start =
        hd.postYieldRatio.negative != 0 ? LineAtX(s, s.Key(1), fyN, hd.postYieldRatio.negative * k0, 16) : Px(16, yN.y);
    const Spot end = hd.postYieldRatio.positive != 0 ? LineAtX(s, s.Key(0), fy, hd.postYieldRatio.positive * k0, right)
                                                     : Px(right, y.y);
    s.Use(HdPen::Curve);
    s.Polyline({start, yN, s.At(duN - u, fuN - v), s.At(duN, fuN), s.At(du, fu), s.At(du + u, fu + v), y, end});
}

// Slides like BS4, but the end of sliding is set by a bearing line at a given offset from zero,
// and there is no yield point.
void DrawEs2(const Es2Hd& hd, HdSketch& s) {
    const double k0 = hd.initialStiffness;
    const double fu = hd.slideForce.positive, fuN = hd.slideForce.negative;
    const double du = s.Key(4), duN = s.Key(5), offset = hd.bearingOffset, ratio = hd.slideRatio;
    // g is the way past du at which the sliding slope meets the bearing line. With offset = 4,
    // ratio = 0.2, k0 = 10 and du = 3 at fu = 30, g is 5 and v is 10: the corner (8, 40) also lies
    // on the bearing line, as 4 + 40 / 10 = 8. This holds while du equals fu / k0.
    const double g = offset / (1 - ratio), v = g * ratio * k0, w = hd.slipDisplacement / (1 - ratio);
    const double vq = w * ratio * k0;
    DrawSlipGuides(s, s.At(duN - w + offset, fuN - vq), s.At(duN + offset, fuN), s.At(du - offset, fu),
                   s.At(du + w - offset, fu + vq), fu, fuN);
    const Spot outer = s.At(du + g, fu + v), outerN = s.At(duN - g, fuN - v);
    s.Use(HdPen::Curve);
    s.Polyline({outerN, s.At(duN, fuN), s.At(du, fu), outer});
    // The bearing lines of stiffness K0 through (±offset, 0), from the edges of the graph.
    s.Line(Px(s.XOf(offset + s.FAt(16) / k0), 16), outer);
    const double bottom = s.Layout().clientHeight - 16;
    s.Line(Px(s.XOf(-offset + s.FAt(bottom) / k0), bottom), outerN);
}

// The side of fc is drawn upward and to the right, the side of ft downward and to the left. The
// point A before C and the descent to U are both optional, and the final line is put together from
// the points that apply.
void DrawAc2(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<Ac2Hd>(record);
    const double x0 = s.X0(), y0 = s.Y0(), k0 = hd.initialStiffness;
    const int h = s.HalfFH(), fh = s.FH();
    const double fc = hd.yieldForce.positive, ft = hd.yieldForce.negative;
    const double dc = s.Key(0), dt = s.Key(1);
    // Both values must be set for A to exist. Otherwise `a` stays at the origin and the line goes
    // straight on to C, which is why the arc is labelled K0 then and Kc with A.
    const bool hasA = hd.yieldDuctility != 0 && hd.crackFactor != 0;
    const Spot t = s.At(dt, ft), c = s.At(dc, fc);
    s.Projections(t);
    s.Label("T", t.Moved(-4, 4));
    s.Label("ft", {x0 + 8, t.y - h});
    s.Label("dt", {t.x, y0 - fh}, HdAnchor::TopCentre);
    Spot a = s.Origin();
    if (hasA) {
        a = s.At(hd.crackForce / k0, hd.crackForce);
        s.Projections(a);
        s.Label("A", a.Moved(-12, -fh));
        s.Label(FormatNumber("\ffc", hd.crackFactor), {x0 - 4, a.y - h}, HdAnchor::TopRight);
        s.Line(s.Origin(), c);
    }
    s.Projections(c);
    s.Label("C", c.Moved(-8, -fh));
    s.Label("fc", {x0 - 4, c.y - h}, HdAnchor::TopRight);
    // A residual factor of 1 or more would be no descent, so the curve stays level from C.
    const bool hasU = hd.ultimateDuctility != 0 && hd.residualFactor < 1;
    Spot u;
    if (hasU) {
        u = s.At(hd.ultimateDuctility * dc, hd.residualFactor * fc);
        s.Line(Px(u.x, y0), u);
        s.Label("U", u.Moved(4, -fh));
        s.Label(FormatNumber("\b\ffc", hd.ultimateDuctility), {u.x, y0 + 2}, HdAnchor::TopCentre);
        const double di = (u.x - c.x) / 4, dj = (u.y - c.y) / 4;
        if (record.Has(HdRecordFlag::HoldAtYield)) {
            // With focalFactor = 2, yieldDuctility = 4 and k0 = 30 this is 3 * 30 / 6 = 15; a
            // larger yield ductility makes it softer.
            const double k = (double(hd.focalFactor) + 1) * k0 / (double(hd.yieldDuctility) + hd.focalFactor);
            // The horizontal pixels that belong to a drop of dj pixels at stiffness k. The scales
            // are needed because k is force per deformation, not pixels per pixel.
            const double e = std::trunc(dj * s.Layout().scaleX / (k * s.Layout().scaleY));
            for (const Spot p : {c, c.Moved(di, dj)}) {
                // Level to the right, then down at stiffness k. The falling line crosses the
                // descent a quarter of its length beyond p, so the second loop starts where the
                // first one crossed.
                s.Polyline({p, Px(p.x + e + di, p.y), Px(p.x - e + di, p.y + 2 * dj)});
            }
        } else if (record.Has(HdRecordFlag::SoftDescent)) {
            // Each step goes an eighth across and an eighth down and so ends on the descent again.
            // Starting at one eighth, four steps reach five eighths of the way to U.
            const double ex = (u.x - c.x) / 8, ey = (u.y - c.y) / 8;
            std::vector<Spot> stairs{c.Moved(ex, ey)};
            for (int k = 0; k < 4; ++k) {
                stairs.push_back(stairs.back().Moved(ex, 0));
                stairs.push_back(stairs.back().Moved(0, ey));
            }
            s.Polyline(stairs);
        }
    }
    s.Use(HdPen::Thin);
    const int r = s.W() / 28;
    s.Arc(s.Origin(), r, Px(x0 + r, y0), c);
    s.Label(hasA ? "Kc" : "K0", {x0 + r, y0 - fh});
    // After T the force falls to zero at this deformation. Without a tension ductility it is dt
    // itself, which makes the drop vertical.
    const Spot z = s.At(hd.tensionDuctility != 0 ? hd.tensionDuctility * dt : dt, 0);
    std::vector<Spot> line{Px(24, y0), z, t, a, c};
    if (hasU) line.push_back(u);
    // Carries on level from whichever point came last, U or C.
    line.push_back(Px(s.W(), line.back().y));
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

// The positive side passes three points and then either falls to zero or stays level. BD4 mirrors
// it on the negative side, while BD3 has a compression branch of its own.
void DrawMultiLinearToZero(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<AxialBraceHd>(record);
    const double x0 = s.X0(), y0 = s.Y0(), k0 = hd.initialStiffness;
    const int h = s.HalfFH(), fh = s.FH();
    const double d2 = s.Key(0), d3 = s.Key(4), end = s.Key(5);
    const Spot d1p = s.At(hd.crackForce / k0, hd.crackForce), d2p = s.At(d2, hd.yieldForce);
    const Spot d3p = s.At(d3, hd.ultimateForce);
    s.Projections(d1p);
    s.PositiveLabels(d1p, "d1", "", "f1");
    s.Projections(d2p);
    s.PositiveLabels(d2p, "d2", "", "f2");
    s.Line(Px(d3p.x, y0), d3p);
    s.Label("d3", {d3p.x - h, y0});
    const bool descends = hd.ultimateRatio != 0;
    const Spot e = descends ? s.At(end, 0) : Px(s.W() + 16, d3p.y);
    if (descends) {
        s.Line(d3p, d3p.Moved(16, 0));
        s.Label("f3", {d3p.x + 32, d3p.y - h});
    }
    s.Use(HdPen::Thin);
    if (descends) s.Label("GK0", {(d3p.x + e.x) / 2 + 8, (d3p.y + e.y) / 2 - fh});
    s.Label("AK0", {(d1p.x + d2p.x) / 2 - fh, d2p.y + h});
    s.Label("BK0", {(d2p.x + d3p.x) / 2 - fh, (d2p.y + d3p.y) / 2 - fh});
    s.StiffnessArc(s.Origin(), d1p, "K0");
    // Listed from the right end back to the origin so that the negative side can simply be
    // appended.
    std::vector<Spot> line{e, d3p, d2p, d1p, s.Origin()};
    if (record.Model() == BD4) {
        // Drops the origin, which is already the last point, and turns the order round so that the
        // mirror starts next to it.
        const std::vector<Spot> half(line.rbegin() + 1, line.rend());
        // Mirrored in pixels about the origin: with x0 = 300 the column 340 becomes 260.
        for (const Spot p : half) line.push_back(Px(2 * x0 - p.x, 2 * y0 - p.y));
        // The mirror of the level end would depend on where the origin lies, so it is moved to the
        // left margin, column 16.
        if (!descends) line.back() = Px(16, 2 * y0 - d3p.y);
    } else {
        const double rd1 = s.Key(1), c = hd.compressionFactor, ratio = hd.compressionRatio;
        const double kc = hd.compressionStiffness * k0;
        // Sums of the relative slopes c², c / ratio, c and 1 / ratio, one for each step of length
        // rd1. With c = 0.5 and ratio = 2 they add up to 0.25, 0.5, 1 and 1.5. The compression
        // ratio must not be zero.
        const double steps[4]{c * c, c * c + c / ratio, c * c + c / ratio + c, c * c + c / ratio + c + 1 / ratio};
        s.Use(HdPen::Guide);
        for (int k = 1; k <= 4; ++k) {
            const Spot p = s.At(-k * rd1, -kc * steps[k - 1] * rd1);
            s.Line(Px(p.x, y0 - 8), p);
            line.push_back(p);
        }
        s.Label("rd1", {s.XOf(-rd1) - 2 * fh, y0 - fh - 8});
        const double d4 = -4 * rd1, f4 = -kc * steps[3] * rd1;
        // Beyond the fourth point the line takes the full compression stiffness and is followed to
        // the row H + 16.
        line.push_back(Px(s.XOf(d4 + (s.FAt(s.H() + 16) - f4) / kc), double(s.H() + 16)));
    }
    s.Use(HdPen::Curve);
    s.Polyline(line);
}

// Draws the skeleton of the soil spring and a sample unloading from Y. Deformations are moved left
// by `shift`, so the skeleton starts at `o` rather than at the graph's origin, and guides and
// labels refer to the column of `o`.
void DrawSoil(const HdRecord& record, HdSketch& s) {
    const auto& hd = HdAs<SoilHd>(record);
    const bool sga = record.Model() == SGA;
    const bool slip = sga && record.Has(HdRecordFlag::SoilSlip);
    const double x0 = s.X0(), y0 = s.Y0(), k0 = hd.initialStiffness;
    const int h = s.HalfFH(), fh = s.FH();
    const double dc = s.Key(0), dy = s.Key(1), shift = s.Key(2);
    const double fc = hd.crackForce, fy = hd.yieldForce, pa = hd.lowerLimit, p0 = hd.initialForce;
    const double b = hd.postYieldRatio;
    const Spot o = s.At(-shift, 0), c = s.At(dc - shift, fc), y = s.At(dy - shift, fy);
    // SGA with a third branch has one more corner from slots 5 and 7. Without it the corner falls
    // together with Y, which lets the same polyline serve both cases.
    const Spot bp = sga && b != 0 ? s.At(s.Key(5) - shift, s.Key(7)) : y;
    const Spot e = sga ? Px(s.W() + 16, bp.y) : ClippedLineAtX(s, dy - shift, fy, b * k0, s.W() + 16, 16, 1e9);
    const double a = o.x;
    s.Line(Px(a, c.y), c);
    s.Label("Fc", {a - fh - 4, c.y - h});
    s.Line(Px(a, y.y), y);
    s.Label("Fy", {a - fh - 4, y.y - h});
    if (p0 != 0) {
        const double yp = s.YOf(p0);
        s.Line(Px(a, yp), Px(x0, yp));
        s.Label("P0", {a - fh - 4, yp - h});
    }
    // The unloading from Y: down to Pa (Q), with a softer part first on SGA's crack line.
    const double ku = sga && hd.unloadingRatio != 0 ? k0 * hd.unloadingRatio : k0;
    // Giving back the crack force at the unloading stiffness takes dc divided by the ratio: dc = 2
    // and a ratio of 0.5 make it 4.
    const double dcBack = sga && hd.unloadingRatio != 0 ? dc / hd.unloadingRatio : dc;
    std::vector<Spot> unloading{y};
    Spot q;
    if (!sga) {
        q = s.At(dy - shift - (fy - pa) / k0, pa);
        unloading.push_back(q);
        unloading.push_back(q.Moved(-std::trunc(dy * s.Layout().scaleX), 0));
    } else if (!slip) {
        // The unloading has two parts if the force is still above Pa after the drop by fc. With fy
        // = 100, fc = 30 and pa = 10 it falls to 70 first and covers the other 60 at the softer
        // slope. Otherwise one straight line goes down to Pa.
        if (fc != 0 && fy - fc > pa) {
            const double d1 = dy - shift - dcBack;
            unloading.push_back(s.At(d1, fy - fc));
            q = s.At(d1 - (fy - fc - pa) / (hd.postCrackRatio * ku), pa);
        } else {
            q = s.At(dy - shift - (fy - pa) / ku, pa);
        }
        unloading.push_back(q);
        unloading.push_back(Px(32, q.y));
    } else {
        const auto& sgaHd = HdAs<SgaHd>(record);
        unloading.push_back(s.At(dy - shift - dcBack, fy - fc));
        // With slip the unloading returns to the start of the skeleton and follows the zero line
        // across the gap before the force builds up on the other side.
        q = o;
        unloading.push_back(q);
        unloading.push_back(Px(32, y0));
        const Spot fs = Px(32 + std::trunc(pa * s.Layout().scaleX / (2.5 * k0)), s.YOf(pa));
        unloading.push_back(fs);
        s.Line(fs, fs.Moved(32, 0));
        s.Label("Fs", fs.Moved(36, -h));
        // Reloading passes the pivot's share of the way back across the gap, on its own slope, then aims at Y.
        const double ex = std::trunc((q.x - fs.x) * hd.reloadingPivot);
        const Spot r1 = fs.Moved(ex, std::trunc(ex * (y.y - fs.y) * sgaHd.gapStiffnessRatio / (y.x - fs.x)));
        unloading.push_back(r1);
        // The way to Y is split at its middle: the first half belongs to the curve drawn at the
        // end, the second is drawn at once with the guide pen that is still in use.
        unloading.push_back(Px((r1.x + y.x) / 2, (r1.y + y.y) / 2));
        s.Line(unloading.back(), y);
    }
    if (pa != 0 && !slip) {
        const double length = std::trunc(0.375 * dy * s.Layout().scaleX);
        s.Line(Px(q.x + 4, q.y), Px(q.x + 4 + length, q.y));
        s.Label("Pa", {q.x + 8 + length, q.y - h});
    }
    s.Use(HdPen::Thin);
    s.Label("AK0", {(c.x + y.x) / 2, (c.y + y.y) / 2 - fh}, HdAnchor::TopRight);
    const Spot next = sga ? bp : e;
    if (b != 0)
        s.Label("BK0", {(y.x + next.x) / 2, (y.y + next.y) / 2 - fh}, b > 0 ? HdAnchor::TopRight : HdAnchor::TopLeft);
    const int r = s.W() / 32;
    s.Arc(o, r, Px(c.x, y0), c);
    s.Label("K0", {o.x + r, y0 - fh});
    // The skeleton gets a pen of its own to set it apart from the unloading, which is drawn after
    // it.
    s.Use(HdPen::Envelope);
    if (sga) {
        s.Polyline({o, c, y, bp, e});
    } else {
        s.Polyline({o, c, y, e});
    }
    s.Use(HdPen::Curve);
    s.Polyline(unloading);
}

/// SHD and SRO: a curve and its point mirror, until the mirror has passed x = 17 on the left.
void DrawSoilCurve(HdSketch& s, const std::function<bool(int, double&, double&)>& sample) {
    std::vector<Spot> curve, mirror;
    double d = 0, f = 0;
    // The sampler keeps its own running state, so it has to be called with rising k, and it ends
    // the curve by returning false.
    for (int k = 0; k < kMaxSamples && sample(k, d, f); ++k) {
        curve.push_back(s.At(d, f));
        mirror.push_back(s.At(-d, -f));
        // Checked after the push, so the line reaches past the margin. The negated test also stops
        // on a mirror spot that is none.
        if (!(mirror.back().x >= 17)) break;
    }
    s.Use(HdPen::Curve);
    s.Polyline(curve);
    s.Polyline(mirror);
}

void DrawReferenceGuides(HdSketch& s, double gr, double tau) {
    // One line through the origin joins both reference points. Its slope tau / gr is the initial
    // stiffness of the two curves drawn over it.
    s.Polyline({s.At(gr, 0), s.At(gr, tau), s.Origin(), s.At(-gr, -tau), s.At(-gr, 0)});
    s.Label("r0", {s.XOf(-gr), double(s.Y0() - s.FH())}, HdAnchor::TopCentre);
    s.Label("r0", {s.XOf(gr), double(s.Y0() + 2)}, HdAnchor::TopCentre);
}

void DrawShd(const ShdHd& hd, HdSketch& s) {
    const double x0 = s.X0(), tau = hd.referenceForce, gr = s.Key(0);
    const int h = s.HalfFH();
    // The hyperbola approaches these two levels without reaching them.
    const double top = s.YOf(tau), bottom = s.YOf(-tau);
    s.Line(Px(x0, top), Px(s.W() - 16, top));
    s.Line(Px(x0, bottom), Px(16, bottom));
    // The guides of the negative side carry the magnitudes of the positive side's.
    const std::string strength = FormatNumber("\b", float(tau));
    s.Label(strength, {x0 - 4, top - h}, HdAnchor::TopRight);
    s.Label(strength, {x0 + 4, bottom - h});
    DrawReferenceGuides(s, gr, tau);
    const std::string halfStrength = FormatNumber("\b", float(tau / 2));
    // At the reference strain the force is half the strength, and this marks that point on both
    // sides.
    for (double sign : {1.0, -1.0}) {
        const Spot half = s.At(sign * gr, sign * tau / 2);
        s.Line(Px(x0, half.y), half);
        s.Label(halfStrength, {sign > 0 ? x0 - 4 : x0 + 4, half.y - h},
                sign > 0 ? HdAnchor::TopRight : HdAnchor::TopLeft);
    }
    double gamma = 0;
    DrawSoilCurve(s, [&](int k, double& d, double& f) {
        // Finer steps up to the reference strain, where the curve bends more, and steps twice as
        // long beyond it.
        if (k > 0) gamma += gamma < gr ? 0.1 * gr : 0.2 * gr;
        // Without a positive reference strain there is just the one sample at the origin. A single
        // point makes no polyline, so no curve appears.
        if (!(gr > 0)) return k == 0;
        d = gamma;
        // With tau = 50 and gr = 0.001, a strain of 0.001 gives 25 and a strain of 0.003 gives
        // 37.5.
        f = tau * gamma / (gr + gamma);
        return true;
    });
}

void DrawSro(const SroHd& hd, HdSketch& s) {
    const double x0 = s.X0(), y0 = s.Y0(), tau = hd.referenceForce, gr = s.Key(0), reach = s.Key(1);
    const double alpha = hd.skeletonCoefficient, r = hd.exponent;
    const int h = s.HalfFH();
    const Spot box = s.At(reach, tau), boxN = s.At(-reach, -tau);
    s.Polyline({Px(x0, box.y), box, Px(box.x, y0)});
    s.Polyline({Px(x0, boxN.y), boxN, Px(boxN.x, y0)});
    const std::string strength = FormatNumber("\b", float(tau));
    s.Label(strength, {x0 - 4, box.y - h}, HdAnchor::TopRight);
    s.Label(strength, {x0 + 4, boxN.y - h});
    s.Label("(1+A)r0", {boxN.x, y0 - s.FH()}, HdAnchor::TopCentre);
    s.Label("(1+A)r0", {box.x, y0 + 2}, HdAnchor::TopCentre);
    DrawReferenceGuides(s, gr, tau);
    // The curve is stepped by its share of the reference force, because the formula gives the
    // deformation from the force and not the other way round.
    double share = 0;
    DrawSoilCurve(s, [&](int k, double& d, double& f) {
        if (k > 0) {
            // The steps shrink as the share grows, since the deformation rises ever faster: 0,
            // 0.1, 0.199 and so on. From 0.9 they are constant, and smaller for a larger exponent.
            const double step = share < 0.9 ? 0.1 * (1 - share * share) : 0.01 / r;
            // A step that is not positive, as a negative exponent gives from 0.9 on, would not
            // move the curve forward.
            if (!(step > 0)) return false;
            share += step;
        }
        f = share * tau;
        // With alpha = 1.5, r = 3 and gr = 0.001, half the force gives (1 + 1.5 * 0.25) * 0.0005 =
        // 0.0006875. At the full force the factor is 1 + alpha, which matches the box label.
        d = (1 + alpha * std::pow(share, r - 1)) * gr * share;
        return true;
    });
}

}  // namespace

// Selects the guide pen first because the painters begin with guides and mostly do not choose a
// pen for them. The type passed to HdAs must fit the model of the case, and a new model needs both
// its case here and the key slots its painter reads. A model without a case adds nothing to the
// sketch.
void DrawSpecialModel(const HdRecord& record, HdSketch& sketch) {
    sketch.Use(HdPen::Guide);
    switch (record.Model()) {
        case AM1:
        case AM2: return DrawInteraction(record, sketch);
        case RO4: return DrawRo4(HdAs<Ro4Hd>(record), sketch);
        case LY2:
        case LY3: return DrawBounded(record, sketch);
        case AE1: return DrawAe1(HdAs<AxialStiffnessHd>(record), sketch);
        case AS1:
        case AS2: return DrawOneSided(record, sketch);
        case STB:
        case SSB: return DrawBrace(record, sketch);
        case BS4: return DrawBs4(HdAs<Bs4Hd>(record), sketch);
        case ES2: return DrawEs2(HdAs<Es2Hd>(record), sketch);
        case AC2: return DrawAc2(record, sketch);
        case BD3:
        case BD4: return DrawMultiLinearToZero(record, sketch);
        case SG3:
        case SGA: return DrawSoil(record, sketch);
        case SHD: return DrawShd(HdAs<ShdHd>(record), sketch);
        case SRO: return DrawSro(HdAs<SroHd>(record), sketch);
        default: return;
    }
}

}  // namespace kovra::app
