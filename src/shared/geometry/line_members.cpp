/*
 * Derives the lengths, direction flags and axes of members from their nodes and end offsets. For
 * beams and columns Locate gives the full length; taking off the rigid zones leaves the clear
 * length, and taking off the elastic zones the inner length, each step relying on the one before.
 * The update functions wrap this in UpdateGeometry, which turns stored ratios into lengths first
 * and back into ratios only when the member is sound. The Faulty flag thus tells which form the
 * rigid zones have, and must be in step with them. Links keep their rigid zones as lengths, and
 * cables sum their segments.
 */
#include "shared/geometry/line_members.h"

#include <algorithm>

#include "shared/geometry/directions.h"
#include "shared/geometry/member_axes.h"
#include "shared/units/exact_scale.h"

namespace kovra {
namespace {

float Less(double length, const std::array<float, 2>& zones) {
    return static_cast<float>(length - zones[kEnd1] - zones[kEnd2]);
}

void Scale(std::array<float, 2>& zones, double factor) {
    for (float& zone : zones) {
        // A zero zone is skipped, since 0 times an infinite factor would be NaN.
        if (zone != 0) zone = static_cast<float>(zone * factor);
    }
}

/// Ratios of the clear length back to lengths: of the floats that give the ratio, the one of fewest digits, so that a
/// zone typed or read as 0.2 is 0.2 again.
void ScaleToLengths(std::array<float, 2>& zones, double clearLength) {
    for (float& zone : zones) {
        if (zone != 0) zone = ShownValue(zone, clearLength, 1.0 / clearLength);
    }
}

template <typename Member>
void SetAxisBits(Member& member, const Vec3& direction) {
    using Flag = typename Member::Flag;
    // Old bits go first, as the member may have turned. A direction of (0.6, 0, 0.8) then sets
    // AlongX and AlongZ.
    member.flags.Clear(Flag::DirectionBits);
    member.flags.Set(Flag::AlongX, direction.x != 0);
    member.flags.Set(Flag::AlongY, direction.y != 0);
    member.flags.Set(Flag::AlongZ, direction.z != 0);
}

// True for a skew member, which has more than one component, and for one against a global axis.
// These need a record of their axes even if the user chose no option.
bool IsOffPositiveAxes(const Vec3& direction) {
    return CountDofs(TranslationsAlong(direction)) > 1 || IsNegativeAxis(direction);
}

/// The length, direction flags and axes of a beam or column.
template <typename Member>
LineProblems Locate(const Model& model, Member& member, ElementDataOf<Member>& data) {
    const Direction line =
        NodeDirection(model, member.nodes[kEnd1], member.nodes[kEnd2], EffectiveOffsets(member, data));
    SetAxisBits(member, line.unit);
    // The record is kept even for a member without length, for it holds the user's option.
    const bool needsAxes = data.localAxes.option != PrincipalAxisOption::None || IsOffPositiveAxes(line.unit);
    member.flags.Set(Member::Flag::LocalAxes, needsAxes);
    // The flags above are already renewed at this point, but length and axes keep their former
    // values.
    if (line.length == 0) return LineProblem::ZeroLength;
    member.length = static_cast<float>(line.length);

    LineProblems problems;
    problems.Set(LineProblem::NegativeAxis, IsNegativeAxis(line.unit));
    if (needsAxes) {
        // The default axes must be in the record before OrientLocalAxes is given it. Its failure
        // is reported as a problem and does not end the check.
        data.localAxes.axes = DefaultMemberAxes(line.unit).Rows();
        problems.Set(LineProblem::BadPrincipalAxis, !OrientLocalAxes(data.localAxes));
    }
    return problems;
}

bool SetClearLengths(ColumnRecord& column, double tolerance) {
    for (int plane : kBothPlanes) column.clearLength[plane] = Less(column.length, column.rigidZones[plane]);
    column.meanClearLength = (column.clearLength[kPlaneX] + column.clearLength[kPlaneY]) / 2;
    // The starting value for planes without an elastic zone. SetInnerLengths overwrites only the
    // flagged planes, so it has to run after this function.
    column.innerLength = column.clearLength;
    // The shorter plane decides, whether or not the column has components in both.
    return std::ranges::min(column.clearLength) >= tolerance;
}

bool SetInnerLengths(ColumnRecord& column, const ColumnData& data, double tolerance) {
    for (int plane : kBothPlanes) {
        if (!column.flags.Has(kColumnPlaneFlags[plane].elasticZone)) continue;
        column.innerLength[plane] = Less(column.clearLength[plane], data.elasticZones[plane].lengths);
    }
    return std::ranges::min(column.innerLength) >= tolerance;
}

bool IsPinnedAtOneEnd(const ColumnRecord& column, int plane) {
    return column.HasFlexural(plane, kEnd1) != column.HasFlexural(plane, kEnd2);
}

// Reads the pins, rollers and section model from the flags and components, not the zone lengths. A
// plane that the column lacks, or one with a shear roller, admits no zone.
bool AdmitsElasticZone(const ColumnRecord& column, int plane) {
    const Flags<ColumnFlag> flags = column.flags;
    const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
    if (!column.HasPlane(plane) || flags.HasAny(own.shearRollers)) return false;
    // Without coupling, a pin at one end matters only in its own plane, and only together with
    // that plane's factors.
    if (flags.Has(own.factors) && IsPinnedAtOneEnd(column, plane)) return false;

    // Multi-spring sections and biaxial shear couple the planes, so that a pin in either plane counts.
    const bool anyPin = IsPinnedAtOneEnd(column, kPlaneX) || IsPinnedAtOneEnd(column, kPlaneY);
    if (flags.Has(ColumnFlag::MultiSpring) && (anyPin || flags.Has(ColumnFlag::MomentCurvature))) return false;
    const bool coupledByShear =
        flags.Has(ColumnFlag::BiaxialShear) && column.HasPlane(kPlaneX) && column.HasPlane(kPlaneY);
    // Under biaxial shear, factors in either plane combine with a pin in either plane to rule the
    // zone out.
    return !(coupledByShear && anyPin && flags.HasAny({ColumnFlag::FactorsX, ColumnFlag::FactorsY}));
}

/// Returns whether it dropped any.
bool DropUnfitElasticZones(ColumnRecord& column) {
    const Flags<ColumnFlag> before = column.flags;
    for (int plane : kBothPlanes) {
        if (!AdmitsElasticZone(column, plane)) column.flags.Clear(kColumnPlaneFlags[plane].elasticZone);
    }
    // Only elastic zone flags can change in the loop, so any difference means that a zone was
    // dropped.
    return column.flags != before;
}

bool HasNoHd(const ComponentRef& end1, const ComponentRef& end2) {
    return end1.hd == 0 && end2.hd == 0;
}

// A section is enough by itself. Otherwise a beam with flexural components needs an HD at one end
// at least, and a beam without them needs some stiffness flag.
bool IsIncomplete(const BeamRecord& beam) {
    if (HasSection(beam)) return false;
    if (beam.flags.HasAny(BeamFlag::Flexural)) return HasNoHd(beam.flexural[kEnd1], beam.flexural[kEnd2]);
    return !beam.flags.HasAny(BeamFlag::Stiffness);
}

bool IsIncomplete(const ColumnRecord& column) {
    if (HasSection(column)) return false;
    for (int plane : kBothPlanes) {
        // Each plane is judged by itself: an HD in one does not make up for its lack at both ends
        // of the other.
        if (column.HasPlane(plane) && HasNoHd(column.Flexural(plane, kEnd1), column.Flexural(plane, kEnd2)))
            return true;
    }
    return !column.flags.HasAny(ColumnFlag::Stiffness);
}

template <typename Member, typename Measure>
bool UpdateGeometry(Member& member, Measure&& isWellLocated) {
    // Has to come before isWellLocated, which overwrites the clear length that the ratios refer
    // to. A ratio of 0.05 on an old clear length of 4 is a zone of 0.2; if the new clear length is
    // 5.8, the ratio becomes about 0.034. A faulty member holds lengths already, and converting
    // them again would spoil them.
    if (!IsFaulty(member)) RigidZonesToLengths(member);
    const bool sound = isWellLocated() && !IsIncomplete(member);
    OptionFlags(member).Set(OptionFlag<Member>::Faulty, !sound);
    // An unsound member may have no usable clear length to divide by.
    if (sound) RigidZonesToRatios(member);
    return sound;
}

/// The link shortens by n·(u1 - u2) + (e1 × n)·θ1 - (e2 × n)·θ2, which is 0 when a supernode gives all these motions.
bool IsInsideRigidBody(const Model& model, const LinkRecord& link, const EndOffsets& offsets) {
    DofSet motions = TranslationsAlong(link.axisVector);
    for (const Float3& offset : offsets) {
        // For a link along X with an end offset of 0.5 in Z, the lever is (0, 0.5, 0), so rotation
        // about Y is needed besides translation along X. Levers within the length tolerance ask
        // for no rotation.
        const Vec3 lever = CrossProduct(offset, link.axisVector);
        motions |= RotationsAbout(WithoutSmallComponents(lever, model.header.LengthTolerance()));
    }
    // The shared supernode must couple all the motions found; one left out can still deform the
    // link.
    return SharedSuperCoupling(model.nodes[link.nodes[kEnd1]], model.nodes[link.nodes[kEnd2]]).Has(motions);
}

}  // namespace

LineProblems CheckBeamGeometry(const Model& model, BeamRecord& beam, BeamData& data) {
    const double tolerance = model.header.LengthTolerance();
    const LineProblems problems = Locate(model, beam, data);
    if (problems.Has(LineProblem::ZeroLength)) return problems;

    // A length of 6 with rigid zones of 0.3 at both ends leaves 5.4, and elastic zones of 0.2 at
    // both ends then leave 5.0.
    beam.innerLength = beam.clearLength = Less(beam.length, beam.rigidZones);
    // A size problem is returned alone, without the axis problems that Locate may have found.
    if (beam.clearLength < tolerance) return LineProblem::NoClearLength;
    if (beam.flags.Has(BeamFlag::ElasticZone)) beam.innerLength = Less(beam.clearLength, data.elasticZone.lengths);
    return beam.innerLength < tolerance ? LineProblem::NoInnerLength : problems;
}

LineProblems CheckColumnGeometry(const Model& model, ColumnRecord& column, ColumnData& data) {
    const double tolerance = model.header.LengthTolerance();
    LineProblems problems = Locate(model, column, data);
    if (problems.Has(LineProblem::ZeroLength)) return problems;
    if (!SetClearLengths(column, tolerance)) return LineProblem::NoClearLength;

    // Must come before SetInnerLengths, which takes off the zones of the planes still flagged.
    problems.Set(LineProblem::ElasticZoneDropped, DropUnfitElasticZones(column));
    if (!SetInnerLengths(column, data, tolerance)) {
        // Here the problem is added to those found before, unlike NoClearLength above, which
        // replaces them.
        problems.Set(LineProblem::NoInnerLength);
    } else if (column.HasPlane(kPlaneX) && column.HasPlane(kPlaneY)) {
        const double difference = std::abs(column.innerLength[kPlaneX] - column.innerLength[kPlaneY]);
        problems.Set(LineProblem::UnevenZones, difference > tolerance);
    }
    return problems;
}

bool UpdateBeamGeometry(const Model& model, BeamRecord& beam, BeamData& data) {
    // Any problem makes the beam unsound, even a mere NegativeAxis after its nodes moved.
    return UpdateGeometry(beam, [&] { return CheckBeamGeometry(model, beam, data).None(); });
}

bool UpdateColumnGeometry(const Model& model, ColumnRecord& column, ColumnData& data) {
    // Unfit and uneven zones are no matter of location.
    return UpdateGeometry(column, [&] {
        const double tolerance = model.header.LengthTolerance();
        const LineProblems problems = Locate(model, column, data);
        // The order matters: each length needs the one before it, and the axis problems are tested
        // last so that the lengths are renewed even when there are some.
        return !problems.Has(LineProblem::ZeroLength) && SetClearLengths(column, tolerance) &&
               SetInnerLengths(column, data, tolerance) && problems.None();
    });
}

void RigidZonesToRatios(BeamRecord& beam) {
    Scale(beam.rigidZones, 1.0 / beam.clearLength);
}

void RigidZonesToRatios(ColumnRecord& column) {
    // Each plane has its own clear length, so equal zones in the two planes can have different
    // ratios. It must not be zero.
    for (int plane : kBothPlanes) Scale(column.rigidZones[plane], 1.0 / column.clearLength[plane]);
}

void RigidZonesToLengths(BeamRecord& beam) {
    ScaleToLengths(beam.rigidZones, beam.clearLength);
}

void RigidZonesToLengths(ColumnRecord& column) {
    for (int plane : kBothPlanes) ScaleToLengths(column.rigidZones[plane], column.clearLength[plane]);
}

LinkProblems LinkGeometry(const Model& model, LinkRecord& link, const LinkData& data) {
    const EndOffsets& offsets = EffectiveOffsets(link, data);
    const Direction line = NodeDirection(model, link.nodes[kEnd1], link.nodes[kEnd2], offsets);
    SetAxisBits(link, line.unit);
    link.flags.Set(LinkFlag::Skew, IsOffPositiveAxes(line.unit));
    link.axisVector = Narrow(line.unit);
    // The rigid zones are taken off directly, so they must be lengths here.
    link.clearLength = line.length == 0 ? 0 : Less(line.length, link.rigidZones);

    const bool tooShort = link.clearLength < model.header.LengthTolerance();
    // A link with neither HD nor section is reported through this flag alone, not in the returned
    // problems.
    link.flags.Set(LinkFlag::Faulty, tooShort || (link.axial.hd == 0 && link.section == 0));
    if (tooShort) return LinkProblem::Size;

    LinkProblems problems;
    problems.Set(LinkProblem::NegativeAxis, IsNegativeAxis(line.unit));
    problems.Set(LinkProblem::InsideRigidBody, IsInsideRigidBody(model, link, offsets));
    return problems;
}

bool CableGeometry(const Model& model, CableRecord& cable, CableData& data) {
    const std::size_t count = data.nodes.size();
    data.coefficients.resize(count);
    bool wellLocated = true;
    double length = 0;
    Vec3 arriving;
    for (std::size_t index = 0; index < count; ++index) {
        const bool isLast = index + 1 == count;
        const Direction leaving = isLast ? Direction{} : NodeDirection(model, data.nodes[index], data.nodes[index + 1]);
        if (!isLast && leaving.length == 0) wellLocated = false;
        length += leaving.length;
        // The unit vector of the segment that leaves the node less that of the one that arrives.
        // For three nodes, first along X and then up, the coefficients are (1, 0, 0), (-1, 0, 1)
        // and (0, 0, -1).
        data.coefficients[index] = Narrow(leaving.unit - arriving);
        arriving = leaving.unit;
    }
    cable.nodeCount = static_cast<std::uint16_t>(count);
    cable.length = static_cast<float>(length);
    // A missing HD sets the flag but does not make the result false, which speaks of location
    // only.
    cable.flags.Set(CableFlag::Faulty, !wellLocated || cable.axial.hd == 0);
    return wellLocated;
}

}  // namespace kovra
