/*
 * Feeds texts to ReportMessage of a new TestApp and checks both effects: the lines kept in
 * messageText and the sounds recorded by the test user.
 */
#include <gtest/gtest.h>

#include "main_support/test_app.h"

namespace kovra::test {
namespace {

// A module starts a new line with a line feed and rewrites its progress line without one.
TEST(Messages, ALineFeedOpensALineAndAnyOtherTextReplacesTheLast) {
    TestApp app;
    app->messageText = {};
    app->ReportMessage("Step 1");
    EXPECT_EQ(app->messageText.Lines(), std::vector<std::string>{"Step 1"}) << "the first text is appended";
    // Without a line feed this overwrites "Step 1", so the four calls up to "Next" leave three
    // lines.
    app->ReportMessage("Step 2");
    app->ReportMessage("\nDone");
    app->ReportMessage("\nNext");
    ASSERT_EQ(app->messageText.Lines(), (std::vector<std::string>{"Step 2", "Done", "Next"}));
    app->ReportMessagePair("\nWarning!! file access error: ", "/p/A.BDF");
    EXPECT_EQ(app->messageText.Lines().back(), "Warning!! file access error: /p/A.BDF");
}

TEST(Messages, BadNewsBeepsOnce) {
    using enum ui::Sound;
    // A text with both "Error" and "Warning" expects one Warning sound, not two; lower-case
    // "warning" also sounds, "failed" alone is silent.
    for (const auto& [text, sounds] :
         {std::pair{"\nFailed in executing KV1, Error!!", std::vector{Error}},
          std::pair{"\n1 Error!! and 2 Warning!!", std::vector{Warning}}, std::pair{"\nwarning", std::vector{Warning}},
          std::pair{"\nfailed quietly", std::vector<ui::Sound>{}}}) {
        TestApp app;
        // Drops sounds from the start, so the comparison covers this message alone.
        app.user.sounds.clear();
        app->ReportMessage(text);
        EXPECT_EQ(app.user.sounds, sounds) << text;
    }
}

}  // namespace
}  // namespace kovra::test
