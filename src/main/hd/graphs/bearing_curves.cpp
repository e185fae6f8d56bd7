/*
 * Computes the force of a bearing spring at a strain g for the lead-rubber and high-damping rubber
 * models. BearingCurveForce follows the full law with its separate pieces for small strains, while
 * BearingFitForce uses one expression over the whole range of g. Both pick the formula by the
 * record's spring model and take the scaling from that model's part of the record.
 */
#include <cmath>
#include <initializer_list>

#include "formats/hd/bearing_record.h"
#include "main/hd/graphs/formulas.h"

namespace kovra::app {
namespace {

using enum HdModel;

/// The polynomial c0·g^n + … + cn in Horner form, from the highest coefficient.
double Horner(double g, std::initializer_list<double> coefficients) {
    double value = 0;
    for (double c : coefficients) value = value * g + c;
    return value;
}

/// G(r) of the high-damping rubbers as fifth-degree polynomials, HM3 to HY4 but HNT.
double HighDampingModulus(HdModel model, double g) {
    switch (model) {
        case HM3: return Horner(g, {-0.07521, 0.6927, -2.482, 4.415, -4.085, 2.145});
        case HM4: return Horner(g, {-0.3837, 2.908, -8.513, 12.24, -8.97, 3.527});
        case HM5: return Horner(g, {-2.439, 15.1, -36.22, 42.48, -22.14, 7.498});
        case HE4: return Horner(g, {-0.043, 0.4076, -1.483, 2.64, -2.438, 1.308});
        case HE6: return Horner(g, {-0.0649, 0.63, -2.379, 4.456, -4.327, 2.309});
        case HY6: return Horner(g, {-0.07905, 0.7939, -3.088, 5.894, -5.621, 2.761});
        case HY4: return Horner(g, {-0.05589, 0.5318, -1.97, 3.615, -3.389, 1.732});
        default: return 0;
    }
}

// The pieces meet closely at their limits, at about 0.302 for g = 1.5 and 0.284 for g = 2.5, so
// changing one alone opens a step in the curve.
double HtgModulus(double g) {
    if (g <= 1.5) return Horner(g, {0.4728, -2.0356, 3.3047, -2.5382, 1.1503});
    if (g <= 2.5) return Horner(g, {0.2092, -1.6946, 5.1256, -6.8745, 3.7412});
    return Horner(g, {0.0071, 0.0261, 0.1749});
}

/// Of the force P1 times N/mm² times the spring's area, as the rule scales G(r).
double HighDampingScale(const HdRecord& record) {
    const auto& hd = HdAs<HighDampingRubberHd>(record);
    return double(hd.modulusScale) * hd.springArea;
}

}  // namespace

// For the lead-rubber models g must be above 0: a negative power of 0 is infinite, and its product
// with g is then not a number.
double BearingCurveForce(const HdRecord& record, double g) {
    const HdModel model = record.SpringModel();
    if (IsOneOf(model, LRB, LRS, FRB, FRS)) {
        const auto& hd = HdAs<LeadRubberHd>(record);
        double stiffness = 0;
        if (IsOneOf(model, LRB, FRB)) {
            // Both pieces give 1 at g = 0.5, so the stiffness factor is continuous there.
            stiffness = g >= 0.5 ? 0.92018765 * std::pow(g, -0.12) : 0.74380688 * std::pow(g, -0.427);
        } else {
            stiffness = g >= 1.0    ? std::pow(g, -0.12)
                        : g >= 0.25 ? std::pow(g, -0.25)
                                    : 0.77916458 * std::pow(g, -0.43);
        }
        // The strength is reduced only below g = 0.5; the two lower pieces meet at about 0.792 for
        // g = 0.1.
        const double strength = g >= 0.5   ? 1.0
                                : g >= 0.1 ? 1.105730675 * std::pow(g, 0.145)
                                           : 2.03539803 * std::pow(g, 0.41);
        return g * stiffness * hd.stiffnessFactor * hd.postYieldStiffness + strength * hd.strengthFactor * hd.strength;
    }
    if (model == HNT) return 0.6614 * HighDampingScale(record) * g * std::pow(g, -0.5163);
    if (model == HTG) return g * HighDampingScale(record) * HtgModulus(g);
    // This relies on the order of the enumerators, and a model in the range without its own
    // polynomial would get 0, so HNT is handled before it.
    if (model >= HM3 && model <= HY4) return g * HighDampingScale(record) * HighDampingModulus(model, g);
    return 0;
}

double BearingFitForce(const HdRecord& record, double g) {
    const HdModel model = record.SpringModel();
    if (IsOneOf(model, LRB, LRS, FRB, FRS)) {
        const auto& hd = HdAs<LeadRubberHd>(record);
        const double factor = IsOneOf(model, LRB, FRB) ? 0.92018765 : 1.0;
        return factor * std::pow(g, -0.12) * hd.stiffnessFactor * hd.postYieldStiffness * g +
               double(hd.strengthFactor) * hd.strength;
    }
    if (model == HNT) return 0.6614 * std::pow(g, -0.5163) * HighDampingScale(record) * g;
    // The last piece of HtgModulus serves for every g here, so this force equals the curve's only
    // above g = 2.5.
    if (model == HTG) return Horner(g, {0.0071, 0.0261, 0.1749}) * HighDampingScale(record) * g;
    if (model >= HM3 && model <= HY4) return HighDampingModulus(model, g) * HighDampingScale(record) * g;
    return 1.0;
}

}  // namespace kovra::app
