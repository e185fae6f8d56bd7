/*
 * Names a member in messages by choosing the naming function from its record type at compile time,
 * so callers need not know its kind.
 */
#pragma once

#include <string>

#include "formats/member_kinds.h"
#include "shared/names/member_names.h"

namespace kovra::kv1 {

/// How a message names a member of the model: "beam B1 (X1-X2 Y1 2F)", "cable A1".
template <MemberRecord Member>
std::string MemberTitle(const Model& model, const Member& member) {
    // A panel is named by its index, found from its address, so the caller must pass the element
    // of model.panels itself; a copy gives a meaningless index. Kinds not listed here fall to the
    // last branch, which joins the kind's word and the stored name.
    if constexpr (MemberOfKind<Member, BeamRecord>)
        return BeamName(model, member);
    else if constexpr (MemberOfKind<Member, ColumnRecord>)
        return ColumnName(model, member);
    else if constexpr (MemberOfKind<Member, WallRecord>)
        return WallName(model, member);
    else if constexpr (MemberOfKind<Member, ShearElementRecord>)
        return ShearElementName(model, member);
    else if constexpr (MemberOfKind<Member, LinkRecord>)
        return LinkName(model, member);
    else if constexpr (MemberOfKind<Member, SpringRecord>)
        return SpringName(model, member);
    else if constexpr (MemberOfKind<Member, IsolatorRecord>)
        return IsolatorName(model, member);
    else if constexpr (MemberOfKind<Member, DamperRecord>)
        return DamperName(model, member);
    else if constexpr (MemberOfKind<Member, PanelRecord>)
        return "panel " + PanelName(model, &member - model.panels.data());
    else
        return std::string(InfoOf(KindOf<Member>()).word) + " " + member.name.Text();
}

}  // namespace kovra::kv1
