#include "kv2/elements/bending/member_springs.h"

#include <utility>

namespace kovra::kv2 {
namespace {

/// Of the initial stiffness. Much less would let the rounding of a stored force pass for a large deformation.
constexpr double kTraceOfStiffness = 1e-6;

}  // namespace

double MemberSpring::Flexibility(StiffnessMode mode) const {
    if (!IsPresent()) return 0.0;
    const double stiffness = StiffnessOf(*state_, mode);
    return 1.0 / (stiffness != 0.0 ? stiffness : kTraceOfStiffness * state_->initialStiffness);
}

/// A perfectly plastic spring cannot be driven by its force; it would neither flow nor ever unload.
bool MemberSpring::Slide(double forceIncrement, double axialForce) const {
    return Deform(forceIncrement * Flexibility(StiffnessMode::Tangent), axialForce).stiffnessChanged;
}

bool SpringHasYielded(const UniaxialComponent& spring) {
    using enum HdModel;
    const bool hasYieldForce = !IsOneOf(spring.hd.Model(), EL0, EM0, EL1, ET1, EC1);
    return hasYieldForce && Reaches(spring.state.force, HdAs<SkeletonHd>(spring.hd).yieldForce);
}

std::optional<double> SeriesSpring::Advance(double deformation, double extraForce, double axialForce) const {
    if (!IsPresent()) return std::nullopt;
    const HdStateRecord& state = spring_.State();
    const double before = state.stiffness;
    if (flexibility_ != 0.0) {
        deformation /= before * flexibility_ + 1.0;
        if (words_.residual != 0.0F) {
            extraForce += double{words_.force} + std::exchange(words_.residual, 0.0F) - state.force;
        }
    }
    if (extraForce != 0.0) deformation += DeformationFor(extraForce, before);
    words_.force = static_cast<float>(state.force + before * deformation);

    if (!spring_.Deform(deformation, axialForce).stiffnessChanged) return std::nullopt;
    if (flexibility_ != 0.0) {
        const double missed = double{words_.force} - state.force;
        words_.residual = static_cast<float>(-missed / (state.stiffness * flexibility_ + 1.0));
    }
    return InSeries(state.stiffness, flexibility_) - InSeries(before, flexibility_);
}

}  // namespace kovra::kv2
