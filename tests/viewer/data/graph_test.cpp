/*
 * Tests how the viewer reads data files, scales and places their values, and keeps graphs in graph
 * files and settings. The first tests call the text readers alone. The others use the `Graphs`
 * fixture, whose `Add` takes a choice through `GraphDataDraft` into a slot of the `GraphSet`.
 * `user` supplies the answers and file names that the set asks for and records its message boxes,
 * while `messages` collects what the drafts say. Many expected values follow from the row number,
 * since the fixture first writes 100 rows that are computed from it.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>

#include "platform/paths.h"
#include "support/files.h"
#include "support/scripted_prompter.h"
#include "viewer/data/channel_list.h"
#include "viewer/data/graph_data_draft.h"
#include "viewer/data/graph_set.h"
#include "viewer/data/graph_settings_draft.h"
#include "viewer/data/text_data_file.h"
#include "viewer/recorded_messages.h"

namespace kovra::viewer {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using Channels = std::vector<std::uint32_t>;

// A number ends where the next character cannot continue it, so "7e" gives 7 and "3-4" gives 3 and
// -4. Of "1.2.3" only 1.2 comes out. A value too large for a double becomes infinity, one too
// small becomes 0.
TEST(TextData, NumbersAreWhateverLooksLikeOne) {
    NumberStream stream("1.5E3,-.5;+2 1.5E+03x7e 3-4 1.2.3 1e999 1e-999 8.");
    std::vector<double> numbers;
    while (const auto number = stream.Next()) numbers.push_back(*number);
    EXPECT_THAT(numbers, ElementsAre(1500, -0.5, 2, 1500, 7, 3, -4, 1.2, HUGE_VAL, 0, 8));
    NumberStream passed("1.5E3,-.5;+2 1.5E+03x7e 3-4 1.2.3 1e999 1e-999 8.");
    // The text holds eleven numbers, so there is no twelfth to skip.
    EXPECT_TRUE(passed.Skip(11));
    EXPECT_FALSE(passed.SkipOne());
}

TEST(TextData, HeadLinesDescribeTheData) {
    // A frequency is turned into its reciprocal: 1 / 200 = 0.005.
    EXPECT_EQ(DescriptionOf("Record frequency 200\n").timeStep, 0.005);
    EXPECT_EQ(DescriptionOf("data sample 0.5").timeStep, 0.2);
    // A time interval takes precedence over a frequency in the same head, and its text is kept as
    // written.
    EXPECT_EQ(DescriptionOf("time interval = 0.02 sec, record frequency 1").timeStepText, "0.02");
    EXPECT_EQ(DescriptionOf("Data channel 4").channels, 4U);
    EXPECT_FALSE(DescriptionOf("DATA CHANNEL 4").channels);

    // The heads of the results output count the channels of the items; the step number comes first.
    const std::pair<const char*, std::uint32_t> results[] = {
        {"Node\nTotal 2-node\nTotal 6-channel in output (+ Chn.1 = step number)\nD = displacement\n", 7},
        {"Total 12-story 72-channel in output(+ Chn.1 = step number)\n", 73},
        {"Floor level results\nTotal 2-floor 4-channel in output\nChn.1 = step number\n", 5},
        {"Beam element\nTotal 3-element 12-channels in output (+ Chn.1 = step number)\n", 13},
        {"Total 2-element 8-channel data in output (+Chn.1 = step number)\n", 9},
        {"Link element extreme results\nTotal 1-element 2-channel in output\n", 2},
        {"Energy output (total 7-channel)\n", 7},
        {"Data channels = 3\nTotal 6-channel in output (+ Chn.1 = step number)\n", 3},
    };
    // The step number adds one where the head names it as channel 1, so 72 channels give 73. The
    // extreme results have no such note and stay at 2, and an explicit "Data channels = 3"
    // outweighs the 6 + 1 of the results head behind it.
    for (const auto& [head, channels] : results) EXPECT_EQ(DescriptionOf(head).ChannelCount(), channels) << head;
    EXPECT_FALSE(DescriptionOf("Total 2-node\nTotal of 6 channels\n").ChannelCount());
}

TEST(ChannelList, RangesAndLimits) {
    const auto parse = [](std::string_view text, RangeOrder order) { return ParseChannelList(text, 20, 16, order); };
    // A range without an end stands for its first channel alone. One written downwards is turned
    // round for `Ascending` and kept for `AsWritten`.
    EXPECT_EQ(parse("1~3,5 7 - 6 9~", RangeOrder::Ascending).channels, (Channels{1, 2, 3, 5, 6, 7, 9}));
    EXPECT_EQ(parse("4-1", RangeOrder::AsWritten).channels, (Channels{4, 3, 2, 1}));
    EXPECT_TRUE(parse("0,2", RangeOrder::Ascending).outOfRange);
    EXPECT_FALSE(parse("1~16", RangeOrder::Ascending).tooMany);
    // The limit of 16 counts entries, not different channels: the repeated 1 is the seventeenth.
    EXPECT_TRUE(parse("1~16,1", RangeOrder::Ascending).tooMany);
    // The end does not fit in 32 bits; it has to be reported and not wrapped round to a small
    // number.
    EXPECT_TRUE(parse("1~99999999999", RangeOrder::Ascending).tooMany);
    // Runs are joined in both directions, so 7, 6, 5 becomes 7~5.
    EXPECT_EQ(FormatChannelList(Channels{1, 2, 3, 7, 6, 5, 9}, RangeOrder::AsWritten), "1~3,7~5,9");
}

/// Also notes the icon of each message.
struct IconsNoted : test::ScriptedPrompter {
    ui::Answer Ask(const ui::Question& question) override {
        icons.push_back(question.icon);
        return ScriptedPrompter::Ask(question);
    }

    std::vector<ui::Icon> icons;
};

class Graphs : public ::testing::Test {
protected:
    Graphs() {
        // Set before the settings are read, so that the tests keep them in the temporary folder
        // and not among those of the user who runs them.
        setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
        EXPECT_TRUE(graphs.ReadSettings());
        WriteData(100);
    }

    /// Channel 1 counts from 1; channels 2 and 3 are twice that and its negative.
    void WriteData(int rows) const {
        // Row i holds i, 2i and -i, so 100 rows reach 100, 200 and -100. The lines end in CR LF,
        // which the readers have to accept.
        std::string text = "Force  (kN)\r\ndata channel = 3\r\ntime interval = 0.01\r\n";
        for (int i = 1; i <= rows; ++i)
            text += std::to_string(i) + "," + std::to_string(2 * i) + ",-" + std::to_string(i) + "\r\n";
        folder.Write("Run.kv3", text);
    }

    void Add(GraphKind kind = GraphKind::TimeHistory, const std::string& y = "2", const std::string& x = "") {
        // The callback fills the new record through a draft; a false result tells the set that the
        // choice was refused.
        graphs.OnAddGraph([&](GraphRecord& record) {
            GraphDataDraft draft(record, messages);
            draft.fields.path[0] = path;
            // The scan takes the channel count and the time step from the file's head. Kind and
            // lists are set after it, so that they replace what it may have filled in.
            draft.ScanDataFile(0);
            draft.fields.kind = kind;
            draft.fields.yList = y;
            draft.fields.xList = x;
            return draft.Commit() != GraphDataDraft::Outcome::Refused;
        });
    }

    // The order of these members matters: `path` is built from `folder`, and `graphs` is given
    // `user`, so each has to stand behind what it needs.
    test::TempFolder folder;
    std::string path = folder.Path("Run.kv3");
    IconsNoted user;
    RecordedMessages messages;
    GraphSet graphs{user};
};

TEST_F(Graphs, EachKindPlacesItsPointsAndNamesItsAxes) {
    Add();
    // In a load-step graph the second list adds curves instead of giving X: channel 3 becomes
    // curve 1, with -5 in row 5, and the caption names [1,3].
    Add(GraphKind::LoadStep, "1", "3");
    Add(GraphKind::XyChart, "2~3", "1");
    // Points count from 0: index 50 is row 51, drawn at 50 · 0.01 = 0.5 with the value 2 · 51 =
    // 102.
    EXPECT_NEAR(graphs[0].PointOf(0, 50).x, 0.5, 1e-6);
    EXPECT_EQ(graphs[0].PointOf(0, 50).y, 102);
    EXPECT_EQ(graphs[0].YTitle(), "Force (kN)");
    EXPECT_EQ(graphs[0].BuildGraphCaption(), "(1) Run.kv3");
    EXPECT_EQ(graphs[1].record.yScale.dataMin, -100);
    EXPECT_EQ(graphs[1].PointOf(1, 4).y, -5);
    EXPECT_EQ(graphs[1].BuildGraphCaption(), "(2) Run.kv3[1,3]");
    EXPECT_EQ(graphs[2].PointOf(1, 4).x, 5);
    EXPECT_EQ(graphs[2].BuildGraphCaption(), "(3) Run.kv3 X[1] Y[2,3]");

    graphs[0].record.yFactor = -500;
    // The new factor reaches the scale through `Rescale`. Being negative it turns the largest
    // value into the minimum, 200 · -500 = -100000, and the axis unit of 1000 joins the unit in
    // the title.
    graphs[0].Rescale();
    EXPECT_EQ(graphs[0].record.yScale.dataMin, -100000);
    EXPECT_EQ(graphs[0].YTitle(), "Force (1000kN)");
    // With no opening bracket there is no unit for the 1000 to stand before, so it gets brackets
    // of its own at the end.
    graphs[0].record.yLabel.Assign("Force kN)");
    EXPECT_EQ(graphs[0].YTitle(), "Force kN) (1000)");
}

TEST_F(Graphs, ARefusedChoiceLeavesTheRecordAlone) {
    Add();
    const struct {
        GraphKind kind;
        std::uint32_t channels;
        const char *y, *x, *message;
    } cases[] = {
        {GraphKind::LoadStep, 7, "1", "", ": found superfluous data!"},
        {GraphKind::LoadStep, 3, "0,2", "", "Some Y-axis data channel out of range!"},
        {GraphKind::LoadStep, 20, "1~17", "", "Too many Y-axis data channels!"},
        {GraphKind::LoadStep, 3, "", "", "Insufficient axis data channel list!"},
        {GraphKind::XyChart, 1, "1", "1", "Insufficient data channels for X-Y chart!"},
        {GraphKind::XyChart, 3, "1", "", "X-axis data channel is required!"},
        {GraphKind::XyChart, 3, "1~3", "1,2", "X-axis data must be 1 or equal channels with Y-axis for X-Y chart!"},
    };
    // The file holds 300 numbers. Taken 7 to a record they leave 6 over; taken 20 to a record they
    // fill 15 exactly, so that case is refused for its 17 channels alone.
    for (const auto& [kind, channels, y, x, message] : cases) {
        GraphDataDraft draft(graphs[0].record, messages);
        draft.fields = {{path, ""}, {channels, 1}, 0, kind, y, x};
        EXPECT_EQ(draft.Commit(), GraphDataDraft::Outcome::Refused);
        EXPECT_THAT(messages.lines.back(), EndsWith(message));
        EXPECT_EQ(graphs[0].record.Kind(), GraphKind::TimeHistory);
        EXPECT_EQ(graphs[0].record.yChannels.Channels(), Channels{2});
    }
    // A draft that is committed as it was opened calls for no new data.
    EXPECT_EQ(GraphDataDraft(graphs[0].record, messages).Commit(), GraphDataDraft::Outcome::FactorsOnly);
}

// A file whose data hold a value that is not a finite number, or a line that is not numbers, is refused with its
// line, by the choice and by a graph that was drawn from it before, instead of being drawn with zeros or gaps.
TEST_F(Graphs, ABadDataLineIsRefusedWithTheFileAndTheLine) {
    const std::string head = "Force  (kN)\ndata channel = 3\ntime interval = 0.01\n1,2,-1\n2,4,-2\n";
    // The check is stricter than `NumberStream`, which reads "7e" as 7: here "6e" is refused.
    // 1e999 exceeds a double, while -4E+39 fits a double but not a float, which ends near 3.4E+38.
    const std::pair<const char*, const char*> cases[] = {
        {"3,nan,-3", "invalid data in line 6!"},
        {"3,inf,-3", "invalid data in line 6!"},
        {"3,abc,-3", "invalid data in line 6!"},
        {"3,6,-3 x", "invalid data in line 6!"},
        {"3,6e,-3", "invalid data in line 6!"},
        {"3,6,-3\nEND", "invalid data in line 7!"},
        {"3,1e999,-3", "value not a finite number in line 6!"},
        {"3,6,-4E+39", "value not a finite number in line 6!"},
    };
    // Drawn while the file is still good, so that the reload below has to withdraw a graph that
    // was ready.
    Add();
    ASSERT_TRUE(graphs[0].IsReady());
    for (const auto& [bad, message] : cases) {
        SCOPED_TRACE(bad);
        folder.Write("Run.kv3", head + bad + "\n4,8,-4\n");
        GraphDataDraft draft(graphs[0].record, messages);
        draft.fields = {{path, ""}, {3, 1}, 0, GraphKind::LoadStep, "2", ""};
        EXPECT_EQ(draft.Commit(), GraphDataDraft::Outcome::Refused);
        // The draft names the file by its full path, the graph below by the file name alone.
        EXPECT_EQ(messages.lines.back(), path + ": " + message);

        graphs[0].LoadGraphData();
        EXPECT_FALSE(graphs[0].IsReady());
        EXPECT_EQ(graphs[0].ErrorTexts().front(), std::string("Run.kv3: ") + message);
    }
    // Exponents, signs, points, blanks, tabs, commas and semicolons are all a data line may hold.
    folder.Write("Run.kv3", head + "3;6.E+0\t-3\n4 , 8e0 ,-.4e1\r\n5,1E-999,-5\n");
    // 1E-999 underflows to 0 and is accepted, unlike an overflow. The two rows in `head` and three
    // more make five records.
    graphs[0].LoadGraphData();
    EXPECT_TRUE(graphs[0].IsReady());
    EXPECT_EQ(graphs[0].record.recordCount, 5U);
}

TEST_F(Graphs, TheHeadsOfBothFilesFillTheChoice) {
    GraphRecord record;
    InitGraphRecord(record, '1', {});
    GraphDataDraft draft(record, messages);
    draft.fields.path = {folder.Write("a.txt", "Data channel = 4\nrecord frequency 100\n1 2 3 4\n"),
                         folder.Write("b.txt", "time interval = 0.02\n5\n6\n")};
    draft.ScanDataFile(0);
    EXPECT_EQ(draft.fields.channels[0], 4U);
    EXPECT_FLOAT_EQ(draft.fields.timeStep, 0.01F);
    // The second file says 0.02 against the 0.01 of the first: the user is told, and the first
    // value stays.
    draft.ScanDataFile(1);
    EXPECT_EQ(messages.lines.back(), "Data-step time interval of file 2 not match!");
    EXPECT_FLOAT_EQ(draft.fields.timeStep, 0.01F);
    // The head of b.txt names no count, and its lines hold one number each.
    EXPECT_EQ(draft.fields.channels[1], 1U);

    // Opened on a graph, the choice keeps the count with which a file was read when its head names none.
    record.file2Path.Assign(draft.fields.path[1]);
    record.file2Channels = 2;
    GraphDataDraft reopened(record, messages);
    EXPECT_EQ(reopened.fields.channels[1], 2U);
    // A new scan replaces the kept count.
    reopened.ScanDataFile(1);
    EXPECT_EQ(reopened.fields.channels[1], 1U);
}

TEST_F(Graphs, AResultFileIsDrawnFromItsFirstChannelBehindTheStepNumber) {
    std::string text =
        "Output at time interval = 0.02\nNode\nTotal 1-node\nTotal 2-channel in output (+ Chn.1 = step number)\n"
        "D = displacement\n,N2,,\nStep,D(TX),D(TY),\n";
    // Steps 0 to 100 by 5 give 21 records. Time follows from a record's place and not from its
    // step number, so the last point lies at 20 · 0.02 = 0.4.
    for (int step = 0; step <= 100; step += 5) text += fmt::format("{},{},{}\n", step, step / 1000.0, -step);
    GraphRecord record;
    InitGraphRecord(record, '1', {});
    GraphDataDraft draft(record, messages);
    draft.fields.path[0] = folder.Write("R_Node.KV3", text);
    draft.ScanDataFile(0);
    EXPECT_EQ(draft.fields.channels[0], 3U);
    EXPECT_FLOAT_EQ(draft.fields.timeStep, 0.02F);
    EXPECT_EQ(draft.fields.yList, "2");
    ASSERT_EQ(draft.Commit(), GraphDataDraft::Outcome::NewData);
    Graph graph;
    graph.record = record;
    graph.LoadGraphData();
    ASSERT_TRUE(graph.IsReady());
    EXPECT_EQ(graph.record.recordCount, 21U);
    EXPECT_FLOAT_EQ(graph.record.yScale.dataMax, 0.1F);
    EXPECT_NEAR(graph.PointOf(0, 20).x, 0.4, 1e-6);

    // A heading line may begin with a number; the records begin behind the labels.
    const std::string toggles =
        "Toggle element\nTotal 1-element 20-channel in output (+ Chn.1 = step number)\n20-channels per element\n"
        ",T1,dashpot,,,,arm 0-1,,,arm 0-3,,,element-end,,,,,,inner node,,,\n"
        "Step,total e,f,v,d,e,f,f,d,e,f,d,e,f,d,e,dx1,dz1,dx2,dz2,dx3,dz3,dx0,dz0,ry0,\n";
    std::string rows;
    for (int step : {0, 1, 2}) {
        rows += std::to_string(step);
        // Each value tells its place as 100 · step + channel, so columns shifted by a number read
        // from the heading would show at once: channel 21 has to give 21, 121 and 221.
        for (int channel = 2; channel <= 21; ++channel) rows += fmt::format(",{}", 100 * step + channel);
        rows += '\n';
    }
    const ChannelData read = ReadDataChannels(folder.Write("R_Toggle.KV3", toggles + rows), 21, Channels{1, 21});
    EXPECT_EQ(read.fault, DataFault::None);
    EXPECT_THAT(read.columns[1], ElementsAre(21, 121, 221));

    // A heading that counts no channels apart from the step number, or none, has them in its labels.
    for (const char* head : {"Energy output (total 3-channel)\nEi = input enrgy\nStep,Ei,E\n",
                             "Column MS (a-b) top MS element\nforce-displacement of 1 sub-springs\nStep,f1,d1,\n"}) {
        SCOPED_TRACE(head);
        GraphRecord fresh;
        InitGraphRecord(fresh, '2', {});
        GraphDataDraft other(fresh, messages);
        other.fields.path[0] = folder.Write("R_Head.KV3", std::string(head) + "0,1,2\n1,3,4\n");
        other.ScanDataFile(0);
        EXPECT_EQ(other.fields.channels[0], 3U);
        EXPECT_EQ(other.fields.yList, "2");
    }

    // A list that the user has written stays.
    draft.fields.yList = "1,3";
    draft.ScanDataFile(0);
    EXPECT_EQ(draft.fields.yList, "1,3");
}

TEST_F(Graphs, TheAxesHoldEveryValueAndAChannelThatKeepsOneValue) {
    // A displacement from -0.033928 to 0.017159: the scaling alone would end the axis at 1.5 (x 0.01).
    std::string text = "time interval = 0.02\ndata channel = 2\n";
    // Channel 1 is 0 throughout; the second graph has it on the Y axis and the third on the X
    // axis.
    for (int i = 0; i < 50; ++i) text += fmt::format("0 {}\n", i == 20 ? 0.017159 : i == 30 ? -0.033928 : 0.001);
    folder.Write("Run.kv3", text);
    Add(GraphKind::TimeHistory, "2");
    Add(GraphKind::TimeHistory, "1");
    Add(GraphKind::XyChart, "2", "1");
    for (std::size_t slot : {0, 1, 2}) {
        ASSERT_TRUE(graphs[slot].IsReady()) << slot;
        for (const AxisScale* scale : {&graphs[slot].record.xScale, &graphs[slot].record.yScale}) {
            // Data limits are in the units of the data and axis limits in those of the axis, so
            // they are converted before they are compared.
            EXPECT_LE(scale->ToAxisUnits(scale->dataMax), scale->axisMax) << slot;
            EXPECT_GE(scale->ToAxisUnits(scale->dataMin), scale->axisMin) << slot;
            // This has to hold for the constant channel too, whose data limits are both 0 and
            // would alone give an axis without length.
            EXPECT_LT(scale->axisMin, scale->axisMax) << slot;
            EXPECT_EQ(scale->tickCount, std::lround((scale->axisMax - scale->axisMin) / scale->tickInterval)) << slot;
        }
    }
    // Only the axis is widened for a constant channel; its data limits stay as they are.
    EXPECT_EQ(graphs[1].record.yScale.dataMax, 0);
    EXPECT_EQ(graphs[1].record.yScale.dataMin, 0);
}

TEST_F(Graphs, SettingsAreCheckedAndSurviveAShorterFile) {
    Add();
    GraphSettingsDraft draft(graphs[0]);
    draft.yUnit = "0.01";
    EXPECT_EQ(draft.Commit(), "Invalid axis scale unit!");
    draft.yUnit = "50";
    // A single step makes no range, so equal limits are refused.
    draft.record.firstStep = draft.record.lastStep = 20;
    EXPECT_EQ(draft.Commit(), "Invalid data steps to show!");
    // The limits now stand as 90 and 20 and are taken as the range from 20 to 90. The marks 10 and
    // 500 lie outside it; 30 and 80 remain, at indices 29 and 79. The smallest value shown is 2 ·
    // 20 = 40.
    draft.record.firstStep = 90;
    draft.record.flags.Set(GraphFlag::MarkSteps);
    draft.markList = "10, 30, 80, 500";
    EXPECT_EQ(draft.Commit(), "");
    EXPECT_THAT(graphs[0].MarkedIndices(), ElementsAre(29, 79));
    EXPECT_EQ(graphs[0].record.yScale.dataMin, 40);

    // The file shrinks to 40 rows after the animation has started: mark 80 has to drop out and the
    // animation has to come back within the records, or both would point past the data.
    graphs.StartAnimation(Direction::Backward);
    WriteData(40);
    graphs[0].LoadGraphData();
    EXPECT_THAT(graphs[0].MarkedIndices(), ElementsAre(29));
    EXPECT_LT(graphs[0].AnimationIndex(), 40U);
}

TEST_F(Graphs, AnimationRunsUntilTheLongestGraphEnds) {
    // The first graph keeps its 100 loaded rows when the file is cut to 10. It takes 99 steps from
    // index 0 to 99, while the short graph waits at its last index, 9.
    Add();
    WriteData(10);
    Add();
    graphs.StartAnimation(Direction::Forward);
    int steps = 0;
    while (graphs.StepAnimation()) ++steps;
    EXPECT_EQ(steps, 99);
    EXPECT_EQ(graphs[1].AnimationIndex(), 9U);
}

TEST_F(Graphs, AFailedGraphKeepsItsSlotAndIsNotSaved) {
    // A range that overflows, and one that an axis cannot number.
    for (const auto& [first, second] : {std::pair{"-3e38", "3e38"}, {"1e37", "3e37"}}) {
        // Each value of the first pair fits a float, but their distance of 6e38 does not.
        folder.Write("Run.kv3", fmt::format("time interval 1\ndata channel 3\n1 {} 1\n1 {} 1\n", first, second));
        Add();
    }
    for (std::size_t slot : {0, 1}) {
        ASSERT_FALSE(graphs[slot].ErrorTexts().empty());
        EXPECT_EQ(graphs[slot].ErrorTexts().front(), "Failed in axis-scaling for invalid data!");
        EXPECT_FALSE(graphs[slot].record.Has(GraphFlag::InUse));
    }
    WriteData(5);
    // The failed graphs still hold the first two slots, so this one becomes the third.
    Add();
    EXPECT_EQ(graphs[2].record.Letter(), '3');
    // A time step whose axis cannot be numbered.
    graphs[2].record.timeStep = -0.001F;
    graphs[2].Rescale();
    ASSERT_FALSE(graphs[2].ErrorTexts().empty());
    EXPECT_EQ(graphs[2].ErrorTexts().front(), "Failed in axis-scaling for invalid data!");
    graphs.CloseGraph(1);
    graphs.CloseGraph(0);
    // The first two slots are free again but the third is still taken, so the last of these
    // additions finds no room and brings the single message.
    for (std::size_t i = 0; i < kMaxGraphs; ++i) Add();
    EXPECT_EQ(graphs[0].record.Letter(), '1');
    EXPECT_THAT(user.texts, ElementsAre("\nNo more graph window available!"));
}

TEST_F(Graphs, GraphFileIsCompactedCheckedAndNeverLost) {
    Add();
    Add();
    // The closed slot is left out of the file, which holds 8 bytes and then one record of 972.
    graphs.CloseGraph(0);
    const std::string name = folder.Path("Tower.v2");
    user.files = {name + ".VXG"};
    graphs.OnFileSave();
    const std::string saved = folder.Read("Tower.v2.VXG");
    EXPECT_EQ(saved.size(), 8U + 972);
    Add();
    {
        // Two graphs need 8 + 2 · 972 = 1952 bytes, more than the 1500 given here. The failed save
        // has to leave the earlier file byte for byte; the shortage ends with the block, and the
        // next save succeeds.
        const test::FullDisk full(1500);
        graphs.OnFileSave();
    }
    EXPECT_EQ(user.texts.back(), name + ".VXG file access error!");
    EXPECT_EQ(folder.Read("Tower.v2.VXG"), saved);
    graphs.OnFileSave();
    EXPECT_EQ(user.texts.back(), name + ".VXG file updated!");
    // A successful save keeps the file it replaces under the extension BAK.
    EXPECT_EQ(folder.Read("Tower.v2.BAK"), saved);
    EXPECT_EQ(folder.Read("Tower.v2.VXG").size(), 8U + 2 * 972);

    // A graph file that has gone is not written again under the old name.
    ASSERT_TRUE(RemoveFile(name + ".VXG"));
    graphs.MarkModified();
    graphs.OnFileSave();
    EXPECT_EQ(user.texts.back(), name + ".VXG file access error!");
    EXPECT_FALSE(FileExists(name + ".VXG"));
    // The backup is the first save with its one graph, which is why the last open below leaves
    // slot 1 closed.
    ASSERT_TRUE(CopyFile(name + ".BAK", name + ".VXG"));

    // Files cut short, counting more graphs than there can be, or holding a record that cannot be drawn are
    // refused before any window closes.
    std::string tooMany = saved;
    // The graph count begins at byte 4 and the records begin at byte 8.
    tooMany[4] = 17;
    std::string badRecord = saved;
    // These bytes are 0x7FFFFFFF in little-endian order, far beyond a font size that can be drawn.
    badRecord.replace(8 + offsetof(GraphRecord, fontSize), 4, "\xFF\xFF\xFF\x7F");
    for (const std::string& bad : {saved.substr(0, 900), tooMany, badRecord}) {
        user.files = {folder.Write("bad.VXG", bad)};
        user.answers = {ui::Answer::No};
        graphs.OnFileOpen();
        EXPECT_EQ(user.texts.back(), folder.Path("bad.VXG") + " file access error!");
        EXPECT_TRUE(graphs.IsOpen(0) && graphs.IsOpen(1));
    }
    user.files = {name + ".VXG"};
    user.answers = {ui::Answer::No};
    graphs.OnFileOpen();
    EXPECT_TRUE(graphs[0].IsReady() && !graphs.IsOpen(1));
    // The saved graph came from the second slot: it moves to the first but keeps its number.
    EXPECT_EQ(graphs.MainTitle(graphs[0].record.Letter()), "VIRDA - " + name + " (Graph 2)");
}

TEST_F(Graphs, OnlySaveAndOpenSettleTheChanges) {
    Add();
    Add();
    EXPECT_EQ(graphs[1].record.windowRect.left, graphs[0].record.windowRect.left + 28);
    EXPECT_EQ(graphs[1].record.windowRect.top, graphs[0].record.windowRect.top + 28);
    const std::string name = folder.Path("Tower");
    user.files = {name + ".VXG"};
    graphs.OnFileSaveAs();
    EXPECT_EQ(user.texts.back(), name + ".VXG file cretaed!");
    EXPECT_EQ(user.icons.back(), ui::Icon::Warning) << "every message box of the viewer has the warning icon";

    // Save As leaves the graphs changed; Save settles them.
    user.answers = {ui::Answer::Cancel};
    graphs.OnFileNew();
    EXPECT_EQ(user.texts.back(), "Graph data exists, \ndo you want to save it?");
    EXPECT_TRUE(graphs.IsOpen(0) && graphs.IsOpen(1));
    graphs.OnFileSave();
    EXPECT_EQ(user.texts.back(), name + ".VXG file updated!");
    // The count of messages shows whether New asked anything; after a save it closes the graphs
    // without a question.
    const std::size_t asked = user.texts.size();
    graphs.OnFileNew();
    EXPECT_EQ(user.texts.size(), asked);
    EXPECT_FALSE(graphs.IsOpen(0));

    // The way out asks only whether to end: a graph added since the save stays in the settings.
    user.files = {name + ".VXG"};
    graphs.OnFileOpen();
    EXPECT_EQ(user.texts.size(), asked);
    Add();
    user.answers = {ui::Answer::No};
    EXPECT_FALSE(graphs.ConfirmExit());
    EXPECT_EQ(user.texts.back(), "Do you want to terminate?");
    // One more message means that the unsaved graph did not bring up the question about saving as
    // well.
    EXPECT_EQ(user.texts.size(), asked + 1);

    // Open reads the graph file of the name chosen, whatever its extension.
    user.files = {path};
    // Choosing Run.kv3 leads to Run.VXG, which does not exist; the failed open leaves the graphs
    // in place.
    user.answers = {ui::Answer::No};
    graphs.OnFileOpen();
    EXPECT_EQ(user.texts.back(), folder.Path("Run.VXG") + " file cannot open!");
    EXPECT_TRUE(graphs.IsOpen(2));
}

TEST_F(Graphs, SettingsBringTheGraphsBack) {
    Add();
    // A graph of one of the viewer's sample files follows the working folder; any other path stays as it is.
    path = folder.Write("Old Place/virda_x.dat", folder.Read("Run.kv3"));
    Add();
    // Both values lie outside their limits; the settings read back below bring them to 5 and 9.
    graphs.settings.animInterval = 2;
    graphs.settings.dataTransformState.decimals = 4000;
    ASSERT_TRUE(graphs.WriteSettings());
    GraphSet next(user);
    ASSERT_TRUE(next.ReadSettings());
    // Reopening is what points the sample file's path to the Sample folder: after `ReadSettings`
    // alone, as for `last` below, the stored path still stands.
    next.ReopenGraphWindows();
    EXPECT_TRUE(next[0].IsReady());
    EXPECT_EQ(next.listFileName, folder.Path("Run.kv3"));
    EXPECT_EQ(next[0].record.file1Path.Text(), folder.Path("Run.kv3"));
    EXPECT_EQ(next[1].record.file1Path.Text(), next.StartFolder() + "Sample/VIRDA_X.DAT");
    EXPECT_EQ(next.settings.animInterval, 5U);
    EXPECT_EQ(next.settings.dataTransformState.decimals, 9U);

    // A graph that cannot be drawn stays behind, and the others come back.
    std::string stored = folder.Read("KOVRA/Virdalux.LOG");
    // The records lie behind the settings and four more bytes. The bytes put in are a float NaN in
    // little-endian order; their number is given because a C string would end at the first zero
    // byte.
    stored.replace(sizeof(ViewerSettings) + 4 + offsetof(GraphRecord, xFactor), 4, std::string("\0\0\xC0\x7F", 4));
    folder.Write("KOVRA/Virdalux.LOG", stored);
    GraphSet last(user);
    ASSERT_TRUE(last.ReadSettings());
    // The unusable first graph is dropped and the second moves up into its slot.
    EXPECT_EQ(last[0].record.file1Path.Text(), path);
    EXPECT_FALSE(last[1].record.Has(GraphFlag::InUse));
}

}  // namespace
}  // namespace kovra::viewer
