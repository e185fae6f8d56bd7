#include "shared/hysteresis/stored_energy.h"

#include <cmath>
#include <optional>

#include "formats/hd/damper_models.h"
#include "formats/hd/elastic_models.h"
#include "formats/hd/one_sided_models.h"
#include "shared/hysteresis/rule.h"

namespace kovra {
namespace {

/// The area under a line of straight stretches from the origin to a state's point.
class Area {
public:
    explicit Area(const HdStateRecord& state) : end_(state.Point()), side_(SideOf(state.deformation)) {}

    Side OnSide() const { return side_; }

    /// Goes on to the next corner outwards, if the skeleton has it and the state is beyond it.
    Area& Through(float force, float deformation) {
        if (Beyond(side_, deformation, last_.deformation) && Beyond(side_, end_.deformation, deformation)) {
            Add({force, deformation});
        }
        return *this;
    }
    Area& Through(Sided force, Sided deformation) { return Through(force[side_], deformation[side_]); }

    float Total() {
        Add(end_);
        return static_cast<float>(area_);
    }

private:
    void Add(HdPoint point) {
        area_ += 0.5 * (last_.force + point.force) * (point.deformation - last_.deformation);
        last_ = point;
    }

    HdPoint end_;
    Side side_;
    HdPoint last_;
    double area_ = 0;
};

float Em0Energy(const Em0Hd& hd, const Em0State& state) {
    Area area(state);
    area.Through({}, hd.gapEnd);
    for (int point = 1; hd.HasPoint(point); ++point) {
        area.Through(hd.Point(point, area.OnSide()).force, state.PointDeformation(point)[area.OnSide()]);
    }
    return area.Total();
}

float El2Energy(const SkeletonHd& hd, const El2State& state) {
    return Area(state).Through(hd.yieldForce, state.yieldDeformation).Through({}, state.zeroForceDeformation).Total();
}

Area ThroughYield(const SkeletonHd& hd, const TrilinearState& state) {
    return Area(state).Through(hd.crackForce, state.crackDeformation).Through(hd.yieldForce, state.yieldDeformation);
}

float El3Energy(const SkeletonHd& hd, const El3State& state) {
    return ThroughYield(hd, state).Through({}, state.zeroForceDeformation).Total();
}

float El4Energy(const QuadrilinearHd& hd, const El4State& state) {
    return ThroughYield(hd, state)
        .Through(hd.ultimate, state.ultimateDeformation)
        .Through({}, state.zeroForceDeformation)
        .Total();
}

float Ae1Energy(const AxialStiffnessHd& hd, const Ae1State& state) {
    return Area(state).Through(hd.yieldForce, state.yieldDeformation).Through(0, state.zeroForceDeformation).Total();
}

/// The area under a power law F ~ v^exponent that starts as a straight line up to the point `linearEnd`.
float PowerLawArea(HdPoint point, float exponent, HdPoint linearEnd) {
    const float product = point.force * point.deformation;
    if (exponent == 0) return product;
    if (exponent == 1 || std::abs(point.deformation) <= linearEnd.deformation) return product / 2;
    const float linearProduct = linearEnd.force * linearEnd.deformation;
    return (product - linearProduct) / (exponent + 1) + linearProduct / 2;
}

float Ef2Energy(const Ef2Hd& hd, const HdStateRecord& state) {
    // A law that flattens starts as a straight line up to a tenth of the reference force.
    const HdPoint linearEnd = hd.exponent < 1 ? HdPoint{0.1f * hd.referenceForce, hd.linearLimit} : HdPoint{};
    const float excess = std::abs(state.deformation) - hd.referenceVelocity;
    if (excess <= 0) return PowerLawArea(state.Point(), hd.exponent, linearEnd);
    return PowerLawArea({hd.referenceForce, hd.referenceVelocity}, hd.exponent, linearEnd) +
           (Sign(SideOf(state.deformation)) * state.force + hd.referenceForce) / 2 * excess;
}

std::optional<float> StoredArea(const UniaxialComponent& component) {
    const auto& [hd, state] = component;
    switch (hd.Model()) {
        using enum HdModel;
        case EL1:
        case ET1:
        case EC1: return Area(state).Total();
        case EL0: return Area(state).Through(StateAs<El0State>(state).gapEndForce, HdAs<El0Hd>(hd).gapEnd).Total();
        case EM0: return Em0Energy(HdAs<Em0Hd>(hd), StateAs<Em0State>(state));
        case EL2: return El2Energy(HdAs<SkeletonHd>(hd), StateAs<El2State>(state));
        case EL3: return El3Energy(HdAs<SkeletonHd>(hd), StateAs<El3State>(state));
        case EL4: return El4Energy(HdAs<QuadrilinearHd>(hd), StateAs<El4State>(state));
        case AE1: return Ae1Energy(HdAs<AxialStiffnessHd>(hd), StateAs<Ae1State>(state));
        case EF1: {
            const auto& law = HdAs<Ef1Hd>(hd);
            return PowerLawArea(state.Point(), law.exponent, {law.linearLimitForce, law.linearLimit});
        }
        case EF2: return Ef2Energy(HdAs<Ef2Hd>(hd), state);
        default: return std::nullopt;
    }
}

}  // namespace

// The area is taken apart here: handed back as an optional, it was put together on the stack and read back whole,
// which stalled the end of every step on a store for each uniaxial component.
[[gnu::flatten]] bool StoredEnergy(const UniaxialComponent& component, float& energy) {
    const std::optional<float> area = StoredArea(component);
    if (area) energy = *area;
    return area.has_value();
}

}  // namespace kovra
