/*
 * Checks that a message line takes the colour of the first rule it matches, and black when it
 * matches none.
 */
#include "main/main_window/message_colours.h"

#include <gtest/gtest.h>

namespace kovra::app {
namespace {

TEST(MessageWindow, TheFirstMatchingRuleColoursALine) {
    // The warning also contains the word Failed, yet keeps its own colour, as the rule for
    // warnings comes first.
    const std::pair<std::string_view, ScreenColor> cases[] = {
        {"Wait for KV2 ......", {0, 0, 255}},         {"Error!! 12 the node is not found", {255, 0, 0}},
        {"see the error message above", {255, 0, 0}}, {"Warning!! 3 Failed to converge", {255, 48, 200}},
        {"Failed in executing KV1", {255, 48, 64}},   {"KV1 failed", {255, 48, 64}},
        {"error without its word", {0, 0, 0}},        {"Step 12 done", {0, 0, 0}},
    };
    for (const auto& [line, colour] : cases) EXPECT_EQ(MessageLineColour(line), colour) << line;
}

}  // namespace
}  // namespace kovra::app
