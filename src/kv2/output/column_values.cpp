#include "kv2/output/column_values.h"

#include "shared/hysteresis/state_manager.h"

namespace kovra::kv2 {
namespace {

using Form = ColumnValue::Form;
using enum ElementQuantity;

/// A shear or the middle moment of a member that carries a load of its own.
Response SpanResponse(const BendingResults& results, const ElementColumn& column) {
    if (column.quantity == EndShear) return Response::Of(results.endShear[column.end]);
    return Response::Of(column.quantity == MiddleMoment ? results.middleMoment : results.middleShear);
}

/// The shear of a member without a shear spring, from the equilibrium of its end moments.
ColumnValue ShearOfMoments(const std::array<float, 2>& moments, float length) {
    return {Form::CurrentOnly, {.current = Quotient(-(double{moments[kEnd1]} + moments[kEnd2]), length)}};
}

DuctilitySource ShearComponent(const ColumnRecord& member, int plane) {
    if (member.flags.Has(ColumnFlag::BiaxialShear)) return {.component = member.BiaxialShear(), .ringPlane = plane};
    return {member.flags.Has(ColumnFlag::UniaxialShear) ? member.shear[plane] : ComponentRef{}};
}

}  // namespace

const HdStateRecord& ColumnValues::State(const ComponentRef& component) const {
    return context_.hysteresis.State(component.state);
}

const SectionHead& ColumnValues::Head(const ComponentRef& section) const {
    return context_.hysteresis.Block<SectionHead>(section.state);
}

ColumnValue ColumnValues::Force(const ComponentRef& component) const {
    return Varying(Response::Force(State(component)), {component});
}

/// The spring holds the mean of the two end forces, which differ as they did under the member's own load.
ColumnValue ColumnValues::EndForce(const ComponentRef& component, const std::array<float, 2>& initial, int end) const {
    const float halfDifference = 0.5F * (initial[kEnd1] - initial[kEnd2]);
    return Varying(Response::Force(State(component)).Shifted(end == kEnd1 ? halfDifference : -halfDifference),
                   {component});
}

/// Of a column or a wall: the moment at the bottom is shown negated.
ColumnValue ColumnValues::UprightMoment(const ComponentRef& component, int end) const {
    if (end == kEnd2) return Force(component);
    return Varying(Response::Force(State(component)).Negated(), {.component = component, .negated = true});
}

ColumnValue ColumnValues::PairValue(const ComponentRef& component, const ElementColumn& column) const {
    if (column.quantity == Axial || column.quantity == Shear) return Varying(Response::PairedForce(State(component)));
    return Varying(Response::Deformation(State(component)), {component});
}

ColumnValue ColumnValues::Of(const BeamRecord& beam, int, const ElementColumn& column) const {
    const BeamForceRecord& forces = context_.memberForces.beams[&beam - context_.model.beams.data()];
    const auto has = [&](BeamFlag flag) { return beam.flags.HasAny(flag); };
    switch (column.quantity) {
        case EndMoment: return beam.HasFlexural(column.end) ? Force(beam.flexural[column.end]) : ColumnValue{};
        case Axial: return has(BeamFlag::Axial) ? EndForce(beam.axial, forces.initialAxial, column.end) : ColumnValue{};
        case Torsion:
            return has(BeamFlag::Torsion) ? EndForce(beam.torsion, forces.initialTorsion, column.end) : ColumnValue{};
        case Shear:
            if (has(BeamFlag::Shear)) return Force(beam.shear);
            return has(BeamFlag::Flexural) ? ShearOfMoments(beam.forces.moment, beam.innerLength) : ColumnValue{};
        default:
            return Varying(SpanResponse(forces.results, column), {has(BeamFlag::Shear) ? beam.shear : ComponentRef{}});
    }
}

ColumnValue ColumnValues::Of(const ColumnRecord& member, int plane, const ElementColumn& column) const {
    const ColumnForceRecord& forces = context_.memberForces.columns[&member - context_.model.columns.data()];
    const bool multiSpring = member.flags.Has(ColumnFlag::MultiSpring);
    switch (column.quantity) {
        case Axial: return ColumnAxial(member, forces, column.end);
        case Torsion:
            if (member.flags.Has(ColumnFlag::Torsion))
                return EndForce(member.torsion, forces.initialTorsion, column.end);
            return {multiSpring ? Form::Omitted : Form::Absent};
        case EndMoment:
            if (multiSpring) {
                const SectionHead& head = Head(member.Section(column.end));
                return Varying(Response::Of(plane == kPlaneX ? head.moment1 : head.moment2));
            }
            if (!member.HasFlexural(plane, column.end)) return {};
            return UprightMoment(member.Flexural(plane, column.end), column.end);
        case Shear: return ColumnShear(member, plane);
        default: return Varying(SpanResponse(forces.results[plane], column), ShearComponent(member, plane));
    }
}

ColumnValue ColumnValues::ColumnAxial(const ColumnRecord& member, const ColumnForceRecord& forces, int end) const {
    if (member.flags.Has(ColumnFlag::MultiSpring)) return Varying(Response::Of(Head(member.Section(end)).axialForce));
    if (member.flags.Has(ColumnFlag::Axial)) return EndForce(member.axial, forces.initialAxial, end);
    if (!context_.Header().HasStaticLoads()) return {};
    return Constant(forces.initialAxial[end]);
}

ColumnValue ColumnValues::ColumnShear(const ColumnRecord& member, int plane) const {
    if (member.flags.Has(ColumnFlag::BiaxialShear)) {
        const auto& ring = context_.hysteresis.Block<IsolatorHead>(member.BiaxialShear().state);
        return Varying(Response::Of(plane == kPlaneX ? ring.forceX : ring.forceY), ShearComponent(member, plane));
    }
    if (member.flags.Has(ColumnFlag::UniaxialShear)) return Force(member.shear[plane]);
    if (view_ != TableView::Step && member.flags.Has(ColumnFlag::MultiSpring)) return {Form::Omitted};
    return ShearOfMoments(member.forces.Moment(plane), member.innerLength[plane]);
}

ColumnValue ColumnValues::Of(const WallRecord& wall, int, const ElementColumn& column) const {
    const WallForceRecord& forces = context_.memberForces.walls[&wall - context_.model.walls.data()];
    const bool multiSpring = wall.flags.Has(WallFlag::MultiSpring);
    switch (column.quantity) {
        case Axial:
            if (multiSpring) return Varying(Response::Of(Head(wall.flexural[column.end]).axialForce));
            return EndForce(wall.axial, forces.initialAxial, column.end);
        case EndMoment:
            if (multiSpring) return Varying(Response::Of(Head(wall.flexural[column.end]).moment1));
            if (column.end == kEnd1 && wall.flags.Has(WallFlag::BasePin)) return Varying({});
            return UprightMoment(wall.flexural[column.end], column.end);
        case Shear: return Force(wall.shear);
        default: return Varying(Response::Of(forces.shear[column.end]), {wall.shear});
    }
}

ColumnValue ColumnValues::Of(const ShearElementRecord& element, int pair, const ElementColumn& column) const {
    if (column.quantity == Shear || column.quantity == ShearDeformation) return PairValue(element.shear[pair], column);
    if (column.quantity == Axial || column.quantity == AxialDeformation) {
        return element.HasAxial(pair) ? PairValue(element.Axial(pair), column) : ColumnValue{};
    }
    if (!element.flags.Has(ShearElementFlag::MemberResults)) return {};
    const ShearMemberResults& results = context_.model.elementData.MemberResults(element, pair);
    const bool first = column.end == kEnd1;
    if (column.quantity == EndMoment) return Varying(Response::Of(first ? results.moment1 : results.moment2));
    return Varying(Response::Of(first ? results.rotation1 : results.rotation2));
}

ColumnValue ColumnValues::Of(const LinkRecord& link, int, const ElementColumn& column) const {
    if (column.quantity != Axial || !context_.Header().HasStaticLoads()) return PairValue(link.axial, column);
    const LinkInitialForce& forces = context_.memberForces.links[&link - context_.model.links.data()];
    return Varying(EndForce(link.axial, forces.axial, column.end).response);
}

ColumnValue ColumnValues::Of(const CableRecord& cable, int, const ElementColumn& column) const {
    return PairValue(cable.axial, column);
}

ColumnValue ColumnValues::Of(const SpringRecord& spring, int, const ElementColumn& column) const {
    return PairValue(spring.spring, column);
}

}  // namespace kovra::kv2
