#include "main/source_writer/member_section_keeping.h"

#include <array>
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

}  // namespace

std::optional<Lines> MemberSectionInNewUnits(const Section& file, const Section* base, const Section& now) {
    if (!file.id.starts_with("member section#") || base == nullptr) return std::nullopt;
    const std::string read = UnitsOf(base->title);
    // A file in other units than its composition: a word kept from it would be a number of those other units.
    if (read == UnitsOf(now.title) || UnitsOf(file.title) != read) return std::nullopt;
    return MergeGroups(file.body, base->body, now.body);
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
