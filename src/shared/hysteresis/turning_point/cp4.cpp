#include <cmath>

#include "shared/hysteresis/turning_point/cp3_rule.h"
#include "shared/hysteresis/turning_point/turning_point_rules.h"

// CP4: the loops of CP3 on a quadrilinear skeleton (C, Y, A, B, U, G) that may descend to failure. Reloading aims at
// the point where the skeleton was last left, even where its force is less than the greatest so far.

namespace kovra {
namespace {

class Cp4Rule final : public Cp3Rule {
public:
    Cp4Rule(const Cp4Hd& hd, Cp4State& state, const RuleInput& input)
        : Cp3Rule(hd, hd.unloading, state, input), hd_(hd), state_(state) {}

private:
    SkeletonLines Skeleton(Side side) const override {
        SkeletonLines lines = Cp3Rule::Skeleton(side);
        const float deformation = state_.ultimateDeformation[side];
        lines.AddUltimate(hd_, side, {lines.yield.ForceAt(deformation), deformation}, K0());
        // The very end of a descending yield line still belongs to the line.
        if (lines.failure && !lines.ultimate) lines.failure = std::nextafter(deformation, Sign(side) * kNeverReached);
        return lines;
    }

    float& YieldedPeakForce(Side side) const override { return state_.peakForce[side]; }
    bool LevelLineStopsAtYieldLine(Side side) const override { return hd_.postYieldRatio[side] > 0; }

    /// The way back to the ultimate line leads over the yield line, which hands the state on at once.
    Step FollowLoop() override {
        switch (state_.Branch<CpBranch>()) {
            case CpBranch::UnloadFromUltimate: return UnloadFromSkeleton(Stage::Yield, MarkedSide());
            case CpBranch::UltimateToCrackLevelPositive: return FollowLevelLine(Side::Positive);
            case CpBranch::UltimateToCrackLevelNegative: return FollowLevelLine(Side::Negative);
            default: return Cp3Rule::FollowLoop();
        }
    }

    const Cp4Hd& hd_;
    Cp4State& state_;
};

}  // namespace

HdInitBits Init_CP4(const Cp4Hd& hd, Cp4State& state) {
    InitTrilinear(hd, state);
    for (Side side : kSides) state.ultimateDeformation[side] = UltimatePoint(hd, state, side).deformation;
    return QuadrilinearInitBits(hd);
}

void Rule_CP4(const Cp4Hd& hd, Cp4State& state, const RuleInput& input) {
    Cp4Rule(hd, state, input).Advance();
}

}  // namespace kovra
