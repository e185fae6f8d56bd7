/*
 * Writes floats as short decimal text and sets them into patterns. A value goes through
 * RoundedText, which picks between "0", non-finite, exponent and fixed form and cuts the fixed
 * form to its significant digits; NumberText can repeat this with more digits until ReadNumber
 * gives the same float. PatternWriter and FilledText put the result into the surrounding text. A
 * second path, NumberInFormOf, starts from the shortest digits of `to_chars` and reshapes them to
 * look like a number that was typed. FormatConvertedNumber looks for a short number in other units
 * before it hands over to the pattern writer.
 */
#include "shared/text/number_text.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "shared/text/characters.h"
#include "shared/text/exact_number_text.h"
#include "shared/text/number_scan.h"
#include "shared/units/exact_scale.h"

namespace kovra {
namespace {

constexpr int kDefaultDigits = 5;
// A magnitude below about 5e-13 prints as zeros only with these decimals and so ends as "0".
constexpr int kDefaultDecimals = 12;
constexpr int kMaxDigits = 10;
// Because larger magnitudes take the exponent form, the default text of FixedForm fits its 32
// characters: a sign, 7 digits, the point and 12 decimals make 21.
constexpr float kLargestFixed = 1.0e6f;

/// Enough for any float to read back as itself.
constexpr int kExactDigits = 9;

struct NumberStyle {
    int digits = kDefaultDigits;
    bool dropsPointZero = false;
    bool readsBack = false;          ///< more digits where `digits` would not give back the same float
    std::string_view fixedFormat{};  ///< none: `kDefaultDecimals`
};

// Needs a text with a point and a digit in front of it. The zero right behind the point stays:
// "1.2500" becomes "1.25", but "2.000" becomes "2.0".
void DropTrailingZeros(std::string& decimal) {
    while (decimal.back() == '0' && decimal[decimal.size() - 2] != '.') decimal.pop_back();
}

/// Adds one unit of the last place to the magnitude of a decimal text.
void IncrementLastPlace(std::string& decimal) {
    const std::size_t firstDigit = decimal.find_first_of(kDigits);
    // The index is compared before it is decremented, so the first digit is still visited, while a
    // sign in front of it is not.
    for (std::size_t at = decimal.size(); at-- > firstDigit;) {
        if (decimal[at] == '.') continue;
        if (decimal[at] != '9') {
            ++decimal[at];
            return;
        }
        decimal[at] = '0';
    }
    // Every digit was a nine: "-9.99" has become "-0.00" by now and turns into "-10.00".
    decimal.insert(firstDigit, 1, '1');
}

/// Rounds a printed number half up to `digits` significant digits, but to no less than one decimal.
std::string CutToSignificantDigits(std::string decimal, int digits) {
    const std::size_t point = decimal.find('.');
    // A format such as "%.0f" prints no point, and its text is returned uncut.
    if (point == std::string::npos) return decimal;
    const std::size_t first = decimal.find_first_of("123456789");
    // Without a significant digit the sign goes too: "-0.00" gives "0".
    if (first == std::string::npos) return "0";

    // The point takes up a place of its own only when it stands behind the first significant
    // digit. With 5 digits, "123456.789" has behindDigits = 6, but cut = 8 keeps one decimal and
    // gives "123456.8". "0.0012345678" has first = 4 and cut = 9, which gives "0.0012346".
    const std::size_t behindDigits = first + static_cast<std::size_t>(digits) + (first < point ? 1 : 0);
    const std::size_t cut = std::max(behindDigits, point + 2);
    if (cut < decimal.size()) {
        // The cut lies at least two places behind the point, so this character is a digit and not
        // the point itself.
        const bool roundsUp = decimal[cut] >= '5';
        decimal.resize(cut);
        if (roundsUp) IncrementLastPlace(decimal);
    }
    DropTrailingZeros(decimal);
    return decimal;
}

// Serves only magnitudes above `kLargestFixed`, so the exponent is positive and "e+" can be fixed
// text. Here `digits` counts decimals: 25000000 prints as "2.50000e+07" and becomes "2.5e+7". Of a
// fixed format only its "%+" has an effect.
std::string ExponentForm(double value, const NumberStyle& style) {
    const std::string printed = fmt::format("{:.{}e}", value, style.digits);
    const std::size_t letter = printed.find('e');
    std::string mantissa = printed.substr(0, letter);
    DropTrailingZeros(mantissa);
    const bool showsPlus = value > 0 && style.fixedFormat.starts_with("%+");
    return fmt::format("{}{}e+{}", showsPlus ? "+" : "", mantissa,
                       SkipAnyOf(std::string_view(printed).substr(letter + 2), "0"));
}

/// The reports hold millions of numbers in the default style, which therefore goes without a format text.
std::string FixedForm(double value, const NumberStyle& style) {
    if (!style.fixedFormat.empty()) return fmt::sprintf(style.fixedFormat, value);
    std::array<char, 32> text;
    return {text.data(),
            std::to_chars(text.begin(), text.end(), value, std::chars_format::fixed, kDefaultDecimals).ptr};
}

// The tests come in this order because the cut needs a finite value in plain decimals. Negative
// zero equals 0 and loses its sign. A final ".0" is dropped from the fixed form only, so a
// mantissa such as "2.0" keeps it.
std::string RoundedText(float value, const NumberStyle& style) {
    if (value == 0) return "0";
    if (!std::isfinite(value)) return fmt::format("{}", value);
    if (std::abs(value) > kLargestFixed) return ExponentForm(value, style);
    std::string text = CutToSignificantDigits(FixedForm(value, style), style.digits);
    if (style.dropsPointZero && text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

// With `readsBack`, digits are added one at a time, up to `kExactDigits`, until the text reads as
// the same float: 1.234567 passes "1.2346" and "1.23457" and stops at "1.234567". An explicit
// fixed format rules this out, and a NaN, which equals nothing, never enters the loop.
std::string NumberText(float value, const NumberStyle& style) {
    std::string text = RoundedText(value, style);
    if (!style.readsBack || !std::isfinite(value) || !style.fixedFormat.empty()) return text;
    for (NumberStyle more = style; ReadNumber<float>(text) != value && more.digits < kExactDigits;) {
        ++more.digits;
        text = RoundedText(value, more);
    }
    return text;
}

/// Writes the pattern's text around the number; the extra text goes to the first "%s" only.
class PatternWriter {
public:
    explicit PatternWriter(std::string_view extraText, bool readsBack = false)
        : extraText_(extraText), readsBack_(readsBack) {}

    // Good for one call per writer, since `text_` grows and the extra text is used up. The prefix
    // must be handled first: it writes its plain characters and yields the style for the number.
    // Without '\f' the whole pattern is prefix and the number comes last.
    std::string Write(std::string_view pattern, float value) {
        if (pattern.starts_with('\\')) pattern.remove_prefix(1);
        const std::size_t numberPlace = pattern.find('\f');
        const NumberStyle style = WritePrefix(pattern.substr(0, numberPlace));
        text_ += NumberText(value, style);
        if (numberPlace != std::string_view::npos) {
            for (auto suffix = pattern.substr(numberPlace + 1); !suffix.empty();) WriteElement(suffix);
        }
        return text_;
    }

private:
    NumberStyle WritePrefix(std::string_view prefix) {
        NumberStyle style{.readsBack = readsBack_};
        while (!prefix.empty()) {
            if (prefix.starts_with("%.") || prefix.starts_with("%+")) {
                // The whole rest of the prefix becomes the format, so nothing of it may be written
                // here as well.
                style.fixedFormat = prefix;
                break;
            }
            if (prefix[0] == '\b') {
                style.dropsPointZero = true;
                prefix.remove_prefix(1);
            } else if (prefix[0] == '%' && IsDigit(CharAt(prefix, 1))) {
                // A digit is known to follow, so there is a number to dereference. "%0" is raised
                // to 1 and "%25" lowered to 10.
                style.digits = std::clamp(*ReadNumber<int>(prefix.substr(1)), 1, kMaxDigits);
                prefix = SkipAnyOf(prefix.substr(1), kDigits);
            } else {
                WriteElement(prefix);
            }
        }
        return style;
    }

    // Moves the caller's view past what it wrote, at least one character, which is what ends the
    // callers' loops; they pass no empty view. Once the extra text is taken, a later "%s" vanishes
    // without output.
    void WriteElement(std::string_view& pattern) {
        const bool isExtraText = pattern.starts_with("%s");
        text_ += isExtraText ? std::exchange(extraText_, {}) : pattern.substr(0, 1);
        pattern.remove_prefix(isExtraText ? 2 : 1);
    }

    std::string_view extraText_;
    bool readsBack_;
    std::string text_;
};

// Values beyond the last "{}" are ignored, and places beyond the last value stay in the text as
// "{}". The search goes on behind each place, so inserted text is not searched again.
template <typename Format>
std::string FilledText(std::string_view text, std::initializer_list<float> values, Format format) {
    std::string filled;
    for (float value : values) {
        const std::size_t place = text.find("{}");
        if (place == std::string_view::npos) break;
        filled.append(text.substr(0, place)).append(format(value));
        text.remove_prefix(place + 2);
    }
    return filled.append(text);
}

}  // namespace

std::string FormatNumber(float value) {
    return NumberText(value, {});
}

std::string FormatNumber(std::string_view pattern, float value, std::string_view extraText) {
    return PatternWriter(extraText).Write(pattern, value);
}

std::string FormatCommaNumber(float value) {
    return "," + FormatNumber(value);
}

std::string FormatNumbers(std::string_view text, std::initializer_list<float> values) {
    return FilledText(text, values, [](float value) { return FormatNumber(value); });
}

std::string FormatExactNumber(float value) {
    return NumberText(value, {.readsBack = true});
}

std::string FormatExactNumber(std::string_view pattern, float value, std::string_view extraText) {
    return PatternWriter(extraText, true).Write(pattern, value);
}

std::string FormatExactNumbers(std::string_view text, std::initializer_list<float> values) {
    return FilledText(text, values, [](float value) { return FormatExactNumber(value); });
}

namespace {

/// The shortest text that gives the float back, plain or with an exponent ("1.0204082e+06").
std::string ShortestText(float value, std::chars_format format) {
    std::array<char, 64> text;
    return {text.data(), std::to_chars(text.begin(), text.end(), value, format).ptr};
}

/// The shortest digits that give the float back, written without an exponent: 6e10 is "60000000000", where the
/// plain form of `to_chars` would give every digit of the float, "59999997952".
std::string PlainText(float value) {
    const std::string shortest = ShortestText(value, std::chars_format::scientific);
    const std::size_t letter = shortest.find('e');
    const int exponent = std::stoi(shortest.substr(letter + 1));
    const bool negative = shortest.front() == '-';
    std::string digits;
    for (char c : std::string_view(shortest).substr(negative ? 1 : 0, letter - (negative ? 1 : 0))) {
        if (c != '.') digits += c;
    }
    // The first digit stands for 10^exponent.
    const int units = exponent + 1;
    std::string text;
    // `units` is the count of digits before the point. 0.0012 has digits "12" and units -2, giving
    // "0." + "00" + "12"; 6e10 has "6" and units 11, so ten zeros follow; 12.5 has "125" and units
    // 2, giving "12.5".
    if (units <= 0) {
        text = "0." + std::string(static_cast<std::size_t>(-units), '0') + digits;
    } else if (static_cast<std::size_t>(units) >= digits.size()) {
        text = digits + std::string(static_cast<std::size_t>(units) - digits.size(), '0');
    } else {
        text = digits.substr(0, static_cast<std::size_t>(units)) + "." + digits.substr(static_cast<std::size_t>(units));
    }
    return negative ? "-" + text : text;
}

/// "6.0" and "43.00": an integer written with a point.
bool IsPointedInteger(std::string_view mantissa) {
    const std::size_t point = mantissa.find('.');
    // At least one zero must follow the point, so "6." does not count.
    return point != std::string_view::npos && point + 1 < mantissa.size() &&
           mantissa.find_first_not_of('0', point + 1) == std::string_view::npos;
}

/// The exponent form of `typed`: its letter, and a sign where it gives one.
std::string InExponentForm(float value, std::string_view typed) {
    // `typed` must contain an exponent letter, because it is indexed by that position below. For
    // 3000000 and a typed "2.0E+5" the result is "3.0E+6"; after "2E5" it is "3E6".
    const std::size_t letter = typed.find_first_of("eE");
    const std::string shortest = ShortestText(value, std::chars_format::scientific);
    const std::size_t at = shortest.find('e');
    std::string mantissa = shortest.substr(0, at);
    if (mantissa.find('.') == std::string::npos && IsPointedInteger(typed.substr(0, letter))) mantissa += ".0";
    const std::string_view exponent = std::string_view(shortest).substr(at + 1);
    const bool negative = exponent.front() == '-';
    const std::string_view digits = SkipAnyOf(exponent.substr(1), "0");
    const bool typedSign = letter + 1 < typed.size() && (typed[letter + 1] == '+' || typed[letter + 1] == '-');
    return fmt::format("{}{}{}{}", mantissa, typed[letter],
                       negative    ? "-"
                       : typedSign ? "+"
                                   : "",
                       digits.empty() ? "0" : digits);
}

}  // namespace

std::optional<std::string> NumberInFormOf(float value, std::string_view typed) {
    // Beyond these a plain number would be a row of zeros.
    constexpr float kLargestPlain = 1e15F;
    constexpr float kSmallestPlain = 1e-9F;
    if (!std::isfinite(value) || typed.empty()) return std::nullopt;
    std::string text;
    if (typed.find_first_of("eE") != std::string_view::npos) {
        text = InExponentForm(value, typed);
    } else {
        // Zero lies below the lower bound and has to be let in by name.
        const bool plain = std::abs(value) < kLargestPlain && (value == 0 || std::abs(value) >= kSmallestPlain);
        text = plain ? PlainText(value) : InExponentForm(value, "e+");
        if (text.find('.') == std::string::npos && IsPointedInteger(typed)) text += ".0";
    }
    if (typed.front() == '+' && value > 0) text.insert(0, 1, '+');
    // The text is given out only if the reader takes it back to the very same float.
    if (ReadNumber<float>(text) != value) return std::nullopt;
    return text;
}

float NotationValue(float value, int digits) {
    if (!std::isfinite(value)) return value;
    return ReadNumber<float>(NumberText(value, {.digits = digits})).value_or(value);
}

std::string FormatConvertedNumber(std::string_view pattern, float held, double toWritten, double back) {
    if (toWritten == 1 && back == 1) return FormatExactNumber(pattern, held);
    const float shown = ShownValue(held, toWritten, back);
    // Being one float away from `held` is accepted as well, so the written number may come back as
    // a neighbour of it.
    const auto takesBack = [&](float written) {
        const auto read = static_cast<float>(written * back);
        return read == held || std::nextafter(read, held) == held;
    };
    // Takes the fewest digits that pass. With `held` 60000 and `back` 9.8, 6122.4 returns 59999.52
    // and 6122.45 about 60000.01, both too far off; 6122.449 returns about 60000.004, the next
    // float, and is written.
    for (int digits = kDefaultDigits; digits < kExactDigits; ++digits) {
        const float rounded = NotationValue(shown, digits);
        if (takesBack(rounded)) return FormatExactNumber(pattern, rounded);
    }
    return FormatExactNumber(pattern, shown);
}

}  // namespace kovra
