/*
 * Derives a wall's shape from its four corner nodes and reports what is wrong with it.
 * CheckWallGeometry clears the old results and runs Measure, whose steps build on each other:
 * corners in order, sides checked, plane found, axial line placed, mid nodes gathered.
 * UpdateWallGeometry wraps this for stored walls, turning rigid zones into lengths before
 * measuring and back into ratios after success. It reads the Faulty flag as the sign of which form
 * the zones are in.
 */
#include "shared/geometry/wall_geometry.h"

#include <algorithm>
#include <utility>

#include "formats/member_kinds.h"
#include "shared/geometry/directions.h"
#include "shared/units/exact_scale.h"

namespace kovra {
namespace {

// Rise over plan width: a side 4 long may differ by 0.4 in level between its ends.
constexpr double kMaxSideSlope = 0.1;
// The z component of the unit normal is the sine of the lean from the vertical, so 0.7 is about 44
// degrees.
constexpr double kMaxNormalZ = 0.7;
/// Mid nodes lie within this share of the height from their side's level.
constexpr double kMidNodeBand = 0.25;

/// The base or the top of a wall, from left to right.
struct Side {
    // The records are referenced, not copied, so a Side must not outlive a change to the model's
    // node table. The positions below are copies.
    const NodeRecord& leftNode;
    const NodeRecord& rightNode;
    Vec3 left = leftNode.position;
    Vec3 right = rightNode.position;

    Vec3 Vector() const { return right - left; }
    double Width() const { return PlanLength(Vector()); }
    double Level() const { return (left.z + right.z) / 2; }
};

Side SideOf(const Model& model, const WallRecord& wall, int end) {
    return {model.nodes[wall.nodes[end == kEnd1 ? kLowerLeft : kUpperLeft]],
            model.nodes[wall.nodes[end == kEnd1 ? kLowerRight : kUpperRight]]};
}

double PlanDot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y;
}

// The supernode field counts only if some freedom is coupled to it; two uncoupled nodes therefore
// compare equal, whatever the field holds.
std::optional<std::int32_t> SupernodeOf(const NodeRecord& node) {
    return node.dofWord.SuperCoupled().Any() ? std::optional(node.supernode) : std::nullopt;
}

WallProblems OrderCorners(const Model& model, WallRecord& wall) {
    auto& nodes = wall.nodes;
    const double leftRise = NodeVector(model, nodes[kLowerLeft], nodes[kUpperLeft]).z;
    const double rightRise = NodeVector(model, nodes[kLowerRight], nodes[kUpperRight]).z;
    // Opposite signs mean that one edge rises while the other falls, which no exchange of top and
    // base can mend. Rises of -3 and -3 have a positive product and a negative sum, so both edges
    // are turned over.
    if (leftRise * rightRise < 0) return WallProblem::CornersOutOfOrder;
    if (leftRise + rightRise >= 0) return {};
    std::swap(nodes[kLowerLeft], nodes[kUpperLeft]);
    std::swap(nodes[kLowerRight], nodes[kUpperRight]);
    return WallProblem::TopAndBaseExchanged;
}

WallProblems CheckSide(const Side& side, const WallRecord& wall, double tolerance) {
    WallProblems problems;
    problems.Set(WallProblem::DifferentFloors, side.leftNode.floor != side.rightNode.floor);
    problems.Set(WallProblem::DifferentSupernodes, SupernodeOf(side.leftNode) != SupernodeOf(side.rightNode));
    // Leaves before the slope test, which means nothing without a width.
    if (side.Width() < tolerance) return problems | WallProblem::ZeroWidth;
    const bool slopes = std::abs(side.Vector().z) > kMaxSideSlope * side.Width();
    problems.Set(WallProblem::BaseOrTopSlopes, slopes && !wall.flags.Has(WallFlag::AllowSteepSides));
    return problems;
}

// A base of (3, 0.5) is SkewedX with local axes. One of (-3, 0) is AlongX but still needs local
// axes, because it runs against the global direction.
Flags<WallFlag> PlanDirectionFlags(const Vec3& base, double tolerance) {
    const bool mainlyX = std::abs(base.x) >= std::abs(base.y);
    if (std::abs(mainlyX ? base.y : base.x) >= tolerance) {
        return {mainlyX ? WallFlag::SkewedX : WallFlag::SkewedY, WallFlag::LocalAxes};
    }
    Flags<WallFlag> flags = mainlyX ? WallFlag::AlongX : WallFlag::AlongY;
    flags.Set(WallFlag::LocalAxes, (mainlyX ? base.x : base.y) < 0);
    return flags;
}

/// x is the horizontal of the plane that runs with the base; in a level plane, the base itself.
Axes PlaneAxes(const Vec3& normal, const Vec3& base) {
    // The fallback is evaluated even when unused, so the base must have a length; Measure has
    // returned on ZeroWidth by then.
    Vec3 x = NormalizeVector(CrossProduct(normal, Vec3::Unit(2))).value_or(base / Length(base));
    if (Dot(x, base) < 0) x = -x;
    // For a base along +X and a normal along +Y this gives +Z, the direction in which the axial
    // line rises.
    return {x, normal, CrossProduct(x, normal)};
}

/// The axial line starts on the base and rises along `up` to the mean level of the top.
WallProblems PlaceAxialLine(WallRecord& wall, const Side& base, const Side& top, const Vec3& up, double tolerance) {
    // The offset counts from the middle of the base: with width 4 and offset 1 the share is 0.75,
    // so the left corner weighs 0.25 and the right one 0.75.
    const double baseShare = wall.axialOffset / base.Width() + 0.5;
    const Vec3 start = base.left + baseShare * base.Vector();
    // The height is measured along the wall's plane: a rise of 3 with up.z = 0.8 gives 3.75. A
    // plane that is nearly level gets 0 instead of a division by almost nothing.
    const double height = up.z > kDirectionTolerance ? (top.Level() - start.z) / up.z : 0;
    const Vec3 end = start + height * up;
    const double topShare = PlanDot(end - top.left, top.Vector()) / (top.Width() * top.Width());

    wall.cornerWeights[kEnd1] = {static_cast<float>(1 - baseShare), static_cast<float>(baseShare)};
    wall.cornerWeights[kEnd2] = {static_cast<float>(1 - topShare), static_cast<float>(topShare)};
    wall.topCentre = {static_cast<float>(end.x), static_cast<float>(end.y)};
    wall.height = static_cast<float>(height);
    wall.clearHeight = static_cast<float>(height - wall.rigidZones[kEnd1] - wall.rigidZones[kEnd2]);

    WallProblems problems;
    problems.Set(WallProblem::AxialOffsetTooLarge, baseShare <= 0 || baseShare >= 1);
    const double farthestCorner = std::max(PlanLength(end - top.left), PlanLength(end - top.right));
    // An axial line that misses the base is reported as that alone.
    if (problems.None()) problems.Set(WallProblem::SidesLean, farthestCorner >= top.Width());
    if (wall.height < tolerance) return problems | WallProblem::ZeroHeight;
    problems.Set(WallProblem::NoClearHeight, wall.clearHeight < tolerance);
    return problems;
}

bool IsMidNode(const NodeRecord& node, const Side& side, const WallRecord& wall) {
    if (node.floor != side.leftNode.floor || node.flags.Has(NodeFlag::NotWallMidNode)) return false;
    const Vec3 point = node.position;
    if (std::abs(point.z - side.Level()) > kMidNodeBand * wall.height) return false;
    const Vec3 along = side.Vector() / Length(side.Vector());
    const auto linesUp = [&](const Vec3& part) {
        // The cosine of the angle between the side and the line from a corner to the node must
        // reach midNodeRatio. The first test also keeps out a node lying exactly on a corner, for
        // which the division would be 0 / 0.
        return PlanDot(part, along) > 0 && static_cast<float>(Dot(part, along) / Length(part)) >= wall.midNodeRatio;
    };
    return linesUp(point - side.left) && linesUp(side.right - point);
}

// Needs the height from PlaceAxialLine for the level band, and empty lists, since it only appends.
// The wall's own corners are skipped, also those of the other side.
void FindMidNodes(const Model& model, WallRecord& wall, WallData& data) {
    for (int end : kBothEnds) {
        const Side side = SideOf(model, wall, end);
        for (std::int32_t node = 0; node < model.header.structuralNodeCount; ++node) {
            if (!IsMidNode(model.nodes[node], side, wall) || std::ranges::count(wall.nodes, node) > 0) continue;
            data.midNodes[end].push_back(node);
        }
        wall.midNodeCounts[end] = static_cast<std::int32_t>(data.midNodes[end].size());
    }
}

WallProblems Measure(const Model& model, WallRecord& wall, WallData& data) {
    const double tolerance = model.header.LengthTolerance();
    WallProblems problems = OrderCorners(model, wall);
    // The sides are taken only after OrderCorners, which may have exchanged the nodes they refer
    // to.
    const Side base = SideOf(model, wall, kEnd1);
    const Side top = SideOf(model, wall, kEnd2);
    wall.widths = {static_cast<float>(base.Width()), static_cast<float>(top.Width())};
    problems |= CheckSide(base, wall, tolerance) | CheckSide(top, wall, tolerance);
    if (problems.Has(WallProblem::ZeroWidth)) return problems;
    if (PlanDot(base.Vector(), top.Vector()) < 0) problems.Set(WallProblem::CornersOutOfOrder);
    wall.flags |= PlanDirectionFlags(base.Vector(), tolerance);

    // The length of this product is the area spanned by the left edge and the base; 3 by 4 gives
    // 12.
    const Vec3 area = CrossProduct(top.left - base.left, base.Vector());
    const std::optional<Vec3> normal = NormalizeVector(area);
    if (!normal || Length(area) < kDirectionTolerance) return problems | WallProblem::ZeroHeight;
    // The distance of the fourth corner from the plane through the other three: 0.05 off that
    // plane gives 0.6 / 12 = 0.05.
    const double offPlane = std::abs(Dot(top.right - base.left, area)) / Length(area);
    problems.Set(WallProblem::NotPlanar, offPlane > PlanarityTolerance(model));
    problems.Set(WallProblem::LeansOutOfPlane, std::abs(normal->z) > kMaxNormalZ);
    if (normal->z != 0) wall.flags.Set({WallFlag::Inclined, WallFlag::LocalAxes});

    const Axes axes = PlaneAxes(*normal, base.Vector());
    data.localAxes.axes = axes.Rows();
    problems |= PlaceAxialLine(wall, base, top, axes.z, tolerance);
    if (wall.flags.Has(WallFlag::MidNodes)) FindMidNodes(model, wall, data);
    return problems;
}

bool IsIncomplete(const WallRecord& wall) {
    return LacksAnyHd(wall) && !HasSection(wall);
}

}  // namespace

WallProblems CheckWallGeometry(const Model& model, WallRecord& wall, WallData& data) {
    // Measure only adds direction flags, so those of an earlier position have to go first. When it
    // returns early, for zero width or no plane, the heights and the axial line keep their former
    // values.
    wall.flags.Clear(WallFlag::DirectionBits);
    wall.midNodeCounts = {};
    data.midNodes = {};
    data.localAxes = {};
    const WallProblems problems = Measure(model, wall, data);
    if (problems.HasAny(WallProblem::Fatal)) wall.flags.Set(WallFlag::Faulty);
    return problems;
}

bool UpdateWallGeometry(const Model& model, WallRecord& wall, WallData& data) {
    // A faulty wall already holds lengths, and converting it again would spoil them. The
    // conversion must come before the check, which overwrites the clear height that the ratios
    // were formed with.
    if (!IsFaulty(wall)) RigidZonesToLengths(wall);
    // Stricter than the Fatal test: a mere exchange of top and base also makes the wall faulty
    // here.
    const bool sound = CheckWallGeometry(model, wall, data).None() && !IsIncomplete(wall);
    wall.flags.Set(WallFlag::Faulty, !sound);
    if (sound) RigidZonesToRatios(wall);
    return sound;
}

void RigidZonesToRatios(WallRecord& wall) {
    const std::array<float, 2> widths = wall.widths;
    for (int end : kBothEnds) {
        float& zone = wall.rigidZones[end];
        // A zone of 0.3 in a wall 4 wide with a clear height of 2.5 becomes 0.3 / 10 = 0.03.
        // Widths and clear height must not be zero.
        if (zone != 0) zone = static_cast<float>(zone / (double{widths[end]} * wall.clearHeight));
    }
    wall.inverseWidths = {1 / widths[kEnd1], 1 / widths[kEnd2]};
}

void RigidZonesToLengths(WallRecord& wall) {
    const std::array<float, 2> inverses = wall.inverseWidths;
    wall.widths = {1 / inverses[kEnd1], 1 / inverses[kEnd2]};
    for (int end : kBothEnds) {
        // Of the floats that give the ratio again, the one of fewest digits: a zone typed as 0.3 is 0.3 again.
        float& zone = wall.rigidZones[end];
        // The reverse factor, 4 · 2.5 = 10, brings 0.03 back to 0.3. Zones of exactly 0 are left
        // untouched.
        const double toLength = double{wall.widths[end]} * wall.clearHeight;
        if (zone != 0) zone = ShownValue(zone, toLength, 1 / toLength);
    }
}

}  // namespace kovra
