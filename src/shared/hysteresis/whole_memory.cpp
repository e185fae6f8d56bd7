/*
 * Carries out the operations that touch every listed component: resetting states or extremes,
 * accumulating work and closing a step. The components are kept as lists of offsets, and each
 * offset is turned into a view of its states just before use. CompleteStep leaves one readout per
 * section, which the Current queries return while readoutsCurrent_ holds; otherwise they compute
 * the answer from the section's springs. The resets and AccumulateEnergy therefore call
 * ForgetStepReadouts before they change a state.
 */
#include <algorithm>
#include <cmath>

#include "shared/hysteresis/isolator.h"
#include "shared/hysteresis/section.h"
#include "shared/hysteresis/spring_energy.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/hysteresis/uniaxial_queries.h"

namespace kovra {
namespace {

// Both peaks restart at the present point, not at zero, so a spring that is deformed now keeps
// that deformation as its peak on either side.
void ResetExtremes(HdStateRecord& state) {
    for (Side side : kSides) state.SetPeak(side, state.Point());
}

// Biaxial curvatures of 3 and 4 give 5. With one bending axis the value keeps its sign, so only
// the biaxial result is sure not to be negative.
float ResultantCurvature(const SectionHead& head) {
    if (head.flags.Has(SectionFlag::Biaxial)) return std::hypot(head.curvature1.value, head.curvature2.value);
    return head.flags.Has(SectionFlag::Bending1) ? head.curvature1.value : head.curvature2.value;
}

// Marks the present curvature as the one at yield. The resultant and its maximum start from the
// same value, so nothing reached before yield stays in them.
void TakeYieldCurvature(SectionHead& head) {
    head.maxResultantCurvature = head.resultantCurvature = head.yieldCurvature = ResultantCurvature(head);
}

void ResetExtremes(const SectionComponent& section) {
    SectionHead& head = section.head;
    for (Tracked* tracked :
         {&head.axialForce, &head.axialStrain, &head.moment1, &head.curvature1, &head.moment2, &head.curvature2}) {
        tracked->ResetExtremes();
    }
    section.ForEachSpring([](const SectionSpring& spring) { ResetExtremes(spring.state); });
    // The area comes from a fresh walk over the springs, and the former maximum is dropped with
    // it.
    head.maxYieldedArea = head.yieldedArea = YieldedSteelArea(section);
    // A section that is yielded at the time of the reset takes its present curvature as the yield
    // curvature.
    if (head.yieldedArea >= section.hd.yieldedAreaLimit) TakeYieldCurvature(head);
}

/// `yieldedArea` is what `YieldedSteelArea` gives for the section now.
void UpdateExtremes(const SectionComponent& section, float yieldedArea) {
    SectionHead& head = section.head;
    head.axialForce.UpdateExtremes();
    head.axialStrain.UpdateExtremes();
    if (head.flags.Has(SectionFlag::Bending1)) {
        head.moment1.UpdateExtremes();
        head.curvature1.UpdateExtremes();
    }
    if (head.flags.Has(SectionFlag::Bending2)) {
        head.moment2.UpdateExtremes();
        head.curvature2.UpdateExtremes();
    }
    head.yieldedArea = yieldedArea;
    head.maxYieldedArea = std::max(head.maxYieldedArea, head.yieldedArea);
    // A yield curvature of 0 stands for a section that has not yielded yet. The first update with
    // more yielded area than the limit captures it; later updates leave it alone and follow only
    // the resultant of a biaxial section.
    if (head.yieldCurvature == 0) {
        if (head.yieldedArea > section.hd.yieldedAreaLimit) TakeYieldCurvature(head);
    } else if (head.flags.Has(SectionFlag::Biaxial)) {
        head.resultantCurvature = ResultantCurvature(head);
        head.maxResultantCurvature = std::max(head.maxResultantCurvature, head.resultantCurvature);
    }
}

void UpdateExtremes(const IsolatorComponent& isolator) {
    IsolatorHead& head = isolator.head;
    head.forceX.UpdateExtremes();
    head.forceY.UpdateExtremes();
    // The maximum is taken of the resultants, not built from the maxima of the two directions:
    // forces (3, 0) and later (0, 4) give 4, not 5.
    head.maxResultantForce = std::max(head.maxResultantForce, std::hypot(head.forceX.value, head.forceY.value));
    head.maxResultantDeformation = std::max(head.maxResultantDeformation, ResultantDeformation(isolator));
}

void ResetExtremes(const IsolatorComponent& isolator) {
    IsolatorHead& head = isolator.head;
    head.forceX.ResetExtremes();
    head.forceY.ResetExtremes();
    // UpdateExtremes can only raise these maxima, so they must be zero before the call below sets
    // them to the present resultants.
    head.maxResultantForce = head.maxResultantDeformation = 0;
    UpdateExtremes(isolator);
    for (int i = 0; i < isolator.SpringCount(); ++i) ResetExtremes(isolator.Spring(i));
}

void AddWork(const SectionComponent& section, EnergyOf what) {
    section.ForEachSpring([&](const SectionSpring& spring) { AddWork(spring.state, what); });
}

void AddWork(const IsolatorComponent& isolator, EnergyOf what) {
    for (int i = 0; i < isolator.SpringCount(); ++i)
        AddRingSpringWork(isolator.hd.SpringModel(), isolator.Spring(i), what);
}

void Reset(const SectionComponent& section) {
    SectionHead& head = section.head;
    // Only the three listed fields are carried over from the old head; the tracked values,
    // extremes and yield curvature go with the rest.
    head = {head.hdOffset, head.flags, head.maxAxialStrainStep};
    section.ForEachSpring(
        [](const SectionSpring& spring) { ResetSpring(spring.group.model, HdParameters(spring.group), spring.state); });
    // Comes last, when the head and all springs are back in their initial state.
    SectionFlexibility(section);
}

void Reset(const IsolatorComponent& isolator) {
    // The new head is built from the old offset and height before the assignment overwrites them.
    isolator.head = {isolator.head.hdOffset, isolator.head.height};
    InitShearSprings(isolator);
}

}  // namespace

bool HdStateManager::ResetAllExtremes() {
    ForgetStepReadouts();
    for (std::int32_t offset : uniaxials_) ResetExtremes(State(offset));
    for (std::int32_t offset : sections_) ResetExtremes(Section(offset));
    for (std::int32_t offset : isolators_) ResetExtremes(Isolator(offset));
    return listed_;
}

void HdStateManager::AccumulateEnergy(EnergyOf what) {
    ForgetStepReadouts();
    for (std::int32_t offset : uniaxials_) AddWork(Uniaxial(offset), what);
    for (std::int32_t offset : sections_) AddWork(Section(offset), what);
    for (std::int32_t offset : isolators_) AddWork(Isolator(offset), what);
}

// The fetch is only a hint and changes no result. The test keeps the address inside the memory:
// with a size of 10000, offset 7951 still fetches element 9999, and offset 7952 fetches nothing.
void HdStateManager::FetchAhead(std::int32_t offset) const {
    // About as far as the walk over the springs gets while a line comes from memory.
    constexpr std::int32_t kAhead = 2048;
    if (offset + kAhead < std::ssize(memory_)) __builtin_prefetch(memory_.data() + offset + kAhead);
}

// Each component is done whole while its states are in the cache; the counts see the states as the step left them.
DamageCounts HdStateManager::CompleteStep() {
    DamageCounts counts;
    // The work below is added through AddWork directly, since AccumulateEnergy would forget the
    // readouts that this step is filling.
    readoutsCurrent_ = true;
    for (std::int32_t offset : uniaxials_) {
        const UniaxialComponent component = Uniaxial(offset);
        AddDamage(counts, component);
        AddWork(component, EnergyOf::Step);
    }
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        // One walk over the springs: the damage, the yielded area and the state bits read the flags, the work and
        // the strain ratios the points, and the energy the work.
        const SectionComponent section = Section(sections_[i]);
        // Gathers the classes of all the section's springs, so that the section enters the counts
        // once and not spring by spring.
        DamageClasses damage;
        // Summed in double over the springs and narrowed to float once, after the walk.
        double yieldedArea = 0;
        double energy = 0;
        SectionSummary summary;
        SectionStateBitsOf bits;
        section.ForEachGroup([&](const SpringRun& run) {
            // Starts empty for each group, because the summary and the state bits take in the
            // strains group by group.
            GroupStrains strains;
            for (std::uint32_t j = 0; j < run.group.springCount; ++j) {
                FetchAhead(run.StateOffset(j));
                const SectionSpring spring{run.group, run.positions[j], run.State(j), run.StateOffset(j), run.weight};
                AddSpringDamage(damage, spring);
                if (IsYieldingSteel(spring)) yieldedArea += spring.group.area;
                // Must precede AddSpringEnergy, which reads the work: in the other order the
                // readout would lack this step's share.
                AddWork(spring.state, EnergyOf::Step);
                AddSpringEnergy(energy, spring);
                AddToStateStrains(strains, run.group.model, spring.state);
            }
            AddToStateSummary(summary, run, strains);
            bits.Add(run.group, strains);
        });
        counts.Add(damage);
        UpdateExtremes(section, static_cast<float>(yieldedArea));
        // The readout has the same index as its section in sections_, which is how StepReadout
        // finds it again. Finish is given the section after UpdateExtremes has renewed its head.
        readouts_[i] = {summary, bits.Finish(section), energy};
    }
    for (std::int32_t offset : isolators_) {
        const IsolatorComponent isolator = Isolator(offset);
        counts.Add(DamageOf(isolator));
        UpdateExtremes(isolator);
        AddWork(isolator, EnergyOf::Step);
    }
    return counts;
}

// Returns the states to their beginning but leaves the lists of components as they are.
void HdStateManager::ResetAllStates() {
    ForgetStepReadouts();
    for (std::int32_t offset : uniaxials_) ResetSpring(Hd(offset).Model(), HdParameters(Hd(offset)), State(offset));
    for (std::int32_t offset : sections_) Reset(Section(offset));
    for (std::int32_t offset : isolators_) Reset(Isolator(offset));
}

// The binary search needs sections_ in ascending order. It stops at the first offset not below the
// one asked for, so equality must be tested: with 0, 640 and 1280 listed, 640 gives readout 1,
// while 700 stops at 1280 and gives null.
const SectionReadout* HdStateManager::StepReadout(std::int32_t offset) const {
    if (!readoutsCurrent_) return nullptr;
    const auto listed = std::ranges::lower_bound(sections_, offset);
    if (listed == sections_.end() || *listed != offset) return nullptr;
    return &readouts_[static_cast<std::size_t>(listed - sections_.begin())];
}

// A null readout is no failure: the summary is then computed from the springs, at the cost of a
// walk over them.
SectionSummary HdStateManager::CurrentSectionSummary(std::int32_t offset) const {
    const SectionReadout* readout = StepReadout(offset);
    return readout ? readout->summary : SectionStateSummary(Section(offset));
}

Flags<SectionStateBit> HdStateManager::CurrentSectionBits(std::int32_t offset) const {
    const SectionReadout* readout = StepReadout(offset);
    return readout ? readout->bits : SectionStateBits(Section(offset));
}

double HdStateManager::CurrentSectionEnergy(std::int32_t offset) const {
    const SectionReadout* readout = StepReadout(offset);
    return readout ? readout->energy : SectionEnergy(Section(offset));
}

}  // namespace kovra
