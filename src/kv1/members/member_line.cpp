/*
 * Splits one data line into names and text, and answers the readers' questions about it. Words,
 * HDs and sections are looked up in the text behind the names, numeric fields in a copy where
 * switches and U-type names are blank. Lookups that fail report to the log at once, while queued
 * messages wait for a stored member or for Finish, which must come last.
 */
#include "kv1/members/member_line.h"

#include <fmt/core.h>

#include "kv1/source/keywords.h"
#include "shared/names/hd_name_text.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {
namespace {

bool BeginsWord(std::string_view text, std::size_t at) {
    return at == 0 || !IsLetterOrDigit(text[at - 1]);
}

/// The text behind each occurrence of `start` at the beginning of a word.
std::vector<std::string_view> BehindEach(std::string_view text, std::string_view start) {
    std::vector<std::string_view> rests;
    // The search moves on by one character, not by the length of the key. Hits inside a word are
    // skipped, so "Ce" is not found in "xCe=1".
    for (std::size_t at = text.find(start); at != text.npos; at = text.find(start, at + 1)) {
        if (BeginsWord(text, at)) rests.push_back(text.substr(at + start.size()));
    }
    return rests;
}

std::size_t SwitchLength(std::string_view text) {
    // A slash counts only before a letter or in "/4w", so the slash in "1/2" is left for the field
    // patterns.
    if (!text.starts_with('/') || !(IsLetter(CharAt(text, 1)) || text.starts_with("/4w"))) return 0;
    return 1 + Scanner(text.substr(1)).TakeWord().size();
}

std::string WithoutSwitchesAndHds(std::string_view text) {
    std::string plain(text);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = text.substr(at);
        const std::size_t length =
            rest.starts_with('U') && BeginsWord(text, at) ? LeadingHdName(rest).size() : SwitchLength(rest);
        // Names and switches are overwritten with as many blanks, so positions in both strings
        // stay the same. A length of 0 changes nothing.
        plain.replace(at, length, length, ' ');
    }
    return plain;
}

std::vector<float> Scaled(std::vector<float> values, float factor) {
    for (float& value : values) value *= factor;
    return values;
}

}  // namespace

// The line is kept as a view, so its text must outlive this object.
MemberLine::MemberLine(MemberInput& input, MemberKind kind, std::string_view line, UnitScale scale)
    : input_(input), kind_(kind), line_(line), scale_(scale), text_(line) {
    if (!Index().UsesNumberSystem() || kind == MemberKind::Cable || kind == MemberKind::Toggle) {
        names_ = ParseMemberNameRange(line, kind);
    }
    if (names_) text_ = names_.rest;
    // Built only after the names are cut off, or digits in a name could be read as values.
    plainText_ = WithoutSwitchesAndHds(text_);
}

bool MemberLine::Has(std::string_view word) const {
    // An empty word is never present, so a switch row with an empty text or cancel word is neither
    // set nor cancelled by it.
    return !word.empty() && Contains(text_, word);
}

bool MemberLine::Wants(const ComponentSwitch& component) const {
    // The word that asks for the component wins over both the word that declines it and the
    // section's option.
    return Has(component.with) ||
           !(Has(component.without) || input_.context.model.header.Has(component.sectionWithout));
}

std::vector<float> MemberLine::Field(std::string_view pattern, float factor) const {
    return Scaled(ReadFieldPattern(plainText_, pattern), factor);
}

std::vector<float> MemberLine::Keyed(std::string_view key, int most, float factor) const {
    for (const std::string_view rest : BehindEach(plainText_, key)) {
        // An occurrence without "=" or "(" is passed over: "he 0.02 he=0.03" gives 0.03. The first
        // one that has it is final, even if no value follows.
        if (!IsOneOf(CharAt(SkipAnyOf(rest, kBlanks), 0), "=(")) continue;
        return Scaled(ReadFieldPattern(rest, fmt::format("{}\t", most)), factor);
    }
    return {};
}

std::vector<Float3> MemberLine::Offsets() const {
    std::vector<Float3> offsets;
    for (const std::string_view rest : BehindEach(plainText_, "offset")) {
        const std::vector<float> values = Scaled(ReadFieldPattern(rest, "6\t"), scale_.length);
        offsets.push_back(Padded<3>(values));
        // One "offset" can hold both ends: six values make two vectors, and four, such as 1 2 3 4,
        // make (1 2 3) and (4 0 0).
        if (values.size() > 3) offsets.push_back(Padded<3>(std::span(values).subspan(3)));
    }
    return offsets;
}

std::vector<HdGroup> MemberLine::HdGroups(std::string_view keys) {
    std::vector<HdGroup> groups;
    for (const HdNameGroup& found : HdNameGroups(text_, keys)) {
        HdGroup& group = groups.emplace_back(HdGroup{.key = found.key, .hds = {}, .value = {}});
        for (std::string_view name : found.names) group.hds.push_back(Hd(name, {}));
        group.value = ReadField(found.rest, "");
    }
    return groups;
}

bool MemberLine::ReadComponent(ComponentRef& component, std::string_view prefix, bool hasSection) {
    component.hd = Hd(prefix);
    if (component.hd == 0 && hasSection) RequireAutomaticHd();
    return component.hd != 0 || hasSection;
}

std::array<std::int32_t, 3> MemberLine::Sections() {
    const SectionRefs refs = input_.sectionNames.ReadSectionRefs(text_);
    if (!refs.allFound) Report(Kv1Message::UndefinedSection);
    return refs.sections;
}

std::optional<std::int32_t> MemberLine::SectionIn(std::string_view text) {
    const std::optional<std::int32_t> section = input_.sectionNames.FindSectionRef(text);
    // An empty optional does not equal 0, so text that names no section passes without a message.
    if (section == 0) Report(Kv1Message::UndefinedSection);
    return section;
}

int MemberLine::CoordSystem() {
    const std::optional<int> system = FindLocalCoord(input_.context.model, plainText_);
    if (!system) Report(Kv1Message::InvalidCoordSystemReference);
    return system.value_or(0);
}

void MemberLine::Report(Kv1Message message) {
    input_.context.log.PrintMessage(message, InfoOf(kind_).word);
    marked_ = true;
}

bool MemberLine::HasRoom(std::size_t count) {
    // Once set, full_ stays set: the message appears once, later calls to Store fail, and Finish
    // returns false to end the section.
    if (!full_ && count >= kMaxMembersOfKind) {
        Report(Kv1Message::TooManyElements);
        full_ = true;
    }
    return !full_;
}

bool MemberLine::Finish() {
    // This has to precede the test of marked_, because Report sets it and the line must then be
    // printed below the messages.
    if (!aboutMembers_) {
        for (Kv1Message message : pending_) Report(message);
    }
    if (marked_) input_.context.log.PrintLine(line_);
    return !full_;
}

}  // namespace kovra::kv1
