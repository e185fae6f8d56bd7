#pragma once

#include <string_view>

#include "formats/model.h"
#include "kv3/messages.h"

namespace kovra::kv3 {

/// Gives a run its own model: a copy of the one that the caller lends or, without one, that of the binary data file.
/// Either is checked. `Completed` when it has results that can be output.
Kv3Message ReadDataFileHeader(std::string_view dataFile, const ModelHeader* lentHeader, const DataBlock* lentBlock,
                              Model& model);

}  // namespace kovra::kv3
