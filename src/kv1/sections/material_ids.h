#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/material_table.h"

// The IDs of materials, bars and rolled shapes in a source line.

namespace kovra::kv1 {

/// The run of letters, digits and '-' that the text begins with.
std::string_view LeadingName(std::string_view text);

/// Whether the text begins with C or S and then '-', a digit or M.
bool StartsWithMaterialId(std::string_view text);
/// The ID at the very start of the text: C, J, U, V or W, then D, d or '#', then digits. Empty if there is none.
std::string_view LeadingRebarId(std::string_view text);
/// Whether the text begins with a capital other than S and then the letter of a `SteelShapeKind`.
bool StartsWithSteelShapeId(std::string_view text);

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
