/*
 * Gathers which components each uniaxial HD reference serves, and refuses a record whose model
 * cannot serve all of them together.
 */
#include "kv1/hysteresis/hd_usage.h"

#include "formats/member_kinds.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/member_components.h"

namespace kovra::kv1 {

HdUsage CollectHdUsage(const DataBlock& model) {
    HdUsage usage;
    ForEachMember(model, [&](auto member) {
        for (const MemberComponent& component : ComponentsOf(member)) {
            if (component.kind == HdKind::Uniaxial && component.ref->hd != kNoHd) {
                // The first use of a reference creates its entry, and later ones add to it, so
                // members that share an HD merge their components.
                usage[component.ref->hd].Set(component.serves);
            }
        }
    });
    return usage;
}

bool CheckHdUsage(HdLine& line, HdRecord& hd, Flags<HdComponent> components) {
    // Noted before the checks, so a refused record carries its components too.
    hd.SetComponents(components);
    if (!IsOneKindOfComponent(components)) {
        line.Print(Kv1Message::HdOnSeveralComponents);
        return false;
    }
    // These models are layers of rubber in shear.
    if (components.HasAny({HdComponent::Rotation, HdComponent::RotationalDamping}) &&
        IsOneOf(hd.Model(), HdModel::VH1, HdModel::VH2, HdModel::VH3)) {
        line.Print(Kv1Message::NotForRotationalComponent);
        return false;
    }
    return true;
}

}  // namespace kovra::kv1
