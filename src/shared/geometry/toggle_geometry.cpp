#include "shared/geometry/toggle_geometry.h"

#include "formats/member_kinds.h"
#include "shared/geometry/directions.h"

// Vectors in the toggle's plane are held as (horizontal, vertical, 0), measured from point 1.

namespace kovra {
namespace {

/// The vertical direction cosine of the line from point 1 to point 2 is at least, that to point 3 at most, this.
constexpr double kMinSideSteepness = 0.5;
constexpr double kMaxChordSteepness = 0.875;
/// (2 · arm length / chord)² is at least this: straight arms would lock.
constexpr double kMinReachSquared = 1.0001;
/// Each arm advances horizontally by at least this share of its length.
constexpr double kMinArmAdvance = 0.1;

PlaneVector Stored(const Vec3& vector) {
    return {Narrow(vector)[0], Narrow(vector)[1]};
}

/// Turned a quarter from the horizontal towards the vertical.
Vec3 Perpendicular(const Vec3& vector) {
    return {-vector.y, vector.x, 0};
}

Flags<ToggleFlag> PlaneFlags(const Vec3& horizontal) {
    if (horizontal.y == 0) return horizontal.x > 0 ? ToggleFlag::PlusX : ToggleFlag::MinusX;
    if (horizontal.x == 0) return horizontal.y > 0 ? ToggleFlag::PlusY : ToggleFlag::MinusY;
    return {};
}

/// From the pivot, at the link's angle to arm 1, on the side of point 2.
Vec3 InnerLink(const ToggleRecord& toggle, const Vec3& pivot, const Vec3& point2) {
    const Vec3 arm = -pivot / toggle.armLength;
    const double side = Dot(Perpendicular(arm), point2 - pivot) < 0 ? -1 : 1;
    const CosSin angle = CosSinOfDegrees(toggle.linkAngle);
    return toggle.linkLength * (angle.cos * arm + side * angle.sin * Perpendicular(arm));
}

bool PlaceMechanism(ToggleRecord& toggle, const Vec3& point2, const Vec3& point3, double tolerance) {
    const double arm = toggle.armLength;
    const double chord = Length(point3);
    if (point2.y == 0 || point2.y < kMinSideSteepness * Length(point2)) return false;
    if (std::abs(point3.y) > kMaxChordSteepness * chord) return false;
    if (arm <= 0 || 4 * arm * arm < kMinReachSquared * chord * chord) return false;

    const double rise = std::sqrt(arm * arm - chord * chord / 4);
    const Vec3 pivot =
        point3 / 2 + (toggle.flags.Has(ToggleFlag::Arched) ? rise : -rise) / chord * Perpendicular(point3);
    if (pivot.x < kMinArmAdvance * arm || point3.x - pivot.x < kMinArmAdvance * arm) return false;

    const Vec3 link = InnerLink(toggle, pivot, point2);
    const Vec3 damper = point2 - (pivot + link);
    const bool linkOvershoots = Dot(damper, point2 - pivot) <= 0;
    if (linkOvershoots || Length(damper) < tolerance) return false;

    toggle.damperLength = static_cast<float>(Length(damper));
    toggle.arm1Span = Stored(pivot);
    toggle.damperSpan = Stored({-damper.x, damper.y, 0});
    toggle.arm2Span = Stored(point3 - pivot);
    toggle.lever = toggle.linkSpan = Stored(link);
    toggle.arm1Direction = Stored(-pivot / arm);
    toggle.damperDirection = Stored(damper / Length(damper));
    toggle.arm2Direction = Stored((point3 - pivot) / arm);
    return true;
}

ToggleProblems Measure(const Model& model, ToggleRecord& toggle) {
    const auto fromPoint1 = [&](int point) {
        return NodeVector(model, toggle.nodes[0], toggle.nodes[point], {toggle.offsets[0], toggle.offsets[point]});
    };
    const Vec3 side = fromPoint1(1);
    const Vec3 chord = fromPoint1(2);
    if (PlanLength(chord) == 0) return ToggleProblem::ImproperLocation;

    const Vec3 horizontal = Vec3(chord.x, chord.y, 0) / PlanLength(chord);
    const Vec3 vertical(0, 0, side.z < 0 ? -1 : 1);
    const Axes plane{horizontal, vertical, CrossProduct(horizontal, vertical)};
    toggle.flags |= PlaneFlags(horizontal);
    toggle.flags.Set(ToggleFlag::UpsideDown, side.z < 0);
    toggle.planDirection = {Narrow(horizontal)[0], Narrow(horizontal)[1]};

    const double tolerance = model.header.LengthTolerance();
    const Vec3 point2 = plane.ToLocal(side);
    const Vec3 point3 = plane.ToLocal(chord);
    const bool placed = PlaceMechanism(toggle, {point2.x, point2.y, 0}, {point3.x, point3.y, 0}, tolerance);
    ToggleProblems problems;
    problems.Set(ToggleProblem::NotInVerticalPlane, std::abs(point2.z) >= tolerance);
    problems.Set(ToggleProblem::ImproperLocation, !placed);
    return problems;
}

}  // namespace

ToggleProblems ToggleGeometry(const Model& model, ToggleRecord& toggle) {
    toggle.flags.Clear({ToggleFlag::PlaneBits, ToggleFlag::UpsideDown});
    const ToggleProblems problems = Measure(model, toggle);
    toggle.flags.Set(ToggleFlag::Faulty, problems.Any() || LacksAnyHd(toggle));
    return problems;
}

}  // namespace kovra
