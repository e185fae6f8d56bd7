/*
 * Tells the setting lines of a section by words found in them.
 */
#include "shared/text/member_settings.h"

#include "formats/member_keywords.h"
#include "shared/text/keyword_search.h"

namespace kovra {

bool IsMemberOptionLine(std::string_view line) {
    return FindText(line, "option").has_value();
}

bool IsMemberDampingLine(std::string_view line) {
    return FindText(line, "damping").has_value();
}

bool IsUnevenZonesLine(std::string_view line) {
    const auto& [first, second] = kUnevenZonesKeyword.sought;
    // Without the first word, the second is sought in an empty text and not found.
    return FindText(FindText(line, first).value_or(""), second).has_value();
}

}  // namespace kovra
