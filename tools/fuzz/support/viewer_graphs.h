#pragma once

#include "viewer/data/graph.h"

namespace kovra::fuzz {

/// Loads the graph as its window would, and then goes over all that the window draws and animates.
void DrawAndAnimate(viewer::Graph& graph);

}  // namespace kovra::fuzz
