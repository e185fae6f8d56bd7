#pragma once

#include "formats/hd/bearing_record.h"
#include "formats/hd/bearing_states.h"
#include "shared/hysteresis/rule.h"

// The springs of bearings. Each model is described at the head of its own source file.

namespace kovra {

/// These two serve all nine rubbers, HM3 to HTG.
HdInitBits InitHighDampingRubber(const HighDampingRubberHd& hd, HighDampingRubberState& state);
void Rule_HM3(const HighDampingRubberHd& hd, HighDampingRubberState& state, const RuleInput& input);
/// Sets the limit strain and the stiffness of the elastic range from the other parameters.
void DeriveElasticRange(HighDampingRubberHd& hd);

/// These serve LRS and FRS too.
HdInitBits Init_LRB(const LeadRubberHd& hd, BilinearBearingState& state);
void Rule_LRB(const LeadRubberHd& hd, BilinearBearingState& state, const RuleInput& input);
HdInitBits Init_FRB(const LeadRubberHd& hd, CurvedBearingState& state);
void Rule_FRB(const LeadRubberHd& hd, CurvedBearingState& state, const RuleInput& input);
void DeriveElasticRange(LeadRubberHd& hd);

HdInitBits Init_SLD(const SlidingBearingHd& hd, SlidingState& state);
void Rule_SLD(const SlidingBearingHd& hd, SlidingState& state, const RuleInput& input);

}  // namespace kovra
