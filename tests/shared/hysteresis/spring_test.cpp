#include "shared/hysteresis/spring.h"

#include <gtest/gtest.h>

#include <limits>

namespace kovra {
namespace {

// A value beyond the largest is a new largest only, even where the extremes are not in order (a rule may set the
// smallest on its own); a value that is not a number leaves both.
TEST(SpringTest, AValueBecomesTheLargestOrElseTheSmallest) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float value, largest, smallest;
        float newLargest, newSmallest;
    } cases[] = {
        {5, 3, -1, 5, -1},  {-2, 3, -1, 3, -2}, {1, 3, -1, 3, -1}, {3, 3, -1, 3, -1},
        {-1, 3, -1, 3, -1}, {4, 2, 6, 4, 6},    {1, 2, 6, 2, 1},   {kNan, 3, -1, 3, -1},
    };
    for (const auto& c : cases) {
        float largest = c.largest;
        float smallest = c.smallest;
        KeepExtremes(c.value, largest, smallest);
        EXPECT_EQ(largest, c.newLargest) << c.value << " in " << c.smallest << " to " << c.largest;
        EXPECT_EQ(smallest, c.newSmallest) << c.value << " in " << c.smallest << " to " << c.largest;
    }
}

}  // namespace
}  // namespace kovra
