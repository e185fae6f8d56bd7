#pragma once

#include "formats/model_header.h"
#include "shared/control/analysis_rules.h"

namespace kovra::kv1 {

/// Settles what follows from the kind of analysis (directions, the displacement limit of a pushover, the order of
/// the eccentricity values) and names the analysis in `analysisText`. The loading steps must have been read, and the
/// header's `floorCount` be known.
void ComposeAnalysisName(ModelHeader& header);

/// A pushover whose stories hold no drift limit of its own stops at the default relative limit, as far as
/// `ComposeAnalysisName` could not tell before the stories were known.
void SettleDefaultPushoverLimit(ModelHeader& header);

}  // namespace kovra::kv1
