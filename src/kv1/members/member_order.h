#pragma once

#include <string>
#include <string_view>

#include "formats/member_kinds.h"
#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// Sorts the kinds whose section has the option "arrange" by their place on the frame grid. Members at named nodes
/// come last, and members at the same place keep their order.
void ArrangeMembers(Model& model, const RunFlags& flags);

/// The kind's letters and the number.
std::string NumberedName(std::string_view prefix, int number);

/// The name that the numbering gives a member that has none: its place among the members of its kind, counted from
/// 1 without the sub-elements of dampers, as an automatic number with frames, else behind the kind's letter.
template <MemberRecord Member>
void GiveNumberedName(const Model& model, Member& member, int number) {
    if (model.frames.empty()) {
        member.name.Assign(NumberedName(InfoOf(KindOf(member)).prefix, number));
    } else {
        member.name.SetAutomatic(number);
    }
}

/// Numbers the members that have no name, and warns of names given twice and of unnamed members at the same place.
void NameMembers(Model& model, MessageLog& log);

}  // namespace kovra::kv1
