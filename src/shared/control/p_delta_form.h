#pragma once

#include <cstddef>

#include "formats/model_header.h"

namespace kovra {

/// Whether a P-Delta form acts on a model with this many floors. The equivalent-load form turns the weights above each
/// story and its drift into lateral loads on the floors, so a model without floors has nothing for it to act on: the
/// data preparation leaves the effect out, with its warning. The other forms act through the members.
bool PDeltaFormActs(AnalysisFlag form, std::size_t floorCount);

/// The message of a P-Delta form chosen for a model that it cannot act on.
inline constexpr const char* kPDeltaNeedsFloors = "P-Delta in equivalent load needs floors!";

}  // namespace kovra
