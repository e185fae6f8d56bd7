#pragma once

#include "formats/hd/damper_models.h"
#include "shared/hysteresis/rule.h"

namespace kovra {

/// The shear modulus of a VED layer at a strain amplitude.
float VedModulus(const VedHd& hd, float strain);

/// VED: a line through the origin whose slope is that of the largest strain amplitude reached so far. It keeps k0 up
/// to the lower strain limit, and the final stiffness for good once the upper limit is passed.
void Rule_VED(const VedHd& hd, VedState& state, const RuleInput& input);

}  // namespace kovra
