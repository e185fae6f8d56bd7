/*
 * Turns the references and values that members hold into the words of their lines, leaving out
 * what the reader would assume anyway. The constructor fixes the units and the title, and the
 * other methods look up names in the model or compare a member with the section's options. What
 * has nothing to say comes back empty, so callers can join the pieces without checks.
 */
#include "main/source_writer/member_text.h"

#include <fmt/core.h>

namespace kovra::app {

// The model is held by reference and must outlive this object. It is also declared ahead of
// options, whose initializer reads it.
MemberText::MemberText(const Model& whole, std::string_view name, std::optional<UnitPair> units, float damping)
    : model(whole),
      scale(UnitScale::Between(whole.header.Units(), units.value_or(whole.header.Units()))),
      back(UnitScale::Between(units.value_or(whole.header.Units()), whole.header.Units())),
      title_(units ? SectionTitle(name, *units) : "\n//" + std::string(name)),
      damping_(damping) {}

std::string MemberText::OptionLine(std::span<const MemberOptionKeyword> keywords, std::string_view last) const {
    std::string items;
    for (const MemberOptionKeyword& keyword : keywords) {
        if (!options.Has(keyword.flag)) continue;
        // This word qualifies the MC word and follows it after a space, not a comma, so its row
        // must come right after that one in the table.
        const bool qualifiesMc = keyword.flag == RunOption::WallLinearFlexibility && options.Has(RunOption::WallMc);
        items.append(items.empty() ? "" : qualifiesMc ? " " : ", ").append(keyword.written);
    }
    return If(!items.empty(), fmt::format("\nOption ({}{})", items, last));
}

std::string_view MemberText::HdName(ComponentRef component) const {
    if (component.hd == kNoHd) return {};
    const HdRecord& hd = model.hdTable.At(component.hd);
    return hd.IsUserDefined() ? hd.name.View() : std::string_view();
}

std::string MemberText::Hd(std::string_view prefix, ComponentRef component) const {
    const std::string_view name = HdName(component);
    return name.empty() ? "" : fmt::format(" {}{}", prefix, name);
}

std::string MemberText::Typed(std::string_view prefix, std::string_view name) {
    return name.empty() ? "" : fmt::format(" {}{}", prefix, name);
}

std::string_view MemberText::SectionName(std::int32_t section) const {
    return section != 0 ? model.sectionData.At(section).name.View() : std::string_view();
}

/// A name that is left out is read as that of end 1.
std::string MemberText::Sections(const std::array<std::int32_t, 3>& sections) const {
    const auto [end1, middle, end2] = sections;
    if (end1 == 0) return "";
    std::string text = Word(SectionName(end1));
    // The middle name holds its place whenever end 2 differs: sections A, A, B are written as A A
    // B, and A, B, A as A B.
    if (middle != end1 || end2 != end1) text += Word(SectionName(middle != 0 ? middle : end1));
    return end2 != end1 ? text + Word(SectionName(end2)) : text;
}

std::string MemberText::CoordSystem(std::int32_t system) const {
    return system != 0 ? fmt::format(" ({})", model.coordSystems.at(system).name.View()) : "";
}

/// The first group is that of end 1, even when it holds nothing.
std::string MemberText::EndOffsets(const EndOffsetRecord& record) const {
    const auto& [end1, end2] = record.offsets;
    // Offsets at end 2 alone still write the first group, so that theirs is read as the second.
    return If(AnyNonZero(end1) || AnyNonZero(end2), Group("offset", end1, Length())) + Lengths("offset", end2);
}

std::string MemberText::Presence(const ComponentSwitch& component, bool present, bool fromSection) const {
    // Without a word, the member gets the component when its line names an HD for it or its section builds one,
    // unless the section's option takes the component away.
    const bool unsaid = (present || fromSection) && !options.Has(component.sectionWithout);
    // A component that the section would build but the member lacks gets the "without" word; one
    // that the option removes but the member has gets the "with" word.
    if (present == unsaid) return "";
    return Word(present ? component.with : component.without);
}

}  // namespace kovra::app
