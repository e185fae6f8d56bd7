/*
 * Checks the text of the message window as a list of lines: how appended text is split, how a
 * progress line overwrites the last one, which line a listing puts at the top, and what is dropped
 * when the text is full.
 */
#include <gtest/gtest.h>

#include "main/app/message_text.h"

namespace kovra::app {
namespace {

using Lines = std::vector<std::string>;

TEST(MessageText, CarriageReturnsEndLinesAndAProgressLineReplacesTheLast) {
    MessageText text;
    text.AppendText("\nA\rB");
    EXPECT_EQ(text.Lines(), (Lines{"", "A", "B"}));
    // The pair "\r\n" is one line end, with no empty line between B and C; the final "\r" opens an
    // empty line, which the first progress line fills.
    text.AppendText("\r\nC\r");
    EXPECT_EQ(text.Lines(), (Lines{"", "A", "B", "C", ""}));
    text.ReplaceLastLine("step 1");
    text.ReplaceLastLine("step 2");
    ASSERT_EQ(text.Lines(), (Lines{"", "A", "B", "C", "step 2"}));
    text.ReplaceLastLine("");
    EXPECT_EQ(text.Lines().back(), "step 2") << "an empty progress line changes nothing";
}

TEST(MessageText, AListingShowsItsHeadUntilTheNextMessage) {
    MessageText text;
    text.AppendText("\nbefore");
    text.AppendListing("\n\n____List file\nline 1\nline 2");
    ASSERT_TRUE(text.TopLine());
    // The blank lines that lead the listing are skipped.
    EXPECT_EQ(text.Lines()[*text.TopLine()], "____List file");
    text.AppendText("");
    EXPECT_TRUE(text.TopLine()) << "an empty text moves nothing";
    text.AppendText("\nafter");
    EXPECT_FALSE(text.TopLine()) << "a message shows the end";
}

// When the text outgrows its size, the older half goes, up to the end of the line that straddles the middle.
TEST(MessageText, TheOlderHalfGoesWhenTheTextIsFull) {
    MessageText text;
    // With its line feed each line takes 1024 characters, so the loop fills the capacity without
    // exceeding it.
    const std::string line(1023, 'x');
    for (std::size_t i = 0; i < MessageText::kCapacity / 1024; ++i) text.AppendText("\n" + line);
    const std::size_t full = text.Lines().size();
    text.AppendText("\nlast");
    EXPECT_LT(text.Lines().size(), full / 2 + 2);
    ASSERT_GT(text.Lines().size(), full / 2 - 2);
    EXPECT_EQ(text.Lines().back(), "last");
    EXPECT_EQ(text.Lines().front(), line) << "whole lines are dropped";
}

}  // namespace
}  // namespace kovra::app
