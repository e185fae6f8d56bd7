#pragma once

#include <string_view>

// The names of the items of the structure, as the reader of the source data file takes them and as the editors give
// them. An editor gives only names that the reader takes, so that nothing is lost when the file is read again.
//
//   node          "N" first, not ending in "F" (which ends a floor's name)                     N12, Na
//   floor         ending in "F", but not in "DOF" (a DOF set)                                   2F, RF
//   frame         "X" or "Y" first, not ending in "F"                                           X1, Y20a
//   supernode     "R" first, the second not X, Y or Z (a component), not ending in "F"         R1, RA2
//   system        "LC" and at least one more character, not ending in "F"                      LC1, LC2a
//
// Each has 2 to 7 characters, a coordinate system 3 to 7.

namespace kovra {

enum class StructureItem { Node, Floor, Frame, Supernode, CoordSystem };

/// Whether a word has the form of a floor name, whatever its length: "2F", "RF", but not "6DOF". The reader takes a
/// word of a line of this form for a floor, and so does the keeping of the file's ranges.
bool IsFloorName(std::string_view word);

/// Whether the reader of the source data file takes the word as a name of the kind.
bool IsReadableName(StructureItem item, std::string_view word);

/// Whether an editor may give the name: the reader takes it, and it has letters and digits only.
bool IsValidName(StructureItem item, std::string_view name);

}  // namespace kovra
