#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "formats/member_kinds.h"
#include "formats/member_records.h"

// The names of members, as the reader of the source data file takes them and as the editors give them, and the
// numbers of the members that have none.
//
//   beam "B" or "G" first, column "C", wall "W", link "L", cable "A", isolator "I", damper "D", toggle "T": 2 to 7
//   characters; shear element "SE" and spring "SP" first: 3 to 7. None ends in "F", which ends a floor's name.
//
// In a model with frames a member of a kind other than cable, toggle and panel may have no name. It is then known by
// its 1-based position among the members of its kind (a damper's sub-element records not counted), which is stored
// behind the empty name.

namespace kovra {

/// Whether the reader of the source data file takes the word as a name of the kind.
bool IsReadableMemberName(MemberKind kind, std::string_view word);
/// Whether an editor may give the name: the reader takes it, and it has letters and digits only.
bool IsValidMemberName(MemberKind kind, std::string_view name);
/// Whether the kind's members may be left without a name in a model with frames.
bool AllowsAutomaticName(MemberKind kind);

/// Where a member stands, to tell unnamed members apart: its first and last node, and a device's components.
using MemberPlace = std::array<std::int32_t, 3>;

template <MemberRecord Member>
MemberPlace PlaceOf(const Member& member) {
    std::int32_t components = 0;
    if constexpr (DeviceRecord<Member>) components = member.flags.Dofs().ToWord();
    return {member.nodes.front(), member.nodes.back(), components};
}

/// Whether the record begins a member of its own: all but a damper's sub-element records.
template <MemberRecord Member>
bool IsMemberHead(const Member& member) {
    if constexpr (MemberOfKind<Member, DamperRecord>) {
        return !member.IsSubElement();
    } else {
        return true;
    }
}

/// The record of another member of the kind that has the name, `itself` skipped; names are compared exactly.
template <MemberRecord Member>
std::optional<std::int32_t> FindMemberName(std::span<const Member> members, std::string_view name,
                                           std::optional<std::int32_t> itself = std::nullopt) {
    for (std::int32_t k = 0; k < std::ssize(members); ++k) {
        if (k == itself || !IsMemberHead(members[k])) continue;
        if (!members[k].name.Empty() && members[k].name == name) return k;
    }
    return std::nullopt;
}

/// The automatic-name number of a member that begins at record `index`: its 1-based position among the members.
template <MemberRecord Member>
std::uint32_t AutomaticNameNumber(std::span<const Member> members, std::int32_t index) {
    std::uint32_t number = 1;
    for (std::int32_t k = 0; k < index && k < std::ssize(members); ++k) number += IsMemberHead(members[k]) ? 1 : 0;
    return number;
}

/// Gives the unnamed members from record `from` on the numbers of their positions again, as KV1 would: after a member
/// was inserted before them.
template <MemberRecord Member>
void RenumberUnnamed(std::span<Member> members, std::int32_t from) {
    std::uint32_t number = AutomaticNameNumber(std::span<const Member>(members), from);
    for (std::int32_t k = std::max(from, 0); k < std::ssize(members); ++k) {
        if (!IsMemberHead(members[k])) continue;
        if (members[k].name.Empty() && !members[k].name.AutomaticNumber().empty()) members[k].name.SetAutomatic(number);
        ++number;
    }
}

/// Whether another unnamed member of the kind stands at the same place as `member`, `itself` skipped.
template <MemberRecord Member>
bool HasOverlappingUnnamed(std::span<const Member> members, const Member& member,
                           std::optional<std::int32_t> itself = std::nullopt) {
    const MemberPlace place = PlaceOf(member);
    for (std::int32_t k = 0; k < std::ssize(members); ++k) {
        if (k == itself || !IsMemberHead(members[k]) || !members[k].name.Empty()) continue;
        if (PlaceOf(members[k]) == place) return true;
    }
    return false;
}

}  // namespace kovra
