/*
 * Sorts the sections of a source file by the words in their titles and keeps the offset of each.
 * `ScanSectionTitles` passes the titles to `FileTitle`, whose count of matches decides on the
 * warning: one match is good, none is unrecognizable, more are ambiguous. The questions about
 * loads are answered from the slots filled there, so the scan has to run first.
 */
#include "kv1/source/section_directory.h"

#include <algorithm>

#include "formats/model_header.h"
#include "kv1/report/message_log.h"
#include "kv1/source/keywords.h"
#include "shared/text/characters.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

using enum SourceSection;

struct TitleKeyword {
    SourceSection section;
    std::string_view word;
    std::string_view otherSpelling{};
    std::string_view partner{};  ///< a second word that must stand in the title too

    bool Matches(std::string_view title) const {
        // With a partner both words are required, and the other spelling is not looked at.
        if (!partner.empty()) return FindKeywordPair(title, word, partner).has_value();
        return FindText(title, word) || (!otherSpelling.empty() && FindText(title, otherSpelling));
    }
};

constexpr TitleKeyword kTitleKeywords[] = {
    {Control, "control data"},
    {LoadingPoint, "loading point"},
    {Frame, "frame"},
    {Floor, "floor"},
    {Supernode, "supernode"},
    {Coordinate, "coordinate"},
    {.section = NodeLocation, .word = "node", .partner = "location"},
    {.section = NodeWeight, .word = "node", .partner = "weight"},
    {.section = NodeDof, .word = "node", .partner = "DOF"},
    {Beam, "beam"},
    {Column, "column"},
    {Wall, "wall"},
    {ShearElement, "shear element"},
    {Link, "link"},
    {Cable, "cable"},
    {Spring, "spring"},
    {Isolator, "isolator", "isolation"},
    {Damper, "damper"},
    {Toggle, "toggle"},
    {Panel, "panel"},
    {Plane, "plane"},
    {Solid, "solid"},
    {Hd, "HD"},
    {Material, "material"},
    {MemberSection, "section"},
};

/// The letter that stands alone behind "load case" or "load".
std::optional<char> CaseLetterOf(std::string_view title) {
    auto behind = FindKeyword(title, "load case");
    // The longer keyword is tried first. With "load" alone, "load case D" would leave "case D",
    // where the c is followed by a letter and is refused.
    if (!behind) behind = FindKeyword(title, "load");
    const std::string_view name = SkipAnyOf(behind.value_or(""), kBlanks);
    const char next = CharAt(name, 1);
    // The letter must stand alone: "load B: roof" gives B, "load B2" gives nothing.
    if (!IsLetter(CharAt(name, 0)) || IsLetterOrDigit(next) || IsOneOf(next, "@^_`")) return std::nullopt;
    return name[0];
}

bool IsEventTitle(std::string_view title) {
    return FindText(title, "external input") || FindText(title, "event");
}

}  // namespace

void SectionDirectory::ScanSectionTitles(const SourceReader& source, ModelHeader& header, MessageLog& log) {
    *this = {};
    for (SectionOffset offset : source.SectionOffsets()) {
        const std::string_view title = source.BeginSection(offset).Title();
        if (SkipAnyOf(title, kBlanks).empty()) continue;
        // Tested before the title is filed, so an event beyond the limit is dropped whole and
        // enters no other kind either.
        if (IsEventTitle(title) && events_.size() == kMostEvents) {
            log.PrintMessage(Kv1Message::EventOverLimit);
            continue;
        }
        const int matches = FileTitle(title, offset);
        if (matches == 1) continue;
        log.PrintMessageAt("//" + std::string(title),
                           matches == 0 ? Kv1Message::UnrecognizableTitle : Kv1Message::AmbiguousTitle);
    }
    if (events_.size() > 1) header.statusWord.Set(StatusFlag::MultiEvent);
    if (!Has(Control)) log.AnnounceMessage(Kv1Message::NoControlData);
}

/// Enters the title under every kind that it matches, and returns their number; a kind that was taken counts twice.
int SectionDirectory::FileTitle(std::string_view title, SectionOffset offset) {
    int matches = 0;
    const auto enter = [&](SectionOffset& entry) {
        // The first section of a kind keeps its place. A second "frame" title counts 2 and is
        // reported as ambiguous. A title with both "column" and "section" also counts 2, yet is
        // entered under both kinds if they are free.
        matches += entry == kNoSection ? 1 : 2;
        if (entry == kNoSection) entry = offset;
    };
    // The new entry is empty when it is passed on, so a further event is never taken for a
    // duplicate.
    if (IsEventTitle(title)) enter(events_.emplace_back(kNoSection));
    for (const TitleKeyword& keyword : kTitleKeywords) {
        if (keyword.Matches(title)) enter(sections_[keyword.section]);
    }
    if (FindKeyword(title, "load pattern") || FindKeyword(title, "load factor")) enter(loads_[kLoadFactorSlot]);
    // Shares its slot with load case D, so a file with both titles keeps the earlier one and gets
    // a warning for the other.
    if (FindText(title, "initial load")) enter(loads_[*SlotOfLoadCase('D')]);
    if (FindText(title, "initial force")) enter(loads_[kInitialForceSlot]);
    if (const auto letter = CaseLetterOf(title)) enter(loads_[*SlotOfLoadCase(*letter)]);
    return matches;
}

bool SectionDirectory::HasLoadCase(char letter) const {
    // The letter is tested first because the slot is dereferenced unchecked.
    return IsLetter(letter) && loads_[*SlotOfLoadCase(letter)] != kNoSection;
}

bool SectionDirectory::HasLoadPattern() const {
    return loads_[kLoadFactorSlot] != kNoSection;
}

bool SectionDirectory::HasLoadSections() const {
    // Looks at all slots, so initial forces or load factors alone are enough.
    return std::ranges::any_of(loads_, [](SectionOffset offset) { return offset != kNoSection; });
}

}  // namespace kovra::kv1
