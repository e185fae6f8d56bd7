/*
 * Draws a single text label when the view has no valid section scale, and otherwise returns an
 * empty sketch.
 */
#include "main/project/hd_graph_sketch.h"

namespace kovra::app {

std::vector<HdItem> DrawMultiSpringGraph(const HdRecord& record, const HdGraphLayout& layout,
                                         const MultiSpringGraphView& view) {
    HdSketch sketch(layout);
    (void)record;
    if (!view.sectionScaleValid) sketch.Label(std::string(kNoSectionImageText), {8, 8});
    return sketch.Take();
}

}  // namespace kovra::app
