/*
 * Builds a graph that holds a single label, the record's name, placed just below the frame height.
 */
#include "main/project/hd_graph_sketch.h"

namespace kovra::app {

std::vector<HdItem> DrawUniaxialGraph(const HdRecord& record, const HdGraphLayout& layout) {
    HdSketch sketch(layout);
    sketch.Label(std::string(record.name.View()), {8, double(sketch.FH() + 4)});
    return sketch.Take();
}

}  // namespace kovra::app
