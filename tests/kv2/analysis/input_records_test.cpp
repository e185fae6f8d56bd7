#include <gmock/gmock.h>

#include <vector>

#include <fmt/format.h>

#include "kv2/analysis/input_records.h"
#include "support/files.h"

namespace kovra::kv2 {
namespace {

using ::testing::ElementsAre;

/// A dynamic run of two steps an interval, with one load channel, on the first node's TX.
Model DynamicModel() {
    Model model;
    model.header.SetKind(AnalysisFlag::Dynamic);
    model.header.stepCount = 2;
    model.ldPoints = {{0, {Dof::TX, PointFlag::Load}, 0}};
    model.header.Channels(InputFile::LD) = 1;
    return model;
}

/// The load increments and the ground values of a dynamic run, interval by interval, with two steps an interval.
TEST(InputRecords, EndedFilesBringTheirValuesBackToZeroOverOneIntervalAndStayThere) {
    test::TempFolder folder;
    Model model = DynamicModel();
    ModelHeader& header = model.header;
    for (const auto& [file, text] : {std::pair{InputFile::LD, "2\n4\n"}, std::pair{InputFile::TX, "1 2 3\n"}}) {
        model.inputFileNames[file] = folder.Write(InputKey(file), text);
        header.statusWord.Set(InputStatusFlag(file));
        header.InputFactor(file) = 1;
    }
    std::vector<float> buffer(2 + 30);
    InputRecords records(model, buffer);
    std::string messages;
    const MessageSink sink = [&messages](std::string_view text) { messages += text; };
    ASSERT_EQ(records.Open(RunLog(model, sink, sink)), Kv2Message::NormalEnd) << messages;
    records.Start();
    EXPECT_EQ(header.groundValues[Dof::TX], 1);

    struct Interval {
        float loadIncrement;
        float ground;
        float groundIncrement;
    };
    // The load goes 0, 2, 4 and back to 0; the ground 1, 2, 3 and on to the 0 past the end of its file.
    const std::vector<Interval> expected{{1, 1, 0.5F}, {1, 2, 0.5F}, {-2, 3, -1.5F}, {0, 0, 0}, {0, 0, 0}};
    for (std::size_t interval = 0; interval < expected.size(); ++interval) {
        SCOPED_TRACE(interval);
        records.ReadInputIncrements();
        EXPECT_THAT(records.Increments(InputFile::LD), ElementsAre(expected[interval].loadIncrement));
        EXPECT_EQ(header.groundValues[Dof::TX], expected[interval].ground);
        EXPECT_EQ(header.groundIncrements[Dof::TX], expected[interval].groundIncrement);
        EXPECT_EQ(header.Has(StatusFlag::LdFileEnded), interval >= 2);
        EXPECT_EQ(header.Has(StatusFlag::LdInputFinished), interval >= 3);
    }
}

// A value that cannot be read would end the history there and let the run go on with zeros: the opening refuses the
// file, naming it and the line, before any step. The stored position is where the run goes on reading, so values
// before it, already taken, are not looked at again.
TEST(InputRecords, OpeningRefusesAFileWithAValueThatCannotBeReadNamingTheLine) {
    const struct {
        InputFile file;
        const char* text;
        int line;
    } cases[] = {
        {InputFile::TX, "head\n1\n2\nnan\n4\n", 4},     {InputFile::TX, "head\n1\n2 1e999\n", 3},
        {InputFile::TX, "head\n1\n2\n3abc\n", 4},       {InputFile::TY, "head\n1 2\n3;4\n", 3},
        {InputFile::LD, "head\n2\nend\n", 3},           {InputFile::LD, "head\n2\n-inf\n", 3},
        {InputFile::TX, "head\n\n\n1\n2\n\n7e38\n", 7},
    };
    for (const auto& [file, text, line] : cases) {
        SCOPED_TRACE(text);
        test::TempFolder folder;
        Model model = DynamicModel();
        ModelHeader& header = model.header;
        model.inputFileNames[file] = folder.Write(InputKey(file), text);
        header.statusWord.Set(InputStatusFlag(file));
        header.inputPositions[file] = 5;  // behind "head\n"
        std::vector<float> buffer(2 + 30);
        InputRecords records(model, buffer);
        std::string messages;
        const MessageSink sink = [&messages](std::string_view said) { messages += said; };
        EXPECT_EQ(records.Open(RunLog(model, sink, sink)), Kv2Message::AlreadyReported);
        EXPECT_NE(messages.find(fmt::format("\n36 Error!! Incorrect acceleration/load input data file: {}, line {}\n",
                                            model.inputFileNames[file], line)),
                  std::string::npos)
            << messages;
    }
}

}  // namespace
}  // namespace kovra::kv2
