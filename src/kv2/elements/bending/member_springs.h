#pragma once

#include <cstdint>
#include <optional>

#include "kv2/elements/bending/end_pair.h"
#include "kv2/elements/element_rules.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra::kv2 {

/// A uniaxial component of a member. By default it is absent, and then has neither force nor flexibility.
class MemberSpring {
public:
    MemberSpring() = default;
    MemberSpring(HdStateManager& hysteresis, const ComponentRef& component, bool present)
        : hysteresis_(&hysteresis),
          state_(present ? &hysteresis.State(component.state) : nullptr),
          offset_(component.state) {}

    bool IsPresent() const { return state_ != nullptr; }
    const HdStateRecord& State() const { return *state_; }
    double Force() const { return IsPresent() ? state_->force : 0.0; }
    double Energy() const { return IsPresent() ? state_->energy : 0.0; }
    /// Never infinite: a spring without stiffness is given a trace of it.
    double Flexibility(StiffnessMode mode) const;

    /// These advance the state. `axialForce` is the member's, for the models that depend on it. The last two go by
    /// the current tangent, and return whether they may have missed the force.
    UniaxialResult Deform(double increment, double axialForce) const {
        return hysteresis_->UniaxialRuleDispatch(offset_, increment, axialForce);
    }
    bool AddForce(double increment, double axialForce) const {
        if (state_->stiffness == 0.0F) return Slide(increment, axialForce);
        return hysteresis_->UniaxialRuleDispatchByForce(offset_, increment, axialForce);
    }
    bool MoveToForce(double target, double axialForce) const {
        if (state_->stiffness == 0.0F) return Slide(target - state_->force, axialForce);
        return hysteresis_->UniaxialRuleDispatchToForce(offset_, target, axialForce);
    }

private:
    bool Slide(double forceIncrement, double axialForce) const;

    HdStateManager* hysteresis_ = nullptr;
    const HdStateRecord* state_ = nullptr;
    std::int32_t offset_ = 0;
};

/// Advances a spring by a deformation, and by what more it takes to carry `extraForce` on top.
inline UniaxialResult DeformAndLoad(const MemberSpring& spring, double deformation, double extraForce) {
    return spring.Deform(deformation + DeformationFor(extraForce, spring.State().stiffness), 0.0);
}

inline bool Reaches(float force, Sided limits) {
    return force >= limits.positive || force <= limits.negative;
}

/// Whether a spring's force has reached its yield force; never for a model that has none.
bool SpringHasYielded(const UniaxialComponent& spring);

/// The axial or the torsion spring of a member, in series with the linear flexibility g of its connections.
///
/// The record holds the force that the tangent predicted. When the spring misses it, the connections have deformed
/// too much for the spring's force f, and giving that back changes the force by -(predicted - f) / (1 + g·k). This
/// residual waits in the record for the next update.
class SeriesSpring {
public:
    /// The words of the member's record that belong to this spring.
    struct Words {
        float& force;
        float& residual;
    };

    SeriesSpring(const MemberSpring& spring, const SeriesFactors& connections, const Words& words)
        : spring_(spring), flexibility_(connections.flexibility), words_(words) {}

    const MemberSpring& Spring() const { return spring_; }
    bool IsPresent() const { return spring_.IsPresent(); }
    double ConnectionFlexibility() const { return flexibility_; }
    double Stiffness(StiffnessMode mode) const {
        return IsPresent() ? InSeries(StiffnessOf(spring_.State(), mode), flexibility_) : 0.0;
    }
    double InitialStiffness() const { return IsPresent() ? spring_.State().initialStiffness : 0.0; }

    double PredictedForce() const { return IsPresent() ? words_.force : 0.0; }
    /// What the nodes feel.
    double ActingForce() const { return flexibility_ != 0.0 ? PredictedForce() : spring_.Force(); }
    double Residual() const { return flexibility_ != 0.0 ? words_.residual : 0.0; }
    double Energy() const { return spring_.Energy() + flexibility_ * spring_.Force() * spring_.Force() / 2.0; }

    /// The forces at the two ends under a load along the member, whose fixed-end values are `initial`.
    EndPair EndForces(double force, const EndPair& initial) const {
        const double half = initial.HalfDifference();
        return IsPresent() ? EndPair(force + half, force - half) : initial;
    }

    /// Takes up a deformation of the whole, and a force on top of what that causes. Returns the change of
    /// `Stiffness` when the spring reports one.
    std::optional<double> Advance(double deformation, double extraForce, double axialForce = 0.0) const;

private:
    MemberSpring spring_;
    double flexibility_;
    Words words_;
};

}  // namespace kovra::kv2
