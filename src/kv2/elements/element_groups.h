#pragma once

#include <memory>
#include <vector>

#include "kv2/elements/element_group.h"

namespace kovra::kv2 {

/// The groups of the kinds that a model has, in the order of `MemberKind`.
using ElementGroups = std::vector<std::unique_ptr<ElementGroup>>;

ElementGroups MakeElementGroups(const ElementContext& context);

/// Null when the model has no member of the kind.
ElementGroup* FindGroup(const ElementGroups& groups, MemberKind kind);

}  // namespace kovra::kv2
