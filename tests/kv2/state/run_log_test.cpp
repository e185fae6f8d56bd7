#include <gmock/gmock.h>

#include "kv2/state/run_log.h"

namespace kovra::kv2 {
namespace {

// The caller's window appends a text that begins with a line feed and puts any other in place of its last line.
TEST(RunLog, AProgressLineTakesThePlaceOfTheOneBeforeItUnlessAMessageCameBetween) {
    Model model;
    std::vector<std::string> file;
    std::vector<std::string> told;
    const RunLog log(
        model, [&](std::string_view text) { file.emplace_back(text); },
        [&](std::string_view text) { told.emplace_back(text); });
    log.PrintProgress("\n1 C0");
    log.PrintProgress("\n2 C1");
    log.Print("\n190 Warning!! something");
    log.ProgressToCallback("\n3 C1");
    log.ProgressToCallback("\n4 C2 (iteration)");
    EXPECT_THAT(told,
                testing::ElementsAre("\n1 C0", "2 C1", "\n190 Warning!! something", "\n3 C1", "4 C2 (iteration)"));
    EXPECT_THAT(file, testing::ElementsAre("\n1 C0", "\n2 C1", "\n190 Warning!! something"))
        << "the message file keeps every line";
}

}  // namespace
}  // namespace kovra::kv2
