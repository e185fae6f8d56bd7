#include "shared/hysteresis/kinematic/kinematic_rules.h"
#include "shared/hysteresis/loop_rule.h"

// SB2: a bilinear skeleton (Y, B) whose yield lines stay where they are, each with a slip line parallel to it and
// P2·Fy inside it. From a yield line the state unloads with k0 onto the slip line, slides back along it for P3 times
// the largest plastic deformation of that side, and then runs with k0 to the opposite yield line. A reversal on the
// slip line climbs with k0 back to the yield line. With P2 = 0 the slip line is the yield line itself.

namespace kovra {
namespace {

class Sb2Rule final : public LoopRule {
public:
    Sb2Rule(const Sb2Hd& hd, Sb2State& state, const RuleInput& input)
        : LoopRule(state, input), hd_(hd), state_(state) {}

private:
    static Sb2Branch SlipBranch(Side side) { return BySide(side, Sb2Branch::SlipPositive, Sb2Branch::SlipNegative); }
    float ForceDrop(Side side) const { return hd_.forceDrop * hd_.yieldForce[side]; }
    HdPoint SlipEnd(Side side) const { return {state_.slipEndForce[side], state_.slipEndDeformation[side]}; }
    bool HasSlipAt(Side side, float deformation) const {
        return Beyond(side, deformation, state_.slipEndDeformation[side]);
    }

    SkeletonLines Skeleton(Side side) const override { return SkeletonLines::Bilinear(hd_, state_, side); }

    Step LeaveSkeleton(Stage /*stage*/, Side side) override {
        const float slipStart = state_.deformation - ForceDrop(side) / K0();
        float& slipEnd = state_.slipEndDeformation[side];
        if (AtOrBeyond(side, state_.deformation, state_.PeakDeformation(side))) {
            // The slip lines of the two sides must not overlap, so neither reaches past the origin.
            const float length = hd_.slipRatio * (state_.deformation - state_.yieldDeformation[side]);
            slipEnd = Outermost(side, slipStart - length, 0);
        }
        const Line slip{{state_.force - ForceDrop(side), slipStart}, state_.stiffness};
        state_.slipEndForce[side] = slip.ForceAt(slipEnd);
        if (hd_.forceDrop == 0 && HasSlipAt(side, slipStart)) {
            state_.SetBranch(SlipBranch(side));
            return Step::Continue;
        }
        return StartElasticLine(side, state_.Point(), slipStart);
    }

    Step StartElasticLine(Side side, HdPoint yieldJoint, float otherEnd) {
        state_.yieldJoint = yieldJoint;
        state_.elasticEnd = otherEnd;
        return Enter(BySide(side, Sb2Branch::ElasticPositive, Sb2Branch::ElasticNegative), K0());
    }

    /// Starts the elastic line through a point to the yield line of the side.
    Step CrossTo(Side side, HdPoint through, float otherEnd) {
        const Line yield = Skeleton(side).yield;
        const float joint = yield.Meets({through, K0()}).value_or(otherEnd);
        return StartElasticLine(side, {yield.ForceAt(joint), joint}, otherEnd);
    }

    Step FollowLoop() override {
        switch (state_.Branch<Sb2Branch>()) {
            case Sb2Branch::ElasticPositive: return FollowElasticLine(Side::Positive);
            case Sb2Branch::ElasticNegative: return FollowElasticLine(Side::Negative);
            case Sb2Branch::SlipPositive: return Slip(Side::Positive);
            case Sb2Branch::SlipNegative: return Slip(Side::Negative);
        }
        return UnknownBranch();
    }

    Step FollowElasticLine(Side side) {
        if (Passes(side, state_.yieldJoint.deformation)) return EnterSkeleton(Stage::Yield, side);
        if (Passes(side, state_.elasticEnd)) return SettleThrough(state_.yieldJoint);
        if (HasSlipAt(side, state_.elasticEnd)) return Enter(SlipBranch(side), Skeleton(side).yield.slope);
        // Both halves of the line hand their common end to each other, so that point is settled here.
        if (Target() == state_.elasticEnd) return SettleThrough(state_.yieldJoint);
        return CrossTo(Opposite(side), state_.yieldJoint, state_.elasticEnd);
    }

    Step Slip(Side side) {
        const Side inwards = Opposite(side);
        const HdPoint end = SlipEnd(side);
        if (Passes(inwards, end.deformation)) return CrossTo(inwards, end, end.deformation);
        if (!Reverses(inwards)) return SettleThrough(end);
        if (hd_.forceDrop == 0) {
            state_.SetBranch(Stage::Yield, side);
            return Step::Continue;
        }
        const HdPoint joint{state_.force + ForceDrop(side), state_.deformation + ForceDrop(side) / K0()};
        return StartElasticLine(side, joint, state_.deformation);
    }

    const Sb2Hd& hd_;
    Sb2State& state_;
};

}  // namespace

void Rule_SB2(const Sb2Hd& hd, Sb2State& state, const RuleInput& input) {
    RuleInput effective = input;
    effective.increment = EffectiveIncrement(state, input.increment);
    Sb2Rule(hd, state, effective).Advance();
}

}  // namespace kovra
