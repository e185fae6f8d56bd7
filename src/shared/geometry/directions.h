#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "formats/model.h"
#include "shared/geometry/vec3.h"

namespace kovra {

/// Direction cosines below this count as zero. Lengths have the header's `LengthTolerance`.
inline constexpr double kDirectionTolerance = 0.0001;

/// How far the fourth corner of a wall or shear element may lie off the plane of the others: 0.1 mm.
inline double PlanarityTolerance(const Model& model) {
    return model.header.LengthTolerance() / 10;
}

/// Rigid arms from two nodes to a member's ends.
using EndOffsets = std::array<Float3, 2>;

struct CosSin {
    double cos;
    double sin;
};

/// Exact at the multiples of 90 degrees.
CosSin CosSinOfDegrees(double degrees);

/// The vector with every component of a magnitude below `tolerance` made 0.
Vec3 WithoutSmallComponents(Vec3 vector, double tolerance);

/// The translations, and the rotations, along whose axes the vector is not 0.
DofSet TranslationsAlong(const Vec3& vector);
DofSet RotationsAbout(const Vec3& vector);

/// Whether the vector lies along one global axis and points in its negative direction.
bool IsNegativeAxis(const Vec3& vector);

/// The unit vector, without components below the direction tolerance and exact along an axis; none of a zero vector.
std::optional<Vec3> NormalizeVector(const Vec3& vector);

double NodeDistance(const Model& model, std::int32_t nodeA, std::int32_t nodeB);

/// From end A to end B, without components below the length tolerance.
Vec3 NodeVector(const Model& model, std::int32_t nodeA, std::int32_t nodeB, const EndOffsets& offsets = {});

struct Direction {
    Vec3 unit;
    double length = 0;  ///< 0, like `unit`, when the ends coincide
};

/// `NodeVector` as a unit vector and a length.
Direction NodeDirection(const Model& model, std::int32_t nodeA, std::int32_t nodeB, const EndOffsets& offsets = {});

/// The components that both nodes take from one and the same supernode.
DofSet SharedSuperCoupling(const NodeRecord& a, const NodeRecord& b);

/// The components of `wanted` in which a node can follow a supernode that has the components `supernodeDofs`: a
/// super-coupled component u of the node is the supernode's own u plus the rigid terms of its rotations, so the
/// supernode must have u itself. A rotation of the supernode alone does not carry a translation of the node.
DofSet SuperCoupledComponents(DofSet supernodeDofs, DofSet wanted);

}  // namespace kovra
