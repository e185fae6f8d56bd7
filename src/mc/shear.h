#pragma once

#include "formats/material_table.h"
#include "mc/backbone.h"
#include "mc/layered_section.h"
#include "mc/shear_strength.h"

namespace kovra::mc {

/// A section with what its shear and torsion strengths depend on, all in the model's units.
struct SectionInputs {
    const Section& section;
    const SectionDataHead& options;
    const MT_table& table;
    UnitScale toNewtonMillimetre;
};

/// Force against shear strain along `direction`, across which `layers` are cut. `GA` is the elastic stiffness.
Backbone AnalyseShear(const SectionInputs& inputs, const LayeredSection& layers, Direction direction,
                      const ShearLoading& loading, double GA);

/// The same for the panel of a beam-column joint that has this section.
Backbone AnalysePanel(const SectionInputs& inputs, const LayeredSection& layers, Direction direction, double GA);

}  // namespace kovra::mc
