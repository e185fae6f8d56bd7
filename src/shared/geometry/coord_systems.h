#pragma once

#include "formats/structure_records.h"
#include "shared/geometry/vec3.h"

namespace kovra {

/// Turns the global axes about Z by the first angle, then tilts them by the second about the new X axis (with
/// `InclinedYZ`: the new Y axis). The angles are stored back below 360 degrees, a negative one as 0.
void SetAxesFromAngles(CoordSystemRecord& system);

/// Takes two axes from the defining points or vectors and completes them to a right-handed set. False, with the axes
/// left as they were, when the two are not at right angles, are zero or name the same axis.
bool SetAxesFromVectors(CoordSystemRecord& system);

/// A point given in `source` as seen in `target`; null stands for the global system.
Vec3 TransformPoint(Vec3 point, const CoordSystemRecord* source, const CoordSystemRecord* target);

}  // namespace kovra
