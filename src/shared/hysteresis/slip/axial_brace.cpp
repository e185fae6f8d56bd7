#include <array>

#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/slip/slip_rules.h"

// BD3: an axial brace. In tension its skeleton is elastic at k0 to the crack force Fc, then α1·k0 to the yield force
// Fy, α2·k0 to the ultimate force Fu and α3·k0 beyond, where a falling line breaks the brace at zero force. A reversal
// on the skeleton at (d, f) fixes the target, the skeleton point at P6·d, and unloads at k0 down to the pinch force
// P4·f; from there a pinched line reaches zero force at P5 times the zero force of the k0 line. A reversal on the
// pinched line reloads towards a point between the unloading point and the target; from zero force the state reloads
// to the target itself. A reversal on a reload unloads at k0 and, back past its start, returns to the reload it left.
//
// In compression the brace is elastic along five lines of length s = P1·dc that stiffen by r = P3 from one to the
// next, from kc·c² (kc = P2·k0, c = 1/r²) to kc; they meet where c = 1/r². A cracked brace pulled back from
// compression reloads from the origin along the line to its target.

namespace kovra {
namespace {

struct CompressionSegment {
    Bd3Branch branch;
    float slope;       ///< over kc·s
    HdPoint upperEnd;  ///< over kc·s and s
};

class Bd3Rule final : public BranchWalk<AxialBraceHd, Bd3State> {
public:
    using BranchWalk::BranchWalk;

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    float Fc() const { return hd_.crackForce; }
    float Fy() const { return hd_.yieldForce; }
    float Fu() const { return hd_.ultimateForce; }
    bool Soft() const { return hd_.Has(HdRecordFlag::SoftDescent); }
    bool Falls() const { return hd_.ultimateRatio < 0; }

    Line CrackLine() const { return {{Fc(), state_.crackDeformation}, hd_.crackRatio * k0_}; }
    Line YieldLine() const { return {{Fy(), state_.yieldDeformation}, hd_.yieldRatio * k0_}; }
    Line UltimateLine() const { return {{Fu(), state_.ultimateDeformation}, hd_.ultimateRatio * k0_}; }

    /// The five lines, from the origin down. Their ends lie at multiples of s.
    std::array<CompressionSegment, 5> Segments() const {
        const float c = hd_.compressionFactor;
        const float r = hd_.compressionRatio;
        return {{{Bd3Branch::Compression1, c * c, {0, 0}},
                 {Bd3Branch::Compression2, c / r, {-c / r / r, -1}},
                 {Bd3Branch::Compression3, c, {-(1 / r + c) * c, -2}},
                 {Bd3Branch::Compression4, 1 / r, {-((c + 1) / r + c) / r, -3}},
                 {Bd3Branch::Compression5, 1, {-(1 / r + c) * (c + 1), -4}}}};
    }
    float Kc() const { return hd_.compressionStiffness * k0_; }

    Step FollowBranch() {
        const Flags<HdFlag> branch = state_.flags & HdFlag::Branch;
        if (branch == BranchBit(Stage::Crack, Side::Positive)) return FollowCrack();
        if (branch == BranchBit(Stage::Yield, Side::Positive)) return FollowYield();
        if (branch == BranchBit(Stage::Ultimate, Side::Positive)) return FollowUltimate();
        const auto code = state_.Branch<Bd3Branch>();
        const auto segments = Segments();
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (segments[i].branch == code) return FollowCompression(i);
        }
        switch (code) {
            case Bd3Branch::Virgin: return FollowVirgin();
            case Bd3Branch::Broken: return FollowBroken();
            case Bd3Branch::UnloadFromSkeleton:
            case Bd3Branch::UnloadFromReload: return FollowUnloading(code);
            case Bd3Branch::Pinched: return FollowPinched();
            case Bd3Branch::OpenWithTarget: return FollowOpen();
            case Bd3Branch::ReloadFirst:
            case Bd3Branch::ReloadSecond: return FollowReload(code);
            default: break;
        }
        return EndOnUnknownBranch();
    }

    Step FollowVirgin() {
        if (target_ < 0) return EnterCompression();
        if (target_ <= state_.crackDeformation) return EndAtForce(state_.stiffness * target_);
        return EnterCrack();
    }

    Step EnterCrack() {
        state_.SetBranch(Stage::Crack, Side::Positive);
        SetStiffness(state_, hd_.crackRatio * k0_);
        return Step::Continue;
    }

    Step FollowCrack() {
        if (increment_ >= 0) {
            return target_ <= state_.yieldDeformation ? EndAtForce(CrackLine().ForceAt(target_)) : EnterYield();
        }
        if (!noRollback_) return StartUnloading();
        if (target_ >= state_.crackDeformation) return EndAtForce(CrackLine().ForceAt(target_));
        ResetToElastic(state_);
        return Step::Continue;
    }

    /// A flat line hands out no stiffness; a falling one, with "/s", a tiny positive one.
    float SkeletonStiffness(float ratio) const { return ratio < 0 && Soft() ? kSoftStiffnessRatio * k0_ : ratio * k0_; }

    Step EnterYield() {
        state_.SetBranch(Stage::Yield, Side::Positive);
        SetStiffness(state_, SkeletonStiffness(hd_.yieldRatio));
        return Step::Continue;
    }

    Step FollowYield() {
        if (increment_ < 0 && !noRollback_) return StartUnloading();
        if (increment_ < 0 && target_ < state_.yieldDeformation) {
            state_.flags.Clear(HistoryBit(Stage::Yield, Side::Positive));
            return EnterCrack();
        }
        if (target_ > state_.ultimateDeformation) return EnterUltimate();
        if (hd_.yieldRatio < 0 && Soft()) state_.flags.Set(HdFlag::Unbalanced);
        return EndAtForce(YieldLine().ForceAt(target_));
    }

    Step EnterUltimate() {
        state_.SetBranch(Stage::Ultimate, Side::Positive);
        SetStiffness(state_, SkeletonStiffness(hd_.ultimateRatio));
        return Step::Continue;
    }

    Step FollowUltimate() {
        if (increment_ < 0 && !noRollback_) return StartUnloading();
        if (increment_ < 0 && target_ < state_.ultimateDeformation) {
            state_.flags.Clear(HistoryBit(Stage::Ultimate, Side::Positive));
            return EnterYield();
        }
        if (!Falls()) return EndAtForce(UltimateLine().ForceAt(target_));
        if (target_ < state_.zeroForceDeformation) {
            if (Soft()) state_.flags.Set(HdFlag::Unbalanced);
            return EndAtForce(UltimateLine().ForceAt(target_));
        }
        return Break();
    }

    /// Zero force in tension for good.
    Step Break() {
        state_.target.force = 0;
        state_.SetBranch(Bd3Branch::Broken);
        SetStiffness(state_, 0.0f);
        return EndAtForce(0);
    }

    Step FollowBroken() {
        if (noRollback_ && target_ < state_.zeroForceDeformation) {
            state_.flags.Clear(HdFlag::StrengthLost);
            return EnterUltimate();
        }
        return target_ < 0 ? EnterCompression() : EndAtForce(0);
    }

    /// The skeleton force in tension.
    float SkeletonForce(float deformation) const {
        if (Falls() && deformation > state_.zeroForceDeformation) return 0;
        if (deformation > state_.ultimateDeformation) return UltimateLine().ForceAt(deformation);
        if (deformation > state_.yieldDeformation) return YieldLine().ForceAt(deformation);
        return CrackLine().ForceAt(deformation);
    }

    Step StartUnloading() {
        state_.target.deformation = state_.deformation * hd_.targetFactor;
        state_.target.force = SkeletonForce(state_.target.deformation);
        state_.flags.Clear(kSecondLineSaved);
        state_.SetBranch(Bd3Branch::UnloadFromSkeleton);
        return StartK0Line();
    }

    /// Down from the point before the increment at k0, to the pinch force.
    Step StartK0Line() {
        StartAxialBraceK0Line(hd_, state_, k0_);
        return Step::Continue;
    }

    Step FollowUnloading(Bd3Branch code) {
        if (target_ < state_.pinchDeformation) {
            if (hd_.pinchForceFactor == 0) return ReachZeroForce();
            const float slope = DivideOr(state_.aim.force * hd_.pinchForceFactor,
                                         state_.pinchDeformation - state_.pinchZeroDeformation, state_.stiffness);
            return Enter(Bd3Branch::Pinched, slope);
        }
        if (target_ <= state_.aim.deformation) return EndOnLineThrough(state_.aim);
        if (code == Bd3Branch::UnloadFromReload) {
            state_.aim = state_.saved.aim;
            const auto kind = state_.flags.Has(kSecondLineSaved) ? Bd3Branch::ReloadSecond : Bd3Branch::ReloadFirst;
            return Enter(kind, state_.saved.stiffness);
        }
        return JoinSkeleton(state_.aim.deformation);
    }

    Step JoinSkeleton(float at) {
        if (at > state_.ultimateDeformation) return EnterUltimate();
        if (at > state_.yieldDeformation) return EnterYield();
        return EnterCrack();
    }

    Step FollowPinched() {
        const HdPoint here = state_.Point();
        if (increment_ <= 0) {
            if (target_ > state_.pinchZeroDeformation) return EndOnLineThrough({0, state_.pinchZeroDeformation});
            return ReachZeroForce();
        }
        // A remembered reversal behind the point reached is not aimed at.
        if (state_.flags.Has(kSecondLineSaved) && state_.savedSecond.aim.deformation > here.deformation) {
            state_.aim = state_.savedSecond.aim;
        } else {
            // From the unloading point, when the reversal is at the pinch point, to the target, when it is at zero.
            const float inverse = 1 / hd_.targetFactor;
            const float share = DivideOr(state_.pinchDeformation - here.deformation,
                                         state_.pinchDeformation - state_.pinchZeroDeformation);
            state_.aim.deformation = ((1 - inverse) * share + inverse) * state_.target.deformation;
            state_.aim.force = SkeletonForce(state_.aim.deformation);
        }
        return Enter(Bd3Branch::ReloadFirst, SlopeOr(here, state_.aim, state_.stiffness));
    }

    Step ReachZeroForce() {
        state_.flags.Clear(HdFlag::Branch);
        SetStiffness(state_, 0.0f);
        // A broken brace still bears in compression.
        if (state_.target.force == 0) {
            state_.SetBranch(Bd3Branch::Broken);
            return target_ < 0 ? EnterCompression() : EndAtForce(0);
        }
        state_.SetBranch(Bd3Branch::OpenWithTarget);
        return target_ < 0 ? EnterCompression() : EndAtForce(0);
    }

    Step FollowOpen() {
        if (increment_ <= 0) return target_ < 0 ? EnterCompression() : EndAtForce(0);
        const float here = state_.deformation;
        const bool second = state_.flags.Has(kSecondLineSaved);
        const auto startsBehind = [&](const SavedReload& line) {
            return line.aim.deformation - DivideOr(line.aim.force, line.stiffness) < here;
        };
        if (second && startsBehind(state_.saved)) {
            state_.aim = state_.saved.aim;
        } else if (second && startsBehind(state_.savedSecond)) {
            state_.aim = state_.savedSecond.aim;
        } else {
            state_.flags.Clear(kSecondLineSaved);
            state_.aim = state_.target;
        }
        return Enter(Bd3Branch::ReloadSecond, SlopeOr({0, here}, state_.aim, state_.stiffness));
    }

    Step FollowReload(Bd3Branch kind) {
        if (increment_ < 0) {
            state_.saved = {state_.aim, state_.stiffness};
            if (!state_.flags.Has(kSecondLineSaved) && kind == Bd3Branch::ReloadSecond) {
                state_.savedSecond = {state_.Point(), state_.stiffness};
                state_.flags.Set(kSecondLineSaved);
            }
            state_.SetBranch(Bd3Branch::UnloadFromReload);
            return StartK0Line();
        }
        if (target_ <= state_.aim.deformation) return EndOnLineThrough(state_.aim);
        if (!state_.flags.Has(kSecondLineSaved)) return JoinSkeleton(state_.aim.deformation);
        const float slope = state_.savedSecond.stiffness;
        if (state_.aim.deformation < state_.savedSecond.aim.deformation) {
            state_.aim = state_.savedSecond.aim;
        } else {
            state_.flags.Clear(kSecondLineSaved);
            state_.aim = state_.target;
        }
        return Enter(Bd3Branch::ReloadSecond, slope);
    }

    Step EnterCompression() { return EnterSegment(0); }

    Step EnterSegment(std::size_t index) { return Enter(Segments()[index].branch, Segments()[index].slope * Kc()); }

    Step FollowCompression(std::size_t index) {
        const float s = state_.stepLength;
        const CompressionSegment segment = Segments()[index];
        const float upper = segment.upperEnd.deformation * s;
        if (index == 0 && increment_ > 0) {
            if (noRollback_ || !state_.HasReached(Stage::Crack, Side::Positive)) {
                if (target_ < 0) return EndAtForce(state_.stiffness * target_);
                if (noRollback_) {
                    ResetToElastic(state_);
                } else {
                    state_.flags.Clear(HdFlag::Branch);
                    SetStiffness(state_, k0_);
                }
                return Step::Continue;
            }
            // A cracked brace, too, stays on its compression line until it is back at zero deformation; from there it
            // reloads along the line through the origin to its target, or carries nothing when it is broken.
            if (target_ < 0) return EndAtForce(state_.stiffness * target_);
            if (state_.target.force == 0) {
                state_.SetBranch(Bd3Branch::Broken);
                SetStiffness(state_, 0.0f);
                return EndAtForce(0);
            }
            state_.aim = state_.target;
            return Enter(Bd3Branch::ReloadSecond, DivideOr(state_.aim.force, state_.aim.deformation, k0_));
        }
        if (index + 1 < Segments().size() && target_ < upper - s) return EnterSegment(index + 1);
        if (index > 0 && target_ > upper) return EnterSegment(index - 1);
        return EndAtForce(segment.upperEnd.force * Kc() * s + state_.stiffness * (target_ - upper));
    }
};

}  // namespace

void StartAxialBraceK0Line(const AxialBraceHd& hd, AxialBraceLoopState& state, float k0) {
    const HdPoint from = state.Point();
    state.aim = from;
    state.pinchDeformation = from.deformation - (1 - hd.pinchForceFactor) * from.force / k0;
    state.pinchZeroDeformation = hd.pinchForceFactor == 0
                                     ? state.pinchDeformation
                                     : (from.deformation - from.force / k0) * hd.pinchDeformationFactor;
    SetStiffness(state, k0);
}

HdInitBits InitAxialBrace(const AxialBraceHd& hd, AxialBraceLoopState& state) {
    const float k0 = state.initialStiffness;
    state.crackDeformation = DivideOr(hd.crackForce, k0);
    state.yieldDeformation = state.crackDeformation + DivideOr(hd.yieldForce - hd.crackForce, hd.crackRatio * k0);
    // A flat yield line has no length of its own: the ultimate line begins at the yield point.
    state.ultimateDeformation =
        state.yieldDeformation + DivideOr(hd.ultimateForce - hd.yieldForce, hd.yieldRatio * k0, 0.0f);
    state.zeroForceDeformation =
        hd.ultimateRatio < 0 ? state.ultimateDeformation - DivideOr(hd.ultimateForce, k0 * hd.ultimateRatio) : 0.0f;
    state.stepLength = state.crackDeformation * hd.slideWidth;
    return HdInitBit::AxialBrace;
}

HdInitBits Init_BD3(const AxialBraceHd& hd, Bd3State& state) {
    return InitAxialBrace(hd, state);
}

void Rule_BD3(const AxialBraceHd& hd, Bd3State& state, const RuleInput& input) {
    Bd3Rule(hd, state, input).Advance();
}

}  // namespace kovra
