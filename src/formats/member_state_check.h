#pragma once

#include "formats/model.h"

namespace kovra {

/// Whether every active member has HDs of the kinds that its components take, and all its states and state blocks lie
/// inside the state memory. The members' HD references and the dampers' record groups must have been checked.
bool MemberStatesAreSound(const DataBlock& block);

}  // namespace kovra
