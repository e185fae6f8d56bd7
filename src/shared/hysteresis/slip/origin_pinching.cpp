#include <algorithm>
#include <cmath>

#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/slip/slip_rules.h"

// WP5: a skeleton of up to five stretches, the same on both sides: elastic to e1, a first softened stretch S1 (slope
// r1·k0) to e2, a second one S2 (r2·k0) to the yield point (ey, Fy), the yield stretch Y (r3·k0) to eu and the
// ultimate stretch U (r4·k0), which fails the component where it reaches zero force; with φu = 0 it fails at eu.
//
// A reversal on the skeleton at (dr, Fr) unloads at ru·k0 to zero force at x0 = dr - Fr/(ru·k0). From there a pinched
// line of slope kp = β·Fr/(dr + x0) heads for β times the mirrored peak; at the crossing c1 it gives way to a steeper
// line of slope kq = Fr/(dr - γ·x0), which ends at the mirrored peak (-dr, -Fr) and joins the skeleton beyond it.
// With m = |x0| the pinched lines are A = kp·(d - m) heading down and B = kp·(d + m) heading up; they and the steeper
// lines are point mirrors, so the loops are symmetric about the origin. A reversal on a pinched line heads back to the
// last peak of its side: along a target line when it is beyond the crossing c2, otherwise along an inner line of
// slope kq, which ends on the other pinched line.
//
// Ties are not mirrored: a reversal on A tests the deformation reached against c2, one on B the deformation it
// reverses at against -c2.
//
// An unloading never runs softer than the secant to the origin.
//
// With "/s" the yield and ultimate stretches hand out 0.0001·k0 and still follow their slopes.

namespace kovra {
namespace {

enum class Stretch { First, Second, Yield, Ultimate };

class Wp5Rule final : public BranchWalk<Wp5Hd, Wp5State> {
public:
    using BranchWalk::BranchWalk;

    void Advance() {
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

private:
    static Wp5Branch First(Side side) { return BySide(side, Wp5Branch::FirstPositive, Wp5Branch::FirstNegative); }
    static Wp5Branch Unloading(Side side) {
        return BySide(side, Wp5Branch::UnloadingPositive, Wp5Branch::UnloadingNegative);
    }
    /// The pinched line that heads for the side: B heads up, A down.
    static Wp5Branch Pinched(Side heading) { return BySide(heading, Wp5Branch::PinchedUp, Wp5Branch::PinchedDown); }
    static Wp5Branch Target(Side side) { return BySide(side, Wp5Branch::TargetUp, Wp5Branch::TargetDown); }

    bool Soft() const { return hd_.Has(HdRecordFlag::SoftDescent); }
    float Fy() const { return hd_.yieldForce; }
    Side LastUnloaded() const { return state_.flags.Has(HdFlag::ModelMark) ? Side::Positive : Side::Negative; }
    /// The zero crossing of the last unloading.
    float ZeroCrossing() const { return Sign(LastUnloaded()) * state_.zeroOffset; }

    /// The stretch of the positive skeleton; the negative one is its point mirror.
    Line StretchLine(Stretch stretch) const {
        switch (stretch) {
            case Stretch::First: return {{hd_.firstForceFactor * Fy(), state_.firstStart}, hd_.firstRatio * k0_};
            case Stretch::Second: return {{hd_.secondForceFactor * Fy(), state_.secondStart}, hd_.secondRatio * k0_};
            case Stretch::Yield: return {{Fy(), state_.yieldDeformation}, state_.SkeletonSlope()};
            case Stretch::Ultimate:
                return {{hd_.ultimateFactor * Fy(), state_.ultimateDeformation}, state_.SkeletonSlope()};
        }
        return {};
    }
    float ForceOn(Stretch stretch, Side side) const {
        return Sign(side) * StretchLine(stretch).ForceAt(Sign(side) * target_);
    }
    float Corner(float deformation, Side side) const { return Sign(side) * deformation; }

    Step FollowBranch() {
        const Flags<HdFlag> branch = state_.flags & HdFlag::Branch;
        for (Side side : kSides) {
            if (state_.Branch<Wp5Branch>() == First(side)) return FollowSkeleton(Stretch::First, side);
            if (branch == BranchBit(Stage::Crack, side)) return FollowSkeleton(Stretch::Second, side);
            if (branch == BranchBit(Stage::Yield, side)) return FollowSkeleton(Stretch::Yield, side);
            if (branch == BranchBit(Stage::Ultimate, side)) return FollowSkeleton(Stretch::Ultimate, side);
        }
        switch (state_.Branch<Wp5Branch>()) {
            case Wp5Branch::Elastic: return FollowElastic();
            case Wp5Branch::Failed: return EndAtForce(0);
            case Wp5Branch::UnloadingPositive: return FollowUnloading(Side::Positive);
            case Wp5Branch::UnloadingNegative: return FollowUnloading(Side::Negative);
            case Wp5Branch::PinchedUp: return FollowPinched(Side::Positive);
            case Wp5Branch::PinchedDown: return FollowPinched(Side::Negative);
            case Wp5Branch::TargetUp: return FollowTarget(Side::Positive);
            case Wp5Branch::TargetDown: return FollowTarget(Side::Negative);
            case Wp5Branch::Inner: return FollowInner();
            default: break;
        }
        return EndOnUnknownBranch();
    }

    Step FollowElastic() {
        for (Side side : kSides) {
            if (state_.firstStart != 0) {
                if (Beyond(side, target_, Corner(state_.firstStart, side))) return EnterStretch(Stretch::First, side);
            } else if (state_.secondStart != 0) {
                if (Beyond(side, target_, Corner(state_.secondStart, side))) return EnterStretch(Stretch::Second, side);
            } else if (Beyond(side, target_, Corner(state_.yieldDeformation, side))) {
                return EnterStretch(Stretch::Yield, side);
            }
        }
        return EndAtForce(k0_ * target_);
    }

    Step EnterStretch(Stretch stretch, Side side) {
        switch (stretch) {
            case Stretch::First:
                state_.SetBranch(First(side));
                state_.flags.Set(BySide(side, HdFlag::ReachedWp5CrackPositive, HdFlag::ReachedWp5CrackNegative));
                SetStiffness(state_, hd_.firstRatio * k0_);
                return Step::Continue;
            case Stretch::Second:
                state_.SetBranch(Stage::Crack, side);
                SetStiffness(state_, hd_.secondRatio * k0_);
                return Step::Continue;
            case Stretch::Yield:
            case Stretch::Ultimate: {
                const bool yield = stretch == Stretch::Yield;
                state_.SkeletonSlope() = (yield ? hd_.postYieldRatio : hd_.ultimateRatio) * k0_;
                state_.SetBranch(yield ? Stage::Yield : Stage::Ultimate, side);
                SetStiffness(state_, Soft() ? kSoftStiffnessRatio * k0_ : state_.SkeletonSlope());
                return Step::Continue;
            }
        }
        return Step::Continue;
    }

    Step FollowSkeleton(Stretch stretch, Side side) {
        if (Towards(Opposite(side), increment_)) {
            return noRollback_ ? RetraceSkeleton(stretch, side) : StartUnloading(side);
        }
        switch (stretch) {
            case Stretch::First:
                if (state_.secondStart != 0 && Beyond(side, target_, Corner(state_.secondStart, side))) {
                    return EnterStretch(Stretch::Second, side);
                }
                [[fallthrough]];
            case Stretch::Second:
                if (Beyond(side, target_, Corner(state_.yieldDeformation, side))) {
                    return EnterStretch(Stretch::Yield, side);
                }
                return EndAtForce(ForceOn(stretch, side));
            case Stretch::Yield:
                if (Beyond(side, target_, Corner(state_.ultimateDeformation, side))) {
                    return hd_.ultimateFactor == 0 ? Fail() : EnterStretch(Stretch::Ultimate, side);
                }
                return EndOnSoftStretch(ForceOn(stretch, side));
            case Stretch::Ultimate: {
                const float force = ForceOn(stretch, side);
                return Beyond(Opposite(side), force, 0) ? Fail() : EndOnSoftStretch(force);
            }
        }
        return EndOnUnknownBranch();
    }

    Step EndOnSoftStretch(float force) {
        if (Soft()) state_.flags.Set(HdFlag::Unbalanced);
        return EndAtForce(force);
    }

    /// Monotonic loading: back along the skeleton, and elastic inside its first corner.
    Step RetraceSkeleton(Stretch stretch, Side side) {
        const auto keeps = [&](float corner) { return AtOrBeyond(side, target_, Corner(corner, side)); };
        switch (stretch) {
            case Stretch::First:
                if (keeps(state_.firstStart)) return EndAtForce(ForceOn(stretch, side));
                return Reset();
            case Stretch::Second:
                if (keeps(state_.secondStart)) return EndAtForce(ForceOn(stretch, side));
                return state_.firstStart != 0 ? EnterStretch(Stretch::First, side) : Reset();
            case Stretch::Yield:
                if (keeps(state_.yieldDeformation)) return EndOnSoftStretch(ForceOn(stretch, side));
                if (state_.secondStart != 0) return EnterStretch(Stretch::Second, side);
                return state_.firstStart != 0 ? EnterStretch(Stretch::First, side) : Reset();
            case Stretch::Ultimate:
                if (keeps(state_.ultimateDeformation)) return EndOnSoftStretch(ForceOn(stretch, side));
                return EnterStretch(Stretch::Yield, side);
        }
        return EndOnUnknownBranch();
    }

    Step Fail() {
        state_.SetBranch(Wp5Branch::Failed);
        SetStiffness(state_, 0.0f);
        return EndAtForce(0);
    }

    /// Sets up the pinching geometry of the peak (d, f) before the increment.
    Step StartUnloading(Side side) {
        const float dr = state_.deformation;
        const float fr = state_.force;
        // Softer than the secant, the unloading would reach zero force beyond the origin, where the pinched lines and
        // their crossings change places; it then runs along the secant to the origin instead.
        const float secant = DivideOr(fr, dr);
        const bool toOrigin = secant > hd_.unloadingRatio * k0_;
        const float k = toOrigin ? secant : hd_.unloadingRatio * k0_;
        const float x0 = toOrigin ? 0.0f : dr - DivideOr(fr, k);
        state_.zeroOffset = Sign(side) * x0;
        state_.pinchSlope = DivideOr(hd_.pinchForceRatio * fr, dr + x0, state_.pinchSlope);
        state_.steepSlope = DivideOr(fr, dr - hd_.pinchOffsetRatio * x0, state_.steepSlope);
        state_.peakForce = std::abs(fr);
        state_.PeakDeformation(side) = dr;
        state_.flags.Assign(HdFlag::ModelMark, side == Side::Positive ? HdFlag::ModelMark : Flags<HdFlag>{});
        // The unloading stiffness differs from that of the skeleton, and the caller must hear of it.
        return Enter(Unloading(side), k);
    }

    Step FollowUnloading(Side side) {
        const float x0 = ZeroCrossing();
        if (Beyond(side, target_, state_.PeakDeformation(side))) return EnterSkeleton(side, side);
        if (!Beyond(Opposite(side), target_, x0)) return EndAtForce(state_.stiffness * (target_ - x0));
        SetCrossings();
        return Enter(Pinched(Opposite(side)), state_.pinchSlope);
    }

    void SetCrossings() {
        const float m = state_.zeroOffset;
        const float kp = state_.pinchSlope;
        const float kq = state_.steepSlope;
        const float gamma = std::min(hd_.pinchOffsetRatio, 1.0f);
        state_.crossingOut = DivideOr(m * (gamma * kq + kp), kq - kp, m);
        state_.crossingIn = hd_.pinchOffsetRatio < 1 ? DivideOr(m * (gamma * kq - kp), kq - kp, m) : m;
    }

    /// The skeleton of `side` at the deepest stretch reached on the sides in `by`.
    Step EnterSkeleton(Side side, std::optional<Side> by) {
        const auto reached = [&](Stage stage) {
            return by ? state_.HasReached(stage, *by)
                      : state_.HasReached(stage, Side::Positive) || state_.HasReached(stage, Side::Negative);
        };
        if (reached(Stage::Ultimate)) return EnterStretch(Stretch::Ultimate, side);
        if (reached(Stage::Yield)) return EnterStretch(Stretch::Yield, side);
        if (reached(Stage::Crack) || state_.firstStart == 0) {
            return EnterStretch(state_.secondStart != 0 ? Stretch::Second : Stretch::Yield, side);
        }
        return EnterStretch(Stretch::First, side);
    }
    Step EnterSkeleton(Side side, Side by) { return EnterSkeleton(side, std::optional(by)); }

    /// The mirrored peak, or the peak itself when the last unloading was from the side heading for.
    float TargetEnd(Side heading) const {
        const Side last = LastUnloaded();
        const float peak = state_.PeakDeformation(last);
        return last == heading ? peak : -peak;
    }

    Step FollowPinched(Side heading) {
        const Line pinched{{0, -Sign(heading) * state_.zeroOffset}, state_.pinchSlope};
        const Side back = Opposite(heading);
        if (!Towards(back, increment_)) {
            if (!Beyond(heading, target_, Sign(heading) * state_.crossingOut))
                return EndAtForce(pinched.ForceAt(target_));
            state_.lowerEnd = Sign(heading) * state_.crossingIn;
            state_.UpperEnd() = TargetEnd(heading);
            return Enter(Target(heading), state_.steepSlope);
        }
        // Heading back for the last peak of the side it came from.
        const HdPoint from = state_.Point();
        const float reached = back == Side::Positive ? target_ : from.deformation;
        if (Beyond(back, reached, Sign(back) * state_.crossingIn)) {
            const HdPoint peak{Sign(back) * state_.peakForce, state_.PeakDeformation(back)};
            state_.lowerEnd = from.deformation;
            state_.UpperEnd() = peak.deformation;
            return Enter(Target(back), SlopeOr(from, peak, state_.steepSlope));
        }
        const Line inner{from, state_.steepSlope};
        const Line other{{0, -Sign(back) * state_.zeroOffset}, state_.pinchSlope};
        const float meeting = inner.Meets(other).value_or(from.deformation);
        state_.lowerEnd = back == Side::Positive ? from.deformation : meeting;
        state_.UpperEnd() = back == Side::Positive ? meeting : from.deformation;
        state_.lowerForce = inner.ForceAt(state_.lowerEnd);
        return Enter(Wp5Branch::Inner, state_.steepSlope);
    }

    Step FollowInner() {
        if (target_ < state_.lowerEnd) return Enter(Pinched(Side::Negative), state_.pinchSlope);
        if (target_ > state_.UpperEnd()) return Enter(Pinched(Side::Positive), state_.pinchSlope);
        return EndAtForce(state_.lowerForce + state_.stiffness * (target_ - state_.lowerEnd));
    }

    /// From `lowerEnd` (the switch point back) to `UpperEnd` (the peak), for either side.
    Step FollowTarget(Side side) {
        if (Beyond(Opposite(side), target_, state_.lowerEnd)) {
            return Enter(Pinched(Opposite(side)), state_.pinchSlope);
        }
        if (!Beyond(side, target_, state_.UpperEnd())) {
            return EndAtForce(Sign(side) * state_.peakForce + state_.stiffness * (target_ - state_.UpperEnd()));
        }
        return EnterSkeleton(side, std::nullopt);
    }
};

}  // namespace

HdInitBits Init_WP5(const Wp5Hd& hd, Wp5State& state) {
    const float k0 = state.initialStiffness;
    const float fy = hd.yieldForce;
    const float r1 = hd.firstRatio;
    const float r2 = hd.secondRatio;
    const float a1 = hd.firstForceFactor;
    const float a2 = hd.secondForceFactor;
    state.firstStart = r1 != 0 ? DivideOr(a1 * fy, k0) : 0.0f;
    if (r2 != 0) {
        state.secondStart = r1 == 0 ? DivideOr(a2 * fy, k0) : state.firstStart + DivideOr((a2 - a1) * fy, r1 * k0);
        state.yieldDeformation = state.secondStart + DivideOr((1 - a2) * fy, r2 * k0);
    } else if (r1 != 0) {
        state.yieldDeformation = state.firstStart + DivideOr((1 - a1) * fy, r1 * k0);
    } else {
        state.yieldDeformation = DivideOr(fy, k0);
    }
    state.ultimateDeformation =
        state.yieldDeformation + DivideOr((hd.ultimateFactor - 1) * fy, hd.postYieldRatio * k0, 0.0f);
    return HdInitBit::LosesStiffness;
}

void Rule_WP5(const Wp5Hd& hd, Wp5State& state, const RuleInput& input) {
    Wp5Rule(hd, state, input).Advance();
}

}  // namespace kovra
