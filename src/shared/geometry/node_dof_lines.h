#pragma once

#include <cstdint>
#include <string_view>

#include "formats/flags.h"
#include "shared/geometry/name_lists.h"

namespace kovra {

/// The keywords of the node DOF section.
enum class DofKeyword : std::uint16_t {
    None = 0,
    Default = 1U << 0,
    Add = 1U << 1,
    Eliminate = 1U << 2,
    Free = 1U << 3,
    CornerNode = 1U << 4,  ///< accepted, but without effect
    SuperCouple = 1U << 5,
    Collinear = 1U << 6,
    Coplanar = 1U << 7,
    MultiCoupled = 1U << 8,
    Local = 1U << 9,
    Identical = 1U << 10,
    Prescribed = 1U << 11,
    BaseFixed = 1U << 12,
    LimitedSupport = 1U << 13,
    LimitedGap = 1U << 14,
};

/// A line of the node DOF section.
struct DofLine {
    std::string_view text;
    Flags<DofKeyword> keywords;
    DofKeyword kind = DofKeyword::None;  ///< the last of its keywords in the order above
    DofSet dofs;                         ///< the components that it names
    NodeSelection nodes;                 ///< the structural nodes that it names

    bool Has(DofKeyword keyword) const { return keywords.Has(keyword); }

    /// The text behind one of its keywords.
    std::string_view Behind(DofKeyword keyword) const;

    DofSet DofsOr(DofSet whenNone) const { return dofs.Any() ? dofs : whenNone; }
};

/// A data line of the node DOF section: its keywords, its components and the structural nodes it names.
DofLine ParseDofLine(const StructureIndex& index, std::string_view text);

}  // namespace kovra
