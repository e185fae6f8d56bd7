#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats/member_kinds.h"
#include "formats/model.h"
#include "shared/hysteresis/member_components.h"

// Which record of those built from sections belongs to a component. Building, linking and rebuilding all ask here:
//
//     for (const MemberComponent& component : ComponentsOf(beam)) {
//         if (component.section != 0) Use(automatic.Of(component, OwnHdName(model, beam)));
//     }

namespace kovra {

struct AutomaticHd {
    std::string name;
    bool own{};  ///< it is built for one member, and not for all that have the section
};

/// The model's sections must have been linked to its HD table, and keep their places.
class AutomaticHdNames {
public:
    explicit AutomaticHdNames(const Model& model);

    /// These two are for components that have a section.
    const Section& SectionOf(const MemberComponent& component) const { return *sections_.at(component.section); }
    AutomaticHd Of(const MemberComponent& component, std::string_view ownName) const;
    /// The name that the component's HD has when it is the member's own, whether or not it needs one.
    std::string OwnName(const MemberComponent& component, std::string_view ownName) const;

private:
    bool NeedsOwnHd(const MemberComponent& component, const Section& section) const;
    const HdPrefix& PrefixOf(const MemberComponent& component) const;

    const HdTable& table_;
    std::unordered_map<std::int32_t, const Section*> sections_;
};

/// What the names of a member's own HDs end with: "B12". The member must be a record of the model. Only a model
/// with frames names its members automatically; a member without a name in any other model has an empty one.
template <MemberRecord Member>
std::string OwnHdName(const Model& model, const Member& member) {
    const std::string prefix(InfoOf(KindOf<Member>()).prefix);
    if constexpr (MemberOfKind<Member, PanelRecord>) {
        return prefix + std::to_string(&member - model.panels.data() + 1);
    } else {
        const bool automatic = member.name.Empty() && !model.frames.empty();
        return automatic ? prefix + std::string(member.name.AutomaticNumber()) : member.name.Text();
    }
}

/// The section's HD that is the pattern for a component; `kNoHd` when the component is elastic.
std::int32_t TemplateHdOf(const SectionRecord& section, Flags<HdComponent> component);

/// Whether the section has a pattern for the component that is built for one axial force, so that a member with
/// an axial force of its own needs its own HD.
bool IsBuiltForLoad(const SectionRecord& section, Flags<HdComponent> component);

/// What an opening leaves of a wall's stiffness and strength. With r its share of the section and h its height
/// ratio, axial = 1 - r and shear = 1 - max(r, sqrt(r·h)). At 0 or below, nothing is left.
struct OpeningFactors {
    float axial = 1;
    float shear = 1;
};
OpeningFactors OpeningFactorsOf(const Section& section, WallOpening opening);

}  // namespace kovra
