#pragma once

#include <optional>
#include <string_view>

#include "formats/hd/hd_table.h"

// Finding records in an `HdTable`. Names are compared exactly; pointers hold until the table changes its length.

namespace kovra {

/// 'M', 'S' or 'U' (the required one, if any), a digit, then digits, letters or '-'; at most 12 characters.
bool IsValidHdName(std::string_view name, std::optional<HdKind> required = std::nullopt);

/// The three-letter code of a whole record's model, of its springs, or of its first spring group; empty for null.
std::string_view HdModelCode(const HdRecord* hd);
/// 0 for a record of no known kind.
std::int32_t HdRecordLength(const HdRecord& hd);

const HdRecord* HdByIndex(const HdTable& table, int index);
const HdRecord* FindHd(const HdTable& table, std::string_view name);
/// The first record of that name other than `ignored`.
const HdRecord* FindHdNameClash(const HdTable& table, std::string_view name, const HdRecord* ignored);
/// The number of records when there is none of that name.
int HdIndexOf(const HdTable& table, std::string_view name);
/// `kNoHd` when there is none of that name.
std::int32_t HdOffsetOf(const HdTable& table, std::string_view name);
/// The same for a text that begins with the name and may go on after a blank.
std::int32_t HdOffsetByName(const HdTable& table, std::string_view text);

/// Whether one U-type HD may serve all of these: no more than the two directions of one kind of deformation.
bool IsOneKindOfComponent(Flags<HdComponent> components);
/// Whether the U-type HD at the offset may serve the wanted components as well as those it has.
bool HdFitsComponent(const HdTable& table, std::int32_t hdOffset, Flags<HdComponent> wanted);

}  // namespace kovra
