/*
 * Finds sections by name in a front-to-back scan and condenses what neighbouring or most sections
 * share into one text line or one set of flags. The offset lookup builds on the name lookup, and
 * the stiffness text that takes an HD table hands over to the one that takes a naming function.
 */
#include "shared/section/section_lookup.h"

#include <algorithm>

#include "formats/section_keywords.h"

namespace kovra {
namespace {

constexpr std::size_t kMinStiffnessRun = 4;

std::string StiffnessHdNames(const Section& section, const std::function<std::string_view(std::int32_t)>& hdName) {
    const auto references = section.HdReferences();
    std::string names;
    for (std::size_t index = 0; index < references.size(); ++index) {
        // A component without an HD is left out, but index still advances past it, because the
        // same index picks the keyword.
        if (references[index] == kNoHd) continue;
        if (!names.empty()) names += ' ';
        names.append(kSectionHdKeywords[index]).append(" ").append(hdName(references[index]));
    }
    return names.empty() ? "elastic" : names;
}

}  // namespace

const Section* FindSection(const SectionDataBlock& block, std::string_view name) {
    const auto found =
        std::ranges::find_if(block.sections, [&](const Section& section) { return section.name == name; });
    return found == block.sections.end() ? nullptr : &*found;
}

std::int32_t SectionOffsetByName(const SectionDataBlock& block, std::string_view name) {
    const Section* section = FindSection(block, name);
    // The distance from the block's first section is the index, so the pointer has to come from
    // this very block.
    return section == nullptr ? 0 : block.OffsetOf(static_cast<std::size_t>(section - block.sections.data()));
}

std::optional<StiffnessRun> StiffnessHdText(const SectionDataBlock& block, std::size_t first, const HdTable& hdTable) {
    return StiffnessHdText(block, first, [&](std::int32_t offset) { return hdTable.At(offset).name.View(); });
}

std::optional<StiffnessRun> StiffnessHdText(const SectionDataBlock& block, std::size_t first,
                                            const std::function<std::string_view(std::int32_t)>& hdName) {
    const auto& sections = block.sections;
    // The bound is tested before the access, so a first at or past the end gives an empty run and
    // no line.
    std::size_t end = first;
    while (end < sections.size() && sections[end].HdReferences() == sections[first].HdReferences()) ++end;
    if (end - first < kMinStiffnessRun) return std::nullopt;
    return StiffnessRun{"\nstiffness (" + StiffnessHdNames(sections[first], hdName) + ")", end};
}

Flags<SectionOption> MajoritySectionOptions(const SectionDataBlock& block) {
    using enum SectionOption;
    Flags<SectionOption> majority;
    for (SectionOption option : {CountRebar, CountSteel, ReduceConcrete, AboutCentroid}) {
        const auto count =
            std::ranges::count_if(block.sections, [&](const Section& section) { return section.options.Has(option); });
        // The halved count is rounded down: 3 of 5 pass, 2 of 4 do not, and an empty block sets
        // nothing.
        majority.Set(option, count > std::ssize(block.sections) / 2);
    }
    return majority;
}

}  // namespace kovra
