#pragma once

// The entries of the drop-down lists in which the editors offer the items of a model. An entry's row is the item's
// index, but for the lists that begin with "No selection".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/model.h"

namespace kovra::app {

struct ComboList {
    std::vector<std::string> entries;
    std::optional<std::size_t> selected;  ///< none: no entry is chosen
};

/// Asks the HD list for the S-type records of shear springs.
inline constexpr std::uint32_t kShearSpringHd = 2048;

/// Every coordinate system, the global one (record 0) included.
ComboList FillCoordSystemCombo(const Model& model, std::int32_t selected);
/// The floors, then "No select", which the floor count selects; any other index selects nothing.
ComboList FillFloorCombo(const Model& model, std::int32_t selected);
/// The structural nodes, then the supernodes, so that a row is a node index.
std::vector<std::string> FillNodeCombo(const Model& model);
/// The user's HD records that can serve the wanted components, each as its name and its model's code. A mask of 0
/// asks for the S-type records that are not strain-dependent, `kShearSpringHd` for all S-type records, and any
/// other mask for the complete U-type records that serve one of its components or are not bound to any. The record at
/// `selectedHd` is selected when it is listed. A list with nothing to choose holds "Unavailable" alone.
ComboList FillHdCombo(const Model& model, std::uint32_t componentMask, std::int32_t selectedHd, bool withNone);
/// The name of the HD that an entry of such a list names; empty for "No selection" and "Unavailable".
std::string HdNameOfEntry(std::string_view entry);

}  // namespace kovra::app
