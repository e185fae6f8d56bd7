/*
 * Runs an analysis step by step until a step returns the message that ends it. A step decomposes
 * the stiffness if it changed, lets the static or dynamic control apply the load, and iterates
 * until the unbalanced forces are within tolerance or the iteration limit is reached. It then
 * writes output, checks the limits, commits the states and refreshes modes and eccentricity. The
 * header carries the step number, the control letter and the first changed equation from one stage
 * to the next, so the order of the stages matters.
 */
#include "kv2/analysis/step_loop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "kv2/analysis/damping.h"
#include "kv2/analysis/diagnostics.h"
#include "kv2/analysis/dynamic_steps.h"
#include "kv2/analysis/floor_loads.h"
#include "kv2/analysis/limited_supports.h"
#include "kv2/analysis/nodal_balance.h"
#include "kv2/analysis/run_report.h"
#include "kv2/analysis/static_steps.h"
#include "kv2/analysis/timer.h"
#include "kv2/response/peaks.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/text/number_text.h"

namespace kovra::kv2 {
namespace {

std::unique_ptr<StepControl> MakeStepControl(AnalysisParts& parts) {
    if (parts.run.Header().IsDynamic())
        return std::make_unique<DynamicSteps>(parts.run, parts.equilibrium, parts.input);
    return std::make_unique<StaticSteps>(parts.run, parts.equilibrium, parts.pDelta, parts.input);
}

// An interval of 0 means never, and testing it first also keeps the remainder from dividing by
// zero.
bool IsEvery(int interval, int step) {
    return interval != 0 && step % interval == 0;
}

/// More than half the structure's weight; a model without weight has no such measure.
bool IsExcessive(double unbalancedForce, const ModelHeader& header) {
    // With a weight of 1000, an unbalanced force of 500 still passes and 501 ends the run.
    return header.StructuralWeight() != 0 && 2 * unbalancedForce > header.StructuralWeight();
}

/// Makes `note` what exceeds its tolerance, or empty.
void WriteUnbalanceNote(std::string& note, ForceAndMoment largest, ForceAndMoment tolerances) {
    // Iterate takes an empty note as convergence, so text added here for any other purpose would
    // keep a step iterating.
    note.clear();
    if (largest.ForceExceeds(tolerances)) note += FormatNumber(" Uf=", static_cast<float>(largest.force));
    if (largest.MomentExceeds(tolerances)) note += FormatNumber(" Um=", static_cast<float>(largest.moment));
}

bool ExceedsDisplacementLimit(const RunContext& run) {
    const ModelHeader& header = run.Header();
    if (header.dispLimit == 0) return false;
    // Along the loading, the one signed value that steers the analysis is compared; otherwise each
    // master DOF is judged by itself.
    if (header.MeasuresAlongLoading() &&
        (header.IsPushover() || header.controlOptionByte == ControlLetter::Displacement)) {
        return std::abs(header.integrationConstants.MasterValue()) > header.dispLimit;
    }
    // Displacements of 3 and 4 pass a limit of 4.5, although their resultant is 5. A DOF at or
    // beyond `dofCount` is skipped before the vector is read.
    return std::ranges::any_of(std::array{header.masterDispDof, header.masterDispDof2}, [&](int dof) {
        return dof < header.dofCount && std::abs(run.vectors.displacement[dof]) > header.dispLimit;
    });
}

bool ExceedsDriftLimit(const RunContext& run) {
    const ModelHeader& header = run.Header();
    if (header.driftLimit == 0) return false;
    // An inactive direction counts as no drift, and its story values are not read.
    const auto drift = [](const DirectionResponses& direction, int story) {
        return direction.IsActive() ? direction.storyDrift[story] : 0.0F;
    };
    for (int story = 0; story < header.storyCount; ++story) {
        const float x = drift(run.memory.stories.x, story);
        const float y = drift(run.memory.stories.y, story);
        // With cosine 0.6, sine 0.8 and drifts of 0.010 and -0.005, the drift along the loading is
        // 0.006 - 0.004 = 0.002; the other measure gives 0.010.
        const float measured = header.MeasuresAlongLoading()
                                   ? std::abs(header.directionCos * x + header.directionSin * y)
                                   : std::max(std::abs(x), std::abs(y));
        if (measured > header.driftLimit) return true;
    }
    return false;
}

bool HasFailed(const RunContext& run, DampingFlag check, MemberKind kind) {
    // The group is looked up only when the flag asks for the check, and a model without such
    // members cannot fail by it.
    const ElementGroup* group = run.Header().Has(check) ? FindGroup(run.groups, kind) : nullptr;
    return group != nullptr && group->CheckFailure();
}

/// Whether the damping coefficients are to follow the frequencies as the stiffness changes. Coefficients given as
/// such (without Rayleigh's two modes) depend on no frequency.
bool DampingFollowsModes(const ModelHeader& header) {
    const DynamicControl& ratios = header.dynamicControl;
    return header.Has(DampingFlag::TimeVarying) &&
           (header.Has(DampingFlag::Rayleigh) ||
            (header.Has(DampingFlag::Constants) && (ratios.stiffness != 0 || ratios.mass != 0)));
}

}  // namespace

// `parts` must outlive the loop, which keeps references into it. A restartable run starts as if
// the stiffness had changed, so that damping that follows the modes is renewed at the first mode
// interval.
StepLoop::StepLoop(AnalysisParts& parts, std::span<std::byte> committedStates, const OutputStepList& outputSteps)
    : parts_(parts),
      run_(parts.run),
      header_(run_.model.header),
      committedStates_(committedStates),
      outputSteps_(outputSteps),
      control_(MakeStepControl(parts)),
      stiffnessChangedSinceModes_(header_.IsRestartable()) {
    constexpr std::size_t kLongestUsualProgressLine = 160;
    progressLine_.reserve(kLongestUsualProgressLine);
    constexpr std::size_t kLongestUsualNote = 64;
    unbalanceNote_.reserve(kLongestUsualNote);
}

Kv2Message StepLoop::RunStepLoop() {
    if (header_.IsMultiEvent() && header_.IsAutomaticLoading() && header_.Has(AnalysisFlag::FloorLateralLoad)) {
        FormFloorWeightLoad(run_.model, run_.vectors.unitLoad, header_.directionCos, header_.directionSin);
    }
    // Set anew for each run: element damping is formed during the steps only in a dynamic
    // analysis, and not where it rests on the initial stiffness.
    header_.analysisWord.Set(AnalysisFlag::FormDamping, header_.IsDynamic() &&
                                                            header_.Has(DampingFlag::IncludeElementDamping) &&
                                                            !header_.Has(DampingFlag::ElementDampingOnInitial));
    parts_.energy.ResumeFromCurrentState();
    // The first step needs a state to roll back to before any step has been completed.
    CommitStates();
    for (;;) {
        if (const RunEnd end = Step()) return *end;
    }
}

RunEnd StepLoop::Step() {
    ++header_.currentStep;
    if (header_.IsTimeHistory()) {
        // The input is read at sub-step 0 only, and before the sub-step advances; the other order
        // would tie the reading to a different sub-step.
        if (header_.SubStep() == 0) parts_.input.ReadInputIncrements();
        header_.AdvanceSubStep();
    }
    // The first solution uses these factors, so a stiffness change left by the previous step must
    // be decomposed before the load is applied. A new step takes the current P-delta coefficients,
    // while its iterations keep the stored ones.
    if (const RunEnd end = Decompose(PDeltaCoefficients::Current)) return end;
    {
        const Timer timer(header_.cpuTimes.substitution);
        const RunEnd end = control_->BeginStep();
        // This message leaves the loop as an exception, unlike the others, which RunStepLoop
        // returns to its caller.
        if (end == Kv2Message::ImproperMasterDisplacement) throw RunError(*end);
        if (end) return end;
    }
    if (const RunEnd end = Iterate()) return end;
    if (const RunEnd end = WriteOutput()) return end;
    if (const RunEnd end = CheckLimits()) return end;

    if (!header_.IsPushover() && !header_.IsAutomaticLoading()) parts_.pDelta.AddPDeltaFloorLoads();
    // Committed only after output and limits: a run that ends earlier in the step leaves the copy
    // at the previous step.
    CommitStates();
    if (const RunEnd end = FollowModes()) return end;
    FollowEccentricity();
    return PollUser();
}

RunEnd StepLoop::Decompose(PDeltaCoefficients coefficients) {
    if (!run_.solver.NeedsDecomposition()) return {};
    const Timer timer(header_.cpuTimes.decomposition);
    // Filling overwrites the factor matrix from the first changed equation on, so the P-delta
    // stiffness has to be added afterwards and before the decomposition.
    control_->FillFactorMatrix();
    parts_.pDelta.AssemblePDeltaStiffness(coefficients);
    return EndUnlessNormal(run_.solver.DecomposeLdu());
}

/// A step that has not converged at the iteration limit is accepted; the next one takes its unbalanced force.
RunEnd StepLoop::Iterate() {
    int iteration = 0;
    for (;;) {
        // The first pass judges the movement of BeginStep, each later one that of Correct. With a
        // limit of 3, the structure is updated at most four times and corrected three times.
        UpdateStructure(iteration);
        // Comparisons with NaN are false, so the weight test below would let such a force through.
        if (!parts_.equilibrium.IsFinite()) return Kv2Message::ExcessiveUnbalance;
        if (run_.Has(Kv2Option::UnbalanceReport)) CheckUnbalancedForces(run_, parts_.report);
        // Done before any way out of the loop that accepts the step, so that the next step knows
        // of the change even when no iteration follows.
        FindStiffnessChange();
        // A limit of 0 accepts the step after one update, without looking at its unbalanced force.
        if (header_.iterationLimit == 0) break;

        const ForceAndMoment largest = parts_.equilibrium.LargestUnbalance();
        if (IsExcessive(largest.force, header_)) return Kv2Message::ExcessiveUnbalance;
        std::string& note = unbalanceNote_;
        WriteUnbalanceNote(note, largest, TolerancesOf(header_));
        // A support that has changed calls for another iteration even when the forces are within
        // tolerance.
        if (note.empty() && !AnySupportChanged(run_.model)) break;
        if (iteration == header_.iterationLimit) {
            note += "failed!";
            CollectResults(iteration, note);
            return {};
        }
        ShowProgress(iteration, note);

        // Members may have changed stiffness in the update above, and the correction must be
        // solved with the new factors.
        if (const RunEnd end = Decompose(PDeltaCoefficients::Stored)) return end;
        const Timer timer(header_.cpuTimes.substitution);
        control_->Correct(++iteration);
    }
    CollectResults(iteration);
    return {};
}

void StepLoop::UpdateStructure(int iteration) {
    const Timer timer(header_.cpuTimes.elements);
    run_.hysteresis.SetStep(iteration);
    Equilibrium& equilibrium = parts_.equilibrium;
    // Either one call updates the members along with their forces, or their states come first and
    // the restoring forces are assembled after the devices.
    const bool together = equilibrium.UpdatesMembersWithForces();
    if (together) {
        equilibrium.UpdateMembersWithForces(LateMembers::Include);
    } else {
        equilibrium.UpdateMemberStates(LateMembers::Include);
    }
    control_->UpdateDevices(iteration);
    parts_.pDelta.AssemblePDeltaForces();
    if (!together) equilibrium.AssembleRestoringForces();
    // These forces follow from the restoring forces, and the unbalance is formed from the result,
    // so neither call can move up.
    control_->UpdateForces();
    parts_.equilibrium.FormUnbalance();
    MoveChangedSupports(run_);
}

void StepLoop::FindStiffnessChange() {
    if (run_.solver.FindFirstChangedEquation() < header_.equationCount) {
        stiffnessChangedSinceModes_ = true;
        // Counts passes rather than steps: three iterations that each find a change add 3.
        ++header_.stiffnessChangeSteps;
    }
    // The members' P-delta springs follow their axial forces, and are not in [K].
    if (header_.Has(AnalysisFlag::PDeltaEquilibrium) && !header_.Has(AnalysisFlag::PDeltaInitialAxial) &&
        header_.pDeltaMemberCount != 0) {
        // The smaller index keeps an earlier change in [K]: 40 there and 12 here give 12, while 5
        // there stays 5. These springs alone do not set `stiffnessChangedSinceModes_`, and so
        // prompt no new modes.
        header_.firstChangedEquation = std::min(header_.firstChangedEquation, header_.firstPDeltaEquation);
    }
}

void StepLoop::ShowProgress(int iteration, std::string_view note, std::optional<DamageCounts> damage) {
    if (run_.Has(Kv2Option::NoProgress)) return;
    std::string& line = progressLine_;
    line.clear();
    if (header_.IsPushKind()) {
        // A control letter below the blank, such as a zero byte, is printed as a blank.
        fmt::format_to(std::back_inserter(line), "\n{} {} {}", header_.currentStep,
                       std::max(static_cast<char>(header_.controlOptionByte), ' '),
                       FormatNumber(static_cast<float>(header_.integrationConstants.MasterValue())));
    } else {
        // The states are counted only when the caller has no counts to hand over.
        AppendStateCounts(line, header_.currentStep, damage ? *damage : run_.hysteresis.CountDamage());
    }
    if (iteration != 0) line += " (iteration)";
    line += note;
    if (!run_.Has(Kv2Option::NoProgressToCallback)) run_.log.ProgressToCallback(line);
    if (!run_.Has(Kv2Option::NoProgressToFile)) run_.log.ToFile(line);
}

void StepLoop::CollectResults(int iteration, std::string_view note) {
    ComputeSupportReactions(run_);
    parts_.responses.CollectStepResponses();
    UpdatePeaks(run_);
    // CompleteStep is evaluated as an argument and so runs even when progress is switched off;
    // moving it inside ShowProgress would skip it then.
    ShowProgress(iteration, note, run_.hysteresis.CompleteStep());
    parts_.equilibrium.UpdateMemberForces(MemberForceStage::Step);
    control_->EndStep(iteration);
    parts_.energy.AccumulateRunEnergy();
}

bool StepLoop::IsOutputStep() const {
    // The list may be in any order, and a step named twice is still written once.
    return std::ranges::count(outputSteps_, static_cast<std::uint32_t>(header_.currentStep)) != 0;
}

RunEnd StepLoop::WriteOutput() {
    const Timer timer(header_.cpuTimes.output);
    ResultsWriter& results = parts_.results;
    const int step = header_.currentStep;
    if (run_.Has(Kv2Option::DamageReport) && IsEvery(header_.damageInterval, step)) results.WriteDamageReport();

    // A peak that falls on an output step is written once, under the peak heading.
    if (header_.controlOptionByte == ControlLetter::Peak) {
        // Clearing the letter uses up the request, or the following steps would be reported as
        // peaks too.
        header_.controlOptionByte = ControlLetter::None;
        parts_.report.BeginSection(fmt::format("PEAK RESPONSE RESULTS AT STEP {}", step));
        WriteStepResults(header_, results);
        if (header_.Has(OutputFlag::Peaks)) {
            if (const RunEnd end = EndUnlessNormal(results.WriteStepRecord(StepRecordKind::Peak))) return end;
        }
    } else if (run_.Has(Kv2Option::ResultsAtEveryStep) || IsOutputStep()) {
        parts_.report.BeginSection(fmt::format("RESULTS AT STEP {}", step));
        WriteStepResults(header_, results);
    }
    if (const RunEnd end = EndUnlessNormal(parts_.report.Result())) return end;
    // An interval of 0 records every step here, whereas a damage interval of 0 writes no report. A
    // peak step may get this record besides its own.
    if (!IsEvery(std::max<int>(header_.outputInterval, 1), step)) return {};
    return EndUnlessNormal(results.WriteStepRecord(StepRecordKind::Step));
}

RunEnd StepLoop::CheckLimits() const {
    // Tested first, so a time history that exceeds a limit in its last step still ends normally.
    if (header_.IsTimeHistory() && header_.currentStep >= header_.stepTotal) return Kv2Message::NormalEnd;
    if (ExceedsDisplacementLimit(run_) || ExceedsDriftLimit(run_)) return Kv2Message::DisplacementLimit;
    if (HasFailed(run_, DampingFlag::StopAtColumnFailure, MemberKind::Column)) return Kv2Message::ColumnFailure;
    if (HasFailed(run_, DampingFlag::StopAtWallFailure, MemberKind::Wall)) return Kv2Message::WallFailure;
    return {};
}

void StepLoop::CommitStates() {
    // The copy must be at least as long as the state memory, since nothing here checks its length.
    if (!committedStates_.empty()) std::ranges::copy(run_.model.hdStates, committedStates_.begin());
}

RunEnd StepLoop::FollowModes() {
    if (!header_.IsNonlinear() || !parts_.modes.IsAvailable() || !IsEvery(header_.modeInterval, header_.currentStep)) {
        return {};
    }
    // Modes are extracted either because they are to be recorded or because damping depends on
    // them and the stiffness has changed since.
    if (!RecordsModesInSteps(header_, run_.options) && !(stiffnessChangedSinceModes_ && DampingFollowsModes(header_)))
        return {};

    // Cleared before the extraction, so an attempt that gives no modes is not repeated for damping
    // until the stiffness changes again.
    stiffnessChangedSinceModes_ = false;
    const Kv2Message result = parts_.modes.ExtractModes(RunStage::DuringSteps);
    if (ModeAnalysis::IsError(result)) return result;
    if (ModeAnalysis::GaveModes(result) && header_.IsTimeHistory() && DampingFollowsModes(header_)) {
        parts_.report.Write(fmt::format("\n\nDAMPING CALCULATED AT STEP {}", header_.currentStep));
        Damping(run_, parts_.modes.Modes(), parts_.report).ComputeProportionalDamping();
    }
    return {};
}

void StepLoop::FollowEccentricity() {
    // With three values, indexes 0 to 2 wait for the trigger; from 3 on, the output steps of a
    // monotonic analysis decide.
    if (header_.eccentricityIndex < header_.eccentricityValues.size()) {
        if (!parts_.stories.CheckEccentricityTrigger()) return;
    } else {
        if (!IsOutputStep() || !header_.IsMonotonic() || !header_.HasStoryEccentricity()) return;
        parts_.report.BeginSection(fmt::format("STORY ECCENTRICITY AT STEP {}", header_.currentStep));
    }
    parts_.ReportEccentricity(RunStage::DuringSteps);
}

RunEnd StepLoop::PollUser() const {
    // Asked last in the step, when the states are committed, so a stop falls between whole steps.
    if (!host_.EscapePressed()) return {};
    const std::string question =
        fmt::format("Finised calculation steps = {}\nDo you want to stop now?", header_.currentStep);
    if (!host_.Confirm("KOVRA Stop and Restart", question)) return {};
    run_.log.ToCallback("\nPreparing to stop (backup KOVRA data) ......");
    return Kv2Message::StoppedByUser;
}

}  // namespace kovra::kv2
