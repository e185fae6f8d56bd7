/*
 * Reduces a device or bar to a line along which one force acts, and passes its stiffness and DOF
 * marks to the assembler. LineOfDevice places the ends and reads the axis from the flags; the
 * constructor combines them into one deformation, which AddStiffness and Mark share. The upper-end
 * methods turn a force on the line into its share at the higher end.
 */
#include "kv2/elements/axial/action_line.h"

#include "kv2/elements/element_rules.h"

namespace kovra::kv2 {
namespace {

DofSet ComponentsOf(const Vec3& vector, const std::array<Dof, 3>& components) {
    DofSet set;
    for (Dof component : components) set.Set(component, vector[DofAxis(component)] != 0.0);
    return set;
}

DofSet ReachedComponents(const MemberEnds& ends, const LineAxis& axis) {
    DofSet reached = ComponentsOf(axis.force, kTranslations);
    for (int end : kBothEnds) {
        const Vec3& arm = ends[end].Offset();
        // A force at an offset also turns the node: arm (0, 0, 2) with force (1, 0, 0) gives the
        // moment (0, 2, 0), so the rotation about y is reached.
        reached |=
            ComponentsOf(axis.moments[end], kRotations) | ComponentsOf(CrossProduct(arm, axis.force), kRotations);
        if (axis.oblique && arm != Vec3{} && axis.force != Vec3{}) reached |= kRotationSet;
    }
    return reached;
}

Vec3 DirectionOf(const Model& model, DeviceFlags flags, const DeviceData& data) {
    if (flags.HasAny({DeviceFlag::AlongLine, DeviceFlag::AboutLine})) return data.direction;
    const int axis = DeviceSystemAxis(flags);
    // A device without any DOF gets a zero direction, and with it no deformation.
    if (!flags.Has(DeviceFlag::LocalSystem)) return flags.Dofs().Any() ? Vec3::Unit(axis) : Vec3{};
    return flags.Has(DeviceFlag::EndOffsets) ? data.direction : model.coordSystems.at(data.coordSystem).axes[axis];
}

LineAxis AxisOfDevice(const Model& model, DeviceFlags flags, const DeviceData& data, double scale) {
    if (flags.Has(DeviceFlag::Reversed)) scale = -scale;
    if (flags.Has(DeviceFlag::AcrossLine)) {
        const auto& [direction, levers, splitLength] = data.acrossLine;
        return {scale * Vec3(direction), {scale * Vec3(levers[kEnd1]), scale * Vec3(levers[kEnd2])}, true};
    }
    const Vec3 direction = scale * DirectionOf(model, flags, data);
    const bool oblique = flags.HasAny({DeviceFlag::LineDirections, DeviceFlag::LocalSystem});
    if (flags.HasAny(DeviceFlag::Translational)) return {direction, {}, oblique};
    // Opposite moments make the deformation the difference of the end rotations, so turning both
    // ends alike strains nothing.
    return {{}, {direction, -direction}, oblique};
}

}  // namespace

ActionLine::ActionLine(const ElementContext& context, const MemberEnds& ends, const LineAxis& axis, bool grounded)
    : assembler_(&context.assembler), ends_(ends), axis_(axis), grounded_(grounded) {
    atEnd_[kEnd1] = ends[kEnd1].Translation(axis.force) + ends[kEnd1].Rotation(axis.moments[kEnd1]);
    // The force is reversed at the second end, but the moments already carry their signs. A
    // grounded line deforms by its first end alone.
    if (!grounded) atEnd_[kEnd2] = ends[kEnd2].Translation(-axis.force) + ends[kEnd2].Rotation(axis.moments[kEnd2]);
    deformation_ = atEnd_[kEnd1] + atEnd_[kEnd2];

    // In a plane model, the arms of an upright or skew bar give no stiffness against turning out of the plane.
    const bool isBar = !grounded && axis.moments == std::array<Vec3, 2>{};
    if (isBar && (axis.oblique || axis.force.z != 0.0))
        assembled_ = kTranslationSet | ActiveComponents(context.Header());
    // Marks stay within the components that are assembled.
    marked_ = ReachedComponents(ends, axis) & assembled_;
}

int ActionLine::UpperEnd() const {
    // Ends at equal height count the second as the upper one.
    return ends_[kEnd1].Position().z > ends_[kEnd2].Position().z ? kEnd1 : kEnd2;
}

Vec3 ActionLine::UpperForce(double force) const {
    // A force of 10 on axis (0.6, 0, 0.8) gives (-6, 0, -8) when the second end is higher.
    return (UpperEnd() == kEnd1 ? force : -force) * axis_.force;
}

double ActionLine::UpperTorsion(double force) const {
    const Vec3& moment = axis_.moments[UpperEnd()];
    if (moment == Vec3{}) return 0.0;
    // The end's own moment plus that of its force about the vertical through Middle().
    return force * moment.z + CrossProduct(ends_[UpperEnd()].Position() - Middle(), UpperForce(force)).z;
}

double ActionLine::PDeltaCoefficient(double force) const {
    // Only the vertical part of the force enters, so a level line passes 0.
    return SwayStiffness(force * axis_.force.z, Rise(ends_));
}

void ActionLine::AddStiffness(double stiffness, double dampingCoefficient) const {
    assembler_->AddStiffness(deformation_, stiffness, {.damping = dampingCoefficient, .components = assembled_});
    // The reached DOFs are marked whatever the value of the stiffness, even 0.
    assembler_->MarkDofs(ends_[kEnd1].Node(), marked_, DofFlag::Changed);
    if (!grounded_) assembler_->MarkDofs(ends_[kEnd2].Node(), marked_, DofFlag::Changed);
}

void ActionLine::Mark(DofFlag mark) const {
    assembler_->MarkDofs(deformation_, mark);
    assembler_->MarkDofs(ends_[kEnd1].Node(), marked_, mark);
    if (!grounded_) assembler_->MarkDofs(ends_[kEnd2].Node(), marked_, mark);
}

MemberEnds EndsOfDevice(const ElementContext& context, const std::array<std::int32_t, 2>& nodes,
                        const DeviceData& data) {
    const auto end = [&](int which) {
        return MemberEnd(context.dofs, context.Node(nodes[which]), data.endOffsets.offsets[which]);
    };
    return {end(kEnd1), end(kEnd2)};
}

ActionLine LineOfDevice(const ElementContext& context, DeviceFlags flags, const std::array<std::int32_t, 2>& nodes,
                        const DeviceData& data, double scale) {
    const bool grounded = flags.Has(DeviceFlag::OneNode);
    // A grounded device uses its first node for both ends, so its second node number is never
    // looked up.
    const MemberEnds ends = EndsOfDevice(context, {nodes[kEnd1], nodes[grounded ? kEnd1 : kEnd2]}, data);
    return {context, ends, AxisOfDevice(context.model, flags, data, scale), grounded};
}

}  // namespace kovra::kv2
