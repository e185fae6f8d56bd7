#include <gtest/gtest.h>

#include "main/graphs/record_animation.h"

namespace kovra::app {
namespace {

// "Animation" draws the history in black and then each tick the next `graphStepInterval` records in colour, until the
// tick after the last record clears the running bit; pressed again, it stops with the whole history drawn.
TEST(RecordAnimation, EachTickDrawsTheNextRecordsAndTheTickAfterTheLastEndsIt) {
    ResultGraphSettings settings;
    std::size_t cursor = 3;
    ASSERT_TRUE(ToggleRecordAnimation(settings, cursor, 5));
    EXPECT_TRUE(settings.flags.Has(GraphOption::Animating));
    EXPECT_EQ(cursor, 0u) << "a start draws no record in colour";

    EXPECT_TRUE(StepRecordAnimation(settings, cursor, 5, 2));
    EXPECT_EQ(cursor, 2u);
    EXPECT_TRUE(StepRecordAnimation(settings, cursor, 5, 2));
    EXPECT_TRUE(StepRecordAnimation(settings, cursor, 5, 2));
    EXPECT_EQ(cursor, 5u) << "the last tick draws what is left";
    EXPECT_TRUE(settings.flags.Has(GraphOption::Animating)) << "the last record is drawn before the animation ends";
    EXPECT_FALSE(StepRecordAnimation(settings, cursor, 5, 2));
    EXPECT_FALSE(settings.flags.Has(GraphOption::Animating));
    EXPECT_EQ(cursor, 5u);
}

TEST(RecordAnimation, AnIntervalOfNoRecordsDrawsOneAndAStopDrawsThemAll) {
    ResultGraphSettings settings;
    std::size_t cursor = 0;
    ToggleRecordAnimation(settings, cursor, 4);
    EXPECT_TRUE(StepRecordAnimation(settings, cursor, 4, 0));
    EXPECT_EQ(cursor, 1u);
    EXPECT_FALSE(ToggleRecordAnimation(settings, cursor, 4)) << "pressed while it runs, it stops";
    EXPECT_FALSE(settings.flags.Has(GraphOption::Animating));
    EXPECT_EQ(cursor, 4u);
}

}  // namespace
}  // namespace kovra::app
