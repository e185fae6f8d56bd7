#pragma once

#include <string>

#include "kv3/reading/step_values.h"

namespace kovra::kv3 {

std::string DamageHeading(const Model& model);
/// A line for each member that is damaged in the record at hand: its name and the codes of its components.
std::string DamageSection(const Results& results);

}  // namespace kovra::kv3
