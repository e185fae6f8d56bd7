#include "main/source_writer/keeping/internal.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <functional>

#include "formats/input_files.h"
#include "formats/source_keywords.h"
#include "shared/control/control_rows.h"
#include "shared/text/field_pattern.h"
#include "shared/text/member_settings.h"
#include "shared/text/text_edit.h"

namespace kovra::app::keeping {
namespace {

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsKindLine(std::string_view lower) {
    if (lower.find('=') != std::string_view::npos) return false;
    return lower.starts_with("static analysis") || lower.starts_with("pushover") ||
           lower.starts_with("dynamic analysis") || lower.starts_with("pseudo") ||
           (lower.starts_with("mode") && lower.find("pushover analysis") != std::string_view::npos);
}

/// The [K], [M] and [K0] terms of damping, as constants or as coefficients.
bool IsDampingTermsLine(std::string_view lower) {
    return (lower.starts_with("damping constant") || lower.starts_with("damping coefficient")) &&
           (lower.find("[k]") != std::string_view::npos || lower.find("[m]") != std::string_view::npos ||
            lower.find("[k0]") != std::string_view::npos);
}

/// The keys of setting lines. A reader takes such a line by its word and what it finds behind it, however it is
/// spelled: "option(full span)" is "Option (full span)", "damping=0.02" is "damping he=0.02", "allow uneven rigid
/// zone" is "Allow for uneven rigid zone".
constexpr std::array<std::string_view, 3> kSettingWords{"option", "damping", "allow"};

/// The setting of a line of a member kind's section, by the words that the readers find anywhere in it ("default
/// damping 0.02"), in the order of the column reader, which knows all three.
std::optional<std::string> MemberSettingKey(std::string_view line) {
    if (IsUnevenZonesLine(line)) return "allow";
    if (IsMemberOptionLine(line)) return "option";
    if (IsMemberDampingLine(line)) return "damping";
    return std::nullopt;
}

/// The setting that a line of another record section begins with, by its word: the word followed by anything but a
/// letter or a digit. An option line with values ("option(confinement 3.8 0.033 11.2 0.018)", "option(MC 0.5 0.85)")
/// is one of several option lines of a section block, told apart by the word behind "option(" as before.
std::optional<std::string> SettingKey(std::string_view lower) {
    for (const std::string_view word : kSettingWords) {
        if (!lower.starts_with(word) || (lower.size() > word.size() && IsNameCharacter(lower[word.size()]))) continue;
        if (word == "option" && std::ranges::any_of(lower, [](char c) { return c >= '0' && c <= '9'; })) break;
        return std::string(word);
    }
    return std::nullopt;
}

/// The keys of the input files that a control line names, in the reader's way: a file's key right before " file",
/// whatever stands around them ("factor 1.0 TX file = A.NS", "factor=1.0 TX file=A.NS", "TX file = A.NS factor 1").
/// Empty for a line that names none.
std::vector<std::string> NamedFiles(std::string_view line) {
    constexpr std::string_view kFile = " file";
    std::vector<std::string> files;
    for (std::size_t at = line.find(kFile); at != std::string_view::npos; at = line.find(kFile, at + 1)) {
        for (const InputFile file : kInputFiles) {
            if (line.substr(0, at).ends_with(InputKey(file))) files.push_back(fmt::format("\x03{} ", InputKey(file)));
        }
    }
    return files;
}

bool Contains(const std::vector<std::string_view>& words, std::string_view word) {
    return std::ranges::any_of(words, [word](std::string_view other) { return SameWord(other, word); });
}

bool Covers(const std::vector<std::string_view>& outer, const std::vector<std::string_view>& inner) {
    return std::ranges::all_of(inner, [&outer](std::string_view word) { return Contains(outer, word); });
}

}  // namespace

bool IsMemberSettingLine(std::string_view line) {
    return MemberSettingKey(line).has_value();
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

bool IsTitle(std::string_view line) {
    const std::string_view text = Trimmed(line);
    return text.starts_with("//") && text != "//";
}

bool IsComment(std::string_view line) {
    const std::string_view text = Trimmed(line);
    return text.empty() || text.starts_with("/*");
}

/// The words of a line up to a comment behind its data, which is no item's.
std::vector<Word> WordsOf(std::string_view line) {
    std::vector<Word> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r\n", at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" \t\r\n", at), line.size());
        const std::string_view word = line.substr(at, end - at);
        if (!words.empty() && (word.starts_with("/*") || word.starts_with("//"))) break;
        words.push_back({at, end});
        at = end;
    }
    return words;
}

/// The word with each number that stands apart from names written alike, so that "Z=6.0" is "Z=6" and "7.0)" is "7)".
std::string SameForm(std::string_view word) {
    std::string form;
    std::size_t at = 0;
    while (at < word.size()) {
        const bool startsApart = at == 0 || !IsNameCharacter(word[at - 1]);
        double value = 0;
        const auto [end, error] = std::from_chars(word.data() + at, word.data() + word.size(), value);
        const auto length = static_cast<std::size_t>(end - (word.data() + at));
        const bool endsApart = at + length == word.size() || !IsNameCharacter(word[at + length]);
        if (startsApart && error == std::errc() && length > 0 && endsApart) {
            form += fmt::format("{}", value);
            at += length;
        } else {
            form += word[at] == '\\' ? '/' : word[at];
            ++at;
        }
    }
    return form;
}

/// One value written in two forms, and a folder parted by either slash.
bool SameWord(std::string_view a, std::string_view b) {
    return a == b || SameForm(a) == SameForm(b);
}

namespace {

constexpr std::string_view kKindKey = "\x01";

/// The keys of a control data line by the settings that KV1 reads from it, whatever else the line spells, its own
/// first: the rows decide, in their order, as they decide what KV1 reads. None for a line that no row takes.
std::vector<std::string> ControlKeys(std::string_view line, bool& kindNamed) {
    const std::string_view data = WithoutComment(Trimmed(line));
    std::vector<std::string> keys;
    for (const ControlSetting setting : ControlSettingsOf(data, kindNamed)) {
        if (setting == ControlSetting::Kind) {
            keys.emplace_back(kKindKey);
            continue;
        }
        std::string key = fmt::format("\x04{} ", static_cast<int>(setting));
        // Each combination is one of its name, as KV1 tells them apart.
        if (setting == ControlSetting::Combination) key += CombinationName(*FindText(data, kCombinationKeyword));
        keys.push_back(std::move(key));
    }
    // A line that names the kind for the section is no kind line to the lines behind it.
    kindNamed = kindNamed || std::ranges::find(keys, kKindKey) != keys.end();
    return keys;
}

/// What the lines before a control data line tell of the kind.
struct KindState {
    bool named = false;           ///< a line before it named the kind
    bool namedInSection = false;  ///< some line of the section names it, so that no line is the dynamic analysis
};

LineInfo InfoOf(std::string_view line, Form form, KindState& kind) {
    LineInfo info{line, {}, {}};
    for (const Word word : WordsOf(line)) info.words.push_back(line.substr(word.begin, word.end - word.begin));
    if (IsComment(line)) return info;
    const std::string lower = Lower(Trimmed(line));
    if (IsRecordForm(form)) {
        const std::optional<std::string> setting = form == Form::Members ? MemberSettingKey(line) : SettingKey(lower);
        info.key = setting.value_or(Lower(info.words.front()));
        return info;
    }
    // The analysis kind is one item, whichever it is.
    if (form == Form::Keywords && IsKindLine(lower)) {
        info.key = kKindKey;
        return info;
    }
    // So are the damping terms, in force or not, whatever form they take.
    if (IsDampingTermsLine(lower)) {
        info.key = "\x02";
        return info;
    }
    // And the peak displacement, whether or not its line speaks of the output that it limits.
    if (ReadField(line, kPeakDisplacementField)) {
        info.key = "\x05";
        return info;
    }
    // A line that names an input file is that file's item, however its factor and name are spelled; a line that
    // names several is the item of each.
    const std::vector<Word> words = WordsOf(line);
    if (std::vector<std::string> files = NamedFiles(words.empty() ? line : line.substr(0, words.back().end));
        !files.empty()) {
        info.key = std::move(files.front());
        info.alsoKeys.assign(std::make_move_iterator(files.begin() + 1), std::make_move_iterator(files.end()));
        info.editsInWords = info.alsoKeys.empty();
        return info;
    }
    if (form == Form::Control) {
        if (std::vector<std::string> keys = ControlKeys(line, kind.named); !keys.empty()) {
            info.key = std::move(keys.front());
            info.alsoKeys.assign(std::make_move_iterator(keys.begin() + 1), std::make_move_iterator(keys.end()));
            return info;
        }
        // No row reads the line of a dynamic analysis: it is the kind that remains where no line names one.
        if (!kind.namedInSection && IsKindLine(lower)) {
            info.key = kKindKey;
            return info;
        }
    }
    for (const Word word : WordsOf(lower)) {
        const std::string_view text = std::string_view(lower).substr(word.begin, word.end - word.begin);
        if (std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; })) continue;
        // A line of a form that is not in force is the same item as the line in force.
        if (text == kModeDampingOffKeyword.sought) continue;
        for (const char c : text) info.key += c == '\\' ? '/' : c;
        info.key += ' ';
    }
    return info;
}

}  // namespace

LineInfo InfoOf(std::string_view line, Form form) {
    KindState kind;
    return InfoOf(line, form, kind);
}

std::vector<LineInfo> InfosOf(const Lines& lines, Form form) {
    std::vector<LineInfo> infos;
    infos.reserve(lines.size());
    KindState kind{.named = false, .namedInSection = true};
    for (const std::string& line : lines) infos.push_back(InfoOf(line, form, kind));
    if (form == Form::Control && !kind.named) {
        // No line names a kind: the line of the dynamic analysis is the kind.
        KindState none;
        infos.clear();
        for (const std::string& line : lines) infos.push_back(InfoOf(line, form, none));
    }
    return infos;
}

/// A line of the file and a composed line that hold one item. A record is one when the words of either line are all
/// in the other: what the reader completed, or what the user typed beyond what is composed. A member section has one
/// line of each setting, which the reader takes by its word however it is spelled ("damping 0.02" is composed
/// "damping he=0.02").
bool SameItem(const LineInfo& file, const LineInfo& composed, Form form) {
    if (file.text == composed.text) return true;
    // The reader of a member line takes its words in any order: a line that begins with another word of the record
    // may hold them all.
    const auto holds = [](const LineInfo& line, std::string_view word) {
        return std::ranges::find(line.words, word) != line.words.end();
    };
    if (form == Form::Members && file.key != composed.key && !file.key.empty() && !composed.key.empty() &&
        file.words.size() == composed.words.size() && holds(file, composed.words.front()) &&
        holds(composed, file.words.front()) && std::ranges::is_permutation(file.words, composed.words, SameWord))
        return true;
    if (file.key.empty() || file.key != composed.key) return false;
    if (std::ranges::find(kSettingWords, file.key) != kSettingWords.end()) return true;
    const bool byName = form != Form::Records && form != Form::Members;
    return byName || Covers(file.words, composed.words) || Covers(composed.words, file.words);
}

std::vector<int> Inverse(const std::vector<int>& partner, std::size_t otherCount) {
    std::vector<int> inverse(otherCount, -1);
    for (int i = 0; i < std::ssize(partner); ++i) {
        if (partner[i] >= 0) inverse[partner[i]] = i;
    }
    return inverse;
}

namespace {

/// The one line of the stretch `gap` that `unpaired` holds for, by its place in the stretch; -1 for none or several.
template <typename Unpaired>
int LoneUnpaired(const std::vector<int>& gap, Unpaired unpaired) {
    int found = -1;
    for (int a = 0; a < std::ssize(gap); ++a) {
        if (!unpaired(a)) continue;
        if (found >= 0) return -1;
        found = a;
    }
    return found;
}

}  // namespace

/// How the lines of one composition go on in the next: equal lines first, then, in the stretches between them, lines
/// of the same key, which are one item changed; with `loneIsEdited`, also the one line left on each side of a stretch.
std::vector<int> Continuations(const std::vector<LineInfo>& from, const std::vector<LineInfo>& to, bool loneIsEdited) {
    std::vector<int> partner =
        PairInOrder(std::ssize(from), std::ssize(to), [&](int i, int j) { return from[i].text == to[j].text; });
    int i = 0;
    int j = 0;
    while (i <= std::ssize(from)) {
        int nextI = i;
        while (nextI < std::ssize(from) && partner[nextI] < 0) ++nextI;
        const int nextJ = nextI < std::ssize(from) ? partner[nextI] : static_cast<int>(to.size());
        std::vector<int> gapFrom;
        std::vector<int> gapTo;
        for (int k = i; k < nextI; ++k) gapFrom.push_back(k);
        for (int k = j; k < nextJ; ++k) gapTo.push_back(k);
        const std::vector<int> inGap = PairInOrder(std::ssize(gapFrom), std::ssize(gapTo), [&](int a, int b) {
            const std::string& key = from[gapFrom[a]].key;
            return !key.empty() && key == to[gapTo[b]].key;
        });
        for (int a = 0; a < std::ssize(inGap); ++a) {
            if (inGap[a] >= 0) partner[gapFrom[a]] = gapTo[inGap[a]];
        }
        if (loneIsEdited) {
            // One item left on each side between the same neighbours is one item whose edit changed its name or
            // place: it stays the same item, in its place among the others.
            const int leftFrom = LoneUnpaired(gapFrom, [&](int a) { return inGap[a] < 0; });
            const int leftTo = LoneUnpaired(gapTo, [&](int b) { return std::ranges::find(inGap, b) == inGap.end(); });
            if (leftFrom >= 0 && leftTo >= 0) partner[gapFrom[leftFrom]] = gapTo[leftTo];
        }
        if (nextI >= std::ssize(from)) break;
        i = nextI + 1;
        j = nextJ + 1;
    }
    return partner;
}

bool WordNames(std::string_view word, std::string_view named, const Grid* grid) {
    constexpr std::string_view kLists = "&|";
    constexpr std::string_view kSpans = ":~";
    if (SameWord(word, named)) return true;
    if (const std::optional<bool> onGrid = grid != nullptr ? grid->Names(word, named) : std::nullopt) return *onGrid;
    if (named.find_first_of("&|:~") != std::string_view::npos) return false;
    if (word.find_first_of(kSpans) != std::string_view::npos) return true;
    if (word.find_first_of(kLists) == std::string_view::npos) return false;
    for (std::string_view rest = word; !rest.empty();) {
        const std::size_t end = std::min(rest.find_first_of(kLists), rest.size());
        if (rest.substr(0, end) == named) return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

namespace {

std::optional<std::vector<std::size_t>> AlignWordsInOrder(const std::vector<std::string_view>& line,
                                                          const std::vector<std::string_view>& record,
                                                          const Grid* grid) {
    std::vector<std::size_t> at;
    if (line.size() == record.size()) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (!WordNames(line[i], record[i], grid)) return std::nullopt;
            at.push_back(i);
        }
        return at;
    }
    // The reader completes what nobody typed ("/v0"): the record may hold words more, where the grid tells ranges.
    // A line of no words names nothing that way.
    if (grid == nullptr || line.empty() || line.size() > record.size()) return std::nullopt;
    std::size_t next = 0;
    for (const std::string_view word : line) {
        while (next < record.size() && !WordNames(word, record[next], grid)) ++next;
        if (next == record.size()) return std::nullopt;
        at.push_back(next++);
    }
    return at;
}

/// The words of a member line gathered into its keywords and values: a word, or the words of one pair of
/// parentheses ("r(0.2 0)"), as the place of its first word and the count of its words.
struct WordGroup {
    std::size_t first;
    std::size_t count;
};

std::vector<WordGroup> GroupsOf(const std::vector<std::string_view>& words) {
    std::vector<WordGroup> groups;
    int depth = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (depth > 0) {
            ++groups.back().count;
        } else {
            groups.push_back({w, 1});
        }
        depth = std::max(0, depth + static_cast<int>(std::ranges::count(words[w], '(')) -
                                static_cast<int>(std::ranges::count(words[w], ')')));
    }
    return groups;
}

/// `WordNames` for words out of their places: a floor or frame names only one of its own kind.
bool PlaceNames(std::string_view word, std::string_view named, const Grid* grid) {
    const std::optional<LocationWord> place = ParseLocationWord(word);
    if (!place) return WordNames(word, named, grid);
    const std::optional<LocationWord> other = ParseLocationWord(named);
    return other && other->axis == place->axis && WordNames(word, named, grid);
}

/// The line's words in another order than the record's, group for group: each group of the line names one of the
/// record, those whose order KV1 reads in their order, and the record's others are what the reader completed.
std::optional<std::vector<std::size_t>> AlignWordsInAnyOrder(const std::vector<std::string_view>& line,
                                                             const std::vector<std::string_view>& record,
                                                             const Grid* grid) {
    const std::vector<WordGroup> lineGroups = GroupsOf(line);
    const std::vector<WordGroup> recordGroups = GroupsOf(record);
    if (lineGroups.empty() || lineGroups.size() > recordGroups.size()) return std::nullopt;
    if (lineGroups.size() < recordGroups.size() && grid == nullptr) return std::nullopt;
    const auto names = [&](std::size_t l, std::size_t r) {
        const WordGroup a = lineGroups[l];
        const WordGroup b = recordGroups[r];
        if (a.count != b.count) return false;
        if (a.count == 1) return PlaceNames(line[a.first], record[b.first], grid);
        for (std::size_t k = 0; k < a.count; ++k) {
            if (!SameWord(line[a.first + k], record[b.first + k])) return false;
        }
        return true;
    };
    const auto ordered = [&](const std::vector<std::string_view>& words, const std::vector<WordGroup>& groups,
                             std::size_t g) {
        const std::string_view key = TokenKey(words[groups[g].first]);
        const auto sameKey = std::ranges::count_if(
            groups, [&](const WordGroup& other) { return !key.empty() && TokenKey(words[other.first]) == key; });
        return IsSectionToken(words[groups[g].first]) || sameKey > 1;
    };
    std::vector<int> recordOf(lineGroups.size(), -1);
    std::vector<int> lineOf(recordGroups.size(), -1);
    // The groups whose order KV1 reads take the record's in their order.
    std::size_t next = 0;
    for (std::size_t l = 0; l < lineGroups.size(); ++l) {
        if (!ordered(line, lineGroups, l)) continue;
        while (next < recordGroups.size() && !(ordered(record, recordGroups, next) && names(l, next))) ++next;
        if (next == recordGroups.size()) return std::nullopt;
        recordOf[l] = static_cast<int>(next);
        lineOf[next++] = static_cast<int>(l);
    }
    // The others each one of the rest, matched where a range could name several.
    std::function<bool(std::size_t, std::vector<bool>&)> take = [&](std::size_t l, std::vector<bool>& seen) {
        for (std::size_t r = 0; r < recordGroups.size(); ++r) {
            if (seen[r] || ordered(record, recordGroups, r) || !names(l, r)) continue;
            seen[r] = true;
            if (lineOf[r] < 0 || take(static_cast<std::size_t>(lineOf[r]), seen)) {
                recordOf[l] = static_cast<int>(r);
                lineOf[r] = static_cast<int>(l);
                return true;
            }
        }
        return false;
    };
    for (std::size_t l = 0; l < lineGroups.size(); ++l) {
        std::vector<bool> seen(recordGroups.size(), false);
        if (recordOf[l] < 0 && !take(l, seen)) return std::nullopt;
    }
    std::vector<std::size_t> at(line.size());
    for (std::size_t l = 0; l < lineGroups.size(); ++l) {
        const WordGroup to = recordGroups[static_cast<std::size_t>(recordOf[l])];
        for (std::size_t k = 0; k < lineGroups[l].count; ++k) at[lineGroups[l].first + k] = to.first + k;
    }
    return at;
}

}  // namespace

std::optional<std::vector<std::size_t>> AlignWords(const std::vector<std::string_view>& line,
                                                   const std::vector<std::string_view>& record, const Grid* grid,
                                                   bool anyOrder) {
    std::optional<std::vector<std::size_t>> at = AlignWordsInOrder(line, record, grid);
    if (!at && anyOrder) at = AlignWordsInAnyOrder(line, record, grid);
    return at;
}

bool NamesRecord(const std::vector<std::string_view>& line, const std::vector<std::string_view>& record,
                 const Grid* grid, bool anyOrder) {
    return AlignWords(line, record, grid, anyOrder).has_value();
}

}  // namespace kovra::app::keeping
