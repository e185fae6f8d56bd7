#pragma once

#include <span>

#include "formats/model.h"

namespace kovra {

/// The DOFs that the equations solve for: the free components of a node, shear-panel ones included, when it has any of
/// the six at all. A model without any gives nothing to solve, and its data preparation stops there.
int IndependentDofCount(const NodeRecord& node);
int IndependentDofCount(std::span<const NodeRecord> nodes);

}  // namespace kovra
