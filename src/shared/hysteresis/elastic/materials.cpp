/*
 * Computes the stress of steel and concrete springs from the total strain, by finding the line the
 * strain lies on and evaluating it there. The steel rule does this in one function. For concrete,
 * `ResponseAt` chooses branch, line and history bits without touching the state, and
 * `AdvanceElasticConcrete` then writes them. The previous branch decides whether the stiffness is
 * set again, and for concrete also which line holds at the cracking strain.
 */
#include "shared/hysteresis/elastic/materials.h"

namespace kovra {
namespace {

using enum ConcreteBranch;

struct ConcreteResponse {
    ConcreteBranch branch{};
    Line line{};  ///< the tangent
    Flags<HdFlag> history{};
};

ConcreteResponse InTension(const ConcreteLaw& law, float strain) {
    const Flags<HdFlag> open{HdFlag::ReachedCrackNegative, HdFlag::ReachedYieldNegative};
    if (law.CracksAtOnce()) return {CrackedAtOnce, {}, open};
    // Tension is negative, so a strain below `tensionEnd` is past the softening line and carries
    // no stress. Exactly at `tensionEnd` the spring still softens.
    if (strain < law.tensionEnd) return {Cracked, {}, open};
    return {TensionSoftening, law.TensionSofteningLine(), HdFlag::ReachedCrackNegative};
}

ConcreteResponse InCompression(const ConcreteLaw& law, float strain) {
    Flags<HdFlag> history;
    // With a rise other than linear, passing the elastic limit already counts as cracking.
    history.Set(HdFlag::ReachedCrackPositive, law.rise != ConcreteLaw::Rise::Linear);
    if (strain <= law.peak.deformation) return {Rising, law.RisingAt(strain), history};
    // Without a descending line the peak stress is held, so this case has to come before the
    // softening line is used.
    if (law.softeningStiffness == 0) return {Residual, {law.peak, 0}, history | HdFlag::ReachedUltimatePositive};
    history.Set(HdFlag::ReachedYieldPositive);
    if (strain < law.residual.deformation) return {Softening, law.SofteningLine(), history};
    history.Set(HdFlag::ReachedUltimatePositive);
    return {law.residual.force == 0 ? Crushed : Residual, {law.residual, 0}, history};
}

ConcreteResponse ResponseAt(const ConcreteLaw& law, ConcreteBranch from, float strain) {
    const float cracking = law.cracking.deformation;
    // Exactly at the cracking strain the previous branch decides: a spring that cracked at once
    // stays open, and another still carries its full elastic stress.
    if (strain < cracking || (strain == cracking && from == CrackedAtOnce)) return InTension(law, strain);
    if (strain > law.ElasticLimit()) return InCompression(law, strain);
    return {Elastic, {{}, law.initialStiffness}};
}

bool IsOnConcreteSkeleton(ConcreteBranch branch) {
    for (ConcreteBranch known :
         {Elastic, Rising, Softening, Residual, Crushed, TensionSoftening, Cracked, CrackedAtOnce}) {
        if (branch == known) return true;
    }
    return false;
}

/// The break point itself lies on the break line in compression, and on the elastic line in tension.
bool PastBreak(Side side, float strain, float breakStrain) {
    return side == Side::Positive ? AtOrBeyond(side, strain, breakStrain) : Beyond(side, strain, breakStrain);
}

}  // namespace

void Rule_SE3(const SpringGroup& group, HdStateRecord& state, const RuleInput& input) {
    const TrilinearSteelSpring& steel = group.trilinear;
    const float strain = state.deformation + input.increment;
    const Side side = SideOf(strain);
    const auto ofSide = [side](const auto& sides) { return BySide(side, sides.compression, sides.tension); };
    const auto [yield, firstBreak] = ofSide(steel);

    Stage stage = Stage::Elastic;
    Line line{{}, state.initialStiffness};
    // Yield is tested first because a strain past it is past the first break too.
    if (Beyond(side, strain, yield.deformation)) {
        stage = Stage::Yield;
        line = {{yield.force, yield.deformation}, ofSide(steel.postYieldRatio) * state.initialStiffness};
    } else if (firstBreak.force != 0 && PastBreak(side, strain, firstBreak.deformation)) {
        stage = Stage::Crack;
        // The break line takes its slope as a stiffness, the yield line as a ratio of k0. With a
        // break at force 100 and strain 0.5 and a break stiffness of 50, a strain of 1 gives 125.
        // A break force of 0 means that the side has no such line.
        line = {{firstBreak.force, firstBreak.deformation}, ofSide(steel.breakStiffness)};
    }
    // The old branch bits have to be compared before `SetBranch` replaces them.
    if ((state.flags & HdFlag::Branch) != BranchBit(stage, side)) SetStiffness(state, line.slope);
    state.SetBranch(stage, side);
    MoveTo(state, strain, line.ForceAt(strain));
}

void Rule_CE(const SpringGroup& group, HdStateRecord& state, const RuleInput& input) {
    AdvanceElasticConcrete(ConcreteLaw::Of(group, state.initialStiffness), state, input);
}

void AdvanceElasticConcrete(const ConcreteLaw& law, HdStateRecord& state, const RuleInput& input) {
    const auto from = state.Branch<ConcreteBranch>();
    if (!IsOnConcreteSkeleton(from)) return AdvanceOnUnknownBranch(state, input.increment);
    const float strain = state.deformation + input.increment;
    const auto [branch, line, history] = ResponseAt(law, from, strain);

    const bool softens = branch == Softening || branch == TensionSoftening;
    const bool opensOrCloses = branch != from && (branch == Cracked || from == Cracked);
    // The slope handed out on a softening line may differ from the slope of the line itself.
    const float stiffness = softens ? law.HandedOut(line.slope) : line.slope;
    // A crack that opens or closes on a softening line without a tangent changes nothing that is handed out.
    const bool keepsTangent =
        law.zeroSofteningTangent && opensOrCloses && (branch == TensionSoftening || from == TensionSoftening);
    if (branch != from) state.SetBranch(branch);
    if ((branch != from && !keepsTangent) || stiffness != state.stiffness) SetStiffness(state, stiffness);
    // History bits are only added here, so unloading does not remove them.
    state.flags.Set(history);
    // The flag is written on each call, so a step that neither softens nor opens or closes a crack
    // clears it again.
    state.flags.Set(HdFlag::Unbalanced, (softens && law.zeroSofteningTangent) || opensOrCloses);
    // The stress follows the line's own slope and not `state.stiffness`, which may hold the
    // handed-out value.
    MoveTo(state, strain, line.ForceAt(strain));
}

}  // namespace kovra
