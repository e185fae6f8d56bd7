/*
 * Returns the items of a sketch on which nothing has been drawn.
 */
#include "main/project/hd_graph_sketch.h"

namespace kovra::app {

std::vector<HdItem> DrawShearSpringGraph(const HdRecord& record, const HdGraphLayout& layout) {
    HdSketch sketch(layout);
    (void)record;
    return sketch.Take();
}

}  // namespace kovra::app
