#pragma once

#include <array>
#include <cstdint>

#include "formats/model.h"

namespace kovra {

/// An equation along one local axis of a node, and the share of a global component that lies along that axis.
struct LocalAxisShare {
    std::int32_t equation{};  ///< the DOF count: the axis is eliminated
    double cosine{};
};

/// A global component of a node with local axes as Σ cosine · equation. An axis that is identical to another node's
/// has that node's equation. The DOFs must be numbered.
std::array<LocalAxisShare, 3> LocalAxisShares(const Model& model, const NodeRecord& node, Dof component);

}  // namespace kovra
