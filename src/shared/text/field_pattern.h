#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

// A field pattern says which numbers to take from a free-text line: [+] [count] [mode] [keyword].
//
//   +        signs are dropped: "-9.8" reads as 9.8
//   count    the most values to read; 1 by default
//   mode     what may stand between the keyword and the first value:
//              none  blanks and tabs
//              \f    those and commas
//              \t    blanks, tabs, quotes and : = + | ( { [ < /
//              \n    a run of digits, then what \f and \t allow
//              \a    any text up to a comma or a full stop
//   keyword  searched as by FindText; without one the values are sought at the start of the line
//
// Values are separated by blanks, tabs or commas; numbers joined by a sign alone ("1.2+0.3") are summed.
// Examples: "+\agravity accel", "+2Y(", "3\t".
namespace kovra {

/// The values found; none when the keyword is missing or no number follows it.
std::vector<float> ReadFieldPattern(std::string_view text, std::string_view pattern);

/// The values found, and whether the text holds something else where the pattern puts a number: a word that the
/// keyword assigns with "=" or ":" ("gravity acceleration = abc"), or a value with letters, digits or a point joined
/// to it ("3abc", "9.8m", "1.2.3"). A name or a bracket that stands apart from the numbers is let be.
struct FieldValues {
    std::vector<float> values;
    bool malformed = false;
};
FieldValues ReadFieldValues(std::string_view text, std::string_view pattern);

/// Stores the values found in `targets`, in order, and returns how many; the other targets keep their values.
int ReadFieldPattern(std::string_view text, std::string_view pattern, std::initializer_list<float*> targets);

/// Stores the values in `targets`, in order, and returns how many; the other targets keep their values.
int StoreFieldValues(const std::vector<float>& values, std::initializer_list<float*> targets);

/// The first value found.
std::optional<float> ReadField(std::string_view text, std::string_view pattern);

}  // namespace kovra
