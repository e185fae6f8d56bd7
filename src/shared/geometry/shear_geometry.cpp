/*
 * Derives the shape of a four-cornered shear element from its node positions and reports what is
 * wrong with it as a set of problems. The corners are put in order first, because side lengths,
 * spring positions and axes are all read from that order. The side lengths are then stored in
 * `prepared`, from which the sizes at the springs are interpolated, and the axes come last. Both
 * the element and its data are changed in place, and an update goes through the same steps after
 * resetting positions that were not given.
 */
#include "shared/geometry/shear_geometry.h"

#include <algorithm>
#include <utility>

#include "shared/geometry/directions.h"
#include "shared/geometry/member_axes.h"

namespace kovra {
namespace {

constexpr double kMaxCornerCosine = 0.25;
/// Components of the unit normal below this do not count for the plane flags.
constexpr double kNormalTolerance = 0.001;

Vec3 SideVector(const Model& model, const ShearElementRecord& element, int side) {
    const auto [from, to] = kShearElementSides[side].corners;
    return NodeVector(model, element.nodes[from], element.nodes[to]);
}

/// Makes two opposite sides run the same way, by turning round the one that falls along the first of `axes` on which
/// they differ in sign. Returns whether it had to.
bool AlignSides(const Model& model, ShearElementRecord& element, int sideA, int sideB, const std::array<int, 3>& axes) {
    // With left (0, 0, 3) and right (0, 0, -3) the dot product is -9 and Z decides: the right side
    // falls, so its two nodes are swapped.
    const Vec3 a = SideVector(model, element, sideA);
    const Vec3 b = SideVector(model, element, sideB);
    if (Dot(a, b) >= 0) return false;  // the sides of a trapezoid may differ in the sign of a minor component
    for (int axis : axes) {
        if (a[axis] == 0 && b[axis] == 0) continue;
        // The first axis on which either side extends settles it. If the signs agree there or one
        // component is 0, the corners stay, whatever later axes show.
        if (a[axis] * b[axis] >= 0) return false;
        const auto [from, to] = kShearElementSides[a[axis] < 0 ? sideA : sideB].corners;
        std::swap(element.nodes[from], element.nodes[to]);
        return true;
    }
    return false;
}

// The upright sides go first, since swapping their nodes also changes base and top, which the
// second call must see. Separate variables make sure that both calls run; a direct || would skip
// the second after a swap.
bool OrderCorners(const Model& model, ShearElementRecord& element) {
    const bool turnedUpright = AlignSides(model, element, kSideLeft, kSideRight, {2, 1, 0});
    const bool turnedLevel = AlignSides(model, element, kSideBase, kSideTop, {0, 1, 2});
    return turnedUpright || turnedLevel;
}

bool IsInsideRigidBody(const Model& model, const ShearElementRecord& element) {
    const NodeRecord& first = model.nodes[element.nodes[kLowerLeft]];
    // Starts with all six components and keeps those that every corner shares with the first; a
    // single one left is enough.
    DofSet shared = kSixDofSet;
    for (std::int32_t node : element.nodes) shared &= SharedSuperCoupling(first, model.nodes[node]);
    return shared.Any();
}

/// Where the springs lie along a side, as a share of it: the middle, unless a position on the side is given.
double SpringShare(ShearElementRecord& element, ShearElementFlag given, double position, double sideLength,
                   ShearProblems& problems) {
    // On a side of 4, position 1 gives 0.25, while 4 is already outside and gives 0.5. Clearing
    // the flag then makes a later UpdateShearElementGeometry reset the position to 0.
    if (!element.flags.Has(given)) return 0.5;
    if (position >= 0 && position < sideLength) return position / sideLength;
    element.flags.Clear(given);
    problems.Set(ShearProblem::SpringRelocated);
    return 0.5;
}

ShearProblems SetSizes(ShearElementRecord& element) {
    const ShearElementPreparedValues& sides = element.prepared;
    ShearProblems problems;
    const double up =
        SpringShare(element, ShearElementFlag::SpringHeightGiven, element.springHeight, sides.leftLength, problems);
    const double across =
        SpringShare(element, ShearElementFlag::SpringDistanceGiven, element.springDistance, sides.baseLength, problems);
    // The length is taken at the height of the springs, between base and top: with base 4, top 2
    // and a share of 0.25 it is 0.75 * 4 + 0.25 * 2 = 3.5.
    element.length = static_cast<float>((1 - up) * sides.baseLength + up * sides.topLength);
    element.height = static_cast<float>((1 - across) * sides.leftLength + across * sides.rightLength);
    return problems;
}

/// Local x is the base, and local z the perpendicular to it on the left side's hand.
ShearProblems SetAxes(const Model& model, ShearElementRecord& element, ShearElementData& data) {
    const Vec3 base = SideVector(model, element, kSideBase);
    const Vec3 left = SideVector(model, element, kSideLeft);
    const Vec3 x = base / Length(base);
    const Vec3 side = left / Length(left);
    const Vec3 cross = CrossProduct(side, x);
    // Base and left side are parallel and span no plane. The stored local axes keep their former
    // values.
    if (Length(cross) < kDirectionTolerance) return ShearProblem::Size;
    const Vec3 normal = cross / Length(cross);

    element.flags.Set(ShearElementFlag::NormalX, std::abs(normal.x) >= kNormalTolerance);
    element.flags.Set(ShearElementFlag::NormalY, std::abs(normal.y) >= kNormalTolerance);
    element.flags.Set(ShearElementFlag::NormalZ, std::abs(normal.z) >= kNormalTolerance);
    // This is the left side without its part along the base: x (1, 0, 0) and side (0, 0, 1) give
    // normal (0, 1, 0) and z (0, 0, 1).
    const Vec3 z = NormalizeVector(CrossProduct(x, normal)).value_or(side);
    data.localAxes = {Narrow(x), Narrow(z)};
    const Axes standard = MemberAxes(element, data);
    element.flags.Set(ShearElementFlag::LocalAxes, x != standard.x || z != standard.z);

    ShearProblems problems;
    // Both are unit vectors, so the product is the cosine of the corner; the absolute value treats
    // acute and obtuse corners alike.
    problems.Set(ShearProblem::Skewed, std::abs(Dot(x, side)) > kMaxCornerCosine);
    // The plane already holds base and left side, so the top's part along the normal is how far
    // the fourth corner lies off it.
    const double offPlane = std::abs(Dot(SideVector(model, element, kSideTop), normal));
    problems.Set(ShearProblem::NotPlanar, offPlane > PlanarityTolerance(model));
    return problems;
}

ShearProblems Measure(const Model& model, ShearElementRecord& element, ShearElementData& data) {
    const auto lengthOf = [&](int side) { return static_cast<float>(Length(SideVector(model, element, side))); };
    ShearElementPreparedValues& sides = element.prepared;
    sides.baseLength = lengthOf(kSideBase);
    sides.topLength = lengthOf(kSideTop);
    sides.leftLength = lengthOf(kSideLeft);
    sides.rightLength = lengthOf(kSideRight);
    // Must come before the sizes and axes, which divide by these lengths. On this return `length`
    // and `height` stay as they were.
    if (std::min({sides.baseLength, sides.topLength, sides.leftLength, sides.rightLength}) == 0) {
        return ShearProblem::Size;
    }
    const ShearProblems problems = SetSizes(element);
    return problems | SetAxes(model, element, data);
}

}  // namespace

ShearProblems ShearElementGeometry(const Model& model, ShearElementRecord& element, ShearElementData& data) {
    element.flags.Clear(ShearElementFlag::DirectionBits);
    element.flags.Set(ShearElementFlag::SpringHeightGiven, element.springHeight != 0);
    element.flags.Set(ShearElementFlag::SpringDistanceGiven, element.springDistance != 0);

    ShearProblems problems;
    problems.Set(ShearProblem::CornersOutOfOrder, OrderCorners(model, element));
    problems.Set(ShearProblem::InsideRigidBody, IsInsideRigidBody(model, element));
    problems |= Measure(model, element, data);

    const bool hasSpring = element.DefinesPair(kPairX) || element.DefinesPair(kPairZ);
    // Skewed, non-planar or reordered corners are only reported; they do not make the element
    // faulty.
    element.flags.Set(ShearElementFlag::Faulty, !hasSpring || problems.Has(ShearProblem::Size));
    return problems;
}

ShearProblems UpdateShearElementGeometry(const Model& model, ShearElementRecord& element, ShearElementData& data) {
    // A position without its flag must go back to 0, or the test for non-zero in
    // ShearElementGeometry would take it as given and the springs would not follow the middle of
    // the changed side.
    if (!element.flags.Has(ShearElementFlag::SpringHeightGiven)) element.springHeight = 0;
    if (!element.flags.Has(ShearElementFlag::SpringDistanceGiven)) element.springDistance = 0;
    data.results = {};
    return ShearElementGeometry(model, element, data);
}

}  // namespace kovra
