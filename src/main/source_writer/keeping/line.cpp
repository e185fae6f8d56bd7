#include "main/source_writer/keeping/internal.h"

// The merge of an edit into one line of the file: word by word where the line holds the words of the composition,
// in another order where its reader takes them in any order, and through a change of units in the words the line
// spells them in.

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <ranges>

#include "shared/text/exact_number_text.h"
#include "shared/text/number_scan.h"

namespace kovra::app::keeping {
namespace {

/// The changes that turn one line into another, made word by word in a third line that holds the first's words.
class WordMerge {
public:
    /// With `completedStay`, words of `before` that the line lacks are left out of it, changed or not.
    WordMerge(std::string_view line, std::string_view before, std::string_view after, bool completedStay = false)
        : line_(line),
          before_(before),
          after_(after),
          lineWords_(WordsOf(line)),
          beforeWords_(WordsOf(before)),
          afterWords_(WordsOf(after)),
          completedStay_(completedStay) {
        inLine_ = PairInOrder(std::ssize(beforeWords_), std::ssize(lineWords_), [this](int i, int j) {
            return SameWord(Of(before_, beforeWords_[i]), Of(line_, lineWords_[j]));
        });
        kept_ = PairInOrder(std::ssize(beforeWords_), std::ssize(afterWords_), [this](int i, int j) {
            return Of(before_, beforeWords_[i]) == Of(after_, afterWords_[j]);
        });
    }

    /// Whether every word of the line is one of `before`.
    bool LineWithin() const {
        return std::ranges::all_of(std::views::iota(0, static_cast<int>(lineWords_.size())),
                                   [this](int j) { return std::ranges::find(inLine_, j) != inLine_.end(); });
    }

    /// The line with the changes; nothing where a changed word is not in it.
    std::optional<std::string> Run() const {
        std::vector<Edit> edits;
        int i = 0;
        int j = 0;
        while (i <= std::ssize(beforeWords_)) {
            int nextI = i;
            while (nextI < std::ssize(beforeWords_) && kept_[nextI] < 0) ++nextI;
            const int nextJ = nextI < std::ssize(beforeWords_) ? kept_[nextI] : static_cast<int>(afterWords_.size());
            if (!EditStretch(i, nextI, Joined(j, nextJ), edits)) return std::nullopt;
            if (nextI >= std::ssize(beforeWords_)) break;
            i = nextI + 1;
            j = nextJ + 1;
        }
        std::string merged(line_);
        std::ranges::sort(edits, [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
        for (const Edit& edit : edits) merged.replace(edit.begin, edit.end - edit.begin, edit.text);
        return merged;
    }

private:
    struct Edit {
        std::size_t begin;
        std::size_t end;
        std::string text;
    };

    static std::string_view Of(std::string_view text, Word w) { return text.substr(w.begin, w.end - w.begin); }

    /// The words of `after` from `j` up to `end`, parted by a space.
    std::string Joined(int j, int end) const {
        std::string joined;
        for (int k = j; k < end; ++k) joined += (joined.empty() ? "" : " ") + std::string(Of(after_, afterWords_[k]));
        return joined;
    }

    /// The edit that puts `inserted` in place of the words of `before` from `i` up to `end`; false where the words
    /// are not in the line, or do not stand together there.
    bool EditStretch(int i, int end, const std::string& inserted, std::vector<Edit>& edits) const {
        const bool lacked = std::all_of(inLine_.begin() + i, inLine_.begin() + end, [](int j) { return j < 0; });
        if (completedStay_ && end > i && lacked) return true;
        if (end > i) {
            for (int k = i; k < end; ++k) {
                if (inLine_[k] < 0 || (k > i && inLine_[k] != inLine_[k - 1] + 1)) return false;
            }
            const Word first = lineWords_[inLine_[i]];
            const Word last = lineWords_[inLine_[end - 1]];
            if (inserted.empty()) {
                const std::size_t begin = inLine_[i] > 0 ? lineWords_[inLine_[i] - 1].end : first.begin;
                edits.push_back({begin, last.end, ""});
            } else {
                edits.push_back({first.begin, last.end, inserted});
            }
        } else if (!inserted.empty()) {
            if (i > 0 && inLine_[i - 1] >= 0) {
                const std::size_t at = lineWords_[inLine_[i - 1]].end;
                edits.push_back({at, at, ' ' + inserted});
            } else if (i < std::ssize(beforeWords_) && inLine_[i] >= 0) {
                const std::size_t at = lineWords_[inLine_[i]].begin;
                edits.push_back({at, at, inserted + ' '});
            } else {
                return false;
            }
        }
        return true;
    }

    std::string_view line_;
    std::string_view before_;
    std::string_view after_;
    std::vector<Word> lineWords_;
    std::vector<Word> beforeWords_;
    std::vector<Word> afterWords_;
    std::vector<int> inLine_;  ///< the word of the line that holds each word of `before`
    std::vector<int> kept_;    ///< the word of `after` that each word of `before` stays as
    bool completedStay_ = false;
};

/// A keyword or value of a member line: a word, or the words of one pair of parentheses ("r(0.2 0)").
struct Token {
    std::size_t begin;
    std::size_t end;
    std::string text;  ///< its words in the same form, parted by a blank
};

std::vector<Token> TokensOf(std::string_view line) {
    std::vector<Token> tokens;
    int depth = 0;
    for (const Word word : WordsOf(line)) {
        const std::string_view text = line.substr(word.begin, word.end - word.begin);
        if (depth > 0) {
            tokens.back().end = word.end;
            tokens.back().text.append(" ").append(SameForm(text));
        } else {
            tokens.push_back({word.begin, word.end, SameForm(text)});
        }
        depth = std::max(0, depth + static_cast<int>(std::ranges::count(text, '(')) -
                                static_cast<int>(std::ranges::count(text, ')')));
    }
    return tokens;
}

/// The tokens whose order KV1 reads: section references, and keywords that the line gives more than once (the
/// offsets of each end, the terms of a damper, the nodes of a cable), in their order.
std::vector<std::string> OrderedTokens(const std::vector<Token>& tokens) {
    std::vector<std::string> ordered;
    for (const Token& token : tokens) {
        const std::string_view key = TokenKey(token.text);
        const auto sameKey = std::ranges::count_if(tokens, [key](const Token& t) { return TokenKey(t.text) == key; });
        if (IsSectionToken(token.text) || sameKey > 1) ordered.push_back(token.text);
    }
    return ordered;
}

/// Whether the tokens whose order KV1 reads stand in the merged line as they stand in `after`, of those that both
/// hold: the line may hold words that the composition leaves out.
bool KeepsOrder(std::string_view merged, std::string_view after) {
    const std::vector<std::string> mergedOrder = OrderedTokens(TokensOf(merged));
    const std::vector<std::string> afterOrder = OrderedTokens(TokensOf(after));
    const auto inBoth = [](const std::vector<std::string>& tokens, const std::vector<std::string>& other) {
        std::vector<std::string> both;
        std::ranges::copy_if(tokens, std::back_inserter(both),
                             [&other](const std::string& t) { return std::ranges::find(other, t) != other.end(); });
        return both;
    };
    return inBoth(mergedOrder, afterOrder) == inBoth(afterOrder, mergedOrder);
}

/// The edit from `before` to `after` made in a member line that holds the tokens of `before` in another order, as
/// KV1 reads them in any order: each changed token in the place of the line's, a new one beside the line's token that
/// it follows in `after`. Nothing where the line's tokens are not those of `before`, a token stands twice, or the
/// tokens whose order KV1 reads would come in another order than in `after`.
std::optional<std::string> ReorderedMerge(std::string_view line, std::string_view before, std::string_view after) {
    const std::vector<Token> lineTokens = TokensOf(line);
    const std::vector<Token> beforeTokens = TokensOf(before);
    const std::vector<Token> afterTokens = TokensOf(after);
    if (lineTokens.size() != beforeTokens.size() || lineTokens.empty()) return std::nullopt;
    // The token of the line that holds each token of `before`.
    std::vector<int> inLine(beforeTokens.size(), -1);
    std::vector<bool> taken(lineTokens.size(), false);
    for (std::size_t b = 0; b < beforeTokens.size(); ++b) {
        for (std::size_t l = 0; l < lineTokens.size(); ++l) {
            if (lineTokens[l].text != beforeTokens[b].text) continue;
            if (taken[l] || inLine[b] >= 0) return std::nullopt;
            inLine[b] = static_cast<int>(l);
            taken[l] = true;
        }
        if (inLine[b] < 0) return std::nullopt;
    }
    const std::vector<int> kept = PairInOrder(std::ssize(beforeTokens), std::ssize(afterTokens), [&](int i, int j) {
        return beforeTokens[i].text == afterTokens[j].text;
    });
    struct Edit {
        std::size_t begin;
        std::size_t end;
        std::string text;
    };
    std::vector<Edit> edits;
    const auto spelled = [&](int j, int end) {
        std::string text;
        for (int k = j; k < end; ++k) {
            const Token& token = afterTokens[k];
            text.append(text.empty() ? "" : " ").append(after.substr(token.begin, token.end - token.begin));
        }
        return text;
    };
    int i = 0;
    int j = 0;
    while (i <= std::ssize(beforeTokens)) {
        int nextI = i;
        while (nextI < std::ssize(beforeTokens) && kept[nextI] < 0) ++nextI;
        const int nextJ = nextI < std::ssize(beforeTokens) ? kept[nextI] : static_cast<int>(afterTokens.size());
        const std::string inserted = spelled(j, nextJ);
        if (nextI > i) {
            for (int k = i + 1; k < nextI; ++k) {
                if (inLine[k] != inLine[k - 1] + 1) return std::nullopt;
            }
            const Token& first = lineTokens[inLine[i]];
            const Token& last = lineTokens[inLine[nextI - 1]];
            const std::size_t begin = inserted.empty() && inLine[i] > 0 ? lineTokens[inLine[i] - 1].end : first.begin;
            edits.push_back({inserted.empty() ? begin : first.begin, last.end, inserted});
        } else if (!inserted.empty()) {
            if (i > 0) {
                const std::size_t at = lineTokens[inLine[i - 1]].end;
                edits.push_back({at, at, ' ' + inserted});
            } else {
                const std::size_t at = lineTokens[inLine[0]].begin;
                edits.push_back({at, at, inserted + ' '});
            }
        }
        if (nextI >= std::ssize(beforeTokens)) break;
        i = nextI + 1;
        j = nextJ + 1;
    }
    std::ranges::sort(edits, [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
    std::string merged(line);
    for (std::size_t e = 0; e < edits.size(); ++e) {
        // Two edits at one place, or overlapping: the line cannot say them apart.
        if (e > 0 && (edits[e].end > edits[e - 1].begin || edits[e].begin == edits[e - 1].begin)) return std::nullopt;
        merged.replace(edits[e].begin, edits[e].end - edits[e].begin, edits[e].text);
    }
    std::vector<Token> mergedTokens = TokensOf(merged);
    std::vector<std::string> mergedTexts;
    std::vector<std::string> afterTexts;
    for (const Token& token : mergedTokens) mergedTexts.push_back(token.text);
    for (const Token& token : afterTokens) afterTexts.push_back(token.text);
    std::ranges::sort(mergedTexts);
    std::ranges::sort(afterTexts);
    if (mergedTexts != afterTexts || OrderedTokens(mergedTokens) != OrderedTokens(afterTokens)) return std::nullopt;
    return merged;
}

/// A word "key=value".
struct Keyed {
    std::string_view key;
    std::string_view value;
};

std::optional<Keyed> KeyedOf(std::string_view word) {
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    return Keyed{word.substr(0, equals), word.substr(equals + 1)};
}

/// The places of the numbers of a word that stand apart from names, as `SameForm` tells them.
std::vector<std::pair<std::size_t, std::size_t>> NumbersIn(std::string_view word) {
    const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::vector<std::pair<std::size_t, std::size_t>> numbers;
    for (std::size_t at = 0; at < word.size();) {
        double value = 0;
        const auto [end, error] = std::from_chars(word.data() + at, word.data() + word.size(), value);
        const auto length = static_cast<std::size_t>(end - (word.data() + at));
        const bool apart = (at == 0 || !isName(word[at - 1])) && error == std::errc() && length > 0 &&
                           (at + length == word.size() || !isName(word[at + length]));
        if (!apart) {
            ++at;
            continue;
        }
        numbers.emplace_back(at, at + length);
        at += length;
    }
    return numbers;
}

/// The places of the numbers of a line that stand apart from names, and what stands between them.
struct NumberPlaces {
    std::vector<std::pair<std::size_t, std::size_t>> places;
    std::string rest;
};

NumberPlaces NumberPlacesOf(std::string_view line) {
    NumberPlaces numbers{NumbersIn(line), {}};
    std::size_t from = 0;
    for (const auto& [begin, end] : numbers.places) {
        numbers.rest.append(line.substr(from, begin - from)).append("\x01");
        from = end;
    }
    numbers.rest.append(line.substr(from));
    return numbers;
}

std::vector<std::string> NumberTexts(std::string_view word) {
    std::vector<std::string> texts;
    for (const auto& [begin, end] : NumbersIn(word)) texts.push_back(SameForm(word.substr(begin, end - begin)));
    return texts;
}

/// The words of `before` that a word of the line holds with the same numbers but spells otherwise ("X(400" for
/// "XY(400"), and their words in `after`, spelled as in the line with the numbers of `after`.
void SpelledAsInLine(const std::vector<std::string>& line, std::vector<std::string>& from,
                     std::vector<std::string>& to) {
    const std::vector<int> pairs = PairInOrder(std::ssize(line), std::ssize(from), [&](int j, int i) {
        if (SameWord(line[j], from[i])) return true;
        const std::vector<std::string> numbers = NumberTexts(line[j]);
        return !numbers.empty() && numbers == NumberTexts(from[i]);
    });
    for (int j = 0; j < std::ssize(line); ++j) {
        const int i = pairs[j];
        if (i < 0 || SameWord(line[j], from[i])) continue;
        const auto places = NumbersIn(line[j]);
        const auto converted = NumbersIn(to[i]);
        if (places.size() != converted.size()) continue;
        std::string spelled = line[j];
        for (std::size_t k = places.size(); k-- > 0;) {
            spelled.replace(places[k].first, places[k].second - places[k].first,
                            to[i].substr(converted[k].first, converted[k].second - converted[k].first));
        }
        from[i] = line[j];
        to[i] = std::move(spelled);
    }
}

/// The numbers of a text as typed, where the reader held the values of `read` and the change of units made them those
/// of `converted`: a number that the reader took as typed is the converted one; one that it took otherwise ("thickness
/// 0.2" where the bearing's HD gives the rubber 0.25) is the typed one scaled by the ratio that the reader's value
/// took, to the file's precision and in the typed number's form. `signSettled` where the reader took a number with the
/// other sign, which is left as converted. Nothing where the texts differ in words, or a value read as 0 was typed
/// otherwise.
struct TypedNumbers {
    std::string text;
    bool scaled = false;
    bool signSettled = false;
};

std::optional<TypedNumbers> TypedNumbersConverted(std::string_view typed, std::string_view read,
                                                  std::string_view converted) {
    const NumberPlaces typedNumbers = NumberPlacesOf(typed);
    const NumberPlaces readNumbers = NumberPlacesOf(read);
    const auto convertedPlaces = NumbersIn(converted);
    if (typedNumbers.rest != readNumbers.rest || typedNumbers.places.size() != convertedPlaces.size())
        return std::nullopt;
    const auto text = [](std::string_view word, std::pair<std::size_t, std::size_t> at) {
        return word.substr(at.first, at.second - at.first);
    };
    TypedNumbers numbers{std::string(typed)};
    for (std::size_t k = typedNumbers.places.size(); k-- > 0;) {
        const auto [begin, end] = typedNumbers.places[k];
        const std::optional<double> value = ReadNumber<double>(text(typed, typedNumbers.places[k]));
        const std::optional<double> was = ReadNumber<double>(text(read, readNumbers.places[k]));
        const std::optional<double> is = ReadNumber<double>(text(converted, convertedPlaces[k]));
        if (!value || !was || !is) return std::nullopt;
        const auto typedValue = static_cast<float>(*value);
        const auto readValue = static_cast<float>(*was);
        const bool otherSign = typedValue != readValue && typedValue == -readValue;
        numbers.signSettled = numbers.signSettled || otherSign;
        if (typedValue == readValue || otherSign) {
            numbers.text.replace(begin, end - begin, text(converted, convertedPlaces[k]));
            continue;
        }
        if (*was == 0) return std::nullopt;
        // The reader's float values give the ratio to about the file's precision.
        const double exact = *value * (*is / *was);
        const auto rounded =
            static_cast<float>(ReadNumber<double>(fmt::format("{:.{}e}", exact, kFileDigits - 1)).value_or(exact));
        numbers.text.replace(
            begin, end - begin,
            NumberInFormOf(rounded, text(typed, typedNumbers.places[k])).value_or(FormatExactNumber(rounded)));
        numbers.scaled = true;
    }
    return numbers;
}

/// A word of the line that holds a number the reader took otherwise than typed, converted by `TypedNumbersConverted`;
/// nothing where no number of it was scaled, or the reader settled a sign, which the file keeps otherwise.
std::optional<std::string> TypedValueScaled(std::string_view typed, std::string_view read, std::string_view converted) {
    std::optional<TypedNumbers> numbers = TypedNumbersConverted(typed, read, converted);
    if (!numbers || !numbers->scaled || numbers->signSettled) return std::nullopt;
    return std::move(numbers->text);
}

/// The line, which differs from `before` in its numbers alone, with each of them that the reader took otherwise than
/// typed (a rubber thickness that the bearing gives) converted as its value read was: the value read is not the user's
/// to write. A sign that the reader settled takes the converted value as composed, to which the forms of the file give
/// the typed sign back. Nothing where the line differs in words, or a value read as 0 was typed otherwise.
std::optional<std::string> TypedValuesConverted(std::string_view line, std::string_view before,
                                                std::string_view after) {
    if (NumberPlacesOf(before).rest != NumberPlacesOf(after).rest) return std::nullopt;
    std::optional<TypedNumbers> numbers = TypedNumbersConverted(line, before, after);
    if (!numbers) return std::nullopt;
    return std::move(numbers->text);
}

/// The words of `before` that the line holds in its place with another number, which the reader gave the value, and
/// their words in `after`, the line's word scaled as the reader's was.
void TypedValuesScaled(const std::vector<std::string>& line, std::vector<std::string>& from,
                       std::vector<std::string>& to) {
    const std::vector<int> pairs =
        PairInOrder(std::ssize(line), std::ssize(from), [&](int j, int i) { return SameWord(line[j], from[i]); });
    // A word alone between the same paired neighbours on both sides is the same item's.
    int previousJ = -1;
    int previousI = -1;
    for (int j = 0; j <= std::ssize(line); ++j) {
        if (j < std::ssize(line) && pairs[j] < 0) continue;
        const int i = j < std::ssize(line) ? pairs[j] : static_cast<int>(from.size());
        if (j - previousJ == 2 && i - previousI == 2) {
            const auto k = static_cast<std::size_t>(previousI + 1);
            if (std::optional<std::string> scaled = TypedValueScaled(line[previousJ + 1], from[k], to[k])) {
                from[k] = line[previousJ + 1];
                to[k] = std::move(*scaled);
            }
        }
        previousJ = j;
        previousI = i;
    }
}

/// `before` and `after`, whose words a change of units left in their places, with the words that one word of the
/// line gives together ("W=108" for "Wx=108 Wy=108": its key and one letter, its value) made that word, where they
/// all change to one value.
std::pair<std::string, std::string> CollectiveWords(std::string_view line, std::string_view before,
                                                    std::string_view after) {
    const auto texts = [](std::string_view text) {
        std::vector<std::string> words;
        for (const Word w : WordsOf(text)) words.emplace_back(text.substr(w.begin, w.end - w.begin));
        return words;
    };
    std::vector<std::string> from = texts(before);
    std::vector<std::string> to = texts(after);
    if (from.size() != to.size()) return {std::string(before), std::string(after)};
    for (const std::string& word : texts(line)) {
        const std::optional<Keyed> typed = KeyedOf(word);
        if (!typed || std::ranges::any_of(from, [&](const std::string& w) { return SameWord(w, word); })) continue;
        std::vector<std::size_t> given;
        for (std::size_t i = 0; i < from.size(); ++i) {
            const std::optional<Keyed> one = KeyedOf(from[i]);
            if (one && one->key.size() == typed->key.size() + 1 && one->key.starts_with(typed->key) &&
                SameWord(one->value, typed->value))
                given.push_back(i);
        }
        if (given.size() < 2) continue;
        const std::optional<Keyed> first = KeyedOf(to[given.front()]);
        const bool alike = std::ranges::all_of(given, [&](std::size_t i) {
            const std::optional<Keyed> other = KeyedOf(to[i]);
            return first && other && other->value == first->value;
        });
        if (!alike) continue;
        const std::string converted = fmt::format("{}={}", typed->key, first->value);
        from[given.front()] = word;
        to[given.front()] = converted;
        for (std::size_t k = given.size(); k-- > 1;) {
            from.erase(from.begin() + static_cast<std::ptrdiff_t>(given[k]));
            to.erase(to.begin() + static_cast<std::ptrdiff_t>(given[k]));
        }
    }
    SpelledAsInLine(texts(line), from, to);
    TypedValuesScaled(texts(line), from, to);
    const auto joined = [](const std::vector<std::string>& words) {
        std::string text;
        for (const std::string& word : words) text.append(text.empty() ? "" : " ").append(word);
        return text;
    };
    return {joined(from), joined(to)};
}

}  // namespace

std::string_view TokenKey(std::string_view text) {
    return text.substr(0, std::min(text.find_first_of("0123456789(=-"), text.size()));
}

bool IsSectionToken(std::string_view text) {
    if (text.size() < 3 || text[0] != 'S' || text[1] < 'A' || text[1] > 'Z') return false;
    if (std::string_view("ELMPSU").find(text[1]) != std::string_view::npos) return false;
    return std::ranges::all_of(text, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

std::optional<std::string> MergedWords(std::string_view line, std::string_view before, std::string_view after) {
    if (line == before) return std::string(after);
    return WordMerge(line, before, after).Run();
}

std::string MergeLineInUnits(std::string_view line, std::string_view before, std::string_view after) {
    if (line == before) return std::string(after);
    if (std::optional<std::string> converted = TypedValuesConverted(line, before, after)) return std::move(*converted);
    const bool oneLine = std::ranges::count(line, '\n') == 0 && std::ranges::count(before, '\n') == 0 &&
                         std::ranges::count(after, '\n') == 0;
    if (!oneLine) return MergeLine(line, before, after);
    const auto [from, to] = CollectiveWords(line, before, after);
    // A line that spells a value in words of its own takes the change in the words it shares with the composition,
    // spelled as it spells them (the offsets of both ends in one group beside a reference vector as typed), else the
    // composition.
    if (const WordMerge spelled(line, from, to); !spelled.LineWithin()) {
        if (std::optional<std::string> merged = spelled.Run()) return std::move(*merged);
        return MergeLine(line, before, after);
    }
    return WordMerge(line, from, to, true).Run().value_or(std::string(after));
}

namespace {

/// The line with its numbers in the forms of the file's line that differs from it only in them: a value that stays,
/// to the file's precision, as the file gives it, one that changed as it would have been typed there. Where the
/// composition of the file as read gives a number of the file with the other sign, the reader settled its sign, and the
/// file keeps its own, whether the line's number has the sign composed or already the file's.
std::string InFormsOfLine(std::string_view line, const NumberPlaces& numbers, std::string_view fileLine,
                          const NumberPlaces& fileNumbers, const std::optional<std::string_view>& readLine,
                          const NumberPlaces* readNumbers) {
    const auto numberAt = [](std::string_view text, const NumberPlaces& places, std::size_t k) {
        return ReadNumber<float>(text.substr(places.places[k].first, places.places[k].second - places.places[k].first));
    };
    std::string spelled(line);
    for (std::size_t k = numbers.places.size(); k-- > 0;) {
        const auto [begin, end] = numbers.places[k];
        const auto [fileBegin, fileEnd] = fileNumbers.places[k];
        const std::string_view typed = fileLine.substr(fileBegin, fileEnd - fileBegin);
        std::optional<float> value = ReadNumber<float>(line.substr(begin, end - begin));
        const std::optional<float> typedValue = ReadNumber<float>(typed);
        if (!value || !typedValue) continue;
        if (readNumbers != nullptr && *typedValue != 0 && numberAt(*readLine, *readNumbers, k) == -*typedValue &&
            std::signbit(*value) != std::signbit(*typedValue))
            value = -*value;
        // A value of a kind that the change leaves may come out of the product of two converted values a float off
        // (a weight from a mass and the gravity acceleration): it is the value typed to the file's precision.
        if (std::abs(double{*typedValue} - double{*value}) <= kFilePrecision * std::abs(double{*typedValue})) {
            spelled.replace(begin, end - begin, typed);
        } else if (const std::optional<std::string> form = NumberInFormOf(*value, typed)) {
            spelled.replace(begin, end - begin, *form);
        }
    }
    return spelled;
}

}  // namespace

Lines InFormsOfFile(const Lines& merged, const Lines& file, const Lines& read) {
    const auto placesOf = [](const Lines& lines) {
        std::vector<NumberPlaces> places;
        for (const std::string& line : lines) places.push_back(NumberPlacesOf(line));
        return places;
    };
    const std::vector<NumberPlaces> numbers = placesOf(merged);
    const std::vector<NumberPlaces> fileNumbers = placesOf(file);
    const std::vector<NumberPlaces> readNumbers = placesOf(read);
    const auto sameForm = [](const std::vector<NumberPlaces>& a, const std::vector<NumberPlaces>& b) {
        return [&a, &b](int i, int j) { return !a[i].places.empty() && a[i].rest == b[j].rest; };
    };
    const std::vector<int> partner = PairInOrder(std::ssize(merged), std::ssize(file), sameForm(numbers, fileNumbers));
    const std::vector<int> readOf = PairInOrder(std::ssize(file), std::ssize(read), sameForm(fileNumbers, readNumbers));
    Lines lines = merged;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int j = partner[i];
        if (j < 0 || lines[i] == file[j]) continue;
        const int r = readOf[j];
        lines[i] = InFormsOfLine(lines[i], numbers[i], file[j], fileNumbers[j],
                                 r >= 0 ? std::optional<std::string_view>(read[r]) : std::nullopt,
                                 r >= 0 ? &readNumbers[r] : nullptr);
    }
    return lines;
}

std::optional<std::string> SaidInWords(std::string_view line, const std::vector<WordChange>& changes) {
    std::optional<std::string> said;
    for (const WordChange& change : changes) {
        std::optional<std::string> merged = change.before == change.after
                                                ? std::optional<std::string>(line)
                                                : MergedWords(line, change.before, change.after);
        if (!merged || (said && *said != *merged)) return std::nullopt;
        said = std::move(merged);
    }
    if (said && *said == line) return std::nullopt;
    return said;
}

namespace {

/// Whether a token of a member line that the composition spells otherwise stands for the composition's tokens of its
/// keyword, and the edit leaves those as they were: the vector typed "x(0 0 1)" where the composition gives the
/// direction across the line that KV1 derived from it, or the offsets of both ends in one group. Then the line's words
/// still say what the member is.
bool StandsForUnchangedTokens(const Token& token, const std::vector<Token>& before, const std::vector<Token>& after) {
    const std::string_view key = TokenKey(token.text);
    if (key.empty()) return false;
    const auto ofKey = [key](const std::vector<Token>& tokens) {
        std::vector<std::string> texts;
        for (const Token& t : tokens) {
            if (TokenKey(t.text) == key) texts.push_back(t.text);
        }
        return texts;
    };
    const std::vector<std::string> was = ofKey(before);
    return !was.empty() && was == ofKey(after);
}

}  // namespace

std::string MergeMemberLine(std::string_view line, std::string_view before, std::string_view after) {
    if (line == before) return std::string(after);
    const std::vector<Word> words = WordsOf(line);
    const std::vector<Word> composed = WordsOf(before);
    const auto inBefore = [&](std::string_view word) {
        return std::ranges::any_of(composed,
                                   [&](Word w) { return SameWord(word, before.substr(w.begin, w.end - w.begin)); });
    };
    const std::vector<Token> lineTokens = TokensOf(line);
    const std::vector<Token> beforeTokens = TokensOf(before);
    const std::vector<Token> afterTokens = TokensOf(after);
    const auto tokenOf = [&lineTokens](Word word) {
        return std::ranges::find_if(lineTokens,
                                    [word](const Token& t) { return t.begin <= word.begin && word.end <= t.end; });
    };
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string_view word = line.substr(words[k].begin, words[k].end - words[k].begin);
        // The mark of a line going on with the member above stands before its first word.
        const bool marked = k == 0 && word.size() > 1 && (word.front() == '/' || word.front() == '\\');
        if (inBefore(word) || (marked && inBefore(word.substr(1)))) continue;
        const auto token = tokenOf(words[k]);
        if (token != lineTokens.end() && StandsForUnchangedTokens(*token, beforeTokens, afterTokens)) continue;
        return std::string(after) + std::string(line.substr(words.back().end));
    }
    return MergeLine(line, before, after, true);
}

std::string MergeLine(std::string_view line, std::string_view before, std::string_view after, bool anyOrder) {
    if (line == before) return std::string(after);
    // A record of several lines takes the edit word by word only while its lines stay as many.
    const auto breaks = [](std::string_view text) { return std::ranges::count(text, '\n'); };
    if (breaks(line) != breaks(before) || breaks(before) != breaks(after)) return std::string(after);
    // A word put in beside its neighbour in the composition may come before a section reference that it follows
    // there, where the line holds its words in another order.
    std::optional<std::string> merged = WordMerge(line, before, after).Run();
    if (merged && (!anyOrder || KeepsOrder(*merged, after))) return std::move(*merged);
    if (anyOrder) {
        if (std::optional<std::string> reordered = ReorderedMerge(line, before, after)) return std::move(*reordered);
    }
    return std::string(after);
}

}  // namespace kovra::app::keeping
