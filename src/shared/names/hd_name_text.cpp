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
        if (IsDigit(CharAt(text, at + prefix.size()))) return LeadingHdName(text.substr(at + prefix.size() - 1));
    }
    return {};
}

}  // namespace kovra
