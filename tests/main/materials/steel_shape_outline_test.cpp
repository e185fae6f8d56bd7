#include "main/materials/steel_shape_outline.h"

#include <gtest/gtest.h>

namespace kovra::app {
namespace {

TEST(SteelShapeOutline, OfEachShapeLetter) {
    // An H of 36 points, a channel of 20: four corners of each flange and seven points of each fillet.
    EXPECT_EQ(SteelShapeOutline('H', 200, 200, 12, 8, 10)[0].size(), 36U);
    EXPECT_EQ(SteelShapeOutline('C', 75, 150, 9, 6, 8)[0].size(), 20U);
    EXPECT_EQ(SteelShapeOutline('D', 100, 100, 10, 10, 8).size(), 2U);
    EXPECT_EQ(SteelShapeOutline('Q', 100, 100, 10, 10, 8).size(), 4U);
    // The angle lies within its legs.
    const auto angle = SteelShapeOutline('L', 100, 80, 10, 10, 8);
    for (const auto& [u, v] : angle[0]) {
        EXPECT_GE(u, 0);
        EXPECT_LE(u, 100);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 80);
    }
}

}  // namespace
}  // namespace kovra::app
