#pragma once

#include "formats/element_data.h"
#include "shared/geometry/vec3.h"

namespace kovra {

/// The axes of a beam or column without an option: z along the member, y horizontal, and x in the member's vertical
/// plane, pointing down. A vertical member has y along Y. `memberVector` is not zero.
Axes DefaultMemberAxes(const Vec3& memberVector);

/// Turns x and y about z as the record's option says. False when its vector is zero or parallel to the member.
bool OrientLocalAxes(LocalAxesRecord& record);

// The axes of a member that passed its geometry check, whether it stores them or lies along the global axes.

Axes MemberAxes(const BeamRecord& beam, const BeamData& data);
Axes MemberAxes(const ColumnRecord& column, const ColumnData& data);
/// x is the horizontal in the wall's plane, y its normal and z its axial line.
Axes MemberAxes(const WallRecord& wall, const WallData& data);
/// x runs along the base and z along the left side.
Axes MemberAxes(const ShearElementRecord& element, const ShearElementData& data);

}  // namespace kovra
