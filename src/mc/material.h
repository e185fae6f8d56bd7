#pragma once

#include <limits>

#include "formats/hd/multi_spring_record.h"
#include "formats/material_table.h"
#include "formats/units.h"
#include "mc/stress_strain_curve.h"

namespace kovra::mc {

/// Where one side of a material ends its elastic work: steel yields, concrete cracks or reaches its strength.
/// A side that carries nothing has no limit.
struct MaterialLimit {
    double strain = std::numeric_limits<double>::infinity();  ///< magnitude
    double stress = 0;                                        ///< magnitude
};

/// What the section analyses need of the material of a group of fibres.
struct Material {
    bool isSteel;
    double youngModulus;
    MaterialLimit compression;
    MaterialLimit tension;
    StressStrainCurve curve;  ///< under growing strain; concrete is taken as cracked and carries no tension
};

/// The material of a multi-spring group in stress form: the skeleton of its hysteresis rule, confinement included.
Material MaterialOf(const SpringGroup& group);

/// The tensile strength of a concrete as a magnitude, in the model's units; 0.33 sqrt(fc) in N/mm² where the
/// material gives none.
double TensileStrength(const MaterialRecord& concrete, UnitScale toNewtonMillimetre);

}  // namespace kovra::mc
