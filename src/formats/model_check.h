#pragma once

#include <optional>
#include <string>

#include "formats/model.h"

// The checks of a model that comes from a file. Code that works on a model that has passed them may use its
// counts, offsets and indices as they are. The header's counts must agree with the blocks (`UpdateCounts`).

namespace kovra {

/// The first thing found wrong, in words; nothing when all is sound.
using ModelFault = std::optional<std::string>;

/// The units exist, and no count, length or position is negative.
ModelFault FindHeaderFault(const ModelHeader& header);

/// The header, and every reference within the data block. What KV1 derives is checked only with
/// `StatusFlag::PreparedData`, because editing a model leaves it stale.
ModelFault FindDataBlockFault(const ModelHeader& header, const DataBlock& block);

/// The data block, and the references from and to the sections, materials and loads. Whether the sections fit a
/// material table is for its owner to ask (`SectionsFitMaterialTable`).
ModelFault FindModelFault(const Model& model);

/// What an analysis, or the reading of its results, needs beyond a sound data block: the numbering of the DOFs,
/// the hysteresis states and the mass, whatever the status bits claim.
ModelFault FindAnalysisFault(const ModelHeader& header, const DataBlock& block);

}  // namespace kovra
