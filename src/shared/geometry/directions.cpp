/*
 * Supplies the vector and angle helpers that turn node positions into directions and directions
 * into DOF sets. Small components are set to exactly 0 first, in NodeVector by length and in
 * NormalizeVector by cosine, because the DOF sets are then found by comparing with exact 0. A
 * stray rounding remainder would otherwise add a component.
 */
#include "shared/geometry/directions.h"

#include <numbers>

namespace kovra {
namespace {

DofSet DofsOfComponents(const Vec3& vector, const std::array<Dof, 3>& dofs) {
    DofSet set;
    // (0.6, 0, -0.8) gives the first and third DOF; the sign plays no part.
    for (int axis = 0; axis < 3; ++axis) set.Set(dofs[axis], vector[axis] != 0);
    return set;
}

}  // namespace

CosSin CosSinOfDegrees(double degrees) {
    const double turn = std::fmod(degrees, 360.0);
    // The library cosine of 90 degrees in radians is a tiny number rather than 0, so quarter turns
    // are answered directly. The remainder keeps its sign, hence the pairs such as 90 and -270;
    // 450 is reduced to 90 first.
    if (turn == 0) return {1, 0};
    if (turn == 90 || turn == -270) return {0, 1};
    if (turn == 180 || turn == -180) return {-1, 0};
    if (turn == 270 || turn == -90) return {0, -1};
    const double radians = turn * std::numbers::pi / 180;
    return {std::cos(radians), std::sin(radians)};
}

Vec3 WithoutSmallComponents(Vec3 vector, double tolerance) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(vector[axis]) < tolerance) vector[axis] = 0;
    }
    return vector;
}

DofSet TranslationsAlong(const Vec3& vector) {
    return DofsOfComponents(vector, kTranslations);
}

DofSet RotationsAbout(const Vec3& vector) {
    return DofsOfComponents(vector, kRotations);
}

bool IsNegativeAxis(const Vec3& vector) {
    // With a single component that is not 0, the sum is that component. A zero vector has none and
    // gives false.
    return CountDofs(TranslationsAlong(vector)) == 1 && vector.x + vector.y + vector.z < 0;
}

std::optional<Vec3> NormalizeVector(const Vec3& vector) {
    const double length = Length(vector);
    // The negated comparison also turns away a NaN length.
    if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
    const Vec3 unit = WithoutSmallComponents(vector / length, kDirectionTolerance);
    // Dropping components shortens the vector, so it is scaled again. It can't have become zero,
    // as the largest component of a unit vector is at least 0.57.
    return unit / Length(unit);
}

double NodeDistance(const Model& model, std::int32_t nodeA, std::int32_t nodeB) {
    return Length(Vec3(model.nodes[nodeB].position) - model.nodes[nodeA].position);
}

Vec3 NodeVector(const Model& model, std::int32_t nodeA, std::int32_t nodeB, const EndOffsets& offsets) {
    const Vec3 endA = Vec3(model.nodes[nodeA].position) + offsets[kEnd1];
    const Vec3 endB = Vec3(model.nodes[nodeB].position) + offsets[kEnd2];
    return WithoutSmallComponents(endB - endA, model.header.LengthTolerance());
}

Direction NodeDirection(const Model& model, std::int32_t nodeA, std::int32_t nodeB, const EndOffsets& offsets) {
    const Vec3 vector = NodeVector(model, nodeA, nodeB, offsets);
    const double length = Length(vector);
    // The division keeps small cosines that NormalizeVector would drop: 5 mm across a 100 m line
    // stays as 0.00005.
    return length > 0 ? Direction{vector / length, length} : Direction{};
}

DofSet SharedSuperCoupling(const NodeRecord& a, const NodeRecord& b) {
    // The same supernode index is not enough; a component counts when both nodes are super-coupled
    // in it.
    return a.supernode == b.supernode ? a.dofWord.SuperCoupled() & b.dofWord.SuperCoupled() : DofSet();
}

DofSet SuperCoupledComponents(DofSet supernodeDofs, DofSet wanted) {
    return wanted & supernodeDofs & kSixDofSet;
}

}  // namespace kovra
