#pragma once

#include <string>
#include <string_view>

namespace kovra {

/// Labels written in the letters of the symbol font ("a" for α, "g1" for γ1, "a\xA2" for α′) as UTF-8 text.
/// Letters become Greek, 0xA2 and 0xB2 the prime and double prime; digits, signs and blanks stay. A byte above
/// 127 that the font gives no sign used here becomes the replacement character.
std::string ToGreek(std::string_view symbolText);

}  // namespace kovra
