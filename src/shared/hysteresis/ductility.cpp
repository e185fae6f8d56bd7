/*
 * Turns the deformation or force record of one uniaxial component into a dimensionless ratio,
 * usually to its yield deformation. The entry point at the end picks the deformation asked for
 * (current, an extreme or the larger extreme), looks up the query class of the model and hands
 * both to the helper of that class. The helpers read the component's state and parameters without
 * changing them. Each views these as the type that its class implies, so the class in the model
 * table has to match the model's actual records.
 */
#include "formats/hd/axial_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/slip_models.h"
#include "formats/hd/soil_models.h"
#include "shared/hysteresis/model_table.h"
#include "shared/hysteresis/uniaxial_queries.h"

namespace kovra {
namespace {

float Select(DuctilityOf which, float current, float max, float min) {
    switch (which) {
        case DuctilityOf::Current: return current;
        case DuctilityOf::Maximum: return max;
        case DuctilityOf::Minimum: return min;
        case DuctilityOf::Larger: break;
    }
    // Compares magnitudes but returns the signed value: max 2 and min -3 give -3, because -2 > -3.
    // A tie goes to max.
    return -max > min ? min : max;
}

float OverYield(const UniaxialComponent& component, float deformation) {
    const Side side = SideOf(deformation);
    // A side without a yield force has no yield point to measure against.
    if (HdAs<SkeletonHd>(component.hd).yieldForce[side] == 0) return 0;
    // The numerator is a magnitude and the divisor has the side's sign, so the ratio keeps the
    // sign of the deformation: -3 over a negative yield of -1.5 is 3 / -1.5 = -2.
    return DivideOr(Sign(side) * deformation, StateAs<BilinearState>(component.state).yieldDeformation[side]);
}

float OverCrackOrYield(const UniaxialComponent& component, float deformation) {
    const Side side = SideOf(deformation);
    const auto& hd = HdAs<SkeletonHd>(component.hd);
    // The crack point is the reference only if the record asks for it and this side has a crack
    // force; otherwise yield is.
    if (!hd.Has(HdRecordFlag::CrackDuctility) || hd.crackForce[side] == 0) return OverYield(component, deformation);
    return DivideOr(Sign(side) * deformation, StateAs<TrilinearState>(component.state).crackDeformation[side]);
}

/// The yield deformation moves with the axial force, so the rule keeps the extreme ratios itself.
float InteractionDuctility(const InteractionState& state, DuctilityOf which) {
    const float current = DivideOr(state.deformation, state.yieldDeformation[SideOf(state.deformation)]);
    // For the larger one this compares ratios, not deformations, since each extreme was divided by
    // the yield deformation of its own moment.
    return Select(which, current, state.ductility.positive, state.ductility.negative);
}

/// Tension is measured by its largest deformation, compression by its force. Tension that has yielded is the larger.
float AxialDuctility(const UniaxialComponent& component, DuctilityOf which, float deformation) {
    const auto& state = StateAs<BilinearState>(component.state);
    const bool yieldedInTension = state.flags.HasAny({HdFlag::ReachedYieldNegative, HdFlag::ReachedUltimateNegative});
    // Once tension has yielded, it wins even where the compressive deformation is greater.
    if (deformation < 0 || (which == DuctilityOf::Larger && yieldedInTension)) {
        return -DivideOr(state.minDeformation, state.yieldDeformation.negative);
    }
    // Select could answer the larger one with minForce, a tension force, which must not be divided
    // by the compressive yield force.
    const float force =
        which == DuctilityOf::Larger ? state.maxForce : Select(which, state.force, state.maxForce, state.minForce);
    return DivideOr(force, HdAs<AxialStiffnessHd>(component.hd).yieldForce.positive);
}

/// ES2 has no yield point: it is measured against the deformation at which it begins to slide.
float SlideDuctility(const UniaxialComponent& component, float deformation) {
    const Side side = SideOf(deformation);
    if (HdAs<Es2Hd>(component.hd).slideForce[side] == 0) return 0;
    return DivideOr(Sign(side) * deformation, StateAs<Es2State>(component.state).slideStart[side]);
}

float AxialBraceDuctility(const UniaxialComponent& component, float deformation) {
    const auto& state = StateAs<AxialBraceState>(component.state);
    const bool fromCrack = component.hd.Has(HdRecordFlag::CrackDuctility);
    return DivideOr(deformation, fromCrack ? state.crackDeformation : state.yieldDeformation);
}

float SoilDuctility(const SoilState& state, float deformation) {
    if (deformation < 0) return 0;
    // Both lengths count from the zero point: with zero at 2 and yield at 6, a deformation of 5
    // gives 3 / 4 = 0.75.
    return DivideOr(deformation - state.zeroDeformation, state.yieldDeformation - state.zeroDeformation);
}

float ReferenceVelocity(const HdRecord& hd) {
    // Whatever is not EF1 is read as an EF2 record, so call this only for those two models.
    return hd.Model() == HdModel::EF1 ? HdAs<Ef1Hd>(hd).referenceVelocity : HdAs<Ef2Hd>(hd).referenceVelocity;
}

float ViscoelasticStrain(const UniaxialComponent& component, DuctilityOf which) {
    const auto& state = StateAs<VedState>(component.state);
    // The amplitude answers for maximum, minimum and larger alike.
    const float deformation = which == DuctilityOf::Current ? state.shearDeformation : state.amplitude;
    return DivideOr(deformation, HdAs<VedHd>(component.hd).thickness);
}

}  // namespace

float Ductility(const UniaxialComponent& component, DuctilityOf which) {
    const auto& [hd, state] = component;
    const float deformation = Select(which, state.deformation, state.maxDeformation, state.minDeformation);
    switch (RowOf(hd.Model()).queries) {
        using enum QueryClass;
        case Spring:
        case Elastic:
        case ET1:
        case EC1:
        case EFL: return 0;
        case Bilinear:
        case CL2:
        case EL2:
        case EL4:
        case RO4:
        case Bounded:
        case STB:
        case SlipAndYield: return OverYield(component, deformation);
        case ES2: return SlideDuctility(component, deformation);
        case Trilinear:
        case DTN:
        case EL3:
        case OO3:
        case OO4:
        case Quadrilinear: return OverCrackOrYield(component, deformation);
        case Interaction: return InteractionDuctility(StateAs<InteractionState>(state), which);
        case AxialStiffness:
        case AC2: return AxialDuctility(component, which, deformation);
        // Only positive deformation counts for BD3, whereas BD4 is measured in both directions.
        case BD3: return deformation > 0 ? AxialBraceDuctility(component, deformation) : 0.0f;
        case BD4: return AxialBraceDuctility(component, deformation);
        case Soil: return SoilDuctility(StateAs<SoilState>(state), deformation);
        case Masing:
        case SBC:
        // One positive yield deformation serves both directions, so the sign comes from the
        // deformation itself.
        case WP5: return DivideOr(deformation, StateAs<BilinearState>(state).yieldDeformation.positive);
        case PowerLaw: return DivideOr(deformation, ReferenceVelocity(hd));
        case VED: return ViscoelasticStrain(component, which);
        case Viscous: return DivideOr(deformation, HdAs<RubberLayerHd>(hd).thickness);
    }
    // Reached only by a query class that has no case above.
    return 0;
}

}  // namespace kovra
