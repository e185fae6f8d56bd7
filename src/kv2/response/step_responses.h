#pragma once

#include "kv2/run_context.h"

namespace kovra::kv2 {

/// Turns the current displacements and forces into the floor and story results of `WorkMemory::stories`.
class StepResponses {
public:
    explicit StepResponses(const RunContext& run);

    /// Does nothing in a model without floors.
    void CollectStepResponses();

private:
    RunContext run_;
};

}  // namespace kovra::kv2
