/*
 * Reduces a chain of nodes to one shortening row, which measures the spring's deformation and
 * carries its stiffness and force back to the nodes.
 */
#include "kv2/elements/cable/cable_group.h"

#include "kv2/elements/member_end.h"

namespace kovra::kv2 {

Cable::Cable(const ElementContext& run, const CableRecord& cable, const float& initial)
    : context(run), record(cable), initialForce(initial), spring(run.hysteresis, cable.axial, true) {
    const CableData data = run.model.elementData.Read(cable);
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        // Sums the weighted translations of the nodes, so the whole chain shares one spring force.
        shortening += MemberEnd(run.dofs, run.Node(data.nodes[i])).Translation(data.coefficients[i]);
    }
}

void Cable::Form(StiffnessMode mode) const {
    context.assembler.AddStiffness(shortening, StiffnessOf(spring.State(), mode), {.damping = record.dampingCoeff});
}

void Cable::Update() const {
    const UniaxialResult result = DeformAndLoad(spring, shortening.Of(context.vectors.increment),
                                                context.InFirstIteration() ? initialForce : 0.0);
    // Only a change is assembled, on top of the stiffness already there.
    if (!result.stiffnessChanged) return;
    context.assembler.AddStiffness(shortening, result.stiffnessChange, {.damping = record.dampingCoeff});
}

}  // namespace kovra::kv2
