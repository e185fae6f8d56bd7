#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

// Finding and reading numbers in free text. A "position" is the rest of the text from there on.
namespace kovra {

/// Whether the text begins with an optional sign, an optional point and a digit.
bool StartsWithNumber(std::string_view text);

/// The position of the next number (its sign, point or first digit); empty when there is none.
std::string_view SkipToNumber(std::string_view text);

/// The position behind the number that the text begins with. An exponent is passed only when it has a sign.
std::string_view SkipNumber(std::string_view text);

/// A number that was read, and the position behind its last character.
template <typename T>
struct Scanned {
    T value{};
    std::string_view rest;
};

/// The decimal number at the very start of the text, with its exponent if it has one.
std::optional<Scanned<double>> ScanDouble(std::string_view text);

/// Whether what stands right behind the last character of a number goes on with it, so that the whole is no number:
/// the "abc" of "3abc", the "m" of "9.8m", the ".3" of "1.2.3". A blank, a sign, a bracket or a comma does not.
bool JoinsJunk(std::string_view behindNumber);

/// Whether an "=" or ":" among the first `length` characters of the text is followed by a word, which it then
/// assigns in place of a number: "gravity acceleration = abc".
bool AssignsWord(std::string_view text, std::size_t length);

/// The optional sign and the digits at the very start of the text; a number too large gives the nearest limit.
std::optional<Scanned<std::int64_t>> ScanInteger(std::string_view text);

/// The number at the very start of the text. An integer type takes the digits before any point, held to its range.
template <typename T>
std::optional<T> ReadNumber(std::string_view text) {
    if constexpr (std::floating_point<T>) {
        const auto number = ScanDouble(text);
        if (!number) return std::nullopt;
        return static_cast<T>(number->value);
    } else {
        const auto number = ScanInteger(text);
        if (!number) return std::nullopt;
        if (std::in_range<T>(number->value)) return static_cast<T>(number->value);
        return number->value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
}

}  // namespace kovra
