#pragma once

#include "formats/model.h"

namespace kovra {

// A member's states are in use when some pass reads them: those of every member that is not faulty, switched off
// or not, for the tables show them all; of a switched-off damper only when it has been linked to its HDs.

/// Whether every member whose states are in use has HDs of the kinds that its components take, and all its states and
/// state blocks lie inside the state memory. The members' HD references and the dampers' record groups must have been
/// checked.
bool MemberStatesAreSound(const DataBlock& block);

/// Whether the state of each component in use begins with the offset of the component's HD, which is how the rules
/// and the queries find its HD, and so its length. For states that have been found sound.
bool MemberStatesNameTheirHds(const DataBlock& block);

}  // namespace kovra
