#pragma once

#include "shared/hysteresis/components.h"

// Support for hysteresis data that are built from a section, before a run or in the middle of one.

namespace kovra {

/// Corrects the parameters of a freshly built, whole U-type record and derives its further words. True when
/// something was changed that the user should know of.
bool AdjustHdParameters(HdRecord& hd);

/// Scales the strengths of a U-type record, and the stiffness too if it serves shear in x or axial deformation.
void ScaleHdRecord(HdRecord& hd, float factor);

/// Restarts a state from its rebuilt HD and loads it to the force it had. True when it carries that force without
/// yielding, or when there was nothing to do, as for a user's HD. `noRollback` is the mode of the running analysis.
bool ReinitUniaxialState(const UniaxialComponent& component, bool noRollback = false);
/// The same for a force-driven ring of uniaxial shear springs.
bool ReinitIsolatorState(const IsolatorComponent& isolator, bool noRollback = false);

}  // namespace kovra
