#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// The number forms of a source data file: those of `FormatNumber`, but with more significant digits where the
// pattern's would not read back as the same float, so that a value converted to other units keeps every bit, while
// a typed 0.2 stays "0.2". Written beside `FormatNumber`, whose patterns they take.
namespace kovra {

std::string FormatExactNumber(float value);
std::string FormatExactNumber(std::string_view pattern, float value, std::string_view extraText = {});
std::string FormatExactNumbers(std::string_view text, std::initializer_list<float> values);

/// A value held in one pair of units and written in another: `toWritten` takes it there, and `back` is what the
/// reader of the text multiplies by to take it home, as a float would. Of the texts from the pattern's digits up, the
/// shortest that the reader takes back to the held value or to a float next to it: the value as it was typed in
/// either pair of units, where it was, and otherwise every digit that the conversion keeps. The float ratios of the
/// unit tables cannot always give the last bit back; a float next to it spares the text a digit or two of noise.
std::string FormatConvertedNumber(std::string_view pattern, float held, double toWritten, double back);

/// The value written in the form of a number typed in a file: in its notation, plain or with an exponent, with the
/// fewest digits that read back as the value, so that a value taken to other units and back is written as it was
/// typed ("43" is "43000" in millimetres and "43" again, "6.0" is "6000.0", "1e9" is "1.0204082e6"). Nothing where
/// no such text reads back as the value.
std::optional<std::string> NumberInFormOf(float value, std::string_view typed);

/// The value that `FormatNumber` writes with `digits` significant digits, read back: a value derived from others,
/// which a reading gives back only to the digits of the notation, is so written by `FormatExactNumber` as the
/// notation writes it, and the same after every reading.
float NotationValue(float value, int digits = 5);

}  // namespace kovra
