#pragma once

#include <string_view>

#include "kv1/source/stage_context.h"

// A loading point ties a column of the LD file, or of the RD, RA and RV files, to a DOF.

namespace kovra::kv1 {

/// Reads the model's points, from its only event or else from the loading point section, and lists them.
void ReadLoadingPoints(const StageContext& context);

/// Gives an event the points of its section, and lists them; failing those the model's, and failing those too it
/// keeps its own.
void ReadEventLoadingPoints(const StageContext& context, SectionOffset section, const ModelHeader& header,
                            EventData& event);

/// Gives the points of the model, or of one of its events, their DOF numbers, and checks them against the input
/// files. A load that rises and falls makes the header no longer `Monotonic`. False when the analysis cannot run.
[[nodiscard]] bool CheckLoadingPoints(const Model& model, ModelHeader& header, EventData& event, MessageLog& log);

}  // namespace kovra::kv1
