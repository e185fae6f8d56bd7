#pragma once

// The orders in which a model keeps its floors and frames, restored after an edit. Every reference moves with the
// record that it names.

#include "formats/model.h"

namespace kovra::app {

/// From the highest level down. True when a floor took another place.
bool SortFloorsByLevel(Model& model);
/// The X frames, then the others, each group by ascending position. True when a frame took another place.
bool SortFrames(Model& model);

}  // namespace kovra::app
