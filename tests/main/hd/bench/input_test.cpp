#include "main/hd/bench/input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "main/hd/bench/bench.h"
#include "main/hd/bench/tracer.h"
#include "support/files.h"

// The input of the test bench from a file of numbers: where its data start, the range of a channel, the checks of
// the input dialog's OK and the run of the rows.

namespace kovra::app {
namespace {

TEST(HdTestInputTest, TellsHeadingLinesFromDataLines) {
    struct Case {
        std::string_view line;
        bool data;
    };
    for (const Case& c : {Case{"-.5 1", true},
                          {"  \t7", true},
                          {".25", true},
                          {"-3", true},
                          {"+5", false},
                          {"PA = 294.200", false},
                          {"-x", false},
                          {"", false},
                          {"- 5", false}}) {
        EXPECT_EQ(IsTestDataLine(c.line), c.data) << c.line;
    }
}

// The installed record: seven heading lines, the last "PA = 294.200", then 1,500 values.
TEST(HdTestInputTest, FindsTheDataOfTheInstalledRecord) {
    const std::string path = test::SourcePath("data/EQ/ElCentro1940/ElCentro.NS");
    std::ifstream file(path, std::ios::binary);
    std::stringstream whole;
    whole << file.rdbuf();
    const std::string text = whole.str();
    const std::int64_t offset = FindTestDataStart(file);
    const std::size_t heading = text.find("PA = 294.200\n");
    ASSERT_NE(heading, std::string::npos);
    EXPECT_EQ(offset, std::int64_t(heading + std::string_view("PA = 294.200\n").size()));
    const ChannelRange range = ScanChannel(file, offset, 1, 1);
    EXPECT_EQ(range.rows, 1500u);
    EXPECT_LT(range.smallest, 0);
    EXPECT_GT(range.largest, 0);
}

// A text after the numbers ends the data as the end of the file does: the scan counts the rows before it, and a run
// feeds exactly those rows and stops, however many steps it was allowed. Rows run across line breaks, and a comma
// ends them as well.
TEST(HdTestInputTest, EndsTheDataAtTextThatIsNoNumber) {
    test::TempFolder folder;
    std::string rows;
    for (int i = 1; i <= 10; ++i) rows += std::to_string(i) + (i % 2 ? " " : "\r\n");
    const std::string path = folder.Write("footer.txt", "heading\r\n" + rows + "end of record\n11 12\n");
    std::ifstream file(path, std::ios::binary);
    const std::int64_t offset = FindTestDataStart(file);
    EXPECT_EQ(offset, 9);
    EXPECT_EQ(ScanChannel(file, offset, 1, 1).rows, 10u);
    const ChannelRange pairs = ScanChannel(file, offset, 2, 2);
    EXPECT_EQ(pairs.rows, 5u);
    EXPECT_EQ(pairs.largest, 10);
    EXPECT_EQ(pairs.smallest, 2);

    std::ifstream commas(folder.Write("commas.txt", "1,2,3\n"), std::ios::binary);
    EXPECT_EQ(ScanChannel(commas, 0, 1, 1).rows, 1u);

    HdTestInput settings{.fileName = path, .dataOffset = offset, .inputStepCount = 10000, .inputScale = 0.5f};
    TestInputFeed feed(settings);
    ASSERT_TRUE(feed.IsOpen());
    int fed = 0;
    double sum = 0;
    for (;;) {
        const TestInputFeed::Row row = feed.Next();
        if (row.increment) {
            ++fed;
            sum += *row.increment;
        }
        if (!row.complete) break;
        ASSERT_LT(fed, 100);
    }
    EXPECT_EQ(fed, 10);
    // The first increment is the first value itself, and all of them add up to the last value, scaled.
    EXPECT_DOUBLE_EQ(sum, 10 * 0.5);
}

struct InputCheck {
    HdTestInputEntry entry;
    DeformationRange shown{50, -50};
    std::vector<std::string> questions;
    bool reduce = false;
    HdTestInput settings;

    TestInputVerdict Run() {
        return CheckTestInput(
            entry, shown,
            [this](const std::string& question) {
                questions.push_back(question);
                return reduce;
            },
            settings);
    }
};

// Auto-scale fits the channel's width of −0.2 to 0.3 to the shown −50 to 50: a scale of 200. The entries are
// brought into their ranges, and a run of more than 100 s is asked about.
TEST(HdTestInputTest, ChecksTheEntriesAndFitsTheChannelToTheGraph) {
    test::TempFolder folder;
    const std::string wave = folder.Write("wave.txt", "two channels\n9 -0.2\n9 0.3\n9 0.1\n");
    InputCheck check{.entry = {.fileName = "  " + wave + "\t",
                               .stepTimeText = "999",
                               .scaleText = "0",
                               .channelCount = 2,
                               .inputChannel = 2,
                               .inputStepCount = 500}};
    TestInputVerdict verdict = check.Run();
    ASSERT_TRUE(verdict.accepted) << verdict.message;
    EXPECT_EQ(check.settings.fileName, wave);
    EXPECT_EQ(check.settings.stepTime, 200u);
    EXPECT_FLOAT_EQ(check.settings.inputScale, 200);
    EXPECT_EQ(check.settings.dataOffset, std::int64_t(std::string_view("two channels\n").size()));
    EXPECT_TRUE(check.questions.empty());

    // 200 ms × 501 rows: the question with 100 seconds; Yes goes back to the dialog.
    check.entry.inputStepCount = 501;
    check.reduce = true;
    verdict = check.Run();
    EXPECT_FALSE(verdict.accepted);
    EXPECT_TRUE(verdict.message.empty());
    ASSERT_EQ(check.questions.size(), 1u);
    EXPECT_EQ(check.questions[0],
              "It may take 100-sec to complete the action\nDo you want to reduce inpt steps or time interval?");
    // A step count whose product with the step time passes 32 bits is still asked about.
    check.entry.inputStepCount = 30'000'000;
    check.Run();
    EXPECT_EQ(check.questions.size(), 2u);

    // Without auto-scale, the scale field's 0 stands for 1; a channel beyond the count is the first; no step time
    // is 0 and no step count 10000.
    check.reduce = false;
    check.settings.autoScale = false;
    check.entry = {.fileName = wave,
                   .stepTimeText = "",
                   .scaleText = "0.0",
                   .channelCount = 2,
                   .inputChannel = 3,
                   .inputStepCount = 0};
    verdict = check.Run();
    EXPECT_FALSE(verdict.accepted);  // channel 1 holds 9 in every row
    EXPECT_EQ(verdict.message, kTestInputAccessError);
    EXPECT_EQ(check.settings.inputChannel, 1u);
    EXPECT_EQ(check.settings.stepTime, 0u);
    EXPECT_EQ(check.settings.inputStepCount, 10000u);
    EXPECT_EQ(check.settings.inputScale, 1);
}

TEST(HdTestInputTest, RefusesWhatCannotRun) {
    test::TempFolder folder;
    struct Case {
        HdTestInputEntry entry;
        std::string_view message;
    };
    const std::string wave = folder.Write("wave.txt", "1\n2\n3\n");
    const std::string text = folder.Write("text.txt", "1\nnot a number\n3\n");
    for (const Case& c : {
             Case{{.fileName = " \t "}, kTestInputFileRequired},
             Case{{.fileName = folder.Path() + "/missing.txt"}, kTestInputCannotOpen},
             Case{{.fileName = wave, .headCount = 5}, kTestInputAccessError},  // no value is left to scan
             Case{{.fileName = text, .headCount = 2}, kTestInputAccessError},  // the head runs into text
             Case{{.fileName = wave, .inputChannel = 0}, kTestInputAccessError},
         }) {
        InputCheck check{.entry = c.entry};
        EXPECT_EQ(check.Run().message, c.message) << c.entry.fileName;
    }
}

// A run of the bench over a file with a footer feeds its ten rows and ends there.
TEST(HdTestInputTest, RunsTheBenchOverAFile) {
    test::TempFolder folder;
    std::string rows;
    for (int i = 1; i <= 10; ++i) rows += std::to_string(0.0001 * i) + "\n";
    const std::string path = folder.Write("run.txt", rows + "footer\n");
    const UniaxialHdBuffer record = [] {
        UniaxialHdBuffer bl2 = UniaxialHdBuffer::Of(HdModel::BL2);
        bl2.SetComponents(HdComponent::Translation);
        bl2.initialStiffness = 1000;
        bl2.yieldForce = Sided::Mirrored(100);
        bl2.postCrackRatio = Sided::Both(1);
        bl2.postYieldRatio = Sided::Both(0.01f);
        return bl2;
    }();
    const auto* bytes = reinterpret_cast<const std::byte*>(&record);
    HdTestBench bench({HdModel::BL2, {bytes, bytes + record.length}}, MakeLoopTracer());
    bench.SetGraphSize(720, 560);
    bench.input.fileName = path;
    bench.input.inputScale = 1;
    ASSERT_TRUE(bench.StartFeed());
    int rowsFed = 0;
    while (bench.FeedRow()) ASSERT_LT(++rowsFed, 100);
    EXPECT_EQ(bench.PointCount(), 20u);
    EXPECT_FALSE(bench.Feeding());
    EXPECT_NEAR(bench.Points()[18], 1000 * 0.001, 1e-4);
    EXPECT_NEAR(bench.Points()[19], 0.001, 1e-7);
}

}  // namespace
}  // namespace kovra::app
