#pragma once

#include "formats/member_forces.h"
#include "formats/model.h"
#include "kv2/solver/dof_map.h"
#include "kv2/solver/skyline_assembler.h"
#include "kv2/state/run_log.h"
#include "kv2/state/run_vectors.h"

namespace kovra {
class HdStateManager;
}

namespace kovra::kv2 {

/// What an element group works with; each group keeps a copy. All of it outlives the groups and never moves.
///
/// The driver may restore member records, element data, states and forces between passes (a new load combination,
/// rebuilt hysteresis data), but always in place. So a group may keep references to them, and whatever follows from
/// geometry alone, such as gradients. It keeps nothing that changes during a run: that must be in the model or in
/// `memberForces`, which are all that a stopped run or a finished event stores of the elements.
struct ElementContext {
    Model& model;
    HdStateManager& hysteresis;
    const DofMap& dofs;
    SkylineAssembler& assembler;
    RunLog& log;
    /// Elements only read these: `increment`, and in a dynamic step `velocity` and `acceleration`.
    const RunVectors& vectors;
    /// The initial forces are only read; they are zero in a run without static loads.
    const MemberForceAreas& memberForces;

    const ModelHeader& Header() const { return model.header; }
    const NodeRecord& Node(int index) const { return model.nodes.at(index); }

    /// Before the first step; a load combination counts as this too. The members that `AddInitialForceStiffness`
    /// has stiffened must then feel the extra force.
    bool InInitialLoad() const { return model.header.currentStep == 0; }
    /// The one state update in which the components take up their initial forces.
    bool InFirstIteration() const { return InInitialLoad() && model.header.Iteration() == 0; }
};

}  // namespace kovra::kv2
