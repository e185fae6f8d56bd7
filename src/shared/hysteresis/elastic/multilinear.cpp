/*
 * Moves springs along a skeleton of several lines that is the same for loading and unloading. The
 * rules differ only in the callback that builds the skeleton of one side; `FollowSkeleton` does
 * the rest, including sides without resistance. The initialisers store the corner deformations and
 * the points of zero force in the state, and must run before the rules, which build the skeleton
 * from them.
 */
#include "shared/hysteresis/elastic/multilinear.h"

#include "shared/hysteresis/skeleton.h"

namespace kovra {
namespace {

AbsentSideBranch AbsentBranch(Side side) {
    return BySide(side, AbsentSideBranch::Positive, AbsentSideBranch::Negative);
}

bool IsOnKnownBranch(const HdStateRecord& state) {
    // Lost strength is an addition to a branch, so it is taken out before the bits are compared
    // with the plain stages.
    const Flags<HdFlag> branch = (state.flags & HdFlag::Branch).Without(HdFlag::StrengthLost);
    for (Side side : kSides) {
        if (state.Branch<AbsentSideBranch>() == AbsentBranch(side)) return true;
        for (Stage stage : {Stage::Elastic, Stage::Crack, Stage::Yield, Stage::Ultimate}) {
            if (branch == BranchBit(stage, side)) return true;
        }
    }
    return false;
}

/// `skeletonOf` gives the `SkeletonSide` of a side.
template <typename SkeletonOf>
void FollowSkeleton(const SkeletonHd& hd, HdStateRecord& state, float increment, SkeletonOf skeletonOf) {
    if (!IsOnKnownBranch(state)) return AdvanceOnUnknownBranch(state, increment);
    const float target = state.deformation + increment;
    for (Side side : kSides) {
        const bool wasThere = state.Branch<AbsentSideBranch>() == AbsentBranch(side);
        // A side is absent if its yield force is 0, and its corner lies at zero deformation. A
        // state already there stays at a target of exactly 0, while one from elsewhere has to go
        // strictly past it.
        if (hd.yieldForce[side] != 0 || !(wasThere ? AtOrBeyond(side, target, 0) : Beyond(side, target, 0))) continue;
        if (!wasThere) EnterBranch(state, AbsentBranch(side), 0);
        state.flags.Set(HistoryBit(Stage::Yield, side));
        return MoveTo(state, target, 0);
    }
    // Just the side that holds the target has its skeleton built.
    skeletonOf(SideOf(target)).Walk(state, target);
}

Sided ZeroForceBeyondYield(const SkeletonHd& hd, const BilinearState& state) {
    Sided zero;
    for (Side side : kSides) {
        // A descending line ends where its force is used up: from a yield force of 100 at 1, a
        // ratio of -0.1 and k0 = 100 reach zero at 11.
        zero[side] = ZeroForceDeformation({hd.yieldForce[side], state.yieldDeformation[side]}, hd.postYieldRatio[side],
                                          state.initialStiffness);
    }
    return zero;
}

}  // namespace

HdInitBits Init_EL2(const SkeletonHd& hd, El2State& state) {
    // This call comes first because the zero-force points are measured from the yield
    // deformations.
    const HdInitBits bits = InitBilinear(hd, state);
    state.zeroForceDeformation = ZeroForceBeyondYield(hd, state);
    return bits;
}

void Rule_EL2(const SkeletonHd& hd, El2State& state, const RuleInput& input) {
    FollowSkeleton(hd, state, input.increment, [&](Side side) { return SkeletonSide::Bilinear(hd, state, side); });
}

HdInitBits Init_EL3(const SkeletonHd& hd, El3State& state) {
    const HdInitBits bits = InitTrilinear(hd, state);
    state.zeroForceDeformation = ZeroForceBeyondYield(hd, state);
    return bits;
}

void Rule_EL3(const SkeletonHd& hd, El3State& state, const RuleInput& input) {
    FollowSkeleton(hd, state, input.increment, [&](Side side) { return SkeletonSide::Trilinear(hd, state, side); });
}

HdInitBits Init_EL4(const QuadrilinearHd& hd, El4State& state) {
    InitTrilinear(hd, state);
    // A side without an ultimate force keeps its yield deformation here, since the loop skips it.
    state.ultimateDeformation = state.yieldDeformation;
    // A side without an ultimate force ends on its yield line, which is then the one that must not lose stiffness.
    Sided lastRatio = hd.postYieldRatio;
    for (Side side : kSides) {
        if (hd.ultimate[side] == 0) continue;
        lastRatio[side] = hd.postUltimateRatio[side];
        const Line yielding{{hd.yieldForce[side], state.yieldDeformation[side]},
                            hd.postYieldRatio[side] * state.initialStiffness};
        // The yield line is followed up to the ultimate force, which needs a slope other than 0.
        // From 100 at 1, with a slope of 10, an ultimate force of 120 lies at 3.
        state.ultimateDeformation[side] = yielding.DeformationAt(hd.ultimate[side]);
        state.zeroForceDeformation[side] = ZeroForceDeformation({hd.ultimate[side], state.ultimateDeformation[side]},
                                                                hd.postUltimateRatio[side], state.initialStiffness);
    }
    // The init bits are worked out from the last line of each side, so those returned by
    // `InitTrilinear` are not used.
    return SkeletonInitBits(hd, lastRatio);
}

void Rule_EL4(const QuadrilinearHd& hd, El4State& state, const RuleInput& input) {
    FollowSkeleton(hd, state, input.increment, [&](Side side) {
        SkeletonSide skeleton = SkeletonSide::Trilinear(hd, state, side);
        // A fourth line is added only where an ultimate force exists; otherwise the yield line is
        // the last.
        if (hd.ultimate[side] != 0) {
            skeleton.Add(Stage::Ultimate, {hd.ultimate[side], state.ultimateDeformation[side]},
                         hd.postUltimateRatio[side]);
        }
        return skeleton;
    });
}

}  // namespace kovra
