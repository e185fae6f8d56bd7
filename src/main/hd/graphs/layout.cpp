/*
 * Turns a uniaxial or shear-spring HD record into the plot size, origin, pen widths, scales and
 * key values of one HdGraphLayout. LayoutUniaxialGraph settles the plot and a starting origin,
 * wraps the layout in a Fit and lets FitModel choose a routine by model code. That routine derives
 * the characteristic points, sets the scales so that they span a fixed share of the plot, and may
 * then shift the origin. LayoutShearSpringGraph shares the Fit but takes its extents from the
 * spring directions or from a bearing's limit strain. UsableScales then judges whether the fitted
 * skeleton can be drawn.
 */
#include <algorithm>
#include <cmath>

#include "formats/hd/axial_models.h"
#include "formats/hd/bearing_record.h"
#include "formats/hd/brace_models.h"
#include "formats/hd/curved_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/elastic_models.h"
#include "formats/hd/kinematic_models.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/slip_models.h"
#include "formats/hd/soil_models.h"
#include "main/hd/graphs/formulas.h"
#include "main/hd/graphs/graph.h"
#include "shared/hysteresis/isolator.h"

// How a U-type or S-type record is fitted into the graph panel: the plot, the origin, the scales and the key values
// of the skeleton that the painters draw. Key value k is V(k); the scales are pixels per unit.

namespace kovra::app {
namespace {

using enum HdModel;

// Writes straight into the caller's layout, which must outlive it. W() and H() read the plot size
// live, so the size has to be final before a routine uses them. The shifting methods move the
// origin from where it stands, so calling one twice moves it twice.
class Fit {
public:
    explicit Fit(HdGraphLayout& layout) : l_(layout) {}

    // Has to run before Centre or CentreX: they read the stored scale, and with the initial scale
    // of 0 their shift would be 0. The scales are computed in double but kept as float, so the
    // shifts use the same rounded scale as the pixel map.
    void Scales(double xs, double ys) {
        l_.scaleX = static_cast<float>(xs);
        l_.scaleY = static_cast<float>(ys);
    }
    /// Centred on a horizontal range x1 … x2 and a vertical range y1 … y2.
    void Centre(double x1, double x2, double y1, double y2) {
        CentreX(x1, x2);
        // Screen y grows downwards, so a range lying mostly above zero moves the origin down.
        // Forces −100 and 300 at 1 pixel a unit have their middle at 100, and the origin drops by
        // 100 pixels. Only the sum counts, so the two ends may come in either order.
        l_.originY += ui::RoundedPixels(0.5 * (y1 + y2) * l_.scaleY);
    }
    // Moves the origin left by the middle of the range, so that the middle lands where the origin
    // stood. A range of −1 to 3 at 50 pixels a unit moves it 50 pixels left.
    void CentreX(double x1, double x2) { l_.originX -= ui::RoundedPixels(0.5 * (x1 + x2) * l_.scaleX); }
    /// One side of a two-sided skeleton is missing: the origin moves by W/8 towards it, in x and in y.
    void OneSided(bool positiveMissing) {
        // The step comes from the width for both axes. With W = 600 and the positive side missing,
        // the origin goes 75 pixels right and 75 up, which leaves more room for the branch that
        // runs left and down.
        const int step = l_.width / 8;
        l_.originX += positiveMissing ? step : -step;
        l_.originY += positiveMissing ? -step : step;
    }
    /// Centred when both yield forces are there, else moved towards the missing side.
    void CentreOrOneSided(float positive, float negative, double x1, double x2, double y1, double y2) {
        if (positive != 0 && negative != 0) return Centre(x1, x2, y1, y2);
        // With no yield force on either side there is no side to favour, and the origin stays.
        // Without this line OneSided would treat the positive side alone as missing.
        if (positive == 0 && negative == 0) return;
        OneSided(positive == 0);
    }
    // Keys are kept as float, so a value read back through Key(index) has float precision, and so
    // has whatever is computed from it. What an index means depends on the model; the painter of
    // that model has to read it the same way.
    void Key(int index, double value) { l_.keys[static_cast<std::size_t>(index)] = static_cast<float>(value); }
    double Key(int index) const { return l_.keys[static_cast<std::size_t>(index)]; }
    double W() const { return l_.width; }
    double H() const { return l_.height; }
    HdGraphLayout& Layout() { return l_; }

private:
    HdGraphLayout& l_;
};

/// A scale that is finite but not positive comes from extents that are reversed or empty, and would mirror or
/// flatten the graph. One that is not finite only leaves out the points that need it: the pixel map skips them.
bool UsableScales(const HdGraphLayout& layout) {
    // Infinity and NaN pass on purpose. A comparison with 0 alone would refuse NaN and drop the
    // whole drawing, where the map can still leave out single points. A scale of 0, as a layout
    // has before any fit, is refused.
    const auto usable = [](float scale) { return !std::isfinite(scale) || scale > 0; };
    return usable(layout.scaleX) && usable(layout.scaleY);
}

/// Codes 17, 18, 23, 31 and 32, and EL2 unless one of its sides is a straight line.
void FitBilinear(const SkeletonHd& hd, Fit& fit) {
    const double k0 = hd.initialStiffness;
    const float fy = hd.yieldForce.positive;
    const float fyN = hd.yieldForce.negative;
    // Yield deformations on the initial stiffness: Fy = 100 and Fy' = −100 with K0 = 50 give keys
    // 2 and −2.
    fit.Key(0, fy / k0);
    fit.Key(1, fyN / k0);
    const bool oneSided = fy == 0 || fyN == 0;
    // The extents are differences of positive and negative values, so the negative yield force
    // must be below the positive one, or the scales turn negative. Keys 2 and −2 with W = 600 give
    // 0.25 · 600 / 4 = 37.5 pixels a unit. A single side gets a smaller share because it starts
    // from a shifted origin. With both forces 0 the division gives infinity, which UsableScales
    // lets through.
    fit.Scales((oneSided ? 0.1875 : 0.25) * fit.W() / (fit.Key(0) - fit.Key(1)),
               (oneSided ? 0.5 : 0.75) * fit.H() / (double(fy) - fyN));
    fit.CentreOrOneSided(fy, fyN, fit.Key(0), fit.Key(1), fy, fyN);
}

/// The trilinear family: the yield deformation of each side, 0 where the side has no yield force.
void FitTrilinear(const SkeletonHd& hd, Fit& fit) {
    const float fy = hd.yieldForce.positive;
    const float fyN = hd.yieldForce.negative;
    // The test for 0 matters because the formula does not give 0 for a missing yield force. With
    // Fc = 40 and A = 0.25 it would give (40 − 160)/K0, a deformation on the wrong side that would
    // spoil the extent.
    fit.Key(0, fy == 0 ? 0 : TrilinearYieldDeformation(hd, Side::Positive));
    fit.Key(1, fyN == 0 ? 0 : TrilinearYieldDeformation(hd, Side::Negative));
    const bool oneSided = fy == 0 || fyN == 0;
    fit.Scales((oneSided ? 0.3125 : 0.5) * fit.W() / (fit.Key(0) - fit.Key(1)),
               (oneSided ? 0.4375 : 0.75) * fit.H() / (double(fy) - fyN));
    fit.CentreOrOneSided(fy, fyN, fit.Key(0), fit.Key(1), fy, fyN);
}

/// CP4, OO4, PO4 and KV4: the ultimate point of each side, on the line after yield.
void FitQuadrilinear(const QuadrilinearHd& hd, Fit& fit) {
    const double k0 = hd.initialStiffness;
    const bool ductility = hd.Has(HdRecordFlag::UltimateAsRatio);
    double top[2]{};
    for (Side side : kSides) {
        const int i = side == Side::Positive ? 0 : 1;
        const double dy = TrilinearYieldDeformation(hd, side);
        double du = dy;
        top[i] = hd.yieldForce[side];
        if (hd.ultimate[side] != 0) {
            // The ultimate entry has two readings. With the flag it is a multiple of the yield
            // deformation, so dy = 4 and an entry of 3 give 12. Without it the entry is a force,
            // and the deformation follows from the slope after yield. An entry of 0 means no
            // ultimate point, and du stays at dy.
            du = ductility ? dy * hd.ultimate[side]
                           : dy + (double(hd.ultimate[side]) - hd.yieldForce[side]) / (hd.postYieldRatio[side] * k0);
            // Only a rising branch lifts the extreme force above yield. On a flat or falling one
            // the yield force stays the peak, and fitting to the end force would push the peak out
            // of the plot.
            if (hd.postYieldRatio[side] > 0) top[i] = hd.yieldForce[side] + (du - dy) * k0 * hd.postYieldRatio[side];
        }
        // Keys 0 and 1 hold the yield deformations, 4 and 5 the ultimate deformations, 6 and 7 the
        // extreme forces, positive side first. All of them must be set before the scales below,
        // which read them back.
        fit.Key(i, dy);
        fit.Key(4 + i, du);
        fit.Key(6 + i, top[i]);
    }
    HdGraphLayout& layout = fit.Layout();
    // With one side missing, the fit rests on the keys of the other side alone. Those of the
    // missing side come from a yield force of 0 and are no usable extent. The minus signs below
    // turn the negative keys 5 and 7 into positive scales.
    if (hd.yieldForce.positive == 0) {
        layout.originX += layout.width / 8;
        layout.originY -= layout.height / 8;
        fit.Scales(-0.5 * (hd.ultimate.negative != 0 ? 0.75 : 0.375) * fit.W() / fit.Key(5),
                   -0.46875 * fit.H() / fit.Key(7));
    } else if (hd.yieldForce.negative == 0) {
        layout.originX -= layout.width / 8;
        layout.originY += layout.height / 8;
        fit.Scales(0.5 * (hd.ultimate.positive != 0 ? 0.75 : 0.375) * fit.W() / fit.Key(4),
                   0.46875 * fit.H() / fit.Key(6));
    } else {
        const bool ultimate = hd.ultimate.positive != 0 || hd.ultimate.negative != 0;
        fit.Scales((ultimate ? 0.625 : 0.375) * fit.W() / (fit.Key(4) - fit.Key(5)),
                   0.75 * fit.H() / (fit.Key(6) - fit.Key(7)));
        // Centre cannot do both axes here: x moves by half the sum of the ends, but y by 0.675 of
        // the sum of the forces. For a skeleton with equal and opposite forces both rules give no
        // vertical shift.
        fit.CentreX(fit.Key(4), fit.Key(5));
        layout.originY += ui::RoundedPixels(0.675 * (fit.Key(6) + fit.Key(7)) * layout.scaleY);
    }
}

// Works in forces divided by K0, as the painter does, so the stiffness itself never enters. The
// slope of the K0 branch is 1, that of the gap branch is a.
void FitEl0(const El0Hd& hd, Fit& fit) {
    const double d0 = hd.gapEnd.positive;
    const double d0N = hd.gapEnd.negative;
    const double a = hd.gapRatio;
    if (d0 == 0 && d0N == 0) {
        // Without a gap there is no length to fit. One unit becomes one pixel, and the vertical
        // scale lets the K0 branch climb half the height within an eighth of the width: 250 pixels
        // over 75 for a plot of 600 by 500.
        fit.Scales(1, 0.5 * fit.H() / (0.125 * fit.W()));
        return;
    }
    // The share of the width given to the gap shrinks as the gap branch gets stiffer than K0,
    // which leaves more room for the branches beyond it.
    const double f = a <= 1 ? 0.5 : a <= 10 ? 0.375 : 0.25;
    const double xs = f * fit.W() / (d0 - d0N);
    // Holds for a = 0, where the gap ends have no force to scale by. It gives the K0 branch the
    // same steepness in pixels as in the case without a gap.
    double ys = 0.5 * fit.H() * xs / (0.125 * fit.W());
    if (a != 0) {
        const double g = a <= 0.05  ? 0.125
                         : a <= 0.1 ? 0.25
                         : a <= 0.5 ? 0.375
                         : a <= 1   ? 0.5
                         : a <= 5   ? 0.675
                         : a <= 10  ? 0.75
                                    : 0.875;
        // The forces at the two gap ends together span the share g of the height. Ends at 2 and −2
        // with a = 0.2 span 0.8; g is 0.375, and a height of 500 gives 187.5 / 0.8, about 234
        // pixels a unit.
        ys = g * fit.H() / ((d0 - d0N) * a);
    }
    fit.Scales(xs, ys);
    if (a != 0) {
        fit.Centre(d0, d0N, d0 * a, d0N * a);
    } else {
        // With a = 0 both gap ends lie on the axis, so there is no vertical middle to centre on.
        fit.CentreX(d0, d0N);
    }
}

void FitEm0(const Em0Hd& hd, Fit& fit) {
    const double k0 = hd.initialStiffness;
    double dx[2]{hd.gapEnd.positive, hd.gapEnd.negative};
    double force[2]{};
    // No force at the first point means that the skeleton is a gap with one branch on each side.
    // The farther gap end is put a quarter of the width from the origin, or the scale is 1 without
    // a gap. The steeper branch then climbs half the height within W/8, the length to which the
    // painter draws it. Gap ends 5 and −3 with W = 600 give 30 pixels a unit, so W/8 is 2.5 units.
    if (hd.firstForce.positive == 0) {
        const double reach = std::max(dx[0], -dx[1]);
        const double xs = dx[0] == 0 && dx[1] == 0 ? 1 : 0.25 * fit.W() / reach;
        fit.Key(0, dx[0]);
        fit.Key(1, dx[1]);
        fit.Scales(xs,
                   0.5 * fit.H() /
                       ((0.125 * fit.W() / xs) * k0 * std::max(hd.initialRatio.positive, hd.initialRatio.negative)));
        return;
    }
    for (int number = 1; hd.HasPoint(number); ++number) {
        for (Side side : kSides) {
            const int i = side == Side::Positive ? 0 : 1;
            const double f = hd.Point(number, side).force;
            // Walks the skeleton from the gap end, where the force is 0. The ratio of the previous
            // point is the slope that leads to this one, so the force must be updated after the
            // deformation. From a gap end of 1 with K0 = 100, ratios 0.5 and 2 and forces 100 and
            // 500, the points lie at 1 + 100/50 = 3 and 3 + 400/200 = 5. DrawEm0 repeats this sum,
            // and the two must agree.
            dx[i] += (f - force[i]) / (hd.Point(number - 1, side).ratio * k0);
            force[i] = f;
        }
    }
    fit.Key(0, dx[0]);
    fit.Key(1, dx[1]);
    fit.Key(6, force[0]);
    fit.Key(7, force[1]);
    fit.Scales(0.75 * fit.W() / (dx[0] - dx[1]), 0.75 * fit.H() / (force[0] - force[1]));
    fit.Centre(dx[0], dx[1], force[0], force[1]);
}

void FitEl2(const SkeletonHd& hd, Fit& fit) {
    const double k0 = hd.initialStiffness;
    fit.Key(0, hd.yieldForce.positive / k0);
    fit.Key(1, hd.yieldForce.negative / k0);
    // A ratio of exactly 1 after yield makes that side a straight line without a corner, so the
    // scale comes from the other side's yield point. That point needs a force other than 0 to
    // divide by; failing that, the bilinear fit takes over. The origin stays in the middle, as the
    // straight side runs on to the edge.
    if (hd.postYieldRatio.positive == 1.0f && hd.yieldForce.negative != 0) {
        fit.Scales(-0.125 * fit.W() / fit.Key(1), -0.375 * fit.H() / hd.yieldForce.negative);
    } else if (hd.postYieldRatio.negative == 1.0f && hd.yieldForce.positive != 0) {
        fit.Scales(0.125 * fit.W() / fit.Key(0), 0.375 * fit.H() / hd.yieldForce.positive);
    } else {
        FitBilinear(hd, fit);
    }
}

/// SD4 and SD5: the negative side's stiffnesses are those of K2 = P3·K0.
void FitTwoStiffness(const SlipReloadHd& hd, Fit& fit) {
    const double k0 = hd.initialStiffness;
    const double k2Ratio = hd.negativeStiffnessFactor;
    double du = TrilinearYieldDeformation(hd, Side::Positive);
    // The shared formula divides by K0; dividing once more by the factor puts K2 in its place.
    // With a factor of 0.5 a deformation of −2 becomes −4. The stretch after yield below needs the
    // same factor.
    double duN = TrilinearYieldDeformation(hd, Side::Negative) / k2Ratio;
    // The keys for yield are stored before du and duN are carried on to the ultimate force. Keys 4
    // and 5 take the final values, which equal the yield values where there is no ultimate force.
    fit.Key(0, du);
    fit.Key(1, duN);
    if (hd.ultimate.positive != 0) {
        du += (double(hd.ultimate.positive) - hd.yieldForce.positive) / (hd.postYieldRatio.positive * k0);
    }
    if (hd.ultimate.negative != 0) {
        duN += (double(hd.ultimate.negative) - hd.yieldForce.negative) / (hd.postYieldRatio.negative * k2Ratio * k0);
    }
    fit.Key(4, du);
    fit.Key(5, duN);
    const bool ultimate = hd.ultimate.positive != 0 || hd.ultimate.negative != 0;
    const double fa = hd.ultimate.positive != 0 ? hd.ultimate.positive : hd.yieldForce.positive;
    const double fb = hd.ultimate.negative != 0 ? hd.ultimate.negative : hd.yieldForce.negative;
    fit.Scales((ultimate ? 0.625 : 0.375) * fit.W() / (du - duN), 0.875 * fit.H() / (fa - fb));
    fit.Centre(du, duN, fa, fb);
}

void FitEl4(const QuadrilinearHd& hd, Fit& fit) {
    const double k0 = hd.initialStiffness;
    const float fy = hd.yieldForce.positive;
    const float fyN = hd.yieldForce.negative;
    // A side without yield force stays at 0 and skips its ultimate force too, so it adds nothing
    // to the extent. CentreOrOneSided then moves the origin towards it.
    double du = fy == 0 ? 0 : TrilinearYieldDeformation(hd, Side::Positive);
    double duN = fyN == 0 ? 0 : TrilinearYieldDeformation(hd, Side::Negative);
    fit.Key(0, du);
    fit.Key(1, duN);
    if (fy != 0 && hd.ultimate.positive != 0) {
        du += (double(hd.ultimate.positive) - fy) / (hd.postYieldRatio.positive * k0);
    }
    if (fyN != 0 && hd.ultimate.negative != 0) {
        duN += (double(hd.ultimate.negative) - fyN) / (hd.postYieldRatio.negative * k0);
    }
    fit.Key(4, du);
    fit.Key(5, duN);
    const double fa = hd.ultimate.positive != 0 ? hd.ultimate.positive : fy;
    const double fb = hd.ultimate.negative != 0 ? hd.ultimate.negative : fyN;
    const bool oneSided = fy == 0 || fyN == 0;
    fit.Scales((oneSided ? 0.5 : 0.6875) * fit.W() / (du - duN), (oneSided ? 0.5 : 0.75) * fit.H() / (fa - fb));
    fit.CentreOrOneSided(fy, fyN, du, duN, fa, fb);
}

void FitSpecial(const HdRecord& record, Fit& fit);
void FitDamper(const HdRecord& record, Fit& fit);

// The order of the tests counts. The damper range has to be tested before the general uniaxial
// case, and it relies on the order of the HdModel values from SBC to VH3. A new model needs a
// place here and a painter that reads the same keys.
void FitModel(const HdRecord& record, Fit& fit) {
    const HdModel model = record.Model();
    if (IsOneOf(model, BL2, CL2, CP2, SB2, SL2)) return FitBilinear(HdAs<SkeletonHd>(record), fit);
    if (model == EL2) return FitEl2(HdAs<SkeletonHd>(record), fit);
    if (model == TL3) {
        const auto& hd = HdAs<SkeletonHd>(record);
        // Both sides take the positive side's ratio after cracking, which is why the ratio is
        // passed explicitly. The trilinear fit would use the negative side's own.
        fit.Key(0, TrilinearYieldDeformation(hd, Side::Positive, hd.postCrackRatio.positive));
        fit.Key(1, TrilinearYieldDeformation(hd, Side::Negative, hd.postCrackRatio.positive));
        fit.Scales(0.5 * fit.W() / (fit.Key(0) - fit.Key(1)),
                   0.75 * fit.H() / (double(hd.yieldForce.positive) - hd.yieldForce.negative));
        return fit.Centre(fit.Key(0), fit.Key(1), hd.yieldForce.positive, hd.yieldForce.negative);
    }
    if (IsOneOf(model, DT3, DT7, DTN, CP3, CP7, OO3, PO3, SL3, EL3, KV3, KV7, RO3, ST3)) {
        return FitTrilinear(HdAs<SkeletonHd>(record), fit);
    }
    if (IsOneOf(model, CP4, OO4, PO4, KV4)) return FitQuadrilinear(HdAs<QuadrilinearHd>(record), fit);
    if (model == RO2) {
        const auto& hd = HdAs<SkeletonHd>(record);
        fit.Key(0, TrilinearYieldDeformation(hd, Side::Positive));
        // The negative yield deformation mirrors the positive one, whatever the record holds for
        // that side, so the origin needs no centring.
        fit.Key(1, -fit.Key(0));
        return fit.Scales(0.25 * fit.W() / fit.Key(0), 0.375 * fit.H() / hd.yieldForce.positive);
    }
    if (IsOneOf(model, SD4, SD5)) return FitTwoStiffness(HdAs<SlipReloadHd>(record), fit);
    if (model == EL4) return FitEl4(HdAs<QuadrilinearHd>(record), fit);
    if (model == EL0) return FitEl0(HdAs<El0Hd>(record), fit);
    if (model == EM0) return FitEm0(HdAs<Em0Hd>(record), fit);
    if (model >= SBC && model <= VH3) return FitDamper(record, fit);
    if (IsUniaxialModel(model)) return FitSpecial(record, fit);
    // A code outside the uniaxial models is drawn as the trilinear family.
    FitTrilinear(HdAs<SkeletonHd>(record), fit);
}

// Handles the models whose characteristic points follow rules of their own. The keys differ from
// case to case, and a key that a case does not set stays 0.
void FitSpecial(const HdRecord& record, Fit& fit) {
    const HdModel model = record.Model();
    const double w = fit.W();
    const double h = fit.H();
    switch (model) {
        case AF1: {
            const auto& hd = HdAs<Af1Hd>(record);
            const bool crack = hd.Has(HdRecordFlag::HasCrackPoint);
            for (Side side : kSides) {
                // Without a crack point the yield point lies on the initial line, and the crack
                // terms of the record must not enter.
                fit.Key(side == Side::Positive ? 0 : 1,
                        crack ? TrilinearYieldDeformation(hd, side) : hd.yieldForce[side] / hd.initialStiffness);
            }
            fit.Scales(0.5 * w / (fit.Key(0) - fit.Key(1)),
                       0.75 * h / (double(hd.yieldForce.positive) - hd.yieldForce.negative));
            return fit.Centre(fit.Key(0), fit.Key(1), hd.yieldForce.positive, hd.yieldForce.negative);
        }
        case AM1:
        case AM2: {
            const auto& hd = HdAs<InteractionHd>(record);
            // An interaction diagram: the horizontal extent comes from the yield values, and the
            // vertical one from the axial limits with compression upwards. No keys are needed.
            fit.Scales(0.5 * w / (double(hd.yieldForce.positive) - hd.yieldForce.negative),
                       0.75 * h / (double(hd.compressionLimit) - hd.tensionLimit));
            return fit.Centre(hd.yieldForce.positive, hd.yieldForce.negative, hd.compressionLimit, hd.tensionLimit);
        }
        case RO4: {
            const auto& hd = HdAs<Ro4Hd>(record);
            const double k0 = hd.initialStiffness;
            fit.Key(0, hd.yieldForce.positive / k0);
            fit.Key(1, hd.yieldForce.negative / k0);
            for (Side side : kSides) {
                const int i = side == Side::Positive ? 0 : 1;
                // The ends are multiples of the yield deformation. The end of hardening is used
                // where given, otherwise the end of the yield segment.
                const double end = hd.hardeningEnd[side] != 0 ? hd.hardeningEnd[side] : hd.yieldSegmentEnd[side];
                fit.Key(4 + i, end * fit.Key(i));
                // The force at the end of the yield segment. An end of 5, a ratio of 0.02 and a
                // yield force of 100 give (4 · 0.02 + 1) · 100 = 108.
                fit.Key(6 + i,
                        ((double(hd.yieldSegmentEnd[side]) - 1) * hd.yieldRatio[side] + 1) * hd.yieldForce[side]);
            }
            return fit.Scales(0.75 * w / (fit.Key(4) - fit.Key(5)),
                              0.75 * h / (double(hd.ultimateForce.positive) - hd.ultimateForce.negative));
        }
        case LY2:
        case LY3: {
            const auto& hd = HdAs<Ly2Hd>(record);
            for (Side side : kSides) {
                const int i = side == Side::Positive ? 0 : 1;
                fit.Key(i, hd.yieldForce[side] / hd.initialStiffness);
                // The deformation where the line after yield meets the bound line, both taken in
                // units of the yield point: 1 + a(x − 1) = B + b·x. With B = 1.2, a = 0.1 and b =
                // 0.02, x is 0.3 / 0.08 = 3.75, where both lines stand at 1.275.
                fit.Key(4 + i, (double(hd.boundForceRatio[side]) - 1 + hd.postYieldRatio[side]) * fit.Key(i) /
                                   (double(hd.postYieldRatio[side]) - hd.boundRatio[side]));
            }
            return fit.Scales(0.625 * w / (fit.Key(4) - fit.Key(5)),
                              0.75 * h /
                                  (double(hd.yieldForce.positive) * hd.boundForceRatio.positive -
                                   double(hd.yieldForce.negative) * hd.boundForceRatio.negative));
        }
        case AE1: {
            const auto& hd = HdAs<AxialStiffnessHd>(record);
            const double k0 = hd.initialStiffness;
            fit.Key(0, hd.yieldForce.positive / k0);
            fit.Key(1, hd.yieldForce.negative / (hd.tensionRatio * k0));
            fit.Key(3, fit.Key(1));
            // A negative ratio lets the tension branch fall after yield, and the key moves out to
            // where its force reaches 0. A yield force of −100 with K0 = 100, a tension ratio of 1
            // and a falling ratio of −0.1 gives −1 − 10 = −11. Otherwise the extent ends at
            // tension yield.
            if (hd.tensionYieldRatio < 0) fit.Key(3, fit.Key(1) - hd.yieldForce.negative / (hd.tensionYieldRatio * k0));
            fit.Key(2, fit.Key(3));
            fit.Scales(0.75 * w / (fit.Key(0) - fit.Key(3)),
                       0.75 * h / (double(hd.yieldForce.positive) - hd.yieldForce.negative));
            return fit.Centre(fit.Key(0), fit.Key(3), hd.yieldForce.positive, hd.yieldForce.negative);
        }
        case AS1:
        case AS2: {
            const auto& hd = HdAs<As1Hd>(record);
            const double k0 = hd.initialStiffness;
            const double fyN = hd.yieldForce.negative;
            // The closing force is a multiple of the tension yield force with its sign turned, so
            // it lies on the compression side. Key 3 is its deformation on the initial line.
            fit.Key(2, -double(hd.closingFactor) * fyN);
            fit.Key(3, fit.Key(2) / k0);
            if (model == AS2) {
                fit.Key(6, -double(HdAs<As2Hd>(record).targetFactor) * fyN);
                fit.Key(4, fit.Key(6) / k0);
            }
            fit.Key(1, fyN / (hd.tensionRatio * k0));
            fit.Key(0, hd.yieldForce.positive / k0);
            // The two models mark a compression side that yields in different ways: AS1 by a ratio
            // other than 0, AS2 by a ratio below 1. Without yield there, the graph is fitted to
            // the closing point instead of the compression yield point.
            const bool yields = model == AS1 ? hd.closedRatio != 0 : hd.closedRatio < 1;
            if (yields) {
                fit.Scales(0.5 * w / (fit.Key(0) - fit.Key(1)), 0.875 * h / (double(hd.yieldForce.positive) - fyN));
                return fit.Centre(fit.Key(0), fit.Key(1), hd.yieldForce.positive, fyN);
            }
            fit.Scales(0.5 * w / (fit.Key(3) - fit.Key(1)), 0.75 * h / (fit.Key(2) - fyN));
            return fit.Centre(fit.Key(3), fit.Key(1), fit.Key(2), fyN);
        }
        case STB:
        case SSB: {
            const auto& hd = HdAs<StbHd>(record);
            // The tension yield force is expected to be negative; the minus signs in the scales
            // depend on it. Key 0 is the tension yield deformation mirrored to the other side and
            // multiplied by the buckling ratio.
            fit.Key(1, hd.tensionYieldForce / hd.initialStiffness);
            fit.Key(0, -fit.Key(1) * hd.bucklingRatio);
            return fit.Scales(0.09375 * w / -fit.Key(1), 0.40625 * h / -double(hd.tensionYieldForce));
        }
        case BS4: {
            const auto& hd = HdAs<Bs4Hd>(record);
            const double k0 = hd.initialStiffness;
            fit.Key(4, hd.slideForce.positive / k0);
            fit.Key(5, hd.slideForce.negative / k0);
            // Half of the slip lies on each side, so both yield points move outwards by it. A slip
            // of 2 and a yield deformation of 3 put them at 4 and −4 for equal sides.
            fit.Key(3, 0.5 * hd.slipDisplacement);
            fit.Key(0, hd.yieldForce.positive / k0 + fit.Key(3));
            fit.Key(1, hd.yieldForce.negative / k0 - fit.Key(3));
            fit.Scales(0.5 * w / (fit.Key(0) - fit.Key(1)),
                       0.75 * h / (double(hd.yieldForce.positive) - hd.yieldForce.negative));
            return fit.Centre(fit.Key(0), fit.Key(1), hd.yieldForce.positive, hd.yieldForce.negative);
        }
        case ES2: {
            const auto& hd = HdAs<Es2Hd>(record);
            const double k0 = hd.initialStiffness;
            fit.Key(4, hd.slideForce.positive / k0);
            fit.Key(5, hd.slideForce.negative / k0);
            fit.Key(3, hd.slipDisplacement / (1 - double(hd.slideRatio)));
            return fit.Scales(0.5 * w / (fit.Key(4) - fit.Key(5) + fit.Key(3)),
                              0.5 * h / (double(hd.slideForce.positive) - hd.slideForce.negative));
        }
        case AC2: {
            const auto& hd = HdAs<Ac2Hd>(record);
            const double k0 = hd.initialStiffness;
            fit.Key(0, hd.yieldForce.positive / k0);
            fit.Key(1, hd.yieldForce.negative / k0);
            // The yield ductility counts only together with a crack factor. It has to be applied
            // before the next line, since the ultimate ductility multiplies the yield deformation
            // found here. A ductility of 0 leaves the extent at yield.
            if (hd.yieldDuctility != 0 && hd.crackFactor != 0) fit.Key(0, fit.Key(0) * hd.yieldDuctility);
            const double a = hd.ultimateDuctility != 0 ? fit.Key(0) * hd.ultimateDuctility : fit.Key(0);
            const double c = hd.tensionDuctility != 0 ? fit.Key(1) * hd.tensionDuctility : fit.Key(1);
            fit.Scales(0.875 * w / (a - c), 0.75 * h / (double(hd.yieldForce.positive) - hd.yieldForce.negative));
            return fit.Centre(a, c, hd.yieldForce.positive, hd.yieldForce.negative);
        }
        case BD3:
        case BD4: {
            const auto& hd = HdAs<AxialBraceHd>(record);
            const double k0 = hd.initialStiffness;
            fit.Key(0, (hd.crackForce + (double(hd.yieldForce) - hd.crackForce) / hd.crackRatio) / k0);
            // A force held at f2 (B = 0, f3 = f2) has no stretch of its own: D3 is D2.
            const double rise = double(hd.ultimateForce) - hd.yieldForce;
            fit.Key(4, fit.Key(0) + (rise == 0 ? 0 : rise / (hd.yieldRatio * k0)));
            // Where the last branch comes down to zero force. Its ratio is negative when it falls,
            // so the subtraction adds length: a force of 100, K0 = 100 and a ratio of −0.05 add
            // 20.
            fit.Key(5, hd.ultimateRatio == 0 ? 0 : fit.Key(4) - hd.ultimateForce / (k0 * hd.ultimateRatio));
            const double top = hd.yieldRatio <= 0 ? hd.yieldForce : hd.ultimateForce;
            if (model == BD4) {
                // BD4 is fitted into one quadrant from an unmoved origin, hence the halves of
                // width and height. Keys 1 and 7 are not set for it.
                return fit.Scales(0.875 * (fit.Layout().width / 2) / fit.Key(5),
                                  0.875 * (fit.Layout().height / 2) / top);
            }
            fit.Key(1, hd.slideWidth * hd.crackForce / k0);
            const double c = hd.compressionRatio;
            const double s = hd.compressionFactor;
            const double bottom = (1 / c + s / c + (s + 1) * s) * fit.Key(1) * k0;
            fit.Key(7, bottom);
            fit.Scales(0.875 * w / (5 * fit.Key(1) + fit.Key(5)), 0.875 * h / (bottom + top));
            // Centres on the range from −5 times key 1 to key 5, and from −bottom to top. Bottom
            // is kept as a positive amount, hence the signs.
            fit.Layout().originX += ui::RoundedPixels(0.5 * (5 * fit.Key(1) - fit.Key(5)) * fit.Layout().scaleX);
            fit.Layout().originY += ui::RoundedPixels(0.5 * (top - bottom) * fit.Layout().scaleY);
            return;
        }
        case SG3:
        case SGA: {
            // The drawing is shifted left by s, the deformation of the initial force on the skeleton.
            const auto& hd = HdAs<SoilHd>(record);
            const double k0 = hd.initialStiffness;
            const double dc = hd.crackForce / k0;
            const double dy = dc + (double(hd.yieldForce) - hd.crackForce) / (k0 * hd.postCrackRatio);
            // The initial force is located on the skeleton: on the first line up to the crack
            // force, on the second beyond it.
            const double shift = hd.initialForce <= hd.crackForce
                                     ? hd.initialForce / k0
                                     : dc + (double(hd.initialForce) - hd.crackForce) / (k0 * hd.postCrackRatio);
            fit.Key(0, dc);
            fit.Key(1, dy);
            fit.Key(2, shift);
            fit.Key(3, shift);
            HdGraphLayout& layout = fit.Layout();
            if (model == SG3) {
                // The width scale puts twice the yield deformation at half the width. The vertical
                // one uses the force reached there, which is the yield force plus a further dy
                // along the branch after yield.
                fit.Scales(0.25 * w / dy, 0.625 * h / (hd.postYieldRatio * dy * k0 + hd.yieldForce));
                // Adding the shift cancels the one in the drawing, so the foot of the skeleton
                // stays a quarter of the width left of the middle whatever the initial force is.
                // The scale must be set first.
                layout.originX += ui::RoundedPixels(shift * layout.scaleX) - layout.width / 4;
            } else {
                const bool line = hd.postYieldRatio != 0;
                fit.Key(7, line ? hd.ultimateForce : hd.yieldForce);
                fit.Key(5, line ? dy + (double(hd.ultimateForce) - hd.yieldForce) / (k0 * hd.postYieldRatio) : dy);
                // On a falling last branch the yield force is the peak, so the height is fitted to
                // it and not to the ultimate force in key 7.
                fit.Scales(0.5 * w / fit.Key(5), 0.6875 * h / (hd.postYieldRatio > 0 ? fit.Key(7) : hd.yieldForce));
                layout.originX += ui::RoundedPixels(shift * layout.scaleX) - layout.width / 8;
            }
            layout.originY += layout.height / 16 + layout.height / 4;
            return;
        }
        case SHD: {
            const auto& hd = HdAs<ShdHd>(record);
            fit.Key(0, hd.referenceForce / hd.initialStiffness);
            return fit.Scales(0.09375 * w / fit.Key(0), 0.4375 * h / hd.referenceForce);
        }
        case SRO: {
            const auto& hd = HdAs<SroHd>(record);
            fit.Key(0, hd.referenceForce / hd.initialStiffness);
            // The deformation at the reference force: its elastic part times one plus the
            // coefficient. A coefficient of 1 doubles it.
            fit.Key(1, (double(hd.skeletonCoefficient) + 1) * fit.Key(0));
            const double r = hd.exponent;
            // A larger exponent places the reference force higher in the plot: r = 8 gives it
            // 0.375 of the height, or 187.5 pixels of 500.
            const double g = r <= 2 ? 0.275 : r <= 5 ? 0.3125 : r <= 10 ? 0.375 : r <= 100 ? 0.40625 : 0.4375;
            return fit.Scales(0.25 * w / fit.Key(1), g * h / hd.referenceForce);
        }
        default: FitTrilinear(HdAs<SkeletonHd>(record), fit);
    }
}

void FitDamper(const HdRecord& record, Fit& fit) {
    const double w = fit.W();
    const double h = fit.H();
    switch (record.Model()) {
        case SBC: {
            const auto& hd = HdAs<SbcHd>(record);
            const double k0 = hd.initialStiffness;
            fit.Key(0, hd.yieldForce / k0);
            fit.Key(1, fit.Key(0) + (double(hd.capForce) - hd.yieldForce) / (hd.postYieldRatio * k0));
            // Three times the cap deformation fills 0.875 of the width. The height follows the
            // yield force.
            return fit.Scales(0.875 * w / (3 * fit.Key(1)), 0.875 * h / hd.yieldForce);
        }
        case WP5: {
            const auto& hd = HdAs<Wp5Hd>(record);
            const double k0 = hd.initialStiffness;
            const double fw = hd.yieldForce;
            // A first ratio of 0 means that there is no first corner: key 0 stays 0, and the
            // initial line runs on to the next point. A second ratio of 0 likewise drops the
            // second corner and leaves key 1 at 0.
            const double first = hd.firstRatio != 0 ? hd.firstForceFactor * fw / k0 : 0;
            double peak = 0;
            if (hd.secondRatio == 0) {
                peak = hd.firstRatio == 0 ? fw / k0
                                          : first + (1 - double(hd.firstForceFactor)) * fw / (k0 * hd.firstRatio);
            } else {
                const double second =
                    hd.firstRatio == 0
                        ? fw * hd.secondForceFactor / k0
                        : first + (double(hd.secondForceFactor) - hd.firstForceFactor) * fw / (k0 * hd.firstRatio);
                fit.Key(1, second);
                peak = second + (1 - double(hd.secondForceFactor)) * fw / (k0 * hd.secondRatio);
            }
            // The branches after the peak have negative ratios when they fall, and the quotients
            // then come out positive. With force 100, K0 = 100, a peak at 2.5, an ultimate factor
            // of 0.2 and a ratio of −0.1, third is 2.5 + 80/10 = 10.5. A last ratio of −0.02 adds
            // 20/2 and ends at 20.5. With an ultimate factor of 0, third already has no force and
            // is the end.
            const double third = peak + (double(hd.ultimateFactor) - 1) * fw / (hd.postYieldRatio * k0);
            const double end =
                hd.ultimateFactor != 0 ? third - fw * hd.ultimateFactor / (hd.ultimateRatio * k0) : third;
            fit.Key(0, first);
            fit.Key(4, peak);
            fit.Key(5, third);
            fit.Key(2, end);
            fit.Key(3, end);
            return fit.Scales(0.875 * w / end, 0.875 * h / fw);
        }
        case EF1: {
            const auto& hd = HdAs<Ef1Hd>(record);
            const double a = hd.exponent;
            // With an exponent of 0 the force does not depend on velocity, so the height alone is
            // fitted, and no crossing point is sought.
            if (a == 0) return fit.Scales(1, 0.75 * h / hd.referenceForce);
            fit.Scales(0.4375 * w / hd.referenceVelocity, (a < 1    ? 0.625
                                                           : a == 1 ? 0.5
                                                                    : 0.375) *
                                                              h / hd.referenceForce);
            const double k0 = hd.initialStiffness;
            const double vy = std::pow(double(hd.referenceVelocity), a);
            // Key 3 is where the line of slope K0 crosses the power curve through the reference
            // point, and key 2 the force there. With force 100 at velocity 4, a = 0.5 and K0 =
            // 100, it is (100 / 200)² = 0.25, at force 25. The form for a > 1 keeps the exponent
            // positive. For a = 1 both are straight lines through the origin, and the keys stay 0.
            if (a < 1) fit.Key(3, std::pow(hd.referenceForce / (k0 * vy), 1 / (1 - a)));
            if (a > 1) fit.Key(3, std::pow(k0 * vy / hd.referenceForce, 1 / (a - 1)));
            fit.Key(2, fit.Key(3) * k0);
            return;
        }
        case EF2: {
            const auto& hd = HdAs<Ef2Hd>(record);
            // The vertical extent is the reference force plus the relief line's rise over one more
            // reference velocity, so it matches twice that velocity, which lies at 0.875 of the
            // width.
            return fit.Scales(0.4375 * w / hd.referenceVelocity,
                              0.75 * h / (double(hd.reliefCoefficient) * hd.referenceVelocity + hd.referenceForce));
        }
        case EFL: {
            const auto& hd = HdAs<EflHd>(record);
            // The fit is made at 50: 0.015 of the width a unit puts that value at three quarters
            // of the width, and its force at three quarters of the height. The exponent itself
            // falls with the logarithm of the velocity.
            const double at50 = std::pow(50.0, hd.exponent - hd.exponentDecay * std::log(50.0)) * hd.coefficient;
            return fit.Scales(0.015 * w, 0.75 * h / at50);
        }
        case VED: {
            const auto& hd = HdAs<VedHd>(record);
            return fit.Scales(0.4375 * w / (double(hd.upperStrain) + 1.5), 0.875 * h / hd.initialStiffness);
        }
        case VH1: {
            const auto& hd = HdAs<Vh1Hd>(record);
            fit.Key(0, hd.linearLimit / hd.thickness);
            // A multiplier of 0 means none and counts as 1; VH2 and VH3 follow the same rule. Key
            // 6 has to be ready before key 7, which is a fraction of it.
            fit.Key(6, hd.multiplier != 0 ? double(hd.stressCoefficient) * hd.multiplier : hd.stressCoefficient);
            fit.Key(1, hd.innerDeformationRatio != 0 ? hd.innerDeformationRatio : 0.9306931);
            fit.Key(7, hd.innerForceRatio * fit.Key(6));
            return fit.Scales(0.875 * w, 0.875 * h / fit.Key(6));
        }
        case VH2: {
            const auto& hd = HdAs<Vh2Hd>(record);
            const double factor = hd.multiplier != 0 ? hd.multiplier : 1;
            fit.Key(0, hd.linearLimit / hd.thickness);
            fit.Key(1, 2 * fit.Key(0));
            fit.Key(6, factor * hd.initialModulus * fit.Key(0));
            // Stress is modulus times strain, and the modulus falls with the strain to the power
            // of the decay exponent, hence the power 1 − decay. At strain 0.25 with a decay of 0.5
            // and a coefficient of 2 it is 0.5 · 2 = 1, before the multiplier.
            fit.Key(7, factor * std::pow(fit.Key(1), 1 - double(hd.decayExponent)) * hd.modulusCoefficient);
            return fit.Scales(0.875 * w / fit.Key(1), 0.875 * h / fit.Key(7));
        }
        case VH3: {
            const auto& hd = HdAs<Vh3Hd>(record);
            const double factor = hd.multiplier != 0 ? hd.multiplier : 1;
            fit.Key(0, hd.linearLimit / hd.thickness);
            // The curve is shown up to a strain of 10, and key 7 is the stress there, from which
            // the height is fitted.
            fit.Key(1, 10);
            fit.Key(6, factor * std::pow(fit.Key(0), hd.exponent) * hd.stressCoefficient);
            fit.Key(7, factor * std::pow(10.0, hd.exponent) * hd.stressCoefficient);
            return fit.Scales(0.875 * w / 10, 0.875 * h / fit.Key(7));
        }
        // Leaves both scales at 0, so that UsableScales refuses the skeleton.
        default: return;
    }
}

HdGraphLayout PlotArea(int clientWidth, int clientHeight, int minWidth, int minHeight) {
    HdGraphLayout layout;
    layout.clientWidth = clientWidth;
    layout.clientHeight = clientHeight;
    // Leaves 16 pixels on each side, but never less than the minimum: a client area of 150 by 100
    // still gets a plot of 200 by 160, larger than the area itself.
    layout.width = std::max(clientWidth - 32, minWidth);
    layout.height = std::max(clientHeight - 32, minHeight);
    return layout;
}

}  // namespace

HdGraphLayout LayoutUniaxialGraph(const HdRecord& record, int clientWidth, int clientHeight) {
    HdGraphLayout layout = PlotArea(clientWidth, clientHeight, 200, 160);
    // Copies of the full plot size: origin, pens and font come from them, and the reductions below
    // leave these unchanged. A client area of 632 by 532 gives W = 600, H = 500, pens of 3 and 4
    // pixels and a font of 22.
    const int w = layout.width;
    const int h = layout.height;
    layout.originX = w / 2 + 16;
    layout.originY = h / 2 + 16;
    layout.thinPenWidth = (w + h) / 360;
    layout.thickPenWidth = (w + h) / 224;
    layout.fontHeight = (w + h) / 48;
    const HdModel model = record.Model();
    // These models are drawn from a corner at the lower left. The test relies on the order of the
    // model values. The height must be reduced before originY is taken from it, which puts the
    // axis 64 pixels above the bottom: with 532 pixels, the height is 404 and the origin lies at
    // 468. The fit then works with the reduced plot.
    if (model == SBC || (model >= WP5 && model <= VH3 && model != VED)) {
        const bool sbc = model == SBC;
        layout.originX = sbc ? 128 : 96;
        layout.width -= sbc ? 144 : 112;
        layout.height -= 96;
        layout.originY = layout.height + 64;
    } else if (model == VED) {
        layout.height -= 96;
        layout.width -= 48;
        layout.originX -= 48;
        layout.originY = layout.height + 64;
    }
    // Leaves before any fit, with both scales still 0. Marking the layout as scaled lets the
    // painter go on, since these drawings take their lengths from the plot size. Passing through
    // UsableScales would blank them.
    if (record.Has(HdRecordFlag::Deficient) || IsOneOf(model, EL1, ET1, EC1)) {
        layout.scaled = true;
        return layout;
    }
    Fit fit(layout);
    FitModel(record, fit);
    layout.scaled = UsableScales(layout);
    return layout;
}

HdGraphLayout LayoutShearSpringGraph(const HdRecord& record, int clientWidth, int clientHeight) {
    HdGraphLayout layout = PlotArea(clientWidth, clientHeight, 200, 160);
    const int w = layout.width;
    const int h = layout.height;
    layout.originX = w / 2 + 16;
    layout.originY = h / 2 + 32;
    layout.thinPenWidth = (w + h) / 432;
    layout.thickPenWidth = (w + h) / 240;
    layout.fontHeight = (w + h) / 52;
    Fit fit(layout);
    if (record.IsStrainDependent()) {
        // This model gets a plain scale of one pixel a unit, and its record is not read for a
        // limit strain.
        if (record.SpringModel() == SLD) {
            fit.Scales(1, 1);
        } else {
            // The limit strain lies at 0.875 of the half width and its force at 0.875 of the half
            // height, so a curve symmetric about the origin fits on both sides.
            const double strain = HdAs<BearingHd>(record).limit;
            fit.Scales(0.875 * (w / 2) / strain, 0.875 * (h / 2) / BearingFitForce(record, strain));
        }
        layout.scaled = UsableScales(layout);
        return layout;
    }
    // The extremes over the springs' directions, each spring as the analysis sees it.
    double reach = 0, reachNegative = 0, top = 0, bottom = 0;
    // Each extreme is taken by itself, so the largest force and the largest deformation may come
    // from different springs. Starting from 0 keeps the origin within the extents when a side has
    // no force.
    for (const SpringDirection& direction : SpringDirections(record)) {
        const UniaxialHdBuffer spring = SpringRuleView(record, direction);
        top = std::max(top, double(spring.yieldForce.positive));
        bottom = std::min(bottom, double(spring.yieldForce.negative));
        reach = std::max(reach, TrilinearYieldDeformation(spring, Side::Positive));
        reachNegative = std::min(reachNegative, TrilinearYieldDeformation(spring, Side::Negative));
    }
    fit.Key(0, reach);
    fit.Key(1, reachNegative);
    fit.Key(6, top);
    fit.Key(7, bottom);
    fit.Scales(0.6875 * w / (reach - reachNegative), 0.75 * h / (top - bottom));
    // Replaces the origin set above. The leftmost deformation lands at 16 + 0.3125 · (W/2), about
    // 110 pixels for W = 600, and the highest force at 32 + 0.25 · (H/2), about 94 for H = 500.
    // Both lines read the scales, so they must follow the call of Scales.
    layout.originX = 16 - ui::RoundedPixels(reachNegative * layout.scaleX - 0.3125 * (w / 2));
    layout.originY = 32 + ui::RoundedPixels(0.25 * (h / 2) + top * layout.scaleY);
    layout.scaled = UsableScales(layout);
    return layout;
}

}  // namespace kovra::app
