#include "shared/hysteresis/bearing/bearing_rules.h"
#include "shared/hysteresis/bearing/rubber_bearing_rule.h"
#include "shared/hysteresis/curved/ramberg_osgood.h"

// Rubber with a lead core. The skeleton is Kd(γ)·γ + Qd(γ): the stiffness of the rubber falls with a power of the
// shear strain γ, and the strength of the core grows with another up to a strain of 0.5. LRB and FRB have one law
// for Kd, LRS and FRS another. The branches of a loop have the slope Kd of its amplitude.
//
// LRB and LRS unload along a line of slope Ku·Kd, or along the secant through the origin where that is steeper.
// With "/b" a reversal inside the elastic range opens such a loop too.
//
// FRB and FRS aim at the point where that line would end, and get there on a Ramberg-Osgood curve that starts with
// the slope K1·Kd and remembers its inner loops; with K1 = 0 they go straight.

namespace kovra {
namespace {

constexpr float kLimitStrain = 3;

/// factor·γ^exponent.
struct PowerLaw {
    double factor;
    double exponent;

    double At(float strain) const { return factor * std::pow(strain, exponent); }
};

PowerLaw RubberLaw(HdModel model, float strain) {
    if (IsOneOf(model, HdModel::LRB, HdModel::FRB)) {
        return strain < 0.5f ? PowerLaw{0.74380688, -0.427} : PowerLaw{0.92018765, -0.12};
    }
    if (strain < 0.25f) return {0.77916458, -0.43};
    return {1, strain < 1 ? -0.25 : -0.12};
}

PowerLaw CoreLaw(float strain) {
    if (strain < 0.1f) return {2.03539803, 0.41};
    return strain < 0.5f ? PowerLaw{1.105730675, 0.145} : PowerLaw{1, 0};
}

struct LeadSkeleton {
    float rubberStiffness;  ///< Kd
    float force;
    float tangent;
};

LeadSkeleton SkeletonAt(const LeadRubberHd& hd, float strain) {
    const PowerLaw rubber = RubberLaw(hd.SpringModel(), strain);
    const PowerLaw core = CoreLaw(strain);
    const double stiffness = rubber.At(strain) * hd.stiffnessFactor * hd.postYieldStiffness;
    const double strength = core.At(strain) * hd.strengthFactor * hd.strength;
    return {static_cast<float>(stiffness), static_cast<float>(stiffness * strain + strength),
            static_cast<float>((1 + rubber.exponent) * stiffness + core.exponent * strength / strain)};
}

/// Gives either kind of rule the skeleton.
template <typename Rule>
class OnLeadSkeleton : public Rule {
public:
    template <typename State>
    OnLeadSkeleton(const LeadRubberHd& hd, State& state, const RuleInput& input)
        : Rule(hd, hd.elasticLimit, state, input), lead_(hd) {}

protected:
    typename Rule::SkeletonPoint LoadSkeleton(float strain) override {
        const LeadSkeleton skeleton = SkeletonAt(lead_, strain);
        this->state_.initialStiffness = skeleton.rubberStiffness;
        return {skeleton.force, skeleton.tangent};
    }

    const LeadRubberHd& lead_;
};

class LrbRule final : public OnLeadSkeleton<BilinearBearingRule> {
public:
    using OnLeadSkeleton::OnLeadSkeleton;

private:
    float UnloadStiffness() const override { return lead_.unloadingFactor * state_.initialStiffness; }
    bool JoinsAtCorner() const override { return false; }

    Step FollowElastic() override {
        // A step that passes the mirror point would go right through its small loop.
        const Side side = SideOf(state_.deformation);
        const bool turnsInside = Towards(Opposite(side), increment_) && Beyond(side, target_, -state_.deformation);
        const bool makesLoops =
            lead_.Has(HdRecordFlag::LeadOptionB) && !noRollback_ && lead_.springStiffness < UnloadStiffness();
        if (!makesLoops || !turnsInside || !IsInElasticRange()) return OnLeadSkeleton::FollowElastic();
        TakeAmplitude(side);
        return Unload(BearingBranch::UnloadFromElastic, side);
    }

    Step LeaveSkeleton(Side side) override {
        const float secant = DivideOr(state_.amplitudeForce, state_.amplitude);
        if (secant < UnloadStiffness()) return Unload(BearingBranch::UnloadFromSkeleton, side);
        return Enter(BearingBranch::ThroughOrigin, secant);
    }

    Step FollowUnloading() override {
        if (state_.Branch<BearingBranch>() != BearingBranch::ThroughOrigin) return OnLeadSkeleton::FollowUnloading();
        return std::abs(target_) > state_.amplitude ? EnterSkeleton(SideOf(target_)) : EndOnLineThrough({});
    }
};

class FrbRule final : public OnLeadSkeleton<RubberBearingRule> {
public:
    FrbRule(const LeadRubberHd& hd, CurvedBearingState& state, const RuleInput& input)
        : OnLeadSkeleton(hd, state, input), loop_(state) {}

private:
    HdPoint UnloadEnd() const { return {loop_.unloadEndForce, loop_.unloadEndDeformation}; }

    RambergOsgoodLoop Curves() const {
        const CurveLaw law{.exponent = lead_.curveExponent, .memoryThreshold = 0.98f, .tolerance = 0.0001f};
        return {loop_, loop_.curve, loop_.memory, law, UnloadEnd()};
    }

    Step LeaveSkeleton(Side side) override { return LeaveLoopBranch(side); }

    Step LeaveLoopBranch(Side side) override {
        const Line opposite = LoopBranch(Opposite(side));
        const HdPoint tip = opposite.through;
        const float stiffness = lead_.unloadingFactor * opposite.slope;
        const float secant = SlopeOr(loop_.Point(), tip, stiffness);
        const bool meetsBranch = secant <= stiffness;
        loop_.unloadEndDeformation =
            meetsBranch ? opposite.Meets({loop_.Point(), stiffness}).value_or(tip.deformation) : tip.deformation;
        loop_.unloadEndForce = opposite.ForceAt(loop_.unloadEndDeformation);
        if (lead_.curveStartFactor == 0) {
            loop_.curve.breakDeformation = loop_.deformation;
            return Enter(BySide(side, BearingBranch::StraightFromPositive, BearingBranch::StraightFromNegative),
                         meetsBranch ? stiffness : secant);
        }
        loop_.curve.unloadStiffness = lead_.curveStartFactor * opposite.slope;
        Curves().Open(side);
        return Step::Continue;
    }

    Step FollowUnloading() override {
        if (loop_.Branch<BearingBranch>() == BearingBranch::StraightFromPositive) return FollowStraight(Side::Positive);
        if (loop_.Branch<BearingBranch>() == BearingBranch::StraightFromNegative) return FollowStraight(Side::Negative);
        if (!IsOnCurve(loop_)) return EndOnUnknownBranch();
        const auto side = Curves().Follow(increment_);
        if (!side) return Step::Done;
        SetLoopDepth(loop_, 0);
        return EnterLoopBranch(*side);
    }

    Step FollowStraight(Side from) {
        if (Beyond(Opposite(from), target_, loop_.unloadEndDeformation)) return EnterLoopBranch(Opposite(from));
        if (Beyond(from, target_, loop_.curve.breakDeformation)) return EnterLoopBranch(from);
        return EndOnLineThrough(UnloadEnd());
    }

    CurvedBearingState& loop_;
};

}  // namespace

void DeriveElasticRange(LeadRubberHd& hd) {
    hd.limit = kLimitStrain;
    hd.springStiffness = SkeletonAt(hd, hd.elasticLimit).force / hd.elasticLimit;
}

HdInitBits Init_LRB(const LeadRubberHd& hd, BilinearBearingState& state) {
    state.initialStiffness = FiniteOr(SkeletonAt(hd, hd.elasticLimit).rubberStiffness, 0);
    return {};
}

void Rule_LRB(const LeadRubberHd& hd, BilinearBearingState& state, const RuleInput& input) {
    LrbRule(hd, state, input).Advance();
}

HdInitBits Init_FRB(const LeadRubberHd& /*hd*/, CurvedBearingState& state) {
    state.initialStiffness = 0;
    return {};
}

void Rule_FRB(const LeadRubberHd& hd, CurvedBearingState& state, const RuleInput& input) {
    if (EffectiveIncrement(state, input.increment) != 0) FrbRule(hd, state, input).Advance();
}

}  // namespace kovra
