#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"
#include "main/source_writer/name_changes.h"

// A renamed material is the same material: the lines that name it take the new name, as the compositions do, and
// change in nothing else.
namespace kovra::app {

/// Whether a file gives the materials and the bars by lines of its own.
struct GivenLists {
    bool materials = true;
    bool bars = true;
};

/// The materials that the table holds under another name than the table that the file was read with. Materials are
/// the same by their place, and a name counts as changed only where the old name belongs to no material now and the
/// new one to none then.
std::vector<NameChange> MaterialNameChangesOf(const MT_table& read, const MT_table& now);

/// The bars that the table holds under another name than the table that the file was read with, by the same rule.
std::vector<NameChange> BarNameChangesOf(const MT_table& read, const MT_table& now);

/// The source text with each renamed material given its new name where a line names it: the first word of its line
/// of the material property section, and the names of the member section's lines. A renamed bar likewise, where the
/// member sections name it inside a bar text too, behind the count ("16JD25") or a hoop's letters ("(dJD10@100)").
/// Comments stay. A list that the file does not give (`lines`) keeps its own lines of the material property section:
/// its records are the table's, and one renamed is written with the whole list.
std::string WithMaterialsRenamed(std::string_view text, const std::vector<NameChange>& changes,
                                 const std::vector<NameChange>& barChanges = {}, GivenLists lines = {});

/// Which lists the material property section of the source text gives by lines of their own.
GivenLists ListsGivenBy(std::string_view text);

}  // namespace kovra::app
