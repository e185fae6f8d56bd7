#pragma once

#include <optional>

#include "formats/hd/hd_record.h"
#include "formats/material_table.h"
#include "formats/section_data.h"
#include "formats/units.h"

namespace kovra {

/// Converts the records in use of one list of the table, or of all three. The head's units are left to the caller.
void ConvertMaterialTableUnits(MT_table& table, UnitPair from, UnitPair to, std::optional<MaterialList> only = {});
/// The same with the exact factors, each value rounded once: for the program's table, which is held in the model's
/// units but shown and stored in its own.
void ConvertMaterialTableExactly(MT_table& table, UnitPair from, UnitPair to, std::optional<MaterialList> only = {});
/// The table, held in the units `from` and given in those of its head, held in the units `to`: each value as the
/// reader of the table takes the number it gives there, by the exact factors.
void ConvertHeldMaterialTable(MT_table& table, UnitPair from, UnitPair to);

/// Converts every section, held in the units `from`, to the units `to`, and sets the head's `stressFactor` for them.
/// A value that the source data file gives, in the units of the block's head, becomes that value as the reader of the
/// file takes it to `to`: the file, which keeps its numbers, is read as the model in memory.
void ConvertSectionUnits(SectionDataBlock& block, UnitPair from, UnitPair to);

/// Scales the positions and dimensions of a section's areas: by a float ratio of the unit tables, as the reader of a
/// file does, or by an exact factor in double, each value rounded once.
void ConvertAreaLengths(Section& section, float lengthRatio);
void ConvertAreaLengths(Section& section, double lengthFactor);

/// How a converted value is rounded to float: to the nearest, as a reader of a file takes its values to the model's
/// units, or as `ConvertedValue` rounds it, so that a value typed in either units comes back as typed through a
/// change of the model's units and back.
enum class UnitRounding { Nearest, KeepsTyped };

/// Converts a whole U-type record. One that serves no component, or components of different units, stays as it is.
void ConvertHdUnits(HdRecord& record, UnitPair from, UnitPair to, UnitRounding rounding = UnitRounding::Nearest);

/// The units that a record of the HD table holds its values in. What a uniaxial record's stiffness and strength
/// measure depends on the component it serves, so the preparation converts it to the model's units only when members
/// use it: one that no member uses keeps the units of the HD section it was read from.
UnitPair HdRecordUnits(const HdRecord& record, UnitPair modelUnits, UnitPair hdSectionUnits);

}  // namespace kovra
