#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kv2/run_context.h"
#include "platform/file.h"

namespace kovra::kv2 {

/// The binary results file of a static analysis of fixed load (formats/results/combination_record.h).
class CombinationWriter {
public:
    /// Begins the file. When that is not open, nothing is written and all succeeds.
    CombinationWriter(const RunContext& run, File& file);

    /// The current state as the next combination's. These two return `OutputError` or `NormalEnd`.
    Kv2Message WriteCombinationRecord(std::size_t index, double forceTolerance, double momentTolerance);
    /// `flexibility` has a row and a column for each of the equations.
    Kv2Message WriteFlexibilityBlock(std::span<const int> equations, std::span<const float> flexibility);

private:
    void WriteFixedEndForces();
    void WriteMemberRows();
    void WriteNode(const NodeRecord& node, double forceTolerance, double momentTolerance);
    void WriteFloors();
    void WriteStories();

    RunContext run_;
    File& file_;
    std::vector<std::uint32_t> offsets_;
};

}  // namespace kovra::kv2
