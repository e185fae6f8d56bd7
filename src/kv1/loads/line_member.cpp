/*
 * Reduces a beam, column or link record to the one LineMember form that the load code works with.
 * DescribeLineMember picks the overload of Describe for the kind, which reads the element data of
 * the record and fills in ends, axes, spans and stiffnesses, and then stamps kind and index on the
 * result. What a member lacks stays at its default: an empty plane does not bend, and a stiffness
 * of 0 means no axial or torsional action.
 */
#include "kv1/loads/line_member.h"

#include "kv1/loads/member_stiffness.h"
#include "shared/geometry/member_axes.h"

namespace kovra::kv1 {
namespace {

template <typename Member>
std::array<MemberEnd, 2> EndsOf(const Member& member, const ElementDataOf<Member>& data) {
    std::array<MemberEnd, 2> ends;
    for (int end : kBothEnds) {
        ends[end] = {member.nodes[end], EffectiveOffsets(member, data)[end], data.panelZones.factors[end]};
    }
    return ends;
}

// The rigid zones come as ratios of the clear length and leave as lengths: a ratio of 0.1 on a
// clear length of 5 gives 0.5. The elastic zones are taken over unscaled.
BendingSpan SpanOf(double clearLength, const std::array<float, 2>& zoneRatios, const ElasticZoneRecord& elasticZone,
                   const FlexuralFactors& factors) {
    BendingSpan span{.clearLength = clearLength};
    for (int end : kBothEnds) {
        span.rigidZones[end] = zoneRatios[end] * clearLength;
        span.elasticZones[end] = elasticZone.lengths[end];
        span.bendingFlexibility[end] = factors.bending[end];
        // A shear factor of 0 gives a flexibility of 0, which also keeps the division from running
        // into infinity.
        span.shearFlexibility[end] = factors.shear[end] != 0 ? 1.0 / factors.shear[end] : 0;
    }
    return span;
}

template <typename Member>
void SetSeriesComponents(const Model& model, const Member& member, const ElementDataOf<Member>& data,
                         LineMember& line) {
    using Flag = typename Member::Flag;
    line.axial.endSprings = data.factors.axial;
    line.torsion.endSprings = data.factors.torsion;
    // Without its flag the stiffness stays 0, and ApplyEndConditions then leaves the end springs
    // out of account.
    if (member.flags.Has(Flag::Axial)) line.axial.stiffness = InitialStiffness(model, member.axial);
    if (member.flags.Has(Flag::Torsion)) line.torsion.stiffness = InitialStiffness(model, member.torsion);
    if (member.flags.Has(Flag::AxialRoller)) line.axial.releasedEnd = member.AxialRollerEnd();
    if (member.flags.Has(Flag::TorsionPin)) line.torsion.releasedEnd = member.TorsionPinEnd();
}

LineMember Describe(const Model& model, const BeamRecord& beam) {
    const BeamData data = model.elementData.Read(beam);
    LineMember line{.ends = EndsOf(beam, data), .axes = MemberAxes(beam, data), .length = beam.length};

    BendingSpan span = SpanOf(beam.clearLength, beam.rigidZones, data.elasticZone, data.factors.flexural);
    if (beam.flags.HasAny(BeamFlag::Flexural)) span.rigidity = SpringRigidities(model, beam.flexural);
    if (beam.flags.Has(BeamFlag::Shear)) span.shearRatio = beam.prepared.bendShearRatio;
    // End 1 comes last, so that it wins when both ends have a shear roller: the span has room for
    // one.
    for (int end : {kEnd2, kEnd1}) {
        span.pinned[end] = !beam.HasFlexural(end);
        if (beam.flags.Has(BeamShearRollerFlag(end))) span.shearRoller = end;
    }
    // Plane y stays empty, which sends loads along local y to the lever rule over transverseSpan.
    line.planes[kPlaneX] = span;

    // The span begins behind the rigid zone of end 1. With a zone of 0.5 and a clear length of 5
    // it reaches from 0.5 to 5.5.
    line.transverseSpan = {span.rigidZones[kEnd1], span.clearLength};
    line.axialSpan = beam.flags.Has(BeamFlag::FullSpan) ? LeverSpan{0, beam.length} : line.transverseSpan;
    SetSeriesComponents(model, beam, data, line);
    return line;
}

BendingSpan ColumnPlane(const Model& model, const ColumnRecord& column, const ColumnData& data, int plane) {
    BendingSpan span = SpanOf(column.clearLength[plane], column.rigidZones[plane], data.elasticZones[plane],
                              data.factors.flexural[plane]);
    // The multi-spring flag goes first: such a column takes its rigidity from its two end
    // sections, even where HasPlane would lead to the flexural springs.
    if (column.flags.Has(ColumnFlag::MultiSpring)) {
        span.rigidity = SectionRigidities(model, {column.Section(kEnd1), column.Section(kEnd2)}, plane);
    } else if (column.HasPlane(plane)) {
        span.rigidity = SpringRigidities(model, {column.Flexural(plane, kEnd1), column.Flexural(plane, kEnd2)});
    }
    if (column.flags.HasAny(ColumnFlag::Shear) && column.HasPlane(plane)) {
        span.shearRatio = column.prepared.bendShearRatio[plane];
    }
    for (int end : {kEnd2, kEnd1}) {
        span.pinned[end] = !column.HasFlexural(plane, end);
        if (column.flags.Has(kColumnPlaneFlags[plane].shearRoller[end])) span.shearRoller = end;
    }
    return span;
}

LineMember Describe(const Model& model, const ColumnRecord& column) {
    const ColumnData data = model.elementData.Read(column);
    LineMember line{.ends = EndsOf(column, data), .axes = MemberAxes(column, data), .length = column.length};
    // Both planes are filled, even one for which HasPlane is false. LineMemberLoad::StoreIn relies
    // on that, and transverseSpan can stay unset for a column.
    for (int plane : kBothPlanes) line.planes[plane] = ColumnPlane(model, column, data, plane);

    // The planes may differ in their rigid zones, but there is one axial span, so it starts at the
    // mean. Ratios of 0.1 and 0.06 with a mean clear length of 5 give a start of 0.4.
    const double meanZone = (column.rigidZones[kPlaneX][kEnd1] + column.rigidZones[kPlaneY][kEnd1]) / 2.0;
    line.axialSpan = column.extraFlags.Has(ColumnExtraFlag::FullSpan)
                         ? LeverSpan{0, column.length}
                         : LeverSpan{meanZone * column.meanClearLength, column.meanClearLength};
    SetSeriesComponents(model, column, data, line);
    // Has to follow both the axial span, whose length is the divisor, and SetSeriesComponents,
    // which would otherwise overwrite this stiffness with that of the axial spring.
    if (column.flags.Has(ColumnFlag::MultiSpring)) {
        line.axial.stiffness =
            SectionAxialRigidity(model, {column.Section(kEnd1), column.Section(kEnd2)}) / line.axialSpan.length;
    }
    return line;
}

// A link gets neither bending planes nor torsion, and its positions run over the clear length.
LineMember Describe(const Model& model, const LinkRecord& link) {
    const LeverSpan span{0, link.clearLength};
    return {.ends = EndsOf(link, model.elementData.Read(link)),
            .axes = LinkAxes(link),
            .length = link.clearLength,
            .transverseSpan = span,
            .axialSpan = span,
            .axial = {.stiffness = InitialStiffness(model, link.axial)}};
}

}  // namespace

// The index counts within the array of the kind and must be valid there. A kind other than beam or
// column is looked up among the links.
LineMember DescribeLineMember(const Model& model, MemberKind kind, int index) {
    LineMember line = kind == MemberKind::Beam     ? Describe(model, model.beams[index])
                      : kind == MemberKind::Column ? Describe(model, model.columns[index])
                                                   : Describe(model, model.links[index]);
    line.kind = kind;
    line.index = index;
    return line;
}

Axes LinkAxes(const LinkRecord& link) {
    return DefaultMemberAxes(link.axisVector);
}

}  // namespace kovra::kv1
