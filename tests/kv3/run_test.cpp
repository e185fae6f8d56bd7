// Instructions, passes and failures.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

#include "formats/data_file.h"
#include "output_project.h"
#include "platform/file_faults.h"
#include "platform/paths.h"
#include "shared/text/characters.h"

namespace kovra::kv3 {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using enum ResultRecordKind;

// The numbers count from 1 and the results from 0: "1~9@2, 12" names 1, 3, 5, 7, 9 and 12. Results
// come sorted and without repeats, reversed ends are swapped, an interval of 0 counts as 1, and
// numbers outside 1 to 12 are dropped. The range up to 99999999999 with the largest interval must
// not overflow into a second item.
TEST(Instructions, ItemNumbers) {
    const std::pair<std::string_view, std::vector<std::int32_t>> cases[]{
        {" 1~9@2, 12", {0, 2, 4, 6, 8, 11}},
        {",3,1 3", {0, 2}},
        {"4 ~ 2 @0", {1, 2, 3}},
        {"0", {}},
        {"0~3@2", {1}},
        {"0~3", {0, 1, 2}},
        {"2~ ,5;6", {1, 4}},
        {"fde3", {2}},
        {"13", {}},
        {"11~99999999999@2147483647", {10}},
        {"2@3 7", {1}},
    };
    for (const auto& [list, items] : cases) EXPECT_EQ(ParseItemNumbers(list, 12), items) << list;
}

/// Results of the steps 0, 5, ... 100, and a peak at step 22.
class Kv3Run : public testing::Test, protected OutputProject {
protected:
    void SetUp() override {
        PrepareBuilding(*this, "output step interval 5");
        Save(100);
        for (int step = 0; step <= 100; step += 5) {
            // The peak goes in ahead of step 25, so the records stay in the order of their steps:
            // 20, 22, 25.
            if (step == 25) AddRecord({22, Peak});
            AddRecord({step, Step});
        }
    }

    std::string StepsOf(std::string_view settings) {
        std::string steps;
        for (const std::string& line : Text("Rd", settings)) {
            // Head lines do not begin with a digit and are passed over. For an empty line, line[0]
            // is the terminating null, which is no digit either.
            if (IsDigit(line[0])) steps += line.substr(0, line.find(',')) + ' ';
        }
        return steps;
    }
};

TEST_F(Kv3Run, StepWindow) {
    // Start and interval are rounded up to the output interval of 5: 12 becomes 15 and 27 becomes
    // 30, which gives 15, 45 and 75. The end of 0 leaves the window open, and the next step, 105,
    // is past the run.
    EXPECT_EQ(StepsOf("Output step 12~0@27"), "15 45 75 ");
    EXPECT_EQ(StepsOf("Output step 20 ~ 30 /* short, so with peaks"), "20 22 25 30 ");
    // An end before the start leaves the start alone, and an interval without a range, as in the
    // next case, does not thin the steps. A start past the run gives its last step.
    EXPECT_EQ(StepsOf("Output step 50~20"), "50 ");
    EXPECT_EQ(StepsOf("Output step 90@10"), "90 95 100 ");
    EXPECT_EQ(StepsOf("Output step 999"), "100 ");
    // An output interval of 0 in the header must not stop the rounding of the window from working.
    model.header.outputInterval = 0;
    Save(100);
    EXPECT_EQ(StepsOf("Output step 93~0@0\nOutput step 95"), "95 100 ");
}

TEST_F(Kv3Run, ARecordThatIsCutShortIsNotOutput) {
    const std::string results = folder.Read("P.BRF");
    // One missing byte spoils just the record of step 100, the last in the file. Those before it
    // are still output.
    folder.Write("P.BRF", results.substr(0, results.size() - 1));
    EXPECT_EQ(StepsOf("Output step 90"), "90 95 ");
}

TEST_F(Kv3Run, LinesWithoutAnOutputAreReported) {
    for (std::string_view line :
         {"A/C", "A/Cx", "A/Cq", "A/Bf", "A/Cf 5", "A/Ca", "A/Nu", "A/X", "A/E", "A/V", "A", "A/?"}) {
        // Each line is the only one of its run, so refusing it leaves nothing to output and the
        // run fails with 1 after the warning.
        EXPECT_EQ(RunFile(line), 1) << line;
        EXPECT_THAT(told, EndsWith(fmt::format("\n11 Warning!! output-instruction not accepted: {}"
                                               "\nOutput created following files:\n1 Error!! Output failed",
                                               line)));
        // Request turns any told text into a test failure, so the refusal has to show in the code
        // alone.
        EXPECT_EQ(Request({std::string(line)}), 1) << line;
    }
    EXPECT_EQ(Request({}), 0);
    // The first file cannot be created, but the second can, so the run warns and still ends with
    // 0.
    EXPECT_EQ(RunFile("..\\out/Nd\nA/Nd"), 0);
    EXPECT_THAT(told, HasSubstr("\n5 Warning!! cannot create output file: "));
    EXPECT_FALSE(folder.Has("out"));
}

TEST_F(Kv3Run, ALongListIsReadWhole) {
    // The line has 1026 characters, and of its two numbers just the 7 names a node. Reading that
    // broke off anywhere before it would count no node.
    EXPECT_THAT(Text("Nd" + std::string(1020, ',') + "12,7"), testing::Contains("Total 1-node"));
}

TEST_F(Kv3Run, FoldersAndPasses) {
    std::string lines = "C:out\r\n";
    for (int i = 1; i <= 16; ++i) lines += fmt::format("N{}/Nd\r\n", i);
    lines += fmt::format("Output step 100\n{0}/abs\nN17/Nd\nC:{0}/drive/\nN18/Nd", folder.Path());
    // The new step window calls for a second pass: the first runs over the steps 0 to 100, the
    // second over step 100 alone. That is why the progress text ends with "95100" and then a line
    // "100".
    ASSERT_EQ(RunFile(lines, Kv3Mode::Text), 0);
    // A pass's first step begins a line, which each later step replaces.
    EXPECT_THAT(told, HasSubstr("\n0510"));
    EXPECT_THAT(told, HasSubstr("95100\n100\nOutput created following files:\n"));
    EXPECT_THAT(told, EndsWith("/drive/N18\n!! Output completed"));
    // N16 was asked for before the window changed and keeps step 95, while N17 comes after it and
    // must not have that row.
    EXPECT_THAT(folder.Read("out/N16"), HasSubstr("\n95,"));
    EXPECT_THAT(folder.Read("abs/N17"), testing::AllOf(HasSubstr("\n100,"), Not(HasSubstr("\n95,"))));

    // 'T' + 128, as the batch run passes it: the same files, without progress lines.
    ASSERT_EQ(RunFile(lines, Flags<Kv3Mode>::FromWord(0xD4)), 0);
    EXPECT_THAT(told, testing::AllOf(Not(HasSubstr("\n95")), HasSubstr("\nOutput created following files:\n")));
    EXPECT_THAT(told, EndsWith("/drive/N18\n!! Output completed"));
}

TEST_F(Kv3Run, InstructionsAreLookedForInTurn) {
    // Without instructions of its own the project falls back on Common.OIF, the last place looked
    // in and so the one named in the message.
    EXPECT_EQ(RunFile({}), 8);
    EXPECT_THAT(told, EndsWith(folder.Path("Common.OIF")));
    folder.Write("Common.OIF", "common/Nd");
    const std::string other = folder.Write("other", "other/Nd");
    const std::string withExtension = basePath + ".DAT";
    // The alternate file wins over Common.OIF, which exists by now. The base path may carry an
    // extension: the output still goes to the folder P.
    ASSERT_EQ(
        RunOutput({withExtension, SinkTo(nullptr), {}, {}, other.c_str(), {Kv3Mode::Text, Kv3Mode::AlternateFile}}), 0);
    EXPECT_TRUE(folder.Has("P/other") && !folder.Has("P/common"));
    ASSERT_EQ(RunFile({}), 0);
    EXPECT_TRUE(folder.Has("P/common"));

    // For an event of a multi-event run the outputs go to P_E3, but the instructions are still
    // read from P.OIF, which RunFile writes. Save makes a data file and an empty results file
    // under the new name.
    basePath += "_E3";
    model.header.statusWord.Set(StatusFlag::MultiEvent);
    model.header.eventNumber = 3;
    Save(100);
    ASSERT_EQ(RunFile("event/Nd"), 0) << told;
    EXPECT_TRUE(folder.Has("P_E3/event"));
}

TEST_F(Kv3Run, ALentModelIsCheckedAndLeftAlone) {
    const Model before = model;
    // The run outputs no column in its steps; the extremes read them all.
    ASSERT_EQ(Request({"Output extreme results", "A/Cfde1"}), 0);
    EXPECT_EQ(model.hdStates, before.hdStates);
    // The columns are compared byte by byte, so a change to any member shows, even one that no
    // output uses.
    EXPECT_TRUE(std::ranges::equal(std::as_bytes(std::span(model.columns)), std::as_bytes(std::span(before.columns))));

    const std::pair<void (*)(Model&), int> cases[]{
        {[](Model& m) { m.header.ResetResultState(); }, 3},
        {[](Model& m) { m.nodes[0].dofNumbers[Dof::TX] = 9999; }, 3},
        {[](Model& m) { m.header.outputSizes.stepElementBytes += 4; }, 3},
        {[](Model& m) { m.header.SetKind(AnalysisFlag::FixedLoad); }, 7},
        {[](Model& m) { m.header.currentStep = 0; }, 7},
        {[](Model& m) {
             // The current step of 0 alone gives 7, as in the case above. With the modes of the
             // unloaded stage on record and no step run, there is still something to output.
             m.header.currentStep = 0;
             m.header.statusWord.Assign(StatusFlag::LastRun, {StatusFlag::NoStepRun, StatusFlag::ModesOfStage0});
         },
         0},
    };
    for (const auto& [change, code] : cases) {
        // Every case starts from the untouched copy, so the changes do not add up.
        model = before;
        change(model);
        EXPECT_EQ(Request({"A/Nd"}), code);
    }
}

TEST_F(Kv3Run, MissingAndDamagedFiles) {
    // The damages build on each other, which shows the order of the checks: with the data file cut
    // short the code is 3, without the results file it is 7 even so, and without the data file it
    // is 6. RunFile({}) reuses the P.OIF of the first call.
    folder.Write("P.BDF", folder.Read("P.BDF").substr(0, 2000));
    EXPECT_EQ(RunFile("A/Nd"), 3);
    RemoveFile(basePath + ".BRF");
    EXPECT_EQ(RunFile({}), 7);
    RemoveFile(basePath + ".BDF");
    EXPECT_EQ(RunFile({}), 6);
    EXPECT_THAT(told, EndsWith("cannot open KOVRA data file: " + basePath + ".BDF"));
    basePath.clear();
    EXPECT_EQ(RunFile({}), 1);
}

TEST_F(Kv3Run, AFullDiskIsReportedAndSparesTheOtherFiles) {
    folder.Write("P/large", "a whole file of an earlier run");
    {
        const test::FullDisk disk(1000);
        // One output failing does not end the run: the small file is stored whole and listed, the
        // large one is named with the warning, and the code is 12.
        EXPECT_EQ(RunFile("large/Ndva\nsmall/Rd"), 12);
    }
    EXPECT_THAT(told, EndsWith("\nOutput created following files:\n" + basePath + "/small\n12 Warning!! output " +
                               "terminated for file access error: " + basePath + "/large"));
    EXPECT_THAT(folder.Read("P/small"), HasSubstr("\n100,"));
    // The file that could not be written whole is not cut off: the earlier one stays as it was.
    EXPECT_EQ(folder.Read("P/large"), "a whole file of an earlier run");
    EXPECT_FALSE(folder.Has("P/large.new"));
    const test::FullDisk disk(1000);
    EXPECT_EQ(Request({"large.KV0/Ndva"}), 12);
    // This name had no earlier file, so after the failure neither it nor its ".new" companion may
    // exist.
    EXPECT_FALSE(folder.Has("P/large.KV0"));
    EXPECT_FALSE(folder.Has("P/large.KV0.new"));
}

// A text file for the user and an extraction file for a graph, which has the model lent: whichever step of storing
// them fails, what is listed is whole, what is not is named, and no file is left cut off.
TEST_F(Kv3Run, EachFailingStepOfStoringTheOutputsFailsIt) {
    const std::string data = folder.Read("P.BDF");
    const std::string results = folder.Read("P.BRF");
    folder.Write("P.OIF", "text/Ndva\nA/Rd");
    const std::string graph = std::string("B/Nd") + '\0';
    const auto note = [this](std::string_view text) { told += text; };
    const auto run = [&] {
        told.clear();
        // The outputs of the last run are removed first, so a file found afterwards was written by
        // this run.
        for (const char* name : {"P/text", "P/A", "P/B"}) RemoveFile(folder.Path(name));
        // Braces evaluate from left to right, so the text run always comes before the request and
        // the numbering of the file steps stays the same from run to run.
        return std::pair{RunOutput({.basePath = basePath, .callback = note, .mode = Kv3Mode::Text}),
                         RunOutput({basePath, note, &model.header, &model, graph.c_str(), Kv3Mode::Binary})};
    };
    // The undisturbed run counts the file steps and also leaves the whole files that later runs
    // are compared with.
    const int steps = test::CountFileSteps([&] { ASSERT_EQ(run(), std::pair(0, 0)) << told; });
    std::map<std::string, std::string> whole;
    for (const char* name : {"P/text", "P/A", "P/B"}) whole[name] = folder.Read(name);
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        int text = 0;
        int extraction = 0;
        {
            // The fault ends with this scope, so the reading and checking below work on an
            // undisturbed disk.
            const FileFaults faults(step);
            std::tie(text, extraction) = run();
        }
        // A graph's request is answered by its code alone.
        EXPECT_TRUE(text == 12 || extraction == 12);
        // The added line end lets the last path match as a full line too, so a path cannot pass as
        // the beginning of a longer one.
        const std::string said = told + '\n';
        for (const auto& [name, content] : whole) {
            const std::string path = folder.Path(name);
            EXPECT_FALSE(folder.Has(std::string(name) + ".new")) << name;
            if (!folder.Has(name)) {
                if (name != "P/B") {
                    EXPECT_THAT(said, HasSubstr("file access error: " + path + "\n")) << name;
                }
                continue;
            }
            EXPECT_EQ(folder.Read(name), content) << name;
            if (name != "P/B") {
                EXPECT_THAT(said, HasSubstr("\n" + path + "\n")) << name;
            }
        }
        // The request's code is its only report, so 0 must mean that the file is there, and any
        // other code that it is not.
        EXPECT_EQ(extraction == 0, folder.Has("P/B"));
        if (text != 0) {
            EXPECT_THAT(told, HasSubstr("\n12 Warning!! output terminated for file access error: "));
        }
        // A failed output must leave the data and results it reads from as they were.
        EXPECT_TRUE(folder.Read("P.BDF") == data && folder.Read("P.BRF") == results);
    }
}

}  // namespace
}  // namespace kovra::kv3
