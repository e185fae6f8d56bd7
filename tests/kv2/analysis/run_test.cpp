/*
 * Runs whole analyses on small spring chains and judges them by what they leave behind: the
 * message returned, the callback text, and the data, result and message files of a project folder.
 * The usual path is to build a model, save it as the data file, run it, and read the files back.
 * Since a run replaces the data file with its end state, the order of saving, running and reading
 * matters throughout. Failures are provoked by a limited disk, by protected files, or by letting
 * one numbered file step of a run fail.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "chain_project.h"
#include "formats/data_file.h"
#include "kv2/kv2_object.h"
#include "platform/file_faults.h"
#include "platform/host.h"
#include "shared/control/control_constants.h"

namespace kovra::kv2 {
namespace {

using ::testing::EndsWith;
using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pointwise;

// A function of time rather than a table of samples, so that a later part of the same motion can
// be had by shifting the argument, as the second of two events does.
double Wave(double time) {
    return 6 * std::sin(12 * time);
}

/// A yielding structure under a static load, in any kind of step-by-step analysis. A time history shakes the ground,
/// or with `supportInput` moves the support by that record.
Model Example(const Project& project, AnalysisFlag kind, int event = 0, int steps = 120,
              std::optional<InputFile> supportInput = std::nullopt) {
    // Two links in a row, of which the first is given a yield force of 2; the second keeps its
    // defaults.
    Model model = Chain(kind, {{.yieldForce = 2}, {}});
    ModelHeader& header = model.header;
    header.eventNumber = static_cast<std::uint16_t>(event);
    header.iterationLimit = 5;
    // The duration follows from the number of record intervals, so a caller that shortens `steps`
    // shortens the analysis and its record together.
    header.endTime = static_cast<float>(steps) * header.recordInterval;
    AddStaticLoad(model, {0.2F, 0.1F});
    // Inserted at the end, so that whatever the static load has put into the vectors keeps its
    // place in front. The chain has two displacements, and the pair is one load vector for them.
    model.loadVectors.insert(model.loadVectors.end(), {0.5F, 1});
    if (header.IsDynamic()) {
        header.dampingWord.Set({DampingFlag::Constants, DampingFlag::TimeVarying});
        header.dynamicControl = {0.01F, 0.02F, 0.01F};
        header.stepCount = 3;
        // Comes after the step count and the control values because the header is all it is given
        // to work from.
        SetNewmarkConstants(header);
    } else if (header.IsPseudoDynamic()) {
        header.gravity = 10;
        // A weight of 20 under a gravity of 10 is a mass of 2. Gravity must therefore be in the
        // header before the call. A failed expectation here marks the test as failed but still
        // returns a model.
        EXPECT_TRUE(
            SetPseudoDynamicConstants(header, std::array{FloorRecord{.dispFactor = 1, .loadFactor = 1, .weight = 20}}));
    } else if (header.IsAutomaticLoading()) {
        header.controlOptionByte = ControlLetter::Displacement;
        // The destinations lie on opposite sides of zero, so the loading has to reverse, and a
        // stop may fall on either branch.
        model.destinations = {{0.06F, 0.004F}, {-0.06F, -0.004F}};
    } else if (header.IsExternalLoading()) {
        model.ldPoints = {{2, {Dof::TX, PointFlag::Load}, 1}};
        project.AddRecord(model, InputFile::LD, steps, Wave);
    } else {
        // What remains are the pushover kinds; `kind` alone tells the plain one from the one by
        // modes, and both get the same control by mode.
        header.analysisWord.Set(AnalysisFlag::Monotonic);
        header.modelSize[2] = 100;
        header.dispLimit = 0.1F;
        header.totalWeight[0] = 20;
        header.controlOptionByte = ControlLetter::Mode;
        header.loadControl.stepSize = header.pushoverDBe;
        header.pushoverBe = 0.05F;
    }
    // The two inputs exclude each other: with a support record the ground gets none, so the
    // response comes from the moved support alone.
    if (supportInput) {
        model.multiPoints = {{0, {Dof::TX, {}}, 2}};
        project.AddRecord(model, *supportInput, steps, Wave);
    } else if (header.IsTimeHistory()) {
        project.AddRecord(model, InputFile::TX, steps, Wave);
    }
    return model;
}

// Load combinations have no steps, and so neither a stop nor a restart.
TEST(Restart, AStoppedAndContinuedRunEqualsAnUninterruptedOne) {
    using enum AnalysisFlag;
    // The dynamic analysis occurs three times: shaken at the ground, and with its support driven
    // by an RA and by an RD record.
    const struct {
        AnalysisFlag kind;
        std::optional<InputFile> supportInput;
    } cases[] = {{Pushover},      {ModePushover}, {AutomaticLoading},       {ExternalLoading},
                 {PseudoDynamic}, {Dynamic},      {Dynamic, InputFile::RA}, {Dynamic, InputFile::RD}};
    for (const auto& [kind, supportInput] : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(kind) << (supportInput ? " with support input" : ""));
        Project project;
        const Model model = Example(project, kind, 0, 120, supportInput);
        const History whole = project.Analyse(model);
        // Taken before the model is saved again, because the header read from then on belongs to
        // the interrupted run.
        const Energies energies = project.Header().energies;

        // Installed only after the uninterrupted run, which it would otherwise stop too. It stays
        // in force until the end of the case, so the continued runs are stopped again and again,
        // and the history is put together from many pieces.
        ImpatientUser user;
        const HostInstallation installation(user);
        project.Save(model);
        ASSERT_EQ(project.Run(), Kv2Message::StoppedByUser);
        // Pins the first stop to a step inside the history; without a stop there would be no
        // restart to compare.
        EXPECT_EQ(project.Header().currentStep, 14);
        EXPECT_TRUE(project.Header().IsRestartable());
        while (project.Run() == Kv2Message::StoppedByUser) continue;

        // The loop above ends at anything other than a stop, a failure included, so completion has
        // to be checked here.
        EXPECT_TRUE(project.Header().IsCalculated() && !project.Header().IsRestartable());
        // Pointwise also compares the lengths, so a step lost or written twice at a restart fails
        // even if the values agree.
        EXPECT_THAT(project.ReadHistory().Of(1), Pointwise(FloatNear(1e-6F), whole.Of(1)));
        EXPECT_NEAR(project.Header().energies.damping, energies.damping, 1e-6);
        // The tolerance is relative to the input energy. Where that energy is zero the tolerance
        // is zero as well, and the two values must be equal.
        EXPECT_NEAR(project.Header().energies.input, energies.input, 1e-5 * std::abs(energies.input));
    }
}

// Reads the steps at which damping was calculated out of the text report, since the heading
// written there shows each new calculation.
TEST(Modes, FollowTheSofteningStructureAtTheirIntervalAndNeverWithoutOne) {
    // The user's own coefficients of [K] and [M] do not depend on the modes, so they do not follow them.
    using enum DampingFlag;
    struct Case {
        int interval;
        Flags<DampingFlag> damping;
        bool follows;
    };
    for (const auto [interval, damping, follows] :
         {Case{10, Constants, true}, Case{0, Constants, false}, Case{10, Coefficients, false}}) {
        SCOPED_TRACE(interval);
        Project project;
        Model model = Example(project, AnalysisFlag::Dynamic);
        model.header.modeInterval = static_cast<std::uint16_t>(interval);
        // The example has already set the constants, so they are cleared before the case chooses
        // its own kind; otherwise the third case would have both.
        model.header.dampingWord.Clear(Constants);
        model.header.dampingWord.Set(damping);
        project.Analyse(model);
        const std::string report = project.folder.Read("P.TRF");
        constexpr std::string_view kHeading = "DAMPING CALCULATED AT STEP ";
        std::vector<int> steps;
        // Each search begins one character behind the last hit, so it moves on to the next
        // heading. The number is read from the digits right after the heading, and reading stops
        // at the first character that is no digit.
        for (auto at = report.find(kHeading); at != std::string::npos; at = report.find(kHeading, at + 1)) {
            steps.push_back(std::stoi(report.substr(at + kHeading.size())));
        }
        // Needed beside the loop below, which passes without checking anything when no step was
        // found.
        EXPECT_EQ(steps.empty(), !follows);
        for (int step : steps) EXPECT_EQ(step % 10, 0) << step;
    }
}

/// As the main program opens an event: with its own control data, on the data block of its base.
void SaveEvent(const Project& project, Model event, int base, Flags<StatusFlag> status = {}) {
    // `event` is taken by value, so the caller's model keeps its own flags and data.
    event.header.statusWord.Set(status | StatusFlag::MultiEvent);
    event.header.baseEventNumber = static_cast<std::uint16_t>(base);
    // Base 0 is the model itself, and the event then starts from the data it already has. For a
    // later base the end state is fetched from that event's file.
    if (base != 0) {
        Model ended;
        // A failed assertion leaves only this helper; the caller goes on and then fails at its
        // run, as no event file has been saved.
        ASSERT_TRUE(ReadDataFile(DataFilePath(project.folder.Path("P"), base), ended, DataFileKind::Event));
        // The order counts. The event's control data first go into the block of the ended base,
        // and then that whole block replaces the event's. The other way round the base's control
        // data would win. The header is not part of the block, so the event keeps its number and
        // flags.
        static_cast<EventData&>(ended) = event;
        static_cast<DataBlock&>(event) = ended;
        // The constants live in the header, which the copy above leaves alone, so inheriting them
        // takes a step of its own.
        if (status.Has(StatusFlag::InheritDamping))
            event.header.integrationConstants = ended.header.integrationConstants;
    }
    project.Save(event, "P_E" + std::to_string(event.header.eventNumber));
}

TEST(Events, TwoHalvesOfAGroundMotionEqualTheWhole) {
    Project project;
    const auto example = [&](int event, int steps) {
        Model model = Example(project, AnalysisFlag::Dynamic, event, steps);
        // Off in all the runs compared, so that the constants the second half inherits can stand
        // for the whole motion.
        model.header.dampingWord.Clear(DampingFlag::TimeVarying);
        return model;
    };
    const History whole = project.Analyse(example(0, 120));
    // The analysis has left its end state in the data file; saving again makes event 0 the model
    // before any motion.
    project.Save(example(0, 120));

    SaveEvent(project, example(1, 50), 0);
    ASSERT_EQ(project.Run("P_E1"), Kv2Message::NormalEnd) << project.callbackText;
    Model second = example(2, 70);
    // The example has given the event a record that starts at time zero; this one takes its place
    // and starts 0.25 s into the wave, where the 50 intervals of the first event end. With the 70
    // intervals here that makes the 120 of the whole.
    project.AddRecord(second, InputFile::TX, 70, [](double time) { return Wave(time + 0.25); });
    SaveEvent(project, second, 1, {StatusFlag::ContinualInput, StatusFlag::InheritDamping});
    ASSERT_EQ(project.Run("P_E2"), Kv2Message::NormalEnd) << project.callbackText;

    // Only the last displacements are compared: they depend on the state handed over at the joint
    // as well as on the continued input.
    EXPECT_THAT(project.ReadHistory("P_E2").displacements.back(),
                Pointwise(FloatNear(1e-5F), whole.displacements.back()));
    EXPECT_THAT(project.folder.Read("P_E2.TRF"), HasSubstr("Multi-event: Event 2 (serial event)"));
}

TEST(Events, AStaticEventFindsTheSupportsAsItsBaseLeftThem) {
    Project project;
    const auto example = [&](int event, Destination destination) {
        Model model = Chain(AnalysisFlag::AutomaticLoading, {{}, {}});
        AddLimitedSupport(model, 0, {.flags = Flags{SupportFlag::LowerLimit}, .lowerForce = -2});
        model.header.eventNumber = static_cast<std::uint16_t>(event);
        model.header.iterationLimit = 5;
        model.header.controlOptionByte = ControlLetter::Force;
        model.destinations = {destination};
        model.loadVectors = {0, 1};
        return model;
    };
    // Event 0 is saved but not run: it has no destination and serves as the base of event 1.
    project.Save(example(0, {}));
    SaveEvent(project, example(1, {5, 1}), 0);
    ASSERT_EQ(project.Run("P_E1"), Kv2Message::NormalEnd);
    SaveEvent(project, example(2, {-4, -2}), 1);
    ASSERT_EQ(project.Run("P_E2"), Kv2Message::NormalEnd);
    // The second event heads for a negative destination, yet its first displacement is positive.
    // That is possible only if it sets out from the pulled state in which event 1 ended, not from
    // the unloaded chain.
    EXPECT_THAT(project.ReadHistory("P_E2").Of(0), Pointwise(FloatNear(1e-6F), {0.03F, 0.01F, 0.0F}));
}

TEST(Loading, AFailureIsReportedAndLeavesTheOldFiles) {
    struct Case {
        Kv2Message expected;
        const char* text;
        // Applied to a valid example just before it is saved, so each case differs from a model
        // that runs by this one change.
        std::function<void(Model&)> damage;
    };
    const std::vector<Case> cases{
        {Kv2Message::IncorrectDataFile, "4 Error",
         [](Model& m) { m.header.statusWord.Clear(StatusFlag::Kv1Completed); }},
        {Kv2Message::IncorrectDataFile, "4 Error", [](Model& m) { m.loadVectors.resize(3); }},
        {Kv2Message::IncorrectDataFile, "4 Error", [](Model& m) { m.header.statusWord.Set(StatusFlag::Restartable); }},
        // A switched-off member still shows the damage of its springs.
        {Kv2Message::IncorrectDataFile, "4 Error",
         [](Model& m) {
             m.beams[1].flags.Set(BeamFlag::SwitchedOff);
             // The size of the state memory is the first offset outside it, the smallest one that
             // must be refused.
             m.beams[1].axial.state = static_cast<std::int32_t>(m.hdStates.size());
         }},
        // So does a switched-off joint panel, in its table.
        {Kv2Message::IncorrectDataFile, "4 Error",
         [](Model& m) {
             const std::int32_t outside = static_cast<std::int32_t>(m.hdStates.size());
             m.panels.push_back({.flags = PanelFlag::SwitchedOff, .shear = {{{m.beams[0].axial.hd, outside}, {}}}});
         }},
        {Kv2Message::DefectiveNumbering, "2 Error", [](Model& m) { m.dofFlags[0].SetDofs(kHorizontalSet); }},
        {Kv2Message::AlreadyReported, "Cannot open TX-input file: /no/such/record",
         [](Model& m) { m.inputFileNames[InputFile::TX] = "/no/such/record"; }},
        {Kv2Message::AlreadyReported, "36 Error", [](Model& m) { m.header.inputPositions[InputFile::TX] = 1000000; }},
        {Kv2Message::MassDamperNeedsRaInput, "39 Error",
         [](Model& m) {
             m.header.statusWord.Set(StatusFlag::RdFile);
             m.header.outputKindWord.Set(ComponentKind::MassDamper);
         }},
    };
    for (const Case& c : cases) {
        Project project;
        Model model = Example(project, AnalysisFlag::Dynamic);
        c.damage(model);
        project.Save(model);
        project.folder.Write("P.TRF", "old results");
        // Read after the damaged model was saved, so the comparison below shows that the refused
        // run did not touch it.
        const std::string data = project.folder.Read("P.BDF");

        EXPECT_EQ(project.Run(), c.expected) << c.text;
        EXPECT_THAT(project.callbackText, HasSubstr(c.text));
        EXPECT_EQ(project.folder.Read("P.TRF"), "old results");
        EXPECT_EQ(project.folder.Read("P.BDF"), data);
    }
    EXPECT_EQ(Project().Run(), Kv2Message::CannotOpenDataFile);
    // The plain entry returns the message as its number: 37 is the one printed with "Cannot open
    // KOVRA BDF-file".
    EXPECT_EQ(RunKv2("", nullptr, nullptr, nullptr, nullptr, 0, nullptr), 37);
}

// A data file that could not take the run's end, protected itself or in a folder that takes no new file, stops the
// run before it begins: the results of the run that the file holds stay.
TEST(Loading, ADataFileThatCannotBeReplacedStopsTheRunBeforeItBegins) {
    // The empty name stands for the folder itself: the data file may then be written, but no new
    // file can be put beside it.
    for (const char* protectedName : {"P.BDF", ""}) {
        SCOPED_TRACE(protectedName);
        Project project;
        project.Save(Example(project, AnalysisFlag::Dynamic));
        project.folder.Write("P.TRF", "old results");
        project.folder.Write("P.BRF", "old records");
        const std::string data = project.folder.Read("P.BDF");
        {
            // Kept to this block, so that the protection is gone before the files are read and the
            // folder is removed.
            const test::ProtectedFile protection(project.folder.Path(protectedName));
            // Some users may write in spite of the protection, and the run would then rightly
            // succeed.
            if (!protection.Holds()) GTEST_SKIP() << "no file can be protected from this user";
            EXPECT_EQ(project.Run(), Kv2Message::CannotOpenDataFile);
        }
        EXPECT_THAT(project.callbackText,
                    HasSubstr("\n37 Error!! Cannot open KOVRA BDF-file: " + project.folder.Path("P.BDF")));
        EXPECT_EQ(project.folder.Read("P.TRF"), "old results");
        EXPECT_EQ(project.folder.Read("P.BRF"), "old records");
        EXPECT_EQ(project.folder.Read("P.BDF"), data);
        EXPECT_FALSE(project.folder.Has("P.BDF.new"));
    }
}

TEST(Termination, AFullDiskIsNeverASuccess) {
    Project project;
    project.Save(Example(project, AnalysisFlag::Dynamic));
    const std::string data = project.folder.Read("P.BDF");
    {
        // One byte less than the data file needs. With the initial load only and no binary results
        // the other output is small enough to fit, so it is the data file that fails.
        const test::FullDisk disk(data.size() - 1);
        EXPECT_EQ(project.Run("P", {Kv2Option::InitialLoadOnly, Kv2Option::NoBinaryResults}),
                  Kv2Message::DataFileAccessError);
    }
    EXPECT_EQ(project.folder.Read("P.BDF"), data);
    // The results fail as well: their failure is the closing message, and the data file's follows it.
    const std::string bothFailed =
        "\n15 Analysis terminated for output error (no more disk space)\n7 Error!! KOVRA "
        "BDF-file access error: " +
        project.folder.Path("P.BDF");
    const Kv2Options once{Kv2Option::InitialLoadOnly, Kv2Option::NoBinaryResults};
    // Counts the file steps of a run under the same full disk, so that the numbers used in the
    // loop below point to the same steps.
    const int steps = test::CountFileSteps([&] {
        const test::FullDisk disk(data.size() - 1);
        project.Run("P", once);
    });
    bool resultsFailed = false;
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        // Emptied before the disk is limited, so the ending checked below can come from this run
        // alone.
        project.folder.Write("P.TMF", "");
        const test::FullDisk disk(data.size() - 1);
        const FileFaults faults(step);
        // A fault at many of the steps hits something other than the results; those runs end with
        // another message and are passed over.
        if (project.Run("P", once) != Kv2Message::OutputError) continue;
        resultsFailed = true;
        EXPECT_THAT(project.callbackText, EndsWith(bothFailed));
        EXPECT_THAT(project.folder.Read("P.TMF"), EndsWith(bothFailed));
    }
    // Without this the loop could skip every step and prove nothing.
    EXPECT_TRUE(resultsFailed);
    EXPECT_EQ(project.folder.Read("P.BDF"), data);
    {
        // Twice the size leaves room for the data file but not for the results of the full
        // history. The failure can therefore be recorded in the header, which the next check
        // reads.
        const test::FullDisk disk(2 * data.size());
        EXPECT_EQ(project.Run("P", Kv2Option::NoProgress), Kv2Message::OutputError);
    }
    EXPECT_TRUE(project.Header().Has(StatusFlag::TerminatedForError));
}

// The caller's model is what the data file holds: after a run that could not store its end, the state before it.
TEST(Termination, ACallerKeepsTheStateOfTheDataFileThatCouldNotBeWrittenBack) {
    Project project;
    project.Save(Example(project, AnalysisFlag::Dynamic));
    const std::string data = project.folder.Read("P.BDF");
    Model model;
    ASSERT_TRUE(ReadDataFile(project.folder.Path("P.BDF"), model));
    const Model before = model;
    // Both runs use the same model, first on a full disk and then without a limit, so the second
    // also shows that the caller's state can still be run.
    const auto run = [&] {
        return Kv2Object({.basePath = project.folder.Path("P"), .header = &model.header, .dataBlock = &model}).Run();
    };
    {
        const test::FullDisk disk(data.size() - 1);
        EXPECT_NE(run(), Kv2Message::NormalEnd);
    }
    EXPECT_EQ(project.folder.Read("P.BDF"), data);
    // Compares the header byte by byte, so a change in a field that no other check names is found
    // too.
    EXPECT_EQ(std::memcmp(&model.header, &before.header, sizeof(ModelHeader)), 0);
    EXPECT_TRUE(model.hdStates == before.hdStates);

    ASSERT_EQ(run(), Kv2Message::NormalEnd);
    EXPECT_TRUE(model.header.IsCalculated() && project.Header().IsCalculated());
    EXPECT_EQ(model.header.currentStep, project.Header().currentStep);
    // Makes sure that the run moved the state at all; otherwise the unchanged header after the
    // failed run would mean little.
    EXPECT_NE(model.header.currentStep, before.header.currentStep);
}

// A run whose results are not all stored ends in a failure, and its data file is the previous one or records it.
TEST(Termination, EachFailingStepOfStoringTheResultsIsNoSuccess) {
    Project project;
    // Four intervals keep the history short, because the whole analysis is repeated once for each
    // of its file steps.
    const Model model = Example(project, AnalysisFlag::Dynamic, 0, 4);
    project.Save(model);
    const std::string previous = project.folder.Read("P.BDF");
    const int steps = test::CountFileSteps([&] { ASSERT_EQ(project.Run("P"), Kv2Message::NormalEnd); });
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(step);
        // An earlier round may have replaced the data file with one that records its failure, so
        // each round starts from the stored original.
        project.folder.Write("P.BDF", previous);
        project.callbackText.clear();
        // Declared outside the block because the faults must end before the files are read back
        // for the checks.
        Kv2Message end = Kv2Message::NormalEnd;
        {
            const FileFaults faults(step);
            end = project.Run("P");
        }
        EXPECT_THAT(end, testing::AnyOf(Kv2Message::OutputError, Kv2Message::DataFileAccessError));
        EXPECT_THAT(project.callbackText, testing::AnyOf(HasSubstr("error"), HasSubstr("Error")));
        EXPECT_THAT(project.callbackText, Not(HasSubstr("normal-end")));
        if (end == Kv2Message::DataFileAccessError) {
            // The message file alone tells that the run failed, and which file it could not store.
            const std::string failure = "\n7 Error!! KOVRA BDF-file access error: " + project.folder.Path("P.BDF");
            EXPECT_THAT(project.callbackText, EndsWith(failure));
            EXPECT_THAT(project.folder.Read("P.TMF"), EndsWith(failure));
        }
        // A replaced file must be whole and readable and must say that the run failed; a
        // half-written one would fail at the reading.
        if (project.folder.Read("P.BDF") != previous) {
            Model stored;
            EXPECT_TRUE(ReadDataFile(project.folder.Path("P.BDF"), stored));
            EXPECT_TRUE(stored.header.Has(StatusFlag::TerminatedForError));
            EXPECT_FALSE(stored.header.IsCalculated());
        }
        EXPECT_FALSE(project.folder.Has("P.BDF.new"));
    }
}

// A stop whose restart state could not be stored leaves the results where the stored state is: the run that continues
// from it must not find the steps beyond it in the results already.
TEST(Restart, AStopThatCannotBeStoredLeavesNoStepsBeyondTheStoredState) {
    Project project;
    const Model model = Example(project, AnalysisFlag::Dynamic);
    const History whole = project.Analyse(model);

    ImpatientUser user;
    const HostInstallation installation(user);
    project.Save(model);
    ASSERT_EQ(project.Run(), Kv2Message::StoppedByUser);
    // The data file and both result files belong together: a run continued from the stop needs all
    // three as they were at that moment.
    std::map<std::string, std::string> stopped;
    for (const char* name : {"P.BDF", "P.BRF", "P.TRF"}) stopped[name] = project.folder.Read(name);
    const int steps = test::CountFileSteps([&] { ASSERT_EQ(project.Run(), Kv2Message::StoppedByUser); });
    // The rename that puts the new data file in place, which the closing lines of the message file follow.
    for (int step = steps;; --step) {
        // The search goes back from the last step to the last rename. If there is none the test
        // fails here instead of counting down without end.
        ASSERT_GT(step, 0);
        // Each attempt has carried the files further or damaged them, so all three go back to the
        // stop before the next.
        for (const auto& [name, content] : stopped) project.folder.Write(name, content);
        const FileFaults faults(step);
        const Kv2Message end = project.Run();
        if (faults.FailedStep() != FileStep::Rename) continue;
        EXPECT_EQ(end, Kv2Message::DataFileAccessError);
        break;
    }
    EXPECT_EQ(project.folder.Read("P.BDF"), stopped["P.BDF"]);
    while (project.Run() == Kv2Message::StoppedByUser) continue;
    ASSERT_TRUE(project.Header().IsCalculated());
    // Steps written beyond the stored state would appear twice after the continuation, and the
    // histories would differ in length.
    EXPECT_THAT(project.ReadHistory().Of(1), Pointwise(FloatNear(1e-6F), whole.Of(1)));
}

/// The tables after the last step are written when the step loop no longer checks the report.
TEST(Termination, AReportCutShortInItsExtremesIsNoSuccess) {
    Project project;
    const Model model = Example(project, AnalysisFlag::Dynamic);
    project.Save(model);
    // Results at every step make the report long, and without binary results it is the output that
    // meets the limit of the disk.
    const Kv2Options options{Kv2Option::NoProgress, Kv2Option::NoBinaryResults, Kv2Option::ResultsAtEveryStep};
    ASSERT_EQ(project.Run("P", options), Kv2Message::NormalEnd);
    const std::string report = project.folder.Read("P.TRF");
    const std::size_t extremes = report.find("EXTREME RESULTS");
    ASSERT_NE(extremes, std::string::npos);
    // The limit set below is beyond this size, so the data file still fits and can record the
    // failure.
    ASSERT_LT(project.folder.Read("P.BDF").size(), extremes);

    project.Save(model);
    {
        // The heading found at `extremes` has 15 characters, so the limit falls 25 characters
        // behind it, after the last step has been reported.
        const test::FullDisk disk(extremes + 40);
        EXPECT_EQ(project.Run("P", options), Kv2Message::OutputError);
    }
    EXPECT_TRUE(project.Header().Has(StatusFlag::TerminatedForError));
}

/// The result window expects the ductility cells exactly in the tables of a run that iterates.
TEST(Report, ShowsDuctilitiesWhenTheAnalysisIteratesWhateverTheDamageOutput) {
    for (const bool nonlinear : {false, true}) {
        SCOPED_TRACE(nonlinear);
        Project project;
        Model model = Example(project, AnalysisFlag::Dynamic, 0, 20);
        model.header.dampingWord.Set(DampingFlag::Nonlinear, nonlinear);
        // Set opposite to the iteration, so that a report that went by the damage output would
        // give the wrong answer in both rounds.
        model.header.outputWord.Set(OutputFlag::Damage, !nonlinear);
        project.Save(model);
        const Kv2Options options{Kv2Option::NoProgress, Kv2Option::NoBinaryResults, Kv2Option::InitialLoadResults};
        ASSERT_EQ(project.Run("P", options), Kv2Message::NormalEnd);
        const std::string report = project.folder.Read("P.TRF");
        for (const char* section : {"RESULTS UNDER INITIAL LOAD", "EXTREME RESULTS"}) {
            const std::size_t start = report.find(section);
            ASSERT_NE(start, std::string::npos) << section;
            const std::size_t head = report.find("\nName,location", start);
            // `head` is the line break before the table head, so the search for the end of the
            // line starts one character later.
            const std::string line = report.substr(head, report.find('\n', head + 1) - head);
            EXPECT_EQ(line.ends_with(",ductility factor"), nonlinear) << line;
        }
    }
}

TEST(Entry, RunsWithTheCallersHeaderAndHandsTheEndStateBack) {
    Project project;
    project.Save(Example(project, AnalysisFlag::Dynamic));
    Model model;
    ASSERT_TRUE(ReadDataFile(project.folder.Path("P.BDF"), model));
    const Bytes virginStates = model.hdStates;
    // Changed only in the caller's header, not in the saved file: the run ends at step 9 only if
    // it goes by the header it is handed.
    model.header.stepTotal = 9;
    const OutputStepList steps{4, 4};

    // The path ends in another extension than the data file's, and the run must still find P.BDF
    // and write P.TRF beside it.
    EXPECT_EQ(RunKv2(project.folder.Path("P.DAT").c_str(), nullptr, &model.header, &model, nullptr, 0, steps.data()),
              0);
    EXPECT_EQ(model.header.currentStep, 9);
    EXPECT_TRUE(model.header.IsCalculated());
    EXPECT_NE(model.hdStates, virginStates);
    // The numbers of the headings run on without a gap, so step 4 is the one step with a section
    // of its own.
    EXPECT_THAT(project.folder.Read("P.TRF"),
                ::testing::ContainsRegex("1\\. MODE BEFORE.*2\\. RESULTS AT STEP 4.*3\\. EXTREME RESULTS.*4\\. ENERGY.*"
                                         "5\\. COMPUTATION TIME\nFinished computation steps =9"));
}

}  // namespace
}  // namespace kovra::kv2
