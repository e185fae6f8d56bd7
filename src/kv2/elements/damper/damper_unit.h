#pragma once

#include <optional>

#include "kv2/elements/bending/member_springs.h"

namespace kovra::kv2 {

/// Where a state update lies in time.
struct StepClock {
    double timeStep = 0.0;
    /// The step's first solution covers the whole time step; later ones only correct it.
    bool beginsStep = true;
};

/// The force `force + stiffness·Δ` that tangents predict for a further deformation Δ.
struct ForceLine {
    double force = 0.0;
    double stiffness = 0.0;

    double At(double deformation) const { return force + stiffness * deformation; }
    /// In parallel.
    friend ForceLine operator+(const ForceLine& a, const ForceLine& b) {
        return {a.force + b.force, a.stiffness + b.stiffness};
    }
};

inline ForceLine LineOf(const MemberSpring& spring) {
    return spring.IsPresent() ? ForceLine{spring.Force(), spring.State().stiffness} : ForceLine{};
}
/// The part of a deformation of two things in series that `inner` takes when both end with the same force.
double InnerShare(const ForceLine& outer, const ForceLine& inner, double deformation);
ForceLine SeriesOf(const ForceLine& outer, const ForceLine& inner);

struct DamperEvents {
    bool stiffnessChanged = false;
    bool coefficientChanged = false;
    bool unbalanced = false;  ///< the force is not what the matrices predicted, although they stay as they are

    void operator|=(const DamperEvents& other) {
        stiffnessChanged |= other.stiffnessChanged;
        coefficientChanged |= other.coefficientChanged;
        unbalanced |= other.unbalanced;
    }
};

/// A component whose deformation is a velocity and whose stiffness a damping coefficient. The hysteresis library leaves
/// its energy and committed point to the element. One without an HD is absent.
class Dashpot {
public:
    Dashpot(HdStateManager& hysteresis, const ComponentRef& component);

    bool IsPresent() const { return state_ != nullptr; }
    const HdStateRecord& State() const { return *state_; }
    double Force() const { return IsPresent() ? state_->force : 0.0; }
    double Coefficient() const { return IsPresent() ? state_->stiffness : 0.0; }

    /// For a dashpot whose velocity is its deformation within the step over the time step.
    ForceLine Linearise(const StepClock& clock) const;
    /// Takes up a deformation, at the end of which it has `velocity` or else the one that `Linearise` assumes.
    UniaxialResult Advance(double deformation, const StepClock& clock, std::optional<double> velocity) const;

    /// Both add the step's work and return the whole energy: from the total deformation, or from the velocity.
    double AccumulateWork(float deformation) const;
    double AccumulateWorkOver(double timeStep) const;
    /// The force that the structure has been given as a load so far. It shares its word with the last deformation of
    /// `AccumulateWork`, which is not for dashpots that act as loads.
    float& AppliedForce() const { return state_->committedDeformation; }

private:
    double VelocityToReplace(const StepClock& clock) const { return clock.beginsStep ? state_->deformation : 0.0; }

    HdStateManager* hysteresis_;
    HdStateRecord* state_;
    std::int32_t offset_;
};

/// A spring, a dashpot, the two in parallel (Voigt) or the two in series (Maxwell).
struct DamperUnit {
    struct Outcome {
        double dashpotDeformation = 0.0;
        DamperEvents events{};
    };

    /// A component without an HD is absent.
    DamperUnit(HdStateManager& hysteresis, const ComponentRef& springRef, const ComponentRef& dashpotRef, bool series);

    /// In series, the spring's; that of the dashpot may differ by what the last tangents missed.
    double Force() const { return spring.Force() + (inSeries ? 0.0 : dashpot.Force()); }
    /// What goes into the matrices: nothing of a Maxwell unit, which acts as a load.
    double Stiffness() const { return inSeries ? 0.0 : LineOf(spring).stiffness; }
    double Coefficient() const { return inSeries ? 0.0 : dashpot.Coefficient(); }

    ForceLine Linearise(const StepClock& clock) const;
    /// `velocity` is that of the whole unit, where the nodes give it.
    Outcome Advance(double deformation, const StepClock& clock, std::optional<double> velocity = {}) const;
    /// Adds the step's work of the dashpot and returns the whole energy; `deformation` is the unit's total.
    double AccumulateEnergy(float deformation, double timeStep) const;

    MemberSpring spring;
    Dashpot dashpot;
    bool inSeries;
};

/// The change of a force since the bookmark, which then takes the force.
inline double TakeChange(double force, float& bookmark) {
    const double before = bookmark;
    bookmark = static_cast<float>(force);
    return bookmark - before;
}

inline void Accumulate(float& total, double increment) {
    total = static_cast<float>(total + increment);
}

}  // namespace kovra::kv2
