#include <algorithm>

#include "shared/hysteresis/bearing/bearing_rules.h"
#include "shared/hysteresis/bearing/friction.h"
#include "shared/hysteresis/branch_walk.h"

// SLD: rubber in series with a sliding surface. The spring is elastic until its force reaches the friction force,
// the first time that force times the static factor. It then slides at the friction force of that moment, until a
// reversal makes it stick. The friction force follows a law of pressure and velocity (friction.h); without a law it
// is D2 where that is positive, else D1 times the normal force: the first one met (D2 = 0) or the current one.
// A spring whose friction needs a normal force floats when it has none.

namespace kovra {
namespace {

using enum SlidingBranch;

constexpr float kLeastNormalForce = 1e-12f;

class SlidingRule : BranchWalk<SlidingBearingHd, SlidingState> {
public:
    SlidingRule(const SlidingBearingHd& hd, SlidingState& state, const RuleInput& input)
        : BranchWalk(hd, state, input), normalForce_(input.companion), velocity_(input.velocity) {}

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    bool HasLaw() const { return hd_.hdFlags.HasAny(HdRecordFlag::FrictionLaw); }
    float ConstantStrength() const { return hd_.friction[1]; }
    /// The friction force of one spring under the factor D1.
    float ProportionalFriction() const { return hd_.friction[0] * hd_.springShare * normalForce_; }

    bool LiftsOff() const {
        if (normalForce_ >= kLeastNormalForce) return false;
        if (hd_.TakesFrictionFromFirstLoad()) return state_.FirstFrictionForce() != 0;
        return HasLaw() || ConstantStrength() < 0;
    }

    Step FollowBranch() {
        if (LiftsOff()) {
            Enter(Floating, 0, HdFlag::SlidingPressureHigh);
            return Drift();
        }
        switch (state_.Branch<SlidingBranch>()) {
            case Sticking: return Stick();
            case SlidingPositive: return Slide(Side::Positive);
            case SlidingNegative: return Slide(Side::Negative);
            case Floating: return normalForce_ > 0 ? Enter(Sticking, hd_.springStiffness) : StayAfloat();
        }
        return EndOnUnknownBranch();
    }

    Step Drift() {
        state_.slide = target_;
        return EndAtForce(0);
    }

    Step StayAfloat() {
        const bool beyondLimit = std::abs(target_) > hd_.limit;
        state_.flags.Set(kHasSlidBeyondLimit, beyondLimit);
        if (beyondLimit) state_.flags.Set(HdFlag::SlidingBeyondLimit);
        return Drift();
    }

    Step Stick() {
        if (hd_.TakesFrictionFromFirstLoad() && state_.FirstFrictionForce() == 0) {
            state_.FirstFrictionForce() = std::max(ProportionalFriction(), 0.0f);
        }
        const float force = (target_ - state_.slide) * state_.stiffness;
        const Side side = SideOf(force);
        if (force == 0 || !Towards(side, increment_)) return EndWithRubberAt(force);
        const float friction = FrictionForce();
        const bool isStatic = !state_.flags.Has(kHasSlid) && hd_.staticFactor != 0;
        if (std::abs(force) <= (isStatic ? hd_.staticFactor * friction : friction)) return EndWithRubberAt(force);

        const float slidingForce = Sign(side) * friction;
        Enter(BySide(side, SlidingPositive, SlidingNegative), 0, kHasSlid);
        SlideBy(side, DivideOr(force - slidingForce, hd_.springStiffness), slidingForce);
        return EndWithRubberAt(slidingForce);
    }

    Step EndWithRubberAt(float force) {
        state_.ElasticEnergy() = (target_ - state_.slide) * force / 2;
        return EndAtForce(force);
    }

    Step Slide(Side side) {
        if (Towards(Opposite(side), increment_)) return Enter(Sticking, hd_.springStiffness);
        SlideBy(side, target_ - state_.deformation, state_.force);
        return EndAtForce(state_.force);
    }

    void SlideBy(Side side, float distance, float force) {
        state_.slide += distance;
        state_.FrictionWork() += distance * force;
        const float reach = Sign(side) * state_.slide;
        if (reach > hd_.limit) {
            state_.flags.Set({HdFlag::SlidingBeyondLimit, kHasSlidBeyondLimit});
        } else if (reach > -hd_.limit) {
            state_.flags.Clear(HdFlag::SlidingBeyondLimit);
        }
    }

    /// Notes in the flags which bounds of the law are passed.
    float FrictionForce() {
        using enum HdFlag;
        state_.flags.Clear({SlidingVelocityHigh, SlidingPressureHigh, SlidingPressureLow});
        if (hd_.TakesFrictionFromFirstLoad()) return state_.FirstFrictionForce();
        if (!HasLaw()) return ConstantStrength() > 0 ? ConstantStrength() : ProportionalFriction();

        const FrictionRange range = FrictionRangeOf(hd_);
        const float pressure = normalForce_ / hd_.slidingArea;
        state_.flags.Set(SlidingPressureLow, pressure < range.leastPressure);
        state_.flags.Set(SlidingPressureHigh, pressure > range.greatestPressure);
        state_.flags.Set(SlidingVelocityHigh, velocity_ > range.greatestVelocity);
        const float factor =
            FrictionFactor(hd_, std::min(std::max(pressure, range.leastPressure), range.greatestPressure),
                           std::min(std::max(velocity_, range.leastVelocity), range.greatestVelocity));
        return std::max(FiniteOr(factor * hd_.springShare * normalForce_, 0), 0.0f);
    }

    float normalForce_;
    float velocity_;
};

}  // namespace

HdInitBits Init_SLD(const SlidingBearingHd& /*hd*/, SlidingState& state) {
    state.ElasticEnergy() = 0;
    return {};
}

void Rule_SLD(const SlidingBearingHd& hd, SlidingState& state, const RuleInput& input) {
    SlidingRule(hd, state, input).Advance();
}

}  // namespace kovra
