/*
 * Derives the directions and lever arms of two-node devices from the line between their ends. The
 * functions that take two nodes start from NodeDirection and give up on a line of zero length;
 * those that need a second axis then get it from PlaneOf. The components they return are the axes
 * on which a vector is not exactly 0, so they depend on small parts having been zeroed beforehand.
 */
#include "shared/geometry/device_geometry.h"

namespace kovra {
namespace {

/// The plane of a line and a reference vector.
struct LinePlane {
    Vec3 across;  ///< normal to the line, on the reference vector's side
    Vec3 normal;  ///< line × across
};

std::optional<LinePlane> PlaneOf(const Vec3& line, const Vec3& reference) {
    const Vec3 cross = CrossProduct(line, reference);
    const std::optional<Vec3> normal = NormalizeVector(cross);
    // With `line` a unit vector, the cross product is as long as the reference times the sine of
    // the angle between them, so a sine below 0.0001 counts as parallel. A zero reference already
    // fails in NormalizeVector.
    if (!normal || Length(cross) < kDirectionTolerance * Length(reference)) return std::nullopt;
    return LinePlane{NormalizeVector(CrossProduct(*normal, line)).value(), *normal};
}

}  // namespace

DeviceOrientation TwoNodeDirection(const Model& model, std::int32_t nodeA, std::int32_t nodeB, Float3& direction,
                                   const EndOffsets& offsets) {
    const Direction line = NodeDirection(model, nodeA, nodeB, offsets);
    direction = Narrow(line.unit);
    if (line.length == 0) return {{}, DeviceProblem::ZeroLength};

    DeviceOrientation result{TranslationsAlong(line.unit), {}};
    const bool oneBody = SharedSuperCoupling(model.nodes[nodeA], model.nodes[nodeB]).HasAny(kHorizontalSet);
    // Comparing with exact 0 finds level lines because NodeVector zeroes a height difference below
    // the length tolerance. The components stay set, so the device still has a direction.
    result.problems.Set(DeviceProblem::InsideRigidBody, oneBody && line.unit.z == 0);
    return result;
}

void SetLineComponents(DeviceFlags& flags, const Float3& direction) {
    flags.SetDofs(flags.Has(DeviceFlag::AboutLine) ? RotationsAbout(direction) : TranslationsAlong(direction));
    // (0, 0, 1) loses the line flags, but (0, 0, -1) keeps them, since a bare component can't tell
    // the reversed sense.
    if (flags.HasOneComponent() && !IsNegativeAxis(direction)) {
        flags.Clear({DeviceFlag::AlongLine, DeviceFlag::AboutLine});
    }
}

DeviceOrientation TwoNodeLocalAxes(const Model& model, std::int32_t nodeA, std::int32_t nodeB, ShearDeviceAxes& axes,
                                   const EndOffsets& offsets) {
    const Direction line = NodeDirection(model, nodeA, nodeB, offsets);
    if (line.length == 0) return {{}, DeviceProblem::ZeroLength};

    DeviceOrientation result;
    const bool outside = axes.splitLength < 0 || axes.splitLength >= static_cast<float>(line.length);
    result.problems.Set(DeviceProblem::SpringRelocated, outside);
    // On a line of length 3, a split of 3.5 becomes 1.5 and is reported; a split of 0 becomes 1.5
    // without a report. The new value stays in `axes` even if the reference vector fails below.
    if (outside || axes.splitLength == 0) axes.splitLength = static_cast<float>(line.length / 2);

    const std::optional<LinePlane> plane = PlaneOf(line.unit, axes.direction);
    if (!plane) return {{}, result.problems | DeviceProblem::BadVector};
    axes.direction = Narrow(plane->across);
    // The two levers share the line's length: with length 3 and split 1 they are 1 and 2 long.
    axes.levers = {Narrow(axes.splitLength * plane->normal), Narrow((line.length - axes.splitLength) * plane->normal)};
    result.components = TranslationsAlong(plane->across) | RotationsAbout(plane->normal);
    return result;
}

DeviceOrientation DamperLocalAxes(const Model& model, std::int32_t nodeA, std::int32_t nodeB, MultiDirectionAxes& axes,
                                  const EndOffsets& offsets) {
    const Direction line = NodeDirection(model, nodeA, nodeB, offsets);
    if (line.length == 0) return {{}, DeviceProblem::ZeroLength};
    const std::optional<LinePlane> plane = PlaneOf(line.unit, axes.across);
    if (!plane) return {{}, DeviceProblem::BadVector};

    // The reference vector in `across` is overwritten here, after PlaneOf has used it. The early
    // returns leave `axes` unchanged.
    axes = {Narrow(plane->across), Narrow(line.unit), Narrow(line.length / 2 * plane->normal)};
    return {TranslationsAlong(plane->across) | TranslationsAlong(line.unit) | RotationsAbout(plane->normal), {}};
}

}  // namespace kovra
