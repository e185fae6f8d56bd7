#pragma once

#include <array>
#include <span>

#include "formats/model.h"

namespace kovra {

/// The seismic weight of the structure in X, Y and Z: the weights of the nodes, supernodes included, in those
/// translations that move by their own equation or by that of an identical node. A super-coupled node's weight is
/// its supernode's.
std::array<float, 3> SeismicWeights(std::span<const NodeRecord> nodes);

/// Whether the analysis finds no seismic weight in a direction that it needs one in (`header.totalWeight`): that of a
/// ground motion, that of the loading of a mode pushover, or, for an automatic loading by base shear, both horizontal
/// ones at once. The data preparation stops there.
bool LacksSeismicWeight(const ModelHeader& header);

}  // namespace kovra
