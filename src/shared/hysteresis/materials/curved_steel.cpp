/*
 * Moves a steel spring by one increment along its skeleton and, after a reversal, along curved or
 * straight loops between its two sides. `CurvedSteel` holds the loop logic: a reversal stores the
 * point as that side's record and shifts the opposite record inwards, and the loop runs until it
 * joins the skeleton again at one of the two. The two derived models supply the corners and
 * stretches. A branch function that hands over changes the branch and answers `Continue`, so that
 * the next one runs for the same target. What must outlast the increment lies in the state.
 */
#include <algorithm>

#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/curved/ramberg_osgood.h"
#include "shared/hysteresis/materials/steel.h"

namespace kovra {
namespace {

constexpr float kMemoryThreshold = 0.98f;

struct LoopLaw {
    float shiftFactor{};
    float exponent{};
    float tolerance{};

    // The comparison is exact: a shift factor or exponent of 1 gives straight loops, while 1.01 in
    // both still gives curves.
    bool IsStraight() const { return exponent == 1 || shiftFactor == 1; }
};

/// The loops of SR3 and SR4; a model adds its skeleton.
class CurvedSteel : protected BranchWalk<SpringGroup, CurvedSteelState> {
public:
    void Advance() {
        // Without an increment there is no direction to judge a reversal by, so the state stays as
        // it is.
        if (increment_ != 0) RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

protected:
    CurvedSteel(const SpringGroup& group, CurvedSteelState& state, const RuleInput& input, LoopMemory& memory,
                LoopLaw law)
        : BranchWalk(group, state, input), memory_(memory), law_(law) {}
    ~CurvedSteel() = default;

    virtual Step FollowElastic() = 0;
    /// Runs a stretch of the skeleton outwards, or inwards under `noRollback`.
    virtual Step FollowSkeleton(Stage stage, Side side) = 0;
    /// Enters the stretch on which the side was last left, at its record.
    virtual Step JoinSkeleton(Side side) = 0;
    /// The corner to aim at on a side that has not been left yet.
    virtual std::optional<HdPoint> VirginTarget(Side side) const = 0;
    // The sign of the side turns the shift towards the opposite side. A negative shift undoes an
    // earlier one, which `CloseLoop` relies on.
    virtual void MoveTargetInwards(Side side, float shift) { state_.Record(side).deformation -= Sign(side) * shift; }
    /// May choose a better target for the outermost curve.
    virtual void ReviseTarget(Side /*side*/) {}

    bool Reverses(Side side) const { return Towards(Opposite(side), increment_); }
    // Holds for an increment that heads inwards and ends strictly inside the corner. A target
    // exactly on the corner stays on its stretch, so two neighbouring stretches do not hand it
    // back and forth.
    bool FallsBack(Side side, float corner) const { return Reverses(side) && Beyond(Opposite(side), target_, corner); }

    Step EnterStage(Stage stage, Side side, float stiffness) {
        state_.SetBranch(stage, side);
        SetStiffness(state_, stiffness);
        return Step::Continue;
    }
    /// A section needs some stiffness from a line that is flat or descends; its force is then left unbalanced.
    float HandedOut(float ratio) const { return (ratio > 0 ? ratio : kSoftStiffnessRatio) * k0_; }
    // The force follows the true line through the record, whatever stiffness was handed out. With
    // a ratio of -0.02 the force falls by 0.02 k0 per unit of deformation while the section sees a
    // small positive stiffness, hence the flag. A positive ratio clears the flag again.
    Step EndOnYieldLine(Side side, float ratio) {
        state_.flags.Set(HdFlag::Unbalanced, ratio <= 0);
        return EndAtForce(Line{state_.Record(side), ratio * k0_}.ForceAt(target_));
    }

private:
    Step FollowBranch() {
        switch (state_.Branch<CurvedBranch>()) {
            case CurvedBranch::TowardsNegative:
            case CurvedBranch::TowardsPositive: return FollowCurves();
            case CurvedBranch::Straight: return FollowStraight();
        }
        if (!state_.flags.HasAny(HdFlag::Branch)) return FollowElastic();
        for (Side side : kSides) {
            for (Stage stage : {Stage::Crack, Stage::Yield, Stage::Ultimate}) {
                if (!state_.IsOn(stage, side)) continue;
                // Under `noRollback`, or once the strength is lost, a reversal opens no loop and
                // the stretch itself deals with the way back.
                const bool opensLoop = Reverses(side) && !noRollback_ && !state_.flags.Has(HdFlag::StrengthLost);
                return opensLoop ? LeaveSkeleton(side) : FollowSkeleton(stage, side);
            }
        }
        return EndOnUnknownBranch();
    }

    Side StartSide() const { return state_.flags.Has(HdFlag::ModelMark) ? Side::Positive : Side::Negative; }
    RambergOsgoodLoop Loop(Side start) {
        const CurveLaw law{law_.exponent, kMemoryThreshold, law_.tolerance};
        return {state_, state_.curve, memory_, law, state_.Record(Opposite(start))};
    }

    Step LeaveSkeleton(Side side) {
        const Side other = Opposite(side);
        state_.curve.unloadStiffness = k0_;
        // The increment is not applied yet, so this is the point of reversal. It replaces the old
        // record, and the skeleton is joined here again if the loop returns.
        state_.Record(side) = state_.Point();
        // A side not left yet has no record of its own and gets its corner; otherwise its old
        // record stays. This must come before the plastic range, which is measured between both
        // records.
        state_.Record(other) = VirginTarget(other).value_or(state_.Record(other));

        // A straight line has to take up the whole plastic range, or it would miss one of the two records.
        const HdPoint high = state_.positiveRecord;
        const HdPoint low = state_.negativeRecord;
        // The deformation between the records less its elastic part. With records of 200 at 0.010
        // and -200 at -0.002 and a k0 of 200000, this is 0.012 - 0.002 = 0.010. A straight loop
        // moves the low record by all of it to 0.008, just where a line of slope k0 from the high
        // record reaches -200.
        const float plasticRange = (high.deformation - low.deformation) - (high.force - low.force) / k0_;
        state_.targetShift = (law_.IsStraight() ? 1.0f : law_.shiftFactor) * plasticRange;
        MoveTargetInwards(other, state_.targetShift);

        if (law_.IsStraight()) {
            state_.flags.Set(HdFlag::ModelMark, side == Side::Positive);
            return Enter(CurvedBranch::Straight, k0_);
        }
        // Follows the shift, because the model judges the target where it lies after being moved.
        ReviseTarget(other);
        Loop(side).Open(side);
        return Step::Continue;
    }

    Step FollowCurves() {
        // An answer names the side whose skeleton the curve has reached; without one the increment
        // has ended on the curve.
        const std::optional<Side> joined = Loop(StartSide()).Follow(increment_);
        return joined ? CloseLoop(*joined) : Step::Done;
    }

    Step FollowStraight() {
        for (Side side : kSides) {
            if (Beyond(side, target_, state_.Record(side).deformation)) return CloseLoop(side);
        }
        // Both records lie on one line of slope k0 after the shift, so the line through the
        // starting one also meets the other.
        return EndOnLineThrough(state_.Record(StartSide()));
    }

    /// A loop that returns to the side on which it began leaves the other side as it found it.
    Step CloseLoop(Side side) {
        // Needs the mark that the next line clears. A loop that arrives at the opposite side keeps
        // the shift, since the skeleton is joined at the moved record.
        if (side == StartSide()) MoveTargetInwards(Opposite(side), -state_.targetShift);
        state_.flags.Clear({HdFlag::ModelMark, kLoopLevelBits});
        return JoinSkeleton(side);
    }

    LoopMemory& memory_;
    LoopLaw law_;
};

/// The line from the first break to yield is the `Crack` stage.
class TrilinearSteel final : public CurvedSteel {
public:
    TrilinearSteel(const SpringGroup& group, Sr3State& state, const RuleInput& input)
        : CurvedSteel(group, state, input, state.memory,
                      {group.trilinear.phi, group.trilinear.gamma, group.trilinear.tolerance}),
          steel_(group.trilinear) {}

private:
    const TrilinearSpringSide& Corners(Side side) const {
        return side == Side::Positive ? steel_.compression : steel_.tension;
    }
    // A first break without force means that the side has none: its elastic line then runs up to
    // the yield point.
    bool HasBreak(Side side) const { return Corners(side).firstBreak.force != 0; }
    HdPoint FirstCorner(Side side) const {
        return PointOf(HasBreak(side) ? Corners(side).firstBreak : Corners(side).yield);
    }

    Step FollowElastic() override {
        const Side side = SideOf(target_);
        if (!Beyond(side, target_, FirstCorner(side).deformation)) return EndOnLineThrough({});
        // The record has to be set first, as both ways of entering draw their line from it.
        state_.Record(side) = FirstCorner(side);
        return HasBreak(side) ? EnterBreakLine(side) : EnterYieldLine(side);
    }

    Step EnterBreakLine(Side side) {
        const Line line{state_.Record(side), FiniteOr(On(side, steel_.breakStiffness), k0_)};
        // On this stage `breakDeformation` is where the line reaches the yield force, counted from
        // the record and so moved along with it. From 100 at 0.001 with a slope of 50000, a yield
        // force of 150 is reached at 0.002.
        state_.curve.breakDeformation = line.DeformationAt(Corners(side).yield.force);
        return EnterStage(Stage::Crack, side, line.slope);
    }

    Step EnterYieldLine(Side side) {
        const float ratio = On(side, steel_.postYieldRatio);
        // On a descending yield line the same field holds the deformation of zero force instead.
        // From 200 at 0.010 with a slope of -4000 that is 0.060.
        if (ratio < 0) state_.curve.breakDeformation = Line{state_.Record(side), ratio * k0_}.DeformationAt(0);
        return EnterStage(Stage::Yield, side, HandedOut(ratio));
    }

    Step FollowSkeleton(Stage stage, Side side) override {
        if (stage == Stage::Ultimate) return EndOnUnknownBranch();
        if (stage == Stage::Crack) return FollowBreakLine(side);
        return state_.flags.Has(HdFlag::StrengthLost) ? FollowZeroForce(side) : FollowYieldLine(side);
    }

    Step FollowBreakLine(Side side) {
        if (FallsBack(side, FirstCorner(side).deformation)) return Reset();
        if (!AtOrBeyond(side, target_, state_.curve.breakDeformation)) return EndOnLineThrough(state_.Record(side));
        // Saves the yield point before `EnterYieldLine` may overwrite `breakDeformation`.
        state_.Record(side) = {Corners(side).yield.force, state_.curve.breakDeformation};
        return EnterYieldLine(side);
    }

    Step FollowYieldLine(Side side) {
        if (FallsBack(side, state_.Record(side).deformation)) {
            if (!HasBreak(side)) return Reset();
            // The record is the upper end of the break line here, so the line drawn back through
            // it is the same one. The yield bit goes, or a later loop would rejoin the yield line.
            state_.flags.Clear(HistoryBit(Stage::Yield, side));
            return EnterBreakLine(side);
        }
        const float ratio = On(side, steel_.postYieldRatio);
        if (ratio >= 0 || !AtOrBeyond(side, target_, state_.curve.breakDeformation)) return EndOnYieldLine(side, ratio);
        state_.flags.Set(HdFlag::StrengthLost);
        SetStiffness(state_, 0);
        return EndAtForce(0);
    }

    Step FollowZeroForce(Side side) {
        return noRollback_ && FallsBack(side, state_.curve.breakDeformation) ? EnterYieldLine(side) : EndAtForce(0);
    }

    Step JoinSkeleton(Side side) override {
        return state_.HasReached(Stage::Yield, side) ? EnterYieldLine(side) : EnterBreakLine(side);
    }

    std::optional<HdPoint> VirginTarget(Side side) const override {
        if (state_.HasReached(HasBreak(side) ? Stage::Crack : Stage::Yield, side)) return std::nullopt;
        return FirstCorner(side);
    }

    /// A curve that would arrive flatter than the break line goes on to the yield point instead.
    void ReviseTarget(Side side) override {
        const HdPoint yield = PointOf(Corners(side).yield);
        HdPoint& target = state_.Record(side);
        // The change is considered while the side has not yielded and its target lies below the
        // yield force.
        if (state_.HasReached(Stage::Yield, side) || !Beyond(side, yield.force, target.force)) return;
        if (EndTangent(state_.Point(), target, k0_, steel_.gamma) < On(side, steel_.breakStiffness)) {
            target = yield;
            // The yield point has not been shifted yet. It takes the same shift as the target it
            // replaces, so that `CloseLoop` can take it back.
            MoveTargetInwards(side, state_.targetShift);
        }
    }

    const TrilinearSteelSpring& steel_;
};

/// The plateau is the `Yield` stage and the hardening curve the `Crack` stage.
class HardeningSteel final : public CurvedSteel {
public:
    HardeningSteel(const SpringGroup& group, Sr4State& state, const RuleInput& input)
        : CurvedSteel(group, state, input, state.memory,
                      {group.hardening.targetShiftFactor, group.hardening.curveExponent, group.hardening.tolerance}),
          steel_(group.hardening),
          skeletonShift_(state.skeletonShift) {}

private:
    static constexpr float kUltimateStiffnessRatio = 0.00001f;

    const HardeningSpringSide& Corners(Side side) const {
        return side == Side::Positive ? steel_.compression : steel_.tension;
    }
    // A side without an ultimate deformation has no hardening curve, and its plateau leads
    // directly to the ultimate stage.
    bool Hardens(Side side) const { return Corners(side).ultimate.deformation != 0; }
    bool IsCurved() const { return steel_.hardeningExponent > 1; }
    // Moves a deformation of the original skeleton to where loops have brought it. A hardening
    // start of 0.020 with a shift of 0.005 lies at 0.015, and one of -0.020 at -0.015.
    float Shifted(Side side, float deformation) const { return deformation - Sign(side) * skeletonShift_[side]; }
    float PlateauEnd(Side side) const { return Shifted(side, On(side, steel_.hardeningStart)); }
    float HardeningEnd(Side side) const { return Shifted(side, Corners(side).ultimate.deformation); }

    Step FollowElastic() override {
        const Side side = SideOf(target_);
        if (!Beyond(side, target_, Corners(side).yield.deformation)) return EndOnLineThrough({});
        state_.Record(side) = PointOf(Corners(side).yield);
        return EnterPlateau(side);
    }

    Step EnterPlateau(Side side) { return EnterStage(Stage::Yield, side, HandedOut(On(side, steel_.plateauRatio))); }

    Step EnterHardening(Side side) {
        if (!Hardens(side)) return EnterUltimate(side);
        return EnterStage(Stage::Crack, side, On(side, steel_.hardeningCoefficient));
    }

    Step EnterUltimate(Side side) {
        float stiffness = kUltimateStiffnessRatio * k0_;
        // With straight hardening the coefficient is the slope of that line, and the last stretch
        // must not be handed a stiffer one.
        if (Hardens(side) && !IsCurved()) stiffness = std::min(stiffness, On(side, steel_.hardeningCoefficient));
        return EnterStage(Stage::Ultimate, side, stiffness);
    }

    Step FollowSkeleton(Stage stage, Side side) override {
        if (stage == Stage::Yield) return FollowPlateau(side);
        return stage == Stage::Crack ? FollowHardening(side) : FollowUltimate(side);
    }

    Step FollowPlateau(Side side) {
        if (Beyond(side, target_, PlateauEnd(side))) return EnterHardening(side);
        if (FallsBack(side, Corners(side).yield.deformation)) return Reset();
        return EndOnYieldLine(side, On(side, steel_.plateauRatio));
    }

    /// F = Fu - c·|du - d|^p, which for p > 1 meets the ultimate point with no slope.
    Step FollowHardening(Side side) {
        if (FallsBack(side, PlateauEnd(side))) {
            state_.flags.Clear(HistoryBit(Stage::Crack, side));
            return EnterPlateau(side);
        }
        if (Beyond(side, target_, HardeningEnd(side))) return EnterUltimate(side);
        // Negative in tension, where the ultimate force is negative too, so one formula serves
        // both sides.
        const float remaining = HardeningEnd(side) - target_;
        float secant = On(side, steel_.hardeningCoefficient);
        if (IsCurved()) {
            // Secant to the ultimate point; the tangent is the exponent times as steep. With c =
            // 1000, p = 2, 0.1 remaining and an ultimate force of 300, the secant is 100, the
            // force 290 and the stiffness 200.
            secant *= std::pow(std::abs(remaining), steel_.hardeningExponent - 1);
            SetStiffness(state_, steel_.hardeningExponent * secant);
        }
        return EndAtForce(Corners(side).ultimate.force - remaining * secant);
    }

    Step FollowUltimate(Side side) {
        if (FallsBack(side, Hardens(side) ? HardeningEnd(side) : PlateauEnd(side))) {
            state_.flags.Clear(HistoryBit(Stage::Ultimate, side));
            return Hardens(side) ? EnterHardening(side) : EnterPlateau(side);
        }
        // The force stays constant although `EnterUltimate` hands out a stiffness.
        state_.flags.Set(HdFlag::Unbalanced);
        return EndAtForce(Corners(side).ultimate.force);
    }

    Step JoinSkeleton(Side side) override {
        // The outermost stage is asked for first. In this model that order is `Ultimate`, `Crack`,
        // `Yield`, since the hardening curve lies beyond the plateau.
        if (state_.HasReached(Stage::Ultimate, side)) return EnterUltimate(side);
        return state_.HasReached(Stage::Crack, side) ? EnterHardening(side) : EnterPlateau(side);
    }

    std::optional<HdPoint> VirginTarget(Side side) const override {
        if (state_.HasReached(Stage::Yield, side)) return std::nullopt;
        return PointOf(Corners(side).yield);
    }

    void MoveTargetInwards(Side side, float shift) override {
        CurvedSteel::MoveTargetInwards(side, shift);
        // The ends of the plateau and of the hardening curve move with the record, or the side
        // would be rejoined at the wrong place on its skeleton. A negative shift restores both.
        skeletonShift_[side] += shift;
    }

    const HardeningSteelSpring& steel_;
    Sided& skeletonShift_;
};

}  // namespace

void Rule_SR3(const SpringGroup& group, Sr3State& state, const RuleInput& input) {
    TrilinearSteel(group, state, input).Advance();
}

void Rule_SR4(const SpringGroup& group, Sr4State& state, const RuleInput& input) {
    HardeningSteel(group, state, input).Advance();
}

}  // namespace kovra
