/*
 * Picks the colour of a log line by searching it for fixed words, with regard to case, and falls
 * back to black.
 */
#include "main/main_window/message_colours.h"

#include <array>

namespace kovra::app {
namespace {

struct ColourRule {
    std::array<std::string_view, 2> words;
    ScreenColor colour;
};

// "Wait" fills both places because an empty second word would be found in every line.
constexpr std::array kColourRules{
    ColourRule{{"Wait", "Wait"}, {0, 0, 255}},
    ColourRule{{"Error!!", "error message"}, {255, 0, 0}},
    ColourRule{{"Warning!!", "warning message"}, {255, 48, 200}},
    ColourRule{{"Failed", "failed"}, {255, 48, 64}},
};

}  // namespace

ScreenColor MessageLineColour(std::string_view line) {
    for (const ColourRule& rule : kColourRules) {
        for (std::string_view word : rule.words) {
            if (line.find(word) != std::string_view::npos) return rule.colour;
        }
    }
    return {0, 0, 0};
}

}  // namespace kovra::app
