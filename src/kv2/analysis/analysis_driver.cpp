/*
 * Takes one analysis from its state on entry to the closing report. A run that is already complete
 * goes straight to the report, a restartable one straight to the step loop, and any other is first
 * prepared: unloaded stiffness, initial load, story weights, modes and damping, in that order, as
 * each stage works on the stiffness and state left by those before. The stages share the run's
 * header, options and matrices. Failures are either returned as messages, which still reach the
 * closing report, or thrown as RunError, which is not caught here.
 */
#include "kv2/analysis/analysis_driver.h"

#include <utility>

#include "kv2/analysis/damping.h"
#include "kv2/analysis/diagnostics.h"
#include "kv2/analysis/dynamic_steps.h"
#include "kv2/analysis/initial_load.h"
#include "kv2/analysis/limited_supports.h"
#include "kv2/analysis/mode_load.h"
#include "kv2/analysis/run_report.h"
#include "kv2/analysis/starting_state.h"
#include "kv2/analysis/step_loop.h"
#include "kv2/analysis/timer.h"
#include "kv2/response/peaks.h"
#include "shared/control/control_constants.h"
#include "shared/control/damping_modes.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra::kv2 {

// Members are initialised in the order of their declaration, so run_ has to be declared ahead of
// header_ and options_, which read from it. The clock for the total time starts here, not in
// RunAnalysis.
AnalysisDriver::AnalysisDriver(AnalysisParts& parts, DriverSetup setup)
    : parts_(parts),
      run_(parts.run),
      header_(run_.model.header),
      setup_(std::move(setup)),
      options_(run_.options),
      startTime_(Now()) {}

Kv2Message AnalysisDriver::RunAnalysis() {
    if (IsComplete()) return FinishReport(Kv2Message::NormalEnd);
    if (options_.Has(Kv2Option::DamageReport) && header_.damageInterval == 0) {
        header_.damageInterval = kDefaultDamageInterval;
    }
    // Done before the branch for restarts, so that a restarted run also enters the step loop
    // without requests it cannot meet.
    SettleEccentricityRequests();
    if (!header_.IsRestartable()) {
        const Kv2Message result = PrepareSteps();
        // Preparation runs in full even when no steps are to follow; its results are then all that
        // the run gives.
        if (result != Kv2Message::NormalEnd || !HasSteps()) return FinishReport(result);
    }
    return FinishReport(StepLoop(parts_, setup_.committedStates, setup_.outputSteps).RunStepLoop());
}

bool AnalysisDriver::IsComplete() const {
    if (header_.IsAutomaticLoading()) return header_.destinationIndex >= header_.autoLoadWords;
    // The test for step 0 keeps a run that has not started from counting as complete when its
    // total is 0 as well. Step 500 of 500 is complete, step 499 is not.
    return header_.IsTimeHistory() && header_.currentStep != 0 && header_.currentStep >= header_.stepTotal;
}

// A static analysis always has steps unless only the initial load is wanted. A dynamic one needs
// some input motion, and a pseudo-dynamic one needs it in TX or TY.
bool AnalysisDriver::HasSteps() const {
    if (options_.Has(Kv2Option::InitialLoadOnly)) return false;
    if (header_.IsPseudoDynamic()) return header_.HasInput(InputFile::TX) || header_.HasInput(InputFile::TY);
    return !header_.IsDynamic() || header_.HasAnyInput();
}

/// The secant stiffness, on which an eccentricity rests, has no meaning once the load has been reversed.
void AnalysisDriver::SettleEccentricityRequests() {
    const bool possible = header_.HasStoryEccentricity();
    if (possible && header_.IsMonotonic()) return;
    // Three cases arise: a monotonic run with story eccentricity has returned already, one that is
    // not monotonic loses only the request after the steps, and a model without story eccentricity
    // loses the requests altogether.
    const Kv2Options refused = possible ? Kv2Option::EccentricityAfterSteps : Kv2Option::Eccentricity;
    // A restarted run gets no message, but its requests are cleared all the same.
    if (!header_.IsRestartable() && (options_.HasAny(refused) || header_.eccentricityIndex == 0)) {
        run_.log.PrintMessage(possible ? Kv2Message::NoEccentricityInSteps : Kv2Message::NoEccentricity);
    }
    options_.Clear(refused);
    // An index equal to the number of values points past the last one, so none is left to be
    // reached.
    header_.eccentricityIndex = static_cast<std::uint16_t>(header_.eccentricityValues.size());
}

Kv2Message AnalysisDriver::PrepareSteps() {
    if (options_.Has(Kv2Option::ReverseLoading) && header_.IsPushover()) {
        header_.directionCos = -header_.directionCos;
        header_.directionSin = -header_.directionSin;
    }
    if (const Kv2Message result = BeginUnloaded(); result != Kv2Message::NormalEnd) return result;
    if (setup_.reinitializeElements) {
        ApplyInitialLoad(run_, parts_.equilibrium);
        run_.log.ToCallback("\nReuilding HD ......");
        setup_.reinitializeElements();
        // The matrix was printed by the first BeginUnloaded if asked for; clearing the option
        // keeps the second from printing it again.
        options_.Clear(Kv2Option::PrintStiffnessMatrix);
        if (const Kv2Message result = BeginUnloaded(); result != Kv2Message::NormalEnd) return result;
    }
    AnalyseUnloadedStructure();

    header_.Iteration() = 0;
    if (header_.IsDynamic() && header_.HasInitialForces() && !header_.ContinuesEvent()) {
        run_.hysteresis.AccumulateEnergy(EnergyOf::InitialLoad);
        parts_.energy.InitialForceEnergy();
    }
    // Initial loads are applied only once, in an event that starts afresh. A continuing event, or
    // one without static loads, takes the state it finds as its starting point.
    header_.HasStaticLoads() && !header_.ContinuesEvent() ? RunInitialLoadAnalysis() : TakeCurrentStateAsInitial();
    ComputeStoryWeights();
    if (options_.Has(Kv2Option::EccentricityBeforeSteps)) parts_.ReportEccentricity(RunStage::BeforeSteps);
    if (const Kv2Message result = PrepareStiffnessAndDamping(); result != Kv2Message::NormalEnd) return result;

    parts_.pDelta.StoreInitialCoefficients();
    header_.firstChangedEquation = 0;
    // The prepared state is itself written as a step record, ahead of those from the step loop.
    return parts_.results.WriteStepRecord(StepRecordKind::Step);
}

/// An event that continues another finds the limited supports as that one left them.
Kv2Message AnalysisDriver::BeginUnloaded() {
    // The timer lives until the function returns, so the check of the formed matrix falls within
    // its scope too.
    const Timer timer(header_.cpuTimes.stiffness);
    if (options_.Has(Kv2Option::ReverseLoading) && header_.IsPushover()) {
        for (double& load : run_.vectors.unitLoad) load = -load;
    }
    if (!header_.ContinuesEvent()) ResetLimitedSupports(run_);
    StartGroundMotion(run_, setup_.groundAtBaseEvent);
    parts_.equilibrium.FormStructureStiffness(UnderStaticLoad(header_));
    if (options_.Has(Kv2Option::PrintStiffnessMatrix))
        PrintSkylineMatrix(run_, parts_.report, PrintedMatrix::Stiffness);
    return parts_.equilibrium.CheckFormation();
}

void AnalysisDriver::AnalyseUnloadedStructure() {
    if (options_.Has(Kv2Option::ModesUnloaded)) {
        const Kv2Message result = parts_.modes.ExtractModes(RunStage::Unloaded);
        // The modes are only for information at this stage, so a matrix that is not positive
        // definite does not stop the run as it can in UseModesBeforeSteps.
        if (ModeAnalysis::IsError(result)) throw RunError(result);
    }
    if (options_.Has(Kv2Option::EccentricityUnloaded)) parts_.ReportEccentricity(RunStage::Unloaded);
}

void AnalysisDriver::RunInitialLoadAnalysis() {
    Equilibrium& equilibrium = parts_.equilibrium;
    ApplyInitialLoad(run_, equilibrium);
    // Only a nonlinear structure can be left out of balance by its members once the load is on.
    if (header_.IsNonlinear()) BalanceInitialLoad(run_, equilibrium);

    if (options_.Has(Kv2Option::UnbalanceReport)) CheckUnbalancedForces(run_, parts_.report);
    ComputeSupportReactions(run_);
    parts_.responses.CollectStepResponses();
    if (!run_.hysteresis.ResetAllExtremes()) throw RunError(Kv2Message::StateMemoryError);
    equilibrium.UpdateMemberForces(MemberForceStage::InitialLoad);
    run_.hysteresis.AccumulateEnergy(EnergyOf::InitialLoad);
    parts_.energy.InitialLoadEnergy();

    // FinishReport writes final results only after more than one step, so without steps these
    // results would not appear unless written here.
    if (options_.Has(Kv2Option::InitialLoadResults) || !HasSteps()) {
        parts_.report.BeginSection("RESULTS UNDER INITIAL LOAD");
        WriteCurrentResults(header_, parts_.results);
        // PrepareSteps set the iteration to 0, so any other value shows that the initial load took
        // iterations.
        if (header_.Iteration() != 0) parts_.results.WriteDamageReport();
        AbortOnFailure(parts_.report.Result());
    }
    // Peaks start from the responses collected above, so this has to follow CollectStepResponses.
    InitializePeaks(run_);
    run_.hysteresis.SetNoRollback(header_.IsMonotonic());
    // Adding with the factor -1 takes the initial-force part out of the stiffness again, now that
    // the initial load has been solved.
    equilibrium.AddInitialForceStiffness(-1);
}

/// The results of a base event of another kind are laid out differently, so they are derived again.
void AnalysisDriver::TakeCurrentStateAsInitial() {
    // Where the same motion goes on, the reactions, responses and peaks of the event before are
    // kept and go on growing.
    if (ContinuesMotion(header_)) return;
    ComputeSupportReactions(run_);
    parts_.responses.CollectStepResponses();
    if (!header_.ContinuesEvent()) parts_.equilibrium.UpdateMemberForces(MemberForceStage::InitialLoad);
    InitializePeaks(run_);
}

void AnalysisDriver::ComputeStoryWeights() {
    const bool fromMembers = options_.Has(Kv2Option::StoryWeightFromMembers) && header_.HasStaticLoads();
    // Any one reason is enough: weights wanted from the members, the Ncd output, or stories that
    // are not flagged as simple.
    const bool needed = fromMembers || header_.Has(OutputFlag::Ncd) || !header_.Has(DampingFlag::SimpleStories);
    if (header_.storyCount == 0 || !needed) return;
    // The initial load analysis leaves a decomposed stiffness that can be used again. It must be
    // decomposed here if that analysis did not run, or if an initial-force factor made it alter
    // the matrix afterwards.
    if (!header_.HasStaticLoads() || header_.ContinuesEvent() || header_.initialForceFactor != 0) {
        header_.firstChangedEquation = 0;
        AbortOnFailure(parts_.equilibrium.DecomposeStiffness());
    }
    parts_.stories.ComputeStoryWeights();
}

/// With all members, and in a dynamic analysis with the dampers' springs.
Kv2Message AnalysisDriver::ReformStiffness() {
    parts_.equilibrium.FormStructureStiffness(LateMembers::Include);
    // The group pointer is null in a model without dampers, so it is tested before use.
    if (ElementGroup* dampers = FindGroup(run_.groups, MemberKind::Damper); dampers && header_.IsDynamic()) {
        dampers->AssembleInitialStiffness();
    }
    return parts_.equilibrium.CheckFormation();
}

Kv2Message AnalysisDriver::PrepareStiffnessAndDamping() {
    using enum DampingFlag;
    // Members held back from the stiffness under initial load join it from here on, which calls
    // for forming the matrix anew.
    const bool membersJoin = header_.Has(AnalysisFlag::HasI0Elements) && !header_.Has(AnalysisFlag::IncludeI0);
    const bool springsJoin =
        header_.IsDynamic() && header_.outputKindWord.HasAny({ComponentKind::SpringDamper, ComponentKind::VoigtDamper,
                                                              ComponentKind::SpringSubElement});
    if (membersJoin || springsJoin) {
        if (const Kv2Message result = ReformStiffness(); result != Kv2Message::NormalEnd) return result;
    }

    const bool inherits = header_.IsDynamic() && header_.IsMultiEvent() && header_.Has(StatusFlag::InheritDamping);
    if (inherits) CombineDampingConstants(header_.integrationConstants);
    // Has to be set before UseModesBeforeSteps, which reads it. Inherited damping is not formed a
    // second time.
    header_.analysisWord.Set(AnalysisFlag::FormDamping, header_.IsDynamic() && !inherits);
    // Called even when no damping is to be formed, because mode pushover and mode output need the
    // modes too.
    const bool hasModes = UseModesBeforeSteps();
    if (!header_.Has(AnalysisFlag::FormDamping)) return Kv2Message::NormalEnd;

    if (header_.dampingWord.HasAny({IncludeElementDamping, ModeDampingFromElements})) {
        if (const Kv2Message result = ReformStiffness(); result != Kv2Message::NormalEnd) return result;
    }
    if (hasModes && header_.dampingWord.Has(kModeDampingOfElements)) {
        Damping damping(run_, parts_.modes.Modes(), parts_.report);
        AbortOnFailure(parts_.results.WriteModeDampingFactors(damping.ComputeModeDamping()));
    }
    const std::span<double> damping = run_.memory.matrices.damping.Values();
    const std::span<const double> stiffness = run_.memory.matrices.stiffness.Values();
    // Adds the stiffness-proportional part on top of what the matrix already holds, so it must run
    // only once. With aK0 = 0.002, a stiffness term of 5000 adds 10. Both arrays are walked with
    // one index and must have the same layout.
    for (std::size_t i = 0; i < damping.size(); ++i) damping[i] += header_.integrationConstants.aK0 * stiffness[i];
    return Kv2Message::NormalEnd;
}

/// Extracts the modes if anything asks for them, and forms what depends on them. Returns whether there are any.
bool AnalysisDriver::UseModesBeforeSteps() {
    const bool formsDamping =
        DampingNeedsModes(header_) && (header_.IsPseudoDynamic() || header_.Has(AnalysisFlag::FormDamping));
    // Modes are required when damping or the pushover load is built from them; otherwise they are
    // merely output and a failure to get them can be tolerated.
    const bool required = formsDamping || header_.IsModePushover();
    if (!required && !options_.Has(Kv2Option::ModesBeforeSteps) && !RecordsModesInSteps(header_, options_))
        return false;

    const Kv2Message result = parts_.modes.ExtractModes(RunStage::BeforeSteps);
    if (ModeAnalysis::IsError(result)) throw RunError(result);
    // An indefinite matrix is accepted for modes that are only reported, but not for modes that
    // the analysis rests on.
    if (required && result == Kv2Message::ModesNotPositiveDefinite) throw RunError(Kv2Message::ModeExtractionFailure);
    if (!ModeAnalysis::GaveModes(result)) return false;

    if (formsDamping) FormDampingFromModes();
    if (header_.IsModePushover() && !FormModeUnitLoadVector(run_, parts_.modes.Modes(), parts_.report)) {
        throw RunError(Kv2Message::ModeLoadFailed);
    }
    return true;
}

void AnalysisDriver::FormDampingFromModes() {
    parts_.report.Write("\n\nDAMPING CALCULATED AT BEGINNING");
    Damping damping(run_, parts_.modes.Modes(), parts_.report);
    damping.ComputeProportionalDamping();
    // FormDamping is set only for dynamic runs, so what stops here is a pseudo-dynamic one, which
    // gets the proportional part alone.
    if (!header_.IsDynamic()) return;
    if (header_.Has(DampingFlag::HasElementRatios)) damping.SetElementDampingFromMode();
    // Mode damping derived from the elements is left to PrepareStiffnessAndDamping, which first
    // forms the stiffness again.
    if (header_.Has(DampingFlag::ModeDamping) && !header_.Has(DampingFlag::ModeDampingFromElements)) {
        AbortOnFailure(parts_.results.WriteModeDampingFactors(damping.ComputeModalDampingMatrix()));
    }
}

// Returns the message it was given, so that RunAnalysis can end with this call on every path. The
// closing sections are written in each case, the final results only beyond step 1 and not after a
// stop by the user.
Kv2Message AnalysisDriver::FinishReport(Kv2Message end) {
    if (header_.currentStep > 1 && end != Kv2Message::StoppedByUser) {
        WriteFinalResults(run_, parts_.report, parts_.results);
        if (options_.Has(Kv2Option::ModesAfterSteps)) parts_.modes.ExtractModes(RunStage::AfterSteps);
        if (options_.Has(Kv2Option::EccentricityAfterSteps)) parts_.ReportEccentricity(RunStage::AfterSteps);
        header_.cpuTimes.total += static_cast<float>(Now() - startTime_);
    }
    WriteClosingSections(header_, options_, end, parts_.report);
    return end;
}

}  // namespace kovra::kv2
