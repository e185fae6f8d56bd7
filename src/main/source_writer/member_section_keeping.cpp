#include "main/source_writer/member_section_keeping.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <sstream>

#include "formats/section_keywords.h"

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
            for (const std::string& n : Blanked(line.substr(at + 1, close - at - 1)))
                numbers.append(numbers.empty() ? "" : " ").append(SameForm(n));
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

}  // namespace

std::optional<std::string> MergedSectionLine(std::string_view line, std::string_view before, std::string_view after) {
    const auto lineTokens = SectionTokens(line);
    const auto beforeTokens = SectionTokens(before);
    const auto afterTokens = SectionTokens(after);
    if (!lineTokens || !beforeTokens || !afterTokens || lineTokens->front().text != beforeTokens->front().text ||
        !Lacking(*lineTokens, *beforeTokens).empty())
        return std::nullopt;
    std::vector<SectionToken> removed = Lacking(*beforeTokens, *afterTokens);
    std::vector<SectionToken> added = Lacking(*afterTokens, *beforeTokens);
    const auto touches = [](const std::vector<SectionToken>& tokens) {
        return std::ranges::any_of(tokens, [](const SectionToken& t) { return IsPaired(t.key); });
    };
    if (touches(removed) || touches(added)) {
        // A value given alone would take the edited one: both are written.
        for (std::size_t i = 1; i < afterTokens->size(); ++i) {
            const SectionToken& token = (*afterTokens)[i];
            const auto same = [&token](const SectionToken& t) { return t.text == token.text; };
            if (!IsPaired(token.key) || std::ranges::any_of(added, same)) continue;
            added.push_back(token);
            removed.push_back(token);
        }
    }

    struct Edit {
        std::size_t begin;
        std::size_t end;
        std::string text;
    };
    std::vector<Edit> edits;
    const auto spelled = [&after](const SectionToken& t) {
        return std::string(after.substr(t.begin, t.end - t.begin));
    };
    const SectionToken& name = lineTokens->front();
    if (afterTokens->front().text != name.text) edits.push_back({name.begin, name.end, afterTokens->front().text});
    for (std::size_t i = 1; i < lineTokens->size(); ++i) {
        const SectionToken& token = (*lineTokens)[i];
        const auto gone = std::ranges::find(removed, token.text, &SectionToken::text);
        if (gone == removed.end()) continue;
        removed.erase(gone);
        const auto replacement = std::ranges::find(added, token.key, &SectionToken::key);
        if (replacement != added.end()) {
            // A value that stays, written again beside its pair, keeps its spelling.
            if (replacement->text != token.text) edits.push_back({token.begin, token.end, spelled(*replacement)});
            added.erase(replacement);
        } else {
            edits.push_back({(*lineTokens)[i - 1].end, token.end, ""});
        }
    }
    // The counts stand right behind the name, where KV1 reads them; the other values go at the end.
    std::string counts;
    std::string rest;
    for (const SectionToken& token : added) (token.key == kCountsKey ? counts : rest) += " " + spelled(token);
    const std::size_t end = lineTokens->back().end;
    if (end == name.end) {
        counts += rest;
        rest.clear();
    }
    if (!counts.empty()) edits.push_back({name.end, name.end, counts});
    if (!rest.empty()) edits.push_back({end, end, rest});

    // From the back, and at one place a deletion before an insertion.
    std::ranges::sort(
        edits, [](const Edit& a, const Edit& b) { return a.begin != b.begin ? a.begin > b.begin : a.end > b.end; });
    std::string merged(line);
    for (const Edit& edit : edits) merged.replace(edit.begin, edit.end - edit.begin, edit.text);
    return merged;
}

std::string MergeSectionGroupLine(std::string_view line, std::string_view before, std::string_view after) {
    if (line != before && StartsSection(Trimmed(line))) {
        if (std::optional<std::string> merged = MergedSectionLine(line, before, after)) return std::move(*merged);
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
