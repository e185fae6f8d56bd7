#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The number forms of a source data file: those of `FormatNumber`, but with more significant digits where the
// pattern's would not read back as the same float, so that a value converted to other units keeps every bit, while
// a typed 0.2 stays "0.2". Written beside `FormatNumber`, whose patterns they take.
namespace kovra {

std::string FormatExactNumber(float value);
std::string FormatExactNumber(std::string_view pattern, float value, std::string_view extraText = {});
std::string FormatExactNumbers(std::string_view text, std::initializer_list<float> values);

}  // namespace kovra
