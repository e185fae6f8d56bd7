#pragma once

#include <string_view>

#include "formats/material_table.h"
#include "kv1/report/findings.h"

// Each of these completes a material whose model is set and whose moduli, and a steel's shear strength, are as the
// line gives them. `units` are those of the line. False when a value that the model needs is missing.

namespace kovra::kv1 {

bool ReadSteelModel(std::string_view line, UnitPair units, MaterialRecord& material, Findings& findings);
bool ReadConcreteModel(std::string_view line, UnitPair units, MaterialRecord& material, Findings& findings);

}  // namespace kovra::kv1
