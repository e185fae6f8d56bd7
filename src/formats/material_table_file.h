#pragma once

#include <string>
#include <string_view>

#include "formats/material_table.h"

// The material table file: the head of the table, then the records in use of its three lists, in the head's units.

namespace kovra {

inline constexpr std::string_view kMaterialTableFile = "Kovra_Material.TBL";

/// The few materials, bars and shapes that a new working folder starts with, in N and mm.
MT_table DefaultMaterialTable();

/// False, with `table` as it was, unless the bytes hold a whole table with steel, concrete and a bar, and every value
/// of its records in use is a finite number. A record that holds one that is not is named in `fault`, as a line of
/// the message that follows the file's name.
[[nodiscard]] bool DecodeMaterialTable(std::string_view bytes, MT_table& table, std::string* fault = nullptr);
std::string EncodeMaterialTable(const MT_table& table);

}  // namespace kovra
