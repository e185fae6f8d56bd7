#pragma once

#include <string>

#include "formats/basic_area.h"
#include "formats/material_table.h"

namespace kovra {

/// The report says in words what the source data file says by a letter, or by leaving something out.
enum class AreaTextStyle { Source, Report };

/// The line of an area, with its line break in front. Its lengths are multiplied by `lengthFactor`.
std::string AreaText(const BasicArea& area, const MT_table& table, AreaTextStyle style, float lengthFactor = 1);

}  // namespace kovra
