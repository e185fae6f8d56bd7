/*
 * Builds the common concrete law from a spring group or from an AC2 record with its state, and
 * evaluates its rising part. Fields a model does not set keep defaults that switch the feature
 * off, such as a gap limit of 0.
 */
#include "shared/hysteresis/one_sided/concrete_law.h"

#include "shared/hysteresis/materials/material.h"

namespace kovra {

ConcreteLaw ConcreteLaw::Of(const SpringGroup& group, float initialStiffness) {
    using enum HdModel;
    const ConcreteSpring& concrete = group.concrete;
    ConcreteLaw law{.initialStiffness = initialStiffness,
                    .peak = PointOf(concrete.peak),
                    .softeningStiffness = concrete.softeningStiffness,
                    .residual = PointOf(concrete.residual),
                    .cracking = PointOf(concrete.cracking),
                    .tensionEnd = concrete.tensionEnd,
                    .zeroSofteningTangent = group.flags.Has(SpringGroupFlag::ZeroSofteningTangent),
                    .holdsAtPeak = group.flags.Has(SpringGroupFlag::FrozenSoftening),
                    .unloadingStiffness = initialStiffness,
                    .unloadingExponent = concrete.unloadingExponent};
    // Other models keep the linear rise, whose first break stays at the origin.
    if (IsOneOf(group.model, CE3, CS3)) {
        law.rise = Rise::Bilinear;
        law.firstBreak = PointOf(concrete.firstBreak);
    } else if (IsOneOf(group.model, CE4, CS4)) {
        law.rise = Rise::Curve;
        law.exponent = concrete.curve.exponent;
    }
    // The remaining models unload with k0 before the peak, and their cracks close fully.
    if (IsOneOf(group.model, CS3, CS4)) {
        law.focalForce = concrete.focalForce;
        law.unloadingStiffness = concrete.unloadingStiffness;
        law.gapFactor = concrete.crackResidualFactor;
        law.gapLimit = concrete.crackResidualLimit;
    }
    return law;
}

ConcreteLaw ConcreteLaw::Of(const Ac2Hd& hd, const Ac2State& state) {
    // A crack deformation of 0 means that Init_AC2 derived no crack line, so the rise is a single
    // line to the peak.
    return {.rise = state.crackDeformation == 0 ? Rise::Linear : Rise::Bilinear,
            .initialStiffness = state.initialStiffness,
            .firstBreak = {hd.crackForce, state.crackDeformation},
            .peak = {hd.yieldForce.positive, state.yieldDeformation.positive},
            .softeningStiffness = state.softeningStiffness,
            .residual = {hd.residualForce, hd.ultimateDuctility * state.yieldDeformation.positive},
            .cracking = {hd.yieldForce.negative, state.yieldDeformation.negative},
            .tensionEnd = hd.tensionDuctility * state.yieldDeformation.negative,
            .zeroSofteningTangent = hd.Has(HdRecordFlag::SoftDescent),
            .holdsAtPeak = hd.Has(HdRecordFlag::HoldAtYield),
            .focalForce = hd.focalFactor * hd.yieldForce.positive,
            .unloadingStiffness = state.baseUnloadingStiffness,
            .unloadingExponent = hd.unloadingExponent,
            .gapFactor = hd.gapFactor,
            .gapLimit = state.gapLimit};
}

Line ConcreteLaw::RisingAt(float deformation) const {
    if (rise != Rise::Curve) {
        const Line line{firstBreak, SlopeOr(firstBreak, peak, initialStiffness)};
        return {{line.ForceAt(deformation), deformation}, line.slope};
    }
    // With an exponent of 2, halfway to the peak r is 0.5: the force is 0.75·k0·d and the tangent
    // 0.5·k0. At the peak r is 1 and the tangent vanishes. A power that is not finite counts as 0,
    // which gives the elastic line.
    const float r = FiniteOr(std::pow(deformation / peak.deformation, exponent - 1), 0);
    return {{(1 - DivideOr(r, exponent)) * deformation * initialStiffness, deformation}, (1 - r) * initialStiffness};
}

}  // namespace kovra
