#pragma once

#include "formats/model_header.h"

namespace kovra::kv1 {

/// Settles what follows from the kind of analysis (directions, the displacement limit of a pushover, the order of
/// the eccentricity values) and names the analysis in `analysisText`. The loading steps must have been read, and the
/// header's `floorCount` be known.
void ComposeAnalysisName(ModelHeader& header);

/// "+X", "+Y", "-X" or "-Y"; empty for a direction along no axis.
std::string_view AxisDirectionText(float degrees);

}  // namespace kovra::kv1
