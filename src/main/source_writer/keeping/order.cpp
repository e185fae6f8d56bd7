#include <algorithm>
#include <cctype>

#include "main/source_writer/keeping/internal.h"

namespace kovra::app::keeping {
namespace {

/// A word that gives a value rather than a place: "Px=10", "W=108", "LZ(0".
bool IsValueWord(std::string_view word) {
    return word.find_first_of("=(") != std::string_view::npos;
}

std::string_view TextOf(std::string_view line, Word word) {
    return line.substr(word.begin, word.end - word.begin);
}

/// The depth of brackets behind `word`, `depth` before it: a bracketed group of values spans several words, and a
/// closing bracket that nothing opened is passed over.
int DepthAfter(int depth, std::string_view word) {
    for (const char c : word) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    return std::max(depth, 0);
}

/// The spans of a record line: the values in front of its place, the place, and what follows, each up to the words
/// that end it; nothing where the line begins with its place, or has no place behind its values.
struct Parts {
    std::size_t valuesBegin;
    std::size_t valuesEnd;  ///< the end of the last leading value
    std::size_t placeBegin;
    std::size_t placeEnd;
    std::size_t groups;  ///< the values in front, a bracket counted as one
};

std::optional<Parts> PartsOf(std::string_view line) {
    const std::vector<Word> words = WordsOf(line);
    if (words.empty() || !IsValueWord(TextOf(line, words.front())) ||
        Lower(line.substr(words.front().begin)).starts_with("floor("))
        return std::nullopt;
    Parts parts{words.front().begin, 0, 0, 0, 0};
    std::size_t w = 0;
    int depth = 0;
    for (; w < words.size(); ++w) {
        const std::string_view word = TextOf(line, words[w]);
        if (depth == 0 && !IsValueWord(word)) break;
        if (depth == 0) ++parts.groups;
        depth = DepthAfter(depth, word);
        parts.valuesEnd = words[w].end;
    }
    if (w == words.size() || depth != 0) return std::nullopt;
    parts.placeBegin = words[w].begin;
    for (; w < words.size(); ++w) {
        if (IsValueWord(TextOf(line, words[w]))) break;
        parts.placeEnd = words[w].end;
    }
    return parts;
}

/// The place of a line in the order composed: its words up to its first value.
std::string PlaceOf(std::string_view line) {
    std::string place;
    for (const Word word : WordsOf(line)) {
        const std::string_view text = TextOf(line, word);
        if (IsValueWord(text)) break;
        place.append(SameForm(text)) += ' ';
    }
    return place;
}

/// The line in composed order with `groups` of its values put back in front of its place, where it has as many.
std::optional<std::string> WithValuesInFront(std::string_view line, std::size_t groups) {
    const std::vector<Word> words = WordsOf(line);
    std::size_t w = 0;
    while (w < words.size() && !IsValueWord(TextOf(line, words[w]))) ++w;
    if (w == 0 || w == words.size()) return std::nullopt;
    const std::size_t placeBegin = words.front().begin;
    const std::size_t placeEnd = words[w - 1].end;
    const std::size_t valuesBegin = words[w].begin;
    std::size_t valuesEnd = valuesBegin;
    int depth = 0;
    for (std::size_t found = 0; w < words.size() && (found < groups || depth > 0); ++w) {
        if (depth == 0) ++found;
        depth = DepthAfter(depth, TextOf(line, words[w]));
        valuesEnd = words[w].end;
        if (found == groups && depth == 0) break;
    }
    if (depth != 0 || valuesEnd == valuesBegin) return std::nullopt;
    return std::string(line.substr(0, placeBegin)) + std::string(line.substr(valuesBegin, valuesEnd - valuesBegin)) +
           " " + std::string(line.substr(placeBegin, placeEnd - placeBegin)) + std::string(line.substr(valuesEnd));
}

}  // namespace

WordOrder InComposedOrder(const Lines& body) {
    WordOrder order{body, std::vector<std::size_t>(body.size(), 0)};
    for (std::size_t i = 0; i < body.size(); ++i) {
        const std::string& line = body[i];
        if (IsComment(line) || GoesOnWithLoad(line)) continue;
        const std::optional<Parts> parts = PartsOf(line);
        if (!parts) continue;
        order.lines[i] =
            line.substr(0, parts->valuesBegin) + line.substr(parts->placeBegin, parts->placeEnd - parts->placeBegin) +
            " " + line.substr(parts->valuesBegin, parts->valuesEnd - parts->valuesBegin) + line.substr(parts->placeEnd);
        order.moved[i] = parts->groups;
    }
    return order;
}

Lines InTypedOrder(const Lines& merged, const Lines& file, const WordOrder& order) {
    Lines lines = merged;
    std::vector<bool> left(file.size(), false);
    for (std::size_t i = 0; i < file.size(); ++i) {
        left[i] = order.moved[i] > 0 && std::ranges::find(merged, order.lines[i]) == merged.end();
    }
    for (std::string& line : lines) {
        if (IsComment(line)) continue;
        const auto typed = std::ranges::find(order.lines, line);
        if (typed != order.lines.end()) {
            line = file[static_cast<std::size_t>(typed - order.lines.begin())];
            continue;
        }
        // An edited line takes the order of the one line of its place that the file typed so.
        const std::string place = PlaceOf(line);
        std::optional<std::size_t> from;
        for (std::size_t i = 0; i < file.size(); ++i) {
            if (!left[i] || PlaceOf(order.lines[i]) != place) continue;
            if (from) {
                from.reset();
                break;
            }
            from = i;
        }
        if (!from) continue;
        if (std::optional<std::string> inFront = WithValuesInFront(line, order.moved[*from])) line = *inFront;
    }
    return lines;
}

}  // namespace kovra::app::keeping
