#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "shared/hysteresis/components.h"
#include "shared/hysteresis/section.h"
#include "shared/hysteresis/spring.h"
#include "shared/hysteresis/spring_energy.h"

// The store of all hysteresis states of a run. What concerns one component alone takes its view and lives in
//   initial_state.h       the first state of a component
//   uniaxial_queries.h    ductility, state letters and state codes
//   section.h             flexibility, energy and summaries of a multi-spring section
//   isolator.h            energy and state bits of a ring of shear springs
//   rebuild.h             correcting a rebuilt HD and restarting its states

namespace kovra {

struct UniaxialResult {
    bool stiffnessChanged{};
    bool buckled{};            ///< a steel brace is on its buckled branch
    double stiffnessChange{};  ///< new tangent minus old
};

enum class SectionEvent : std::uint8_t {
    Changed = 0x2,              ///< a spring changed its stiffness or left an unbalanced force
    SingularFlexibility = 0x4,  ///< the head keeps the last flexibility that could be formed
    AxialUnbalance = 0x8,       ///< at some pass the axial force missed its target by more than the warning tolerance
    NotConverged = 0x10,        ///< at the iteration limit it was still off by ten times the convergence tolerance
};

enum class IsolatorEvent : std::uint8_t {
    StiffnessChanged = 0x1,  ///< or a spring left an unbalanced force

    SlidingBeyondLimit = 0x8,  // SLD
    PressureAboveLimit = 0x10,
    PressureBelowLimit = 0x20,
    VelocityAboveLimit = 0x80,

    SingularStiffness = 0x20,  // the other models
    StrainBeyondLimit = 0x80,
};

/// What is wrong with the initial force of a component.
enum class InitialForceFault : std::uint8_t {
    AxialTension = 0x8,      ///< AM1 under an axial force that is not compression
    AxialOutOfRange = 0x10,  ///< AM1, AM2: the axial force lies outside the N-M curve
    Excessive = 0x40,        ///< carried, but beyond yielding
    Unacceptable = 0x80,     ///< cannot be carried
};
using InitialForceFaults = Flags<InitialForceFault>;

/// The numbers of components in each class of damage.
struct DamageCounts {
    unsigned cracked{};
    unsigned yielded{};
    unsigned ultimate{};

    void Add(DamageClasses damage) {
        cracked += damage.cracked;
        yielded += damage.yielded;
        ultimate += damage.ultimate;
    }
};

/// "\n<step>", and the numbers of cracked, yielded and ultimate components if there are any: "\n12, C3 Y1".
std::string FormatStateCounts(unsigned step, DamageCounts counts);
/// The same, appended to `text`, whose buffer is reused from step to step.
void AppendStateCounts(std::string& text, unsigned step, DamageCounts counts);

/// Components are named by the byte offset of their state. The table and both memories are only lent, and must keep
/// their places. After `Prepare` nothing is allocated.
class HdStateManager {
public:
    static constexpr int kDefaultIterationLimit = 20;

    /// Enough for the views and, without rollback, the dispatchers.
    void Attach(const HdTable& table, std::span<std::byte> stateMemory);
    /// Lists the states for the operations on the whole memory; false when the memory cannot be walked.
    /// `committedStates` is the engine's copy of the memory at the last converged step, or empty if it keeps none.
    /// An `iterationLimit` other than 0 makes every section iterate on its axial force, not only those in stress form.
    bool Prepare(MessageSink trace, std::span<const std::byte> committedStates, int iterationLimit);
    /// Monotonic loading: no state rolls back, and no rule opens a loop.
    void SetNoRollback(bool noRollback) { noRollback_ = noRollback; }
    /// The number of the iteration within the step; nothing rolls back in iteration 0.
    void SetStep(int iteration) { iteration_ = iteration; }

    HdStateRecord& State(std::int32_t offset) const { return MutableRecordAt<HdStateRecord>(memory_, offset); }
    /// The HD of a component of any kind.
    const HdRecord& Hd(std::int32_t offset) const { return table_->At(RecordAt<std::int32_t>(memory_, offset)); }
    UniaxialComponent Uniaxial(std::int32_t offset) const { return {Hd(offset), State(offset)}; }
    SectionComponent Section(std::int32_t offset) const { return {*table_, memory_, offset}; }
    IsolatorComponent Isolator(std::int32_t offset) const { return {*table_, memory_, offset}; }
    /// A block that an element keeps among the states.
    template <typename Record>
    Record& Block(std::int32_t offset) const {
        return MutableRecordAt<Record>(memory_, offset);
    }

    /// Advances a uniaxial component by an increment of deformation (of a dashpot: velocity). The `companion` is the
    /// axial force for AF1, AM1 and AM2 and the deformation increment for VED and VH3; other models ignore it.
    UniaxialResult UniaxialRuleDispatch(std::int32_t offset, double increment, double companion = 0);
    /// Advances by the deformation that the current tangent gives for the force; without a tangent nothing moves.
    /// True when the force may have been missed, so that the caller has to iterate.
    bool UniaxialRuleDispatchByForce(std::int32_t offset, double forceIncrement, double companion = 0);
    bool UniaxialRuleDispatchToForce(std::int32_t offset, double targetForce, double companion = 0);

    /// Strains the springs of a section to the axial strain and curvatures that the element has written into its
    /// head, sums their forces there, iterates towards the targets if the section does so, and keeps its flexibility.
    Flags<SectionEvent> MaterialRuleDispatch(std::int32_t offset, float axialForce, float moment1, float moment2);

    /// Advances a ring of shear springs by two deformation increments or, if it is driven by forces, towards two
    /// target forces, and keeps the forces and the matrix of its head. The last two arguments serve SLD alone.
    Flags<IsolatorEvent> IsolatorRuleDispatch(std::int32_t offset, double x, double y, float normalForce = 0,
                                              float velocity = 0);

    // These take a first state into whose force words the initial forces have been written, and bring it to the point
    // at which its rule carries them, with its extremes there. Nothing may roll back.
    /// The axial force matters to AF1, AM1 and AM2.
    InitialForceFaults CheckInitialForce(std::int32_t offset, float axialForce = 0);
    InitialForceFaults CheckSectionInitialForce(std::int32_t offset);
    InitialForceFaults CheckMultiShearInitialForce(std::int32_t offset);

    /// Gives every extreme its current value. False when `Prepare` could not walk the memory.
    bool ResetAllExtremes();
    /// Adds the work done since the last call, and commits the current points.
    void AccumulateEnergy(EnergyOf what);
    /// Ends a step in one pass over the memory, which is larger than the caches of a large model: keeps the extremes
    /// of the heads of sections and isolators (the dispatchers keep those of the springs), adds the step's work as
    /// `AccumulateEnergy(EnergyOf::Step)` does, and counts the damage as `CountDamage` does.
    DamageCounts CompleteStep();
    /// The strain ratios, state bits and energy of a section now. Those of a listed section come from the pass that
    /// ended the step while no state has changed since, which spares the results another walk over the springs.
    SectionSummary CurrentSectionSummary(std::int32_t offset) const;
    Flags<SectionStateBit> CurrentSectionBits(std::int32_t offset) const;
    double CurrentSectionEnergy(std::int32_t offset) const;
    /// Makes every state a virgin one again. Energies and committed points stay.
    void ResetAllStates();
    DamageCounts CountDamage() const;
    /// The counts of now, formatted.
    std::string FormatStateCounts(unsigned step) const;

private:
    /// The state to roll back to, or null while nothing rolls back.
    const HdStateRecord* CommittedState(std::int32_t offset) const;
    /// What `CompleteStep` read of the section; null when a state may have changed since, or it is not listed.
    const SectionReadout* StepReadout(std::int32_t offset) const;
    void ForgetStepReadouts() { readoutsCurrent_ = false; }
    /// Asks for the memory a little beyond this offset, which a walk over the states is about to read.
    void FetchAhead(std::int32_t offset) const;
    bool AdvanceByForce(std::int32_t offset, float forceIncrement, float exactForce, double companion);
    /// One pass over the springs of a section.
    SpringEvents StrainSection(const SectionComponent& section, bool mayRollBack);
    std::span<const std::byte> SpringStatesToRetryFrom(const SectionComponent& section);

    const HdTable* table_ = nullptr;
    std::span<std::byte> memory_;
    std::span<const std::byte> committed_;
    MessageSink trace_;
    bool noRollback_ = false;
    int iteration_ = 0;
    int iterationLimit_ = kDefaultIterationLimit;
    bool iterateAxialForce_ = false;

    bool listed_ = false;
    std::vector<std::int32_t> uniaxials_;
    std::vector<std::int32_t> sections_;
    std::vector<std::int32_t> isolators_;
    Bytes sectionWorkBuffer_;
    /// Of the sections in the order of `sections_`.
    std::vector<SectionReadout> readouts_;
    bool readoutsCurrent_ = false;
};

}  // namespace kovra
