#pragma once

#include "formats/material_table.h"
#include "kv1/members/hd_name_list.h"
#include "kv1/source/stage_context.h"

// The stages that read and list materials and member sections, in the order in which they run. None of them can end
// the run. The table must be in the model's units.

namespace kovra::kv1 {

/// Replaces the table's materials, and its bars, by those of the source data file if it has any; the model then
/// carries them as its `materialPart`.
void ReadMaterialData(const StageContext& context, MT_table& table);

/// Reads and analyses the member sections into the model's `sectionData`. Their HD references are those of `hdNames`.
void ReadSectionData(const StageContext& context, const MT_table& table, HdNameList& hdNames);

/// Writes the chapter MATERIAL PROPERTIES.
void EchoMaterialData(const StageContext& context, const MT_table& table);

/// Writes the chapter MEMBER SECTION, unless there are no sections. Comes before the HD references are linked.
void EchoSectionData(const SectionDataBlock& block, const MT_table& table, const HdNameList& hdNames,
                     ReportWriter& report);

/// Lists the sections that no member refers to. Comes after the members are read.
void ReportUnusedSections(const SectionDataBlock& block, MessageLog& log);

}  // namespace kovra::kv1
