#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"
#include "main/source_writer/name_changes.h"

// A renamed material is the same material: the lines that name it take the new name, as the compositions do, and
// change in nothing else.
namespace kovra::app {

/// The materials that the table holds under another name than the table that the file was read with. Materials are
/// the same by their place, and a name counts as changed only where the old name belongs to no material now and the
/// new one to none then.
std::vector<NameChange> MaterialNameChangesOf(const MT_table& read, const MT_table& now);

/// The bars that the table holds under another name than the table that the file was read with, by the same rule.
std::vector<NameChange> BarNameChangesOf(const MT_table& read, const MT_table& now);

/// The source text with each renamed material given its new name where a line names it: the first word of its line
/// of the material property section, and the names of the member section's lines. A renamed bar likewise, where the
/// member sections name it inside a bar text too, behind the count ("16JD25") or a hoop's letters ("(dJD10@100)").
/// Comments stay. With `barLines` false a bar keeps its own line of the material property section: where the file
/// gives no bar, the bars are the table's, and a renamed one is written with the whole list.
std::string WithMaterialsRenamed(std::string_view text, const std::vector<NameChange>& changes,
                                 const std::vector<NameChange>& barChanges = {}, bool barLines = true);

/// Whether the material property section of the source text gives a bar by a line of its own.
bool GivesBarLines(std::string_view text);

}  // namespace kovra::app
