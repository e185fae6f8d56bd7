#include <algorithm>
#include <array>

#include "shared/hysteresis/kinematic/kinematic_rules.h"
#include "shared/hysteresis/loop_rule.h"

// LY2 and LY3: bilinear loops between two fixed bound lines, f = C·Fy + A·k0·d. Unloading is elastic. The elastic line
// ends at a new yield point, from which a yield line of slope B·k0 climbs to the bound line; or on the bound line
// itself, if it gets there first. With dr the deformation at which the elastic line has no force, the new yield point
// lies
//
//     LY2: at dr + dy, so at the yield force;
//     LY3: at the outer of ((1 - G)·dy + dr)/(1 - G) and ((1 - G)·dy + dr)/(1 + G).

namespace kovra {
namespace {

/// What a `BoundedBranch` says: the side and line that an elastic line leaves, and the line it runs into.
struct ElasticLine {
    BoundedBranch branch;
    Side from;
    Stage leaves;
    Stage joins;
};

constexpr Stage kBound = Stage::Ultimate;

constexpr std::array<ElasticLine, 8> kElasticLines{{
    {BoundedBranch::PositiveYieldToYield, Side::Positive, Stage::Yield, Stage::Yield},
    {BoundedBranch::PositiveYieldToBound, Side::Positive, Stage::Yield, kBound},
    {BoundedBranch::PositiveBoundToYield, Side::Positive, kBound, Stage::Yield},
    {BoundedBranch::PositiveBoundToBound, Side::Positive, kBound, kBound},
    {BoundedBranch::NegativeYieldToYield, Side::Negative, Stage::Yield, Stage::Yield},
    {BoundedBranch::NegativeYieldToBound, Side::Negative, Stage::Yield, kBound},
    {BoundedBranch::NegativeBoundToYield, Side::Negative, kBound, Stage::Yield},
    {BoundedBranch::NegativeBoundToBound, Side::Negative, kBound, kBound},
}};

class BoundedRule : public LoopRule {
protected:
    BoundedRule(const Ly2Hd& hd, BoundedState& state, const RuleInput& input)
        : LoopRule(state, input), hd_(hd), state_(state) {}
    ~BoundedRule() = default;

    /// The deformation at which an elastic line with this residual deformation yields on the side, if it does.
    virtual std::optional<float> NewYieldDeformation(Side side, float residual) const = 0;
    /// The force at which the side's current yield line begins.
    virtual float YieldLineForce(Side side) const = 0;
    /// Stores what the model keeps of an elastic line that heads for the side, once its end is known.
    virtual void KeepElasticLine(Side heading, const Line& line) = 0;
    virtual HdPoint ElasticLinePoint(Side heading) const = 0;

private:
    Line BoundLine(Side side) const {
        return {{hd_.boundForceRatio[side] * hd_.yieldForce[side], 0}, hd_.boundRatio[side] * K0()};
    }
    Line YieldLine(Side side) const {
        return {{YieldLineForce(side), state_.elasticEnd[side]}, hd_.postYieldRatio[side] * K0()};
    }

    SkeletonLines Skeleton(Side side) const override {
        SkeletonLines lines;
        lines.yield = YieldLine(side);
        lines.yieldStart = state_.yieldDeformation[side];
        const Line bound = BoundLine(side);
        lines.ultimate = Line{{bound.ForceAt(state_.boundStart), state_.boundStart}, bound.slope};
        return lines;
    }

    Step LeaveElastic(Side side) override {
        state_.elasticEnd[side] = state_.yieldDeformation[side];
        KeepElasticLine(side, {{hd_.yieldForce[side], state_.yieldDeformation[side]}, K0()});
        return StartYieldLine(side);
    }

    Step StartYieldLine(Side side) {
        state_.boundStart = BoundLine(side).Meets(YieldLine(side)).value_or(Sign(side) * kNeverReached);
        return EnterSkeleton(Stage::Yield, side);
    }

    Step LeaveSkeleton(Stage stage, Side side) override {
        const Side to = Opposite(side);
        const Line elastic = LineFromHere(K0());
        const float onBound = BoundLine(to).Meets(elastic).value_or(Sign(to) * kNeverReached);
        const auto yield = NewYieldDeformation(to, elastic.DeformationAt(0));
        const Stage joins = yield && Beyond(to, onBound, *yield) ? Stage::Yield : kBound;

        state_.elasticEnd[to] = joins == Stage::Yield ? *yield : onBound;
        state_.reversalDeformation = state_.deformation;
        KeepElasticLine(to, elastic);
        const auto matches = [&](const ElasticLine& line) {
            return line.from == side && line.leaves == stage && line.joins == joins;
        };
        return Enter(std::ranges::find_if(kElasticLines, matches)->branch, K0());
    }

    Step FollowLoop() override {
        const auto line = std::ranges::find(kElasticLines, state_.Branch<BoundedBranch>(), &ElasticLine::branch);
        if (line == kElasticLines.end()) return UnknownBranch();
        const Side to = Opposite(line->from);
        if (Passes(to, state_.elasticEnd[to])) {
            if (line->joins == Stage::Yield) return StartYieldLine(to);
            state_.boundStart = state_.elasticEnd[to];
            return EnterSkeleton(kBound, to);
        }
        if (Passes(line->from, state_.reversalDeformation)) return EnterSkeleton(line->leaves, line->from);
        return SettleThrough(ElasticLinePoint(to));
    }

    const Ly2Hd& hd_;
    BoundedState& state_;
};

class Ly2Rule final : public BoundedRule {
public:
    Ly2Rule(const Ly2Hd& hd, Ly2State& state, const RuleInput& input)
        : BoundedRule(hd, state, input), hd_(hd), state_(state) {}

private:
    std::optional<float> NewYieldDeformation(Side side, float residual) const override {
        return residual + state_.yieldDeformation[side];
    }
    float YieldLineForce(Side side) const override { return hd_.yieldForce[side]; }
    void KeepElasticLine(Side /*heading*/, const Line& line) override { state_.reversalForce = line.through.force; }
    HdPoint ElasticLinePoint(Side /*heading*/) const override {
        return {state_.reversalForce, state_.reversalDeformation};
    }

    const Ly2Hd& hd_;
    Ly2State& state_;
};

class Ly3Rule final : public BoundedRule {
public:
    Ly3Rule(const Ly3Hd& hd, Ly3State& state, const RuleInput& input)
        : BoundedRule(hd, state, input), hd_(hd), state_(state) {}

private:
    /// Where the two candidates coincide, as with G = 0, there is no yield line.
    std::optional<float> NewYieldDeformation(Side side, float residual) const override {
        const float factor = hd_.elasticRangeFactor[side];
        const float shifted = (1 - factor) * state_.yieldDeformation[side] + residual;
        const float wide = DivideOr(shifted, 1 - factor, Sign(side) * kNeverReached);
        const float narrow = shifted / (1 + factor);
        return wide == narrow ? std::nullopt : std::optional(Outermost(side, wide, narrow));
    }
    float YieldLineForce(Side side) const override { return state_.elasticEndForce[side]; }
    void KeepElasticLine(Side heading, const Line& line) override {
        state_.elasticEndForce[heading] = line.ForceAt(state_.elasticEnd[heading]);
    }
    HdPoint ElasticLinePoint(Side heading) const override {
        return {state_.elasticEndForce[heading], state_.elasticEnd[heading]};
    }

    const Ly3Hd& hd_;
    Ly3State& state_;
};

}  // namespace

HdInitBits Init_LY2(const Ly2Hd& hd, BoundedState& state) {
    for (Side side : kSides) state.yieldDeformation[side] = DivideOr(hd.yieldForce[side], state.initialStiffness);
    return hd.boundRatio.positive == 0 || hd.boundRatio.negative == 0 ? HdInitBit::LosesStiffness : HdInitBits{};
}

void Rule_LY2(const Ly2Hd& hd, Ly2State& state, const RuleInput& input) {
    Ly2Rule(hd, state, input).Advance();
}

void Rule_LY3(const Ly3Hd& hd, Ly3State& state, const RuleInput& input) {
    Ly3Rule(hd, state, input).Advance();
}

}  // namespace kovra
