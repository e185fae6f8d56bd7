#pragma once

#include "formats/model.h"

namespace kovra {

/// Whether every active member has HDs of the kinds that its components take, and all its states and state blocks lie
/// inside the state memory. The members' HD references and the dampers' record groups must have been checked.
bool MemberStatesAreSound(const DataBlock& block);

/// Whether the state of each component of an active member begins with the offset of the component's HD, which is how
/// the rules that advance the state find its HD, and so its length. For states that have been set up and found sound.
bool MemberStatesNameTheirHds(const DataBlock& block);

}  // namespace kovra
