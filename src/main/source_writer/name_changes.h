#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"

// A structure item that is renamed keeps its lines: every line that names it takes the new name in place of the old
// one, and changes in nothing else.
namespace kovra::app {

/// One name of a frame, floor, supernode or structural node with a name of its own, and the name it has now.
struct NameChange {
    std::string from;
    std::string to;
};

/// The items that the model holds under another name than the model that the file was read into. Items are the same
/// by their place among those of their kind, and a name counts as changed only where the old name belongs to no item
/// of the kind now and the new one to none then: an item removed and another added is no rename. Where items came or
/// went, so that places no longer pair them, a node of its own name is the same by its coordinates. Frames count only
/// where none is in a local coordinate system, since a range of frames by position names them across systems by
/// name; `withFramesInLocalSystems` counts them there too.
std::vector<NameChange> NameChangesOf(const Model& read, const Model& now, bool withFramesInLocalSystems = false);

/// The source text with every name of `changes` that stands as a name in a data line given its new name, all at once.
/// Comments, titles and the sections of materials, member sections and HD, which name no structure item, stay. A range
/// by name whose ends are of a renamed kind ("Y1~Y3") is written by position ("Y1:Y3") where the floors or frames of
/// `read`, the model that the file was read into, make the two the same. Nothing when a line may name an item by a
/// range of names that the change would alter otherwise ("N1~N5" with N3 renamed, or "X1|X3"): such a line is written
/// anew.
std::optional<std::string> Renamed(std::string_view text, const std::vector<NameChange>& changes, const Model& read);

/// The source text with the names of `changes` given their new names in the lines of the control data and the events
/// alone, which name one item each: where the other lines are written anew, the lines that name an item there are
/// renamed in place. A line there that `Renamed` could not rename stays as it is.
std::string RenamedInControl(std::string_view text, const std::vector<NameChange>& changes, const Model& read);

}  // namespace kovra::app
