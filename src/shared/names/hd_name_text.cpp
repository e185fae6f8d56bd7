/*
 * Picks HD names out of the free text of a member's line. The results are views into the caller's
 * text, so that text must outlive them. LeadingHdName decides what a name is, and the other
 * searches find a place and leave the decision to it.
 */
#include "shared/names/hd_name_text.h"

#include "shared/text/characters.h"
#include "shared/text/scanner.h"

namespace kovra {

std::string_view LeadingHdName(std::string_view text) {
    if (!IsOneOf(CharAt(text, 0), "MSU") || !IsDigit(CharAt(text, 1))) return {};
    return Scanner(text).TakeWhile([](char c) { return IsLetterOrDigit(c) || c == '-'; });
}

std::string_view HdNameAfter(std::string_view text, std::string_view prefix) {
    if (prefix.empty()) return LeadingHdName(text);
    for (std::size_t at = text.find(prefix); at != text.npos; at = text.find(prefix, at + 1)) {
        // Steps back onto the prefix's last letter, which belongs to the name: "LU" in "LU12"
        // gives "U12". A place without a digit behind it is passed over and the search goes on.
        if (IsDigit(CharAt(text, at + prefix.size()))) return LeadingHdName(text.substr(at + prefix.size() - 1));
    }
    return {};
}

std::string_view ShearPairText(std::string_view text, char key) {
    const std::array<char, 2> opener{key, '('};
    const std::array<char, 2> other{key == 'x' ? 'z' : 'x', '('};
    const std::size_t start = text.find(std::string_view(opener.data(), opener.size()));
    if (start == text.npos) return {};
    text.remove_prefix(start);
    // If the other opener does not follow, find gives npos and substr keeps the whole rest.
    return text.substr(0, text.find(std::string_view(other.data(), other.size())));
}

std::string_view FirstUniaxialHdName(std::string_view text) {
    while (!text.empty() && !(text.starts_with('U') && IsDigit(CharAt(text, 1)))) text.remove_prefix(1);
    return text.substr(0, LeadingHdName(text).size());
}

std::vector<HdNameGroup> HdNameGroups(std::string_view text, std::string_view keys) {
    std::vector<HdNameGroup> groups;
    for (Scanner scanner(text); !scanner.AtEnd();) {
        const std::string_view key = scanner.NextWord();
        if (key.size() != 1 || !IsOneOf(key[0], keys) || !scanner.TakeOperator('(')) continue;
        HdNameGroup& group = groups.emplace_back(HdNameGroup{.key = key[0], .names = {}, .rest = {}});
        // Each pass takes at least the 'U', so a word that is no HD name still moves the scanner
        // on.
        for (; scanner.Peek() == 'U'; scanner.Skip(" \t,")) {
            group.names.push_back(
                LeadingHdName(scanner.TakeWhile([](char c) { return IsLetterOrDigit(c) || c == '-'; })));
        }
        group.rest = scanner.Rest();
    }
    return groups;
}

}  // namespace kovra
