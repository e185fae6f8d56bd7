#pragma once

#include "kv1/loads/load_vector.h"

#include <functional>

namespace kovra::kv1 {

/// Adds the weight of the active members as a load. Their rigid zones are ratios.
void AddSelfweightLoad(const Model& model, LoadVector& vector);

/// `add(node, weight)` for the shares of the members' weight that count in the node weights. A member that is switched
/// off still has its mass. The rigid zones are lengths.
void ForEachSelfweightShare(const Model& model, const std::function<void(int, double)>& add);

}  // namespace kovra::kv1
