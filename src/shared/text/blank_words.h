#pragma once

#include <string>
#include <string_view>

#include "shared/text/scanner.h"

namespace kovra {

/// The text with blanks in place of the words that `matches` accepts. A field pattern finds its keyword inside longer
/// words too, so names must be taken out first: the node "NW1" holds no weight, nor is the floor "2F" a coordinate.
template <typename Predicate>
std::string BlankWords(std::string_view text, Predicate matches) {
    std::string result(text);
    Scanner scanner(text);
    for (auto word = scanner.NextWord(); !word.empty(); word = scanner.NextWord()) {
        if (matches(word)) result.replace(word.data() - text.data(), word.size(), word.size(), ' ');
    }
    return result;
}

}  // namespace kovra
