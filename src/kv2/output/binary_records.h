#pragma once

#include <cstdint>
#include <span>

#include "formats/results/result_record.h"
#include "kv2/run_context.h"
#include "kv2/solver/mode_extractor.h"

// Each fills a record of the binary results file, which has been laid out for its head. They throw `RunError` where
// the header's counts contradict the model.
namespace kovra::kv2 {

/// A step or peak record; `dofs` are the `RecordDofs` of its kind.
void FillStepRecord(const RunContext& run, std::span<const std::int32_t> dofs, ResultRecord& record);
/// An extreme or max~min record.
void FillExtremeRecord(const RunContext& run, ResultRecord& record);
/// Modes that the structure does not have stay zero, and so do the damping factors.
void FillModeRecord(const ModeExtractor& modes, ResultRecord& record);
/// `values` are the blocks that follow the floor and story results.
void FillEccentricityRecord(const RunContext& run, std::span<const float> values, ResultRecord& record);

}  // namespace kovra::kv2
