#pragma once

#include <optional>
#include <string_view>

#include "formats/material_table.h"
#include "formats/section_data.h"

// Lookups in the material table, and the upkeep of the sections' references to it. Names are compared exactly.
namespace kovra {

/// The materials of a kind (kSteelLetter, kConcreteLetter) among the first `count`.
int CountMaterials(const MT_table& table, int count, char kindLetter);
/// The index of the n-th material of a kind, counted from 0; the number of materials when there are fewer.
int MaterialIndex(const MT_table& table, int n, char kindLetter);

std::optional<int> FindMaterial(const MT_table& table, std::string_view name, char kindLetter);
std::optional<int> FindRebar(const MT_table& table, std::string_view name);
std::optional<int> FindSteelShape(const MT_table& table, std::string_view name);

/// Copies a rolled shape's dimensions and area into a basic area, and derives the area of one fillet.
void SetSteelShapeArea(const MT_table& table, int shapeIndex, BasicArea& area);

/// Whether an area of any section refers to the record.
bool MaterialInUse(const SectionDataBlock& block, int index);
bool RebarInUse(const SectionDataBlock& block, int index);
bool SteelShapeInUse(const SectionDataBlock& block, int index);

/// The list edits of the table's windows: a record placed before `index` (at the end when it is the count), or the
/// record at `index` removed, the later ones moving along. The head's counts follow, the steels' too; the caller
/// sees that there is room, and renumbers the sections' references.
void InsertMaterialRecord(MT_table& table, int index, const MaterialRecord& record);
void RemoveMaterialRecord(MT_table& table, int index);
void InsertRebarRecord(MT_table& table, int index, const RebarRecord& record);
void RemoveRebarRecord(MT_table& table, int index);
void InsertSteelShapeRecord(MT_table& table, int index, const SteelShapeRecord& record);
void RemoveSteelShapeRecord(MT_table& table, int index);

enum class TableEdit { Deleted, Inserted };

/// Moves every reference at or above `index` by one, up after an insertion and down after a deletion.
/// Returns whether any changed.
bool RenumberMaterialRefs(SectionDataBlock& block, int index, TableEdit edit);
bool RenumberRebarRefs(SectionDataBlock& block, int index, TableEdit edit);
bool RenumberSteelShapeRefs(SectionDataBlock& block, int index, TableEdit edit);

}  // namespace kovra
