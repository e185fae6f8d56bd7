#pragma once

#include <cstdint>

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// How many lines of the supernode section hold a name. For the control data, which are read before it.
std::uint16_t CountSupernodes(const StageContext& context);

/// Appends the supernodes to the structural nodes, and couples to each the nodes of the floor that it names. Keeps
/// the header's counts and the index up to date; does nothing when the section names no supernode.
void ReadSupernodes(const StageContext& context);

/// Once the DOFs are read: puts each supernode that moves only in plan on the floor of its nodes, and orders the
/// supernodes from the highest down. Does nothing without floors.
void AssignSupernodeFloors(const StageContext& context);

}  // namespace kovra::kv1
