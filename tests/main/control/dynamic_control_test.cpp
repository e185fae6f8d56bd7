#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <tuple>

#include "formats/data_file.h"
#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/control/dynamic_control.h"
#include "main/control/general_control.h"
#include "main/control/loading_points.h"
#include "main/control/mode_damping.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/names/node_names.h"
#include "shared/text/characters.h"

namespace kovra::app {
namespace {

namespace fs = std::filesystem;
using test::TestApp;
using ::testing::Contains;
using ::testing::HasSubstr;
using ui::CommitResult;

/// Opens a copy of the sample's folder, so that its records are found beside it.
void OpenSample(TestApp& app, std::string_view relative) {
    const fs::path from(test::SourcePath(relative));
    for (const auto& entry : fs::directory_iterator(from.parent_path())) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(app.folder.Path()) / entry.path().filename());
    }
    app.user.files = {app.folder.Path(from.filename().string())};
    OnFileOpen(*app);
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
}

class DynamicControl : public ::testing::Test {
protected:
    void SetUp() override { OpenSample(app, "data/Sample/Sample_S12.DAT"); }

    ModelHeader& Header() { return app->Header(); }

    TestApp app;
};

TEST_F(DynamicControl, ATypedTimeIntervalGivesTheStepIntervalThatMakesItOfTheRecords) {
    // The records of the sample are sampled at 0.02 s, in four steps of 0.005 s.
    ASSERT_FLOAT_EQ(Header().recordInterval, 0.02F);
    DynamicControlDraft draft(*app);
    ASSERT_EQ(draft.general.stepInterval, 4U);
    struct Case {
        double typed;
        std::uint32_t steps;
    };
    // A typed 0 is the default step of 0.005 s, and is shown as that.
    for (const auto [typed, steps] :
         {Case{0.00625, 3}, Case{0.004, 5}, Case{0.05, 1}, Case{0.0001, 100}, Case{0, 4}, Case{-0.01, 4}}) {
        draft.general.timeInterval = typed;
        draft.TakeTimeInterval();
        EXPECT_EQ(draft.general.stepInterval, steps) << typed;
        EXPECT_FLOAT_EQ(static_cast<float>(draft.general.timeInterval), 0.02F / static_cast<float>(steps)) << typed;
    }
    draft.general.stepInterval = 8;
    draft.TakeStepInterval();
    draft.generalEdited = true;
    EXPECT_FLOAT_EQ(static_cast<float>(draft.general.timeInterval), 0.0025F);
    // The interval as typed, divided: 0.01F over 5 in floats is the float below 0.002F, which reads 0.0019999999.
    for (const auto& [interval, steps, step] :
         {std::tuple(0.01F, 5, 0.002F), std::tuple(0.02F, 3, static_cast<float>(0.02 / 3))}) {
        Header().recordInterval = interval;
        Header().stepCount = steps;
        EXPECT_EQ(static_cast<float>(DynamicControlDraft(*app).general.timeInterval), step) << interval;
        draft.general.stepInterval = steps;
        draft.TakeStepInterval();
        EXPECT_EQ(static_cast<float>(draft.general.timeInterval), step) << interval;
    }
    Header().recordInterval = 0.02F;
    draft.general.stepInterval = 8;
    draft.TakeStepInterval();

    ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    EXPECT_EQ(Header().stepCount, 8);
    // Before any record is read, the typed interval is the one that the analysis takes its steps from.
    Header().recordInterval = 0;
    DynamicControlDraft unread(*app);
    unread.general.timeInterval = 0.004;
    unread.TakeTimeInterval();
    EXPECT_EQ(unread.general.stepInterval, 0U);
    EXPECT_DOUBLE_EQ(unread.general.timeInterval, 0.004);
    unread.general.timeInterval = 0;
    unread.TakeTimeInterval();
    EXPECT_EQ(unread.general.stepInterval, 0U);
    EXPECT_DOUBLE_EQ(unread.general.timeInterval, kDefaultTimeStep);
}

TEST_F(DynamicControl, CoefficientDampingStaysAsItIsOnAnUntouchedOk) {
    // Proportional damping in coefficients, 0.002[K], is no Rayleigh's damping whatever h1 and h2 hold.
    for (const float h : {0.0F, 0.02F}) {
        ModelHeader& header = Header();
        header.dampingWord.Clear(DampingFlag::MatrixDamping);
        header.dampingWord.Set(DampingFlag::Coefficients);
        header.dynamicControl = {0, 0.002F, 0, h, h};
        const ModelHeader before = header;
        app->store.changes = {};

        DynamicControlDraft draft(*app);
        EXPECT_FALSE(draft.general.rayleigh) << h;
        EXPECT_TRUE(draft.general.proportional) << h;
        EXPECT_FALSE(draft.general.byFactor) << h;
        EXPECT_EQ(draft.Commit().result, CommitResult::Unchanged) << h;
        EXPECT_EQ(header.dampingWord, before.dampingWord) << h;
        EXPECT_EQ(app->store.changes, Flags<Change>{}) << h;
    }
}

TEST_F(DynamicControl, RayleighDampingIsKnownInBothStoredForms) {
    ModelHeader& header = Header();
    header.dynamicControl = {0, 0, 0, 0.02F, 0.03F};
    for (const Flags<DampingFlag> form : {Flags<DampingFlag>{DampingFlag::Coefficients, DampingFlag::Rayleigh},
                                          Flags<DampingFlag>{DampingFlag::Coefficients}}) {
        header.dampingWord.Clear(DampingFlag::MatrixDamping);
        header.dampingWord.Set(form);
        DynamicControlDraft draft(*app);
        EXPECT_TRUE(draft.general.rayleigh);
        EXPECT_FALSE(draft.general.proportional);
        draft.general.h2 = 0;
        EXPECT_EQ(draft.Commit().message, kRayleighNeedsConstants);
    }
}

// Beside Rayleigh's damping the terms of proportional damping damp nothing, but what the engineer typed there is kept
// through a save and a new opening.
TEST_F(DynamicControl, TermsBesideRayleighDampingSurviveSaveAndReopen) {
    DynamicControlDraft draft(*app);
    DynamicGeneralValues& typed = draft.general;
    typed.proportional = true;
    typed.byFactor = false;
    typed.initialStiffness = 0.001F;
    typed.stiffness = 0.004F;
    typed.mass = 0.5F;
    typed.rayleigh = true;
    typed.h1 = 0.02F;
    typed.h2 = 0.05F;
    draft.generalEdited = true;
    ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    ASSERT_TRUE(SaveSourceData(*app));
    const std::string source = app->projectPath + std::string(kSourceExtension);
    EXPECT_THAT(ReadWholeFile(source).value_or(""),
                HasSubstr("\ndamping coefficient 0.004[K]+0.5[M]+0.001[K0] /off\ndamping constant 0.02, 0.05\n"));

    app.user.files = {source};
    OnFileOpen(*app);
    ASSERT_TRUE(Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
    EXPECT_THAT(Header().dynamicControl, testing::FieldsAre(0.001F, 0.004F, 0.5F, 0.02F, 0.05F));
    EXPECT_EQ(Header().dampingWord & DampingFlag::MatrixDamping, DampingFlag::AnyRayleigh);
    EXPECT_FALSE(Header().DampsByTerms());
    const DynamicControlDraft reopened(*app);
    const DynamicGeneralValues& shown = reopened.general;
    EXPECT_TRUE(shown.rayleigh);
    EXPECT_TRUE(shown.proportional);
    EXPECT_FALSE(shown.byFactor);
    EXPECT_EQ(std::tuple(shown.initialStiffness, shown.stiffness, shown.mass, shown.h1, shown.h2),
              std::tuple(0.001F, 0.004F, 0.5F, 0.02F, 0.05F));
}

// The file names the two damping modes in their order, and the preparation takes two named the other way round in
// order: a pair typed so would be analysed with other modes than the dialog showed.
TEST_F(DynamicControl, DampingModesReachTheAnalysisAsTyped) {
    ModelHeader& header = Header();
    header.dynamicControl = {0, 0, 0, 0.02F, 0.03F};
    header.dampingWord.Clear(DampingFlag::MatrixDamping);
    header.dampingWord.Set({DampingFlag::Coefficients, DampingFlag::Rayleigh});
    {
        DynamicControlDraft draft(*app);
        draft.general.mode1 = 3;
        draft.general.mode2 = 3;
        draft.generalEdited = true;
        EXPECT_EQ(draft.Commit().message, kSecondModeNotAbove);
        draft.general.mode2 = 2;
        EXPECT_EQ(draft.Commit().message, kSecondModeNotAbove);
        draft.general.mode2 = 4;
        ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    }
    // Damping in factors of one mode: the second is not chosen, and stands for the mode after the first.
    header.dampingWord.Clear(DampingFlag::MatrixDamping);
    header.dynamicControl = {0, 0.02F, 0, 0, 0};
    header.dampingWord.Set(DampingFlag::Constants);
    DynamicControlDraft draft(*app);
    ASSERT_FALSE(draft.MayChooseSecondMode());
    draft.general.mode1 = 9;
    draft.general.mode2 = 2;
    draft.generalEdited = true;
    ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    ASSERT_TRUE(SaveSourceData(*app));
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    EXPECT_EQ(Header().dampingMode1, 9);
    EXPECT_EQ(Header().dampingMode2, 10);
}

TEST_F(DynamicControl, TimeStepOfZeroStandsForItsDefault) {
    Header().timeStep = 0;
    Header().stepCount = 0;
    DynamicControlDraft draft(*app);
    EXPECT_EQ(draft.general.stepInterval, 4u);
    EXPECT_EQ(draft.general.duration, Header().endTime - Header().startTime);
    draft.general.timeInterval = 0;
    draft.general.duration = 12;
    draft.general.peakOutput = false;
    draft.general.peakThreshold = 3;
    draft.generalEdited = true;
    ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    EXPECT_EQ(Header().timeStep, kDefaultTimeStep);
    EXPECT_EQ(Header().stepCount, 4);
    EXPECT_EQ(Header().endTime, Header().startTime + 12);
    EXPECT_EQ(Header().peakDispOutput, 0);
    EXPECT_TRUE(app->store.changes.Has(Change::ControlData));
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));
}

TEST_F(DynamicControl, EquilibriumAtAllDofsIsAChangeOfTheModel) {
    app->store.changes = {};
    DynamicControlDraft draft(*app);
    draft.general.massDofsOnly = !draft.general.massDofsOnly;
    ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    EXPECT_TRUE(app->store.changes.Has(Change::ModelData));
}

TEST_F(DynamicControl, PeakBoxFollowsADigitInItsField) {
    DynamicControlDraft draft(*app);
    draft.TakePeakText("0.05");
    EXPECT_TRUE(draft.general.peakOutput);
    draft.TakePeakText(" ");
    EXPECT_FALSE(draft.general.peakOutput);
}

// The file gives a scale on the line of its record: a scale is offered only while its record is named, the input
// scale while any of the three multi-point records is. S12 is moved by records in TX and TY and by none in TZ.
TEST_F(DynamicControl, AScaleIsOfferedOnlyWithTheRecordThatItScales) {
    DynamicControlDraft draft(*app);
    EXPECT_TRUE(draft.MayScale(InputScale::TX));
    EXPECT_TRUE(draft.MayScale(InputScale::TY));
    EXPECT_FALSE(draft.MayScale(InputScale::TZ));
    EXPECT_FALSE(draft.MayScale(InputScale::Support));
    EXPECT_FALSE(draft.MayScale(InputScale::LD));
    draft.names[InputFile::TX] = "  ";
    EXPECT_FALSE(draft.MayScale(InputScale::TX));
    draft.names[InputFile::TZ] = "ElCentro1940\\ElCentro.UD";
    EXPECT_TRUE(draft.MayScale(InputScale::TZ));
    draft.names[InputFile::RA] = "support.acc";
    EXPECT_TRUE(draft.MayScale(InputScale::Support));
}

TEST_F(DynamicControl, GroundScaleIsTheShownScaleTimesTheFileUnit) {
    // The record is in cm/s² and the model in metres: a length factor of 0.01.
    struct Case {
        float storedScale, storedCombined, newScale;
    };
    for (const Case& c : {Case{2, 0.02F, 3}, Case{0, 0, 3}, Case{0, 0.01F, 0}}) {
        Header().inputFactors[Dof::TX] = c.storedScale;
        Header().groundLengthScales[Dof::TX] = c.storedCombined;
        DynamicControlDraft draft(*app);
        EXPECT_EQ(draft.scales[static_cast<int>(InputScale::TX)], c.storedScale == 0 ? 1 : c.storedScale);
        draft.scales[static_cast<int>(InputScale::TX)] = c.newScale;
        draft.Commit();
        const float scale = c.newScale == 0 ? 1 : c.newScale;
        EXPECT_FLOAT_EQ(Header().groundLengthScales[Dof::TX], scale * 0.01F) << c.storedScale << ' ' << c.newScale;
        EXPECT_EQ(Header().inputFactors[Dof::TX], scale);
    }
}

// A stored name relative to the project's folder is read there, not in the program's current folder.
TEST_F(DynamicControl, GroundScaleReadsAStoredRelativeRecordBesideTheProject) {
    fs::copy_file(ResolvePath("C:\\KOVRA\\EQ\\ElCentro1940/ElCentro.NS"), app.folder.Path("ground.NS"));
    app->store.model.inputFileNames[InputFile::TX] = "ground.NS";
    Header().inputFactors[Dof::TX] = 0;
    Header().groundLengthScales[Dof::TX] = 0;
    DynamicControlDraft draft(*app);
    draft.scales[static_cast<int>(InputScale::TX)] = 3;
    ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    EXPECT_FLOAT_EQ(Header().groundLengthScales[Dof::TX], 3 * 0.01F);
}

TEST_F(DynamicControl, RelativeRecordNameIsFoundInTheDataFolder) {
    Header().recordInterval = 0.05F;
    DynamicControlDraft draft(*app);
    draft.names[InputFile::TX] = "ElCentro1940/ElCentro.NS";
    draft.names[InputFile::TY] = "";
    ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    const std::string& stored = app->store.model.inputFileNames[InputFile::TX];
    // The data folder keeps the name by which every program of the system finds it, joined in its separator.
    EXPECT_EQ(stored, "C:\\KOVRA\\EQ\\ElCentro1940\\ElCentro.NS");
    EXPECT_TRUE(FileExists(stored));
    EXPECT_TRUE(Header().HasInput(InputFile::TX));
    EXPECT_FALSE(Header().HasInput(InputFile::TY));
    EXPECT_TRUE(app->store.model.inputFileNames[InputFile::TY].empty());
    EXPECT_FLOAT_EQ(Header().recordInterval, 0.02F);
    EXPECT_FLOAT_EQ(Header().groundLengthScales[Dof::TX], Header().inputFactors[Dof::TX] * 0.01F);

    // The source data file names it, and KV1 takes it.
    const std::string storedName = stored;
    ASSERT_TRUE(SaveSourceData(*app));
    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    ASSERT_TRUE(Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
    EXPECT_TRUE(EqualsIgnoringCase(app->store.model.inputFileNames[InputFile::TX], storedName))
        << app->store.model.inputFileNames[InputFile::TX];
    EXPECT_TRUE(Header().HasInput(InputFile::TX));
    EXPECT_FALSE(Header().HasInput(InputFile::TY));
}

// The analysis reads a record by the path at which it was found; the dialog shows, and the file keeps, the name typed.
TEST_F(DynamicControl, ARecordNamedBesideTheProjectIsShownAsTyped) {
    fs::copy_file(ResolvePath("C:\\KOVRA\\EQ\\ElCentro1940/ElCentro.NS"), app.folder.Path("ground.NS"));
    {
        DynamicControlDraft draft(*app);
        draft.names[InputFile::TX] = "ground.NS";
        ASSERT_EQ(draft.Commit().result, CommitResult::Written);
    }
    EXPECT_EQ(app->store.model.inputFileNames[InputFile::TX], app.folder.Path("ground.NS"));
    for (const char* stage : {"after OK", "after the preparation"}) {
        DynamicControlDraft draft(*app);
        EXPECT_EQ(draft.names[InputFile::TX], "ground.NS") << stage;
        EXPECT_EQ(draft.Commit().result, CommitResult::Unchanged) << stage;
        draft.names[InputFile::TX] = "GROUND.ns";
        EXPECT_EQ(draft.Commit().result, CommitResult::Unchanged) << stage << ": the stored file is not read again";
        ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
        EXPECT_TRUE(Header().HasInput(InputFile::TX));
    }
    EXPECT_THAT(app.folder.Read("Sample_S12.DAT"), HasSubstr("TX file = ground.NS"));
}

TEST_F(DynamicControl, RecordHeadsAreCheckedAsTheAnalysisChecksThem) {
    struct Case {
        InputFile file;
        const char* head;
        const char* message;  ///< empty: accepted
    };
    const Case cases[] = {
        {InputFile::TX, "unit: kN\ntime interval = 0.02\n0.1\n", "TX-input file no unit information!"},
        {InputFile::TX, "time interval = 0.02\n0.1\n", ""},
        {InputFile::RX, "data sample 50\n0.1\n", ""},
        {InputFile::RX, "data sample 50\n", "RX-input file data structure error!"},
        {InputFile::TX, "unit: cm\n0.1\n", "TX-input file data structure error!"},
        {InputFile::LD, "unit: kN m\ntime interval = 0.02\n-.5 1\n", "LD-input file data structure error!"},
        {InputFile::LD, "unit: m\ndata channel 2\ntime interval = 0.02\n-.5 1\n", "LD-input file no unit information!"},
        {InputFile::LD, "data channel 2\nrecord frequency 50\n-.5 1\n", ""},
        {InputFile::LD, "data channel 2\ntime interval = 0.01\n-.5 1\n",
         "Inconsistent time interval among input files!"},
        {InputFile::RD, "nothing.txt", "RD-input file cannot open!"},
    };
    for (const Case& c : cases) {
        const fs::path path = app.folder.Write("record.txt", c.head);
        const Bytes before = test::ModelBytes(app->store.model);
        DynamicControlDraft draft(*app);
        draft.names[c.file] = c.file == InputFile::RD ? "nothing.txt" : path.string();
        const auto outcome = draft.Commit();
        EXPECT_EQ(outcome.message, c.message) << c.head;
        if (*c.message != 0) {
            EXPECT_TRUE(outcome.lineMessage);
            EXPECT_TRUE(test::ModelBytes(app->store.model) == before) << c.head;
        } else {
            EXPECT_TRUE(Header().HasInput(c.file)) << c.head;
            EXPECT_EQ(app->store.model.inputFileNames[c.file], path.string());
            app->store.model.inputFileNames[c.file].clear();
            Header().statusWord.Clear(InputStatusFlag(c.file));
        }
    }
}

TEST_F(DynamicControl, NameInOtherCaseIsTheStoredFile) {
    std::string name = app->store.model.inputFileNames[InputFile::TX];
    ASSERT_FALSE(name.empty());
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    DynamicControlDraft draft(*app);
    draft.names[InputFile::TX] = name;
    EXPECT_EQ(draft.Commit().result, CommitResult::Unchanged);
}

std::int32_t NodeNamed(const Model& model, std::string_view name) {
    for (std::int32_t k = 0; k < std::ssize(model.nodes); ++k) {
        if (NodeName(model, k) == name) return k;
    }
    return -1;
}

class LoadingPoints : public ::testing::Test {
protected:
    void SetUp() override { OpenSample(app, "tests/verification/models/external_loading/external_loading.DAT"); }

    TestApp app;
};

TEST_F(LoadingPoints, DisplacementOfExternalLoadingIsStoredAsADisplacement) {
    const Model& model = app->store.model;
    ASSERT_EQ(model.ldPoints.size(), 2u);
    LoadingPointsDraft draft(*app, PointList::Ld);
    ASSERT_TRUE(draft.OffersDisplacements());
    ASSERT_TRUE(draft.Add());
    draft.nodeRow = NodeNamed(model, "N1");
    draft.dofRow = 6;  // D(TX)
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    ASSERT_EQ(model.ldPoints.size(), 3u);
    const LoadingPointRecord& point = model.ldPoints.back();
    EXPECT_EQ(point.kind.Component(), Dof::TX);
    EXPECT_TRUE(point.kind.Has(PointFlag::Displacement));
    EXPECT_FALSE(point.kind.Has(PointFlag::Load));
    EXPECT_EQ(draft.Line(2), "N1 D(TX)");
    // A plain component is a force.
    EXPECT_TRUE(model.ldPoints[1].kind.Has(PointFlag::Load));
}

TEST_F(LoadingPoints, RepeatedPointIsRefusedAndBlankLinesAreNoPoints) {
    const Model& model = app->store.model;
    LoadingPointsDraft draft(*app, PointList::Ld);
    ASSERT_TRUE(draft.Add());
    ASSERT_GE(model.ldPoints.size(), 1U);
    draft.nodeRow = model.ldPoints[0].node;
    draft.dofRow = 0;  // TX, as the first point
    EXPECT_FALSE(draft.Enter());
    EXPECT_THAT(app.user.texts, Contains(HasSubstr("\nloading point in use repeatedly!")));
    // TY is no DOF of the plane frame: the preparation would refuse the point.
    draft.dofRow = 1;
    EXPECT_FALSE(draft.Enter());
    EXPECT_THAT(app.user.texts, Contains(HasSubstr("\nloading point not active DOF!")));
    draft.dofRow = 4;
    ASSERT_TRUE(draft.Add());  // stores N3 RY and leaves a blank line
    ASSERT_TRUE(draft.Insert());
    EXPECT_EQ(draft.Count(), 5u);
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    ASSERT_EQ(model.ldPoints.size(), 3u);
    for (const LoadingPointRecord& point : model.ldPoints) EXPECT_TRUE(point.kind.HasOneComponent());
}

TEST_F(LoadingPoints, SupportInputNeedsAPrescribedComponent) {
    const Model& model = app->store.model;
    LoadingPointsDraft draft(*app, PointList::Support);
    EXPECT_FALSE(draft.OffersDisplacements());
    ASSERT_TRUE(draft.Add());
    draft.nodeRow = NodeNamed(model, "N3");
    draft.dofRow = 0;
    EXPECT_FALSE(draft.Enter());
    EXPECT_THAT(app.user.texts, Contains(HasSubstr("\nloading point not prescribed DOF!")));
    draft.nodeRow = NodeNamed(model, "N1");
    EXPECT_TRUE(draft.Enter());
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    ASSERT_EQ(model.multiPoints.size(), 1u);
    EXPECT_EQ(model.multiPoints[0].kind.ToWord(), static_cast<std::uint32_t>(Dof::TX));
}

TEST_F(LoadingPoints, DeletingAllAndCancelling) {
    const Bytes before = test::ModelBytes(app->store.model);
    {
        LoadingPointsDraft draft(*app, PointList::Ld);
        while (draft.Count() != 0) draft.Delete();
        app.user.answers = {ui::Answer::No};
        EXPECT_EQ(draft.Cancel(), CommitResult::Unchanged);
        EXPECT_THAT(app.user.texts.back(), HasSubstr(kKeepChangesQuestion));
        EXPECT_TRUE(test::ModelBytes(app->store.model) == before);
    }
    LoadingPointsDraft draft(*app, PointList::Ld);
    while (draft.Count() != 0) draft.Delete();
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_TRUE(app->store.model.ldPoints.empty());
}

TEST_F(DynamicControl, ModeDampingListIsLimitedByTheHighestMode) {
    ModeDampingDraft draft(*app);
    draft.highestMode = 3;
    draft.factor = 0.05F;
    // Each Add stores the field into the current entry and appends a copy of it, which the field then shows.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(draft.Add());
    EXPECT_FALSE(draft.Add());
    EXPECT_EQ(app.user.texts.back(), kNoMoreData);
    EXPECT_EQ(draft.Count(), 3u);
    draft.factor = 0.03F;
    ASSERT_TRUE(draft.Enter());
    EXPECT_EQ(draft.Line(0), "M1: h1=0.05");
    draft.highestMode = 2;
    EXPECT_EQ(draft.Line(2), "3: h3=0.03");
    EXPECT_EQ(draft.FactorLabel(), "h3=");
}

TEST_F(DynamicControl, ModeDampingWarningsLetTheUserKeepEditing) {
    ModeDampingDraft draft(*app);
    draft.factor = 0.05F;
    ASSERT_TRUE(draft.Add());
    ASSERT_TRUE(draft.Add());
    draft.factor = 0.3F;
    draft.factorEdited = true;
    // Yes to "continue the data-edit" keeps the dialog open, whether OK or Cancel began the close.
    app.user.answers = {ui::Answer::Yes, ui::Answer::Yes};
    EXPECT_EQ(draft.Cancel(), CommitResult::Stay);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("Damping data over range (0 ~ 0.2)!"));
    EXPECT_THAT(app.user.texts.back(), Not(HasSubstr("\nDamping data over range")));
    app.user.answers = {ui::Answer::No};
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_EQ(app->store.model.modeDampingRatios, (std::vector<float>{0.05F, 0.3F}));
}

// The file's list of factors reads a minus sign as a separator: a negative factor would reach the analysis as its
// size, so it is refused, with no choice to write it.
TEST_F(DynamicControl, NegativeModeDampingFactorIsRefused) {
    ModeDampingDraft draft(*app);
    const std::vector<float> before = app->store.model.modeDampingRatios;
    draft.factor = 0.05F;
    ASSERT_TRUE(draft.Add());
    draft.factor = -0.02F;
    draft.factorEdited = true;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(draft.Commit(), CommitResult::Stay);
    EXPECT_EQ(app.user.texts.back(), kNegativeModeDamping);
    EXPECT_EQ(app->store.model.modeDampingRatios, before);
    draft.factor = 0.02F;
    draft.factorEdited = true;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(draft.Commit(), CommitResult::Written);
}

// The box is offered exactly when its tick is stored: not while mode damping in force is built from the members'
// damping, which it replaces.
TEST_F(DynamicControl, ElementDampingIsOfferedWhereItsTickIsStored) {
    ASSERT_TRUE(Header().IsDynamic());
    for (const bool fromElements : {false, true}) {
        for (const bool modeDamping : {false, true}) {
            Header().dampingWord.Set(DampingFlag::HasElementDamping);
            Header().dampingWord.Set(DampingFlag::ModeDampingFromElements, fromElements);
            Header().dampingWord.Clear(DampingFlag::IncludeElementDamping);
            DynamicControlDraft draft(*app);
            draft.general.modeDamping = modeDamping;
            draft.general.includeElementDamping = true;
            const bool offered = draft.MayIncludeElementDamping();
            EXPECT_EQ(offered, !(fromElements && modeDamping)) << fromElements << modeDamping;
            ASSERT_EQ(draft.Commit().result, CommitResult::Written) << fromElements << modeDamping;
            EXPECT_EQ(Header().Has(DampingFlag::IncludeElementDamping), offered) << fromElements << modeDamping;
        }
    }
}

// The preparation drops mode damping made from the members' damping when no member has damping data.
TEST_F(DynamicControl, ModeDampingFromElementsIsOfferedOnlyWithElementDampingData) {
    struct Case {
        bool hasElementDamping;
        bool held;
        bool offered;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        Header().dampingWord.Set(DampingFlag::HasElementDamping, c.hasElementDamping);
        Header().dampingWord.Set(DampingFlag::ModeDampingFromElements, c.held);
        EXPECT_EQ(ModeDampingDraft(*app).MayBaseOnElements(), c.offered) << c.hasElementDamping << c.held;
    }
}

TEST_F(DynamicControl, ModeDampingFromElementsKeepsTheFactors) {
    const std::vector<float> factors = app->store.model.modeDampingRatios;
    ModeDampingDraft draft(*app);
    draft.fromElements = true;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_TRUE(app->Header().Has(DampingFlag::ModeDampingFromElements));
    EXPECT_EQ(app->store.model.modeDampingRatios, factors);
}

/// What the two dynamic windows show of the model.
struct DynamicWindows {
    InputFileArray<std::string> names;
    std::array<float, kInputScaleCount> scales;
    float timeScale;
    bool modeDamping;
    std::vector<std::string> modeDampingLines;

    explicit DynamicWindows(CKovraApp& app) {
        const DynamicControlDraft dynamic(app);
        names = dynamic.names;
        scales = dynamic.scales;
        timeScale = dynamic.general.timeScale;
        modeDamping = dynamic.general.modeDamping;
        const ModeDampingDraft damping(app);
        for (std::size_t k = 0; k < damping.Count(); ++k) modeDampingLines.push_back(damping.Line(k));
    }
};

void ExpectShownAsBefore(const DynamicWindows& shown, const DynamicWindows& before) {
    for (const InputFile file : kInputFiles) EXPECT_EQ(shown.names[file], before.names[file]);
    EXPECT_EQ(shown.scales, before.scales);
    EXPECT_EQ(shown.timeScale, before.timeScale);
    EXPECT_EQ(shown.modeDamping, before.modeDamping);
    EXPECT_EQ(shown.modeDampingLines, before.modeDampingLines);
}

std::string ChooseFunction(CKovraApp& app, AnalysisFlag kind) {
    GeneralControl draft(app.store, app.prompter);
    const auto row = std::ranges::find(kAnalysisFunctions, kind) - kAnalysisFunctions.begin();
    EXPECT_EQ(draft.ChooseFunction(static_cast<int>(row)), "");
    return draft.Commit();
}

// A pseudo-dynamic analysis in 3D stays 3D and moves where its one ground motion acts: in X where a TX record is
// given, else in Y. Both windows take it so, and so does the preparation.
TEST(PseudoDynamicControl, A3DModelKeepsItsDimensionAndNeedsOneHorizontalGroundMotion) {
    TestApp app;
    OpenSample(app, "tests/verification/models/pseudo_dynamic/pseudo_dynamic.DAT");
    {
        GeneralControl general(app->store, app->prompter);
        general.SetDimension(AnalysisFlag::Deform3D);
        ASSERT_EQ(general.Commit(), "");
    }
    ASSERT_TRUE(app->Header().Is3D());
    ASSERT_TRUE(app->Header().IsPseudoDynamic());
    {
        DynamicControlDraft dynamic(*app);
        ASSERT_FALSE(dynamic.names[InputFile::TX].empty());
        ASSERT_TRUE(dynamic.names[InputFile::TY].empty());
        dynamic.generalEdited = true;
        dynamic.general.timeScale = 1;
        EXPECT_EQ(dynamic.Commit().result, CommitResult::Written);
    }
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    EXPECT_THAT(app.Log(), Not(HasSubstr("Error!!")));
    EXPECT_TRUE(app->Header().Is3D());
    EXPECT_EQ(app->Header().analysisText.View(), "3D PSEUDO-DYNAMIC analysis");

    // Without any horizontal record there is nothing to move the structure.
    DynamicControlDraft none(*app);
    none.names[InputFile::TX].clear();
    const DynamicControlDraft::Outcome refused = none.Commit();
    EXPECT_EQ(refused.result, CommitResult::Stay);
    EXPECT_EQ(refused.message, kNoValidInputFile);
}

// A pushover chosen and prepared, then the dynamic analysis chosen again: before any new preparation both windows
// show the motions, their factors, the time scale and the mode damping as they were, and a save gives back the file.
TEST_F(DynamicControl, ADynamicAnalysisChosenAgainFindsItsDataAsTheyWere) {
    {
        DynamicControlDraft dynamic(*app);
        dynamic.general.timeScale = 2;
        dynamic.general.modeDamping = true;
        ModeDampingDraft damping(*app);
        damping.factor = 0.03F;
        while (damping.Count() < 2) ASSERT_TRUE(damping.Add());
        damping.factor = 0.04F;
        ASSERT_TRUE(damping.Enter());
        ASSERT_EQ(damping.Commit(), CommitResult::Written);
        ASSERT_EQ(dynamic.Commit().result, CommitResult::Written);
    }
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    const std::string file = app.folder.Read("Sample_S12.DAT");
    const DynamicWindows before(*app);
    ASSERT_FLOAT_EQ(before.timeScale, 2);
    ASSERT_TRUE(before.modeDamping);
    ASSERT_EQ(before.modeDampingLines.size(), 2u);
    ASSERT_FALSE(before.names[InputFile::TY].empty());

    ASSERT_EQ(ChooseFunction(*app, AnalysisFlag::Pushover), "");
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    ASSERT_TRUE(app->store.model.inputFileNames[InputFile::TX].empty());

    ASSERT_EQ(ChooseFunction(*app, AnalysisFlag::Dynamic), "");
    ExpectShownAsBefore(DynamicWindows(*app), before);
    // A second change of kind takes nothing back that the windows may have edited since.
    app->Header().inputFactors[Dof::TY] = 0.5F;
    ASSERT_EQ(ChooseFunction(*app, AnalysisFlag::Pushover), "");
    ASSERT_EQ(ChooseFunction(*app, AnalysisFlag::Dynamic), "");
    EXPECT_FLOAT_EQ(app->Header().inputFactors[Dof::TY], 0.5F);
    app->Header().inputFactors[Dof::TY] = 1;

    ASSERT_TRUE(SaveSourceData(*app));
    EXPECT_EQ(app.folder.Read("Sample_S12.DAT"), file);
    ASSERT_TRUE(CheckDataBeforeRun(*app, Needs::PreparedData)) << app.Log();
    ExpectShownAsBefore(DynamicWindows(*app), before);
}

// What a project left of its kinds is not another's: the project opened next finds only the data of its own file.
TEST_F(DynamicControl, AnotherProjectOpenedNextFindsNoneOfTheMotionsOfThisOne) {
    ASSERT_EQ(ChooseFunction(*app, AnalysisFlag::Pushover), "");
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    ASSERT_TRUE(app->store.otherKinds.contains(AnalysisFlag::Dynamic));
    app.Open("Grid", kv1::test::kGridBuilding);
    ASSERT_TRUE(Header().IsPushover()) << app.Log();
    ASSERT_EQ(ChooseFunction(*app, AnalysisFlag::Dynamic), "");
    for (const InputFile file : kInputFiles) EXPECT_TRUE(app->store.model.inputFileNames[file].empty());
}

// The same, with the project opened again while it is a pushover: its file holds the motions, which the opening
// reads though the pushover's preparation does not.
TEST_F(DynamicControl, AProjectOpenedAsAPushoverFindsTheMotionsOfItsFile) {
    const DynamicWindows before(*app);
    ASSERT_FALSE(before.names[InputFile::TX].empty());
    ASSERT_EQ(ChooseFunction(*app, AnalysisFlag::Pushover), "");
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    const std::string file = app.folder.Read("Sample_S12.DAT");

    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared at opening" : "opened from its binary data file");
        if (prepared) fs::remove(DataFilePath(app->projectPath));
        app.user.files = {app->projectPath + std::string(kSourceExtension)};
        OnFileOpen(*app);
        ASSERT_TRUE(Header().IsPushover()) << app.Log();
        EXPECT_TRUE(app->store.model.inputFileNames[InputFile::TX].empty());
        ASSERT_EQ(ChooseFunction(*app, AnalysisFlag::Dynamic), "");
        ExpectShownAsBefore(DynamicWindows(*app), before);
        EXPECT_TRUE(Header().HasInput(InputFile::TX));
        ASSERT_EQ(ChooseFunction(*app, AnalysisFlag::Pushover), "");
        ASSERT_TRUE(SaveSourceData(*app));
        EXPECT_EQ(app.folder.Read("Sample_S12.DAT"), file);
    }
    // Nothing is left beside the project.
    for (const auto& entry : fs::directory_iterator(app.folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace kovra::app
