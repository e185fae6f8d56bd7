#pragma once

#include <optional>
#include <vector>

#include "shared/geometry/structure_index.h"

namespace kovra {

/// How the two names of a part of a location are joined.
enum class Join {
    None,        ///< one name (or the same name twice), or no part at all
    Ends,        ///< "-": the two ends of a member, one on each line
    Both,        ///< "&": just these two lines, each on its own
    Each,        ///< "|": every line from one to the other by name, each on its own
    ByName,      ///< "~": every line from one to the other by name
    ByPosition,  ///< ":": every line from one to the other in table order
};

/// The floors or frames that two different lines stand for when they are joined so, ascending. Nothing for a range of
/// names that are not alike.
std::optional<std::vector<int>> SelectLines(const StructureIndex& index, GridAxis axis, int first, int second,
                                            Join join);

}  // namespace kovra
