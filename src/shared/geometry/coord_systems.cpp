/*
 * Builds the axes of a coordinate system, either from two angles or from two points or vectors,
 * and carries points from one system to another. Both builders write the finished axes to the
 * record as rows, and TransformPoint reads them back from there together with the origin.
 */
#include "shared/geometry/coord_systems.h"

#include "shared/geometry/directions.h"

namespace kovra {
namespace {

float ReducedAngle(float degrees) {
    // The remainder keeps its sign, so -30 ends as 0, while 370 gives 10 and 360 gives 0.
    const float reduced = std::fmod(degrees, 360.0F);
    return reduced >= kDirectionTolerance ? reduced : 0;
}

int NamedAxis(Flags<CoordFlag> flags, CoordFlag isX, CoordFlag isY) {
    if (flags.Has(isX)) return 0;
    return flags.Has(isY) ? 1 : 2;
}

}  // namespace

void SetAxesFromAngles(CoordSystemRecord& system) {
    const CosSin turn = CosSinOfDegrees(system.first[0] = ReducedAngle(system.first[0]));
    const CosSin tilt = CosSinOfDegrees(system.first[1] = ReducedAngle(system.first[1]));

    Axes axes{{turn.cos, turn.sin, 0}, {-turn.sin, turn.cos, 0}, Vec3::Unit(2)};
    Vec3& tilted = system.flags.Has(CoordFlag::InclinedYZ) ? axes.x : axes.y;
    // This must be a copy: `tilted` refers into `axes`, and the new Z needs the vector from before
    // the tilt. With angles 0 and 90, Y becomes -Z and Z becomes the old Y.
    const Vec3 level = tilted;
    tilted = tilt.cos * level - tilt.sin * axes.z;
    axes.z = tilt.sin * level + tilt.cos * axes.z;
    system.axes = axes.Rows();
}

bool SetAxesFromVectors(CoordSystemRecord& system) {
    const Vec3 start = system.flags.Has(CoordFlag::Vectors) ? Vec3() : Vec3(system.origin);
    const Vec3 first = system.first - start;
    const Vec3 second = system.second - start;
    const int firstAxis = NamedAxis(system.flags, CoordFlag::FirstIsX, CoordFlag::FirstIsY);
    const int secondAxis = NamedAxis(system.flags, CoordFlag::SecondIsX, CoordFlag::SecondIsY);
    if (firstAxis == secondAxis || std::abs(Dot(first, second)) > kDirectionTolerance) return false;

    Axes axes;
    axes[firstAxis] = first;
    axes[secondAxis] = second;
    // The three indices add up to 3, so X and Z (0 and 2) leave 1. The cyclic product below is
    // then Z × X = Y, which keeps the set right-handed.
    const int missing = 3 - firstAxis - secondAxis;
    axes[missing] = CrossProduct(axes[(missing + 1) % 3], axes[(missing + 2) % 3]);
    for (int axis = 0; axis < 3; ++axis) {
        const std::optional<Vec3> unit = NormalizeVector(axes[axis]);
        // A zero vector passes the right-angle test with a product of 0 and is caught here, before
        // the record is touched.
        if (!unit) return false;
        axes[axis] = *unit;
    }
    system.axes = axes.Rows();
    return true;
}

Vec3 TransformPoint(Vec3 point, const CoordSystemRecord* source, const CoordSystemRecord* target) {
    if (source != nullptr) point = source->origin + Axes::FromRows(source->axes).ToGlobal(point);
    if (target != nullptr) point = Axes::FromRows(target->axes).ToLocal(point - target->origin);
    return point;
}

}  // namespace kovra
