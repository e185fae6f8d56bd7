// Nodes, floors, stories, energies, modes and eccentricities.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "formats/data_file.h"
#include "kv2/kv2_object.h"
#include "output_project.h"

namespace kovra::kv3 {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;
using enum ResultRecordKind;

Lines LastLines(const Lines& text, int count) {
    // A text with fewer lines than asked for is returned whole, not read from before its start.
    return {text.end() - std::min<std::ptrdiff_t>(count, std::ssize(text)), text.end()};
}

/// The cells of the first line that begins so.
Floats Row(const Lines& text, std::string_view start, int linesOn = 0) {
    const auto found = std::ranges::find_if(text, [&](const std::string& line) { return line.starts_with(start); });
    // If no line begins so, `found` is the end, the distance is 0 and the result is empty, as it
    // is when `linesOn` leads past the last line.
    return text.end() - found > linesOn ? Cells(found[linesOn]) : Floats();
}

/// Records made by hand: a direction block is Q D S R OM EMD NCD of the story (1 to 7), F M D A V of two floors
/// (8 to 17) and the columns' share (18); that of Y is 18 higher; the torsion values are 37 to 42.
class NumberedRecords : public testing::Test, protected OutputProject {
protected:
    void SetUp() override {
        PrepareBuilding(*this);
        model.header.outputWord.Set({OutputFlag::Emd, OutputFlag::Ncd, OutputFlag::Sfc});
        // The layout follows from the output flags, so it is computed after they are set and
        // before any record is made from the header.
        model.header.floorStoryLayout = ComputeFloorStoryLayout(model.header);
        model.header.specificDir = {90, 180};
        // A cosine of 0 and a sine of 1 turn Y into the first specific direction and minus X into
        // the second, so turned values stay easy to tell.
        model.header.directionCos = 0;
        model.header.directionSin = 1;
        model.header.totalWeight = {2, 0, 0};
        model.stories[0].weightAbove = 4;
        Save(1);
        AddRecord({1, Step});
        // The extremes are 100 higher than the step values, so a cell shows which of the two
        // records it came from.
        AddRecord({1, Extreme}, 100);
    }
};

TEST_F(NumberedRecords, FloorsAndStoriesTakeTheirSlots) {
    // Ratios come from the slots: Bx is 1 / 2 by the total weight, fx 1 / 4 and fy 19 / 4 by the
    // weight above, and EMDx 6 / 3 by the story height of 3 m. The total weight in Y is 0, and By
    // is then output as 0.
    EXPECT_THAT(
        LastLines(Text("Qqbfdsrmxnz"), 3),
        ElementsAre(",1F-2F,,,,,,,,,,,,,,,,,,,,",
                    "Step,Qx,Qy,Bx,By,fx,fy,Dx,Dy,Sx,Sy,Rx,Ry,OMx,OMy,EMDx,EMDy,NCDx,NCDy,Mz,Rz",
                    "1,1.0,19.0,0.5,0,0.25,4.75,2.0,20.0,3.0,21.0,4.0,22.0,5.0,23.0,2.0,8.0,2.3333,8.3333,37.0,38.0"));
    // Item 2 is the lower floor, the second slot of each pair. In Y its force is 9 + 18 = 27, and
    // its torsion values are 40 and 42.
    EXPECT_THAT(LastLines(Text("Ffmdavtz 2", "Output component TY TZ"), 3),
                ElementsAre(",1F,,,,,,,", "Step,LFy,OMy,Dy,Ay,Vy,Mz,Rz", "1,27.0,29.0,31.0,33.0,35.0,40.0,42.0"));
    EXPECT_THAT(LastLines(Text("Vc"), 2), ElementsAre("Step,Vcx,Vcy", "1,18.0,36.0"));
    // The columns' share is divided by the story shear: 18 / 1 in X and 36 / 19 = 1.8947 in Y.
    EXPECT_EQ(Text("Vp").back(), "1,18.0,1.8947");

    const Extraction stories = Extract("Qqz");
    ASSERT_EQ(stories.itemWords.size(), 8U);
    EXPECT_EQ(std::bit_cast<FixedText<4>>(stories.itemWords[0]), "2F");
    EXPECT_THAT(stories.Values(0), ElementsAre(1, 19, 37, 38));
    EXPECT_THAT(Extract("Ff").Values(0), ElementsAre(8, 26, 9, 27));
}

TEST_F(NumberedRecords, StepsAreTurnedIntoTheSpecificDirectionButExtremesHaveTheirOwn) {
    // The step row is turned: Q90 = 0·1 + 1·19 = 19 and Q180 = 0·19 - 1·1 = -1. The row of maxima
    // is the record's own 101 and 119, since extremes of X and Y do not occur at one time and
    // cannot be turned afterwards.
    EXPECT_THAT(LastLines(Text("Qqz", "Output in specific direction\nAdd extreme results"), 3),
                ElementsAre("Step,Q90,Q180", "1,19.0,-1.0", "Max,101.0,119.0"));
}

TEST(PlaneRecords, HaveNoSecondDirectionToTurnInto) {
    OutputProject project;
    PrepareBuilding(project, "2D deformation in X-direction");
    ModelHeader& header = project.model.header;
    // A direction is set although the records hold X alone. Turning would need a Y value, so the
    // plain Qx of 1.0 under its usual label is expected.
    header.specificDir = {30, 120};
    header.directionCos = 0.5F;
    header.directionSin = 0.8660254F;
    header.floorStoryLayout = ComputeFloorStoryLayout(header);
    project.Save(1);
    project.AddRecord({1, Step});
    EXPECT_THAT(LastLines(project.Text("Qq", "Output in specific direction"), 2), ElementsAre("Step,Qx", "1,1.0"));
}

TEST_F(NumberedRecords, AccelerationsAreAbsoluteOrRelativeAsLabelled) {
    // A value is its position plus 1, and the DOF number is the position counted from 0. The last
    // node's relative acceleration is therefore its DOF number plus 1.
    const float held = 1.0F + static_cast<float>(model.nodes.back().dofNumbers[Dof::TY]);
    const Lines text = Text("Rar", "Output component TY\nAdd extreme results");
    EXPECT_THAT(text, Contains("Step,A(TY),RA(TY),"));
    EXPECT_THAT(Row(text, "1,"), ElementsAre(held + 2, held));
    // The relative acceleration has no extreme, so its cell is blank. Split is used here because
    // Cells would throw on it.
    EXPECT_THAT(Split(text.back(), ','), ElementsAre("Max", std::to_string(100 + static_cast<int>(held)) + ".0", ""));

    EXPECT_THAT(Extract("Rdavrfu1").itemWords, ElementsAre(testing::_, 0, 0xF | 0x23 << 6));
    EXPECT_THAT(Extract("Ndf2").itemWords, ElementsAre(1, 0x1 | 0x23 << 6 | 0x23 << 16));
    // The nodes have TX, TY and RZ only, so a component SX leaves none of them.
    EXPECT_THAT(Text("Nd", "Output component SX"), Contains("Total 0-node (no applicable node)"));
}

TEST_F(NumberedRecords, EnergiesBalance) {
    // The sums are 1 to 9: input, kinetic, damping, strain, dampers as loads, toggles, dampers, isolators, hysteretic.
    model.header.outputKindWord.Set({ComponentKind::MaxwellDamper, ComponentKind::HystereticDamper});
    Save(1);
    // Ei is 1 + 5 + 6 = 12 and Ev is 5 + 7 = 12. Es is the strain less isolators and hysteretic
    // parts, 4 - 8 - 9 = -13, and Ed is 3 - 7 = -4. The total is 2 + 3 + 4 + 5 + 6 = 20. Kinds
    // absent from the model get no column, and the step record is used despite the setting for
    // extremes.
    EXPECT_THAT(LastLines(Text("Y", "Output extreme results"), 2),
                ElementsAre("Step,Ei,Ek,Es,Ed,Ev,Eh,E", "1,12.0,2.0,-13.0,-4.0,12.0,9.0,20.0"));
    const Extraction file = Extract("Y");
    EXPECT_EQ(file.head.itemCount, 0);
    EXPECT_THAT(file.Values(0), ElementsAre(12, 2, 3, 4, 5, 6, 7, 8, 9));
}

TEST_F(NumberedRecords, EccentricityTablesIgnoreTheStepWindow) {
    model.header.statusWord.Set(StatusFlag::EccentricityWritten);
    model.stories[0].centre = {-1, -2};
    model.stories[0].gravityCentre = {-3, -4};
    Save(1);
    // The record is that of step 0, outside the window set below, and must still be output.
    AddRecord({0, Eccentricity, ResultSubKind::Unloaded});
    const Lines text = Text("Esq", "Output step 1");
    EXPECT_THAT(text, Contains("STORY ECCENTRICITY BEFORE LOAD"));
    EXPECT_THAT(Row(text, "(1)", 2), ElementsAre(1, 19, 2, 20, 3, 21, 4, 22, 5, 23, 37, 38));
    // The centres come from the model, here negative, and the rest from the record, so a mix-up of
    // the two sources shows at once.
    EXPECT_THAT(Row(text, "(2)", 2), ElementsAre(-1, -2, 11, 12, 13, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_THAT(Row(text, "(2)", 3), ElementsAre(1, 2, 14, 15, 16));
    EXPECT_THAT(Row(text, "(2)", 4), ElementsAre(-3, -4, 17, 18, 19));
    EXPECT_THAT(Cells(text.back()), ElementsAre(1, 2, 3, 10, 11, 12, 4, 5, 6, 13, 14, 15, 7, 8, 9, 16, 17, 18));
    EXPECT_THAT(Extract("E").Values(0),
                ElementsAre(-1, -2, 1, 2, 3, 4, -3, -4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19));
    // All tables together: 23 values of the eccentricities, 12 of the first table and 18 of the
    // last make 53.
    EXPECT_EQ(Extract("Esq").Values(0).size(), 53U);
}

TEST_F(NumberedRecords, ModeDampingFactorsComeWithTheRecordsThatHaveThem) {
    model.header.statusWord.Set(StatusFlag::ModesOfStage1);
    model.header.dampingWord.Set(DampingFlag::ModeDamping);
    Save(1);
    // Of the two mode records just this one carries damping factors. The extraction of "Mh" below
    // must therefore hold 1 record, not 2.
    AddRecord({0, Modes, {ResultSubKind::BeforeSteps, ResultSubKind::WithDampingFactors}});
    AddRecord({1, Modes, ResultSubKind::AfterSteps});
    for (std::string_view line : {"Mtd 2", "Mh"}) {
        const Lines text = Text(line);
        EXPECT_THAT(text, Contains("Total 3-mode (all modes)"));
        EXPECT_EQ(Row(text, "Mode 3,").size(), 9U);
        EXPECT_EQ(Cells(text.back()).size(), 8U);
    }
    const Extraction file = Extract("Mh");
    EXPECT_EQ(file.head.recordCount, 1);
    // For mode 3 the record holds the frequency 3, whose period is 2π / 3, and the damping factor
    // 3.
    EXPECT_THAT(std::span(file.records).last(3), ElementsAre(3, testing::FloatEq(2 * std::numbers::pi / 3), 3));
}

/// A run that output the motions of N5 alone, and no support reactions.
class SelectedNodeRecords : public testing::Test, protected OutputProject {
protected:
    void SetUp() override {
        PrepareBuilding(*this);
        model.header.outputWord.Clear({OutputFlag::AllNodes, OutputFlag::Supernodes, OutputFlag::Reactions});
        model.nodes[4].flags.Set(NodeFlag::Output);
        // The count has to agree with the flags set above, because the size of the displacement
        // block in the records follows from the header.
        model.header.outputNodeDofCount = CountDofs(model.nodes[4].dofWord.Present());
        Save(1);
        AddRecord({1, Step});
        AddRecord({1, Extreme}, 100);
    }
};

TEST_F(SelectedNodeRecords, TextsLeaveOutWhatTheStepsDoNotHold) {
    const int components = model.header.outputNodeDofCount;
    ASSERT_GT(components, 0);
    // N5's motions are the whole displacement block; N6 and the supported N1 have none in the step records.
    const Lines both = Text("Ndf 5~6", "Add extreme results");
    EXPECT_THAT(both, Contains("Total 1-node"));
    EXPECT_THAT(both, Contains(fmt::format("Total {}-channel in output (+ Chn.1 = step number)", components)));
    Floats firsts(components);
    // With N5 alone in the block, its motions are the values from 1 up, without a gap.
    std::iota(firsts.begin(), firsts.end(), 1.0F);
    EXPECT_THAT(Row(both, "1,"), testing::ElementsAreArray(firsts));
    EXPECT_EQ(Row(both, "Max,").size(), static_cast<std::size_t>(components));
    EXPECT_THAT(Text("Ndvaf 1", "Add extreme results"), Contains("Total 0-node (no applicable node)"));

    // The extremes hold every node, and so do the extraction files, which keep their layout for the graphs.
    EXPECT_THAT(Text("Ndf 1~6", "Output extreme results"), Contains("Total 6-node"));
    // The layout keeps room for all four motions of N6, though the steps hold none: the step
    // number plus 4 times the components.
    EXPECT_EQ(Extract("Ndavrfu6").head.valuesPerRecord, 1 + 4 * components);
}

class AnalysedBuilding : public testing::Test, protected OutputProject {
protected:
    void SetUp() override {
        PrepareBuilding(*this);
        ASSERT_EQ(kv2::Kv2Object({.basePath = basePath, .options = Kv2Option::ModesUnloaded}).Run(), kv2::Kv2Message{});
        // KV2 works on the files, so the model read after KV1 is out of date until it is read
        // again.
        ASSERT_TRUE(ReadDataFile(DataFilePath(basePath), model));
    }
};

TEST_F(AnalysedBuilding, ModeShapesMoveTheFloorAsARigidBody) {
    const Lines nodes = Text("Mn 1");
    const Floats master = Row(nodes, "R2,");
    ASSERT_EQ(master.size(), 6U);
    const auto [u, v, turn] = std::array{master[0], master[1], master[5]};
    EXPECT_FLOAT_EQ(std::max({std::abs(u), std::abs(v), std::abs(turn)}), 1);
    // The weight off the centre couples sway and turn. Without a clear turn the rigid-body check
    // below would pass for a floor that only shifts.
    ASSERT_GT(std::abs(turn), 0.01);

    // N8 lies at (5, 4) from the supernode, which is also the floor's centre.
    EXPECT_THAT(Row(nodes, "N8,"), Pointwise(FloatNear(1e-3), Floats{u - 4 * turn, v + 5 * turn, 0, 0, 0, turn}));
    EXPECT_THAT(Row(Text("Mf 1"), "2F,"), Pointwise(FloatNear(1e-3), Floats{u, v, turn}));

    // Σ Γ·φ over all modes is the unit motion in X.
    const Extraction file = Extract("Mn");
    const std::size_t perMode = 8 + 6 * model.nodes.size();
    ASSERT_EQ(std::ssize(file.records), file.head.recordCount * (1 + 3 * perMode));
    Floats sum(6);
    // After the step number each mode has 8 values of its own, the first being the factor Γ in X,
    // and then 6 for each node. The last 6 of a mode are those of the last node. Three modes
    // suffice, since the rigid floor has three freedoms.
    for (std::size_t first = 1; first < 3 * perMode; first += perMode) {
        for (std::size_t i = 0; i < 6; ++i) sum[i] += file.records[first] * file.records[first + perMode - 6 + i];
    }
    EXPECT_THAT(sum, Pointwise(FloatNear(1e-4), Floats{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Extract("Md").head.valuesPerRecord, 3 * 8);
}

TEST_F(AnalysedBuilding, ReactionsBalanceTheColumnsInBothForms) {
    // A column that is held against rotation at both ends has the stiffness 12·EI / h³ = 20000.
    const Floats reactions = Cells(Text("Nf", "Output component TX").back());
    const Floats displacements = Cells(Text("Nd 5~8", "Output component TX").back());
    ASSERT_EQ(reactions.size(), 4U);
    for (std::size_t i = 0; i < reactions.size(); ++i) {
        EXPECT_NEAR(std::abs(reactions[i] / displacements.at(i)), 20000, 5);
    }
    const Extraction file = Extract("Nf", "Output component TX");
    EXPECT_THAT(file.Values(file.head.recordCount - 1), Pointwise(FloatNear(0.01), reactions));
}

}  // namespace
}  // namespace kovra::kv3
