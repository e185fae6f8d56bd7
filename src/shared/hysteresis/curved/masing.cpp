#include <algorithm>
#include <cmath>
#include <optional>

#include "shared/hysteresis/branch_walk.h"
#include "shared/hysteresis/curved/curved_rules.h"

// SHD and SRO: a smooth skeleton through the origin with Masing branches. After a reversal at (dr, fr) the state
// follows the skeleton's shape scaled by two from there, f - fr = 2·F((d - dr)/2), which leads to the mirror image
// (-dr, -fr) and on along the skeleton of the other side. Every reversal on a branch whose tangent has fallen below
// P·K0 is remembered, up to fifteen of them: a branch that comes back past its start resumes the branch that it
// interrupted, and one that reaches its target closes that loop and resumes the branch before.
//
//     SHD:  F(d) = Fr·d/(dr + |d|),  dr = Fr/K0
//     SRO:  d/dr = y·(1 + alpha·|y|^(r - 1)),  F = Fr·y

namespace kovra {
namespace {

constexpr int kMemorySize = std::tuple_size_v<MasingMemory>;
/// The depth of a branch whose start no longer fits into the memory.
constexpr int kOverflowDepth = kMemorySize + 1;

MasingBranch Heading(Side side) {
    return BySide(side, MasingBranch::TowardsPositive, MasingBranch::TowardsNegative);
}

HdPoint Mirrored(HdPoint point) {
    return {-point.force, -point.deformation};
}

class MasingRule : protected BranchWalk<UniaxialHd, HdStateRecord> {
public:
    void Advance() {
        if (increment_ == 0) return;
        state_.flags.Set({HdFlag::StiffnessChanged, HdFlag::Unbalanced});
        RunBranches(state_, target_, [this] { return FollowBranch(); });
    }

protected:
    MasingRule(const UniaxialHd& hd, HdStateRecord& state, const RuleInput& input, float memoryThreshold,
               HdPoint& reversal, MasingMemory& memory)
        : BranchWalk(hd, state, input), memoryThreshold_(memoryThreshold), reversal_(reversal), memory_(memory) {}
    ~MasingRule() = default;

    virtual float TargetDeformation() const = 0;
    /// A new branch from `reversal_`; the tangent at the target is given when it is known.
    virtual void StartBranch(HdPoint target, std::optional<float> targetStiffness) = 0;
    virtual Step EndOnSkeleton(Side side) = 0;
    virtual Step EndOnBranch(Side heading) = 0;

    const HdPoint& Reversal() const { return reversal_; }

private:
    bool Remembers() const { return state_.stiffness < memoryThreshold_ * k0_; }

    Step FollowBranch() {
        switch (state_.Branch<MasingBranch>()) {
            case MasingBranch::SkeletonPositive: return FollowSkeleton(Side::Positive);
            case MasingBranch::SkeletonNegative: return FollowSkeleton(Side::Negative);
            case MasingBranch::TowardsPositive: return FollowMasingBranch(Side::Positive);
            case MasingBranch::TowardsNegative: return FollowMasingBranch(Side::Negative);
        }
        if (state_.flags.HasAny(HdFlag::Branch)) return KeepOnUnknownBranch();
        return EnterSkeleton(SideOf(increment_));
    }

    Step EnterSkeleton(Side side) {
        state_.SetBranch(BySide(side, MasingBranch::SkeletonPositive, MasingBranch::SkeletonNegative));
        SetLoopDepth(state_, 0, kMemorySize);
        return Step::Continue;
    }

    /// A reversal opens the first branch once the skeleton has softened; before that it runs back along it.
    Step FollowSkeleton(Side side) {
        if (Towards(Opposite(side), increment_)) {
            if (!noRollback_ && Remembers()) return LeaveSkeleton(side);
            if (Beyond(Opposite(side), target_, 0)) return EnterSkeleton(Opposite(side));
        }
        return EndOnSkeleton(side);
    }

    Step LeaveSkeleton(Side side) {
        const HdPoint here = state_.Point();
        state_.SetPeak(side, here);
        reversal_ = memory_[0] = here;
        SetLoopDepth(state_, 1, kMemorySize);
        // The branch is the skeleton scaled by two, so it arrives with the tangent that it leaves with.
        StartBranch(Mirrored(here), state_.stiffness);
        state_.SetBranch(Heading(Opposite(side)));
        return Step::Continue;
    }

    Step FollowMasingBranch(Side heading) {
        const Side from = Opposite(heading);
        const int depth = LoopDepth(state_);
        if (Towards(heading, increment_)) return Advance(heading, depth);
        if (depth < kOverflowDepth && Remembers()) {
            const HdPoint target = reversal_;
            reversal_ = state_.Point();
            if (depth < kMemorySize) memory_[depth] = reversal_;
            SetLoopDepth(state_, depth + 1, kMemorySize);
            StartBranch(target, std::nullopt);
            state_.SetBranch(Heading(from));
            return Step::Continue;
        }
        if (!Beyond(from, target_, reversal_.deformation)) return EndOnBranch(heading);
        // Back past its start: the branch that this one interrupted goes on.
        if (depth < 2) return EnterSkeleton(from);
        Resume(depth - 1, from);
        return Step::Continue;
    }

    /// Each target passed closes a loop, and the branch before it goes on.
    Step Advance(Side heading, int depth) {
        while (Beyond(heading, target_, TargetDeformation())) {
            if (depth < 3) return EnterSkeleton(heading);
            depth -= 2;
            Resume(depth, heading);
        }
        return EndOnBranch(heading);
    }

    void Resume(int depth, Side heading) {
        reversal_ = memory_.at(depth - 1);
        SetLoopDepth(state_, depth, kMemorySize);
        StartBranch(depth == 1 ? Mirrored(memory_[0]) : memory_.at(depth - 2), std::nullopt);
        state_.SetBranch(Heading(heading));
    }

    float memoryThreshold_;
    HdPoint& reversal_;
    MasingMemory& memory_;
};

class HyperbolicRule final : public MasingRule {
public:
    HyperbolicRule(const ShdHd& hd, ShdState& state, const RuleInput& input)
        : MasingRule(hd, state, input, hd.memoryThreshold, state.reversal, state.memory), shd_(hd), words_(state) {}

private:
    float TargetDeformation() const override { return words_.targetDeformation; }
    void StartBranch(HdPoint target, std::optional<float> /*targetStiffness*/) override {
        words_.targetDeformation = target.deformation;
    }

    /// The secant to a point at `distance` from the origin; the tangent there is its square over K0.
    Step EndWithSecant(HdPoint origin, float distance, float secant) {
        SetStiffness(state_, secant * secant / k0_);
        return EndAtForce(origin.force + distance * secant);
    }
    Step EndOnSkeleton(Side /*side*/) override {
        return EndWithSecant({}, target_, shd_.referenceForce / (words_.referenceDeformation + std::abs(target_)));
    }
    Step EndOnBranch(Side /*heading*/) override {
        const float x = target_ - Reversal().deformation;
        return EndWithSecant(Reversal(), x, shd_.referenceForce / (words_.referenceDeformation + std::abs(x) / 2));
    }

    const ShdHd& shd_;
    ShdState& words_;
};

class RambergOsgoodMasingRule final : public MasingRule {
public:
    RambergOsgoodMasingRule(const SroHd& hd, SroState& state, const RuleInput& input)
        : MasingRule(hd, state, input, hd.memoryThreshold, state.reversal, state.memory), sro_(hd), words_(state) {}

private:
    static constexpr int kMaxCorrections = 100;
    static constexpr double kTolerance = 0.0001;

    float TargetDeformation() const override { return words_.target.deformation; }

    void StartBranch(HdPoint target, std::optional<float> targetStiffness) override {
        words_.target = target;
        const double y = (target.force - Reversal().force) / sro_.referenceForce;
        const double t = sro_.branchCoefficient * std::pow(std::abs(y), sro_.exponentLessOne);
        words_.targetStiffness = targetStiffness.value_or(static_cast<float>(k0_ / (sro_.exponent * t + 1)));
        const auto knee = Line{Reversal(), k0_}.Meets({target, words_.targetStiffness});
        words_.kneeDeformation = knee.value_or((Reversal().deformation + target.deformation) / 2);
    }

    Step EndOnSkeleton(Side side) override {
        // From the current point along the tangent, bent towards the skeleton.
        const float step = increment_ * state_.stiffness;
        const float bent = state_.force + (1 - Sign(side) * 0.382f * step / sro_.referenceForce) * step;
        const float guess = Beyond(side, bent, 0) ? bent / sro_.referenceForce : Sign(side) * 0.00001f;
        return EndAt({}, target_, sro_.skeletonCoefficient, guess);
    }

    /// Two parabolas, each tangent to the branch at one of its ends, which meet at the knee.
    Step EndOnBranch(Side heading) override {
        const HdPoint start = Reversal();
        const HdPoint end = words_.target;
        const float knee = words_.kneeDeformation;
        float estimate = 0;
        if (!Beyond(heading, target_, knee)) {
            const float x = target_ - start.deformation;
            estimate = (1 - 0.382f * DivideOr(x, knee - start.deformation)) * k0_ * x;
        } else {
            const float x = target_ - end.deformation;
            estimate = (1 + 0.618f * DivideOr(x, knee - end.deformation)) * words_.targetStiffness * x +
                       (end.force - start.force);
        }
        return EndAt(start, target_ - start.deformation, sro_.branchCoefficient, estimate / sro_.referenceForce);
    }

    /// Solves x/dr = y·(1 + c·|y|^(r - 1)) by Newton's method. |y| never exceeds |x|/dr, which bounds the guess.
    Step EndAt(HdPoint origin, float x, float coefficient, float guess) {
        const double exponent = sro_.exponent;
        const double ratio = DivideOr(x, words_.referenceDeformation);
        double y = std::clamp<double>(FiniteOr(guess, 0), -std::abs(ratio), std::abs(ratio));
        double t = 0;
        for (int correction = 0; correction < kMaxCorrections; ++correction) {
            t = coefficient * std::pow(std::abs(y), sro_.exponentLessOne);
            const double residual = ratio - (t + 1) * y;
            y += residual / (exponent * t + 1);
            if (std::abs(residual) < kTolerance) break;
        }
        SetStiffness(state_, static_cast<float>(k0_ / (exponent * t + 1)));
        return EndAtForce(FiniteOr(origin.force + sro_.referenceForce * static_cast<float>(y), state_.force));
    }

    const SroHd& sro_;
    SroState& words_;
};

}  // namespace

HdInitBits Init_SHD(const ShdHd& hd, ShdState& state) {
    state.referenceDeformation = DivideOr(hd.referenceForce, state.initialStiffness);
    return hd.Has(HdRecordFlag::StrainInput) ? HdInitBit::StrainInput : HdInitBits{};
}

HdInitBits Init_SRO(const SroHd& hd, SroState& state) {
    state.referenceDeformation = DivideOr(hd.referenceForce, state.initialStiffness);
    return hd.Has(HdRecordFlag::StrainInput) ? HdInitBit::StrainInput : HdInitBits{};
}

void Rule_SHD(const ShdHd& hd, ShdState& state, const RuleInput& input) {
    HyperbolicRule(hd, state, input).Advance();
}

void Rule_SRO(const SroHd& hd, SroState& state, const RuleInput& input) {
    RambergOsgoodMasingRule(hd, state, input).Advance();
}

}  // namespace kovra
