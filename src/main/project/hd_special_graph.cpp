/*
 * Defines the drawings of the special and damper models, which add nothing to the sketch.
 */
#include "main/project/hd_uniaxial_drawings.h"

namespace kovra::app {

void DrawSpecialModel(const HdRecord& record, HdSketch& sketch) {
    (void)record;
    (void)sketch;
}

void DrawDamperModel(const HdRecord& record, HdSketch& sketch) {
    (void)record;
    (void)sketch;
}

}  // namespace kovra::app
