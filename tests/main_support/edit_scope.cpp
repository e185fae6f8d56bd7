#include "main_support/edit_scope.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <set>

#include "formats/units.h"
#include "main/source_writer/keeping/internal.h"
#include "main_support/edit_scope_internal.h"
#include "shared/names/material_names.h"

namespace kovra::test {
namespace scope {

/// The item of a blank line: it stands between items and belongs to whichever was edited.
constexpr std::string_view kAnyItem = "*";

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::vector<std::string_view> WordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    for (const keeping::Word word : keeping::WordsOf(line))
        words.push_back(line.substr(word.begin, word.end - word.begin));
    return words;
}

/// A word of lower-case letters alone ("node", "multi-coupled"): a keyword, where names begin with a capital.
bool IsKeyword(std::string_view word) {
    return !word.empty() && std::ranges::all_of(word, [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

/// The keys of setting lines, as the keeper gives them.
constexpr std::array<std::string_view, 3> kSettings{"option", "damping", "allow"};

/// Whether the line sets what holds for the records of its section, or for those after it: "option(Chinese code)",
/// "option(JBDPA 0.0679)", "damping he=0.02", "stiffness (flexural U1)", "factor(pz=0.1)".
bool IsSettingLine(const std::vector<std::string_view>& words) {
    if (words.empty()) return false;
    const std::string first = keeping::Lower(words.front());
    for (const std::string_view setting : {"option", "damping", "allow", "stiffness", "factor"}) {
        if (first.starts_with(setting) && (first.size() == setting.size() || !IsNameCharacter(first[setting.size()])))
            return true;
    }
    return false;
}

struct KeyOfRecord {
    std::string key;
    bool many = false;  ///< the line names many records by a list or a range
    std::string rest;   ///< the words behind those of the key, each in the same form
};

/// The key of a record line: the keeper's key, the name that a line begun by its kind's keyword gives next ("node
/// N1 prescribed TX", "multi-coupled TX(N3)=..."), and the floors and frames that the line names behind them, so
/// that "column X1 Y1 2F-3F" and "column X2 Y1 2F-3F" are two records, and so are "node N1 Px=10" and "node N2
/// Px=10". A name's own list in parentheses ("R6(TXTYRZ)", "X1(LC1)") is what the record holds, not which it is;
/// a keyword is written in lower case, a name begins with a capital or a digit.
KeyOfRecord RecordKey(const keeping::LineInfo& info) {
    KeyOfRecord record{info.key};
    const std::vector<std::string_view>& words = info.words;
    // A setting line is its setting's however its word is spelled.
    const bool setting = std::ranges::find(kSettings, record.key) != kSettings.end();
    const bool byFirstWord = !setting && !words.empty() && record.key == keeping::Lower(words.front());
    const bool keyword = byFirstWord && IsKeyword(words.front());
    // Names are told apart as the program tells them, case counting ("Na" and "NA" are two nodes).
    if (byFirstWord) record.key = words.front();
    if (const std::size_t open = record.key.find('(');
        open != std::string::npos && open > 0 && byFirstWord && words.front().ends_with(')')) {
        record.key.resize(open);
    }
    std::size_t w = 0;
    const auto beginsName = [](std::string_view word) {
        return (word.front() >= 'A' && word.front() <= 'Z') || (word.front() >= '0' && word.front() <= '9');
    };
    const bool named = words.size() > 1 && keyword && !keeping::ParseLocationWord(words[1]) && beginsName(words[1]);
    if (named) {
        const std::string_view name = words[1].substr(0, std::min(words[1].find('='), words[1].size()));
        record.key += ' ' + std::string(name);
        record.many = name.find_first_of("&|:~") != std::string_view::npos;
        w = 2;
    }
    for (; w < words.size(); ++w) {
        const std::string_view word = words[w];
        if (!keeping::ParseLocationWord(word)) {
            if (w == 0) continue;
            break;
        }
        if (w > 0) record.key.append(" ").append(word);
        record.many = record.many || word.find_first_of("&|:~") != std::string_view::npos;
    }
    // A place given as a list in parentheses ("Floor(X1-X3 Y1-Y3 1F) 5", "Floor(1F X1 Y1, X3 Y1, ...) 5") is the
    // record's, in whichever form it is written.
    if (byFirstWord && words.front().find('(') != std::string_view::npos && !words.front().ends_with(')')) {
        w = 0;
        while (w < words.size() && words[w].find(')') == std::string_view::npos) ++w;
        ++w;
    }
    for (; w < words.size(); ++w) record.rest += keeping::SameForm(words[w]) + ' ';
    return record;
}

/// The data that a comment of the control data or an event shows switched off or kept for the other kind of
/// analysis ("/*overall iteration limit = 2", "/*dynamic only: time scale 1.0"); empty for a comment of words.
std::string_view CommentedData(std::string_view line) {
    std::string_view text = keeping::Trimmed(line);
    for (const bool isStatic : {true, false}) {
        if (text.starts_with(keeping::KeptForOtherKind(isStatic))) {
            return keeping::Trimmed(text.substr(keeping::KeptForOtherKind(isStatic).size()));
        }
    }
    text = keeping::Trimmed(text.substr(2));
    return keeping::IsComment(text) ? std::string_view() : text;
}

/// The items of the body lines of a section: each line its record's, a line that continues a record its record's.
void PlaceBody(const std::string& id, const std::vector<std::size_t>& at, const std::vector<std::string>& lines,
               std::vector<PlacedLine>& placed) {
    const keeping::Form form = keeping::FormOf(id);
    keeping::Lines body;
    for (const std::size_t i : at) body.push_back(lines[i]);
    const std::vector<keeping::LineInfo> infos = keeping::InfosOf(body, form);
    const std::string_view marks = keeping::ContinuationMarks(id);
    const bool memberSections = id.starts_with("member section#");
    const bool loads = keeping::IsNested(id) && !memberSections;
    const auto itemsOf = [&id](const keeping::LineInfo& info, PlacedLine& line) {
        if (info.key.empty()) {
            line.items.push_back(fmt::format("{}|={}", id, info.text));
            return;
        }
        if (keeping::IsRecordForm(keeping::FormOf(id))) {
            KeyOfRecord record = RecordKey(info);
            line.items.push_back(id + '|' + record.key);
            line.many = record.many;
            line.rest = std::move(record.rest);
            line.setting = IsSettingLine(info.words);
        } else {
            line.items.push_back(id + '|' + info.key);
        }
        for (const std::string& also : info.alsoKeys) line.items.push_back(id + '|' + also);
    };
    std::vector<std::string> above;  // the items of the record that a line may continue
    for (std::size_t b = 0; b < body.size(); ++b) {
        PlacedLine& line = placed[at[b]];
        line.section = id;
        const std::string_view text = keeping::Trimmed(body[b]);
        if (text.empty()) {
            line.items = {std::string(kAnyItem)};
            continue;
        }
        if (keeping::IsComment(text)) {
            // A record goes on over comments in a load section alone.
            if (!loads) above.clear();
            const std::string_view data = keeping::IsRecordForm(form) ? std::string_view() : CommentedData(text);
            const keeping::LineInfo info = keeping::InfoOf(data, form);
            if (data.empty() || info.key.empty()) {
                line.items = {fmt::format("{}|comment {}", id, at[b])};
            } else {
                itemsOf(info, line);
            }
            continue;
        }
        const bool continues = (memberSections && keeping::ContinuesRecord(text)) ||
                               (loads && keeping::GoesOnWithLoad(body[b])) ||
                               (!marks.empty() && marks.find(text.front()) != std::string_view::npos);
        if (continues && !above.empty()) {
            line.items = above;
            continue;
        }
        itemsOf(infos[b], line);
        above = line.items;
    }
}

/// The sections and items of each line of a text, as the keeper splits it; a section that `other` does not have is
/// one item, title and close included.
std::vector<PlacedLine> Place(const std::vector<std::string>& lines, const keeping::SplitText& split,
                              const keeping::SplitText& other) {
    std::vector<PlacedLine> placed(lines.size());
    std::size_t titles = 0;
    std::string id;  // the section that the line stands in; empty before the first and behind a close
    std::vector<std::size_t> body;
    const auto endSection = [&] {
        if (!id.empty()) PlaceBody(id, body, lines, placed);
        body.clear();
    };
    std::map<std::string, int> headKeys;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = keeping::Trimmed(lines[i]);
        PlacedLine& line = placed[i];
        if (keeping::IsTitle(text)) {
            endSection();
            id = titles < split.sections.size() ? split.sections[titles].id : fmt::format("section {}", titles);
            ++titles;
            line = {id, {id + "|title"}};
        } else if (!id.empty() && text == "//") {
            line = {id, {id + "|close"}};
            endSection();
            id.clear();
        } else if (!id.empty()) {
            body.push_back(i);
        } else if (text.empty()) {
            line.items = {std::string(kAnyItem)};
        } else if (titles == 0 && !keeping::IsComment(text)) {
            // "Title=" twice, the title and the subtitle, and the unit system.
            const std::string key = keeping::Lower(text.substr(0, std::min(text.find_first_of("=:"), text.size())));
            line.items = {fmt::format("head|{}#{}", key, headKeys[key]++)};
        } else {
            line.items = {fmt::format("between sections|{}", i)};
        }
    }
    endSection();
    for (PlacedLine& line : placed) {
        if (!line.section.empty() && keeping::Find(other, line.section) == nullptr) {
            line.items = {line.section + "|whole"};
            line.many = false;
        }
    }
    return placed;
}

/// Whether the word of a line names all that the word of another names: the same, or a record among those that it
/// lists or spans, or a part of the floors or frames that it spans.
bool WordCovers(std::string_view word, std::string_view named, const keeping::Grid& grid) {
    if (keeping::WordNames(word, named, &grid)) return true;
    const auto outer = keeping::ParseLocationWord(word);
    const auto inner = keeping::ParseLocationWord(named);
    if (!outer || !inner || outer->axis != inner->axis) return false;
    const auto all = grid.Select(*outer);
    const auto part = grid.Select(*inner);
    return all && part &&
           std::ranges::all_of(*part, [&](int place) { return std::ranges::find(*all, place) != all->end(); });
}

/// Whether the line of many records names the records of the other line: word for word, or as the keeper pairs a
/// line with the records that it names.
bool NamedBy(const std::vector<std::string_view>& line, const std::vector<std::string_view>& record,
             const keeping::Grid& grid) {
    if (line.size() == record.size()) {
        bool each = true;
        for (std::size_t w = 0; w < line.size() && each; ++w) each = WordCovers(line[w], record[w], grid);
        if (each) return true;
    }
    return keeping::NamesRecord(line, record, &grid);
}

/// The number of words that name the record of a record line: those before the words behind them.
std::optional<std::size_t> NamingWords(const std::vector<std::string_view>& words, const PlacedLine& line) {
    if (!line.rest) return std::nullopt;
    const auto behind = static_cast<std::size_t>(std::ranges::count(*line.rest, ' '));
    if (behind >= words.size()) return std::nullopt;
    return words.size() - behind;
}

/// Whether the edited record's line shows it as one of the records of the line of many, as it was: named by the same
/// number of words, either each of them among those that the line names (its values changed) or behind them the
/// same words (it moved away with what it holds).
bool WasRecordOf(const std::vector<std::string_view>& line, const PlacedLine& placedLine,
                 const std::vector<std::string_view>& record, const PlacedLine& placedRecord,
                 const keeping::Grid& grid) {
    const std::optional<std::size_t> naming = NamingWords(record, placedRecord);
    if (!naming || NamingWords(line, placedLine) != naming) return false;
    if (*placedRecord.rest == *placedLine.rest) return true;
    for (std::size_t w = 0; w < *naming; ++w) {
        if (!WordCovers(line[w], record[w], grid)) return false;
    }
    return true;
}

/// Whether a line of records of the line of many names a member that joins two grid lines ("11F-RF", "Y1-Y2") where
/// the line of many spans or lists them: a member moved to other nodes within the range, whose line then gives way
/// among the others.
bool JoinsWhereTheRangeSpans(const std::vector<std::string_view>& line, const std::vector<std::string_view>& record) {
    if (line.size() != record.size()) return false;
    for (std::size_t w = 0; w < record.size(); ++w) {
        const auto joined = keeping::ParseLocationWord(record[w]);
        const auto spanned = keeping::ParseLocationWord(line[w]);
        if (joined && spanned && joined->join == '-' && spanned->join != '-') return true;
    }
    return false;
}

std::string ItemsText(const PlacedLine& line) {
    std::string text;
    for (const std::string& item : line.items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

GivenWay LinesGivenWay(const std::vector<std::size_t>& removed, const std::vector<std::size_t>& added,
                       const std::vector<std::vector<std::string_view>>& removedWords,
                       const std::vector<std::vector<std::string_view>>& addedWords,
                       const std::vector<PlacedLine>& from, const std::vector<PlacedLine>& to,
                       const keeping::Grid& grid) {
    GivenWay way;
    for (std::size_t r = 0; r < removed.size(); ++r) {
        const PlacedLine& line = from[removed[r]];
        if (!line.many) continue;
        for (std::size_t a = 0; a < added.size(); ++a) {
            if (to[added[a]].section != line.section || to[added[a]].items.front() == kAnyItem) continue;
            if (!NamedBy(removedWords[r], addedWords[a], grid)) continue;
            way.removed.insert(r);
            way.added.insert(a);
        }
    }
    return way;
}

/// Whether the run names the bar `bar` behind a count or a hoop's letters, as a bar text does ("16JD25",
/// "doJD10"): the reader takes the bar's ID where no letter stands before it, or behind those letters alone.
bool IsBarBehindItsCount(const std::string& run, const std::string& bar) {
    if (run.size() <= bar.size() || !run.ends_with(bar) || LeadingRebarId(bar) != bar) return false;
    const std::string before = run.substr(0, run.size() - bar.size());
    return !std::isalpha(static_cast<unsigned char>(before.back())) ||
           before.find_first_not_of("do") == std::string::npos;
}

/// The line with each name `from` that stands as a name in it, not within a longer one, made `to`. A name with a
/// '-' in it, as materials have, takes '-' as one of its characters; elsewhere it joins two names.
std::string WithNameRuns(const std::string& line, const std::function<bool(char)>& inName,
                         const std::function<std::string(const std::string&)>& renamed) {
    std::string result;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t end = at;
        while (end < line.size() && inName(line[end])) ++end;
        if (end == at) {
            result += line[at++];
            continue;
        }
        result += renamed(line.substr(at, end - at));
        at = end;
    }
    return result;
}

std::string WithName(const std::string& line, const std::string& from, const std::string& to) {
    const bool dashed = from.find('-') != std::string::npos;
    const auto inName = [dashed](char c) { return IsNameCharacter(c) || (dashed && c == '-'); };
    return WithNameRuns(line, inName, [&](const std::string& run) {
        if (run == from) return to;
        if (IsBarBehindItsCount(run, from)) return run.substr(0, run.size() - from.size()) + to;
        return run;
    });
}

bool IsUnitName(std::string_view run) {
    const auto same = [run](const UnitRow& row) { return keeping::Lower(row.name) == keeping::Lower(run); };
    return std::ranges::any_of(kForceUnitTable, same) || std::ranges::any_of(kLengthUnitTable, same);
}

/// The word with each number that stands apart from a name made '#' and each unit name 'U': what a change of units
/// leaves of it.
std::string WithoutValues(std::string_view word) {
    std::string form;
    std::size_t at = 0;
    while (at < word.size()) {
        const bool startsApart = at == 0 || !IsNameCharacter(word[at - 1]);
        std::size_t end = at;
        while (end < word.size() && IsNameCharacter(word[end])) ++end;
        double value = 0;
        const auto [number, error] = std::from_chars(word.data() + at, word.data() + word.size(), value);
        const auto length = static_cast<std::size_t>(number - (word.data() + at));
        const auto endsApart = [&](std::size_t stop) { return stop == word.size() || !IsNameCharacter(word[stop]); };
        // A number with a unit letter behind it ("40T") is a number too.
        if (startsApart && error == std::errc() && length > 0) {
            form += '#';
            at += length;
        } else if (startsApart && end > at && endsApart(end) && IsUnitName(word.substr(at, end - at))) {
            form += 'U';
            at = end;
        } else {
            form += word[at++];
        }
    }
    return form;
}

/// Every word of the line, comments included, as a change of units leaves it. A title without its unit list: one
/// that named none, of the model's units, names those that its values stay in once the model's are others.
std::vector<std::string> ShapeOf(std::string_view line) {
    if (keeping::IsTitle(line)) line = line.substr(0, line.find(','));
    std::vector<std::string> shape;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r", at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        shape.push_back(WithoutValues(line.substr(at, end - at)));
        at = end;
    }
    return shape;
}

Changes ChangesOf(const std::vector<LineHunk>& hunks) {
    Changes changes;
    for (const LineHunk& hunk : hunks) {
        for (std::size_t k = 0; k < hunk.removed.size(); ++k) changes.removed.push_back(hunk.before + k);
        for (std::size_t k = 0; k < hunk.added.size(); ++k) changes.added.push_back(hunk.after + k);
    }
    return changes;
}

std::vector<ChangedLine> ChangedLinesOf(std::string_view before, std::string_view after) {
    const std::vector<LineHunk> hunks = LineHunks(before, after);
    const std::vector<std::string> from = LinesOf(before);
    const std::vector<std::string> to = LinesOf(after);
    const keeping::SplitText splitFrom = keeping::Split(before);
    const keeping::SplitText splitTo = keeping::Split(after);
    const std::vector<PlacedLine> placedFrom = Place(from, splitFrom, splitTo);
    const std::vector<PlacedLine> placedTo = Place(to, splitTo, splitFrom);
    const Changes changes = ChangesOf(hunks);
    std::vector<ChangedLine> lines;
    for (const std::size_t i : changes.removed) lines.push_back({placedFrom[i].section, from[i], false});
    for (const std::size_t i : changes.added) {
        const bool isNew = !placedTo[i].section.empty() && keeping::Find(splitFrom, placedTo[i].section) == nullptr;
        lines.push_back({placedTo[i].section, to[i], true, isNew});
    }
    return lines;
}

std::string Disallowed(std::string_view rule, const std::vector<const ChangedLine*>& lines) {
    if (lines.empty()) return {};
    std::string text = fmt::format("lines that {} does not change:\n", rule);
    for (const ChangedLine* line : lines)
        text += fmt::format("{} {}    [{}]\n", line->added ? '+' : '-', line->text, line->section);
    return text;
}

}  // namespace scope

using namespace scope;

namespace {

/// Each line of a section with the section for its item.
void SectionsAsItems(std::vector<PlacedLine>& placed) {
    for (PlacedLine& line : placed) {
        if (!line.section.empty() && line.items.front() != kAnyItem) line.items = {line.section};
        line.many = false;
    }
}

std::optional<std::string> SpreadIn(std::string_view before, std::string_view after,
                                    const std::optional<Rename>& rename, bool sectionIsItem) {
    const std::vector<LineHunk> hunks = LineHunks(before, after);
    if (hunks.empty() || (rename && OnlyRenamed(hunks, rename->from, rename->to))) return std::nullopt;
    const std::vector<std::string> from = LinesOf(before);
    const std::vector<std::string> to = LinesOf(after);
    const keeping::SplitText splitFrom = keeping::Split(before);
    const keeping::SplitText splitTo = keeping::Split(after);
    const keeping::Grid grid = keeping::GridOf(splitFrom);
    std::vector<PlacedLine> placedFrom = Place(from, splitFrom, splitTo);
    std::vector<PlacedLine> placedTo = Place(to, splitTo, splitFrom);
    if (sectionIsItem) {
        SectionsAsItems(placedFrom);
        SectionsAsItems(placedTo);
    }
    const Changes changes = ChangesOf(hunks);
    std::vector<std::vector<std::string_view>> removedWords;
    std::vector<std::vector<std::string_view>> addedWords;
    for (const std::size_t i : changes.removed) removedWords.push_back(WordsOf(from[i]));
    for (const std::size_t i : changes.added) addedWords.push_back(WordsOf(to[i]));
    const GivenWay way =
        LinesGivenWay(changes.removed, changes.added, removedWords, addedWords, placedFrom, placedTo, grid);

    // The items of each changed line that is not a blank one nor gives way, by hunk.
    std::vector<std::vector<std::set<std::string>>> removedItems(hunks.size());
    std::vector<std::vector<std::set<std::string>>> addedItems(hunks.size());
    std::vector<std::vector<const PlacedLine*>> removedLines(hunks.size());
    std::vector<std::vector<const PlacedLine*>> addedLines(hunks.size());
    const auto itemsOf = [](const PlacedLine& line) {
        return std::set<std::string>(line.items.begin(), line.items.end());
    };
    for (std::size_t h = 0, r = 0, a = 0; h < hunks.size(); ++h) {
        for (std::size_t k = 0; k < hunks[h].removed.size(); ++k, ++r) {
            const PlacedLine& line = placedFrom[changes.removed[r]];
            if (way.removed.contains(r) || line.items.front() == kAnyItem) continue;
            removedItems[h].push_back(itemsOf(line));
            removedLines[h].push_back(&line);
        }
        for (std::size_t k = 0; k < hunks[h].added.size(); ++k, ++a) {
            const PlacedLine& line = placedTo[changes.added[a]];
            if (way.added.contains(a) || line.items.front() == kAnyItem) continue;
            addedItems[h].push_back(itemsOf(line));
            addedLines[h].push_back(&line);
        }
    }
    // The items that every changed line belongs to: the edited one among them. A line that takes the place of
    // another of no item that it shares, one on each side of a place, is that item in another form ("2D deformation
    // in X-direction" giving way to "loading direction =0", "destination load" to "destination base shear factor").
    // Of records, a line is another record's unless only the words that name the record changed: an edit of its
    // name or place ("X1 Y2 RF B2" moved to "X2 Y2 RF B2"), not one record's line written in place of another's. A
    // setting of the section may take another form, as a setting of the control data does.
    const auto otherFormOf = [&sectionIsItem](const PlacedLine& removed, const PlacedLine& added) {
        if (sectionIsItem || removed.section.empty() || !keeping::IsRecordForm(keeping::FormOf(removed.section)))
            return true;
        if (removed.section != added.section) return false;
        if (removed.setting && added.setting) return true;
        return removed.rest && added.rest && *removed.rest == *added.rest;
    };
    std::optional<std::set<std::string>> common;
    const auto narrow = [&common](const std::set<std::string>& items) {
        if (!common) {
            common = items;
            return;
        }
        std::erase_if(*common, [&items](const std::string& item) { return !items.contains(item); });
    };
    const auto shares = [](const std::set<std::string>& items, const std::vector<std::set<std::string>>& others) {
        return std::ranges::any_of(others, [&items](const std::set<std::string>& other) {
            return std::ranges::any_of(items, [&other](const std::string& item) { return other.contains(item); });
        });
    };
    for (std::size_t h = 0; h < hunks.size(); ++h) {
        std::vector<std::size_t> loneRemoved;
        std::vector<std::size_t> loneAdded;
        for (std::size_t k = 0; k < removedItems[h].size(); ++k) {
            if (!shares(removedItems[h][k], addedItems[h])) loneRemoved.push_back(k);
        }
        for (std::size_t k = 0; k < addedItems[h].size(); ++k) {
            if (!shares(addedItems[h][k], removedItems[h])) loneAdded.push_back(k);
        }
        const bool otherForm = loneRemoved.size() == 1 && loneAdded.size() == 1 &&
                               otherFormOf(*removedLines[h][loneRemoved.front()], *addedLines[h][loneAdded.front()]);
        for (std::size_t k = 0; k < removedItems[h].size(); ++k) {
            if (otherForm && k == loneRemoved.front()) continue;
            narrow(removedItems[h][k]);
        }
        for (std::size_t k = 0; k < addedItems[h].size(); ++k) {
            if (otherForm && k == loneAdded.front()) continue;
            narrow(addedItems[h][k]);
        }
        if (otherForm) {
            std::set<std::string> both = removedItems[h][loneRemoved.front()];
            both.insert(addedItems[h][loneAdded.front()].begin(), addedItems[h][loneAdded.front()].end());
            narrow(both);
        }
    }
    // A line of many records is cut only where one of its records is edited: a line of its records holds other
    // words behind those that name it or names a member moved within the range, or the edited item is one of its
    // records, named word for word (a line that continues it changed) or as `WasRecordOf` tells. A rename may write
    // a range by name one line per record though none of its records changed.
    std::set<std::size_t> uncut;
    for (const std::size_t r : rename ? std::set<std::size_t>{} : way.removed) {
        const PlacedLine& line = placedFrom[changes.removed[r]];
        bool cut = false;
        for (std::size_t a = 0; a < changes.added.size() && !cut; ++a) {
            const PlacedLine& added = placedTo[changes.added[a]];
            if (added.section != line.section) continue;
            const bool edited = common && std::ranges::any_of(added.items, [&](const std::string& item) {
                                    return common->contains(item);
                                });
            if (way.added.contains(a)) {
                cut = NamedBy(removedWords[r], addedWords[a], grid) &&
                      (edited || added.rest != line.rest || JoinsWhereTheRangeSpans(removedWords[r], addedWords[a]));
            } else {
                cut = edited && WasRecordOf(removedWords[r], line, addedWords[a], added, grid);
            }
        }
        if (!cut) uncut.insert(r);
    }
    if (uncut.empty() && (!common || !common->empty())) return std::nullopt;
    std::string spread = uncut.empty() ? "the changed lines are of more than one item:\n"
                                       : "a line of many records is cut though none of its records was edited:\n";
    for (std::size_t r = 0; r < changes.removed.size(); ++r) {
        const std::size_t i = changes.removed[r];
        spread += fmt::format("- {}    [{}{}]\n", from[i], ItemsText(placedFrom[i]),
                              way.removed.contains(r) ? "; gives way" : "");
    }
    for (std::size_t a = 0; a < changes.added.size(); ++a) {
        const std::size_t i = changes.added[a];
        spread += fmt::format("+ {}    [{}{}]\n", to[i], ItemsText(placedTo[i]),
                              way.added.contains(a) ? "; in place of a line of many" : "");
    }
    return spread;
}

}  // namespace

std::optional<std::string> SpreadOf(std::string_view before, std::string_view after,
                                    const std::optional<Rename>& rename) {
    return SpreadIn(before, after, rename, false);
}

std::optional<std::string> SectionSpreadOf(std::string_view before, std::string_view after) {
    return SpreadIn(before, after, std::nullopt, true);
}

namespace {

/// Whether the name stands among the runs of name characters of a text: "RQ1(TXTYRZ)", "TX(NQ1)" name it too.
bool Names(std::string_view text, std::string_view name) {
    for (std::size_t at = 0; at < text.size();) {
        const auto begin = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), IsNameCharacter);
        const auto end = std::find_if_not(begin, text.end(), IsNameCharacter);
        if (std::string_view(begin, end) == name) return true;
        at = static_cast<std::size_t>(end - text.begin());
    }
    return false;
}

}  // namespace

std::string WithoutLinesNaming(std::string_view text, std::string_view name) {
    std::string kept;
    for (const std::string& line : LinesOf(text)) {
        if (!Names(line, name)) kept += line + '\n';
    }
    return kept;
}

std::optional<std::string> NewRecordSpreadOf(std::string_view before, std::string_view after, std::string_view name) {
    const std::vector<LineHunk> hunks = LineHunks(before, after);
    if (hunks.empty()) return std::nullopt;
    const std::vector<std::string> from = LinesOf(before);
    const std::vector<std::string> to = LinesOf(after);
    const keeping::SplitText splitFrom = keeping::Split(before);
    const keeping::SplitText splitTo = keeping::Split(after);
    const std::vector<PlacedLine> placedFrom = Place(from, splitFrom, splitTo);
    const std::vector<PlacedLine> placedTo = Place(to, splitTo, splitFrom);
    const auto namesIt = [name](std::string_view text) { return Names(text, name); };
    const Changes changes = ChangesOf(hunks);
    // A section that the record alone brings (its title and close): one that the file had not, with a line of it.
    std::set<std::string> broughtSections;
    for (const std::size_t i : changes.added) {
        const std::string& section = placedTo[i].section;
        if (!section.empty() && keeping::Find(splitFrom, section) == nullptr && namesIt(to[i]))
            broughtSections.insert(section);
    }
    std::vector<ChangedLine> others;
    for (const std::size_t i : changes.removed) others.push_back({placedFrom[i].section, from[i], false});
    for (const std::size_t i : changes.added) {
        const PlacedLine& line = placedTo[i];
        if (line.items.front() == kAnyItem || namesIt(to[i]) || broughtSections.contains(line.section) ||
            std::ranges::any_of(line.items, [&](const std::string& item) { return namesIt(item); })) {
            continue;
        }
        others.push_back({line.section, to[i], true});
    }
    std::vector<const ChangedLine*> lines;
    for (const ChangedLine& line : others) lines.push_back(&line);
    if (lines.empty()) return std::nullopt;
    return Disallowed(fmt::format("the new record {}", name), lines);
}

std::optional<std::string> UnitChangeSpreadOf(std::string_view before, std::string_view after) {
    const std::vector<LineHunk> hunks = LineHunks(before, after);
    if (hunks.empty()) return std::nullopt;
    const std::vector<std::string> from = LinesOf(before);
    const std::vector<std::string> to = LinesOf(after);
    const Changes changes = ChangesOf(hunks);
    // Each removed line's partner: the first added line left of its shape, in the order of the text.
    std::map<std::vector<std::string>, std::vector<std::size_t>> addedByShape;
    for (std::size_t a = changes.added.size(); a-- > 0;) addedByShape[ShapeOf(to[changes.added[a]])].push_back(a);
    std::vector<std::size_t> removed;  // places among the changes without a partner
    for (std::size_t r = 0; r < changes.removed.size(); ++r) {
        const auto found = addedByShape.find(ShapeOf(from[changes.removed[r]]));
        if (found == addedByShape.end() || found->second.empty()) {
            removed.push_back(r);
        } else {
            found->second.pop_back();
        }
    }
    std::vector<std::size_t> added;
    for (const auto& [shape, left] : addedByShape) added.insert(added.end(), left.begin(), left.end());
    std::ranges::sort(added);
    if (removed.empty() && added.empty()) return std::nullopt;

    // A line of many records that gave way to lines of its records, each of its words as the units leave it.
    const keeping::SplitText splitFrom = keeping::Split(before);
    const keeping::SplitText splitTo = keeping::Split(after);
    const keeping::Grid grid = keeping::GridOf(splitFrom);
    const std::vector<PlacedLine> placedFrom = Place(from, splitFrom, splitTo);
    const std::vector<PlacedLine> placedTo = Place(to, splitTo, splitFrom);
    std::vector<std::size_t> removedLines;
    std::vector<std::size_t> addedLines;
    std::vector<std::vector<std::string>> removedShapes;
    std::vector<std::vector<std::string>> addedShapes;
    for (const std::size_t r : removed) {
        removedLines.push_back(changes.removed[r]);
        removedShapes.push_back(ShapeOf(from[changes.removed[r]]));
    }
    for (const std::size_t a : added) {
        addedLines.push_back(changes.added[a]);
        addedShapes.push_back(ShapeOf(to[changes.added[a]]));
    }
    const auto views = [](const std::vector<std::vector<std::string>>& shapes) {
        std::vector<std::vector<std::string_view>> words;
        for (const std::vector<std::string>& shape : shapes) words.emplace_back(shape.begin(), shape.end());
        return words;
    };
    const GivenWay way =
        LinesGivenWay(removedLines, addedLines, views(removedShapes), views(addedShapes), placedFrom, placedTo, grid);
    std::string spread;
    for (std::size_t r = 0; r < removedLines.size(); ++r) {
        if (!way.removed.contains(r)) spread += "- " + from[removedLines[r]] + '\n';
    }
    for (std::size_t a = 0; a < addedLines.size(); ++a) {
        if (!way.added.contains(a)) spread += "+ " + to[addedLines[a]] + '\n';
    }
    if (spread.empty()) return std::nullopt;
    return "lines that differ in more than numbers and unit names:\n" + spread;
}

bool OnlyRenamed(const std::vector<LineHunk>& hunks, const std::string& from, const std::string& to) {
    const auto byPosition = [](std::string line) {
        std::ranges::replace(line, '~', ':');
        return line;
    };
    return std::ranges::all_of(hunks, [&](const LineHunk& hunk) {
        if (hunk.removed.size() != hunk.added.size()) return false;
        for (std::size_t k = 0; k < hunk.removed.size(); ++k) {
            if (byPosition(hunk.added[k]) != byPosition(WithName(hunk.removed[k], from, to))) return false;
        }
        return true;
    });
}

}  // namespace kovra::test
