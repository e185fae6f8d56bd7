#include "kv2/elements/panel/panel_group.h"

namespace kovra::kv2 {
namespace {

/// SY and SX are the X and Y components of a turning. Each plane's distortion is the part of it about z × the plane's
/// own horizontal axis, so that it is positive when the top of the panel leads along that axis.
Gradient DistortionOf(const ElementContext& context, const PanelRecord& panel, int plane) {
    const Vec3 x = panel.coordSystem == 0 ? Vec3::Unit(0) : context.model.coordSystems.at(panel.coordSystem).axes[0];
    const Vec3 about = plane == kPlaneX ? CrossProduct(Vec3::Unit(2), x) : -x;
    const NodeRecord& node = context.Node(panel.node);
    return about.x * context.dofs.Motion(node, Dof::SY) + about.y * context.dofs.Motion(node, Dof::SX);
}

}  // namespace

PanelGroup::PanelGroup(const ElementContext& context) : context_(context) {
    for (const PanelRecord& panel : context.model.panels) {
        for (int plane : kBothPlanes) {
            if (!IsActive(panel) || panel.shear[plane].hd == 0) continue;
            planes_.push_back(
                {panel, {context.hysteresis, panel.shear[plane], true}, DistortionOf(context, panel, plane)});
        }
    }
}

void PanelGroup::AssembleStiffness(LateMembers, StiffnessMode mode) {
    for (const Plane& plane : planes_) {
        if (mode != StiffnessMode::Update) {
            AddStiffness(plane, StiffnessOf(plane.spring.State(), mode));
            continue;
        }
        const UniaxialResult result = plane.spring.Deform(plane.distortion.Of(context_.vectors.increment), 0.0);
        if (result.stiffnessChanged) AddStiffness(plane, result.stiffnessChange);
    }
}

void PanelGroup::AddStiffness(const Plane& plane, double stiffness) const {
    context_.assembler.AddStiffness(plane.distortion, stiffness, {.damping = plane.panel.dampingCoeff});
    // A turned panel counts as reaching both DOFs, even one that the plane happens to be square to.
    if (plane.panel.coordSystem == 0) return;
    context_.assembler.MarkDofs(context_.Node(plane.panel.node), kShearDofSet, DofFlag::Changed);
}

void PanelGroup::SetElementDampingFromMode(double circularFrequency) {
    SetDampingCoefficients(context_.model.panels, circularFrequency);
}

void PanelGroup::AddRestoringForces(NodalForces& forces) const {
    for (const Plane& plane : planes_) forces.Add(plane.distortion, plane.spring.Force());
}

}  // namespace kovra::kv2
