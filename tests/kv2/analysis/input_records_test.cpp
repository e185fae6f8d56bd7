#include <gmock/gmock.h>

#include <vector>

#include "kv2/analysis/input_records.h"
#include "support/files.h"

namespace kovra::kv2 {
namespace {

using ::testing::ElementsAre;

/// The load increments and the ground values of a dynamic run, interval by interval, with two steps an interval.
TEST(InputRecords, EndedFilesBringTheirValuesBackToZeroOverOneIntervalAndStayThere) {
    test::TempFolder folder;
    Model model;
    ModelHeader& header = model.header;
    header.SetKind(AnalysisFlag::Dynamic);
    header.stepCount = 2;
    model.ldPoints = {{0, {Dof::TX, PointFlag::Load}, 0}};
    header.Channels(InputFile::LD) = 1;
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

}  // namespace
}  // namespace kovra::kv2
