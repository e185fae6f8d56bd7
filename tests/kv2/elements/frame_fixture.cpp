/*
 * Builds beams and columns from a `Spec`, so that tests can vary end springs, sections, shear,
 * rigid zones and connections without filling in records by hand. `AddMember` picks the beam or
 * the column builder; both go through `SetCommonParts`, add their own springs and finally copy the
 * finished record into the model. Each spring or section adds to the structure's shared hysteresis
 * data and is known to the record by a `ComponentRef`. `VectorAt` and `AtNode` translate between
 * vectors over the equations and the components of one node.
 */
#include "kv2/elements/frame_fixture.h"

#include "shared/geometry/member_axes.h"
#include "shared/hysteresis/initial_state.h"
#include "support/hd_tables.h"

namespace kovra::kv2::frames {
namespace {

constexpr PanelZoneRecord kPanelZones{.offsets = {{{0.2F, -0.3F, 0.4F}, {-0.5F, 0.1F, -0.25F}}},
                                      .factors = {0.5F, -0.5F}};

float F(double value) {
    return static_cast<float>(value);
}

ComponentRef Spring(TestStructure& s, const Spec& spec, double stiffness, double strength) {
    return s.Bilinear(F(stiffness), F(strength), spec.postYieldRatio);
}

// Pins exist in plane X only; in plane Y both ends are held whatever the spec says.
bool IsHeld(const Spec& spec, int plane, int end) {
    return plane != kPlaneX || !spec.pinned[end];
}

// The state's offset is the size of the storage before it grows, so it has to be read ahead of the
// resize. References are offsets rather than pointers and stay valid when later components enlarge
// the storage.
ComponentRef AppendState(TestStructure& s, const HdRecord& hd) {
    const ComponentRef component{s.model.hdTable.Append(hd), static_cast<std::int32_t>(s.model.hdStates.size())};
    s.model.hdStates.resize(s.model.hdStates.size() + StateBytes(hd));
    return component;
}

ComponentRef Ring(TestStructure& s, const Spec& spec) {
    const RingAxis axis{F(kGA), spec.shearStrength};
    const ComponentRef ring = AppendState(s, BilinearRing(4, axis, axis, spec.postYieldRatio));
    InitMultiShearHdState(s.model.hdTable, s.model.hdStates, ring.hd, ring.state, 0);
    return ring;
}

/// With ξ along the inner length, the integrals of (1 - ξ)², -ξ·(1 - ξ) and ξ² over the two zones.
ElasticZoneRecord ElasticZones(const Spec& spec, int plane) {
    const double a = kElasticLengths[kEnd1] / spec.InnerLength();
    const double b = kElasticLengths[kEnd2] / spec.InnerLength();
    // The zone lengths above are fractions of the inner length, so the integrals over ξ have no
    // dimension; the inner length over EI turns them into flexibilities.
    const double scale = spec.InnerLength() / kEI[plane];
    const auto own = [&](double near, double far) {
        return F(scale * (near + near * near + (near * near * near + far * far * far) / 3));
    };
    return {.lengths = {F(kElasticLengths[kEnd1]), F(kElasticLengths[kEnd2])},
            .endFlexibilities = {own(a, b), own(b, a)},
            .couplingFlexibility = F(scale * ((a * a + b * b) / 2 + (a * a * a + b * b * b) / 3))};
}

FlexuralFactors Connections() {
    return {.bending = {F(kBendingConnection), F(kBendingConnection)}, .shearFlexibility = F(kShearConnections)};
}

// Rigid zones are stored as fractions of the clear length, not as lengths; without them both
// fractions are zero.
std::array<float, 2> RigidZones(const Spec& spec) {
    if (!spec.rigidZones) return {};
    return {F(kRigidLengths[kEnd1] / spec.ClearLength()), F(kRigidLengths[kEnd2] / spec.ClearLength())};
}

/// What beams and columns have under the same names.
template <typename Record>
void SetCommonParts(TestStructure& s, const Spec& spec, const Vec3& direction, Record& record,
                    ElementDataOf<Record>& data) {
    using Flag = typename Record::Flag;
    // Expects a unit vector. A member along +z gets `AlongZ` alone, while (0.6, 0, 0.8) gets
    // `AlongX`, `AlongZ` and `LocalAxes`. The comparison with 1 is exact, so a member along -x
    // counts as one with local axes as well.
    record.flags.Set(Flag::AlongX, direction.x != 0);
    record.flags.Set(Flag::AlongY, direction.y != 0);
    record.flags.Set(Flag::AlongZ, direction.z != 0);
    record.flags.Set(Flag::LocalAxes, direction.x != 1 && direction.y != 1 && direction.z != 1);
    record.flags.Set(Flag::MomentCurvature, spec.InCurvature());
    record.flags.Set(Flag::PanelZones, spec.offsets);
    record.flags.Set({Flag::AxialFactors, Flag::TorsionFactors}, spec.connections);
    record.length = F(kLength);
    data.localAxes.axes = DefaultMemberAxes(direction).Rows();
    data.panelZones = kPanelZones;
    data.factors.axial.flexibility = F(kAxialConnections);
    data.factors.torsion.flexibility = F(kTorsionConnections);

    record.flags.Set(Flag::Torsion);
    record.torsion = Spring(s, spec, kGJ / spec.ClearLength(), kYieldTorque);
    // Sections carry the axial force themselves, so such a member gets an axial spring only on
    // request. Torsion is set before this return because each member needs it.
    if (spec.HasSections() && !spec.axialSpring) return;
    record.flags.Set(Flag::Axial);
    // `HasSections()` counts as 0 or 1 here: with sections, the spring stands only for the length
    // between the two hinges.
    record.axial = Spring(s, spec, kEA / (spec.ClearLength() - 2 * kHingeLength * spec.HasSections()), kYieldForce);
}

void AddBeam(TestStructure& s, const Spec& spec, const std::array<int, 2>& nodes, const Vec3& direction) {
    BeamRecord beam{.nodes = nodes,
                    .clearLength = F(spec.ClearLength()),
                    .innerLength = F(spec.InnerLength()),
                    .rigidZones = RigidZones(spec)};
    BeamData data{.elasticZone = ElasticZones(spec, kPlaneX), .factors = {.flexural = Connections()}};
    SetCommonParts(s, spec, direction, beam, data);
    for (int end : kBothEnds) {
        beam.flags.Set(BeamFlexuralFlag(end), !spec.pinned[end]);
        // A pinned end gets neither the flag nor a spring, so its reference keeps its default
        // value.
        if (!spec.pinned[end]) beam.flexural[end] = EndSpring(s, spec, kPlaneX);
    }
    beam.flags.Set(BeamFlag::Symmetric, spec.ends == Ends::SymmetricSprings);
    beam.flags.Set(BeamFlag::ShearRoller2, spec.shearRoller);
    beam.flags.Set(BeamFlag::ElasticZone, spec.elasticZones);
    beam.flags.Set({BeamFlag::BendingFactors, BeamFlag::ShearFactors}, spec.connections);
    beam.flags.Set(BeamFlag::Shear, spec.shear == Shear::Springs);
    if (spec.shear == Shear::Springs) beam.shear = ShearSpring(s, spec);
    s.model.elementData.Append(beam, data);
    s.model.beams.push_back(beam);
}

void SetPlane(TestStructure& s, const Spec& spec, int plane, ColumnRecord& column, ColumnData& data) {
    const ColumnPlaneFlags& own = kColumnPlaneFlags[plane];
    column.clearLength[plane] = F(spec.ClearLength());
    column.innerLength[plane] = F(spec.InnerLength());
    column.rigidZones[plane] = RigidZones(spec);
    column.flags.Set(own.symmetric, spec.ends == Ends::SymmetricSprings);
    column.flags.Set(own.elasticZone, spec.elasticZones);
    column.flags.Set(own.factors, spec.connections);
    data.elasticZones[plane] = ElasticZones(spec, plane);
    data.factors.flexural[plane] = Connections();
    for (int end : kBothEnds) {
        if (!IsHeld(spec, plane, end)) continue;
        column.flags.Set(own.flexural[end]);
        // The flag marks the end as held in either case, but with sections the bending comes from
        // the section that `AddColumn` sets for both planes together, so no spring is made here.
        if (!spec.HasSections()) column.Flexural(plane, end) = EndSpring(s, spec, plane);
    }
    if (spec.shear == Shear::Springs) column.shear[plane] = ShearSpring(s, spec);
}

void AddColumn(TestStructure& s, const Spec& spec, const std::array<int, 2>& nodes, const Vec3& direction) {
    ColumnRecord column{.nodes = nodes, .meanClearLength = F(spec.ClearLength())};
    ColumnData data;
    SetCommonParts(s, spec, direction, column, data);
    for (int plane : kBothPlanes) SetPlane(s, spec, plane, column, data);
    column.flags.Set(ColumnFlag::ShearRollerX2, spec.shearRoller);
    column.flags.Set(ColumnFlag::UniaxialShear, spec.shear == Shear::Springs);
    column.flags.Set(ColumnFlag::BiaxialShear, spec.shear == Shear::Ring);
    // One ring serves both planes, so it is made here once and not in `SetPlane`, which runs per
    // plane.
    if (spec.shear == Shear::Ring) column.BiaxialShear() = Ring(s, spec);
    if (spec.HasSections()) {
        column.flags.Set(ColumnFlag::MultiSpring);
        for (int end : kBothEnds) column.Section(end) = Section(s, spec, end);
        data.multiSpring.hinge.planeX = BetweenHinges(spec, kPlaneX);
        data.multiSpring.hinge.planeY = BetweenHinges(spec, kPlaneY);
        data.multiSpring.hinge.axial = F((spec.ClearLength() - 2 * kHingeLength) / (spec.axialSpring ? 1 : kEA));
    }
    s.model.elementData.Append(column, data);
    s.model.columns.push_back(column);
}

}  // namespace

ComponentRef Section(TestStructure& s, const Spec& spec, int end, Flags<SectionFlag> flags) {
    SpringGroup steel = BilinearSteel(spec.postYieldRatio);
    // Four equal springs at the corners share the yield force, a quarter each. Their yield
    // deformation is the yield strain times the hinge length, or the bare strain when the member
    // works in curvatures. Together they have the axial stiffness EA over that length.
    const float deformation = F(kYieldForce / kEA * (spec.InCurvature() ? 1 : kHingeLength));
    const float force = F(kYieldForce / 4);
    steel.model = HdModel::SE3;
    steel.springCount = 4;
    steel.trilinear.compression.yield = {force, deformation};
    steel.trilinear.tension.yield = {-force, -deformation};
    steel.trilinear.breakStiffness = {force / deformation, force / deformation};
    const float x = F(kHalfDepth[kPlaneX]);
    const float y = F(kHalfDepth[kPlaneY]);
    const HdTable table =
        SectionTable({steel}, {{x, y}, {-x, y}, {-x, -y}, {x, -y}},
                     {.EA = F(kEA), .convergenceTolerance = kSectionTolerance, .equilibriumTolerance = 1e9F});

    const ComponentRef section = AppendState(s, table.At(kFirstHdOffset));
    flags.Set(SectionFlag::ReversedSigns, end == kEnd1);
    flags.Set({SectionFlag::StressForm, SectionFlag::CorrectAllDeformations}, spec.InCurvature());
    InitSectionHdState(s.model.hdTable, s.model.hdStates, section.hd, section.state, flags);
    return section;
}

ComponentRef EndSpring(TestStructure& s, const Spec& spec, int plane) {
    // EI over the divisor is the end's stiffness: 2EI/L for symmetric bending, 6EI/L for
    // antisymmetric and 3EI/L when an end is pinned. The order of the cases matters, since a later
    // one overrides an earlier one and the shear roller in plane X therefore wins with EI/L. In
    // curvature form the divisor is 1 and the spring has EI itself.
    double divisor = spec.InnerLength() / (spec.ends == Ends::SymmetricSprings ? 2 : 6);
    if (!IsHeld(spec, plane, kEnd1) || !IsHeld(spec, plane, kEnd2)) divisor = spec.InnerLength() / 3;
    if (spec.shearRoller && plane == kPlaneX) divisor = spec.InnerLength();
    return Spring(s, spec, kEI[plane] / (spec.InCurvature() ? 1 : divisor), kYieldForce * kHalfDepth[plane]);
}

ComponentRef ShearSpring(TestStructure& s, const Spec& spec) {
    return Spring(s, spec, kGA * spec.ClearLength(), spec.shearStrength);
}

ElasticFlexibility BetweenHinges(const Spec& spec, int plane) {
    // An elastic member has L/(3EI) at its own end and -L/(6EI) across. The hinge length comes off
    // the own term because the section at that end already accounts for it; the cross term stays
    // whole. The inner length must exceed three hinge lengths, or the own term is no longer
    // positive.
    const float own = F((spec.InnerLength() / 3 - kHingeLength) / kEI[plane]);
    return {own, F(-spec.InnerLength() / 6 / kEI[plane]), own};
}

// Places the second node so that the member between the offset ends is exactly `kLength` along the
// direction. The first offset is added and the second taken away, here (0.7, -0.4, 0.65) in total.
Vec3 NodeSpan(const Spec& spec, const Vec3& direction) {
    const Vec3 arms = spec.offsets ? Vec3(kPanelZones.offsets[kEnd1]) - kPanelZones.offsets[kEnd2] : Vec3();
    return kLength * direction + arms;
}

void AddMember(TestStructure& s, const Spec& spec, int node1, int node2, const Vec3& direction) {
    (spec.kind == MemberKind::Beam ? AddBeam : AddColumn)(s, spec, {node1, node2}, direction);
}

// The support has to be added before the tip, because `kBase` and `kTip` are used as node numbers
// in that order.
Cantilever::Cantilever(const Spec& spec, const Vec3& direction, DofSet tipDofs) {
    AddSupport({});
    AddNode(NodeSpan(spec, direction), tipDofs);
    AddMember(*this, spec, kBase, kTip, direction);
}

// Pass three translations or three rotations: the result is indexed by axis, so TX and RX would
// land in the same place. A component that the node lacks has no equation and is skipped.
Vec3 VectorAt(const TestRun& run, const std::vector<double>& values, int node, const std::array<Dof, 3>& components) {
    Vec3 vector;
    for (Dof dof : components) {
        if (run.model.nodes[node].HasDof(dof)) vector[DofAxis(dof)] = values[run.Equation(node, dof)];
    }
    return vector;
}

// The reverse of `VectorAt` for all six components: other nodes stay at zero, and a value given
// for a DOF that the node lacks is dropped.
std::vector<double> AtNode(const TestRun& run, int node, const Vec3& linear, const Vec3& angular) {
    std::vector<double> values = run.ZeroVector();
    for (Dof dof : kSixDofs) {
        if (!run.model.nodes[node].HasDof(dof)) continue;
        values[run.Equation(node, dof)] = (IsRotation(dof) ? angular : linear)[DofAxis(dof)];
    }
    return values;
}

}  // namespace kovra::kv2::frames
