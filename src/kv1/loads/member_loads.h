#pragma once

#include <array>

#include "formats/member_kinds.h"
#include "kv1/loads/load_vector.h"

namespace kovra::kv1 {

/// Adds the fixed-end forces and the equivalent nodal loads of a member's item; nothing for a member that is not
/// active.
void AddMemberItem(const Model& model, MemberKind kind, const LoadItem& item, UnitScale scale, LoadVector& vector);

/// The loads on the four corners of a wall that has these end forces. Its rigid zones are ratios.
std::array<Vec3, 4> WallCornerLoads(const Model& model, const WallRecord& wall, const WallEndLoad& forces);

struct SpringEnd {
    MemberEnd attachment;
    NodeForce unitLoad;  ///< on the end, while the spring has a force of 1
};

/// One end for a spring to the ground, else two.
std::vector<SpringEnd> SpringEnds(const Model& model, const SpringRecord& spring);

}  // namespace kovra::kv1
