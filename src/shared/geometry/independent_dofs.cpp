/*
 * A node with none of the six present adds 0, even if a shear DOF is free, and so does an empty
 * span.
 */
#include "shared/geometry/independent_dofs.h"

namespace kovra {

int IndependentDofCount(const NodeRecord& node) {
    const NodeDofWord word = node.dofWord;
    return word.Present().HasAny(kSixDofSet) ? CountDofs(word.Free()) : 0;
}

int IndependentDofCount(std::span<const NodeRecord> nodes) {
    int count = 0;
    for (const NodeRecord& node : nodes) count += IndependentDofCount(node);
    return count;
}

}  // namespace kovra
