/*
 * Prepares small models with KV1 from source text and checks the result code, the messages told,
 * the stored files and the model. A TestProject holds the folder of a project P: the source P.DAT,
 * the data file P.BDF with its draft P.BEF, the report P.TOF and the message file P.TMF. Its
 * Prepare() runs a source text and leaves the outcome in told and model; other tests write the
 * source themselves and call RunKv1 directly. Many tests guard one rule: a run that fails or is
 * killed leaves the earlier data file whole. The last ones store two events beside the project
 * first, which the run completes.
 */
#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <memory>

#include "formats/data_file.h"
#include "formats/hd/hd_state.h"
#include "formats/work_sizes.h"
#include "kv1/run/sample_sources.h"
#include "kv1/run_kv1.h"
#include "kv1_support/test_project.h"
#include "platform/file_faults.h"
#include "support/killed_process.h"

namespace kovra::kv1::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Drops the text it is given, for runs whose files or model alone are checked.
const MessageSink kSilent = [](std::string_view) {};

TEST(Run, PreparesAFreeNodeModelAndReportsIt) {
    TestProject project;
    ASSERT_EQ(project.Prepare(kPortal), 0) << project.told;
    EXPECT_THAT(project.MessageFile(), IsEmpty());
    EXPECT_THAT(project.told, HasSubstr("\nKV1 completed\nData echo output in " + project.BasePath() + ".TOF"));
    const ModelHeader& header = project.model.header;
    EXPECT_TRUE(header.statusWord.Has({StatusFlag::Kv1Completed, StatusFlag::PreparedData}));
    EXPECT_FALSE(header.Has(StatusFlag::Messages));
    // N3 and N4 are free in TX, TZ and RY, which gives 2 · 3 = 6 independent DOFs. The 6
    // prescribed DOFs of N1 and N2 get equations too, hence 12.
    EXPECT_EQ(header.independentDofCount, 6);
    EXPECT_EQ(header.equationCount, 12);
    EXPECT_EQ(header.singleWords, ComputeSingleWorkSize(header));
    EXPECT_EQ(header.doubleWords, ComputeDoubleWorkSize(header));
    for (const char* text : {"\nReport at ", "1. ANALYSIS CONTROL DATA", ". STRUCTURE OUTLINE", ". ELEMENT DATA",
                             ". SKYLINE MATRIX DIMENSION", "\n\t6 prescribed DOFs", ": [TX]6 [TZ]7 [RY]8",
                             "\nWorking memory size = 8192(DWord)", "\nUnbalanced force tolerance =0.5"}) {
        EXPECT_THAT(project.Report(), HasSubstr(text));
    }
    // The draft must be gone once the data file is complete.
    EXPECT_FALSE(project.folder.Has("P.BEF"));
}

TEST(Run, PreparesAGridModel) {
    TestProject project;
    ASSERT_EQ(project.Prepare(kGridBuilding), 0) << project.told;
    EXPECT_THAT(project.MessageFile(), IsEmpty());
    const Model& model = project.model;
    EXPECT_EQ(model.stories.size(), 3U);
    // Three by two grid lines over three stories give 6 · 3 = 18 columns. A floor has 2 · 2 = 4
    // beams along X and 3 along Y, so there are 7 · 3 = 21 beams.
    EXPECT_EQ(model.columns.size(), 18U);
    EXPECT_EQ(model.beams.size(), 21U);
    // The 18 nodes above the base keep three DOFs of their own, and the three rigid floors move in
    // TX, TY and RZ as supernodes: 54 + 9 = 63. The base nodes are prescribed and do not count.
    EXPECT_EQ(model.header.independentDofCount, 18 * 3 + 3 * 3);
    EXPECT_EQ(model.header.dofCount, model.header.equationCount + 18 * 2);
    ASSERT_GE(model.Supernodes().size(), 1U);
    // The supernode carries the mass of its floor: six nodes with W=100 make 600. Multiplying by
    // gravity turns the mass back into weight.
    EXPECT_NEAR(model.equationMass[model.Supernodes()[0].dofNumbers[Dof::TX]] * model.header.gravity, 600, 1e-3);
}

TEST(Run, AFatalErrorLeavesThePreviousDataFileWhole) {
    const std::string noMembers = kPortal.substr(0, kPortal.find("//beam"));
    const struct {
        std::string source;
        int result;
        const char* message;
    } cases[] = {
        {"", 14, "14 Error!!"},
        {With(kPortal, "//node DOF", "//nothing"), 15, "15 Error!!"},
        {noMembers, 170, "170 Error!!"},
        {With(kPortal, "node N1 N2", "node N1~N4"), 103, "103 Error!!"},
        {With(kPortal, "U1 EL1 60000", ""), 9, "326 Error!! U1"},
        {With(With(DynamicPortal(""), "N3 W=200", ""), "N4 W=300", ""), 99, "99 Error!!"},
        // A value that no record can hold ends the run before any stage reads it as something else.
        {With(kPortal, "N4 W=300", "N4 W=nan"), 119, "119 Error!! Value not a finite number: line 20 of "},
        {With(kPortal, "U2 EL1 1200000", "U2 EL1 1e999"), 119, "line 28 of "},
        // So does a word, or a number with something joined to it, where a number stands; a default must not
        // stand in for it.
        {With(kPortal, "= 10", "= abc"), 117, "117 Error!! Value not a number: line 7 of "},
        {With(kPortal, "extract = 1", "extract = 1.5"), 117, "line 5 of "},
        {With(kPortal, "N3 0 0 4", "N3 0 0 4abc"), 117, "line 16 of "},
        {With(DynamicPortal(""), "end time at 0.02", "end time at 0.02s"), 117, "117 Error!!"},
        {With(kGridBuilding, "4F Z=9", "4F Z=x9"), 117, "117 Error!!"},
    };
    // One project serves the whole table, so the failing runs all meet the data file of the one
    // good run before them.
    TestProject project;
    ASSERT_EQ(project.Prepare(kPortal), 0);
    const std::string previous = project.folder.Read("P.BDF");
    for (const auto& [source, result, message] : cases) {
        EXPECT_EQ(project.Prepare(source), result) << project.told;
        EXPECT_THAT(project.told, HasSubstr(message));
        EXPECT_THAT(project.told, HasSubstr("\nProgram KV1 failed in creating KOVRA data file!"));
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing the bytes of both files; the
        // expected message names the case instead.
        EXPECT_TRUE(project.folder.Read("P.BDF") == previous) << message;
        EXPECT_FALSE(project.folder.Has("P.BEF"));
    }
}

TEST(Run, AMalformedLineIsQuotedUnderItsMessage) {
    TestProject project;
    // The portal has no N9, so the link draws a warning. A warning alone does not fail the run,
    // and the result stays 0.
    EXPECT_EQ(project.Prepare(PortalWith("//link\nL1 N1 N9 U2")), 0);
    EXPECT_THAT(project.MessageFile(),
                HasSubstr("171 Warning!! link: invalid element name/location/node\nL1 N1 N9 U2"));
    EXPECT_THAT(project.told, HasSubstr("\n171 Warning!!"));
    EXPECT_TRUE(project.model.header.Has(StatusFlag::Messages));

    // Each run begins its report and its message file anew.
    ASSERT_EQ(project.Prepare(kPortal), 0);
    EXPECT_THAT(project.MessageFile(), IsEmpty());
    const std::string report = project.Report();
    // The first and the last match coincide, so no second heading is left from the run before.
    EXPECT_EQ(report.find("\nReport at "), report.rfind("\nReport at "));
    EXPECT_FALSE(project.model.header.Has(StatusFlag::Messages));
}

// Missing loading is milder than a fatal error: the run returns 9, yet the header is marked as
// prepared and only the mark of completion is withheld. The sources drop the destination step,
// give a dynamic event nothing but its end time, or ask for a fixed load.
TEST(Run, AnAnalysisWithoutItsLoadingIsIncompleteButWritten) {
    for (const std::string& source :
         {With(kPortal, "destination load 1 increment 0.25", ""), DynamicPortal(""),
          With(kPortal, "static analysis automatic loading", "static analysis of fixed load")}) {
        TestProject project;
        EXPECT_EQ(project.Prepare(source), 9);
        EXPECT_THAT(project.told, HasSubstr("\nWarning!! KV1 incompleted"));
        EXPECT_TRUE(project.model.header.Has(StatusFlag::PreparedData));
        EXPECT_FALSE(project.model.header.Has(StatusFlag::Kv1Completed));
    }
}

TEST(Run, FilesThatCannotBeOpenedOrWrittenFailIt) {
    TestProject project;
    std::string told;
    // The text is assigned, not appended, so after a run told holds the last message alone and can
    // be compared as a whole.
    const auto run = [&](std::string_view path) {
        return RunKv1(path, [&told](std::string_view text) { told = text; });
    };
    EXPECT_NE(run(""), 0);
    // No source has been written yet, so there is nothing to open.
    EXPECT_EQ(run(project.BasePath()), 2);
    EXPECT_EQ(told, "\n2 Error!! Cannot open/create I/O file: " + project.BasePath() + ".DAT");

    ASSERT_EQ(project.Prepare(kPortal), 0);
    const std::string previous = project.folder.Read("P.BDF");
    // The report must be clearly smaller than the data file. Otherwise the limit below could stop
    // the report first, and the failure would not be that of the data file.
    ASSERT_LT(project.Report().size(), previous.size() - 100);
    {
        // The source is unchanged, so the new data file would be as long as the previous one, and
        // the room ends one byte short of it.
        const kovra::test::FullDisk disk(previous.size() - 1);
        EXPECT_EQ(run(project.BasePath()), 7);
    }
    EXPECT_THAT(told, HasSubstr("\n7 Error!! KOVRA data file access error: " + project.BasePath() + ".BDF\n"));
    EXPECT_TRUE(project.folder.Read("P.BDF") == previous);
    EXPECT_FALSE(project.folder.Has("P.BEF"));
}

// The run ends before it empties the report and the message file, which belong to the data file that stays: whether
// the data file itself is protected, or the project's folder, which then takes no new data file.
TEST(Run, ADataFileThatCannotBeReplacedIsNamedAndKeepsTheFilesOfItsRun) {
    for (const char* protectedName : {"P.BDF", ""}) {
        SCOPED_TRACE(protectedName);
        TestProject project;
        ASSERT_EQ(project.Prepare(kPortal), 0) << project.told;
        // The portal raises no messages, so its message file is empty and emptying it again would
        // go unnoticed. The planted text makes that visible.
        project.folder.Write("P.TMF", "\nmessages of the run that the data file holds");
        const std::string previous = project.folder.Read("P.BDF");
        const std::string report = project.folder.Read("P.TOF");
        // The changed weight leads to a different data file, so a replacement would show in the
        // comparison below.
        project.folder.Write("P.DAT", With(kPortal, "N4 W=300", "N4 W=350"));
        std::string told;
        {
            const kovra::test::ProtectedFile protection(project.folder.Path(protectedName));
            // Where the protection has no effect, the test can prove nothing. The skip leaves the
            // whole test, not just this turn of the loop.
            if (!protection.Holds()) GTEST_SKIP() << "no file can be protected from this user";
            EXPECT_EQ(RunKv1(project.BasePath(), [&told](std::string_view text) { told += text; }), 2);
        }
        EXPECT_THAT(told, HasSubstr("\n2 Error!! Cannot open/create I/O file: " + project.BasePath() + ".BDF"));
        EXPECT_EQ(project.folder.Read("P.BDF"), previous);
        EXPECT_EQ(project.folder.Read("P.TMF"), "\nmessages of the run that the data file holds");
        EXPECT_EQ(project.folder.Read("P.TOF"), report);
        EXPECT_FALSE(project.folder.Has("P.BEF"));
    }
}

// A run without faults counts the file steps first; then one run for each step has a fault set
// there. The source differs from the one behind the stored data file, so replacing that file in a
// failed run would change its bytes.
TEST(Run, EachFailingStepOfStoringTheFilesFailsItAndKeepsThePreviousDataFile) {
    TestProject project;
    ASSERT_EQ(project.Prepare(kPortal), 0) << project.told;
    const std::string previous = project.folder.Read("P.BDF");
    const std::string source = With(kPortal, "N4 W=300", "N4 W=350");
    project.folder.Write("P.DAT", source);
    std::string told;
    const auto run = [&] { return RunKv1(project.BasePath(), [&told](std::string_view text) { told += text; }); };
    // The counting run also stores the data file of the changed source, which is kept below as the
    // outcome to expect without faults. The assertion returns from the lambda only, not from the
    // test.
    const int steps = kovra::test::CountFileSteps([&] { ASSERT_EQ(run(), 0) << told; });
    const std::string prepared = project.folder.Read("P.BDF");
    ASSERT_NE(prepared, previous);

    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        // Put back for each step, since the counting run has replaced it.
        project.folder.Write("P.BDF", previous);
        told.clear();
        {
            const FileFaults faults(step);
            EXPECT_THAT(run(), testing::AnyOf(1, 7));
        }
        EXPECT_THAT(told, HasSubstr("\nProgram KV1 failed in creating KOVRA data file!"));
        // The access error must go on with a colon and the path of the file; a line that ends
        // right after these words would name no file.
        EXPECT_THAT(told, Not(HasSubstr("data file access error\n")));
        EXPECT_THAT(told, testing::Not(HasSubstr("KV1 completed")));
        EXPECT_EQ(project.folder.Read("P.BDF"), previous);
        EXPECT_EQ(project.folder.Read("P.DAT"), source);
        EXPECT_FALSE(project.folder.Has("P.BEF"));
    }
    // With the faults gone the run yields the same bytes as the counting run, so the failed runs
    // left nothing behind that changes a later one.
    ASSERT_EQ(run(), 0) << told;
    EXPECT_EQ(project.folder.Read("P.BDF"), prepared);
}

// The data file of either source, never a mix of them or a part of one, whenever the run is killed.
TEST(Run, AKilledRunLeavesAWholeDataFile) {
    TestProject project;
    // Both sources can be prepared and differ in one weight, so the two data files can be told
    // apart by their bytes.
    const std::array sources{kPortal, With(kPortal, "N4 W=300", "N4 W=350")};
    std::array<std::string, 2> prepared;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(project.Prepare(sources[i]), 0) << project.told;
        prepared[i] = project.folder.Read("P.BDF");
    }
    ASSERT_NE(prepared[0], prepared[1]);
    int turn = 0;
    // The turn flips before the source is written, so successive calls prepare different sources
    // and a finished run replaces the data file by another one.
    const auto alternate = [&] {
        turn = 1 - turn;
        project.folder.Write("P.DAT", sources[turn]);
        RunKv1(project.BasePath(), kSilent);
    };
    // The kills are spread over two runs, for the first may be slowed by the start of the process. On a busy
    // machine a run's time varies, and a round of kills may miss the writing of the file; the run is then timed
    // again and the kills spread anew, a few rounds at most.
    constexpr int kTrials = 40;
    constexpr int kRounds = 5;
    int killedInMidWrite = 0;
    for (int round = 0; round < kRounds && killedInMidWrite == 0; ++round) {
        const auto runTime = kovra::test::DurationOf(alternate);
        for (int trial = 0; trial < kTrials; ++trial) {
            // The delays are the middles of 40 equal slots over two run times: trial 0 kills after
            // 1/40 of a run, trial 20 after 41/40, which is in the second run, and trial 39 after
            // 79/40.
            kovra::test::KillAmidst(alternate, runTime * (2 * trial + 1) / kTrials);
            const std::string data = project.folder.Read("P.BDF");
            EXPECT_TRUE(data == prepared[0] || data == prepared[1]) << "round " << round << ", trial " << trial;
            // A draft still in the folder shows that a kill came before the data file was
            // finished. Only zero or more than zero matters: one hit ends the rounds.
            killedInMidWrite += project.folder.Has("P.BEF");
        }
    }
    EXPECT_GT(killedInMidWrite, 0) << "no kill came while the data file was being written";
    // A draft left behind is written over, and not read.
    project.folder.Write("P.BEF", prepared[0].substr(0, 5000));
    // The cut draft comes from the first source and this run prepares the second, so any use of
    // the old bytes would show in the data file.
    ASSERT_EQ(project.Prepare(sources[1]), 0) << project.told;
    EXPECT_EQ(project.folder.Read("P.BDF"), prepared[1]);
    EXPECT_FALSE(project.folder.Has("P.BEF"));
}

// P.SDF is taken even when the path ends in .DAT. Reading the empty P.DAT instead would end the
// run with 14, as an empty source does above.
TEST(Run, TakesTheSdfFileFirstAndLendsBackTheModel) {
    TestProject project;
    project.folder.Write("P.DAT", "");
    project.folder.Write("P.SDF", With(kPortal, "kN m", "N mm"));
    Model lent;
    const auto table = std::make_unique<MT_table>();
    table->head.rebarCount = 1;
    table->rebars[0].diameter = 0.025F;
    // The same table goes through both runs. The first turns 0.025 into 25 for a source in mm;
    // converting again in the second would give 25000.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(RunKv1(project.BasePath() + ".DAT", kSilent, &lent.header, &lent, table.get()), 0);
        EXPECT_FLOAT_EQ(table->rebars[0].diameter, 25) << "converted once";
    }
    // The caller's own header and model are filled in and can be used after the run.
    EXPECT_EQ(lent.header.nodeCount, 4);
    EXPECT_EQ(lent.nodes.size(), 4U);
}

TEST(Run, SectionsInOtherUnitsGiveTheSameModel) {
    std::string source = With(kPortal, "//node location\nN1 0 0 0\nN2 6 0 0\nN3 0 0 4\nN4 6 0 4",
                              "//node location, unit(N cm)\nN1 0 0 0\nN2 600 0 0\nN3 0 0 400\nN4 600 0 400");
    // A unit in a heading applies to that section in place of the source's kN m: 2e+5 N is the
    // portal's 200 kN.
    source = With(source, "//node weight\nN3 W=200\nN4 W=300", "//node weight, unit(N m)\nN3 W=2e+5\nN4 W=3e+5");
    // EL1 of U1 is a force times a length squared: 60000 · 1000 · 100² = 6e+11. That of U2 is a
    // force alone, so only the factor 1000 applies: 1.2e+9.
    source = With(source, "//HD\nU1 EL1 60000\nU2 EL1 1200000", "//HD, unit(N cm)\nU1 EL1 6e+11\nU2 EL1 1.2e+9");
    const Model model = PrepareModel(source);
    const auto stiffness = [&](ComponentRef ref) {
        return RecordAt<HdStateRecord>(model.hdStates, ref.state).stiffness;
    };
    EXPECT_NEAR(stiffness(model.beams.at(0).flexural[kEnd1]), 60000, 0.1);
    // The axial stiffness is EL1 over the length of the column: 1200000 / 4 = 300000.
    EXPECT_NEAR(stiffness(model.columns.at(0).axial), 300000, 0.5);
    ASSERT_GE(model.nodes.size(), 4U);
    // The weight of N4 over the gravity of the source, 300 / 10 = 30.
    EXPECT_NEAR(model.equationMass[model.nodes[3].dofNumbers[Dof::TX]], 30, 1e-4);
}

TEST(LoadingPoints, AreNumberedAndCheckedAgainstTheirFile) {
    // The word POINTS marks where each case puts its own LD point lines.
    const std::string source = With(With(kPortal, "automatic loading", "external loading"),
                                    "destination load 1 increment 0.25", "LD file = ld.txt\nPOINTS");
    const struct {
        const char* points;
        const char* values;
        int result;
        std::vector<int> messages;
        // Cases that leave this out expect true. The second sets false, as its second channel
        // falls from 1 to 0.5. The third has the same two rows but a single point, on the rising
        // first channel, and stays monotonic.
        bool monotonic = true;
    } cases[] = {
        {"LD point: N3 N4 TX, main load", "1 1\n2 1\n", 0, {}},
        {"LD point: N3 N4 TX", "1 1\n2 0.5\n", 0, {}, false},
        {"LD point: N3 TX", "1 1\n2 0.5\n3", 0, {45, 46}},
        {"LD point: N1 N3 TX\nLD point: TX", "1 1\n", 0, {42, 40}},
        {"LD point: N3 N4 TXTZ", "1 1\n", 9, {47}},
        {"LD point: N3 N4 TX", "1 1\n2 x\n", 9, {41}},
        {"LD point: N3 N4 TX displacement", "1 1\n", 9, {42, 42}},
        {"LD point: N3 N4 TY", "1 1\n", 9, {42, 42}},
        {"", "1 1\n", 9, {48}},
    };
    for (const auto& [points, values, result, messages, monotonic] : cases) {
        SCOPED_TRACE(std::string(points) + values);
        TestProject project;
        project.folder.Write("ld.txt", std::string("unit: kN m\ndata channel 2\n") + values);
        ASSERT_EQ(project.Prepare(With(source, "POINTS", points)), result) << project.told;
        EXPECT_EQ(project.Messages(), messages);
        // For a failing case only the code and the messages are checked; the rest needs a
        // completed model.
        if (result != 0) continue;
        const Model& model = project.model;
        EXPECT_EQ(model.header.IsMonotonic(), monotonic);
        ASSERT_FALSE(model.ldPoints.empty());
        const LoadingPointRecord& last = model.ldPoints.back();
        EXPECT_EQ(last.dofNumber, model.nodes[last.node].dofNumbers[Dof::TX]);
        EXPECT_TRUE(last.kind.Has(PointFlag::Load));
    }
}

TEST(LoadingPoints, SupportMotionsNeedPrescribedDofsAndFilesThatAgree) {
    TestProject project;
    // With one channel a value is a time step, so the files hold three steps and two.
    const std::string head = "time interval = 0.01\nunit: m\ndata channel 1\n";
    project.folder.Write("three.txt", head + "0 1 2");
    project.folder.Write("two.txt", head + "0 1");
    const std::string source = DynamicPortal("RD file = three.txt\nRA file = three.txt\nRI point: N2 TX");
    ASSERT_EQ(project.Prepare(source), 0) << project.told;
    ASSERT_GE(project.model.nodes.size(), 2U);
    EXPECT_EQ(project.model.multiPoints.at(0).dofNumber, project.model.nodes[1].dofNumbers[Dof::TX]);
    // N3 is free, and a support motion must act on a prescribed DOF.
    EXPECT_EQ(project.Prepare(With(source, "N2 TX", "N3 TX")), 9);
    EXPECT_THAT(project.Messages(), Contains(42));
    // The RD file now has three steps and the RA file two, so they do not agree.
    EXPECT_EQ(project.Prepare(With(source, "RA file = three", "RA file = two")), 9);
    EXPECT_THAT(project.Messages(), Contains(38));
}

/// A dynamic event with one LD point, continued by a monotonic push in -X.
class MultiEvent : public testing::Test {
protected:
    // Sets up both events in memory only. The push names event 1 as its base. The shaking is
    // flagged as having static loads, which the model does not bear out, so the run has a flag to
    // clear.
    MultiEvent() {
        shaking_.statusWord = {StatusFlag::MultiEvent, StatusFlag::LdFile, StatusFlag::Kv1Completed};
        shaking_.analysisWord = {AnalysisFlag::Dynamic, AnalysisFlag::DeformX, AnalysisFlag::StaticLoads};
        shaking_.eventNumber = 1;
        shaking_.ldChannels = 1;
        shakingData_.inputFileNames[InputFile::LD] = project_.folder.Write("ld.txt", "0 1 0");
        push_.statusWord = {StatusFlag::MultiEvent, StatusFlag::LastEvent};
        push_.analysisWord = {AnalysisFlag::AutomaticLoading, AnalysisFlag::Monotonic, AnalysisFlag::DeformX,
                              AnalysisFlag::FloorLateralLoad};
        push_.eventNumber = 2;
        push_.baseEventNumber = 1;
        pushData_.destinations = {{-0.1F, 0.01F}};
    }

    // Both event files must be stored before the run, which reads and completes them. The checks
    // are EXPECT because an ASSERT compiles only in a function that returns void.
    int Prepare() {
        EXPECT_TRUE(WriteEventPartFile(DataFilePath(project_.BasePath(), 1), shaking_, shakingData_));
        EXPECT_TRUE(WriteEventPartFile(DataFilePath(project_.BasePath(), 2), push_, pushData_));
        return project_.Prepare(source_);
    }

    TestProject project_;
    const std::string source_ = With(kPortal, "//Static event", "//Dynamic event\nLD point: N4 TZ\n//Static event");
    ModelHeader shaking_, push_;
    EventData shakingData_, pushData_;
};

TEST_F(MultiEvent, CompletesTheHeaderAndPointsOfEachEvent) {
    ASSERT_EQ(Prepare(), 0) << project_.told;
    EXPECT_EQ(project_.Messages(), std::vector{113});
    const Model& model = project_.model;
    // Reading into the fixture's own members replaces what the constructor set, so the checks
    // below see what the run stored.
    ASSERT_TRUE(ReadEventPartFile(DataFilePath(project_.BasePath(), 1), shaking_, shakingData_));
    ASSERT_TRUE(ReadEventPartFile(DataFilePath(project_.BasePath(), 2), push_, pushData_));
    EXPECT_EQ(shaking_.analysisText.View(), "2D DYNAMIC A(LD) Beginning event");
    EXPECT_EQ(push_.analysisText.View(), "2D STATIC AL-X S.inherit(E1)");
    ASSERT_GE(model.nodes.size(), 4U);
    // The fixture gives the event no points; the run adds the one from the source, numbered for
    // this model.
    EXPECT_EQ(shakingData_.ldPoints.at(0).dofNumber, model.nodes[3].dofNumbers[Dof::TZ]);
    EXPECT_TRUE(push_.Has(StatusFlag::AfterCyclicEvent));
    EXPECT_FALSE(shaking_.HasStaticLoads()) << "the model no longer has any";
    for (const ModelHeader& event : {shaking_, push_}) {
        EXPECT_EQ(event.skylineLength, model.header.skylineLength);
        EXPECT_EQ(event.memberCounts.columns, 2);
        EXPECT_EQ(event.totalWeight, model.header.totalWeight);
        // The event parts may differ in length. What remains without them is the part of the
        // model, which must be equally long in each file.
        EXPECT_EQ(event.dataLength - EventPartLength(event), model.header.dataLength - EventPartLength(model.header));
        EXPECT_EQ(event.doubleWords, ComputeDoubleWorkSize(event));
        EXPECT_EQ(event.singleWords, ComputeSingleWorkSize(event));
    }
}

TEST_F(MultiEvent, FailsOnAnEventThatIsMissingOrHasNoLoading) {
    // This goes past the fixture's Prepare(), so neither event file exists.
    EXPECT_EQ(project_.Prepare(source_), 7);
    EXPECT_THAT(project_.MessageFile(), HasSubstr("1 Error!! File access error: " + project_.BasePath() + "_E2.BDF"));
    pushData_.destinations.clear();
    EXPECT_EQ(Prepare(), 9);
    EXPECT_FALSE(project_.folder.Has("P.BDF"));
}

// The failure names each event that lacks its loading, and why, in the message file and in what the run tells.
TEST_F(MultiEvent, AnEventWithoutItsLoadingIsNamedWithTheReason) {
    // Kept for the second half, where event 2 gets its destination back and event 1 alone is at
    // fault.
    const std::vector<Destination> push = pushData_.destinations;
    pushData_.destinations.clear();
    EXPECT_EQ(Prepare(), 9);
    const std::string noSteps = "11 Error!! Cannot find the load control data for static analysis: event E2";
    EXPECT_THAT(project_.MessageFile(), HasSubstr(noSteps));
    EXPECT_THAT(project_.told, HasSubstr(noSteps));
    EXPECT_THAT(project_.MessageFile(), Not(HasSubstr("event E1")));

    pushData_.destinations = push;
    // The flag in the header and the file name in the event data go together; both are cleared to
    // leave event 1 without input.
    shaking_.statusWord.Clear(StatusFlag::LdFile);
    shakingData_.inputFileNames[InputFile::LD].clear();
    EXPECT_EQ(Prepare(), 9);
    const std::string noInput = "37 Warning!! No valid input file for dynamic analysis: event E1";
    EXPECT_THAT(project_.MessageFile(), HasSubstr(noInput));
    EXPECT_THAT(project_.told, HasSubstr(noInput));
    // The message file was begun anew, so the failure of event 2 from the first half is gone from
    // it.
    EXPECT_THAT(project_.MessageFile(), Not(HasSubstr("event E2")));
}

}  // namespace
}  // namespace kovra::kv1::test
