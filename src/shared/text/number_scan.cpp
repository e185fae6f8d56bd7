/*
 * Scans numbers at the front of a text. StartsWithNumber is the test that ScanDouble relies on;
 * the scans hand back the value and the text behind it, while SkipNumber reads no value and
 * follows its own rules for points and exponents. The scans split the sign off first and put it
 * back on the result, since std::from_chars takes no plus sign.
 */
#include "shared/text/number_scan.h"

#include <charconv>

#include "shared/text/characters.h"

namespace kovra {
namespace {

std::size_t SignLength(std::string_view text) {
    return IsSign(CharAt(text, 0)) ? 1 : 0;
}

std::size_t SignAndPointLength(std::string_view text) {
    const std::size_t length = SignLength(text);
    return CharAt(text, length) == '.' ? length + 1 : length;
}

/// What a number outside the range of a double stands for: 0 when it is too small, else infinity.
double OutOfRangeMagnitude(std::string_view number) {
    // "1e-400" gives 0 and "1e400" infinity; without an exponent, a point right behind the leading
    // zeros marks the small ones.
    const std::size_t exponent = number.find_first_of("eE");
    const bool tooSmall = exponent != std::string_view::npos ? CharAt(number, exponent + 1) == '-'
                                                             : SkipAnyOf(number, "0").starts_with('.');
    return tooSmall ? 0.0 : std::numeric_limits<double>::infinity();
}

}  // namespace

bool StartsWithNumber(std::string_view text) {
    return IsDigit(CharAt(text, SignAndPointLength(text)));
}

std::string_view SkipToNumber(std::string_view text) {
    while (!text.empty() && !StartsWithNumber(text)) text.remove_prefix(1);
    return text;
}

std::string_view SkipNumber(std::string_view text) {
    // A digit takes a point behind it along, so "1.2.3" is passed whole.
    std::size_t at = SignAndPointLength(text);
    while (IsDigit(CharAt(text, at))) at += CharAt(text, at + 1) == '.' ? 2 : 1;
    // An exponent counts if it has a sign: "2e+5" is passed whole, "2e5" stops before the "e".
    if (ToLower(CharAt(text, at)) == 'e' && IsSign(CharAt(text, at + 1)) && IsDigit(CharAt(text, at + 2))) {
        return SkipAnyOf(text.substr(at + 2), kDigits);
    }
    return text.substr(at);
}

std::optional<Scanned<double>> ScanDouble(std::string_view text) {
    if (!StartsWithNumber(text)) return std::nullopt;
    const std::string_view digits = text.substr(SignLength(text));
    double magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    const auto length = static_cast<std::size_t>(end - digits.data());
    // The test at the top has ensured a digit, so an error here means out of range, and `end`
    // still marks where the number ends.
    if (error != std::errc()) magnitude = OutOfRangeMagnitude(digits.substr(0, length));
    return Scanned<double>{text[0] == '-' ? -magnitude : magnitude, digits.substr(length)};
}

bool JoinsJunk(std::string_view behindNumber) {
    const char next = CharAt(behindNumber, 0);
    return IsLetterOrDigit(next) || next == '.' || next == '_';
}

bool AssignsWord(std::string_view text, std::size_t length) {
    constexpr std::string_view kAssignments = "=:";
    // The assignment must stand within `length`, but the letter may lie behind it, where the
    // caller's skipping stopped. A failed find gives npos, the largest value, which ends the loop.
    for (std::size_t at = text.find_first_of(kAssignments); at < length;
         at = text.find_first_of(kAssignments, at + 1)) {
        if (IsLetter(CharAt(SkipAnyOf(text.substr(at + 1), " \t"), 0))) return true;
    }
    return false;
}

std::optional<Scanned<std::int64_t>> ScanInteger(std::string_view text) {
    const std::string_view digits = text.substr(SignLength(text));
    if (!IsDigit(CharAt(digits, 0))) return std::nullopt;
    std::int64_t magnitude = std::numeric_limits<std::int64_t>::max();  // stays when the digits overflow
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // The limit is the largest positive value, so negating it does not overflow; the digits of a
    // number too long are still passed.
    return Scanned<std::int64_t>{text[0] == '-' ? -magnitude : magnitude, SkipAnyOf(digits, kDigits)};
}

}  // namespace kovra
