#pragma once

#include "formats/model.h"
#include "shared/geometry/structure_index.h"

namespace kovra::kv1 {

/// Adds to the three weights of the nodes what the load cases with a weight factor put on them downwards, with every
/// member taken as simply supported. Floor loads and the weight of the members count in full, whatever that factor is.
/// The rigid zones are lengths.
void CollectNodeWeights(Model& model, const StructureIndex& index);

}  // namespace kovra::kv1
