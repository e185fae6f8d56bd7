#pragma once

#include <optional>

#include "formats/material_table.h"
#include "formats/model.h"

namespace kovra::app {

/// The head of the section data of a model in these units that has no sections yet.
SectionDataHead DefaultSectionHead(UnitPair units);

/// The area that the section window adds: a 600 x 800 mm rectangle of concrete with 5 + 5 bars and hoops at
/// 200 mm, in the model's units. Its concrete is the table's first; its steel and bars the second of their kind
/// where the table has two, else the first. A table without a steel or a bar gives the rectangle of plain concrete,
/// one without a concrete a steel box of that outline with walls of 60 mm. None when the table has neither a
/// concrete nor a steel.
std::optional<BasicArea> DefaultArea(const MT_table& table, UnitPair modelUnits);

}  // namespace kovra::app
