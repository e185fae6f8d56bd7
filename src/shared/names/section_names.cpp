/*
 * Picks a member section's name off the front of a line and checks whole names against that same
 * rule.
 */
#include "shared/names/section_names.h"

#include "shared/names/material_names.h"
#include "shared/text/characters.h"

namespace kovra {

std::string_view LeadingSectionName(std::string_view line) {
    const char second = CharAt(line, 1);
    const bool isName = line.starts_with('S') && IsUpper(second) && !IsOneOf(second, "ELMPSU");
    return isName && LeadingName(line) != "SQUARE" ? LeadingName(line) : std::string_view();
}

bool IsValidSectionName(std::string_view name) {
    // The test for empty is needed because two empty texts would compare equal.
    return name.size() <= kSectionNameLength && !name.empty() && LeadingSectionName(name) == name;
}

}  // namespace kovra
