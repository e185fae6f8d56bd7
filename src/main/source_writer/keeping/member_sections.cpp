#include "main/source_writer/keeping/member_sections.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

#include "formats/section_keywords.h"
#include "shared/section/spring_counts.h"

namespace kovra::app::keeping {
namespace {

/// What a section takes for each component: an HD name, or empty for none.
using HdNames = std::array<std::string, 4>;

std::vector<std::string> Blanked(std::string_view line) {
    std::string text(line);
    for (char& c : text) {
        if (c == '(' || c == ')') c = ' ';
    }
    std::istringstream words(text);
    std::vector<std::string> list;
    for (std::string word; words >> word;) list.push_back(word);
    return list;
}

int KeywordIndex(std::string_view word) {
    for (std::size_t i = 0; i < kSectionHdKeywords.size(); ++i) {
        if (kSectionHdKeywords[i] == word) return static_cast<int>(i);
    }
    return -1;
}

/// The components that the words name, each with the word behind its keyword unless that is another keyword.
std::map<int, std::string> NamedHds(const std::vector<std::string>& words, std::size_t from) {
    std::map<int, std::string> named;
    for (std::size_t i = from; i < words.size(); ++i) {
        const int k = KeywordIndex(words[i]);
        if (k < 0) continue;
        const bool hasName = i + 1 < words.size() && KeywordIndex(words[i + 1]) < 0;
        named[k] = hasName ? words[i + 1] : std::string();
    }
    return named;
}

/// A line that begins a section, as the preparation tells it: "S", a capital other than E, L, M, P, S and U.
bool StartsSection(std::string_view line) {
    return line.size() > 1 && line[0] == 'S' && line[1] >= 'A' && line[1] <= 'Z' &&
           std::string_view("ELMPSU").find(line[1]) == std::string_view::npos;
}

/// The HDs that each section takes, by its name: its own, else those of the stiffness line before it.
std::map<std::string, HdNames> HdsOfSections(const Lines& body) {
    std::map<std::string, HdNames> sections;
    HdNames defaults;
    for (const std::string& line : body) {
        const std::vector<std::string> words = Blanked(line);
        if (words.empty()) continue;
        if (Lower(words.front()) == "stiffness") {
            defaults = {};
            for (const auto& [k, name] : NamedHds(words, 1)) defaults[static_cast<std::size_t>(k)] = name;
        } else if (StartsSection(line)) {
            HdNames hds = defaults;
            for (const auto& [k, name] : NamedHds(words, 1)) hds[static_cast<std::size_t>(k)] = name;
            sections[words.front()] = hds;
        }
    }
    return sections;
}

/// One value of a section line: the name, the spring counts in brackets, an HD keyword with the HD it names (alone,
/// the component is elastic), or a word; `key` tells what it gives, `text` its value in one form.
struct SectionToken {
    std::size_t begin;
    std::size_t end;
    std::string key;
    std::string text;
};

constexpr std::string_view kCountsKey = "(";

/// The spring counts in brackets, as KV1 reads them: numbers parted by blanks or commas, the first three alone.
std::vector<int> CountsIn(std::string_view bracketed) {
    std::vector<int> counts;
    for (std::size_t at = 0; at < bracketed.size() && counts.size() < 3;) {
        if (!std::isdigit(static_cast<unsigned char>(bracketed[at]))) {
            ++at;
            continue;
        }
        int count = 0;
        for (; at < bracketed.size() && std::isdigit(static_cast<unsigned char>(bracketed[at])); ++at)
            count = std::min(count * 10 + (bracketed[at] - '0'), 1 << 20);
        counts.push_back(count);
    }
    return counts;
}

/// Whether counts typed read as those composed: each typed count is the composed one, or none (0), which takes the
/// default; a count above its greatest is that; an odd number of shear springs is the next even one. What the line
/// leaves out is completed from the defaults, which the composition holds.
bool ReadsAs(const std::vector<int>& typed, const std::vector<int>& composed) {
    if (typed.size() > composed.size()) return false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] != 0 && SpringCountAsRead(i, typed[i], composed[i]) != composed[i]) return false;
    }
    return true;
}

/// The counts of the line with the edit from `before` to `after`: a count that changed in its place, one that the
/// line left out after those it gives, and those between completed as composed.
std::vector<int> EditedCounts(std::vector<int> typed, const std::vector<int>& before, const std::vector<int>& after) {
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < before.size() && before[i] == after[i]) continue;
        while (typed.size() < i) typed.push_back(after[typed.size()]);
        if (typed.size() == i) typed.push_back(after[i]);
        typed[i] = after[i];
    }
    return typed;
}

/// The bracket with the counts, the typed ones in their places and spelling and the others behind them.
std::string SpelledCounts(std::string_view bracketed, const std::vector<int>& typed, const std::vector<int>& counts) {
    std::string text(bracketed);
    std::size_t at = 0;
    std::size_t lastEnd = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        at = text.find_first_of("0123456789", at);
        std::size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        const std::string number = std::to_string(counts[i]);
        if (counts[i] != typed[i]) text.replace(at, end - at, number);
        at += counts[i] != typed[i] ? number.size() : end - at;
        lastEnd = at;
    }
    std::string more;
    for (std::size_t i = typed.size(); i < counts.size(); ++i) more += " " + std::to_string(counts[i]);
    text.insert(lastEnd, more);
    return text;
}

/// What a word gives: an option counted in the stiffness whichever its sign ("+b", "-b"), the value of a keyword
/// ("kf=0.5"), else the word itself ("+x").
std::string KeyOfWord(std::string_view word) {
    const bool sign = word.size() == 2 && (word[0] == '+' || word[0] == '-') &&
                      std::string_view("bsrc").find(word[1]) != std::string_view::npos;
    if (sign) return fmt::format("+-{}", word[1]);
    const std::size_t equals = word.find('=');
    return std::string(equals == std::string_view::npos || equals == 0 ? word : word.substr(0, equals));
}

/// The tokens of a line that begins a section, its name first; nothing where it begins with no name or leaves a
/// bracket open.
std::optional<std::vector<SectionToken>> SectionTokens(std::string_view line) {
    const std::vector<Word> words = WordsOf(line);
    if (words.empty()) return std::nullopt;
    const std::size_t dataEnd = words.back().end;
    std::size_t at = words.front().begin;
    std::size_t nameEnd = at;
    while (nameEnd < dataEnd && (std::isalnum(static_cast<unsigned char>(line[nameEnd])) || line[nameEnd] == '-'))
        ++nameEnd;
    if (nameEnd == at) return std::nullopt;
    std::vector<SectionToken> tokens{{at, nameEnd, "", std::string(line.substr(at, nameEnd - at))}};
    const auto wordEnd = [&](std::size_t from) { return std::min(line.find_first_of(" \t", from), dataEnd); };
    const auto skipBlanks = [&](std::size_t from) { return std::min(line.find_first_not_of(" \t", from), dataEnd); };
    at = nameEnd;
    while ((at = skipBlanks(at)) < dataEnd) {
        if (line[at] == '(') {
            const std::size_t close = line.find(')', at);
            if (close == std::string_view::npos || close >= dataEnd) return std::nullopt;
            std::string numbers;
            for (const int count : CountsIn(line.substr(at, close + 1 - at)))
                numbers.append(numbers.empty() ? "" : " ").append(std::to_string(count));
            tokens.push_back({at, close + 1, std::string(kCountsKey), numbers});
            at = close + 1;
            continue;
        }
        std::size_t end = wordEnd(at);
        const std::string word(line.substr(at, end - at));
        if (KeywordIndex(Lower(word)) >= 0) {
            const std::string key = Lower(word);
            std::string text = key;
            // KV1 takes the word behind the keyword for the HD's name where it begins with 'U'.
            const std::size_t next = skipBlanks(end);
            if (next < dataEnd && line[next] == 'U') {
                end = wordEnd(next);
                text.append(" ").append(line.substr(next, end - next));
            }
            tokens.push_back({at, end, key, text});
        } else {
            tokens.push_back({at, end, KeyOfWord(word), SameForm(word)});
        }
        at = end;
    }
    return tokens;
}

/// The values that KV1 completes one from the other, where the line gives one of them alone.
bool IsPaired(std::string_view key) {
    return key == "EIx" || key == "EIy" || key == "GAx" || key == "GAy";
}

/// The tokens of `from` that `in` lacks, each of `in` taken once.
std::vector<SectionToken> Lacking(const std::vector<SectionToken>& from, const std::vector<SectionToken>& in) {
    std::vector<bool> taken(in.size(), false);
    std::vector<SectionToken> lacking;
    for (std::size_t i = 1; i < from.size(); ++i) {
        bool found = false;
        for (std::size_t j = 1; j < in.size() && !found; ++j) {
            if (!taken[j] && in[j].text == from[i].text) found = taken[j] = true;
        }
        if (!found) lacking.push_back(from[i]);
    }
    return lacking;
}

/// A value of an area line: a number, or a name (a shape, a material or bar, a letter that sets an option).
struct AreaValue {
    std::size_t begin;
    std::size_t end;
    bool isNumber;
    double number;
};

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

/// The values of an area line, up to a comment behind its data, and what stands between them (the brackets,
/// separators and marks, without blanks); nothing for a line without data.
std::optional<std::pair<std::vector<AreaValue>, std::string>> AreaValues(std::string_view line) {
    const std::vector<Word> words = WordsOf(line);
    if (words.empty()) return std::nullopt;
    const std::size_t end = words.back().end;
    const auto digit = [&](std::size_t at) { return at < end && std::isdigit(static_cast<unsigned char>(line[at])); };
    std::vector<AreaValue> values;
    std::string marks;
    for (std::size_t at = words.front().begin; at < end;) {
        const char c = line[at];
        const bool afterName = at > 0 && IsNameCharacter(line[at - 1]);
        const bool signed_ = (c == '-' || c == '+') && !afterName && (digit(at + 1) || line[at + 1] == '.');
        if (digit(at) || (c == '.' && digit(at + 1)) || signed_) {
            std::size_t stop = at + 1;
            while (digit(stop) || (stop < end && line[stop] == '.')) ++stop;
            if (stop + 1 < end && (line[stop] == 'e' || line[stop] == 'E') &&
                (digit(stop + 1) || ((line[stop + 1] == '-' || line[stop + 1] == '+') && digit(stop + 2)))) {
                stop += 2;
                while (digit(stop)) ++stop;
            }
            const std::string text(line.substr(at, stop - at));
            values.push_back({at, stop, true, std::strtod(text.c_str(), nullptr)});
            at = stop;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            std::size_t stop = at;
            while (stop < end && IsNameCharacter(line[stop])) ++stop;
            values.push_back({at, stop, false, 0});
            at = stop;
        } else {
            if (c != ' ' && c != '\t') marks += c;
            ++at;
        }
    }
    return std::pair(std::move(values), std::move(marks));
}

bool SameValue(std::string_view a, const AreaValue& x, std::string_view b, const AreaValue& y) {
    if (x.isNumber != y.isNumber) return false;
    if (x.isNumber) return x.number == y.number;
    return a.substr(x.begin, x.end - x.begin) == b.substr(y.begin, y.end - y.begin);
}

/// For each value of the line, the value of `composed` that it is, in order; nothing where the line holds a value
/// that is not there, or where its values could be those of more than one place.
std::optional<std::vector<std::size_t>> PlacesIn(std::string_view line, const std::vector<AreaValue>& values,
                                                 std::string_view composed, const std::vector<AreaValue>& in) {
    std::vector<std::size_t> first(values.size());
    std::vector<std::size_t> last(values.size());
    std::size_t j = 0;
    for (std::size_t i = 0; i < values.size(); ++i, ++j) {
        while (j < in.size() && !SameValue(line, values[i], composed, in[j])) ++j;
        if (j == in.size()) return std::nullopt;
        first[i] = j;
    }
    j = in.size();
    for (std::size_t i = values.size(); i-- > 0;) {
        while (j-- > 0 && !SameValue(line, values[i], composed, in[j])) {
        }
        last[i] = j;
    }
    if (first != last) return std::nullopt;
    return first;
}

}  // namespace

std::optional<std::string> MergedAreaLine(std::string_view line, std::string_view before, std::string_view after) {
    const auto typed = AreaValues(line);
    const auto was = AreaValues(before);
    const auto is = AreaValues(after);
    if (!typed || !was || !is || was->second != is->second || was->first.size() != is->first.size())
        return std::nullopt;
    const auto places = PlacesIn(line, typed->first, before, was->first);
    if (!places) return std::nullopt;
    const std::size_t count = was->first.size();
    std::vector<std::optional<std::size_t>> typedAt(count);
    for (std::size_t i = 0; i < places->size(); ++i) typedAt[(*places)[i]] = i;
    struct Edit {
        std::size_t begin;
        std::size_t end;
        std::string text;
    };
    std::vector<Edit> edits;
    const auto textOf = [&after](const AreaValue& v) { return std::string(after.substr(v.begin, v.end - v.begin)); };
    for (std::size_t k = 0; k < count; ++k) {
        const AreaValue& from = was->first[k];
        const AreaValue& to = is->first[k];
        if (from.isNumber != to.isNumber) return std::nullopt;
        if (typedAt[k]) {
            const AreaValue& typedValue = typed->first[*typedAt[k]];
            if (!SameValue(before, from, after, to)) edits.push_back({typedValue.begin, typedValue.end, textOf(to)});
            continue;
        }
        // A value that KV1 completed for the line ("27" bars of "27JD13@200") may depend on what the edit changes
        // (the bars that fill a layer at its spacing): the line takes it as the model holds it, in front of the
        // value that it stands against.
        if (k + 1 == count || from.end != was->first[k + 1].begin || !typedAt[k + 1]) return std::nullopt;
        const std::size_t at = typed->first[*typedAt[k + 1]].begin;
        edits.push_back({at, at, textOf(to)});
    }
    std::string merged(line);
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
        merged.replace(edit->begin, edit->end - edit->begin, edit->text);
    return merged;
}

namespace {

/// The text that replaces a stretch of a line.
struct TextEdit {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

/// The counts token of a line's tokens, and the counts it gives; none where the line has no counts.
std::vector<int> CountsOf(std::string_view text, const std::vector<SectionToken>& tokens) {
    const auto counts = std::ranges::find(tokens, kCountsKey, &SectionToken::key);
    return counts == tokens.end() ? std::vector<int>{}
                                  : CountsIn(text.substr(counts->begin, counts->end - counts->begin));
}

/// The counts of a section line as typed, beside those composed before and after the edit.
struct SectionCounts {
    std::string_view line;
    std::string_view after;
    std::optional<SectionToken> typedToken;  ///< where the line gives counts
    std::vector<int> typed;
    std::vector<int> before;
    std::vector<int> edited;

    /// Counts typed take an edit in their places; where the line gives none, the edited ones are written whole.
    std::string Text(const SectionToken& composed) const {
        if (!typedToken) return std::string(after.substr(composed.begin, composed.end - composed.begin));
        const std::vector<int> counts = EditedCounts(typed, before, edited);
        return SpelledCounts(line.substr(typedToken->begin, typedToken->end - typedToken->begin), typed, counts);
    }
};

/// Where the edit removes or adds a value of a pair, every value of a pair is written: one given alone would take the
/// edited one.
void WritePairsWhole(const std::vector<SectionToken>& afterTokens, std::vector<SectionToken>& removed,
                     std::vector<SectionToken>& added) {
    const auto touches = [](const std::vector<SectionToken>& tokens) {
        return std::ranges::any_of(tokens, [](const SectionToken& t) { return IsPaired(t.key); });
    };
    if (!touches(removed) && !touches(added)) return;
    for (std::size_t i = 1; i < afterTokens.size(); ++i) {
        const SectionToken& token = afterTokens[i];
        const auto same = [&token](const SectionToken& t) { return t.text == token.text; };
        if (!IsPaired(token.key) || std::ranges::any_of(added, same)) continue;
        added.push_back(token);
        removed.push_back(token);
    }
}

/// The edits of the line's own tokens: each that the edit removed is replaced by the added one of its key, or cut
/// out. What is left of `added` is what the line lacks.
std::vector<TextEdit> EditsInPlace(const std::vector<SectionToken>& lineTokens, std::vector<SectionToken> removed,
                                   std::vector<SectionToken>& added, const SectionCounts& counts) {
    std::vector<TextEdit> edits;
    for (std::size_t i = 1; i < lineTokens.size(); ++i) {
        const SectionToken& token = lineTokens[i];
        const auto gone = std::ranges::find(removed, token.text, &SectionToken::text);
        if (gone == removed.end()) continue;
        removed.erase(gone);
        const auto replacement = std::ranges::find(added, token.key, &SectionToken::key);
        if (replacement != added.end()) {
            // A value that stays, written again beside its pair, keeps its spelling.
            if (replacement->text != token.text) {
                edits.push_back({token.begin, token.end,
                                 token.key == kCountsKey
                                     ? counts.Text(*replacement)
                                     : std::string(counts.after.substr(replacement->begin,
                                                                       replacement->end - replacement->begin))});
            }
            added.erase(replacement);
        } else {
            edits.push_back({lineTokens[i - 1].end, token.end, ""});
        }
    }
    return edits;
}

/// The tokens that the line lacks: the counts stand right behind the name, where KV1 reads them; the other values go
/// at the end.
void AddTokens(const std::vector<SectionToken>& lineTokens, const std::vector<SectionToken>& added,
               const SectionCounts& counts, std::vector<TextEdit>& edits) {
    std::string countsText;
    std::string rest;
    for (const SectionToken& token : added) {
        if (token.key == kCountsKey) {
            countsText += " " + counts.Text(token);
        } else {
            rest += " " + std::string(counts.after.substr(token.begin, token.end - token.begin));
        }
    }
    const std::size_t nameEnd = lineTokens.front().end;
    const std::size_t end = lineTokens.back().end;
    if (end == nameEnd) {
        countsText += rest;
        rest.clear();
    }
    if (!countsText.empty()) edits.push_back({nameEnd, nameEnd, countsText});
    if (!rest.empty()) edits.push_back({end, end, rest});
}

/// The line with the edits made from the back, and at one place a deletion before an insertion.
std::string WithEdits(std::string_view line, std::vector<TextEdit> edits) {
    std::ranges::sort(edits, [](const TextEdit& a, const TextEdit& b) {
        return a.begin != b.begin ? a.begin > b.begin : a.end > b.end;
    });
    std::string merged(line);
    for (const TextEdit& edit : edits) merged.replace(edit.begin, edit.end - edit.begin, edit.text);
    return merged;
}

}  // namespace

std::optional<std::string> MergedSectionLine(std::string_view line, std::string_view before, std::string_view after) {
    auto lineTokens = SectionTokens(line);
    const auto beforeTokens = SectionTokens(before);
    const auto afterTokens = SectionTokens(after);
    if (!lineTokens || !beforeTokens || !afterTokens || lineTokens->front().text != beforeTokens->front().text)
        return std::nullopt;
    SectionCounts counts{line,
                         after,
                         std::nullopt,
                         CountsOf(line, *lineTokens),
                         CountsOf(before, *beforeTokens),
                         CountsOf(after, *afterTokens)};
    const auto typedAt = std::ranges::find(*lineTokens, kCountsKey, &SectionToken::key);
    if (typedAt != lineTokens->end()) {
        counts.typedToken = *typedAt;
        // Counts that the line gives fewer of, or spells otherwise, are those composed.
        if (!counts.before.empty() && ReadsAs(counts.typed, counts.before))
            typedAt->text = std::ranges::find(*beforeTokens, kCountsKey, &SectionToken::key)->text;
    }
    if (!Lacking(*lineTokens, *beforeTokens).empty()) return std::nullopt;

    std::vector<SectionToken> removed = Lacking(*beforeTokens, *afterTokens);
    std::vector<SectionToken> added = Lacking(*afterTokens, *beforeTokens);
    WritePairsWhole(*afterTokens, removed, added);
    std::vector<TextEdit> edits;
    const SectionToken& name = lineTokens->front();
    if (afterTokens->front().text != name.text) edits.push_back({name.begin, name.end, afterTokens->front().text});
    for (TextEdit& edit : EditsInPlace(*lineTokens, std::move(removed), added, counts))
        edits.push_back(std::move(edit));
    AddTokens(*lineTokens, added, counts, edits);
    return WithEdits(line, std::move(edits));
}

std::string MergeSectionGroupLine(std::string_view line, std::string_view before, std::string_view after) {
    if (line != before && StartsSection(Trimmed(line))) {
        if (std::optional<std::string> merged = MergedSectionLine(line, before, after)) return std::move(*merged);
    }
    if (line != before && ContinuesRecord(Trimmed(line))) {
        if (std::optional<std::string> merged = MergedAreaLine(line, before, after)) return std::move(*merged);
    }
    return MergeLine(line, before, after);
}

std::optional<Lines> MemberSectionInNewUnits(const Section& file, const Section* base, const Section& now) {
    if (!file.id.starts_with("member section#") || base == nullptr) return std::nullopt;
    const std::string read = UnitsOf(base->title);
    // A file in other units than its composition: a word kept from it would be a number of those other units.
    if (read == UnitsOf(now.title) || UnitsOf(file.title) != read) return std::nullopt;
    return MergeGroups(file.body, base->body, now.body, MergeSectionGroupLine);
}

Lines WithRemovedHdsNamed(const Lines& base, const Lines& now) {
    const std::map<std::string, HdNames> before = HdsOfSections(base);
    const std::map<std::string, HdNames> after = HdsOfSections(now);
    Lines lines = now;
    for (std::string& line : lines) {
        if (!StartsSection(line)) continue;
        const std::vector<std::string> words = Blanked(line);
        const auto was = before.find(words.front());
        if (was == before.end()) continue;
        const std::map<int, std::string> own = NamedHds(words, 1);
        const HdNames& is = after.at(words.front());
        for (std::size_t k = 0; k < kSectionHdKeywords.size(); ++k) {
            if (is[k].empty() && !was->second[k].empty() && !own.contains(static_cast<int>(k))) {
                line.append(" ").append(kSectionHdKeywords[k]);
            }
        }
    }
    return lines;
}

}  // namespace kovra::app::keeping
