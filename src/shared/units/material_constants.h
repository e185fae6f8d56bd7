#pragma once

#include "formats/units.h"

// Defaults of material properties. Strengths and results are in the given units.

namespace kovra {

/// The N/mm² in one stress unit of the pair.
float StressFactor(UnitPair units);

/// 205000 N/mm².
float SteelYoungModulus(UnitPair units);

/// 77 kN/m³.
float SteelUnitWeight(UnitPair units);

/// 33500 (Fc / 60)^(1/3) N/mm², a little more for the denser concrete above 36 N/mm², and 34900 above 60 N/mm².
float ConcreteYoungModulus(UnitPair units, float strength);

/// 24 kN/m³; 24.5 above 36 N/mm² and 25 above 48 N/mm².
float ConcreteUnitWeight(UnitPair units, float strength);

}  // namespace kovra
