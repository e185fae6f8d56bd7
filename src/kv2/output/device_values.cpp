/*
 * Finds the value behind one table cell of a device. Has tells whether the device owns a part, and
 * Of then fetches the value, choosing in most cases by the part's unit first and the column's
 * quantity second. The numbers come from the hysteresis states, from typed blocks stored among
 * them and from the records themselves; nothing is changed here. The returned ColumnValue also
 * carries the form, such as constant or omitted, which decides how the cell is written.
 */
#include "kv2/output/device_values.h"

#include "formats/hd/device_blocks.h"
#include "kv2/output/run_results.h"
#include "shared/hysteresis/state_manager.h"

namespace kovra::kv2 {
namespace {

using Form = ColumnValue::Form;
using enum ElementQuantity;

/// A damper's own values show the minimum on a tie.
Response DamperResponse(const Tracked& value) {
    // The larger magnitude wins: 4 and -3 give 4, because -4 >= -3 is false, while 3 and -3 give
    // -3.
    return Response::Of(value).WithExtreme(-value.max >= value.min ? value.min : value.max);
}

}  // namespace

const HdStateRecord& DeviceValues::State(std::int32_t offset) const {
    return run_.hysteresis.State(offset);
}

bool DeviceValues::Has(std::span<const DamperRecord> records, const ElementRowPart& part) const {
    // Of reads the block that belongs to the Maxwell dashpot without testing its hd, so this has
    // to be asked first.
    return part.unit != DeviceUnit::MaxwellDashpot || records[part.record].dashpot.hd != kNoHd;
}

// Units other than the spring and the joint count as present in every toggle.
bool DeviceValues::Has(const ToggleRecord& toggle, const ElementRowPart& part) const {
    if (part.unit == DeviceUnit::Spring) return toggle.flags.HasAny(ToggleFlag::Spring);
    return part.unit != DeviceUnit::Joint || toggle.HasInnerLink();
}

bool DeviceValues::Has(const PanelRecord& panel, const ElementRowPart& part) const {
    return panel.shear[part.index].hd != kNoHd;
}

// Serves the units that are described by one plain state. Only the deformation carries the
// ductility reference, and a quantity other than these three gives a default ColumnValue.
ColumnValue DeviceValues::UnitValue(std::int32_t state, const ElementColumn& column,
                                    const ComponentRef& ductility) const {
    switch (column.quantity) {
        case Force: return Varying(Response::PairedForce(State(state)));
        case Deformation: return Varying(Response::Deformation(State(state)), {ductility});
        case Energy: return Constant(State(state).energy);
        default: return {};
    }
}

ColumnValue DeviceValues::Of(const IsolatorRecord& isolator, const ElementRowPart& part,
                             const ElementColumn& column) const {
    const auto& ring = run_.hysteresis.Block<IsolatorHead>(isolator.shear.state);
    if (part.unit == DeviceUnit::ShearPlane) {
        const Tracked& force = part.index == kPlaneX ? ring.forceX : ring.forceY;
        // The force takes its max as the extreme, whatever the min is. The deformation below comes
        // from the state of this plane's own spring but takes its ductility from the ring as a
        // whole, with the plane to say which.
        if (column.quantity == Force) return Varying(Response::Of(force).WithExtreme(force.max));
        return Varying(Response::Deformation(State(isolator.shearSpringStates[part.index])),
                       {.component = isolator.shear, .ringPlane = part.index});
    }
    switch (column.quantity) {
        // Without a shear hd the energy is zero and RunResults is not asked.
        case ShearEnergy: return Constant(isolator.shear.hd == kNoHd ? 0.0F : RunResults(run_).ShearEnergy(isolator));
        case ResultantForce: return Constant(ring.maxResultantForce);
        case ResultantDeformation: return Constant(ring.maxResultantDeformation);
        // Quantities not named above belong to the axial component.
        default: return UnitValue(isolator.axial.state, column, isolator.axial);
    }
}

ColumnValue DeviceValues::Of(std::span<const DamperRecord> records, const ElementRowPart& part,
                             const ElementColumn& column) const {
    const DamperRecord& record = records[part.record];
    switch (part.unit) {
        case DeviceUnit::Spring: return UnitValue(record.spring.state, column);
        case DeviceUnit::Dashpot: return UnitValue(record.dashpot.state, column);
        case DeviceUnit::Mass: return MassValue(record, column);
        case DeviceUnit::MaxwellDashpot: {
            // The block is located from the offset of the dashpot's state. It supplies only the
            // two extremes, so the current value of the response keeps its default.
            const auto& block =
                run_.hysteresis.Block<MaxwellDashpotBlock>(BlockBefore<MaxwellDashpotBlock>(record.dashpot.state));
            return Varying({.max = block.maxDeformation, .min = block.minDeformation});
        }
        default: return DamperValue(record, column);
    }
}

ColumnValue DeviceValues::DamperValue(const DamperRecord& record, const ElementColumn& column) const {
    switch (column.quantity) {
        case OwnValue: return Varying(DamperResponse({record.value, record.valueMax, record.valueMin}));
        // The extremes are left unset, which the CurrentOnly form has to announce.
        case StepValue: return {Form::CurrentOnly, {.current = record.value}};
        case Energy: return Constant(record.groupEnergy);
        case BlockValue: {
            const auto& block = run_.hysteresis.Block<MultiDamperBlock>(record.MultiDirectionState());
            // The column's item is an index into this order, from 0 for forceZ to 3 for
            // deformationX, so the order must not change by itself. at() throws for an item
            // outside it.
            const std::array values{block.forceZ, block.deformationZ, block.forceX, block.deformationX};
            return Varying(DamperResponse(values.at(column.item)));
        }
        default: return {};
    }
}

/// The inertia force is shown with the acceleration of the same side.
ColumnValue DeviceValues::MassValue(const DamperRecord& damper, const ElementColumn& column) const {
    const auto& mass = run_.hysteresis.Block<MassBlock>(damper.MassState());
    // Formed before the switch because the extreme of the inertia force is chosen by its side.
    const Response acceleration = Response::Of(mass.acceleration, mass.maxAcceleration, mass.minAcceleration);
    switch (column.quantity) {
        case Force:
            return Varying(
                Response::Of(mass.inertiaForce, mass.maxInertiaForce, mass.minInertiaForce).OnSideOf(acceleration));
        case Deformation: return Varying(acceleration);
        default: return Constant(mass.energy);
    }
}

ColumnValue DeviceValues::Of(const ToggleRecord& toggle, const ElementRowPart& part,
                             const ElementColumn& column) const {
    switch (part.unit) {
        case DeviceUnit::Dashpot: return ToggleDashpotValue(toggle, column);
        case DeviceUnit::Spring: return UnitValue(toggle.spring.state, column);
        case DeviceUnit::Arm: return UnitValue(part.index == 0 ? toggle.arm1.state : toggle.arm2State, column);
        case DeviceUnit::Joint: return UnitValue(toggle.joint.state, column);
        default: return ToggleValue(toggle, column);
    }
}

ColumnValue DeviceValues::ToggleValue(const ToggleRecord& toggle, const ElementColumn& column) const {
    const auto& block = run_.hysteresis.Block<ToggleBlock>(BlockBefore<ToggleBlock>(toggle.dashpot.state));
    switch (column.quantity) {
        case Energy: return Constant(toggle.energy);
        case OwnValue: {
            if (!toggle.flags.HasAny(ToggleFlag::Spring)) return {Form::Omitted};
            // The present response is worked out from the current states of dashpot and spring,
            // while its extremes are read from the block. A toggle without a spring lacks the
            // second state, so it has left above with an omitted cell.
            const float response = ToggleResponse(toggle, State(toggle.dashpot.state), State(toggle.spring.state));
            return Varying(Response::Of(response, block.maxResponse, block.minResponse));
        }
        default: {
            // Any other quantity is taken as a motion, with item as the common index into the
            // current, maximum and minimum values; at() throws when it is out of range.
            const auto i = static_cast<std::size_t>(column.item);
            return Varying(Response::Of(block.motions.at(i), block.maxMotions.at(i), block.minMotions.at(i)));
        }
    }
}

/// Force and velocity are shown with the deformation of the same side.
ColumnValue DeviceValues::ToggleDashpotValue(const ToggleRecord& toggle, const ElementColumn& column) const {
    const auto& block = run_.hysteresis.Block<ToggleBlock>(BlockBefore<ToggleBlock>(toggle.dashpot.state));
    const HdStateRecord& dashpot = State(toggle.dashpot.state);
    // The dashpot of a Voigt unit deforms as its spring does, and only the spring keeps the extremes.
    const Response deformation =
        toggle.flags.Has(ToggleFlag::Voigt)
            ? Response::Deformation(State(toggle.spring.state))
            : Response::Of(toggle.damperDeformation, block.maxDashpotDeformation, block.minDashpotDeformation);
    // The deformation chosen above sets the side for the force and for the dashpot's own
    // deformation alike, so the extremes shown next to each other belong to the same direction.
    switch (column.quantity) {
        case Force: return Varying(Response::Force(dashpot).OnSideOf(deformation));
        case Deformation: return Varying(Response::Deformation(dashpot).OnSideOf(deformation));
        case DamperDeformation: return Varying(deformation);
        default: return Constant(dashpot.energy);
    }
}

// Each plane has a component of its own, which supplies the state and also serves as the reference
// for the ductility.
ColumnValue DeviceValues::Of(const PanelRecord& panel, const ElementRowPart& part, const ElementColumn& column) const {
    const ComponentRef& shear = panel.shear[part.index];
    return UnitValue(shear.state, column, shear);
}

}  // namespace kovra::kv2
