/*
 * Decides which words can name a member of a kind, by length, prefix and last letter; the editors'
 * test adds that only letters and digits occur.
 */
#include "shared/names/member_name_rules.h"

#include <algorithm>

#include "shared/text/characters.h"

namespace kovra {

bool IsReadableMemberName(MemberKind kind, std::string_view word) {
    const std::string_view prefix = InfoOf(kind).prefix;
    // At least one character must follow the prefix: "B" needs 2 in all, "SE" needs 3.
    const std::size_t shortest = std::max<std::size_t>(2, prefix.size() + 1);
    if (word.size() < shortest || word.size() > MemberName::kMaxLength || word.ends_with('F')) return false;
    return word.starts_with(prefix) || (kind == MemberKind::Beam && word.starts_with('G'));
}

bool IsValidMemberName(MemberKind kind, std::string_view name) {
    return IsReadableMemberName(kind, name) && std::ranges::all_of(name, IsLetterOrDigit);
}

bool AllowsAutomaticName(MemberKind kind) {
    return kind != MemberKind::Cable && kind != MemberKind::Toggle && kind != MemberKind::Panel;
}

}  // namespace kovra
