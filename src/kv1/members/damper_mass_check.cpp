/*
 * Warns about dampers whose dashpot acts directly on a degree of freedom without mass.
 * CheckDamperMassDofs goes through the stored dampers, skips those with a spring in between, and
 * lists the nodes concerned in one message per damper.
 */
#include <fmt/core.h>

#include "kv1/members/member_stages.h"
#include "shared/names/dof_names.h"
#include "shared/names/member_names.h"

namespace kovra::kv1 {
namespace {

/// Whether a dashpot acts on the nodes without a spring in between.
bool HasBareDashpot(const DamperRecord& head) {
    using enum DeviceFlag;
    // Sub-elements are passed over because their head answers for them through its part flags.
    if (head.flags.HasAny({SubElement, Maxwell, SpringType, SwitchedOff})) return false;
    switch (head.Type()) {
        case DamperType::MultiDirection: return head.flags.Has(HasDashpotPart);
        case DamperType::Mass: return head.dashpot.hd != 0;
        // The outer spring is in series with the parts, so having one keeps the dashpot off the
        // nodes.
        case DamperType::Composite: return head.spring.hd == 0 && head.flags.Has(HasDashpotPart);
        default: return true;
    }
}

DofSet MasslessDofs(const Model& model, const NodeRecord& node, DofSet components) {
    DofSet massless;
    for (Dof dof : kSixDofs) {
        const DofFlags flags = model.dofFlags[node.dofNumbers[dof]];
        // An entry with no degrees of freedom is not counted, nor is one that has mass or a
        // prescribed motion.
        massless.Set(dof, flags.Dofs().Any() && !flags.HasAny({DofFlag::Mass, DofFlag::Prescribed}));
    }
    return massless & components;
}

}  // namespace

void CheckDamperMassDofs(const Model& model, MessageLog& log) {
    for (const DamperRecord& damper : model.dampers) {
        if (!HasBareDashpot(damper)) continue;
        std::string places;
        for (std::int32_t node : std::span(damper.nodes).first(damper.flags.Has(DeviceFlag::OneNode) ? 1 : 2)) {
            const DofSet massless = MasslessDofs(model, model.nodes[node], damper.flags.Dofs());
            if (massless.Any()) places += fmt::format(" {}({})", NodeName(model, node), DofSetText(massless));
        }
        if (places.empty()) continue;
        log.PrintMessage(Kv1Message::MasslessDamperDofs, DamperName(model, damper));
        log.PrintText(places);
    }
}

}  // namespace kovra::kv1
