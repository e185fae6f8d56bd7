/*
 * Checks, for a handful of kinds of edit, that the text after differs from the text before only in
 * ways that the kind explains. Each public check returns nothing when the change fits, and
 * otherwise a text that lists what does not. Most of them take the changed lines from
 * ChangedLinesOf, collect pointers to those that the rule does not allow, and have Disallowed
 * write them out, so the vector of lines has to stay unchanged until then. The member section
 * checks also replay the defaults that run down a section and compare what each entry ends up
 * with. Others undo or take out the lines that merely follow the edit and leave the rest to
 * SpreadOf.
 */
#include "main_support/edit_scope.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <ranges>
#include <set>

#include "formats/section_keywords.h"
#include "main/source_writer/keeping/internal.h"
#include "main_support/edit_scope_internal.h"
#include "shared/names/name_order.h"
#include "shared/names/section_names.h"

// The rules of the file by which an edit changes lines beyond its item, each checked for the lines that it changes.
namespace kovra::test {

using namespace scope;

namespace {

/// A line of the control data that names the analysis kind, as KV1 reads it.
bool IsKindLine(std::string_view line) {
    // The folding of case lets a capital or a small letter through alike. "analysis" counts
    // anywhere in the line, while "mode" counts only at its front.
    const std::string text = keeping::Lower(keeping::Trimmed(line));
    return text.find("analysis") != std::string::npos || text.starts_with("mode");
}

}  // namespace

// The texts of the two deformation lines are compared whole and with their case, the loading
// direction by its beginning only, since a value follows it. All three count only in the analysis
// control data; the same words in another section are listed.
std::optional<std::string> DimensionChangeSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, after);
    std::vector<const ChangedLine*> others;
    for (const ChangedLine& line : lines) {
        const std::string_view text = keeping::Trimmed(line.text);
        const bool dimension = text == "2D deformation in X-direction" || text == "2D deformation in Y-direction" ||
                               text.starts_with("loading direction");
        // Blank lines pass wherever they stand, here and in the other checks, so an edit may move
        // the spacing without being listed.
        if (!text.empty() && !(line.section.starts_with("analysis control data#") && dimension))
            others.push_back(&line);
    }
    const std::string spread = Disallowed("a change of the dimension", others);
    return spread.empty() ? std::nullopt : std::optional(spread);
}

// Lines are judged against the changed lines of the other side: a line set behind a comment is
// fine only if the same line without it left, and the other way round. That is why the whole list
// of changes is gathered before the first line is judged.
std::optional<std::string> KindChangeSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, after);
    const auto isEvent = [](const ChangedLine& line) { return line.section.starts_with("event#"); };
    // Looks for a changed line of the same section whose trimmed text is exactly `text`. Callers
    // pass `!line.added`, so that a removed line is matched with an added one and never with
    // itself.
    const auto has = [&lines](const std::string& section, std::string_view text, bool added) {
        return std::ranges::any_of(lines, [&](const ChangedLine& line) {
            return line.section == section && line.added == added && keeping::Trimmed(line.text) == text;
        });
    };
    // Settled ahead of the loop, because the deformation line that depends on it may come before
    // the kind line in the list.
    const bool toPseudoDynamic = std::ranges::any_of(lines, [](const ChangedLine& line) {
        return line.added && IsKindLine(line.text) && keeping::Lower(line.text).find("pseudo") != std::string::npos;
    });
    // Indexed by `line.added`, so false counts in slot 0 and true in slot 1.
    std::array<int, 2> kindLines{};  // removed, added
    std::vector<const ChangedLine*> others;
    for (const ChangedLine& line : lines) {
        const std::string_view text = keeping::Trimmed(line.text);
        bool allowed = text.empty();
        if (line.section.starts_with("analysis control data#")) {
            // The mode-based pushover's kind line, kept behind its comment under another kind, or taken back.
            const std::string_view kept = keeping::KeptForModePushover();
            // Only the line that carries the comment is matched here, with its bare text on the
            // other side. The bare line itself has to pass as the kind line.
            const bool modeLineKept =
                text.starts_with(kept) && has(line.section, keeping::Trimmed(text.substr(kept.size())), !line.added);
            // The count goes up only for a kind line that is not blank, and only the first on each
            // side passes: one removed and one added is a change of kind, a second added one is
            // listed. A deformation line for Y may come in with a pseudo-dynamic kind, but may not
            // leave by this rule.
            allowed = allowed || (IsKindLine(text) && ++kindLines[line.added] == 1) || modeLineKept ||
                      (line.added && toPseudoDynamic && text == "2D deformation in Y-direction");
        } else if (isEvent(line)) {
            // The event of a kind that had none, and the title of the other kind.
            allowed = allowed || line.sectionIsNew || keeping::IsTitle(text);
            // A line kept for the kind left behind its comment, or taken back from it.
            for (const bool isStatic : {true, false}) {
                // Both comments are tried, since the edit can go from static to dynamic or back,
                // and the line may be at either end of the move.
                const std::string_view kept = keeping::KeptForOtherKind(isStatic);
                if (text.starts_with(kept)) {
                    // A line with the comment needs its bare text on the other side; the blanks
                    // behind the comment are trimmed off before the search.
                    allowed = allowed || has(line.section, keeping::Trimmed(text.substr(kept.size())), !line.added);
                } else {
                    // A bare line needs itself with the comment in front on the other side. The
                    // two are joined as they stand, so a blank between them has to come with the
                    // comment itself.
                    allowed = allowed || has(line.section, std::string(kept) + std::string(text), !line.added);
                }
            }
        }
        if (!allowed) others.push_back(&line);
    }
    const std::string spread = Disallowed("a change of the analysis kind", others);
    return spread.empty() ? std::nullopt : std::optional(spread);
}

namespace {

/// The words of a line of the member sections, parentheses as blanks.
std::vector<std::string> MemberSectionWords(std::string_view line) {
    // Works on a copy so that the parentheses can be blanked: "A(pz=0.2)" gives "A" and "pz=0.2".
    // The words are strings of their own because the copy ends with the call.
    std::string text(line);
    std::ranges::replace(text, '(', ' ');
    std::ranges::replace(text, ')', ' ');
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r", at)) != std::string::npos) {
        // The last word has no blank behind it, so the search gives npos and the minimum brings
        // the end back to the size of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\r", at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

bool IsStiffnessLine(std::string_view line) {
    return keeping::Lower(keeping::Trimmed(line)).starts_with("stiffness");
}

/// A line that begins a section, as KV1 tells it: by the section's name in front.
bool BeginsSection(std::string_view line) {
    line = keeping::Trimmed(line);
    // Stiffness and factor lines are ruled out even if a section name is found at their front,
    // because they set defaults and are no entry. Callers take the first of MemberSectionWords
    // without a check, so a line without words must not pass here.
    return !LeadingSectionName(line).empty() && !IsStiffnessLine(line) && !keeping::Lower(line).starts_with("factor");
}

/// A line that gives the relative hinge zone of the sections after it, and nothing else.
bool IsHingeFactorLine(std::string_view line) {
    const std::string text = keeping::Lower(keeping::Trimmed(line));
    // The search for a comma or blank keeps out lines with anything more in them:
    // "Factor(Pz=0.15)" passes, "factor(pz=0.15, a)" does not. Such a longer line still sets the
    // default zone in FactorLineSpreadOf, but may not change under its rule.
    return text.starts_with("factor(pz=") && text.ends_with(")") && text.find_first_of(", ") == std::string::npos;
}

// Gives the place of the word in the keyword table, which serves as the index into SectionHds. The
// keywords used must therefore not outnumber its four slots.
std::optional<std::size_t> HdKeyword(std::string_view word) {
    const auto found = std::ranges::find(kSectionHdKeywords, word);
    if (found == kSectionHdKeywords.end()) return std::nullopt;
    return static_cast<std::size_t>(found - kSectionHdKeywords.begin());
}

using SectionHds = std::array<std::string, 4>;

/// The HD words of a line, each component with the name behind its keyword, empty for a bare keyword; and the line's
/// other words.
std::pair<std::map<std::size_t, std::string>, std::vector<std::string>> SplitHdWords(std::string_view line) {
    const std::vector<std::string> words = MemberSectionWords(line);
    std::map<std::size_t, std::string> hds;
    std::vector<std::string> rest;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const auto k = HdKeyword(words[w]);
        if (!k) {
            rest.push_back(words[w]);
            continue;
        }
        // A keyword takes the next word as its name unless that is a keyword too or the line ends.
        // With K1 and K2 as keywords, "S K1 a K2 K1 b" leaves S as the rest, K2 with an empty
        // name, and K1 with b, as the later naming replaces the earlier.
        const bool named = w + 1 < words.size() && !HdKeyword(words[w + 1]);
        // The step of `w` inside the expression consumes the name, so that it does not land among
        // the other words on the next round.
        hds[*k] = named ? words[++w] : std::string();
    }
    return {hds, rest};
}

/// What each section of the member sections takes, by its name, reading the lines in order as KV1 does.
template <typename Value>
std::map<std::string, Value> TakenBySections(std::string_view text,
                                             const std::function<void(std::string_view, Value&)>& defaults,
                                             const std::function<Value(std::string_view, const Value&)>& own) {
    std::map<std::string, Value> taken;
    const keeping::SplitText split = keeping::Split(text);
    for (const keeping::Section& section : split.sections) {
        if (!section.id.starts_with("member section#")) continue;
        // The defaults start afresh in each member section block, so a stiffness or factor line of
        // one block does not reach the next.
        Value current{};
        for (const std::string& line : section.body) {
            if (BeginsSection(line)) {
                // `own` gets the defaults as const and returns a value of its own: what one entry
                // spells out does not pass to the entries below. If a name stands twice, the later
                // line decides.
                taken[MemberSectionWords(line).front()] = own(line, current);
            } else {
                defaults(line, current);
            }
        }
    }
    return taken;
}

/// The sections whose values differ between the two texts, or that only one of them has.
template <typename Value>
std::vector<std::string> SectionsChanged(const std::map<std::string, Value>& before,
                                         const std::map<std::string, Value>& after,
                                         const std::function<bool(const Value&, const Value&)>& same) {
    // This loop finds the names that changed or went, the next one those that came. A renamed
    // entry thus counts twice: {A, B} turned into {A, C} gives B and C, which MemberSectionRule
    // refuses as more than one.
    std::vector<std::string> changed;
    for (const auto& [name, value] : before) {
        const auto other = after.find(name);
        if (other == after.end() || !same(value, other->second)) changed.push_back(name);
    }
    for (const auto& [name, value] : after) {
        if (!before.contains(name)) changed.push_back(name);
    }
    return changed;
}

/// The check of a rule of the member sections: every changed line is one that `mayChange` allows there, and at most
/// one section takes another value.
std::optional<std::string> MemberSectionRule(std::string_view rule, std::string_view before, std::string_view after,
                                             const std::function<bool(std::string_view)>& mayChange,
                                             const std::vector<std::string>& changedSections) {
    // Two tests that complement each other: the first looks at which lines changed, the second at
    // what the entries take in the end. A changed default line passes the first, yet can shift the
    // value of each entry below it.
    std::vector<const ChangedLine*> others;
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, after);
    for (const ChangedLine& line : lines) {
        const std::string_view text = keeping::Trimmed(line.text);
        if (!text.empty() && !(line.section.starts_with("member section#") && mayChange(text))) others.push_back(&line);
    }
    std::string spread = Disallowed(rule, others);
    // One entry with another value is the one edited. The others have to keep theirs, for instance
    // by naming on their own line what the default no longer gives them.
    if (changedSections.size() > 1) {
        spread += "sections whose values changed:";
        for (const std::string& name : changedSections) spread += ' ' + name;
        spread += '\n';
    }
    return spread.empty() ? std::nullopt : std::optional(spread);
}

/// Each section's line of the member sections, by its name, as `rest` leaves its words.
std::map<std::string, std::vector<std::string>> SectionLinesWithout(
    std::string_view text, const std::function<std::vector<std::string>(std::string_view)>& rest) {
    std::map<std::string, std::vector<std::string>> lines;
    for (const keeping::Section& section : keeping::Split(text).sections) {
        if (!section.id.starts_with("member section#")) continue;
        for (const std::string& line : section.body) {
            // A name that stands twice keeps the words of its last line, the same choice as in
            // TakenBySections.
            if (BeginsSection(line)) lines[MemberSectionWords(line).front()] = rest(line);
        }
    }
    return lines;
}

/// Whether a changed section line differs from its other self in the words that `rest` drops alone.
bool DiffersOnlyIn(std::string_view line, const std::map<std::string, std::vector<std::string>>& before,
                   const std::map<std::string, std::vector<std::string>>& after,
                   const std::function<std::vector<std::string>(std::string_view)>& rest) {
    if (!BeginsSection(line)) return false;
    const std::string name = MemberSectionWords(line).front();
    const auto was = before.find(name);
    const auto is = after.find(name);
    // An entry that only one text has fails here, so this rule lets none be added or removed. The
    // line's own words are compared as well, since with a repeated name the maps hold only the
    // last line, which may not be this one.
    return was != before.end() && is != after.end() && was->second == is->second && rest(line) == is->second;
}

}  // namespace

// A stiffness line gives the HDs for the entries below it, and an entry can name others for single
// components. The edit may rewrite stiffness lines and the HD words of entries, as long as at most
// one entry ends up with other HDs.
std::optional<std::string> StiffnessRunSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    const std::function<void(std::string_view, SectionHds&)> defaults = [](std::string_view line, SectionHds& hds) {
        if (!IsStiffnessLine(line)) return;
        // A new stiffness line replaces the whole set: a component that it does not name goes back
        // to empty instead of keeping the name from the line above.
        hds = {};
        for (const auto& [k, name] : SplitHdWords(line).first) hds[k] = name;
    };
    const std::function<SectionHds(std::string_view, const SectionHds&)> own = [](std::string_view line,
                                                                                  const SectionHds& current) {
        // An entry starts from the defaults and changes only the components that it names:
        // defaults of a and b with an entry that names c for the first give c and b. A bare
        // keyword sets the empty name, which clears the default.
        SectionHds hds = current;
        for (const auto& [k, name] : SplitHdWords(line).first) hds[k] = name;
        return hds;
    };
    const auto rest = [](std::string_view line) { return SplitHdWords(line).second; };
    const auto restBefore = SectionLinesWithout(before, rest);
    const auto restAfter = SectionLinesWithout(after, rest);
    return MemberSectionRule(
        "a stiffness line", before, after,
        [&](std::string_view line) {
            // The line may be from either side of the change; an entry line passes only while its
            // words other than the HDs agree before and after.
            return IsStiffnessLine(line) || DiffersOnlyIn(line, restBefore, restAfter, rest) ||
                   DiffersOnlyIn(line, restAfter, restBefore, rest);
        },
        SectionsChanged<SectionHds>(TakenBySections(before, defaults, own), TakenBySections(after, defaults, own),
                                    std::equal_to<SectionHds>()));
}

namespace {

/// A hinge zone: a length of the section's own, or a factor of the member's length.
struct HingeZone {
    // These initial values are what an entry takes when no factor line stands above it and it
    // gives no length: a tenth of the member's length.
    bool relative = true;
    double value = 0.1;
};

std::optional<double> PzOf(std::string_view word) {
    const std::string lower = keeping::Lower(word);
    // Found in the lowered text but read from the original at the same place, which needs lowering
    // to keep the length. The match may lie anywhere, so a whole factor line can be passed as well
    // as a single word.
    const std::size_t at = lower.find("pz=");
    if (at == std::string::npos) return std::nullopt;
    double value = 0;
    const std::string_view number = word.substr(at + 3);
    // Reading stops at the first character that is not part of the number, so "factor(pz=0.15)"
    // gives 0.15. Without a number right behind the sign there is no value.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc() ? std::optional(value) : std::nullopt;
}

std::vector<std::string> WithoutPz(std::string_view line) {
    std::vector<std::string> words = MemberSectionWords(line);
    // Drops just the words that begin with "pz=" in small letters, the same test by which an
    // entry's own length is read below. The two have to agree, or a word could change the zone and
    // still count among the rest.
    std::erase_if(words, [](const std::string& word) { return word.starts_with("pz="); });
    return words;
}

}  // namespace

// A factor line sets a relative zone for the entries below it, and an entry with its own "pz=" has
// a length instead. The lines may change freely within that form, but only one entry may end up
// with another zone.
std::optional<std::string> FactorLineSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    const std::function<void(std::string_view, HingeZone&)> defaults = [](std::string_view line, HingeZone& zone) {
        if (!keeping::Lower(keeping::Trimmed(line)).starts_with("factor")) return;
        // The factor is held between 0.01 and 0.3, with 0 kept as it is: 0.5 becomes 0.3, 0.001
        // becomes 0.01. A change from 0.4 to 0.5 therefore changes no entry. A line without a
        // readable factor leaves the default as it was.
        if (const auto pz = PzOf(line)) zone.value = *pz == 0 ? 0 : std::clamp(*pz, 0.01, 0.3);
    };
    const std::function<HingeZone(std::string_view, const HingeZone&)> own = [](std::string_view line,
                                                                                const HingeZone& current) {
        for (const std::string& word : MemberSectionWords(line)) {
            // The first readable "pz=" word decides, taken as a length and without the limits that
            // hold for a factor. Without one the default applies.
            if (const auto pz = word.starts_with("pz=") ? PzOf(word) : std::nullopt) return HingeZone{false, *pz};
        }
        return current;
    };
    // A zone of 0 is none, a length or a factor.
    const std::function<bool(const HingeZone&, const HingeZone&)> same = [](const HingeZone& a, const HingeZone& b) {
        // Exact comparison is enough, as both numbers are read from text and not computed. A
        // factor of 0 and a length of 0 are equal here although `relative` differs; a factor of
        // 0.2 and a length of 0.2 are not.
        return (a.value == 0 && b.value == 0) || (a.relative == b.relative && a.value == b.value);
    };
    const auto restBefore = SectionLinesWithout(before, WithoutPz);
    const auto restAfter = SectionLinesWithout(after, WithoutPz);
    return MemberSectionRule(
        "a factor line", before, after,
        [&](std::string_view line) {
            return IsHingeFactorLine(line) || DiffersOnlyIn(line, restBefore, restAfter, WithoutPz) ||
                   DiffersOnlyIn(line, restAfter, restBefore, WithoutPz);
        },
        SectionsChanged<HingeZone>(TakenBySections(before, defaults, own), TakenBySections(after, defaults, own),
                                   same));
}

namespace {

/// Whether `name` stands among the words of the line as a name or within a word of names ("7F-N261").
bool NamesAmongWords(std::string_view line, std::string_view name) {
    // A hit inside a longer name is passed over and the search goes on one character further: for
    // N26 in "N261 N26" the first hit fails on the 1 behind it and the second counts. The name
    // must not be empty, as an empty one is found at any place.
    for (std::size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
        const bool startsApart = at == 0 || !IsNameCharacter(line[at - 1]);
        const std::size_t end = at + name.size();
        if (startsApart && (end == line.size() || !IsNameCharacter(line[end]))) return true;
    }
    return false;
}

/// Whether the line holds `name` strictly inside a range of node names, as "N1~N5" holds N3.
bool HoldsInNodeNameRange(std::string_view line, std::string_view name) {
    for (std::size_t at = line.find('~'); at != std::string_view::npos; at = line.find('~', at + 1)) {
        // Blanks around the sign are skipped on both sides, so "N1 ~ N5" reads like "N1~N5". From
        // there the names are taken up to the first character that cannot be part of one.
        std::size_t end = at;
        while (end > 0 && line[end - 1] == ' ') --end;
        std::size_t begin = end;
        while (begin > 0 && IsNameCharacter(line[begin - 1])) --begin;
        std::size_t next = line.find_first_not_of(' ', at + 1);
        // With nothing behind the sign the start is set to the size of the line, where substr
        // still gives an empty name instead of throwing.
        if (next == std::string_view::npos) next = line.size();
        std::size_t stop = next;
        while (stop < line.size() && IsNameCharacter(line[stop])) ++stop;
        const std::string_view first = line.substr(begin, end - begin);
        const std::string_view last = line.substr(next, stop - next);
        // Both ends have to begin with N, which keeps out ranges of grid lines such as "X1~X3". An
        // end without a name is empty and fails the same test.
        if (first.starts_with('N') && last.starts_with('N') && IsNameBetween(name, first, last)) return true;
    }
    return false;
}

}  // namespace

// An edit that renames the node from `edit.from` to `edit.to` can force lines for many nodes to be
// split up. Those are set aside by LinesGivenWay first; the changed lines left are then weighed
// section by section, removed ones against added ones that name the node or a member joined to it.
std::optional<std::string> NodeLeavesRangesSpreadOf(std::string_view before, std::string_view after,
                                                    const Rename& edit) {
    const std::vector<LineHunk> hunks = LineHunks(before, after);
    const std::vector<std::string> from = LinesOf(before);
    const std::vector<std::string> to = LinesOf(after);
    const keeping::SplitText splitFrom = keeping::Split(before);
    const keeping::SplitText splitTo = keeping::Split(after);
    const keeping::Grid grid = keeping::GridOf(splitFrom);
    const std::vector<PlacedLine> placedFrom = Place(from, splitFrom, splitTo);
    const std::vector<PlacedLine> placedTo = Place(to, splitTo, splitFrom);
    const Changes changes = ChangesOf(hunks);
    std::vector<std::vector<std::string_view>> removedWords;
    std::vector<std::vector<std::string_view>> addedWords;
    // The words are views into `from` and `to`, so those vectors must not change while the words
    // are in use.
    for (const std::size_t i : changes.removed) removedWords.push_back(WordsOf(from[i]));
    for (const std::size_t i : changes.added) addedWords.push_back(WordsOf(to[i]));
    const GivenWay way =
        LinesGivenWay(changes.removed, changes.added, removedWords, addedWords, placedFrom, placedTo, grid);
    // By section: the lines that gave way, the other removed lines, and the added lines that name the node anew.
    struct Counts {
        int givenWay = 0;
        std::vector<ChangedLine> removed;
        std::vector<ChangedLine> naming;
    };
    std::map<std::string, Counts> sections;
    std::vector<ChangedLine> others;
    for (std::size_t r = 0; r < changes.removed.size(); ++r) {
        const std::string& line = from[changes.removed[r]];
        Counts& counts = sections[placedFrom[changes.removed[r]].section];
        // `way` holds places within `changes.removed` and `changes.added`, not line numbers, so it
        // is asked with `r` while the line is fetched through `changes.removed[r]`.
        if (way.removed.contains(r)) {
            ++counts.givenWay;
        } else if (!keeping::Trimmed(line).empty()) {
            counts.removed.push_back({placedFrom[changes.removed[r]].section, line, false});
        }
    }
    // A member that joins the node to the grid is written under its name, and the loads name it by that name.
    std::vector<std::string> memberNames;
    // Gathered in a pass of its own, since a line that names the node only through the member can
    // stand before the member's own line.
    for (const std::size_t a : changes.added) {
        const std::string_view line = keeping::Trimmed(to[a]);
        const std::string_view first = line.substr(0, line.find_first_of(" \t"));
        // Lines of one word are skipped, and with them blank lines, whose first word is as long as
        // the line. The look at the first character below relies on this.
        if (first.size() == line.size() || first == edit.to || !NamesAmongWords(line, edit.to)) continue;
        // Tells a member's name from a place or a keyword by its spelling: "B12 N261 N7" gives
        // B12, while "7F-N261" begins with a digit and is a place. The cast is needed because
        // isupper is undefined for negative characters.
        const bool place = first.starts_with('X') || first.starts_with('Y') || first.starts_with('N') ||
                           first.ends_with('F') || std::isupper(static_cast<unsigned char>(first.front())) == 0;
        if (!place) memberNames.emplace_back(first);
    }
    const auto namesTheNode = [&](std::string_view line) {
        return NamesAmongWords(line, edit.to) || std::ranges::any_of(memberNames, [&](const std::string& member) {
                   return NamesAmongWords(line, member);
               });
    };
    for (std::size_t a = 0; a < changes.added.size(); ++a) {
        const std::string& line = to[changes.added[a]];
        const std::string& section = placedTo[changes.added[a]].section;
        // The lines that replace one of many names are already accounted for by the line that gave
        // way, and must not count as naming the node once more.
        if (way.added.contains(a) || keeping::Trimmed(line).empty()) continue;
        if (namesTheNode(line)) {
            sections[section].naming.push_back({section, line, true});
        } else {
            others.push_back({section, line, true});
        }
    }
    // A range of node names that held the node by its old name and not by its new one stays for the others.
    const std::set<std::size_t> removed(changes.removed.begin(), changes.removed.end());
    // Explains an added line for which nothing was removed. With the node renamed from N3 to N9,
    // an unchanged "N1~N5" held it before and does not now, so the node needs a line of its own
    // there. Changed lines are left out, as the counts cover them.
    const auto leavesNameRange = [&](const std::string& section) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (removed.contains(i) || placedFrom[i].section != section) continue;
            if (HoldsInNodeNameRange(from[i], edit.from) && !HoldsInNodeNameRange(from[i], edit.to)) return true;
        }
        return false;
    };
    // A line that named the node alone names it anew; one of many gives way, and the node gets a line of its own.
    for (auto& [section, counts] : sections) {
        // Each removed line needs an added one that names the node, and added ones need a cause.
        // One removed and one added fit; two removed and one added do not; none removed and one
        // added fit only if a line gave way or an unchanged range lost the node.
        const bool fits =
            counts.removed.size() <= counts.naming.size() &&
            (counts.naming.empty() || counts.givenWay > 0 || !counts.removed.empty() || leavesNameRange(section));
        if (fits) continue;
        // If the counts do not fit, the whole section's lines are listed, since it cannot be told
        // which of them is the odd one.
        others.insert(others.end(), counts.removed.begin(), counts.removed.end());
        others.insert(others.end(), counts.naming.begin(), counts.naming.end());
    }
    // The pointers are taken only now that `others` is complete, because a vector that grows may
    // move its elements.
    std::vector<const ChangedLine*> listed;
    for (const ChangedLine& line : others) listed.push_back(&line);
    const std::string spread = Disallowed("a node leaving the ranges of grid lines", listed);
    return spread.empty() ? std::nullopt : std::optional(spread);
}

namespace {

/// The words of a line between its blanks, numbers and signs included.
std::vector<std::string_view> BlankSeparated(std::string_view line) {
    // Unlike MemberSectionWords this keeps parentheses and returns views, so the text passed in
    // has to outlive the words. Passing a temporary string would leave them dangling.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r", at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

/// The words of a line that differ from those of another: the run between their common first and last words.
std::pair<std::string, std::string> DifferingRun(std::string_view a, std::string_view b) {
    // "A N1 N2 5" against "A N3 N2 5" gives "N1" and "N3". For a word that was only put in, as
    // from "a b" to "a x b", the first part is empty and the second is "x". The words are joined
    // by single blanks, whatever the spacing in the line.
    const std::vector<std::string_view> x = BlankSeparated(a);
    const std::vector<std::string_view> y = BlankSeparated(b);
    std::size_t first = 0;
    while (first < x.size() && first < y.size() && x[first] == y[first]) ++first;
    std::size_t last = 0;
    // The words already matched from the front are left out of the count from the back. For "a a"
    // against "a" the front takes one word, and without this bound the only word of the second
    // line would be matched twice.
    while (last < x.size() - first && last < y.size() - first && x[x.size() - 1 - last] == y[y.size() - 1 - last])
        ++last;
    const auto join = [](const std::vector<std::string_view>& words, std::size_t begin, std::size_t end) {
        std::string text;
        for (std::size_t w = begin; w < end; ++w) text += (text.empty() ? "" : " ") + std::string(words[w]);
        return text;
    };
    return {join(x, first, x.size() - last), join(y, first, y.size() - last)};
}

/// Whether the words of `run` stand one after the other among the words of the line.
bool HasRun(std::string_view line, std::string_view run) {
    // An empty run would match any line, and a line with only a word added would then seem to
    // follow any other change.
    if (run.empty()) return false;
    const std::vector<std::string_view> words = BlankSeparated(line);
    const std::vector<std::string_view> wanted = BlankSeparated(run);
    // Written as a sum because the difference of the sizes is unsigned and would wrap round when
    // the run has more words than the line.
    for (std::size_t w = 0; w + wanted.size() <= words.size(); ++w) {
        if (std::equal(wanted.begin(), wanted.end(), words.begin() + static_cast<std::ptrdiff_t>(w))) return true;
    }
    return false;
}

}  // namespace

// When a member moves, lines that name it by its place have to change along. Those are set back to
// their old text in a copy of the text after, and SpreadOf then judges the copy as if only the
// member had been edited.
std::optional<std::string> MemberLinesFollowSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    const std::vector<LineHunk> hunks = LineHunks(before, after);
    // A line that follows the member, in a section of initial forces or loads, is taken back to the text before;
    // what is left must be of one item.
    const std::vector<std::string> lines = LinesOf(before);
    const keeping::SplitText split = keeping::Split(before);
    const std::vector<PlacedLine> placed = Place(lines, split, keeping::Split(after));
    // The section is looked up by the hunk's place among the lines before. A hunk behind the last
    // of them has no such line and gets the empty id, so it does not count as a follower.
    const auto namesByPlace = [&placed](const LineHunk& hunk) {
        const std::string& id = hunk.before < placed.size() ? placed[hunk.before].section : std::string();
        return id.starts_with("initial force#") || keeping::IsLoadSection(id);
    };
    std::string restored(after);
    for (const LineHunk& hunk : hunks) {
        // Lines can only be compared pairwise when as many came as went. A hunk that fails this
        // stays in the copy as edited and is left to SpreadOf.
        if (hunk.removed.size() != hunk.added.size() || !namesByPlace(hunk)) continue;
        for (std::size_t k = 0; k < hunk.removed.size(); ++k) {
            // What differs between the two lines is taken as the old and the new place. If either
            // is empty, HasRun finds it nowhere and the line is not set back.
            const auto [was, is] = DifferingRun(hunk.removed[k], hunk.added[k]);
            // The member's own line holds the place that the follower named it by, and the one it names it by now.
            const bool follows = std::ranges::any_of(hunks, [&](const LineHunk& other) {
                return &other != &hunk &&
                       std::ranges::any_of(other.removed, [&](const std::string& l) { return HasRun(l, was); }) &&
                       std::ranges::any_of(other.added, [&](const std::string& l) { return HasRun(l, is); });
            });
            // Old and new place must both be found in one and the same other hunk; a line that
            // changed to a place which no other edit explains is kept as edited.
            if (!follows) continue;
            const std::size_t at = restored.find(hunk.added[k]);
            if (at != std::string::npos) restored.replace(at, hunk.added[k].size(), hunk.removed[k]);
        }
    }
    if (const std::optional<std::string> spread = SpreadOf(before, restored))
        return "beyond the lines that follow the member, " + *spread;
    return std::nullopt;
}

namespace {

/// The number behind the words that begin a line ("end time at 10"), 0 for a line of the text that has none.
double TimeOf(std::string_view text, std::string_view words) {
    for (const std::string& line : LinesOf(text)) {
        const std::string_view trimmed = keeping::Trimmed(line);
        // The first line that begins with the words settles the result, even when no number can be
        // read behind them; the value then stays 0.
        if (!trimmed.starts_with(words)) continue;
        const std::string_view number = keeping::Trimmed(trimmed.substr(words.size()));
        double value = 0;
        std::from_chars(number.data(), number.data() + number.size(), value);
        return value;
    }
    return 0;
}

/// The number that stands before a matrix tag of a damping line ("0.004[K]"), as spelled.
std::string TermOf(std::string_view line, std::string_view tag) {
    const std::size_t at = line.find(tag);
    if (at == std::string_view::npos) return {};
    std::size_t begin = at;
    // Walks back from the tag over digits, the point, the exponent letter and the minus. In
    // "0.1[M]+0.004[K]" the term of [K] is "0.004", as the plus ends the run. The result is
    // compared as text, so "0.004" and "0.0040" differ; a missing tag gives an empty term.
    while (begin > 0 && (std::isdigit(static_cast<unsigned char>(line[begin - 1])) ||
                         std::string_view(".eE-").find(line[begin - 1]) != std::string_view::npos))
        --begin;
    return std::string(line.substr(begin, at - begin));
}

}  // namespace

// Both the start and the end time may change, because moving the start moves the end too, but the
// span between them has to stay: 0 to 10 may become 5 to 15, and not 5 to 10.
std::optional<std::string> StartTimeSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, after);
    std::vector<const ChangedLine*> others;
    for (const ChangedLine& line : lines) {
        const std::string_view text = keeping::Trimmed(line.text);
        const bool time = text.starts_with("start time at") || text.starts_with("end time at");
        if (!text.empty() && !(line.section.starts_with("event#") && time)) others.push_back(&line);
    }
    std::string spread = Disallowed("a start time", others);
    const double was = TimeOf(before, "end time at") - TimeOf(before, "start time at");
    const double is = TimeOf(after, "end time at") - TimeOf(after, "start time at");
    // Allows for rounding in the written times: 1e-6 for spans up to 1, and in proportion above
    // that, so 1e-5 for a span of 10.
    if (std::abs(was - is) > 1e-6 * std::max(1.0, std::abs(was)))
        spread += fmt::format("the duration changed from {} to {}\n", was, is);
    return spread.empty() ? std::nullopt : std::optional(spread);
}

std::optional<std::string> RayleighDampingSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, after);
    const auto isDamping = [](std::string_view text) {
        // A damping line behind a comment sign is still taken as one, so that a line may be
        // commented out or brought back within the rule.
        if (text.starts_with("/*")) text = keeping::Trimmed(text.substr(2));
        return text.starts_with("damping");
    };
    std::vector<const ChangedLine*> others;
    for (const ChangedLine& line : lines) {
        const std::string_view text = keeping::Trimmed(line.text);
        if (text.empty()) continue;
        bool allowed = line.section.starts_with("event#") && isDamping(text);
        // Only removed lines with a [K] term are held to this; an added line or another damping
        // line passes by its beginning alone.
        if (allowed && !line.added && text.find("[K]") != std::string_view::npos) {
            // A term line stays with its values, marked off.
            allowed = std::ranges::any_of(lines, [&](const ChangedLine& kept) {
                // The line must come back on the added side with "/off" at its end and both terms
                // spelled as before. Other words of the line are not compared.
                return kept.added && keeping::Trimmed(kept.text).ends_with("/off") &&
                       TermOf(kept.text, "[K]") == TermOf(text, "[K]") &&
                       TermOf(kept.text, "[M]") == TermOf(text, "[M]");
            });
        }
        if (!allowed) others.push_back(&line);
    }
    const std::string spread = Disallowed("Rayleigh's damping", others);
    return spread.empty() ? std::nullopt : std::optional(spread);
}

namespace {

std::optional<double> NumberOf(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "3.5" is read, "3.5)" and the empty text are not.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// The level of a floor line ("2F Z=3.5"), if it gives one.
std::optional<double> LevelOf(std::string_view line) {
    for (const std::string_view word : BlankSeparated(line)) {
        // The first word with "Z=" decides; if its number cannot be read, the line has no level,
        // even if a later word would give one.
        if (word.starts_with("Z=")) return NumberOf(word.substr(2));
    }
    return std::nullopt;
}

/// The Z of a supernode's centre ("G(3.36 2.9 3.5)"), if its line gives one.
std::optional<double> CentreZOf(std::string_view line) {
    // The close is sought from the opening on. If there is no opening, that search begins at npos
    // and finds nothing, so one check of both is enough.
    const std::size_t open = line.find("G(");
    const std::size_t close = line.find(')', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    const std::vector<std::string_view> values = BlankSeparated(line.substr(open + 2, close - open - 2));
    return values.size() == 3 ? NumberOf(values[2]) : std::nullopt;
}

}  // namespace

// The changed pairs are sorted into floor lines and the rest. There has to be exactly one floor
// line, and each other pair has to be a centre that moved from the old level to the new one.
std::optional<std::string> FloorLevelSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    const std::vector<LineHunk> hunks = LineHunks(before, after);
    std::vector<std::pair<std::string, std::string>> floors;  // the floor lines, before and after
    std::vector<std::pair<std::string, std::string>> centres;
    std::string spread;
    for (const LineHunk& hunk : hunks) {
        // Lines are paired by their order within the hunk, which has a meaning only when as many
        // were added as removed.
        if (hunk.removed.size() != hunk.added.size()) {
            spread += "lines added or removed\n";
            continue;
        }
        for (std::size_t k = 0; k < hunk.removed.size(); ++k) {
            // Only a pair with a level on both sides is a floor. Anything else goes to `centres`,
            // where an unrelated line gives no centre and so ends up listed.
            const std::pair<std::string, std::string> pair{hunk.removed[k], hunk.added[k]};
            (LevelOf(pair.first) && LevelOf(pair.second) ? floors : centres).push_back(pair);
        }
    }
    // Returning here for none or for several also makes sure that `front()` below has an element.
    if (floors.size() != 1) return spread + fmt::format("{} floor levels changed\n", floors.size());
    const auto [from, to] = floors.front();
    // The run of differing words has to begin at the level: "2F Z=3.5" to "2F Z=3.6" gives
    // "Z=3.5", while "2F Z=3.5" to "3F Z=3.5" gives "2F" and is reported.
    if (DifferingRun(from, to).first.find("Z=") != 0) spread += "the floor line changed beyond its level\n";
    for (const auto& [was, is] : centres) {
        // Besides the height, only one word may differ, so the other two coordinates stay: in
        // "G(3.36 2.9 3.5)" that word is "3.5)". Both floor levels are known to exist here, so a
        // line without a centre cannot compare equal.
        const bool moved = CentreZOf(was) == LevelOf(from) && CentreZOf(is) == LevelOf(to) &&
                           BlankSeparated(DifferingRun(was, is).first).size() == 1;
        if (!moved) spread += fmt::format("- {}\n+ {}\n", was, is);
    }
    return spread.empty() ? std::nullopt : std::optional("lines that a floor level does not change:\n" + spread);
}

// A node that leaves its floor may need a line that couples it to the supernode. New lines of that
// form are taken out of the text after, the remainder is checked by SpreadOf as an edit of one
// item, and then each coupled node is tied back to that edit.
std::optional<std::string> NodeLeavesFloorSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    // The coupling lines taken out, what is left is of the node alone.
    const std::vector<std::string> was = LinesOf(before);
    std::string rest;
    std::vector<std::string> coupled;
    for (const std::string& line : LinesOf(after)) {
        const std::vector<std::string_view> words = BlankSeparated(line);
        const bool coupling = words.size() == 4 && words[0] == "node" && words[2] == "super-coupled";
        // A coupling line that stood in the text before stays in `rest`; without it, the
        // comparison would show it as removed.
        if (coupling && std::ranges::find(was, line) == was.end()) {
            // Kept as a string because the word is a view into a line that ends with the loop.
            coupled.emplace_back(words[1]);
        } else {
            rest += line + '\n';
        }
    }
    // The loop puts a line end behind each line, so the last is taken off if the text after had
    // none. The check for empty is needed, as pop_back on an empty string is undefined.
    if (!after.ends_with('\n') && !rest.empty()) rest.pop_back();
    if (const std::optional<std::string> spread = SpreadOf(before, rest)) return spread;
    // Each coupled node is one whose lines changed.
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, rest);
    // A coupling line is justified only if a changed line of the remainder has the node's name as
    // a whole word. The first one that is not ends the check.
    for (const std::string& node : coupled) {
        const bool edited =
            std::ranges::any_of(lines, [&](const ChangedLine& line) { return HasRun(line.text, node); });
        if (!edited) return fmt::format("a coupling line of {}, a node that the edit did not change\n", node);
    }
    return std::nullopt;
}

namespace {

/// Whether a run of name characters of the line is the name.
bool NamesRecord(std::string_view line, std::string_view name) {
    // Compares whole runs of name characters, so a name with any other character in it is never
    // found. An empty name would match at the end of a line that closes with another character;
    // the caller rules it out.
    for (auto at = line.begin(); at != line.end();) {
        const auto begin = std::find_if(at, line.end(), IsNameCharacter);
        at = std::find_if_not(begin, line.end(), IsNameCharacter);
        if (std::string_view(begin, at) == name) return true;
    }
    return false;
}

/// The supernode's floor rule; with `own`, the lines of a new supernode of that name are its own too.
std::optional<std::string> SupernodeFloorSpread(std::string_view before, std::string_view after, std::string_view own) {
    // The floors of the changed supernode lines lead to the nodes that stand on them, and the dof
    // lines of those floors and nodes may change along. `floors` holds views into `lines` and
    // `nodes` views into `split`, so both have to live until the loop below is done.
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, after);
    // The floors of the supernode, before and after: the word behind its name.
    std::set<std::string_view> floors;
    std::vector<const ChangedLine*> supernodeLines;
    for (const ChangedLine& line : lines) {
        const std::vector<std::string_view> words = BlankSeparated(line.text);
        if (!line.section.starts_with("supernode#") || words.empty()) continue;
        supernodeLines.push_back(&line);
        if (words.size() > 1) floors.insert(words[1]);
    }
    // The nodes that stand on those floors, by the floor that their location line names.
    std::set<std::string_view> nodes;
    const keeping::SplitText split = keeping::Split(before);
    for (const keeping::Section& section : split.sections) {
        if (!section.id.starts_with("node location#")) continue;
        for (const std::string& line : section.body) {
            const std::vector<std::string_view> words = BlankSeparated(line);
            // The floor is the last word of a location line and the node the first. The places
            // come from the text before, so a node that the edit adds is not known here.
            if (words.size() > 1 && floors.contains(words.back())) nodes.insert(words.front());
        }
    }
    std::vector<const ChangedLine*> others;
    // One supernode edited gives at most one removed and one added line. With more than that, all
    // of them are listed; otherwise the loop below passes over them.
    if (supernodeLines.size() > 2) others = supernodeLines;
    for (const ChangedLine& line : lines) {
        const std::vector<std::string_view> words = BlankSeparated(line.text);
        if (words.empty() || line.section.starts_with("supernode#")) continue;
        // Holds for added lines in any section, but an empty `own` turns it off.
        if (!own.empty() && line.added && NamesRecord(line.text, own)) continue;
        const bool ofFloor = std::ranges::any_of(
            words, [&](std::string_view word) { return floors.contains(word) || nodes.contains(word); });
        if (!(line.section.starts_with("node dof#") && ofFloor)) others.push_back(&line);
    }
    const std::string spread = Disallowed("a supernode's floor", others);
    return spread.empty() ? std::nullopt : std::optional(spread);
}

}  // namespace

std::optional<std::string> SupernodeFloorSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    // The empty name means that no line passes for belonging to a new supernode.
    return SupernodeFloorSpread(before, after, {});
}

// A new grid line shifts the places by which other lines name floors and frames, so whole sections
// may have to be rewritten. Allowed are lines that name the new grid line, and any line of a
// section which in the text before used such places.
std::optional<std::string> NewGridLineSpreadOf(std::string_view before, std::string_view after, const Rename& edit) {
    // The sections of the file before that name floors or frames by their place.
    std::set<std::string> byPlace;
    const std::vector<std::string> was = LinesOf(before);
    std::string section;
    for (const std::string& line : was) {
        const std::string_view text = keeping::Trimmed(line);
        if (keeping::IsTitle(text)) section = std::string(text);
        for (const std::string_view word : BlankSeparated(line)) {
            // A location word counts when its parts are joined by ':' or '-'. Comments are left
            // out, so an example in a comment does not open a section to changes.
            const auto location = keeping::ParseLocationWord(word);
            if (!keeping::IsComment(text) && location && (location->join == ':' || location->join == '-'))
                byPlace.insert(section);
        }
    }
    // Cuts the number off the id: "wall#2" gives "wall".
    const auto titleOf = [](std::string_view id) { return std::string(id.substr(0, id.rfind('#'))); };
    std::vector<const ChangedLine*> others;
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, after);
    for (const ChangedLine& line : lines) {
        const std::string_view text = keeping::Trimmed(line.text);
        const bool own = !edit.to.empty() && NamesAmongWords(text, edit.to);
        const bool rewritten = std::ranges::any_of(byPlace, [&](const std::string& title) {
            // `byPlace` keeps title lines whole, so the section's name is sought inside them, with
            // case folded on both sides.
            return keeping::Lower(title).find(keeping::Lower(titleOf(line.section))) != std::string::npos;
        });
        if (!text.empty() && !own && !rewritten) others.push_back(&line);
    }
    const std::string spread = Disallowed("the sections that name floors or frames by place", others);
    return spread.empty() ? std::nullopt : std::optional(spread);
}

std::optional<std::string> NewSupernodeSpreadOf(std::string_view before, std::string_view after, const Rename& edit) {
    return SupernodeFloorSpread(before, after, edit.to);
}

// Lines that name the new group, option lines of the wall sections, and wall lines that gained or
// lost "/g0" may change; the rest is listed.
std::optional<std::string> WallGroupSpreadOf(std::string_view before, std::string_view after, const Rename& edit) {
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, after);
    const auto withoutG0 = [](std::string_view line) {
        std::vector<std::string> words = MemberSectionWords(line);
        std::erase(words, "/g0");
        return words;
    };
    // A wall's line whose other self, on the other side of the change, has the same words but for "/g0".
    const auto onlyG0 = [&](const ChangedLine& line) {
        // Works from either side: a removed "W1 a b" passes if "W1 a b /g0" was added to the same
        // section, and the added line passes by the removed one. Spacing and parentheses do not
        // matter, the order of the words does.
        const std::vector<std::string> words = withoutG0(line.text);
        return std::ranges::any_of(lines, [&](const ChangedLine& other) {
            return other.added != line.added && other.section == line.section && withoutG0(other.text) == words;
        });
    };
    std::vector<const ChangedLine*> others;
    for (const ChangedLine& line : lines) {
        const std::string_view text = keeping::Trimmed(line.text);
        const bool own = !edit.to.empty() && NamesAmongWords(text, edit.to);
        const bool wall = line.section.starts_with("wall#");
        const bool option = wall && keeping::Lower(text).starts_with("option");
        if (!text.empty() && !own && !option && !(wall && onlyG0(line))) others.push_back(&line);
    }
    const std::string spread = Disallowed("the walls' group option", others);
    return spread.empty() ? std::nullopt : std::optional(spread);
}

// Only new bars may come in: a removed line, a line in another section, and a bar whose name
// already begins a line of the text before are all listed.
std::optional<std::string> TableBarsSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, after);
    const std::vector<std::string> was = LinesOf(before);
    std::set<std::string_view> named;
    std::vector<const ChangedLine*> others;
    for (const ChangedLine& line : lines) {
        const std::vector<std::string_view> words = BlankSeparated(line.text);
        if (words.empty()) continue;
        // A bar's line is its name and three words that are numbers to their last character.
        const bool bar = line.added && line.section.starts_with("material property#") && words.size() == 4 &&
                         std::ranges::all_of(words | std::views::drop(1),
                                             [](std::string_view word) { return NumberOf(word).has_value(); });
        const bool isNew = std::ranges::none_of(was, [&](const std::string& other) {
            const std::vector<std::string_view> first = BlankSeparated(other);
            return !first.empty() && first.front() == words.front();
        });
        // The order of the tests matters: a name is entered only by a line that is a new bar. A
        // second line with the same name then fails the insert and is listed.
        if (!bar || !isNew || !named.insert(words.front()).second) others.push_back(&line);
    }
    const std::string spread = Disallowed("the table's bars", others);
    return spread.empty() ? std::nullopt : std::optional(spread);
}

namespace {

bool IsFloorFactor(std::string_view word) {
    return word.starts_with("Lf=") || word.starts_with("Df=");
}

}  // namespace

// Factors may be added to any floor line, while the other words have to stay. Changing or dropping
// a factor that was already given is allowed for one floor only.
std::optional<std::string> CompletedFactorsSpreadOf(std::string_view before, std::string_view after, const Rename&) {
    const std::vector<ChangedLine> lines = ChangedLinesOf(before, after);
    // By floor: its words but the factors, and its factors, before and after.
    struct Floor {
        // Both arrays are indexed by `line.added`, 0 for before and 1 for after. An empty `rest`
        // tells that the floor has no changed line on that side.
        std::optional<std::vector<std::string_view>> rest[2];
        std::set<std::string_view> factors[2];
        std::vector<const ChangedLine*> lines;
    };
    std::map<std::string_view, Floor> floors;
    std::vector<const ChangedLine*> others;
    for (const ChangedLine& line : lines) {
        const std::vector<std::string_view> words = BlankSeparated(line.text);
        if (words.empty()) continue;
        if (!line.section.starts_with("floor#")) {
            others.push_back(&line);
            continue;
        }
        Floor& floor = floors[words.front()];
        floor.lines.push_back(&line);
        std::vector<std::string_view> rest;
        for (const std::string_view word : words) {
            if (IsFloorFactor(word)) {
                floor.factors[line.added].insert(word);
            } else {
                rest.push_back(word);
            }
        }
        // The null pointer marks a floor that cannot be paired up line by line; it makes
        // `sameRest` false below, and the listing skips it.
        if (floor.rest[line.added]) floor.lines.push_back(nullptr);  // two lines of one floor on one side
        floor.rest[line.added] = rest;
    }
    int retyped = 0;  // floors whose given factors changed: the edited one
    for (auto& [name, floor] : floors) {
        const bool sameRest = floor.rest[0] && floor.rest[1] && *floor.rest[0] == *floor.rest[1] &&
                              std::ranges::find(floor.lines, nullptr) == floor.lines.end();
        // std::includes needs both ranges sorted, which the sets ensure. From {Lf=1} to {Df=1,
        // Lf=1} the given factor is kept; from {Lf=1} to {Lf=2} it is not, and the floor counts as
        // retyped.
        const bool keepsGiven = std::ranges::includes(floor.factors[1], floor.factors[0]);
        if (!keepsGiven) ++retyped;
        // A floor that was added or removed has words on one side only and is listed. Of the
        // retyped floors the first by name passes, and those after it are listed.
        if (!sameRest || (!keepsGiven && retyped > 1)) {
            for (const ChangedLine* line : floor.lines) {
                if (line) others.push_back(line);
            }
        }
    }
    const std::string spread = Disallowed("the floors' completed factors", others);
    return spread.empty() ? std::nullopt : std::optional(spread);
}

namespace {

/// The line with each name `from` renamed `to`, also where the letters of a component stand before it, as members
/// name their HDs ("BU1", "TxU1", "SS2").
std::string WithHdRenamed(const std::string& line, const std::string& from, const std::string& to) {
    return WithNameRuns(line, IsNameCharacter, [&](const std::string& run) {
        // A run shorter than the name has no lead to cut, and the subtraction would wrap round;
        // the run itself stands in, and `ends_with` then leaves it unchanged.
        const std::string lead = run.size() >= from.size() ? run.substr(0, run.size() - from.size()) : run;
        const bool letters =
            std::ranges::all_of(lead, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        // From U1 to U2, "BU1" becomes "BU2" and "TxU1" becomes "TxU2", while "B2U1" stays because
        // of the digit in front. The bare "U1" has an empty lead, which counts as letters, and is
        // renamed too.
        return run.ends_with(from) && letters ? lead + to : run;
    });
}

}  // namespace

// Carries out the rename on each removed line and compares the result with the added one, so a
// line that missed one of its uses fails as much as one with an extra change. If there are no
// hunks the result is nothing.
std::optional<std::string> RenameSpreadOf(std::string_view before, std::string_view after, const Rename& edit) {
    const std::vector<LineHunk> hunks = LineHunks(before, after);
    const bool renamed = std::ranges::all_of(hunks, [&](const LineHunk& hunk) {
        if (hunk.removed.size() != hunk.added.size()) return false;
        for (std::size_t k = 0; k < hunk.removed.size(); ++k) {
            if (hunk.added[k] != WithHdRenamed(hunk.removed[k], edit.from, edit.to)) return false;
        }
        return true;
    });
    // An edit that is no plain rename may still be one of a single item, so SpreadOf has the last
    // word and its text is returned as it is.
    return renamed ? std::nullopt : SpreadOf(before, after, edit);
}

}  // namespace kovra::test
