#pragma once

#include <vector>

#include "formats/hd/hd_record.h"

namespace kovra {

/// What a parameter of a U-type record measures. The units of the first three depend on the component it serves:
/// the strength of a flexural spring is a moment, and its stiffness a rigidity EI.
enum class HdDimension {
    Strength,
    Stiffness,
    Deformation,  ///< strength / stiffness
    Length,
    Area,
    Modulus,  ///< stiffness / length
    AxialForce,
    StrengthPerAxialForce,
    StrengthPerAxialForceSquared,
};

struct HdUnitWord {
    float* value;
    HdDimension dimension;
};

/// The parameters of a whole U-type record that carry a unit. Not for EFL, whose law has units of its own.
std::vector<HdUnitWord> UnitBearingWords(HdRecord& record);

}  // namespace kovra
