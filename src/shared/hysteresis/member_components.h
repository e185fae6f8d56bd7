#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/hd/hd_record.h"
#include "formats/hd/hd_table.h"
#include "formats/member_records.h"

// The one list of a member's components: what each serves, and from what its HD is built. See also automatic_hd.h.

namespace kovra {

/// The name of an automatic HD is one of these, followed by the name of its section or of its member.
struct HdPrefix {
    std::string_view shared{};
    std::string_view own{};
};

/// When the HD of the section cannot serve a component, so that its member needs one of its own.
enum class OwnHd {
    Never,
    Always,
    IfBuiltForLoad,     ///< the section's model is built for one axial force and shear span
    IfBuckling,         ///< the section's model is STB, which depends on the length
    IfHingeNotAbsolute  ///< the section's hinge length is a ratio, or does not suit the member's length
};

/// The opening of a wall.
struct WallOpening {
    float width{};
    float heightRatio{};  ///< to the wall's clear height
};

struct MemberComponent {
    ComponentRef* ref{};   ///< in the member's record
    HdComponent serves{};  ///< of a U-type HD
    HdKind kind = HdKind::Uniaxial;

    std::int32_t section{};  ///< from which its HD is built unless the user names one; 0: none
    HdPrefix prefix{};
    HdPrefix bothAxesPrefix{};  ///< where it differs for a section with `SameBothAxes`
    OwnHd ownHd = OwnHd::Never;

    // What an HD of the member's own is built for.
    int end{};           ///< whose axial force counts; of a shear element, the pair
    float axialForce{};  ///< N: the initial one. Only KV1's records hold it
    /// D: a shear span, a brace's clear length, a panel's third dimension, or the least length beside a hinge.
    float length{};
    float greatestLength{};  ///< beside a hinge
    WallOpening opening{};
};

/// The components that a member's flags give it, in the order of their states. Their `hd` may be 0. A pinned end is
/// not among them, nor is a toggle's second arm, which shares the HD of the first.
std::vector<MemberComponent> ComponentsOf(BeamRecord& beam);
std::vector<MemberComponent> ComponentsOf(ColumnRecord& column);
std::vector<MemberComponent> ComponentsOf(WallRecord& wall);
std::vector<MemberComponent> ComponentsOf(ShearElementRecord& element);
std::vector<MemberComponent> ComponentsOf(LinkRecord& link);
std::vector<MemberComponent> ComponentsOf(CableRecord& cable);
std::vector<MemberComponent> ComponentsOf(SpringRecord& spring);
std::vector<MemberComponent> ComponentsOf(IsolatorRecord& isolator);
std::vector<MemberComponent> ComponentsOf(DamperRecord& damper);
std::vector<MemberComponent> ComponentsOf(ToggleRecord& toggle);
std::vector<MemberComponent> ComponentsOf(PanelRecord& panel);

/// The components of one kind of deformation, both directions: what a list of HDs offers for a use of `component`.
Flags<HdComponent> ComponentFamily(HdComponent component);

/// The component of a U-type HD that the reference `ref` of the member serves, as its flags are now; none when the
/// member has no such component. Lists, the stamping below and KV1 all take a use's component from here.
template <typename Member>
std::optional<HdComponent> ServedComponent(Member& member, const ComponentRef& ref) {
    for (const MemberComponent& component : ComponentsOf(member)) {
        if (component.ref == &ref && component.kind == HdKind::Uniaxial) return component.serves;
    }
    return std::nullopt;
}

/// Gives each U-type HD that the member uses and that serves no component yet the component of its use.
template <typename Member>
void StampHdComponents(HdTable& table, Member& member) {
    for (const MemberComponent& component : ComponentsOf(member)) {
        if (component.kind != HdKind::Uniaxial || component.ref->hd == kNoHd) continue;
        HdRecord& hd = table.At(component.ref->hd);
        if (hd.hdComponent == 0) hd.SetComponents(component.serves);
    }
}

}  // namespace kovra
