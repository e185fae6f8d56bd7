#include "main/source_writer/keeping/internal.h"

#include <array>
#include <map>

namespace kovra::app::keeping {
namespace {

/// The floor factors that KV1 completes for every floor, from the levels and weights, while no floor line gives one.
constexpr std::array<std::string_view, 2> kCompletedFactors{"lf=", "df="};

struct FloorWords {
    std::string_view floor;
    std::optional<std::string_view> factor;  ///< the word that gives the factor
};

std::optional<FloorWords> FloorWordsOf(std::string_view line, std::string_view lead) {
    if (IsComment(line)) return std::nullopt;
    const std::vector<Word> words = WordsOf(line);
    if (words.empty()) return std::nullopt;
    FloorWords floor{line.substr(words.front().begin, words.front().end - words.front().begin), std::nullopt};
    for (const Word word : words) {
        const std::string_view text = line.substr(word.begin, word.end - word.begin);
        if (Lower(text).starts_with(lead)) floor.factor = text;
    }
    return floor;
}

/// The factor word of each floor of a composed body.
std::map<std::string_view, std::optional<std::string_view>> FactorsOf(const Lines& body, std::string_view lead) {
    std::map<std::string_view, std::optional<std::string_view>> factors;
    for (const std::string& line : body) {
        if (const std::optional<FloorWords> floor = FloorWordsOf(line, lead)) factors[floor->floor] = floor->factor;
    }
    return factors;
}

/// The word of the line that gives the factor; nothing where none does.
std::optional<Word> FactorWord(std::string_view line, std::string_view lead) {
    for (const Word word : WordsOf(line)) {
        if (Lower(line.substr(word.begin, word.end - word.begin)).starts_with(lead)) return word;
    }
    return std::nullopt;
}

}  // namespace

Lines AsNormalised(const Lines& file, const Lines& base, std::vector<TypedFactor>& typed) {
    Lines lines = file;
    for (const std::string_view lead : kCompletedFactors) {
        const auto normalised = FactorsOf(base, lead);
        for (std::string& line : lines) {
            const std::optional<FloorWords> floor = FloorWordsOf(line, lead);
            if (!floor || !floor->factor) continue;
            const auto read = normalised.find(floor->floor);
            if (read == normalised.end() || !read->second || SameWord(*floor->factor, *read->second)) continue;
            const Word word = *FactorWord(line, lead);
            typed.push_back({std::string(floor->floor), std::string(*read->second), std::string(*floor->factor)});
            line.replace(word.begin, word.end - word.begin, *read->second);
        }
    }
    return lines;
}

Lines WithTypedFactors(const Lines& merged, const Lines& base, const Lines& now,
                       const std::vector<TypedFactor>& typed) {
    if (typed.empty()) return merged;
    // KV1 normalises the factors of all floors together: a factor edited, come or gone changes the scale of all, which
    // the normalised words of every floor then give.
    for (const std::string_view lead : kCompletedFactors) {
        if (FactorsOf(base, lead) != FactorsOf(now, lead)) return merged;
    }
    Lines lines = merged;
    for (std::string& line : lines) {
        const std::optional<FloorWords> floor = FloorWordsOf(line, "");
        if (!floor) continue;
        for (const TypedFactor& factor : typed) {
            if (factor.floor != floor->floor) continue;
            for (const Word word : WordsOf(line)) {
                if (line.substr(word.begin, word.end - word.begin) != factor.normalised) continue;
                line.replace(word.begin, word.end - word.begin, factor.typed);
                break;
            }
        }
    }
    return lines;
}

Lines WithCompletedFactors(const Lines& file, const Lines& base, const Lines& now) {
    Lines lines = file;
    for (const std::string_view lead : kCompletedFactors) {
        const bool typed = std::ranges::any_of(file, [lead](const std::string& line) {
            const std::optional<FloorWords> floor = FloorWordsOf(line, lead);
            return floor && floor->factor;
        });
        const auto completed = FactorsOf(base, lead);
        const auto given = FactorsOf(now, lead);
        const auto edited = [&given](const auto& floor) {
            const auto other = given.find(floor.first);
            return other != given.end() && other->second != floor.second;
        };
        // A floor added or removed changes no factor: KV1 completes them all again. An edited floor takes the
        // completed word in any case, for the edit to change it in place.
        const bool writeAll = !typed && std::ranges::any_of(completed, edited);
        for (std::string& line : lines) {
            const std::optional<FloorWords> floor = FloorWordsOf(line, lead);
            if (!floor || floor->factor) continue;
            const auto factor = completed.find(floor->floor);
            if (factor == completed.end() || !factor->second || !(writeAll || edited(*factor))) continue;
            const std::size_t end = WordsOf(line).back().end;
            line.insert(end, " " + std::string(*factor->second));
        }
    }
    return lines;
}

}  // namespace kovra::app::keeping
