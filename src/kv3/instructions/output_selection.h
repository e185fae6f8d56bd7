#pragma once

#include <optional>

#include "formats/model.h"
#include "formats/results/output_instructions.h"
#include "kv3/instructions/output_descriptor.h"

namespace kovra::kv3 {

/// What an output line asks of this model. Nothing when the line is not accepted: its kind is unknown or absent, or
/// none of its options or items exists.
std::optional<OutputDescriptor> DescribeOutput(const OutputInstruction& line, const Model& model,
                                               const OutputSettings& settings);

/// Whether a mode record of the run has damping factors.
bool RecordsModeDamping(const ModelHeader& header);

}  // namespace kovra::kv3
