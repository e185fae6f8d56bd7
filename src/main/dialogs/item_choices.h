#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/load_blocks.h"
#include "formats/material_table.h"
#include "formats/model.h"

// The lists from which the editors let the user pick one item.

namespace kovra::app {

enum class ItemKind {
    Node,
    Rebar,
    Concrete,
    Steel,
    SteelShape,
    SectionHd,  ///< the flexural HD of a section
    ElementHd,  ///< the HD of a member's component
    Section,
};

struct ItemChoice {
    std::string text;    ///< as listed
    std::string name;    ///< what the editor takes when it is chosen
    std::int32_t index;  ///< among the records of its kind
};

struct ItemChoices {
    std::string caption;
    std::vector<ItemChoice> items;
    /// Of the item named as the current one, if it is listed.
    std::optional<std::size_t> current;
};

struct ItemQuery {
    ItemKind kind;
    /// Nodes: the DOF bits of which a node must have one; 0 lists all. HD: 0 and `kShearSpringFilter` ask for S-type
    /// records, any other value for U-type records of those components.
    std::uint32_t filter = 0;
    std::int32_t excludedNode = -1;  ///< an index among the structural nodes
    std::string_view currentName = {};
};

inline constexpr std::uint32_t kShearSpringFilter = 2048;

ItemChoices ListItemChoices(const Model& model, const MT_table& table, const ItemQuery& query);

/// What a static load can act on, by its letter in the load blocks.
struct LoadTarget {
    std::string_view text;
    char letter;
};

/// The kinds of items that can carry a load of the load case in `loadCaseSlot`, and that the model has.
std::vector<LoadTarget> LoadTargets(const ModelHeader& header, LoadCaseSlot slot);
/// The items of a kind of `LoadTargets`.
ItemChoices ListLoadTargetItems(const Model& model, char letter);

}  // namespace kovra::app
