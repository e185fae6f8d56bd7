#pragma once

#include "formats/kv2_options.h"
#include "kv2/elements/element_groups.h"
#include "kv2/solver/ldu_solver.h"
#include "kv2/state/work_memory.h"

namespace kovra::kv2 {

/// The moments of a run at which modes or story eccentricities are computed.
enum class RunStage { Unloaded, BeforeSteps, AfterSteps, DuringSteps };

/// The structure under analysis, as the drivers, the responses and the writers see it. All of it outlives them and
/// never moves, so each may keep a copy.
struct RunContext : ElementContext {
    const WorkMemory& memory;
    LduSolver& solver;
    const ElementGroups& groups;
    Kv2Options options{};

    bool Has(Kv2Option option) const { return options.Has(option); }
};

}  // namespace kovra::kv2
