/*
 * Solves each fixed load combination from the unloaded state and writes its results. For every
 * combination the state is restored and loaded, [K] is formed, tolerances are derived from the
 * load, and the solution is repeated until the forces balance or the iterations run out. The steps
 * share the unbalance vector, which holds the load at first and then what is still out of balance,
 * so their order matters. The flexibility matrix comes after all combinations, because it may
 * reset the structure and form [K] again.
 */
#include "kv2/analysis/load_combination.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "kv2/analysis/diagnostics.h"
#include "kv2/analysis/limited_supports.h"
#include "kv2/analysis/nodal_balance.h"
#include "kv2/analysis/timer.h"
#include "shared/hysteresis/state_manager.h"
#include "shared/names/dof_names.h"

namespace kovra::kv2 {
namespace {

constexpr int kDefaultIterationLimit = 100;
constexpr double kToleranceOfLoad = 0.001;
constexpr double kForceToleranceWithoutLoad = 0.1;

/// The first corrections are small, so that the members find their directions of loading before they move far.
constexpr double kFirstShare = 0.001;
constexpr double kShareGrowth = 4.0;

// Clears the hysteresis states along with the member forces, and for active multi-spring walls the
// target moments and axial forces too, so that no part of the initial forces is left to act.
void RemoveInitialForces(const RunContext& run) {
    Model& model = run.model;
    run.hysteresis.ResetAllStates();
    for (BeamRecord& beam : model.beams) beam.forces = {};
    for (ColumnRecord& column : model.columns) column.forces = {};
    for (const WallRecord& wall : model.walls) {
        if (!IsActive(wall) || !wall.flags.Has(WallFlag::MultiSpring)) continue;
        WallMsBlock& block = model.elementData.MsBlock(wall);
        block.targetMoment = block.targetAxial = {};
    }
}

}  // namespace

// `unloaded_` is taken from the model here, so the object must be built before anything loads the
// structure.
LoadCombinations::LoadCombinations(const RunContext& run, ReportFile& report, File& binaryFile)
    : run_(run),
      header_(run.model.header),
      report_(report),
      unloaded_(run.model),
      equilibrium_(run),
      responses_(run),
      results_(run, report, binaryFile),
      records_(run, binaryFile) {}

void LoadCombinations::RunLoadCombination() {
    header_.currentStep = 0;
    for (std::size_t index = 0; index < run_.model.combinations.size(); ++index) {
        run_.log.PrintProgress("\nAnalysis for " + run_.model.combinations[index].Title());
        // Loading comes before the formation, because it resets the limited supports and thereby
        // settles which DOFs are fixed and which gap springs act.
        ApplyLoad(index);
        FormStiffness(index == 0);
        PrescribeDisplacements(run_);
        // Must be taken before the first solution, while the unbalance still shows the full load.
        const ForceAndMoment tolerances = Tolerances();
        Solve(tolerances);
        WriteResults(index, tolerances);
    }
    if (run_.Has(Kv2Option::FlexibilityMatrix) && !run_.Has(Kv2Option::NoBinaryResults) &&
        header_.supernodeCount != 0) {
        WriteFlexibilityMatrix();
    }
}

void LoadCombinations::ApplyLoad(std::size_t index) {
    const Model& model = run_.model;
    const auto load = LoadVectorAt(header_, model.loadVectors, index);
    if (load.externalForce.empty() || !header_.HasStaticLoads()) throw RunError(Kv2Message::DataFileAccessError);

    // State values, increments and the iteration count are cleared along with the restored
    // records, or the combination would start from the end of the one before.
    unloaded_.Restore(run_.model);
    std::ranges::fill(run_.memory.StateFloats(), 0.0F);
    std::ranges::fill(run_.vectors.increment, 0.0);
    header_.Iteration() = 0;
    if (header_.HasInitialForces()) {
        const bool keeps = model.combinations[index].options.Has(CombinationOption::InitialForce);
        // Decided per combination: one that does not include the initial forces must start without
        // them.
        keeps ? BalanceInitialForces(run_) : RemoveInitialForces(run_);
    }
    ApplyLoadVector(run_, load);
    // Comes last, since it clears or adds to the unbalance that the load vector has just filled.
    ResetLimitedSupports(run_);
}

/// The formation also prepares the restored records. A linear structure gets the same [K] each time, and keeps the
/// factors of the first.
void LoadCombinations::FormStiffness(bool isFirst) {
    const Timer timer(header_.cpuTimes.stiffness);
    equilibrium_.FormStructureStiffness(UnderStaticLoad(header_));
    equilibrium_.AddInitialForceStiffness(+1);
    if (!isFirst && !header_.IsNonlinear()) {
        run_.solver.FindFirstChangedEquation();
        // Overrides what the call above found. The equation count lies one past the last index, so
        // no equation counts as changed.
        header_.firstChangedEquation = header_.equationCount;
        return;
    }
    if (run_.Has(Kv2Option::PrintStiffnessMatrix)) PrintSkylineMatrix(run_, report_, PrintedMatrix::Stiffness);
    AbortOnFailure(equilibrium_.CheckFormation());
}

/// A share of the largest load, unless the header's tolerances are stricter.
ForceAndMoment LoadCombinations::Tolerances() const {
    const ForceAndMoment load = equilibrium_.LargestUnbalance();
    // A largest force of 500 gives 0.5. Without any moment, and with a mean member length of 4,
    // the moment tolerance becomes 0.5 * 4 = 2. With no load at all the two are 0.1 and 0.4.
    const double force = load.force != 0.0 ? kToleranceOfLoad * load.force : kForceToleranceWithoutLoad;
    const double moment = load.moment != 0.0 ? kToleranceOfLoad * load.moment : force * header_.meanMemberLength;
    const auto stricter = [](double derived, double given) {
        // A header value of 0 sets no bound, and one above the derived value has no effect: 0.2
        // against 0.5 gives 0.2, but 0.8 gives 0.5.
        return given != 0.0 ? std::min(derived, given) : derived;
    };
    return {stricter(force, header_.unbalancedForceTol), stricter(moment, header_.unbalancedMomentTol)};
}

/// A combination that does not converge is taken as it is; its results list what is out of balance.
void LoadCombinations::Solve(ForceAndMoment tolerances) {
    const int limit = header_.iterationLimit != 0 ? header_.iterationLimit : kDefaultIterationLimit;
    // The first solution takes the full load. The corrections after it take 0.001, 0.004, 0.016,
    // 0.064 and 0.256 of the unbalance, and from the sixth on all of it.
    for (double share = kFirstShare;; share = std::min(kShareGrowth * share, 1.0)) {
        AbortOnFailure(equilibrium_.IterateUnderStaticLoad());
        run_.solver.FindFirstChangedEquation();
        ++header_.Iteration();
        if (run_.Has(Kv2Option::UnbalanceReport)) CheckUnbalancedForces(run_, report_);
        // A linear structure is done after one solution. With a limit of 100, a nonlinear one
        // stops after solution 101, that is after 100 corrections. Leaving here, before the
        // scaling, keeps the unbalance whole.
        if (!header_.IsNonlinear() || header_.Iteration() > limit || equilibrium_.IsBalanced(tolerances)) return;

        run_.log.PrintProgress(fmt::format("\n{}-iteration for nonlinearity", header_.Iteration()));
        equilibrium_.ScaleUnbalance(share);
        // Comes after the scaling, so that a DOF beyond its stop is taken back all the way and not
        // just by the share.
        MoveChangedSupports(run_);
    }
}

void LoadCombinations::WriteResults(std::size_t index, ForceAndMoment tolerances) {
    // Reactions, responses and member forces are brought up to date before any result is written.
    ComputeSupportReactions(run_);
    responses_.CollectStepResponses();
    equilibrium_.UpdateMemberForces(MemberForceStage::Combination);

    const Timer timer(header_.cpuTimes.output);
    const LoadCombination& combination = run_.model.combinations[index];
    report_.Write("\n\nLoad combination " + combination.Title());
    results_.WriteElementResults(Ductilities::Omit);
    results_.WriteNodeResults(combination.options.Has(CombinationOption::NodeDisplacements));
    if (header_.floorCount != 0) results_.WriteStoryResults();
    if (header_.IsNonlinear()) {
        CheckUnbalancedForces(run_, report_);
        results_.WriteDamageReport();
    }
    // A failed report stops the run before the binary record of this combination is written.
    AbortOnFailure(report_.Result());
    AbortOnFailure(records_.WriteCombinationRecord(index, tolerances.force, tolerances.moment));
}

void LoadCombinations::WriteFlexibilityMatrix() {
    const Model& model = run_.model;
    run_.log.ProgressToCallback("\nCalculating reduced flexibility matrix....");
    // After a linear run the factors of the last solution still hold. A nonlinear structure has
    // changed its stiffness under load, and without combinations nothing has been factored, so
    // both need the unloaded [K].
    if (header_.IsNonlinear() || model.combinations.empty()) {
        unloaded_.Restore(run_.model);
        ResetLimitedSupports(run_);
        equilibrium_.FormStructureStiffness(UnderStaticLoad(header_));
        AbortOnFailure(equilibrium_.CheckFormation());
        AbortOnFailure(equilibrium_.DecomposeStiffness());
    }

    std::vector<int> equations;
    for (int i = 0; i < header_.independentDofCount; ++i) {
        if (model.dofFlags[i].Has(DofFlag::Supernode)) equations.push_back(i);
    }
    report_.Write("\n\nReduced flexibility matrix:");
    std::vector<float> flexibility;
    for (int row = 0; int loaded : equations) {
        std::vector<double> solution(header_.independentDofCount);
        // A unit load on one equation makes the solution that equation's column of the flexibility
        // matrix.
        solution[loaded] = 1.0;
        run_.solver.SolveLduInPlace(solution);
        report_.Write(fmt::format("\n{}({}){}:", ++row, model.nodes[model.dofNodes[loaded]].Name(),
                                  DofText(model.dofFlags[loaded].Dofs())));
        for (int measured : equations) {
            report_.Write(fmt::format(" {:+.4e}", solution[measured]));
            // The values are stored loaded equation by loaded equation. With 3 equations there are
            // 9, and index 5 is the load on the second measured at the third.
            flexibility.push_back(static_cast<float>(solution[measured]));
        }
    }
    AbortOnFailure(records_.WriteFlexibilityBlock(equations, flexibility));
}

}  // namespace kovra::kv2
