/*
 * Checks the wording of numbered messages and the log that collects them. MessageText puts its
 * arguments into the text that belongs to a number; MessageLog adds such texts to one string, and
 * TellProblems later passes them to the callback given to the constructor and returns whether
 * there were any.
 */
#include "kv1/report/message_log.h"

#include <gmock/gmock.h>

namespace kovra::kv1 {
namespace {

TEST(Messages, ArgumentsFillThePlaceholdersAndAreNeverReadAsPatterns) {
    EXPECT_EQ(MessageText(Kv1Message::BadLoadFormat, "Load case A", 'L', 'Z'),
              "\n364 Warning!! Load case A: incorrect data format of load type LZ");
    EXPECT_EQ(MessageText(Kv1Message::ModesReduced, 3),
              "\n28 Warning!! Required modes reduced to 3 for over effective mass DOFs");
    // An argument such as %s%n must come out as it went in: a second formatting pass over the
    // finished text would take it for placeholders.
    EXPECT_EQ(MessageText(Kv1Message::StoryWithoutWeight, "%s%n", "1F"),
              "\n114 Warning!! Story %s%n-1F: no above-weight");
    EXPECT_EQ(MessageText(Kv1Message::IsolatedFloor), "\n55 Warning!! Isolated floor %s");
    EXPECT_EQ(MessageText(Kv1Message::Incomplete), "\n");
    EXPECT_EQ(MessageText(static_cast<Kv1Message>(116)), " ");
    // A text longer than 5000 characters shows that no fixed buffer cuts it.
    EXPECT_THAT(MessageText(Kv1Message::BadNodeWeight, std::string(5000, 'x')), testing::SizeIs(testing::Gt(5000)));
}

TEST(MessageLog, TellsTheCallerTheProblemsButNotTheirSourceLines) {
    std::vector<std::string> told;
    MessageLog log([&](std::string_view text) { told.emplace_back(text); });
    EXPECT_FALSE(log.TellProblems());

    log.PrintMessageAt("B1 N1", Kv1Message::InvalidElementLocation, "beam");
    log.PrintMessage(Kv1Message::ElementSize);
    EXPECT_EQ(log.Text(),
              "\n171 Warning!! beam: invalid element name/location/node\nB1 N1\n172 Error!! Element size error");
    EXPECT_TRUE(log.TellProblems());
    EXPECT_THAT(told, testing::ElementsAre("\n171 Warning!! beam: invalid element name/location/node",
                                           "\n172 Error!! Element size error"));

    MessageLog lowerCase([](std::string_view) {});
    lowerCase.PrintMessage(Kv1Message::PinAndRollerOverlap);
    EXPECT_TRUE(lowerCase.TellProblems());
}

}  // namespace
}  // namespace kovra::kv1
