#include <gmock/gmock.h>

#include "main/source_writer/source_sections.h"

namespace kovra::app {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Leading blank lines go, a run of them becomes one, a carriage return ends its line, and the title and unit lines
// are dropped in any case, since they are written anew. The copy ends in one blank line, so that the next save
// copies it unchanged.
TEST(SourceHead, ThePreviousFilesCommentsAreCarriedOverOnceAndAsTheyStand) {
    const std::string previous =
        "\n \n  first comment\r tail\nTitle=Old\nUnit system: kN m sec\n\n\n\t100% done %s\nTITLE=x\nunits\nsecond\n"
        "//analysis control data\nlater\n";
    const std::string carried = WriteOldComments(previous);
    EXPECT_EQ(carried, "first comment\n\n100% done %s\nsecond\n\n");
    EXPECT_EQ(WriteOldComments(carried + "Title=New\nUnit system: N mm sec\n\n//analysis control data\n"), carried);
    EXPECT_EQ(WriteOldComments(""), "");
}

// A reader takes the first "Title=" line as the title, so a subtitle alone is written as the title.
TEST(SourceHead, OnlyATitleThatIsGivenGetsItsLine) {
    Model model;
    EXPECT_THAT(WriteControlSection(model), StartsWith("Unit system: kN m sec\n\n//analysis control data"));
    model.header.subtitle.Assign("second");
    EXPECT_THAT(WriteControlSection(model), StartsWith("Title=second\nUnit system:"));
    model.header.title.Assign("first");
    EXPECT_THAT(WriteControlSection(model), StartsWith("Title=first\nTitle=second\nUnit system:"));
}

// A zero tolerance is shown its default as a comment; without an output request there are no output lines.
TEST(SourceHead, DefaultsThatAreNotInForceAreComments) {
    Model model;
    model.header.relTol = 0;
    model.header.gravity = 0;
    const std::string text = WriteControlSection(model);
    EXPECT_THAT(text, HasSubstr("\n/*relative tolerance = 0.005 (to structural weight)"));
    EXPECT_THAT(text, HasSubstr("\n\n/*overall iteration limit = 2"));
    EXPECT_THAT(text, testing::Not(HasSubstr("gravity")));
    EXPECT_THAT(text, testing::Not(HasSubstr("\noutput")));
}

// The output of all members is asked in one word when every kind that the model has is asked for whole; a kind asked
// for whole is named only there, even when its selected members are asked for as well.
TEST(SourceHead, MemberOutputIsAskedForByKind) {
    using enum OutputFlag;
    Model model;
    model.beams.emplace_back();
    model.columns.emplace_back();
    model.header.outputWord = {AllBeams, AllColumns, SelectedBeams};
    UpdateCounts(model);
    EXPECT_THAT(WriteControlSection(model), HasSubstr("\noutput all elements\n"));

    model.walls.emplace_back();
    UpdateCounts(model);
    const std::string text = WriteControlSection(model);
    EXPECT_THAT(text, HasSubstr("\noutput all beam column\n"));
    EXPECT_THAT(text, testing::Not(HasSubstr("output selected")));
}

}  // namespace
}  // namespace kovra::app
