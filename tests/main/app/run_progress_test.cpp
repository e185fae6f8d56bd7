#include "main/app/run_progress.h"

#include <gtest/gtest.h>

namespace kovra::app {
namespace {

// A run of steps 1 to 2000 that started at tick 10000.
TEST(RunProgress, AStepLineTellsTheLastStepAndTheTimeLeftAtThePaceOfTheStepsDone) {
    const RunProgress progress(0, 2000, 10'000);
    // 500 steps in 20 s: the 1500 left take 60 s.
    EXPECT_EQ(progress.Shown("500, C5 Y2", 30'000), "500 of 2000, C5 Y2 (1 min 00 s left)");
    EXPECT_EQ(progress.Shown("1999 (iteration)", 30'000), "1999 of 2000 (iteration) (0 s left)");
    // Too early to tell the pace.
    EXPECT_EQ(progress.Shown("3", 10'400), "3 of 2000");
    // Lines that name no step of the run are shown as they are.
    // Messages begin with a line break, and so does the first progress line after one: it stays as it came.
    for (const char* line : {"\nMode extraction......", "\n13 Analysis terminated for user-interruption (restartable)",
                             "\n500", "3-iteration for nonlinearity", "2001", "12a", ""})
        EXPECT_EQ(progress.Shown(line, 30'000), line) << line;
}

TEST(RunProgress, ARestartCountsThePaceFromWhereItBegan) {
    const RunProgress progress(1000, 2000, 0);
    EXPECT_EQ(progress.Shown("1100", 10'000), "1100 of 2000 (1 min 30 s left)");
    EXPECT_EQ(TimeLeftText(7'620'000), "2 h 07 min");
    EXPECT_EQ(TimeLeftText(44'600), "45 s");
}

}  // namespace
}  // namespace kovra::app
