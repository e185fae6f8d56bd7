#pragma once

#include "mc/backbone.h"
#include "mc/layered_section.h"

namespace kovra::mc {

/// Force against shortening: linear to a third of the squash load with concrete, and to all of it in steel.
Backbone AnalyseCompression(const LayeredSection& section);

/// Force against lengthening: the concrete cracks, then the steel yields. Plain concrete holds its cracking load.
Backbone AnalyseTension(const LayeredSection& section);

/// The least radius of gyration, from the section cut across x, across y, and across the diagonal between them.
double LeastRadiusOfGyration(const LayeredSection& acrossX, const LayeredSection& acrossY,
                             const LayeredSection& acrossDiagonal);

}  // namespace kovra::mc
