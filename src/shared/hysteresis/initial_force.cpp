/*
 * Brings components to the initial force that their state already holds, and reports whether they
 * can carry it. The force is first taken as the target. Then the deformation is set directly where
 * the model is elastic, or the state is put back to rest and the usual rules are driven towards
 * the target by Newton steps. Springs, fiber sections and shear rings have an entry point each,
 * and all three end by restarting the extremes at the point reached, so that later peaks are
 * counted from there. A zero target returns early.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "formats/hd/brace_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/elastic_models.h"
#include "formats/hd/soil_models.h"
#include "shared/hysteresis/axial/interaction_curve.h"
#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/loop_rule.h"
#include "shared/hysteresis/section.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra {
namespace {

using enum InitialForceFault;

/// Newton's iteration may take so many passes to come within this share of the initial force.
constexpr int kMostPasses = 11;
// A share of the target, so a force of 500 has to be met within 0.5.
constexpr double kRelativeTolerance = 0.001;
/// A section whose axial flexibility has grown by more than this factor has yielded.
constexpr double kYieldedFlexibilityRatio = 100;

/// How a model comes to carry a force.
enum class Way { Refused, Elastic, Iterated };

Way IteratedUnless(bool refused) {
    return refused ? Way::Refused : Way::Iterated;
}

Way ElasticUnless(bool refused) {
    return refused ? Way::Refused : Way::Elastic;
}

/// The force lies on a side that the model lacks, or beyond a yield point after which it does not harden.
bool ExceedsSkeleton(const SkeletonHd& hd, float force) {
    const Side side = SideOf(force);
    // A zero yield force marks the missing side. A force exactly at the yield point still passes
    // here.
    return hd.yieldForce[side] == 0 || (hd.postYieldRatio[side] <= 0 && Beyond(side, force, hd.yieldForce[side]));
}

bool ReachesFlatYield(const SkeletonHd& hd, float force) {
    const Side side = SideOf(force);
    // Stricter than `ExceedsSkeleton`: with a yield force of 100 and no hardening, a force of
    // exactly 100 is already too much.
    return hd.postYieldRatio[side] <= 0 && AtOrBeyond(side, force, hd.yieldForce[side]);
}

bool ExceedsUltimate(const QuadrilinearHd& hd, float ultimateForce, float force) {
    const Side side = SideOf(force);
    // An ultimate value of zero means that there is no such point. The force is passed separately
    // because some models store a ductility in `ultimate`, and their force has to be worked out
    // first.
    return hd.ultimate[side] != 0 && hd.postUltimateRatio[side] <= 0 && Beyond(side, force, ultimateForce);
}

Way WayOfSoil(const SoilHd& hd, float force) {
    const bool isSga = hd.Model() == HdModel::SGA;
    const bool slips = isSga && hd.Has(HdRecordFlag::SoilSlip);
    // A negative ratio counts as hardening for SG3 but not for SGA.
    const bool hardens = isSga ? hd.postYieldRatio > 0 : hd.postYieldRatio != 0;
    // The lower limit does not bind a soil spring that may slip. Without hardening the yield force
    // itself is refused.
    return IteratedUnless((isSga && force < 0) || (!slips && force < hd.lowerLimit) ||
                          (!hardens && force >= hd.yieldForce));
}

Way WayOfBrace(const StbHd& hd, float force) {
    if (hd.Model() == HdModel::STB) return ElasticUnless(force <= hd.tensionYieldForce || force >= hd.bucklingForce);
    // Unlike STB above, SSB accepts a force equal to its tension yield force. Below the slip force
    // it stays elastic, and beyond it the slip has to be followed step by step.
    if (force < hd.tensionYieldForce || force >= hd.bucklingForce) return Way::Refused;
    return std::abs(force) <= HdAs<SsbHd>(hd).slipForce ? Way::Elastic : Way::Iterated;
}

/// The models that keep strengths of their own in the words of the common skeleton.
Way WayOfSpecialModel(const SkeletonHd& words, float force) {
    using enum HdModel;
    // The positive side comes first in both pairs, so `second` and `fourth` are the negative
    // words.
    const auto [first, second] = words.crackForce;
    const auto [third, fourth] = words.yieldForce;
    const float size = std::abs(force);
    switch (words.Model()) {
        case BS4:
            // BS4 has a yield point besides its slip, so it is checked first and then shares the
            // test of ES2.
            if (ReachesFlatYield(words, force)) return Way::Refused;
            [[fallthrough]];
        case ES2: return second <= force && force <= first ? Way::Elastic : Way::Iterated;  // the onsets of slip
        // Both conditions must hold for a refusal. With 100 and 150, a force of 120 is followed
        // and 150 is refused. BD3 applies the same test to the signed force, so its negative
        // forces pass.
        case BD4: return IteratedUnless(size > second && size >= third);  // yield and ultimate strength
        case BD3: return IteratedUnless(force > second && force >= third);
        // Close to the reference force the deformation grows without bound, so a reference of 100
        // admits no more than 90.
        case SHD: return IteratedUnless(size > 0.9F * first);  // the hyperbola never reaches its reference force
        // The limit depends on the ratio: 0.25 gives 0.5 / 0.25 + 1 = 3, so a reference force of
        // 100 admits up to 300.
        case SRO: return IteratedUnless(size > (0.5F / words.postYieldRatio.positive + 1) * first);
        case SBC: return ElasticUnless(size >= fourth);  // the slip force
        case WP5: return IteratedUnless(size >= third);  // the strength
        default: return IteratedUnless(ExceedsSkeleton(words, force));
    }
}

Way WayToForce(const UniaxialComponent& component, float force) {
    using enum HdModel;
    const HdRecord& hd = component.hd;
    const Side side = SideOf(force);
    switch (hd.Model()) {
        case EL0:
        case EM0: return Way::Refused;
        case EL1: return Way::Elastic;
        case ET1: return ElasticUnless(force > 0);
        // The negative side has a stiffness only through `negativeRatio`. If that is zero, no
        // deformation could produce the force.
        case EC1: return force > 0 ? Way::Elastic : IteratedUnless(HdAs<Ec1Hd>(hd).negativeRatio == 0);
        case CP4:
        case OO4:
        case PO4:
        case KV4: {
            const auto& skeleton = HdAs<QuadrilinearHd>(hd);
            // These models may give their ultimate point as a ductility, so its force is taken
            // from the skeleton and the current state.
            const HdPoint ultimate = UltimatePoint(skeleton, StateAs<TrilinearState>(component.state), side);
            return IteratedUnless(ReachesFlatYield(skeleton, force) ||
                                  ExceedsUltimate(skeleton, ultimate.force, force));
        }
        case SD4:
        case SD5:
        case EL4: {
            const auto& skeleton = HdAs<QuadrilinearHd>(hd);
            // The ultimate value is itself a force here and can be compared directly.
            return IteratedUnless(ExceedsUltimate(skeleton, skeleton.ultimate[side], force) ||
                                  ExceedsSkeleton(skeleton, force));
        }
        case STB:
        case SSB: return WayOfBrace(HdAs<StbHd>(hd), force);
        case AC2: return IteratedUnless(AtOrBeyond(side, force, HdAs<SkeletonHd>(hd).yieldForce[side]));
        case SG3:
        case SGA: return WayOfSoil(HdAs<SoilHd>(hd), force);
        case VH2: {
            const auto& layer = HdAs<Vh2Hd>(hd);
            // The force at the end of the linear range is the strain there times modulus and area.
            // A limit of 20 in a thickness of 200, a modulus of 0.5 and an area of 100000 give 0.1
            // * 0.5 * 100000 = 5000.
            return ElasticUnless(std::abs(force) >
                                 layer.linearLimit * layer.initialModulus * layer.Area() / layer.thickness);
        }
        case EF1:
        case EF2:
        case EFL:
        case VED:
        case VH1:
        case VH3:
        case AF1:
        case AM1:
        case AM2: return Way::Iterated;
        // The remaining models are judged by the words of the common skeleton, read from a copy of
        // the record.
        default: return WayOfSpecialModel(UniaxialHdBuffer::CopyOf(hd), force);
    }
}

/// Has an interaction model take its skeleton from the axial force, unless its force lies beyond the yield force there.
InitialForceFaults TakeAxialForce(const UniaxialComponent& component, float axialForce) {
    auto& state = StateAs<InteractionState>(component.state);
    const Side side = SideOf(state.force);
    float yieldForce = 0;
    if (component.hd.Model() == HdModel::AF1) {
        const auto& hd = HdAs<Af1Hd>(component.hd);
        // For AF1 this field holds the shift of the yield force, not the axial force. An axial
        // force of 200 at 0.1 per unit gives 20, which moves yield forces of 100 and -100 to 120
        // and -120.
        state.evaluatedFor = axialForce * (axialForce > 0 ? hd.shiftPerCompression : hd.shiftPerTension);
        yieldForce = hd.yieldForce[side] + Sign(side) * state.evaluatedFor;
    } else {
        const auto& hd = HdAs<InteractionHd>(component.hd);
        // The limits themselves are out of range, because the test includes equality.
        if (axialForce <= hd.tensionLimit || axialForce >= hd.compressionLimit) return AxialOutOfRange;
        state.evaluatedFor = axialForce;
        yieldForce = InteractionYieldForce(hd, side, axialForce);
    }
    return Beyond(side, state.force, yieldForce) ? Unacceptable : InitialForceFaults{};
}

/// A soil spring is under pressure before it is deformed.
float ForceAtRest(const HdRecord& hd) {
    return IsOneOf(hd.Model(), HdModel::SG3, HdModel::SGA) ? HdAs<SoilHd>(hd).initialForce : 0;
}

bool IterateToForce(HdStateManager& states, std::int32_t offset, float axialForce) {
    const auto [hd, state] = states.Uniaxial(offset);
    // The target is saved and the state put at rest in one step. The rules then build up the force
    // from there, and `state` refers to the live record, so the loop sees what they change.
    const float target = std::exchange(state.force, ForceAtRest(hd));
    for (int pass = 0; pass < kMostPasses && state.stiffness != 0; ++pass) {
        // The step that would reach the target if the tangent held. The loop condition keeps the
        // divisor from being zero.
        const double increment = (target - state.force) / state.stiffness;
        // With an unchanged tangent the step was exact and the target is met. Otherwise the force
        // must be near enough and the new tangent nonzero, since a force on a flat branch would
        // leave the deformation undetermined.
        if (!states.UniaxialRuleDispatch(offset, increment, axialForce).stiffnessChanged) return true;
        if (state.stiffness != 0 && std::abs(target - state.force) <= kRelativeTolerance * std::abs(target))
            return true;
    }
    return false;
}

void StartExtremesHere(HdStateRecord& state) {
    for (Side side : kSides) state.SetPeak(side, state.Point());
}

/// The increments of the springs along x and y that a ring's tangent gives for a force. The ring is driven by
/// deformations, and `scale` turns its matrix into the sum of its springs' stiffnesses.
std::optional<RingVector> SolveRing(const IsolatorMatrix& k, double scale, RingVector force) {
    const double determinant = scale * (k.xx * k.yy - k.xy * k.xy);
    // Written as a negated comparison so that a NaN is turned away along with zero and negative
    // values.
    if (!(determinant > 0)) return std::nullopt;
    return RingVector{(k.yy * force.x - k.xy * force.y) / determinant, (k.xx * force.y - k.xy * force.x) / determinant};
}

/// The rubber of a sliding bearing takes the force, whatever the friction.
InitialForceFaults ShearSlidingRing(const IsolatorComponent& ring, RingVector force) {
    // The scale is 1 because the rubber's deformation is wanted directly, without the factor that
    // the iteration below uses.
    const auto deformation = SolveRing(ring.head.isolatorMatrix, 1, force);
    if (!deformation) return Unacceptable;
    const auto& hd = HdAs<BearingHd>(ring.hd);
    for (int i = 0; i < ring.SpringCount(); ++i) {
        const float along = SpringIncrement(hd, i, *deformation);
        MoveTo(ring.Spring(i), along, hd.springStiffness * along);
    }
    // The larger component counts, not the resultant. With a limit of 10, a component of 6 is
    // excessive and one of 11 unacceptable.
    const double largest = std::max(std::abs(deformation->x), std::abs(deformation->y));
    if (largest > hd.limit) return Unacceptable;
    return largest > hd.limit / 2 ? Excessive : InitialForceFaults{};
}

bool IterateRingToForce(HdStateManager& states, std::int32_t offset, RingVector target) {
    IsolatorHead& head = states.Isolator(offset).head;
    // The forces start from zero and the rules add to them. The caller must have copied the target
    // before, as it was held in these same fields.
    head.forceX.value = head.forceY.value = 0;
    const auto residual = [&] { return RingVector{target.x - head.forceX.value, target.y - head.forceY.value}; };
    const auto size = [](RingVector force) { return std::abs(force.x) + std::abs(force.y); };
    for (int pass = 0; pass < kMostPasses; ++pass) {
        // A force-driven ring gets the full target in each pass. Otherwise the remaining force is
        // turned into a deformation with the current matrix, which the previous pass may have
        // changed.
        const auto drive = head.IsForceDriven() ? target : SolveRing(head.isolatorMatrix, head.height, residual());
        if (!drive) return false;
        const Flags<IsolatorEvent> events = states.IsolatorRuleDispatch(offset, drive->x, drive->y);
        // Singularity is tested first, so that it is not taken for success by the tests below.
        if (events.Has(IsolatorEvent::SingularStiffness)) return false;
        if (!events.Has(IsolatorEvent::StiffnessChanged)) return true;
        if (size(residual()) <= kRelativeTolerance * size(target)) return true;
    }
    return false;
}

}  // namespace

InitialForceFaults HdStateManager::CheckInitialForce(std::int32_t offset, float axialForce) {
    const UniaxialComponent component = Uniaxial(offset);
    HdStateRecord& state = component.state;
    if (state.force == 0) return {};
    const HdModel model = component.hd.Model();
    const bool interacts = IsOneOf(model, HdModel::AF1, HdModel::AM1, HdModel::AM2);
    if (interacts) {
        // An interaction model needs its skeleton for this axial force before the rules run, so
        // this comes ahead of the choice of a way.
        if (const InitialForceFaults faults = TakeAxialForce(component, axialForce); faults.Any()) return faults;
    }
    InitialForceFaults faults;
    // A soil spring that already has its pressure at rest needs no deformation and skips the
    // search.
    if (state.force != ForceAtRest(component.hd)) {
        const Way way = WayToForce(component, state.force);
        if (way == Way::Refused) return Unacceptable;
        if (way == Way::Elastic) state.deformation = state.force / state.initialStiffness;
        if (way == Way::Iterated && !IterateToForce(*this, offset, interacts ? axialForce : 0)) return Unacceptable;
        // Yielding on the way to the force is reported but does not refuse it.
        faults.Set(Excessive, state.flags.HasAny(HdFlag::Yield));
    }
    faults.Set(AxialTension, model == HdModel::AM1 && axialForce <= 0);
    StartExtremesHere(state);
    return faults;
}

InitialForceFaults HdStateManager::CheckSectionInitialForce(std::int32_t offset) {
    ForgetStepReadouts();
    const SectionComponent section = Section(offset);
    SectionHead& head = section.head;
    // A moment about an axis in which the section does not bend counts as zero, both in the target
    // and in the distance.
    const auto moment1 = [&head] { return head.flags.Has(SectionFlag::Bending1) ? head.moment1.value : 0; };
    const auto moment2 = [&head] { return head.flags.Has(SectionFlag::Bending2) ? head.moment2.value : 0; };
    const std::array target{head.axialForce.value, moment1(), moment2()};
    const auto distance = [&] {
        return std::abs(target[0] - head.axialForce.value) + std::abs(target[1] - moment1()) +
               std::abs(target[2] - moment2());
    };
    // The target has been copied above, so the section can start unloaded. The distance measured
    // next is therefore the size of the whole target, and a tolerance of zero means that there is
    // nothing to carry.
    head.axialForce.value = head.moment1.value = head.moment2.value = 0;
    const double tolerance = kRelativeTolerance * distance();
    if (tolerance == 0) return {};

    const double firstFlexibility = head.flexibility.fNN;
    bool balanced = false;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        CorrectAllDeformations(head, target[0], target[1], target[2]);
        const SpringEvents events = StrainSection(section, false);
        balanced = false;
        // Leaves with `balanced` still false, as no further step can be computed without a
        // flexibility.
        if (events.stiffnessChanged && !SectionFlexibility(section)) break;
        const bool near = distance() <= tolerance;
        // An unchanged tangent counts as balanced even if the force is still missed. If only
        // `unbalanced` keeps the loop going, running out of passes is thus not a failure.
        balanced = near || !events.stiffnessChanged;
        // Softening concrete misses the force without changing a tangent; the remaining passes make up for that.
        if (near || (!events.stiffnessChanged && !events.unbalanced)) break;
    }

    bool excessive = head.flexibility.fNN > kYieldedFlexibilityRatio * firstFlexibility;
    section.ForEachSpring([&excessive](const SectionSpring& spring) {
        // Concrete that has yielded on the positive side makes the force excessive, even if the
        // flexibility has stayed below its limit.
        excessive |= spring.group.IsConcrete() && spring.state.IsOn(Stage::Yield, Side::Positive);
        StartExtremesHere(spring.state);
    });
    for (Tracked* value :
         {&head.axialStrain, &head.curvature1, &head.curvature2, &head.axialForce, &head.moment1, &head.moment2}) {
        value->ResetExtremes();
    }
    if (!balanced) return Unacceptable;
    return excessive ? Excessive : InitialForceFaults{};
}

InitialForceFaults HdStateManager::CheckMultiShearInitialForce(std::int32_t offset) {
    const IsolatorComponent ring = Isolator(offset);
    // Copied because the iteration clears the forces in the head before it starts.
    const RingVector target{ring.head.forceX.value, ring.head.forceY.value};
    if (target.x == 0 && target.y == 0) return {};
    InitialForceFaults faults;
    if (ring.hd.SpringModel() == HdModel::SLD) {
        faults = ShearSlidingRing(ring, target);
    } else if (!IterateRingToForce(*this, offset, target)) {
        faults = Unacceptable;
    } else {
        // A strain-dependent ring is judged by its deformation limit in place of a yield point.
        const IsolatorStateBit yielded =
            ring.hd.IsStrainDependent() ? IsolatorStateBit::BeyondLimit : IsolatorStateBit::Yielded;
        faults.Set(Excessive, IsolatorStateBits(ring).Has(yielded));
    }
    // Done after a failure as well, so the extremes match the state wherever the search stopped.
    for (int i = 0; i < ring.SpringCount(); ++i) StartExtremesHere(ring.Spring(i));
    ring.head.forceX.ResetExtremes();
    ring.head.forceY.ResetExtremes();
    return faults;
}

}  // namespace kovra
