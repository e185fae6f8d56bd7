#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The one number format of source data files, listings, dialogs and graphs: five significant digits, no needless
// zeros, exponent form beyond a million. The integer part is never shortened and one decimal is always kept:
// 1.2346, 123456.8, 2.0, 0, 2.5e+7.
//
// A number pattern is a prefix, then optionally '\f' (where the number stands) and a suffix. In the prefix:
//   \b            drops a final ".0"
//   %7            7 significant digits (1 to 10)
//   %.2f  %+.8f   prints the number like this before it is cut to its significant digits; ends the prefix
//   %s            the extra text, once; also in the suffix
// A leading backslash, the mark of a text that continues another, is not written.
// Examples: "K0=\b" gives K0=2; "%s (Z=\f)" gives 2F (Z=3.5).
namespace kovra {

std::string FormatNumber(float value);
std::string FormatNumber(std::string_view pattern, float value, std::string_view extraText = {});

/// "," and the number.
std::string FormatCommaNumber(float value);

/// The text with a number in the place of each "{}": `FormatNumbers(" Y({} {})", {2, -3})` gives " Y(2.0 -3.0)".
std::string FormatNumbers(std::string_view text, std::initializer_list<float> values);

}  // namespace kovra
