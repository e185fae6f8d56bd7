/*
 * Draws the force–deformation skeletons of the special, damper, velocity and isolator models, with
 * their guide lines and labels. Special is the way in: it draws a few models itself, samples the
 * bearings through BearingSkeletonForce, and hands the rest to Brace, Soil, Velocity or Kinematic.
 * Parameters are read by byte offset through R, derived yield points and stiffnesses by word
 * through S, and both become pixels through P. The sketch keeps one current pen, and Skeleton
 * switches it to the curve pen, so a guide drawn after another helper has to select the guide pen
 * again.
 */
#include <algorithm>
#include <cmath>

#include "main/hd/bench/skeleton.h"
#include "shared/hysteresis/amplitude/viscoelastic.h"

// The skeletons of the special, damper, velocity and isolator models.

namespace kovra::app::test_skeleton {

namespace {

/// LRB, LRS, FRB and FRS: the factor on the rubber's stiffness at the shear strain r.
double LeadRubberFactor(HdModel model, double r) {
    // Both pieces give 1 at r = 0.5: 0.92018765·0.5^−0.12 and 0.74380688·0.5^−0.427. The
    // coefficients keep the curve continuous, so an exponent can't be changed without its factor.
    // The strain must be above zero, as a negative power of 0 is infinite.
    if (IsOneOf(model, HdModel::LRB, HdModel::FRB)) {
        return r >= 0.5 ? 0.92018765 * std::pow(r, -0.12) : 0.74380688 * std::pow(r, -0.427);
    }
    // The pieces join here too: at r = 1 both powers are 1, and at r = 0.25 both lower pieces give
    // about 1.414.
    return r >= 1 ? std::pow(r, -0.12) : r >= 0.25 ? std::pow(r, -0.25) : 0.77916458 * std::pow(r, -0.43);
}

/// The same bearings: the factor on the lead core's strength.
double LeadCoreFactor(double r) {
    // The lead core works at full strength from r = 0.5 on and loses strength towards zero strain.
    // The pieces meet at 1 for r = 0.5 and at about 0.792 for r = 0.1.
    return r >= 0.5 ? 1 : r >= 0.1 ? 1.105730675 * std::pow(r, 0.145) : 2.03539803 * std::pow(r, 0.41);
}

// Decides whether BearingSkeletonForce adds the lead term and uses the lead-rubber factor; the
// other bearings consist of the rubber term alone.
bool HasLeadCore(HdModel model) {
    return IsOneOf(model, HdModel::LRB, HdModel::LRS, HdModel::FRB, HdModel::FRS);
}

}  // namespace

// The bearing curves over the strain r: the spring's force per unit strain times r.
double BearingSkeletonForce(HdModel model, const TestedParameters& p, double r) {
    // The rubber's force before its strain-dependent factor. The cast on the first operand makes
    // the whole product a double.
    const double rubber = double(p.R(64)) * p.R(44) * r;
    // The lead term isn't multiplied by r: from r = 0.5 on it is the constant R(68)·R(48), on top
    // of which the rubber's force comes.
    if (HasLeadCore(model)) return rubber * LeadRubberFactor(model, r) + LeadCoreFactor(r) * p.R(68) * p.R(48);
    if (model == HdModel::HTG) {
        // The modulus is a fitted polynomial per strain range, the two lower ones written in
        // Horner form. The pieces meet only approximately: at r = 2.5 the middle one gives 0.2837
        // and the upper one 0.2845, so the curve has a tiny step there.
        double G = 0;
        if (r > 2.5) {
            G = 0.1749 + 0.0261 * r + 0.0071 * r * r;
        } else if (r > 1.5) {
            G = (((0.2092 * r - 1.6946) * r + 5.1256) * r - 6.8745) * r + 3.7412;
        } else {
            G = (((0.4728 * r - 2.0356) * r + 3.3047) * r - 2.5382) * r + 1.1503;
        }
        return rubber * G;
    }
    // The remaining bearings share the rubber term and take their strain factor from the
    // viscoelastic rules.
    return rubber * RubberModulusFactor(model, r);
}

// With "/b" an LRB or LRS that turns back inside its elastic range, at E, and runs on past the mirror image −E,
// opens the loop of that amplitude: down the unloading line of slope Ku·Kd to the lower branch, which has the slope
// Kd through −E and so the force −Qd at zero deformation (the characteristic-strength line), and along it to −E;
// and from −E likewise back up to E. Kd is the rubber's stiffness at the elastic limit. The rule opens this loop only
// where the unloading line is steeper than the elastic line, so only then is it drawn.
void SkeletonSketch::LeadLoopGuides() {
    const double re = R(40);
    const double elastic = R(24);
    const double kd = R(64) * R(44) * LeadRubberFactor(model_, re);
    const double unloading = R(52) * kd;
    // Written as negated comparisons so that a NaN also leaves the guides out. The second test
    // keeps the divisor unloading − kd below positive.
    if (!(elastic < unloading) || !(kd < unloading)) return;
    const double fe = elastic * re;
    // fe + Ku·Kd·(d − re) = −fe + Kd·(d + re)
    const double dm = ((unloading + kd) * re - 2 * fe) / (unloading - kd);
    // Numbers: with re = 0.1, an elastic stiffness of 10, kd = 1 and an unloading stiffness of 13,
    // fe is 1, dm = (14·0.1 − 2)/12 = −0.05 and fm = 1 + 13·(−0.15) = −0.95. The lower branch
    // gives the same force, −1 + 1·(−0.05 + 0.1).
    const double fm = fe + unloading * (dm - re);
    s_.Use(HdPen::Guide);
    s_.Polyline({P(re, fe), P(dm, fm), P(-re, -fe)});
    // The other half of the loop is the first one turned about the origin, so the corner needs
    // only its signs changed.
    s_.Polyline({P(-re, -fe), P(-dm, -fm), P(re, fe)});
}

// The models with a shape of their own return from inside the switch; the others fall through to
// the tests below it, which pick a family by model.
void SkeletonSketch::Special() {
    const double k0 = S(3);
    switch (model_) {
        case HdModel::SBC: {
            const Spot p = P(S(13), R(40));
            const Spot qp = P(S(15), R(32));
            for (const Spot point : {p, qp, P(-S(13), -R(40)), P(-S(15), -R(32))}) Guide(point);
            // The positive value is printed at the height of the mirrored point, on the left of
            // the force axis, where it stays clear of the positive branch.
            ForceLeftAt(R(40), -R(40), "\b");
            ForceLeftAt(R(32), -R(32), "\b");
            DeformationBelow(S(13));
            // The first and last spots are pixels, not values: beyond the outer points the force
            // stays at ±R(32) up to 16 pixels from the edges.
            Skeleton({{16.0, Y(-R(32))}, P(-S(15), -R(32)), P(-S(13), -R(40)), p, qp, {double(W - 16), Y(R(32))}});
            return;
        }
        // R(44) and R(52) switch on one extra corner each; zero means the corner does not exist.
        // In the path the corners run S(15), S(16), S(13) outwards from the origin, whereas the
        // list of points below serves only the guides, where the order has no effect.
        case HdModel::WP5: {
            const double F = R(36);
            std::vector<Spot> points{P(S(13), F)};
            if (R(44) != 0) points.insert(points.begin(), P(S(15), R(48) * F));
            if (R(52) != 0) points.push_back(P(S(16), R(56) * F));
            for (const Spot point : points) {
                Guide(point);
                // The mirror image is found by turning the pixels back into values and negating
                // those, as the origin need not lie in the middle of the panel.
                Guide(P(-s_.DAt(point.x), -s_.FAt(point.y)));
            }
            ForceLeftAt(F, -F, "\b");
            if (R(44) != 0) ForceLeftAt(R(48) * F, -R(48) * F, "\b");
            if (R(52) != 0) ForceLeftAt(R(56) * F, -R(56) * F, "\b");
            DeformationBelow(S(13));
            // Without R(28) the end point e lies on the deformation axis itself, so the branch
            // runs from (S(13), F) straight down to zero force.
            const double fe = R(28) != 0 ? R(28) * F : 0;
            const Spot e = P(S(14), fe);
            std::vector<Spot> path;
            double u = S(14);
            if (R(28) != 0) {
                VerticalGuide(e);
                DeformationBelow(S(14));
                // From e the force falls to zero along a line of slope k0·R(32). With S(14) = 10,
                // a force of 20 and a slope of 5, the line reaches the axis at u = 10 − 20/5 = 6,
                // inside e.
                u = S(14) - R(28) * F / (k0 * R(32));
                path.push_back(P(-u, 0));
            }
            // The path is one polyline from the negative end to the positive end. Each optional
            // corner must be pushed at the same place on both sides, in reverse order, or the line
            // would double back.
            path.push_back(P(-S(14), -fe));
            path.push_back(P(-S(13), -F));
            if (R(52) != 0) path.push_back(P(-S(16), -R(56) * F));
            if (R(44) != 0) {
                path.push_back(P(-S(15), -R(48) * F));
                path.push_back(P(S(15), R(48) * F));
            }
            if (R(52) != 0) path.push_back(P(S(16), R(56) * F));
            path.push_back(P(S(13), F));
            path.push_back(e);
            if (R(28) != 0) path.push_back(P(u, 0));
            Skeleton(path);
            return;
        }
        case HdModel::SHD:
        case HdModel::SRO: {
            const double fu = R(28);
            const double dr = S(13);
            const double a = R(44);
            const double r = R(52);
            s_.Use(HdPen::Guide);
            // Where the curve is compared with fu. The SRO curve passes through fu at t = 1, where
            // its deformation is (a + 1)·dr: with a = 1 and dr = 5 that is 10. The SHD curve only
            // approaches fu, and dr is where its initial tangent reaches it.
            const double reach = model_ == HdModel::SHD ? dr : (a + 1) * dr;
            s_.Polyline({{double(ox), Y(fu)}, P(reach, fu), P(reach, 0)});
            s_.Polyline({{double(ox), Y(-fu)}, P(-reach, -fu), P(-reach, 0)});
            // The initial elastic line, drawn through both reference points and dropped to the
            // axis at ±dr.
            s_.Polyline({P(dr, 0), P(dr, fu), P(-dr, -fu), P(-dr, 0)});
            ForceLeft(fu);
            ForceRight(-fu, {}, 8);
            DeformationBelow(dr);
            DeformationAbove(-dr);
            std::vector<Spot> positive;
            std::vector<Spot> negative;
            constexpr int kMostSamples = 4000;
            double t = 0;
            for (int i = 0; i < kMostSamples; ++i) {
                // Both curves are traced by a parameter t. For SHD it is the deformation in units
                // of dr, so t = 1 gives fu/2; for SRO it is the force in units of fu, because that
                // law gives the deformation from the force.
                const Spot point = model_ == HdModel::SHD ? P(t * dr, fu * t / (t + 1))
                                                          : P(t * dr * (1 + a * std::pow(t, r - 1)), t * fu);
                const Spot mirror = P(-s_.DAt(point.x), -s_.FAt(point.y));
                positive.push_back(point);
                negative.push_back(mirror);
                // The negative side decides where sampling ends, for both sides. The test comes
                // after the points are stored, so the curve reaches the margin instead of stopping
                // short of it.
                if (!mirror.Valid() || mirror.x <= 16) break;
                if (model_ == HdModel::SHD) {
                    t += t < 1 ? 0.1 : 0.2;
                } else {
                    // The deformation grows with the power r of t, so the steps shrink as the
                    // curve bends: 0.1 at t = 0, 0.036 at t = 0.8, and 0.01/r from t = 0.9 on.
                    t += t < 0.9 ? (1 - t * t) * 0.1 : 0.01 / r;
                    // An exponent of zero would make the step infinite and a negative one could
                    // carry t below zero; either ends the curve here.
                    if (!(t > 0) || !std::isfinite(t)) break;
                }
            }
            Skeleton(positive);
            Skeleton(negative);
            return;
        }
        case HdModel::SLD: {
            const double c = SlidingReferenceForce(p_);
            // R(48) is the ratio of the first-slip force to the sliding force c, and zero means
            // there is no separate first slip. With c = 100, a ratio of 1.5 and a stiffness of 50,
            // c0 is 150 and d0 is 3.
            const double c0 = R(48) != 0 ? c * R(48) : c;
            const double d0 = c0 / R(24);
            s_.Use(HdPen::Guide);
            s_.Polyline({P(d0, 0), P(d0, c), {double(ox), Y(c)}});
            s_.Label("d0", {X(d0), double(oy + 4)}, HdAnchor::TopCentre);
            if (R(48) != 0) {
                s_.Line({double(ox), Y(c0)}, P(d0, c0));
                s_.Label("Q0", {double(ox - 4), Y(c0) - g}, HdAnchor::TopRight);
            } else {
                s_.Label("Qd", {double(ox - 4), Y(c) - g}, HdAnchor::TopRight);
            }
            // The force climbs elastically to c0 at d0, then steps vertically to c and stays
            // there. Without a ratio c0 equals c, so the step has no height and the two corners
            // coincide.
            Skeleton({{16.0, Y(-c)}, P(-d0, -c), P(-d0, -c0), P(d0, c0), P(d0, c), {double(W), Y(c)}});
            return;
        }
        default: break;
    }
    if (IsBearingModel(model_)) {
        const double re = R(40);
        // For the bearings the horizontal axis is the shear strain, and R(24) is the force per
        // unit strain up to the elastic limit re.
        const Spot e = P(re, re * R(24));
        Guide(e);
        Guide(P(-re, -re * R(24)));
        Name("Fe", {double(ox - FH), e.y - g});
        // The elastic limit lies close to the force axis: its name starts right of the axis where it would cross it.
        Name("re", {std::max(e.x - g, double(ox + 4)), double(oy + 4)});
        if (IsOneOf(model_, HdModel::LRB, HdModel::LRS) && p_.RecordFlags().Has(HdRecordFlag::LeadOptionB)) {
            LeadLoopGuides();
        }
        // This relies on the order of the model list: the bearings up to FRS are drawn to a strain
        // of 2.5, the later ones to their own limit in R(28).
        const double end = IndexOf(model_) <= IndexOf(HdModel::FRS) ? 2.5 : R(28);
        // The positive path starts at the negative elastic limit, so it also draws the elastic
        // line through the origin. The negative path gets a placeholder first, which is replaced
        // after the loop.
        std::vector<Spot> positive{P(-re, -re * R(24)), e};
        std::vector<Spot> negative{e};
        // Sampling starts one step past the elastic limit, because e itself is already in the
        // path. With re = 0.1 and an end of 2.5 the step is 0.024, so the first sample is at 0.124
        // and the last at 2.5.
        for (int i = 1; i <= 100; ++i) {
            const double r = re + (end - re) * i / 100;
            const double f = BearingSkeletonForce(model_, p_, r);
            positive.push_back(P(r, f));
            negative.push_back(P(-r, -f));
        }
        // The negative branch has to start at its own elastic limit; with e left in front, a
        // second line would be drawn across the origin.
        negative.front() = P(-re, -re * R(24));
        Skeleton(positive);
        Skeleton(negative);
        return;
    }
    if (IsOneOf(model_, HdModel::STB, HdModel::SSB, HdModel::BD3, HdModel::BD4)) return Brace();
    if (IsOneOf(model_, HdModel::SG3, HdModel::SGA)) return Soil();
    // Another test that depends on the order of the model list: whatever has not returned yet and
    // stands at EF1 or later is drawn as a velocity law.
    if (IndexOf(model_) >= IndexOf(HdModel::EF1)) return Velocity();
    Kinematic();
}

namespace {

// An upper bound for sampling loops that normally end at an edge or a limit, so that unusual
// parameters can't keep them running.
constexpr int kMostSamples = 4000;

}  // namespace

// RO4, LY2, LY3, AE1, AS1, AS2, BS4, ES2 and AC2.
void SkeletonSketch::Kinematic() {
    // The initial stiffness; the slopes in the record are ratios to it. The two points below are
    // the yield points of the negative and the positive side.
    const double k0 = S(3);
    const Spot yn = P(S(14), R(40));
    const Spot yp = P(S(13), R(36));
    switch (model_) {
        case HdModel::RO4: {
            // The deformation of H is a multiple of the yield deformation, and the force follows
            // with R(56) as the ratio of the slope to the yield secant. A multiple of 3 and a
            // ratio of 0.1 give 1 + 2·0.1 = 1.2 times the yield force.
            const Spot hn = P(R(48) * S(14), (1 + (R(48) - 1) * R(56)) * R(40));
            const Spot hp = P(R(44) * S(13), (1 + (R(44) - 1) * R(52)) * R(36));
            VerticalGuide(hn);
            NameBelow("H'", hn, g);
            VerticalGuide(hp);
            Name("H", hp.Moved(-q, -FH));
            NameBelow("Y'", yn);
            Name("Y", yp.Moved(-q, -FH));
            Skeleton({hn, yn, yp, hp});
            const double e = R(72);
            // The curved part beyond H exists only for an exponent above 1; otherwise the
            // four-point skeleton is complete.
            if (e <= 1) return;
            // Traces the curve backwards, from the outer point at the multiple `from` to H at the
            // multiple `to`, in 20 equal steps. From 8 to 4 the step is 0.2. At m = from the power
            // term is zero, so the curve starts exactly at `force`.
            const auto curve = [&](double from, double to, double sideD, double force, double coefficient, Spot end) {
                std::vector<Spot> path;
                const double step = 0.05 * (from - to);
                // An outer point that does not lie beyond H, or a NaN, draws nothing.
                if (!(step > 0)) return;
                for (int i = 0; i <= 20; ++i) {
                    const double m = from - i * step;
                    // Rounding may carry the last step just past H, so it is dropped and the exact
                    // end point is added after the loop.
                    if (m < to) break;
                    path.push_back(P(m * sideD, force + coefficient * std::pow(std::abs((from - m) * sideD), e)));
                }
                path.push_back(end);
                Skeleton(path);
            };
            // Zero means that this side has no outer point U', and so no curve; the positive side
            // is treated the same way below.
            if (R(80) != 0) {
                NameBelow("U'", P(R(80) * S(14), R(32)), g);
                curve(R(80), R(48), S(14), R(32), S(16), hn);
            }
            if (R(76) != 0) {
                Name("U", P(R(76) * S(13), R(28)).Moved(-q, -FH));
                curve(R(76), R(44), S(13), R(28), -S(15), hp);
            }
            return;
        }
        case HdModel::LY2:
        case HdModel::LY3: {
            VerticalGuide(yn);
            VerticalGuide(yp);
            NameBelow("Y'", yn);
            Name("Y", yp.Moved(-q, -FH));
            s_.Use(HdPen::Guide);
            if (model_ == HdModel::LY2) {
                s_.Line({32.0, yn.y}, {double(W), yn.y});
                s_.Line({32.0, yp.y}, {double(W), yp.y});
            }
            // The bound line of a side crosses the force axis at R(28) or R(32) times the yield
            // force and has the slope R(44)·K0 or R(48)·K0; it is drawn across the whole graph.
            const double fp = R(36) * R(28);
            const double fn = R(40) * R(32);
            s_.Line(LineAtX(s_, 0, fp, R(44) * k0, 32), LineAtX(s_, 0, fp, R(44) * k0, W));
            s_.Line(LineAtX(s_, 0, fn, R(48) * k0, 32), LineAtX(s_, 0, fn, R(48) * k0, W));
            if (model_ == HdModel::LY3) Ly3YieldLoci();
            // Where the line after yielding meets the bound line, given that the yield force is K0
            // times the yield deformation dy. With an intercept ratio of 1.2, a slope after
            // yielding of 0.5 and a bound slope of 0.1, d = dy·(1.2 − 1 + 0.5)/(0.5 − 0.1) =
            // 1.75·dy, and both lines give 1.375 times the yield force. The two slopes must
            // differ.
            const double dn = S(14) * (R(32) - 1 + R(56)) / (R(56) - R(48));
            const double dp = S(13) * (R(28) - 1 + R(52)) / (R(52) - R(44));
            Skeleton({LineAtX(s_, 0, fn, R(48) * k0, 32), P(dn, R(40) + R(56) * k0 * (dn - S(14))), yn, yp,
                      P(dp, R(36) + R(52) * k0 * (dp - S(13))), LineAtX(s_, 0, fp, R(44) * k0, W)});
            return;
        }
        case HdModel::AE1: {
            Guide(yn);
            Guide(yp);
            NameBelow("Y'", yn);
            Name("Y", yp.Moved(-4, -FH));
            DeformationAbove(S(14), "%4");
            ForceRight(R(40));
            DeformationBelow(S(13), "%4");
            ForceLeft(R(36));
            // A rising or flat negative branch runs on to the left edge. A falling one would cross
            // zero force, so it is cut at S(15) and continues along the axis.
            if (R(56) >= 0) {
                Skeleton({LineAtX(s_, S(14), R(40), R(56) * k0, 16), yn, P(0, 0), yp, {double(W), yp.y}});
            } else {
                DeformationAbove(S(15));
                Skeleton({yn, P(0, 0), yp, {double(W), yp.y}});
                Skeleton({yn, Axis(X(S(15))), Axis(16)});
            }
            return;
        }
        case HdModel::AS1:
        case HdModel::AS2: {
            Guide(yn);
            NameBelow("Y'", yn);
            DeformationAbove(S(14), "%4");
            ForceRight(R(40));
            const Spot c = P(S(15), R(28));
            Guide(c);
            Name("C", c.Moved(8, -g));
            DeformationBelow(S(15), "%4");
            ForceLeft(R(28));
            if (model_ == HdModel::AS2) {
                const Spot p = P(S(16), R(32));
                Guide(p);
                NameBelow("P", p);
                ForceRight(R(32));
                s_.Use(HdPen::Guide);
                s_.Line(yn, p);
            }
            Spot right{};
            // The two models mark the presence of the yield point Y differently: AS1 by a nonzero
            // R(52), AS2 by a value below 1. Without Y the elastic line runs on from the origin
            // until it leaves the graph.
            if ((model_ == HdModel::AS1 && R(52) != 0) || (model_ == HdModel::AS2 && R(52) < 1)) {
                right = P(R(36) / k0, R(36));
                Name("Y", right.Moved(-10, -FH));
                s_.Use(HdPen::Guide);
                s_.Line({double(ox), right.y}, {double(W - 16), right.y});
                ForceLeft(R(36));
            } else {
                right = ClippedLineAtX(s_, 0, 0, k0, W, 32, H + 16);
            }
            std::vector<Spot> path;
            const double k = R(56) * k0;
            // The deformation at which the line through Y' of slope k reaches zero force. With Y'
            // at (−2, −20) and k = −5 it is −2 − 20/5 = −6.
            const double c0 = S(14) - R(40) / k;
            // The straight branch is enough if it does not fall, or if it reaches zero only left
            // of pixel 16. The slope is tested first, so the c0 of a zero slope, which is not
            // finite, has no say.
            if (R(56) >= 0 || (16.0 - ox) / kx >= c0) {
                path.push_back(LineAtX(s_, S(14), R(40), k, 16));
            } else {
                path.push_back(Axis(16));
                path.push_back(Axis(X(c0)));
            }
            // The left end is already in the path, with one or two points; from Y' on the order is
            // the same in both cases.
            path.insert(path.end(), {yn, P(0, 0), right});
            Skeleton(path);
            return;
        }
        case HdModel::BS4:
        case HdModel::ES2: {
            const bool bs4 = model_ == HdModel::BS4;
            // The length of the sloped pieces a–b and c–d, whose slope is R(48)·K0. R(48) must
            // stay below 1, as 1 − R(48) is the divisor. For ES2 a value of R(36) = 2 and a ratio
            // of 0.5 give a length of 4.
            const double width = bs4 ? 0.5 * R(44) / (1 - R(48)) : R(36) / (1 - R(48));
            const double fa = R(48) * width * k0;
            const Spot a = P(S(16) - width, R(32) - fa);
            const Spot b = P(S(16), R(32));
            const Spot c = P(S(15), R(28));
            const Spot d = P(S(15) + width, R(28) + fa);
            const double half = bs4 ? 0.5 * R(44) : 0.5 * R(44) / (1 - R(48));
            s_.Use(HdPen::Guide);
            // The two guides share their first and last points and together form a closed
            // four-cornered outline around the sloped pieces.
            s_.Polyline({P(S(16) - width, R(32) - 2 * fa), P(S(16) + half, R(32)), P(S(15) + width, R(28) + 2 * fa)});
            s_.Polyline({P(S(16) - width, R(32) - 2 * fa), P(S(15) - half, R(28)), P(S(15) + width, R(28) + 2 * fa)});
            for (const double force : {R(28), R(32)}) {
                s_.Use(HdPen::Guide);
                s_.Line({32.0, Y(force)}, {double(W - 16), Y(force)});
                Name("Ns", {double(W - 12), Y(force) - g});
            }
            if (!bs4) {
                // The outer branches are lines of slope K0 moved by R(36) to either side of the
                // origin. In the example above, going back 4 from b costs 2·K0 on the sloped piece
                // but 4·K0 elastically, and the difference is just the shift of 2, so the line
                // meets a if b lies on the elastic line through the origin.
                Skeleton({ClippedLineAtX(s_, -R(36), 0, k0, 16, 16, H), a, b, c, d,
                          ClippedLineAtX(s_, R(36), 0, k0, W + 16, 16, H)});
                return;
            }
            Guide(yn);
            Guide(yp);
            NameBelow("Y'", yn);
            Name("Y", yp.Moved(-g, -FH));
            // A zero slope after yielding gives a horizontal branch at the yield force; otherwise
            // the branch follows the slope to the edge.
            const Spot left = R(56) != 0 ? LineAtX(s_, S(14), R(40), R(56) * k0, 16) : Spot{16.0, yn.y};
            const Spot right = R(52) != 0 ? LineAtX(s_, S(13), R(36), R(52) * k0, W + 16) : Spot{double(W + 16), yp.y};
            Skeleton({left, yn, a, b, c, d, yp, right});
            return;
        }
        case HdModel::AC2: {
            const Spot t = P(S(14), R(40));
            Guide(t);
            NameBelow("T", t);
            DeformationAbove(S(14), "%4");
            ForceRight(R(40));
            // Point A needs both parameters. Without either of them it moves to the origin, and
            // the skeleton runs straight from T through zero to C.
            const bool hasA = R(44) != 0 && R(48) != 0;
            const Spot a = hasA ? P(S(15), R(28)) : P(0, 0);
            Name("A", a.Moved(-12, -FH));
            if (hasA) ForceLeft(R(28));
            const Spot c = P(S(13), R(36));
            Guide(c);
            Name("C", c.Moved(-6, -FH));
            ForceLeft(R(36));
            DeformationBelow(S(13), "%4");
            s_.Use(HdPen::Guide);
            // The guide runs from C to the point of the opposite elastic line whose force is R(64)
            // times that of C.
            s_.Line(P(-R(64) * R(36) / k0, -R(64) * R(36)), c);
            std::vector<Spot> path;
            // Beyond T the force is gone: the path comes in along the axis from the left edge and
            // rises vertically at T. If T lies outside the graph, the path simply starts there.
            if (t.x > 16) path.insert(path.end(), {Axis(16), Axis(t.x)});
            path.insert(path.end(), {t, a, c});
            const Spot u = P(R(52) * S(13), R(56) * R(36));
            // U is drawn only where it is defined, lies lower than C and falls inside the graph.
            // Otherwise the path runs on from C at a constant force.
            if (R(52) != 0 && R(56) < 1 && u.x < W) {
                VerticalGuide(u);
                Name("U", u.Moved(-q, -FH));
                path.push_back(u);
            }
            if (path.back().x < W) path.push_back({double(W), path.back().y});
            Skeleton(path);
            return;
        }
        default: YieldPointSkeleton(true); return;
    }
}

// After an unloading that leaves the residual deformation dr, LY3 yields where the elastic line meets the outer of
// the two lines of slope ±G·K0 through D = (0, (1 − G)·Fy): the side's yield points lie on the broken line E, D, P
// between the two crossings with its bound line f = U·Fy + A·K0·d, at
//     E: d = (1 − G − U)·dy/(A + G),  P: d = (U + G − 1)·dy/(G − A).
// Where the bound line is not flatter than G·K0 (A ≥ G), the line through P never meets it: the yield points run on
// along it to the edge of the graph, and there is no P.
void SkeletonSketch::Ly3YieldLoci() {
    const double k0 = S(3);
    for (const Side side : kSides) {
        const bool positive = side == Side::Positive;
        const double dy = positive ? S(13) : S(14);
        const double fy = positive ? R(36) : R(40);
        const double u = positive ? R(28) : R(32);
        const double a = positive ? R(44) : R(48);
        const double factor = positive ? R(60) : R(64);
        const auto bound = [&](double d) { return u * fy + a * k0 * d; };
        // Numbers: with U = 1.2, G = 0.5 and A = 0.1, E lies at −0.7/0.6 = −1.167·dy with 1.083
        // times the yield force, and P at 0.7/0.4 = 1.75·dy with 1.375 times. D has half the yield
        // force, and the lines of slope ∓G·K0 from it give the same two forces.
        const double de = (1 - factor - u) * dy / (a + factor);
        const Spot e = P(de, bound(de));
        const Spot d = P(0, fy - factor * k0 * dy);
        const bool meetsBound = factor > a;
        // Computed before it is known to apply: for equal slopes the quotient is not finite, but
        // meetsBound is then false and the value is not used.
        const double dp = (u + factor - 1) * dy / (factor - a);
        const Spot p =
            meetsBound ? P(dp, bound(dp)) : LineAtX(s_, 0, fy - factor * k0 * dy, factor * k0, positive ? W : 32);
        s_.Use(HdPen::Guide);
        s_.Polyline({e, d, p});
        const std::string prime = positive ? "" : "'";
        const int down = positive ? -FH : 4;
        Name("E" + prime, e.Moved(4, down));
        // D lies just below Y and left of it: its name stands below the lines, left of the force axis. D' is clear
        // of Y', which lies left of the force axis.
        if (positive) {
            s_.Label("D", d.Moved(-4, 4), HdAnchor::TopRight);
        } else {
            Name("D'", d.Moved(4, 4));
        }
        if (meetsBound) Name("P" + prime, p.Moved(4, down));
    }
}

// STB, SSB, BD3 and BD4: braces, whose compression is positive.
void SkeletonSketch::Brace() {
    const double k0 = S(3);
    if (model_ == HdModel::STB || model_ == HdModel::SSB) {
        const bool ssb = model_ == HdModel::SSB;
        // Half of the slip length R(88), by which the SSB skeleton is moved outwards beyond its
        // slip force; STB has no slip.
        const double s = ssb ? 0.5 * R(88) : 0;
        const Spot a0 = P(S(14) - s, R(40));
        Guide(a0);
        NameBelow("A0", a0);
        Name("-1", {double(ox + 8), a0.y - g});
        if (!ssb) Name("-1", {a0.x - FH, double(oy - FH)});
        // The post-buckling curve through a point, in pixel steps that grow by 4.
        const auto buckling = [&](double d0, double factor) {
            std::vector<Spot> path{P(d0, -R(40) * factor / std::sqrt(R(32) * R(60) + R(64)))};
            double x = X(d0);
            for (int i = 1; i < kMostSamples && std::isfinite(x) && x < W + 32; ++i) {
                x += 4 * i;
                const double d = s_.DAt(x);
                // The distance past d0 is counted in yield deformations, so at d0 this equals the
                // root of the first point and the curve starts without a jump. With R(32) = 0.5,
                // R(60) = 6 and R(64) = 1 the root is 4, half the yield force; two yield
                // deformations further it is 16, a quarter.
                const double root = ((d - d0) / -S(14) + R(32)) * R(60) + R(64);
                // Where the root is zero or negative the law has no value, and the sample is left
                // out.
                if (root > 0) path.push_back(P(d, -R(40) * factor / std::sqrt(root)));
            }
            return path;
        };
        if (R(52) > 1) {
            // The slip shift applies only to a point whose load ratio exceeds the slip ratio
            // R(92); a point reached before slipping stays on the elastic line through the origin.
            const double d1 = -S(14) * R(32) + (ssb && R(32) > R(92) ? s : 0);
            const Spot p = P(d1, -R(40) * R(32));
            s_.Use(HdPen::Guide);
            s_.Line({double(ox), p.y}, p);
            ForceLeftAt(R(32), -R(40) * R(32));
            s_.Use(HdPen::Guide);
            s_.Polyline(buckling(d1, 1));
        }
        const double d2 = S(13) + (ssb && R(56) > R(92) ? s : 0);
        const Spot b0 = P(d2, R(36));
        s_.Use(HdPen::Guide);
        s_.Line({double(ox), b0.y}, b0);
        Name("B0", b0.Moved(-8, -FH));
        s_.Label(FormatNumber(float(R(56))), {double(ox - 8), b0.y - g}, HdAnchor::TopRight);
        std::vector<Spot> path{{32.0, Y(R(40))}, a0};
        if (ssb) {
            const double n = R(84);
            for (const double force : {n, -n}) {
                s_.Use(HdPen::Guide);
                s_.Line({32.0, Y(force)}, {double(W - 16), Y(force)});
                Name("Ns", {double(W - 12), Y(force) - g});
            }
            const double r92 = S(14) * R(92);
            s_.Use(HdPen::Guide);
            // The guides are the elastic line moved by s to the right and to the left. If the
            // brace buckles before it slips, only the left one is drawn, up to the buckling force.
            if (R(56) > R(92)) {
                s_.Line(P(r92 + s, -n), P(s - r92, n));
                s_.Line(P(-(r92 + s), n), P(r92 - s, -n));
            } else {
                s_.Line(P(r92 - s, -n), P(-R(56) * S(14) - s, R(36)));
            }
            // A plateau of length s at the slip force. With S(14) = −10, R(92) = 0.3 and s = 2 it
            // runs from −5 to −3 on the negative side, and from 3 to 5 on the positive side if the
            // slip is reached there.
            path.insert(path.end(), {P(r92 - s, -n), P(r92, -n)});
            if (R(56) > R(92)) {
                path.insert(path.end(), {P(-r92, n), P(s - r92, n)});
            } else {
                // Buckling comes before slipping here, so the path goes straight to B0 without a
                // plateau; the repeated points lie on each other and leave no trace.
                path.insert(path.end(), {b0, b0});
            }
        }
        path.push_back(b0);
        Skeleton(path);
        std::vector<Spot> after = buckling(d2, R(52));
        // The post-buckling law gives its own force at d2, so the first sample is replaced by B0
        // to join the curve to the skeleton.
        after.front() = b0;
        Skeleton(after);
        return;
    }
    // BD3 and BD4: the positive skeleton to its peak K and its descent to E.
    const Spot f1 = P(S(15), R(28));
    const Spot f2 = P(S(16), R(32));
    const Spot k = P(S(13), R(36));
    Guide(f1);
    Guide(f2);
    Name("f1", {double(ox - FH), f1.y - g});
    Name("f2", {double(ox - FH), f2.y - g});
    VerticalGuide(k);
    DeformationBelow(S(13));
    // Without a descent the force stays at that of K past the right edge; with R(52) the branch
    // falls to zero force at S(14).
    Spot e{double(W + 16), k.y};
    if (R(52) != 0) {
        e = P(S(14), 0);
        s_.Use(HdPen::Guide);
        s_.Line(k, k.Moved(28, 0));
        Name("f3", k.Moved(32, -g));
        Name("GK0", {(k.x + e.x) / 2 + 8, (k.y + e.y) / 2 - FH});
        if (model_ == HdModel::BD3) {
            DeformationBelow(S(14));
        } else {
            DeformationAbove(-S(14));
        }
    }
    Name("AK0", {(f1.x + f2.x) / 2, (f1.y + f2.y) / 2 - FH});
    Name("BK0", {(f2.x + k.x) / 2, (f2.y + k.y) / 2 - FH});
    s_.Use(HdPen::Axis);
    s_.Arc(P(0, 0), W / 32, Axis(ox + W / 32), f1);
    Name("K0", {double(ox + W / 32), double(oy - FH)});
    // The path runs from the far positive end back to the origin, so that the negative side can be
    // appended to it below.
    std::vector<Spot> path{e, k, f2, f1, P(0, 0)};
    if (model_ == HdModel::BD4) {
        const Spot mirrorE = R(52) != 0 ? P(-S(14), 0) : Spot{16.0, Y(-R(36))};
        path.insert(path.end(), {P(-S(15), -R(28)), P(-S(16), -R(32)), P(-S(13), -R(36)), mirrorE});
        Skeleton(path);
        return;
    }
    const double u = S(17);
    const double stiffness = k0 * R(64);
    const double r = R(56);
    // The forces at the ends of four equal steps of length u, in units of u times the stiffness.
    // The increments are r², r/R(68), r and 1/R(68): with r = 0.5 and R(68) = 2 they are 0.25,
    // 0.25, 0.5 and 0.5, so the sums are 0.25, 0.5, 1 and 1.5.
    const double terms[4] = {r * r, r * r + r / R(68), r * r + r / R(68) + r, r * r + r / R(68) + r + 1 / R(68)};
    Spot last{};
    for (int i = 0; i < 4; ++i) {
        last = P(-(i + 1) * u, -terms[i] * u * stiffness);
        s_.Use(HdPen::Guide);
        s_.Line({last.x, double(oy - 8)}, last);
        path.push_back(last);
    }
    s_.Label(FormatNumber("4*", float(u)), {last.x, double(oy - FH)}, HdAnchor::TopCentre);
    // Past the fourth step the branch continues with the full stiffness until it leaves the graph,
    // and `last` must still hold the fourth point here.
    const Spot end = ClippedLineAtX(s_, s_.DAt(last.x), s_.FAt(last.y), stiffness, 16, 16, H + 32);
    path.push_back(end);
    Name(R(64) == 1 ? std::string("K0") : FormatNumber("\fK0", float(R(64))),
         {(last.x + end.x) / 2, (last.y + end.y) / 2});
    Skeleton(path);
}

// SG3 and SGA: soil springs, whose loop starts at the initial force.
void SkeletonSketch::Soil() {
    const double k0 = S(3);
    const Spot p0 = P(S(16), 0);
    const Spot p1 = P(S(15), R(28));
    const Spot p2 = P(S(13), R(36));
    // The skeleton starts at S(16) on the axis rather than at the origin, so the force names and
    // guides are placed from this column instead of the force axis.
    const double x16 = X(S(16));
    s_.Use(HdPen::Guide);
    s_.Line({x16, p1.y}, p1);
    Name("Fc", {x16 - FH, p1.y - g});
    s_.Polyline({{x16, p2.y}, p2, Axis(p2.x)});
    Name("Fy", {x16 - FH, p2.y - g});
    DeformationBelow(S(13));
    // With an initial force the start is shifted, and the guide shows that force between the
    // starting column and the force axis.
    if (R(40) != 0) {
        s_.Use(HdPen::Guide);
        s_.Line({x16, Y(R(40))}, {double(ox), Y(R(40))});
        Name("P0", {x16 - FH, Y(R(40)) - g});
        s_.Label(FormatNumber(float(S(16))), {x16 - 8, double(oy + 4)}, HdAnchor::TopCentre);
    }
    Name("AK0", {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2 - FH});
    s_.Use(HdPen::Axis);
    s_.Arc(p0, W / 32, p0.Moved(W / 32, 0), p1);
    Name("K0", {p0.x + W / 32, double(oy - FH)});
    if (model_ == HdModel::SG3) {
        const double dEnd = s_.DAt(W + 16);
        const Spot p3{double(W + 16), Y(R(36) + R(52) * k0 * (dEnd - S(13)))};
        if (R(52) != 0) Name("BK0", {(p2.x + p3.x) / 2, (p2.y + p3.y) / 2 - FH});
        // Unloading from Fy with the slope K0 down to the force R(32). With S(13) = 5, forces of
        // 100 and 20 and K0 = 40, this is at 5 − 80/40 = 3.
        const Spot v = P(S(13) - (R(36) - R(32)) / k0, R(32));
        // The corner moved back by the whole distance from the start to the yield point: with
        // S(16) = −1 that is 6, so it lies at −3.
        const Spot vShifted = P(S(13) - (R(36) - R(32)) / k0 - (S(13) - S(16)), R(32));
        if (R(32) != 0) {
            const Spot end = P(s_.DAt(v.x) + 0.375 * (S(13) - S(16)), R(32));
            s_.Use(HdPen::Guide);
            s_.Line(v, end);
            Name("Pa", end.Moved(4, -g));
        }
        Skeleton({p0, p1, p2, p3});
        Skeleton({p2, v, vShifted});
        return;
    }
    // Without a third slope p3 falls on p2, and the last piece runs horizontally from the yield
    // point.
    const Spot p3 = R(52) != 0 ? P(S(14), R(56)) : p2;
    const Spot p4{double(W + 16), p3.y};
    if (R(32) != 0) {
        s_.Use(HdPen::Guide);
        s_.Line({32.0, Y(R(32))}, {double(ox), Y(R(32))});
        Name(p_.RecordFlags().Has(HdRecordFlag::SoilSlip) ? "Fs" : "Pa", {double(ox + 4), Y(R(32)) - g});
    }
    if (R(52) != 0) {
        Name("BK0", {(p2.x + p3.x) / 2, (p2.y + p3.y) / 2 - (R(52) < 0 ? FH : 0)});
        VerticalGuide(p3);
        DeformationBelow(S(14));
    }
    Skeleton({p0, p1, p2, p3, p4});
}

// EF1, EF2, EFL, VED and VH1 to VH3: forces of velocity laws, drawn on both sides of the origin.
void SkeletonSketch::Velocity() {
    // Draws a positive branch and its image through the origin. The branch should start at the
    // origin if the two are to join.
    const auto mirrored = [&](const std::vector<Spot>& positive) {
        std::vector<Spot> negative;
        for (const Spot spot : positive) negative.push_back(P(-s_.DAt(spot.x), -s_.FAt(spot.y)));
        Skeleton(positive);
        Skeleton(negative);
    };
    switch (model_) {
        case HdModel::EF1:
        case HdModel::EF2: {
            const bool ef1 = model_ == HdModel::EF1;
            const double n = R(48);
            const Spot m = P(R(40), R(36));
            const Spot mn = P(-R(40), -R(36));
            ForceLeft(R(36));
            ForceRight(-R(36));
            if (!ef1 || n != 0) {
                Guide(m);
                Guide(mn);
                DeformationBelow(R(40));
                DeformationAbove(-R(40));
            }
            // An exponent of 1 makes the law a straight line, and an exponent of 0 a constant
            // force that jumps at the origin; both are drawn exactly, without sampling.
            if (n == 1) {
                if (ef1) {
                    Skeleton({LineAtX(s_, 0, 0, R(24), 32), LineAtX(s_, 0, 0, R(24), W)});
                } else {
                    Skeleton({mn, m});
                }
            } else if (n == 0) {
                const double left = ef1 ? 32.0 : mn.x;
                Skeleton({{left, mn.y}, {double(ox), mn.y}, {double(ox), m.y}, ef1 ? Spot{double(W), m.y} : m});
            } else {
                std::vector<Spot> path{P(0, 0)};
                if (R(24) != 0) {
                    // Up to the relief point the force is linear with the slope R(24); the power
                    // law is sampled from there on.
                    const Spot relief = P(R(32), R(32) * R(24));
                    Guide(relief);
                    Guide(P(-R(32), -R(32) * R(24)));
                    if (std::abs(relief.y - oy) > FH) ForceLeft(R(32) * R(24));
                    path.push_back(relief);
                }
                const double end = ef1 ? W + 16 : m.x;
                for (int i = 0; i < kMostSamples; ++i) {
                    // The first step is shorter because a power below 1 bends most near its start.
                    // The steps are pixels, converted back by ox and kx: with n = 0.5 a quarter of
                    // R(40) gives half of R(36).
                    const double x = path.back().x + (i == 0 ? 4 : 16);
                    if (!(x < end)) break;
                    path.push_back({x, Y(R(36) * std::pow((x - ox) / (R(40) * kx), n))});
                }
                // The sampling stops before m, so the exact point is added for the straight branch
                // below to join on.
                if (!ef1) path.push_back(m);
                mirrored(path);
            }
            if (!ef1) {
                Skeleton({m, LineAtX(s_, R(40), R(36), R(28), W + 16)});
                Skeleton({mn, LineAtX(s_, -R(40), -R(36), R(28), 16)});
            }
            return;
        }
        case HdModel::EFL: {
            const auto f = [&](double v) { return R(44) * std::pow(v, R(36) - R(40) * std::log(v)); };
            for (const double v : {25.0, 50.0}) {
                // The law is written for v, while the axis shows v/R(48), so the label gives v
                // itself and the position the quotient.
                const Spot point = P(v / R(48), f(v));
                Guide(point);
                ForceLeft(f(v));
                s_.Label(v == 25 ? "25" : "50", {point.x, double(oy + 4)}, HdAnchor::TopCentre);
            }
            std::vector<Spot> path{P(0, 0)};
            for (int i = 0; i < kMostSamples; ++i) {
                // Starts just above zero, since the logarithm in the law has no value at v = 0;
                // the origin is in the path already.
                const double v = 0.01 + 0.5 * i;
                const Spot point = P(v / R(48), f(v));
                if (!point.Valid() || point.x > W || point.y <= 15) break;
                path.push_back(point);
            }
            mirrored(path);
            return;
        }
        case HdModel::VED: {
            const double s1 = R(56) * R(28);
            const double s2 = R(56) * R(32);
            const Spot a = P(s1, s1 * R(24));
            const Spot b = P(s2, s2 * R(36));
            if (R(28) != 0) {
                Guide(a);
                Guide(P(-s1, -s1 * R(24)));
                ForceLeft(s1 * R(24));
                s_.Label(FormatNumber(float(R(28))), {a.x, double(oy + 4)}, HdAnchor::TopCentre);
            }
            Guide(b);
            Guide(P(-s2, -s2 * R(36)));
            ForceLeft(s2);
            s_.Label(FormatNumber(float(R(32))), {b.x, double(oy + 4)}, HdAnchor::TopCentre);
            // Between the two amplitudes the stiffness is the rule's: the layer's modulus at the strain, times the
            // stiffness per modulus (byte 72).
            VedHd law;
            law.g0 = float(R(40));
            law.g1 = float(R(44));
            law.g2 = float(R(52));
            std::vector<Spot> path{P(-s1, -s1 * R(24)), a};
            for (int i = 1; i < kMostSamples; ++i) {
                // R(28) and R(32) are strains, which R(56) turns into deformations. The samples
                // begin 0.05 past the first amplitude, whose point is already in the path.
                const double strain = R(28) + 0.05 * i;
                if (!(strain <= R(32))) break;
                path.push_back(P(R(56) * strain, R(56) * strain * R(72) * VedModulus(law, float(strain))));
            }
            Skeleton(path);
            std::vector<Spot> negative;
            for (const Spot spot : path) negative.push_back(P(-s_.DAt(spot.x), -s_.FAt(spot.y)));
            Skeleton(negative);
            return;
        }
        case HdModel::VH1: {
            // F(d) = (d/d0)^α·F1·K0, times the skeleton's multiplier where it has one.
            const double multiplier = R(56) != 0 ? R(56) : 1.0;
            // At d = R(28) the power is 1, so the force there is R(32)·R(24) times the multiplier,
            // whatever the exponent.
            const auto F = [&](double d) { return std::pow(d / R(28), R(40)) * R(32) * R(24) * multiplier; };
            const Spot point = P(R(68), F(R(68)));
            Guide(point);
            Guide(P(-R(68), -F(R(68))));
            ForceLeft(F(R(68)));
            // The straight part up to the linear limit, then the law out to the graph's edge.
            const double start = R(44);
            // If the linear limit lies beyond the right edge, the range shrinks to nothing instead
            // of running backwards.
            const double end = std::max(s_.DAt(W), start);
            if (R(52) != 0) {
                // Until its first unloading the layer runs on the skeleton times the first-loop factor.
                s_.Use(HdPen::Guide);
                s_.Line(P(-start, -R(52) * F(R(68))), P(start, R(52) * F(R(68))));
                std::vector<Spot> first;
                std::vector<Spot> firstNegative;
                for (int i = 0; i <= 100; ++i) {
                    const double d = start + (end - start) * i / 100;
                    first.push_back(P(d, R(52) * F(d)));
                    firstNegative.push_back(P(-d, -R(52) * F(d)));
                }
                s_.Polyline(first);
                s_.Polyline(firstNegative);
            }
            // The path begins at the negative limit, and its first sample is the positive one, so
            // this segment is the straight part through the origin.
            std::vector<Spot> path{P(-start, -F(start))};
            std::vector<Spot> negative;
            for (int i = 0; i <= 100; ++i) {
                const double d = start + (end - start) * i / 100;
                path.push_back(P(d, F(d)));
                negative.push_back(P(-d, -F(d)));
            }
            Skeleton(path);
            Skeleton(negative);
            return;
        }
        default: {
            // VH2 runs on its initial secant ξ·A/t to the linear limit; from there its secant modulus is ζ·γ^−η of
            // the strain γ = d/t, so that F = ζ·A·(d/t)^(1−η), and the force steps to that law at the limit.
            // VH3 follows the law ω·A·(v/t)^θ of the rate, and below the limit its secant to the limit, where the
            // rate is R(52)/R(28). Both times the multiplier where they have one.
            const bool vh2 = model_ == HdModel::VH2;
            const double multiplier = R(56) != 0 ? R(56) : 1.0;
            const double exponent = vh2 ? 1 - R(36) : R(36);
            const double force = (vh2 ? R(40) : R(32)) * R(24) * multiplier;
            const auto F = [&](double d) { return std::pow(d / R(28), exponent) * force; };
            const double limit = R(52);
            // For VH3 this is the law's own force at the limit, so the line and the curve meet.
            // For VH2 it comes from the initial secant and may differ from F(limit), which shows
            // as a vertical step.
            const double linearEnd = vh2 ? R(32) * R(24) / R(28) * limit * multiplier : F(limit);
            const Spot a = P(limit, linearEnd);
            if (limit > 0) {
                Guide(a);
                // A limit so low that its force would be printed across the deformation axis goes without it.
                if (std::abs(a.y - oy) > FH) ForceLeft(linearEnd);
            }
            std::vector<Spot> path{P(0, 0), a};
            const double end = std::max(s_.DAt(W), limit);
            // The first sample is again at the limit, right after the end of the straight part,
            // and this draws the step of VH2. With a limit of zero the straight part vanishes and
            // the curve starts at the origin.
            for (int i = 0; i <= 100; ++i) {
                const double d = limit + (end - limit) * i / 100;
                path.push_back(P(d, F(d)));
            }
            if (vh2 && R(44) > 0) {
                const Spot point = P(R(44), F(R(44)));
                Guide(point);
                ForceLeft(F(R(44)));
            }
            mirrored(path);
            return;
        }
    }
}

}  // namespace kovra::app::test_skeleton
