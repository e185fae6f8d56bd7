#pragma once

#include "formats/hd/multi_spring_record.h"
#include "shared/hysteresis/one_sided/concrete_law.h"
#include "shared/hysteresis/rule.h"

// Materials whose stress depends on the strain alone. Compression is positive.
namespace kovra {

/// SE3: steel with up to three lines on each side.
void Rule_SE3(const SpringGroup& group, HdStateRecord& state, const RuleInput& input);

/// CE2, CE3 and CE4: the skeleton of `ConcreteLaw`, followed in both directions.
void Rule_CE(const SpringGroup& group, HdStateRecord& state, const RuleInput& input);
/// The same on a law made once for the springs of a group: `ConcreteLaw::Of` their group and their k0.
void AdvanceElasticConcrete(const ConcreteLaw& law, HdStateRecord& state, const RuleInput& input);

}  // namespace kovra
