#pragma once

#include "formats/model.h"
#include "kv1/report/report_writer.h"

namespace kovra::kv1 {

/// Stores in the header the sizes of KV2's work memory and of its results. False when one is too large to be stored.
[[nodiscard]] bool ComputeMemorySizes(Model& model);

/// Writes the closing lines of the report: those sizes, and the tolerances of a nonlinear model.
void EchoMemorySizes(const ModelHeader& header, ReportWriter& report);

}  // namespace kovra::kv1
