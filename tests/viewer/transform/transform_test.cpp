/*
 * Runs the data, AVD and text transforms on small files in a temporary folder and compares the
 * output text and the messages with worked-out results. One fixture holds a state for each
 * transform; the three share one output path, and SetInput points them at the same input. Control
 * goes from SetInput, which writes and scans a file, through options set on the states, to a run
 * whose result is read back from "out". A scan fills in channels and intervals, so a test that
 * overrides them does so after SetInput. The message list gathers lines from scans and runs alike
 * until it is cleared.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "support/files.h"
#include "support/scripted_prompter.h"
#include "viewer/data/text_data_file.h"
#include "viewer/recorded_messages.h"
#include "viewer/transform/avd_transform.h"
#include "viewer/transform/data_transform.h"
#include "viewer/transform/text_transform.h"

namespace kovra::viewer {
namespace {

using std::numbers::pi;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

class Transform : public ::testing::Test {
protected:
    // The states only name "out" here and nothing creates it, so a test can tell from its absence
    // that a run wrote nothing. Nine decimals keep the rounding of the output text far below the
    // tolerances of the integration tests.
    Transform() {
        data.outputFile.Assign(folder.Path("out"));
        avd.outputFile = text.outputFile = data.outputFile;
        avd.headDataCount = 0;
        avd.decimals = 9;
    }

    // Data has a slot for each index, while the AVD and text states have a single input and so end
    // up at the file set last. The text state is given the path without a scan.
    void SetInput(std::size_t index, std::string_view content) {
        data.inputFile[index].Assign(folder.Write(fmt::format("in{}", index), content));
        avd.inputFile = text.inputFile = data.inputFile[index];
        ScanInputFile(data, index, messages);
        ScanInputFile(avd, messages);
    }

    // Each argument is the channel list of one input, and an empty list takes the channels of that
    // input as they are. A refused list skips the run, so the text returned is then whatever "out"
    // held before.
    std::string RunData(const std::string& first = "", const std::string& second = "") {
        if (ParseOutputChannels(data, {first, second}, &messages)) RunDataTransform(data, folder.Path(""), messages);
        return folder.Read("out");
    }

    /// Acceleration, velocity and displacement under sin(2 pi t), at intervals of 0.01 s from t = 0.01 s.
    std::vector<std::vector<float>> IntegrateSine(int records) {
        std::string content = "time interval = 0.01\n";
        for (int i = 1; i <= records; ++i) content += fmt::format("{:+}\n", std::sin(2 * pi * 0.01 * i));
        SetInput(0, content);
        RunAvdTransform(avd, messages);
        return ReadDataChannels(folder.Path("out"), 3, std::array{1U, 2U, 3U}).columns;
    }

    test::TempFolder folder;
    test::ScriptedPrompter user;
    RecordedMessages messages;
    DataTransformState data;
    AvdTransformState avd;
    TextTransformState text;
};

// The two head values "9 9" are skipped, and the nine values on one line then make records of
// three: (1, 2, 3.25), (4, 5, -6), (7, 8, 9). The list 3,2,2 with factor 2 turns the first into
// 6.5 4 4, and the second file adds 10 as the fourth column. That file has two records, so the
// third record of the first is not written. Channel 3 becomes Chn.1 and keeps its title, while the
// title of the unchosen channel 1 goes.
TEST_F(Transform, DataPicksScalesAndRenumbersChannels) {
    SetInput(0, "Data channel = 3\nchn 1 gone\nchn 3 Velocity\n9 9\n1 2 3.25 4 5 -6 7 8 9");
    SetInput(1, "10\n20\n");
    data.headCount[0] = 2;
    data.scale[0] = 2;
    EXPECT_EQ(RunData("3,2,2"),
              "File 1 head info:\nChn.1 Velocity\nFile 2 head info:\nData channels = 4\n6.5 4 4 10\n-12 10 10 20");
    EXPECT_THAT(messages.lines, Contains("Data transformation normal end"));
    EXPECT_THAT(folder.Read("VIRDA_extreme.tmp"),
                HasSubstr("4-chn, 2-step\nOutput data max.min value:\nChn.1 max=6.5, min=-12.0"));
}

// The head counts two channels besides the step number, so a record has three values and channel 3
// is D(TY), with 0, -1 and -2.
TEST_F(Transform, AResultFileIsTakenWithItsStepNumber) {
    SetInput(0,
             "Output at time interval = 0.02\nNode\nTotal 1-node\nTotal 2-channel in output (+ Chn.1 = step number)\n"
             ",N1,,\nStep,D(TX),D(TY),\n0,0,0\n5,0.5,-1\n10,1.5,-2\n");
    EXPECT_EQ(data.channels[0], 3U);
    EXPECT_EQ(data.intervalText[0], "0.02");
    EXPECT_EQ(avd.channels, 3U);
    EXPECT_THAT(RunData("3"), EndsWith("Data channels = 1\n0\n-1\n-2"));
}

// A record's first value lies one interval after zero, and the curve starts from 0 at time zero.
// The second file is thus 10 at 0.02 s and 5 halfway there.
TEST_F(Transform, DataIsResampledOnStraightLines) {
    SetInput(0, "time interval 0.01\n1 2 3 4 5");
    SetInput(1, "time interval 0.02\n10 30 50");
    EXPECT_THAT(RunData(), EndsWith("Data channels = 2\n0 0\n1 5\n2 10\n3 20\n4 30"));
    data.fromTimeText.Assign("0.04");
    data.toTimeText.Assign("0.1");
    data.outputIntervalText.Assign("0.015");
    // Samples fall at 0.04, 0.055, 0.07 and 0.085 s; the end time 0.1 is not written. Past its
    // last value a curve falls to 0 within one interval: the first file goes from 5 at 0.05 s to 0
    // at 0.06 s, which gives 2.5 at 0.055 s.
    EXPECT_THAT(RunData(), EndsWith("\nData time interval = 0.015\n4 30\n2.5 45\n0 25\n0 0"));
    data.fromTimeText.Assign("-1");
    RunData();
    EXPECT_EQ(messages.lines.back(), "Incorrete time data!");
}

TEST_F(Transform, NoFailureEndsNormallyOrHarmsAnInput) {
    SetInput(0, "time interval 1\n1 2 3 4 5 6 7 8 9");
    text.optionFlags = TextOption::Truncate;
    // Puts the three transforms through the same failure. Clearing after each check makes every
    // transform say the message itself instead of passing on the line of the one before.
    const auto expectAllToSay = [&](const std::string& message) {
        const auto expectSaid = [&] {
            EXPECT_THAT(messages.lines, Contains(message));
            EXPECT_THAT(messages.lines, Not(Contains(HasSubstr("normal end"))));
            messages.Clear();
        };
        RunData();
        expectSaid();
        RunAvdTransform(avd, messages);
        expectSaid();
        RunTextTransform(text, messages, user);
        expectSaid();
    };
    {
        // The object lives in this block only, so that the later cases fail for their own reasons.
        const test::FullDisk full(8);
        expectAllToSay("Output file writing error!");
    }
    avd.channels = 0;
    RunAvdTransform(avd, messages);
    EXPECT_EQ(messages.lines.back(), "Invalid input data file!");
    avd.channels = 1;
    messages.Clear();
    // The path differs from that of in0 by "./" and by case. It has to be refused as an output,
    // and the read below shows that the input kept its last values.
    data.outputFile = avd.outputFile = text.outputFile = StoredPath(folder.Path("./IN0"));
    expectAllToSay("Cannot open output file!");
    EXPECT_THAT(folder.Read("in0"), EndsWith("8 9"));

    data.outputFile.Assign(folder.Path("other"));
    data.inputFile[1].Assign("missing");
    // SetInput has run for the first input alone, so the interval of the second is copied by hand.
    // The run then gets as far as opening the missing file, and must fail before it creates
    // "other".
    data.intervalText[1] = data.intervalText[0];
    RunData();
    EXPECT_EQ(messages.lines.back(), "Cannot open input file: missing");
    EXPECT_FALSE(folder.Has("other"));
}

// The line number in the message counts from the top of the file, head line included. The three
// cases are a value that is not a number, a number with letters attached and a number too large to
// be finite.
TEST_F(Transform, AnInputWithABadDataLineIsRefusedBeforeTheOutputIsEmptied) {
    const struct {
        std::string content;
        std::string said;
    } cases[] = {
        {"time interval 1\n1\n2 nan\n3", "invalid data in line 3!"},
        {"time interval 1\n1 2\n3abc\n", "invalid data in line 3!"},
        {"time interval 1\n1\n2\n-1e999", "value not a finite number in line 4!"},
    };
    for (const auto& [content, said] : cases) {
        SCOPED_TRACE(content);
        // Written anew for each case, so that "kept" can come back only if the run left the old
        // output alone.
        folder.Write("out", "kept");
        SetInput(0, content);
        const std::string expected = data.inputFile[0].Text() + ": " + said;
        // Drops what the scan in SetInput said, so that the run has to report the bad line itself.
        messages.Clear();
        EXPECT_EQ(RunData(), "kept");
        EXPECT_THAT(messages.lines, Contains(expected));
        messages.Clear();
        RunAvdTransform(avd, messages);
        EXPECT_EQ(folder.Read("out"), "kept");
        EXPECT_THAT(messages.lines, Contains(expected));
        EXPECT_THAT(messages.lines, Not(Contains(HasSubstr("normal end"))));
    }
}

// The stated 4294967295 is ignored and the data lines decide: one value a line makes one channel
// and three steps. A count of 256 is taken from the head even though a single value follows.
TEST_F(Transform, AHeadThatStatesMoreChannelsThanARecordHoldsIsNotTaken) {
    SetInput(0, "time interval = 0.01\ndata channel 4294967295\n1\n2\n3\n");
    EXPECT_EQ(data.channels[0], 1U);
    EXPECT_EQ(avd.channels, 1U);
    RunAvdTransform(avd, messages);
    EXPECT_THAT(messages.lines, Contains("Input/output data steps = 3"));

    SetInput(0, "data channel 256\n1\n");
    EXPECT_EQ(data.channels[0], 256U);
    EXPECT_EQ(avd.channels, 256U);
}

// With the filter frequency at 0 the drift stays in, so the displacement holds the growing term
// phase / (4 pi^2). The step of 0.003 s is fitted to the interval of 0.01 s as three steps, which
// makes 900 for 300 records.
TEST_F(Transform, IntegratingASineGivesItsClosedForm) {
    avd.filterFrequency = 0;
    avd.stepText.Assign("0.003");
    const auto columns = IntegrateSine(300);
    ASSERT_EQ(columns.size(), 3U);
    ASSERT_EQ(columns[0].size(), 300U);
    for (int i = 0; i < 300; ++i) {
        // Record i lies at (i + 1) * 0.01 s, because the first value belongs to the end of the
        // first interval.
        const double phase = 2 * pi * 0.01 * (i + 1);
        EXPECT_NEAR(columns[1][i], (1 - std::cos(phase)) / (2 * pi), 2e-4);
        EXPECT_NEAR(columns[2][i], (phase - std::sin(phase)) / (4 * pi * pi), 2e-4);
    }
    EXPECT_THAT(messages.lines, Contains("Integration steps = 900"));
}

TEST_F(Transform, TheFilterRemovesTheDrift) {
    // A tenth of the sine's frequency: each pass keeps the amplitude to 1 part in 20000.
    const auto columns = IntegrateSine(6000);
    ASSERT_EQ(columns.size(), 3U);
    const std::vector<float>& displacement = columns[2];
    ASSERT_GE(displacement.size(), 100U);
    // The last 100 values span 1 s, one whole period, so they reach both peaks of about 0.0253.
    // Without the filter the displacement would have drifted to about 9.5 after 60 s. The size
    // check above is needed because last(100) requires that many elements.
    const auto [low, high] = std::ranges::minmax(std::span(displacement).last(100));
    EXPECT_NEAR(high, 1 / (4 * pi * pi), 1e-4);
    EXPECT_NEAR(low, -1 / (4 * pi * pi), 1e-4);
}

TEST_F(Transform, AFreshAvdTransformIntegratesTheInstalledGroundMotionsWhole) {
    // Each holds 1500 values behind its head lines.
    for (const char* component : {"UD", "EW", "NS"}) {
        // A new state in place of the fixture's, so that the defaults of the type are what is
        // tested, apart from the filter and the decimals.
        AvdTransformState fresh;
        fresh.inputFile.Assign(test::SourcePath(fmt::format("data/EQ/ElCentro1940/ElCentro.{}", component)));
        fresh.outputFile.Assign(folder.Path("out"));
        fresh.filterFrequency = 0;
        fresh.decimals = 9;
        ScanInputFile(fresh, messages);
        EXPECT_EQ(fresh.intervalText, "0.02") << component;
        // The three components have the same length, so a line left from the previous one would
        // satisfy the check below.
        messages.lines.clear();
        RunAvdTransform(fresh, messages);
        EXPECT_THAT(messages.lines, Contains("Input/output data steps = 1500")) << component;
    }

    // The record begins 0.000, 0.006, -0.024: the first velocity is half the first value times the interval.
    const ChannelData output = ReadDataChannels(folder.Path("out"), 3, std::array{1U, 2U});
    ASSERT_EQ(output.recordCount, 1500U);
    EXPECT_THAT(std::span(output.columns[0]).first(3), ::testing::ElementsAre(0, 0.006F, -0.024F));
    EXPECT_FLOAT_EQ(output.columns[1][1], 0.006F / 2 * 0.02F);
}

// The first two data values count as head and are skipped, so "1 2 3" leaves the single record 3.
// Over 0.5 s from rest the velocity is 3 / 2 * 0.5 = 0.75 and the displacement, by average
// acceleration, 3 * 0.5^2 / 4 = 0.1875. A channel line already in the head has its number
// replaced; otherwise the channel lines are added. The head is written even if no record follows.
TEST_F(Transform, AvdHeadStatesThreeChannels) {
    const struct {
        const char *input, *output, *message;
    } cases[] = {
        {"Kobe NS\ndata channel = 8\n", "Kobe NS\ndata channel = 3\n", "Invalid input data file!"},
        {"Kobe NS\n1\n",
         "Kobe NS\nData channels = 3\nChn.1: Acceleration\nChn.2: Velocity\nChn.3: Displacement\n"
         "Time interval = 0.5",
         "Invalid input data file!"},
        {"Kobe NS\n1 2 3\n",
         "Kobe NS\nData channels = 3\nChn.1: Acceleration\nChn.2: Velocity\nChn.3: Displacement\n"
         "Time interval = 0.5\n3.0000 0.7500 0.1875",
         "Data transformation normal end"},
    };
    avd.headDataCount = 2;
    avd.decimals = 4;
    avd.filterFrequency = 0;
    for (const auto& [input, output, message] : cases) {
        SetInput(0, input);
        // Set after the scan, so that the 8 stated in the first head does not count as the input's
        // channels. The inputs state no interval, so it is given here too.
        avd.channels = 1;
        avd.intervalText.Assign("0.5");
        RunAvdTransform(avd, messages);
        EXPECT_EQ(folder.Read("out"), output) << input;
        EXPECT_THAT(messages.lines, Contains(message)) << input;
    }
}

// In a pattern "#" stands for a digit, so "aa#" is found in "aaa1" but not in "aaA". The empty
// keyword matches nothing, or "aaA" would pass. No value in the expected column means that the
// line is not written.
TEST_F(Transform, TextLinesAreChosenAndEdited) {
    text.keywords = {{{"aa#"}, {}, {"Max"}}};
    text.excludeHeads = {{{"#"}}};
    text.outputHeads = {{{"Chn"}, {"S#"}}};
    text.replacePairs = {{{{UnescapeText("\\s")}, {", "}}}};
    const struct {
        Flags<TextOption> options;
        const char* line;
        std::optional<std::string> expected;
    } cases[] = {
        {TextOption::Keywords, "aaa1\n", "aaa1\n"},
        {TextOption::Keywords, "aaA\n", std::nullopt},
        {{TextOption::Keywords, TextOption::AllKeywords}, "Max\n", std::nullopt},
        {{TextOption::RemoveHeadBlanks, TextOption::ExcludeHeads}, " \t12\n", std::nullopt},
        {TextOption::OutputHeads, "S1 x\n", "S1 x\n"},
        {TextOption::OutputHeads, "a Chn\n", std::nullopt},
        {TextOption::Replace, "1 2 3", "1, 2, 3"},
        {TextOption::Truncate, "1, 2,;  \r\n", "1, 2\n"},
        {{TextOption::RemoveQuotes, TextOption::ShrinkBlanks}, "\"\"a\"    b\t\tc", "a b\t\tc"},
    };
    for (const auto& [options, line, expected] : cases) {
        // The lists stay filled for all cases and act only under their option: "1 2 3" starts with
        // a digit, yet is not excluded while Replace alone is set.
        text.optionFlags = options;
        EXPECT_EQ(TransformLine(text, line), expected) << line;
    }
}

// The keyword option without a keyword selects nothing, which makes the run a plain copy. It
// writes no file until the user says yes, and then keeps the CR, the empty line and the missing
// final line end.
TEST_F(Transform, APlainCopyNeedsConsent) {
    SetInput(0, "a\r\n\nb");
    text.optionFlags = TextOption::Keywords;
    RunTextTransform(text, messages, user);
    EXPECT_FALSE(folder.Has("out"));
    user.answers = {ui::Answer::Yes};
    RunTextTransform(text, messages, user);
    EXPECT_EQ(folder.Read("out"), "a\r\n\nb");
    EXPECT_THAT(messages.lines.back(), HasSubstr("Total 3-line output to "));
}

}  // namespace
}  // namespace kovra::viewer
