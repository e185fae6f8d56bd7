#pragma once

#include "formats/hd/multi_spring_record.h"
#include "shared/hysteresis/rule.h"

// Materials whose stress depends on the strain alone. Compression is positive.
namespace kovra {

/// SE3: steel with up to three lines on each side.
void Rule_SE3(const SpringGroup& group, HdStateRecord& state, const RuleInput& input);

/// CE2, CE3 and CE4: the skeleton of `ConcreteLaw`, followed in both directions.
void Rule_CE(const SpringGroup& group, HdStateRecord& state, const RuleInput& input);

}  // namespace kovra
