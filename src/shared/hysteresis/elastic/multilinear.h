#pragma once

#include "formats/hd/elastic_models.h"
#include "shared/hysteresis/rule.h"

// EL2, EL3 and EL4 follow a skeleton of two, three or four lines on each side, in both directions. The last line may
// descend: the force then stays 0 from where it reaches 0, and comes back along the same line. A side whose yield
// force is 0 has no resistance.
namespace kovra {

HdInitBits Init_EL2(const SkeletonHd& hd, El2State& state);
void Rule_EL2(const SkeletonHd& hd, El2State& state, const RuleInput& input);

HdInitBits Init_EL3(const SkeletonHd& hd, El3State& state);
void Rule_EL3(const SkeletonHd& hd, El3State& state, const RuleInput& input);

HdInitBits Init_EL4(const QuadrilinearHd& hd, El4State& state);
void Rule_EL4(const QuadrilinearHd& hd, El4State& state, const RuleInput& input);

}  // namespace kovra
