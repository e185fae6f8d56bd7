#pragma once

#include <stdexcept>
#include <string>

#include "formats/model.h"
#include "main/model/undeclared_hds.h"
#include "shared/hysteresis/automatic_hd.h"

namespace kovra::app {

/// The HD of the component that the reference serves: its own, or the one that KV1 builds from its section;
/// empty for a component that the member does not have. `select` picks the reference out of a copy of the member,
/// so that it can be matched against the copy's components.
template <typename Member, typename Select>
std::string ComponentHdCell(const Model& model, const AutomaticHdNames& automatic, const Member& member,
                            Select select) {
    Member copy = member;
    const ComponentRef* ref = &select(copy);
    for (const MemberComponent& component : ComponentsOf(copy)) {
        if (component.ref != ref) continue;
        if (ref->hd != kNoHd) return model.hdTable.At(ref->hd).name.Text();
        // A name kept though it names no HD is shown as typed, in the place of the one the section would give.
        const std::string_view undeclared = UndeclaredHdAt(model, member, ComponentPlace(copy, *ref));
        if (!undeclared.empty()) return std::string(undeclared);
        if (component.section == 0) return {};
        try {
            return automatic.Of(component, OwnHdName(model, member)).name;
        } catch (const std::out_of_range&) {
            return {};
        }
    }
    return {};
}

}  // namespace kovra::app
