/*
 * Picks section names out of a member's text and turns them into byte offsets in the section data.
 * The constructor builds the lookup table once; both readers then extract names with
 * SectionNamesIn and resolve them through Use, which also marks the section as in use. An offset
 * of 0 stands for a name that was not found.
 */
#include "kv1/members/section_refs.h"

#include <algorithm>
#include <vector>

#include "shared/text/scanner.h"

namespace kovra::kv1 {
namespace {

std::vector<std::string_view> SectionNamesIn(std::string_view text, std::size_t most) {
    std::vector<std::string_view> names;
    for (Scanner scanner(text); !scanner.AtEnd() && names.size() < most;) {
        scanner.TakeWhile([](char c) { return !IsLetterOrDigit(c); });
        // In "S1 SB1-2 SU1" only "SB1-2" is taken: "S1" lacks the second capital and "SU1" has an
        // excluded one.
        if (scanner.Peek() != 'S' || !IsUpper(scanner.Peek(1)) || IsOneOf(scanner.Peek(1), "ELMPSU")) {
            scanner.TakeWord();
            continue;
        }
        const std::string_view name = scanner.TakeWhile([](char c) { return IsLetterOrDigit(c) || c == '-'; });
        if (name.size() >= 3) names.push_back(name);
    }
    return names;
}

}  // namespace

SectionNames::SectionNames(SectionDataBlock& block) {
    std::int32_t offset = kFirstSectionOffset;
    for (Section& section : block.sections) {
        // With duplicate names emplace keeps the first entry, while the offset still moves past
        // the later section.
        entries_.emplace(section.name.View(), Entry{&section, offset});
        offset += section.Length();
    }
}

SectionRefs SectionNames::ReadSectionRefs(std::string_view text) {
    const std::vector<std::string_view> names = SectionNamesIn(text, 3);
    if (names.empty()) return {};

    SectionRefs refs;
    for (std::size_t slot = 0; slot < refs.sections.size(); ++slot) {
        // Two names A and B fill the slots as A, B, A.
        refs.sections[slot] = Use(names[slot < names.size() ? slot : 0]);
    }
    // Must be counted before the zeros are filled: {0, 120, 0} becomes {120, 120, 120}, yet
    // allFound stays false.
    refs.allFound = std::ranges::count(refs.sections, 0) == 0;
    const auto found = std::ranges::find_if(refs.sections, [](std::int32_t offset) { return offset != 0; });
    if (found != refs.sections.end()) std::ranges::replace(refs.sections, 0, std::int32_t{*found});
    return refs;
}

std::optional<std::int32_t> SectionNames::FindSectionRef(std::string_view text) {
    const std::vector<std::string_view> names = SectionNamesIn(text, 1);
    if (names.empty()) return std::nullopt;
    return Use(names.front());
}

std::int32_t SectionNames::Use(std::string_view name) {
    const auto entry = entries_.find(name);
    if (entry == entries_.end()) return 0;
    entry->second.section->options.Set(SectionOption::InUse);
    return entry->second.offset;
}

}  // namespace kovra::kv1
