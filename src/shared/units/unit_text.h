#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/model_header.h"
#include "formats/units.h"

namespace kovra {

/// The index of the unit of this name, in either case.
std::optional<std::int32_t> FindForceUnit(std::string_view name);
std::optional<std::int32_t> FindLengthUnit(std::string_view name);

/// The units that a line names behind the word "unit", as a section title names them: "//floor, unit(kN m)". Those
/// that it does not name stay as in `units`.
UnitPair UnitsNamedIn(std::string_view line, UnitPair units);

/// Factors to the model's units; none where the text names no unit of the kind, and the values count as they are.
struct UnitFactors {
    std::optional<float> length;
    std::optional<float> force;
};

/// Reads the first length unit and the first force unit among the words of a text, as in the head of an input
/// record file. Lengths may also be "G", the model's gravity, or "gal" and "kine", which are in centimetres.
UnitFactors ParseUnitText(std::string_view text, const ModelHeader& header);

}  // namespace kovra
