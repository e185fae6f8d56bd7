/*
 * Sets up the forces, loads and motion from which an analysis starts, and packs the end state that
 * a later run or event takes over. A fresh start goes through `ReadStartingLoads`; other starts
 * take a stored `RunState`, whose layout the functions at the end of the file write. Blocks of
 * fixed length are copied only when both sizes agree, so a file that does not fit the model ends
 * in a `RunError`.
 */
#include "kv2/analysis/starting_state.h"

#include <algorithm>
#include <tuple>

#include "kv2/analysis/equilibrium.h"
#include "kv2/analysis/limited_supports.h"
#include "kv2/analysis/nodal_balance.h"

namespace kovra::kv2 {
namespace {

// Ties references, so one assignment copies every listed container. Saving and restoring share
// this list: a new kind of member state must be added here, or a restore would leave it as the
// analysis changed it.
auto MemberState(auto& block) {
    return std::tie(block.beams, block.columns, block.walls, block.shearElements, block.links, block.cables,
                    block.springs, block.isolators, block.panels, block.elementData, block.hdStates);
}

void Require(bool fits) {
    if (!fits) throw RunError(Kv2Message::IncorrectDataFile);
}

void CopyWhole(const auto& from, auto to) {
    Require(from.size() == to.size());
    std::ranges::copy(from, to.begin());
}

}  // namespace

MemberSnapshot::MemberSnapshot(const Model& model) {
    MemberState(saved_) = MemberState(model);
}

void MemberSnapshot::Restore(Model& model) const {
    MemberState(model) = MemberState(saved_);
}

void BalanceInitialForces(const RunContext& run) {
    // The copy overwrites the external force, so it must come before any load is added. Afterwards
    // external less restoring force is zero in every equation.
    Equilibrium(run).AssembleRestoringForces();
    std::ranges::copy(run.vectors.restoringForce, run.vectors.externalForce.begin());
}

void ApplyLoadVector(const RunContext& run, const LoadVectorParts<const float>& load) {
    const RunVectors& vectors = run.vectors;
    // The transform takes its length from the external force alone, so a shorter load would be
    // read past its end.
    Require(load.externalForce.size() == vectors.externalForce.size());
    std::ranges::transform(vectors.externalForce, load.externalForce, vectors.externalForce.begin(), std::plus());
    CopyWhole(load.rightHandSide, vectors.unbalance);
    // The reactions' vector holds the prescribed displacements until `PrescribeDisplacements` has
    // used them.
    CopyWhole(load.prescribed, vectors.supportReactions);
    CopyWhole(load.memberForces, run.memory.memberForceBlock);
}

void ReadStartingLoads(const RunContext& run, const Model& project) {
    if (run.Header().HasInitialForces()) BalanceInitialForces(run);
    if (run.Header().HasStaticLoads()) {
        Require(project.header.HasStaticLoads());
        ApplyLoadVector(run, LoadVectorAt(project.header, project.loadVectors));
    }
    if (NeedsStoredUnitLoad(run.Header())) ReadUnitLoad(run, project);
}

// A multi-event automatic loading with floor lateral loads forms its own unit load; other analyses
// with a load pattern must find it stored.
bool NeedsStoredUnitLoad(const ModelHeader& header) {
    const bool formedInRun =
        header.IsAutomaticLoading() && header.IsMultiEvent() && header.Has(AnalysisFlag::FloorLateralLoad);
    return header.UsesLoadPattern() && !formedInRun;
}

void ReadUnitLoad(const RunContext& run, const Model& project) {
    CopyWhole(UnitLoadVector(project.header, project.loadVectors), run.vectors.unitLoad);
}

void TakeRestartState(const WorkMemory& memory, const RunState& state) {
    CopyWhole(state.floats, memory.SavedFloats());
    CopyWhole(state.doubles, memory.SavedDoubles());
}

void TakeEventEndState(const RunContext& run, const ModelHeader& base, const RunState& state) {
    const ModelHeader& header = run.Header();
    const WorkMemory& memory = run.memory;
    // Vectors are taken over by position, so both events must number their equations alike.
    Require(base.dofCount == header.dofCount && base.equationCount == header.equationCount &&
            base.independentDofCount == header.independentDofCount);
    std::copy_n(state.floats.begin(), std::min(state.floats.size(), memory.StateFloats().size()),
                memory.StateFloats().begin());

    const std::span<const double> doubles = state.doubles;
    // The doubles hold the motion first and the damping matrix behind it, as `EventEndStateOf`
    // packs them. With 300 motion values in a state of 1000, the damping gets the last 700. The
    // limit keeps the split inside a state that is too short, and the copies then reject it by
    // size.
    const std::size_t motion = std::min<std::size_t>(MotionDoubles(base), doubles.size());
    if (header.Has(StatusFlag::InheritDamping) && header.HasDampingMatrix()) {
        CopyWhole(doubles.subspan(motion), memory.matrices.damping.Values());
    }
    if (ContinuesMotion(header)) return CopyWhole(doubles.first(motion), memory.MotionState());

    // Without inherited motion, the unbalanced force is formed anew from the forces taken over,
    // and the supports are then treated on top of it, so this loop must come first.
    for (int i = 0; i < header.independentDofCount; ++i) run.vectors.unbalance[i] = NetForce(run, i);
    ApplyLimitedSupportForces(run);
    MoveChangedSupports(run);
}

RunState RestartStateOf(const WorkMemory& memory) {
    return {{memory.SavedFloats().begin(), memory.SavedFloats().end()},
            {memory.SavedDoubles().begin(), memory.SavedDoubles().end()}};
}

RunState EventEndStateOf(const WorkMemory& memory) {
    RunState state{{memory.StateFloats().begin(), memory.StateFloats().end()},
                   {memory.MotionState().begin(), memory.MotionState().end()}};
    const std::span<const double> damping = memory.matrices.damping.Values();
    // Appended behind the motion, where `TakeEventEndState` splits the block; changing the order
    // here means changing it there.
    state.doubles.insert(state.doubles.end(), damping.begin(), damping.end());
    return state;
}

}  // namespace kovra::kv2
