#include <gmock/gmock.h>

#include <functional>

#include "kv1/run/sample_sources.h"
#include "main/app/runs.h"
#include "main/source_writer/keeping/keeping.h"
#include "main/structure/node_draft.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "shared/control/control_constants.h"

namespace kovra::test {
namespace {

/// The small 3-D frame with floors and supernodes, its control data those of the case.
std::string WithControlData(std::string_view lines) {
    std::string source = kv1::test::kGridBuilding;
    const std::string control = "//analysis control data\n";
    const std::size_t begin = source.find(control) + control.size();
    source.replace(begin, source.find("//floor") - begin, std::string(lines));
    return source;
}

/// A control data line spelled as a user may spell it, which KV1 reads as a setting that the main program composes
/// otherwise; the edit of that setting, and what KV1 must read back.
struct SpelledLine {
    std::string_view typed;
    std::function<void(Model&)> edit;
    std::string_view edited;  ///< the line after the edit; empty where the edit switches the setting off
    std::function<void(const Model&)> expectRead;
};

template <typename Value>
std::function<void(Model&)> Set(Value ModelHeader::*field, Value value) {
    return [=](Model& model) { model.header.*field = value; };
}

template <typename Value>
std::function<void(const Model&)> Reads(Value ModelHeader::*field, Value value) {
    return [=](const Model& read) { EXPECT_EQ(read.header.*field, value); };
}

std::function<void(const Model&)> ReadsFloat(float ModelHeader::*field, float value) {
    return [=](const Model& read) { EXPECT_FLOAT_EQ(read.header.*field, value); };
}

bool IsMasterDisplacementNode(const Model& model, std::string_view name) {
    return std::ranges::any_of(model.nodes, [name](const NodeRecord& node) {
        return node.Name() == name && node.flags.Has(NodeFlag::MasterDisplacement);
    });
}

void MoveMasterDisplacement(Model& model, std::string_view to) {
    for (NodeRecord& node : model.nodes) {
        node.flags.Clear(NodeFlag::MasterDisplacement);
        if (node.Name() == to) node.flags.Set(NodeFlag::MasterDisplacement);
    }
}

// Each line, spelled otherwise than it is composed but read by KV1 as the setting, is edited through the model and
// saved: the file holds one line of the setting, the typed one with the new value, every other line as it was, and
// KV1 reads the new value back.
TEST(ControlLineKeys, ALineSpelledOtherwiseIsTheLineOfItsSetting) {
    using enum DampingFlag;
    const SpelledLine cases[] = {
        {"output: step interval 5", Set(&ModelHeader::outputInterval, std::uint16_t{7}), "output: step interval 7",
         Reads(&ModelHeader::outputInterval, std::uint16_t{7})},
        {"iteration limit 2", Set(&ModelHeader::iterationLimit, std::uint16_t{5}), "iteration limit 5",
         Reads(&ModelHeader::iterationLimit, std::uint16_t{5})},
        {"gravity acceleration 9.8", Set(&ModelHeader::gravity, 9.5F), "gravity acceleration 9.5",
         ReadsFloat(&ModelHeader::gravity, 9.5F)},
        {"force tolerance: 0.01", Set(&ModelHeader::forceTol, 0.02F), "force tolerance: 0.02",
         ReadsFloat(&ModelHeader::forceTol, 0.02F)},
        {"moment tolerance 0.01 kN m", Set(&ModelHeader::momentTol, 0.03F), "moment tolerance 0.03 kN m",
         ReadsFloat(&ModelHeader::momentTol, 0.03F)},
        // A tolerance named neither force nor moment is the relative one.
        {"tolerance 0.002", Set(&ModelHeader::relTol, 0.003F), "tolerance 0.003",
         ReadsFloat(&ModelHeader::relTol, 0.003F)},
        {"required modes 3", Set(&ModelHeader::modeCount, std::uint16_t{4}), "required modes 4",
         Reads(&ModelHeader::modeCount, std::uint16_t{4})},
        {"mode extraction every 10 steps", Set(&ModelHeader::modeInterval, std::uint16_t{20}),
         "mode extraction every 20 steps", Reads(&ModelHeader::modeInterval, std::uint16_t{20})},
        {"absolute displacement limit 1.2 m", Set(&ModelHeader::absDispLimit, 1.5F),
         "absolute displacement limit 1.5 m", ReadsFloat(&ModelHeader::absDispLimit, 1.5F)},
        {"relative displacement limit 0.03", Set(&ModelHeader::relDispLimit, 0.05F), "relative displacement limit 0.05",
         ReadsFloat(&ModelHeader::relDispLimit, 0.05F)},
        {"story displacement limit 0.01", Set(&ModelHeader::driftLimit, 0.02F), "story displacement limit 0.02",
         ReadsFloat(&ModelHeader::driftLimit, 0.02F)},
        {"terminate if a column fails", [](Model& model) { model.header.dampingWord.Clear(StopAtColumnFailure); }, "",
         [](const Model& read) { EXPECT_FALSE(read.header.Has(StopAtColumnFailure)); }},
        {"story eccentricity 100 50",
         [](Model& model) {
             model.header.eccentricityValues = {100, 60, 0, 0, 0};
         },
         "story eccentricity 100 60",
         [](const Model& read) {
             EXPECT_THAT(read.header.eccentricityValues, testing::ElementsAre(100, 60, 0, 0, 0));
         }},
        {"modify load pattern at 1/20", Set(&ModelHeader::patternDivisor, std::uint16_t{30}),
         "modify load pattern at 1/30", Reads(&ModelHeader::patternDivisor, std::uint16_t{30})},
        {"Master displ. TX at supernode R4", [](Model& model) { MoveMasterDisplacement(model, "R3"); },
         "Master displ. TX at supernode R3",
         [](const Model& read) { EXPECT_TRUE(IsMasterDisplacementNode(read, "R3")); }},
        {"output: damage info, support reactions",
         [](Model& model) { model.header.outputWord.Set(OutputFlag::Unbalanced); },
         "output: damage info, support reactions unbalanced forces",
         [](const Model& read) { EXPECT_TRUE(read.header.Has(OutputFlag::Unbalanced)); }},
    };
    for (const SpelledLine& spelled : cases) {
        SCOPED_TRACE(spelled.typed);
        const std::string source =
            WithControlData("pushover static analysis\n/* as typed\n" + std::string(spelled.typed) + "\n");
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        EXPECT_EQ(WrittenSource(*app), source);

        spelled.edit(app->store.model);
        app->store.MarkChanged(app::Change::ModelData);
        const LineHunk diff = LineChanges(source, WrittenSource(*app));
        EXPECT_THAT(diff.removed, testing::ElementsAre(spelled.typed));
        if (spelled.edited.empty()) {
            EXPECT_THAT(diff.added, testing::IsEmpty());
        } else {
            EXPECT_THAT(diff.added, testing::ElementsAre(spelled.edited));
        }
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        spelled.expectRead(app->store.model);
    }
}

// A line that KV1 reads two settings from takes the edit of either in its words; where it cannot, or where the edit
// switches one of them off, it gives way to the composed lines of both.
TEST(ControlLineKeys, ALineOfTwoSettingsTakesTheEditOfEither) {
    const struct {
        std::string_view typed;
        std::function<void(Model&)> edit;
        std::vector<std::string> edited;
        std::function<void(const Model&)> expectRead;
    } cases[] = {
        {"output damage info, step interval 5",
         Set(&ModelHeader::outputInterval, std::uint16_t{7}),
         {"output damage info, step interval 7"},
         Reads(&ModelHeader::outputInterval, std::uint16_t{7})},
        {"output damage info, step interval 5",
         [](Model& model) { model.header.outputWord.Set(OutputFlag::Unbalanced); },
         {"output damage info unbalanced forces", "output step interval 5"},
         [](const Model& read) {
             EXPECT_TRUE(read.header.Has(OutputFlag::Unbalanced));
             EXPECT_EQ(read.header.outputInterval, 5);
         }},
        {"overall iteration limit 2, force tolerance 0.01",
         Set(&ModelHeader::forceTol, 0.02F),
         {"overall iteration limit 2, force tolerance 0.02"},
         [](const Model& read) {
             EXPECT_FLOAT_EQ(read.header.forceTol, 0.02F);
             EXPECT_EQ(read.header.iterationLimit, 2);
         }},
        {"mode extraction at every 10 steps in time history",
         [](Model& model) { model.header.analysisWord.Clear(AnalysisFlag::ModesInTimeHistory); },
         {"mode extraction at every 10 steps"},
         [](const Model& read) {
             EXPECT_FALSE(read.header.Has(AnalysisFlag::ModesInTimeHistory));
             EXPECT_EQ(read.header.modeInterval, 10);
         }},
    };
    for (const auto& spelled : cases) {
        SCOPED_TRACE(spelled.typed);
        const std::string source = WithControlData("pushover static analysis\n" + std::string(spelled.typed) + "\n");
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        EXPECT_EQ(WrittenSource(*app), source);
        spelled.edit(app->store.model);
        app->store.MarkChanged(app::Change::ModelData);
        const LineHunk diff = LineChanges(source, WrittenSource(*app));
        EXPECT_THAT(diff.removed, testing::ElementsAre(spelled.typed));
        EXPECT_EQ(diff.added, spelled.edited);
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        spelled.expectRead(app->store.model);
    }
}

// A line that names the kind beside a setting that another kind does not write gives way when the kind changes; the
// setting stays in the file all the same, so that the first kind, chosen again, finds it.
TEST(ControlLineKeys, ASettingThatTheKindOfNowDoesNotWriteOutlivesItsLine) {
    const std::string source = WithControlData("pushover static analysis, loading direction 30\n");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_FLOAT_EQ(app->Header().loadingDirection, 30);
    for (const AnalysisFlag kind : {AnalysisFlag::FixedLoad, AnalysisFlag::Pushover}) {
        app->Header().SetKind(kind);
        app->store.MarkChanged(app::Change::ControlData);
        const std::string saved = WrittenSource(*app);
        EXPECT_EQ(LineChanges(source, saved).removed,
                  std::vector<std::string>{"pushover static analysis, loading direction 30"});
        app::RunDataPreparation(*app);
        EXPECT_FLOAT_EQ(app->Header().loadingDirection, 30) << saved;
    }
}

// KV1 narrows the file's default node DOFs to what the analysis deforms: a plane model of a 3-D file changes the
// dimension line alone, its nodes take the plane's DOFs from the node DOF lines as typed, and 3-D again is the file.
TEST(KeptSource, AChangeOfDimensionChangesTheDimensionLineAlone) {
    const std::string source = WithControlData("pushover analysis\n");
    const struct {
        AnalysisFlag plane;
        std::string_view line;
        DofSet outOfPlane;
    } kPlanes[] = {{AnalysisFlag::DeformX, "2D deformation in X-direction", DofSet{Dof::TY, Dof::RX, Dof::RZ}},
                   {AnalysisFlag::DeformY, "2D deformation in Y-direction", DofSet{Dof::TX, Dof::RY, Dof::RZ}}};
    for (const auto& [plane, line, outOfPlane] : kPlanes) {
        TestApp plan;
        plan.Open("P", source);
        ASSERT_TRUE(plan->Header().Has(StatusFlag::Kv1Completed)) << plan.Log();
        plan->Header().analysisWord.Assign(AnalysisFlag::Deform3D, plane);
        plan->store.MarkChanged(app::Change::ControlData);
        const std::string saved = WrittenSource(*plan);
        const LineHunk diff = LineChanges(source, saved);
        EXPECT_TRUE(diff.removed.empty()) << saved;
        EXPECT_THAT(diff.added, testing::ElementsAre(std::string(line))) << saved;
        plan->Header().analysisWord.Set(AnalysisFlag::Deform3D);
        plan->store.MarkChanged(app::Change::ControlData);
        EXPECT_EQ(WrittenSource(*plan), source) << line;
        plan->Header().analysisWord.Assign(AnalysisFlag::Deform3D, plane);
        plan->store.MarkChanged(app::Change::ControlData);
        ASSERT_TRUE(app::RunDataPreparation(*plan)) << plan.Log();
        for (const NodeRecord& node : plan->store.model.StructuralNodes())
            EXPECT_TRUE((node.dofWord.Present() & outOfPlane).None()) << line << '\n' << saved;
    }
}

// A node edited after a change of dimension, before the next preparation, still has the DOFs of the dimension it was
// read in: its line is written against the default as typed, which KV1 narrows to the plane, so the plane model has
// only the plane's DOFs, and 3-D again keeps the edit.
TEST(KeptSource, ANodeEditedInAnotherDimensionIsWrittenWithTheDofsAsTyped) {
    const std::string source = WithControlData("pushover analysis\n");
    constexpr DofSet kAll = DofSet{Dof::TX, Dof::TY, Dof::TZ, Dof::RX, Dof::RY, Dof::RZ};
    constexpr DofSet kPlane = DofSet{Dof::TX, Dof::TZ, Dof::RY};
    constexpr int kNode = 8;  // X2 Y1 3F, its TX, TY and RZ coupled to the floor's supernode
    const struct {
        Dof fixed;
        std::string_view line;
    } cases[] = {{Dof::RX, "node X2 Y1 3F eliminate RX"}, {Dof::RY, "node X2 Y1 3F eliminate RY"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TestApp app;
        app.Open("P", source);
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        app->Header().analysisWord.Assign(AnalysisFlag::Deform3D, AnalysisFlag::DeformX);
        app->store.MarkChanged(app::Change::ControlData);
        app::NodeDraft node(*app, app::RecordOpening::Edit(kNode));
        ASSERT_EQ(node.active, kAll);
        node.active.Clear(c.fixed);
        node.dofPageChanged = true;
        ASSERT_EQ(node.Commit(), ui::CommitResult::Written) << node.message;

        const LineHunk diff = LineChanges(source, WrittenSource(*app));
        EXPECT_TRUE(diff.removed.empty());
        EXPECT_THAT(diff.added, testing::ElementsAre("2D deformation in X-direction", c.line));
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        for (int i = 0; i < app->Header().structuralNodeCount; ++i) {
            const DofSet dofs = app->store.model.nodes[i].dofWord.Present();
            EXPECT_EQ(dofs.Without(kPlane), DofSet{}) << i;
            if (i == kNode) {
                EXPECT_EQ(dofs, kPlane.Without(c.fixed));
            }
        }

        app->Header().analysisWord.Set(AnalysisFlag::Deform3D);
        app->store.MarkChanged(app::Change::ControlData);
        ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
        EXPECT_EQ(app->store.model.nodes[kNode].dofWord.Present(), kAll.Without(c.fixed));
    }
}

// A pushover without limits stops at the relative limit that KV1 completes, which the general control gives it too:
// a change to a pushover writes no limit that nobody typed.
TEST(KeptSource, APushoverChosenWritesNoLimitThatNobodyTyped) {
    const std::string source = kv1::test::kPortal;
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_EQ(app->Header().relDispLimit, 0);
    app->Header().SetKind(AnalysisFlag::Pushover);
    app->Header().relDispLimit = kDefaultPushoverLimit;
    app->store.MarkChanged(app::Change::ControlData);
    const std::string saved = WrittenSource(*app);
    const LineHunk diff = LineChanges(source, saved);
    EXPECT_THAT(diff.added, testing::Contains("pushover static analysis")) << saved;
    EXPECT_THAT(diff.added, testing::Not(testing::Contains(testing::HasSubstr("displacement limit")))) << saved;
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    EXPECT_FLOAT_EQ(app->Header().relDispLimit, kDefaultPushoverLimit);
}

// A peak displacement that asks for the output that it limits is the model's peak displacement all the same: an edit
// of the value changes that line, and writes no second one beside it.
TEST(ControlLineKeys, APeakDisplacementTakesItsEditInItsLine) {
    TestApp app;
    app.Open("P", WithControlData("pushover analysis\npeak displacement 0.1 for output\n"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_FLOAT_EQ(app->Header().peakDispOutput, 0.1F);
    app->Header().peakDispOutput = 0.3F;
    app->store.MarkChanged(app::Change::ControlData);
    EXPECT_EQ(WrittenSource(*app), WithControlData("pushover analysis\npeak displacement 0.3 for output\n"));
}

// A plane model keeps its output direction, which KV1 takes there too, when the line that holds it gives way.
TEST(ControlLineKeys, APlaneModelKeepsItsOutputDirection) {
    const std::string source = WithControlData(
        "pushover static analysis\n2D deformation in X-direction\noutput damage info, output direction 90\n");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_FLOAT_EQ(app->Header().outputDirection, 90);
    EXPECT_EQ(WrittenSource(*app), source);
    app->Header().outputWord.Set(OutputFlag::Unbalanced);
    app->store.MarkChanged(app::Change::ControlData);
    const std::string saved = WrittenSource(*app);
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    EXPECT_FLOAT_EQ(app->Header().outputDirection, 90) << saved;
    EXPECT_TRUE(app->Header().outputWord.Has(OutputFlag::Unbalanced)) << saved;
}

// KV1 takes a step interval only from a line that asks for output: "step interval 5" alone is no setting, and stays
// as it was typed beside the line that the edit writes.
TEST(ControlLineKeys, ALineThatKv1DoesNotReadIsNoSetting) {
    const std::string source = WithControlData("pushover static analysis\noutput damage info\nstep interval 5\n");
    TestApp app;
    app.Open("P", source);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    ASSERT_EQ(app->Header().outputInterval, 1);
    app->Header().outputInterval = 7;
    app->store.MarkChanged(app::Change::ControlData);
    const LineHunk diff = LineChanges(source, WrittenSource(*app));
    EXPECT_THAT(diff.removed, testing::IsEmpty());
    EXPECT_THAT(diff.added, testing::ElementsAre("output step interval 7"));
    ASSERT_TRUE(app::RunDataPreparation(*app)) << app.Log();
    EXPECT_EQ(app->Header().outputInterval, 7);
}

// The first kind named is the kind: a later kind line is no setting of it. A line that KV1 reads under two rows is
// the setting of the first: "output direction" before the output requests.
TEST(ControlLineKeys, TheRowsDecideInTheirOrder) {
    const std::string file =
        "//analysis control data\nstatic pushover analysis\ndynamic analysis\noutput direction: 30\n//\n";
    const std::string baseline = "\n//analysis control data\npushover static analysis\noutput direction 30\n//";
    const std::string composed = "\n//analysis control data\npseudo danymic analysis\noutput direction 45\n//";
    EXPECT_EQ(app::KeepSourceText({file, baseline, baseline, composed}),
              "//analysis control data\npseudo danymic analysis\ndynamic analysis\noutput direction: 45\n//\n");

    // No row reads "dynamic analysis": it is the kind only where no line names one, wherever it stands.
    const std::string dynamicFirst = "//analysis control data\ndynamic analysis\nstatic pushover analysis\n//\n";
    EXPECT_EQ(app::KeepSourceText({dynamicFirst, baseline, baseline, composed}),
              "//analysis control data\ndynamic analysis\npseudo danymic analysis\noutput direction 45\n//\n");
}

// Each combination is the line of its name, however its formula is spaced: an edit of one changes its line alone.
TEST(ControlLineKeys, ACombinationIsTheLineOfItsName) {
    const std::string file =
        "//analysis control data\nstatic analysis of fixed load\ncombination c2 = 0.5 LB\ncombination C1 = 1.2 "
        "LA\n//\n";
    const std::string baseline =
        "\n//analysis control data\nstatic analysis of fixed load\ncombination C1=1.2LA\ncombination C2=0.5LB\n//";
    std::string composed = baseline;
    composed.replace(composed.find("C2=0.5LB"), 8, "C2=0.8LB /d");
    EXPECT_EQ(app::KeepSourceText({file, baseline, baseline, composed}),
              "//analysis control data\nstatic analysis of fixed load\ncombination C2=0.8LB /d\n"
              "combination C1 = 1.2 LA\n//\n");
}

}  // namespace
}  // namespace kovra::test
