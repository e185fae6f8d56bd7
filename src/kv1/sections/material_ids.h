#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/material_table.h"
#include "shared/names/material_names.h"

// The IDs of materials, bars and rolled shapes in a source line, by the rules of shared/names/material_names.h.

namespace kovra::kv1 {

/// An ID that was found in a text.
struct TableRef {
    std::optional<std::uint16_t> index;  ///< none when the table has no such record
    std::string_view rest;
};

/// The first ID of a material of the kind, anywhere in the text.
std::optional<TableRef> FindMaterialRef(const MT_table& table, std::string_view text, char kindLetter);
/// The ID of a bar that follows blanks and opening brackets.
std::optional<TableRef> FindRebarRef(const MT_table& table, std::string_view text);
/// The ID of a rolled shape that the text begins with.
TableRef FindSteelShapeRef(const MT_table& table, std::string_view text);

}  // namespace kovra::kv1
