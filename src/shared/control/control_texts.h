#pragma once

#include <span>
#include <string>
#include <vector>

#include "formats/event_data.h"
#include "formats/model_header.h"

// Control data that the source data file and KV1's report spell alike. No text has a line break.

namespace kovra {

/// "C1=1.2LA+0.5LB /d".
std::string CombinationText(const LoadCombination& combination);

/// "MS element (0.0001, 0.05) equilibration step = 20"; empty when the header gives none of the three values.
std::string MsElementText(const ModelHeader& header);

/// The ratios, separated by commas, ten in a text; the last text takes up to twelve.
std::vector<std::string> ModeDampingTexts(std::span<const float> ratios);

}  // namespace kovra
