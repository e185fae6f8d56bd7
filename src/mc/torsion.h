#pragma once

#include "mc/shear.h"

namespace kovra::mc {

/// Torque against twist per unit length. The areas of the section resist side by side: concrete as a thin-walled
/// tube until it cracks and as a space truss afterwards, steel with its plastic torsional modulus.
Backbone AnalyseTorsion(const SectionInputs& inputs);

}  // namespace kovra::mc
