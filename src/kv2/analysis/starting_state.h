#pragma once

#include "formats/run_state.h"

#include "formats/load_vectors.h"
#include "kv2/run_context.h"

// The state with which an analysis begins. What a file fails to hold is thrown as `RunError`.

namespace kovra::kv2 {

/// The members' records, element data and states at one moment.
class MemberSnapshot {
public:
    explicit MemberSnapshot(const Model& model);

    /// In place, so that the element groups' references hold. [K] must be formed anew afterwards.
    void Restore(Model& model) const;

private:
    DataBlock saved_;
};

/// Makes the forces that the members have before any load a part of the external force, so that they are in
/// equilibrium as they stand. The members' own loads must not have been set yet, or they would be balanced too.
void BalanceInitialForces(const RunContext& run);

/// Adds a load to the external force, and takes its other parts into the run's vectors.
void ApplyLoadVector(const RunContext& run, const LoadVectorParts<const float>& load);

/// For an analysis that starts from the unloaded structure: the initial forces, the static load and the unit load.
/// `project` is the run's own model, unless that is an event's.
void ReadStartingLoads(const RunContext& run, const Model& project);

void ReadUnitLoad(const RunContext& run, const Model& project);

/// Whether the run takes its unit load from the project's file.
bool NeedsStoredUnitLoad(const ModelHeader& header);

/// Whether a dynamic event takes over the velocities and accelerations of its base event.
inline bool ContinuesMotion(const ModelHeader& header) {
    return header.IsDynamic() && header.ContinuesEvent() && header.Has(StatusFlag::ContinualInput);
}

void TakeRestartState(const WorkMemory& memory, const RunState& state);

/// Takes the end state of the base event, whose header is given.
void TakeEventEndState(const RunContext& run, const ModelHeader& base, const RunState& state);

RunState RestartStateOf(const WorkMemory& memory);
RunState EventEndStateOf(const WorkMemory& memory);

}  // namespace kovra::kv2
