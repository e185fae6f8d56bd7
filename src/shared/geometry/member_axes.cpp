/*
 * Builds the local axes of line members, walls and shear elements, either from the axes stored in
 * their data or from the global directions that their flags tell. OrientLocalAxes turns axes
 * already held in a record, so these must be set before the call. Axes that are not given come
 * from cross products, with the factors in the order that keeps the set right-handed.
 */
#include "shared/geometry/member_axes.h"

#include "shared/geometry/directions.h"

namespace kovra {
namespace {

constexpr double kParallelCosine = 1 - kDirectionTolerance;

template <typename Member>
Axes LineMemberAxes(const Member& member, const LocalAxesRecord& stored) {
    using Flag = typename Member::Flag;
    if (member.flags.Has(Flag::LocalAxes)) return Axes::FromRows(stored.axes);
    if (member.flags.Has(Flag::AlongX)) return DefaultMemberAxes(Vec3::Unit(0));
    // With neither flag the member is taken to run along Z.
    return DefaultMemberAxes(Vec3::Unit(member.flags.Has(Flag::AlongY) ? 1 : 2));
}

Axes AxesInPlane(const Vec3& x, const Vec3& z) {
    // x and z must be perpendicular unit vectors for y to be one as well.
    return {x, CrossProduct(z, x), z};
}

}  // namespace

Axes DefaultMemberAxes(const Vec3& memberVector) {
    const Vec3 z = memberVector / Length(memberVector);
    const double level = PlanLength(z);
    // A member along X has z = (1, 0, 0), so y = (0, 1, 0) and x = y × z = (0, 0, -1). A vertical
    // member has no horizontal direction to divide by and takes the fixed y.
    const Vec3 y = level > 0 ? Vec3(-z.y, z.x, 0) / level : Vec3::Unit(1);
    return {CrossProduct(y, z), y, z};
}

bool OrientLocalAxes(LocalAxesRecord& record) {
    if (record.option == PrincipalAxisOption::None) return true;
    Axes axes = Axes::FromRows(record.axes);
    if (record.option == PrincipalAxisOption::Angle) {
        const CosSin turn = CosSinOfDegrees(record.Angle());
        // At 90 degrees x becomes the old y, and y the old x reversed.
        axes = {turn.cos * axes.x + turn.sin * axes.y, turn.cos * axes.y - turn.sin * axes.x, axes.z};
    } else {
        const Vec3 reference = record.reference;
        const double length = Length(reference);
        const double along = Dot(reference, axes.z);
        // Refused before the division below, which would otherwise be by nearly zero; the record
        // keeps its axes.
        if (length < kDirectionTolerance || std::abs(along) >= kParallelCosine * length) return false;
        // Only the part of the vector that is normal to the member counts.
        const Vec3 normalPart = reference - along * axes.z;
        const Vec3 given = normalPart / Length(normalPart);
        if (record.option == PrincipalAxisOption::VectorX) {
            axes = {given, CrossProduct(axes.z, given), axes.z};
        } else {
            axes = {CrossProduct(given, axes.z), given, axes.z};
        }
    }
    record.axes = axes.Rows();
    return true;
}

Axes MemberAxes(const BeamRecord& beam, const BeamData& data) {
    return LineMemberAxes(beam, data.localAxes);
}

Axes MemberAxes(const ColumnRecord& column, const ColumnData& data) {
    return LineMemberAxes(column, data.localAxes);
}

Axes MemberAxes(const WallRecord& wall, const WallData& data) {
    if (wall.flags.Has(WallFlag::LocalAxes)) return Axes::FromRows(data.localAxes.axes);
    // A wall along Y has x = Y and z = Z, so its normal y = Z × Y points along -X.
    return AxesInPlane(Vec3::Unit(wall.flags.Has(WallFlag::AlongY) ? 1 : 0), Vec3::Unit(2));
}

Axes MemberAxes(const ShearElementRecord& element, const ShearElementData& data) {
    using enum ShearElementFlag;
    if (element.flags.Has(LocalAxes)) return AxesInPlane(data.localAxes.x, data.localAxes.z);
    return AxesInPlane(Vec3::Unit(element.flags.HasAny({NormalZ, NormalY}) ? 0 : 1),
                       Vec3::Unit(element.flags.HasAny(Upright) ? 2 : 1));
}

}  // namespace kovra
