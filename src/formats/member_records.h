#pragma once

// The records of the eleven kinds of member. One thing has one name in all of them (`name`, `flags`, `nodes`, `story`,
// `elementDataOffset`, `dampingRatio`, `Flag::SwitchedOff`, ...), so that templates can serve several kinds.
//
// Where the modules use the same bytes for different things, a union names each use. Doubles are packed to 4: read
// and write them, but take no pointer or reference to one.

#include <concepts>
#include <type_traits>

#include "formats/members/beam_record.h"
#include "formats/members/cable_record.h"
#include "formats/members/column_record.h"
#include "formats/members/device_records.h"
#include "formats/members/isolator_record.h"
#include "formats/members/link_record.h"
#include "formats/members/panel_record.h"
#include "formats/members/shear_element_record.h"
#include "formats/members/toggle_record.h"
#include "formats/members/wall_record.h"

namespace kovra {

/// `Member`, const or not, is one of the `Records`.
template <typename Member, typename... Records>
concept MemberOfKind = (std::same_as<std::remove_cvref_t<Member>, Records> || ...);

template <typename Member>
concept MemberRecord = MemberOfKind<Member, BeamRecord, ColumnRecord, WallRecord, ShearElementRecord, LinkRecord,
                                    CableRecord, SpringRecord, IsolatorRecord, DamperRecord, ToggleRecord, PanelRecord>;

/// A spring or a damper.
template <typename Member>
concept DeviceRecord = MemberOfKind<Member, SpringRecord, DamperRecord>;

/// The word that holds `SwitchedOff`, `Faulty`, `NoInitialLoad`, `NoStory`, `Output` and `WorkMark`, and its enum.
template <MemberRecord Member>
constexpr auto& OptionFlags(Member& member) {
    if constexpr (MemberOfKind<Member, ColumnRecord>) {
        return member.extraFlags;
    } else {
        return member.flags;
    }
}

template <MemberRecord Member>
using OptionFlag =
    std::conditional_t<MemberOfKind<Member, ColumnRecord>, ColumnExtraFlag, typename std::remove_cvref_t<Member>::Flag>;

/// Whether the user took the member out of the calculation ("/e0").
template <MemberRecord Member>
constexpr bool IsSwitchedOff(const Member& member) {
    return OptionFlags(member).Has(OptionFlag<Member>::SwitchedOff);
}

/// Whether a check took the member out of the calculation ("!Check").
template <MemberRecord Member>
constexpr bool IsFaulty(const Member& member) {
    if constexpr (MemberOfKind<Member, SpringRecord>) {
        return member.spring.hd == 0;
    } else if constexpr (MemberOfKind<Member, DamperRecord>) {
        return false;
    } else {
        return OptionFlags(member).Has(OptionFlag<Member>::Faulty);
    }
}

/// Whether the member takes part in the calculation.
template <MemberRecord Member>
constexpr bool IsActive(const Member& member) {
    return !IsSwitchedOff(member) && !IsFaulty(member);
}

/// Whether the member joins the structure only after the initial load ("/i0").
template <MemberRecord Member>
constexpr bool SkipsInitialLoad(const Member& member) {
    if constexpr (requires { OptionFlag<Member>::NoInitialLoad; }) {
        return OptionFlags(member).Has(OptionFlag<Member>::NoInitialLoad);
    } else {
        return false;
    }
}

/// Whether the member is chosen for output ("/o").
template <MemberRecord Member>
constexpr bool IsOutputMarked(const Member& member) {
    return OptionFlags(member).Has(OptionFlag<Member>::Output);
}

/// Whether KV1 found the member to span a story with axial force.
template <MemberRecord Member>
constexpr bool IsPDeltaContributor(const Member& member) {
    if constexpr (MemberOfKind<Member, BeamRecord>) {
        return member.extraFlags.Has(BeamExtraFlag::PDelta);
    } else if constexpr (requires { OptionFlag<Member>::PDelta; }) {
        return OptionFlags(member).HasAny(OptionFlag<Member>::PDelta);
    } else {
        return false;
    }
}

}  // namespace kovra
