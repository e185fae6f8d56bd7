#include "mc/flexure.h"

#include <cmath>
#include <limits>

namespace kovra::mc {

namespace {

/// The section has yielded at the latest when its steel reaches this strain, before hardening adds much.
constexpr double kNominalSteelStrain = 0.015;
/// The analysis ends when a layer reaches this strain, or the moment has fallen to this share of its peak.
constexpr double kUltimateStrain = 0.05;
constexpr double kCollapseShare = 0.8;

/// The curvature starts at this difference of strain over the depth, and grows by this factor in each step.
constexpr double kFirstStrainRange = 1e-4;
constexpr double kCurvatureGrowth = 1.08;
constexpr int kBisections = 20;

/// A point of the moment-curvature curve.
struct CurvePoint {
    StrainPlane strain;
    double moment = 0;

    BackbonePoint Point() const { return {moment, strain.curvature}; }
};

/// The moment-curvature curve of a cracked section under one axial force.
class MomentCurvature {
public:
    MomentCurvature(const LayeredSection& section, double axialForce)
        : section_(section), axialForce_(axialForce), tolerance_(1e-9 * section.SquashLoad()) {}

    /// The curve in steps of growing curvature, from 0 to the end of the section's capacity.
    std::vector<CurvePoint> Trace() const {
        const Extent extent = section_.LayerExtent();
        std::vector<CurvePoint> curve;
        double peak = 0;
        double curvature = 0;
        while (const auto point = Solve({curve.empty() ? 0 : curve.back().strain.axial, curvature})) {
            curve.push_back(*point);
            peak = std::max(peak, point->moment);
            const double largestStrain = std::max(point->strain.At(extent.high), -point->strain.At(extent.low));
            if (largestStrain > kUltimateStrain || (peak > 0 && point->moment < kCollapseShare * peak)) break;
            curvature = std::max(curvature * kCurvatureGrowth, kFirstStrainRange / extent.Length());
        }
        return curve;
    }

    /// The first point of the curve at which `reached` holds.
    template <typename Condition>
    std::optional<CurvePoint> FirstWhere(const std::vector<CurvePoint>& curve, Condition reached) const {
        const auto found = std::ranges::find_if(curve, reached, &CurvePoint::strain);
        if (found == curve.end()) return std::nullopt;
        if (found == curve.begin()) return *found;
        CurvePoint before = *(found - 1);
        CurvePoint after = *found;
        for (int i = 0; i < kBisections; ++i) {
            const auto middle = Solve({before.strain.axial, (before.strain.curvature + after.strain.curvature) / 2});
            if (!middle) break;
            (reached(middle->strain) ? after : before) = *middle;
        }
        return after;
    }

private:
    double Excess(double axialStrain, double curvature) const {
        return section_.Forces({axialStrain, curvature}).axial - axialForce_;
    }

    /// Keeps the curvature and finds the axial strain of equilibrium nearest to the guess. With softening concrete
    /// there may be several, or none.
    std::optional<CurvePoint> Solve(StrainPlane guess) const {
        double near = guess.axial;
        double nearExcess = Excess(near, guess.curvature);
        if (std::abs(nearExcess) <= tolerance_) return PointAt(guess);
        for (double step = 1e-5; step < kUltimateStrain; step *= 1.5) {
            const double far = near - std::copysign(step, nearExcess);
            const double farExcess = Excess(far, guess.curvature);
            if (nearExcess * farExcess <= 0) return Refine(near, nearExcess, far, farExcess, guess.curvature);
            near = far;
            nearExcess = farExcess;
        }
        return std::nullopt;
    }

    /// False position between two axial strains with excesses of opposite sign; an end that stays counts half.
    CurvePoint Refine(double kept, double keptExcess, double last, double lastExcess, double curvature) const {
        constexpr int kMaxIterations = 100;
        for (int i = 0; i < kMaxIterations && std::abs(lastExcess) > tolerance_; ++i) {
            const double next = last - lastExcess * (last - kept) / (lastExcess - keptExcess);
            const double nextExcess = Excess(next, curvature);
            if (nextExcess * lastExcess < 0) {
                kept = last;
                keptExcess = lastExcess;
            } else {
                keptExcess /= 2;
            }
            last = next;
            lastExcess = nextExcess;
        }
        return PointAt({last, curvature});
    }

    CurvePoint PointAt(StrainPlane strain) const { return {strain, section_.Forces(strain).moment}; }

    const LayeredSection& section_;
    double axialForce_;
    double tolerance_;
};

/// The yielded steel area at which the section has yielded. Steel that lies in the compressed half of a concrete
/// section without a counterpart in the other half is left out: it would yield only as the concrete fails.
double YieldedAreaLimit(const LayeredSection& section) {
    const double middle = (section.concreteExtent.low + section.concreteExtent.high) / 2;
    const double nearMiddle = 1e-3 * section.concreteExtent.Length();
    double total = 0;
    double tensionSurplus = 0;
    for (const Layer& layer : section.layers) {
        if (!section.MaterialOf(layer).isSteel) continue;
        total += layer.area;
        if (section.HasConcrete() && std::abs(layer.z - middle) > nearMiddle) {
            tensionSurplus += layer.z < middle ? layer.area : -layer.area;
        }
    }
    return section.yieldShare * (total + std::min(tensionSurplus, 0.0));
}

bool HasYielded(const LayeredSection& section, StrainPlane plane, double areaLimit) {
    constexpr double kRounding = 1e-5;
    double yielded = 0;
    for (const Layer& layer : section.layers) {
        const Material& material = section.MaterialOf(layer);
        if (!material.isSteel) continue;
        const double strain = plane.At(layer.z);
        if (std::abs(strain) >= kNominalSteelStrain) return true;
        if (strain >= material.compression.strain || -strain >= material.tension.strain) yielded += layer.area;
    }
    return yielded > 0 && yielded >= (1 - kRounding) * areaLimit;
}

/// The moment at the end of the elastic range of the uncracked section.
double CrackMoment(const LayeredSection& section, double axialForce) {
    const ElasticSums sums = section.Elastic();
    double curvature = std::numeric_limits<double>::infinity();
    // N = EA·e0 + ES·k together with e0 + k·z = strain, for a fibre whose strain moves towards the limit.
    const auto limitTo = [&](double z, double strain) {
        const double lever = sums.EA * z - sums.ES;
        if (lever != 0 && std::signbit(lever) == std::signbit(strain)) {
            curvature = std::min(curvature, (sums.EA * strain - axialForce) / lever);
        }
    };
    if (section.HasConcrete()) {
        limitTo(section.concreteExtent.low, -section.CrackingStrain());
    } else {
        for (const Layer& layer : section.layers) {
            const Material& steel = section.MaterialOf(layer);
            limitTo(layer.z, steel.compression.stress / steel.youngModulus);
            limitTo(layer.z, -steel.tension.stress / steel.youngModulus);
        }
    }
    return sums.ES * (axialForce - sums.ES * curvature) / sums.EA + sums.EI * curvature;
}

/// Narrows [low, high] onto the peak of a function that rises and then falls, by golden sections.
template <typename Function>
void FindPeak(Function&& function, double low, double high) {
    constexpr int kSections = 30;
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double left = high - ratio * (high - low);
    double right = low + ratio * (high - low);
    double leftValue = function(left);
    double rightValue = function(right);
    for (int section = 0; section < kSections; ++section) {
        if (leftValue >= rightValue) {
            high = right;
            right = left;
            rightValue = leftValue;
            left = high - ratio * (high - low);
            leftValue = function(left);
        } else {
            low = left;
            left = right;
            leftValue = rightValue;
            right = low + ratio * (high - low);
            rightValue = function(right);
        }
    }
}

}  // namespace

std::optional<Backbone> AnalyseFlexure(const LayeredSection& section, double axialForce) {
    const double depth = section.LayerExtent().Length();
    if (!section.Carries(axialForce) || depth == 0) return std::nullopt;
    const MomentCurvature analysis(section, axialForce);
    const std::vector<CurvePoint> curve = analysis.Trace();
    if (curve.empty()) return std::nullopt;

    const double areaLimit = YieldedAreaLimit(section);
    const auto yielded = [&](StrainPlane strain) { return HasYielded(section, strain, areaLimit); };
    CurvePoint yield = analysis.FirstWhere(curve, yielded).value_or(curve.back());
    const auto beyondYield = std::ranges::upper_bound(curve, yield.strain.curvature, {},
                                                      [](const CurvePoint& point) { return point.strain.curvature; });
    const auto peakBefore = std::ranges::max_element(curve.begin(), beyondYield, {}, &CurvePoint::moment);
    const auto peakAfter = std::ranges::max_element(beyondYield, curve.end(), {}, &CurvePoint::moment);
    if (peakBefore->moment > yield.moment) yield = *peakBefore;

    constexpr double kNoMoment = 1e-6;
    if (!(yield.moment > kNoMoment * section.SquashLoad() * depth) || yield.strain.curvature == 0) return std::nullopt;
    Backbone backbone{CrackMoment(section, axialForce), yield.Point()};
    if (peakAfter != curve.end() && peakAfter->moment > yield.moment) backbone.ultimate = peakAfter->Point();
    return backbone;
}

std::optional<BalancePoint> FindBalancePoint(const LayeredSection& section) {
    // The share of the way from the tension capacity to the squash load, kept a little inside the 20 % to 80 % that
    // a curve must keep, so that rounding never takes it out.
    constexpr double kMargin = 0.205;
    // An even number of steps, so that a symmetric section finds its balance at N = 0.
    constexpr int kSteps = 28;

    std::optional<BalancePoint> best;
    const auto yieldMomentAt = [&](double share) {
        const double axialForce = std::lerp(-section.TensionCapacity(), section.SquashLoad(), share);
        const auto backbone = AnalyseFlexure(section, axialForce);
        if (backbone && (!best || backbone->yield.force > best->backbone.yield.force)) best = {axialForce, *backbone};
        return backbone ? backbone->yield.force : -std::numeric_limits<double>::infinity();
    };
    const auto shareAt = [](int step) { return std::lerp(kMargin, 1 - kMargin, static_cast<double>(step) / kSteps); };

    int bestStep = 0;
    double bestMoment = -std::numeric_limits<double>::infinity();
    for (int step = 0; step <= kSteps; ++step) {
        if (const double moment = yieldMomentAt(shareAt(step)); moment > bestMoment) {
            bestMoment = moment;
            bestStep = step;
        }
    }
    // The yield moment rises up to the balance point, where the bars on both faces yield at once, and falls beyond
    // it: the peak lies between the neighbours of the best step.
    if (best) FindPeak(yieldMomentAt, shareAt(std::max(bestStep - 1, 0)), shareAt(std::min(bestStep + 1, kSteps)));
    return best;
}

}  // namespace kovra::mc
