#pragma once

#include <span>

#include "formats/results/damage_word.h"
#include "kv2/elements/element_context.h"

namespace kovra::kv2 {

/// The damage block of a step or peak record; does nothing when the record has none.
void FillDamageWords(const ElementContext& context, std::span<DamageWord> words);

}  // namespace kovra::kv2
