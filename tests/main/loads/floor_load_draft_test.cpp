#include "main/loads/floor_load_draft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "kv1_support/test_project.h"
#include "main/model/load_texts.h"
#include "main_support/floor_grid_source.h"
#include "shared/control/floor_load_values.h"
#include "support/files.h"

namespace kovra::app {
namespace {

constexpr LoadCaseSlot kCaseA = 1;

std::string FloorLoadSource() {
    std::ifstream file(test::SourcePath("tests/verification/models/floor_load/floor_load.DAT"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

StructureIndex IndexOf(const Model& model) {
    StructureIndex index(model);
    index.Rebuild();
    return index;
}

/// A 6 m by 6 m floor on three frames each way, with "Floor(X1-X3 Y1-Y3 1F) 5" in load case A.
ModelStore FloorLoadModel() {
    ModelStore store;
    store.model = kv1::test::PrepareModel(FloorLoadSource());
    store.changes = {};
    return store;
}

struct Fixture {
    ModelStore store = FloorLoadModel();
    StaticLoadTable table{store, kCaseA};

    FloorLoadDraft Draft(int row = 0) const {
        return FloorLoadDraft(store.model, table.Block(), *table.Item(row), row);
    }
};

TEST(FloorLoadDraft, OpensOnTheStoredLoadAndAnUntouchedOkChangesNothing) {
    Fixture f;
    ASSERT_EQ(f.table.Cells(0), (std::vector<std::string>{"1", "X1-X3 Y1-Y3 1F", "Floor load=-5.0"}));
    const FloorLoadDraft draft = f.Draft();
    EXPECT_EQ(draft.XFrameNames(), (std::vector<std::string>{"X1", "X2", "X3"}));
    EXPECT_EQ(draft.YFrameNames(), (std::vector<std::string>{"Y1", "Y2", "Y3"}));
    EXPECT_EQ(draft.UnitText(), "Unit: kN m");
    EXPECT_EQ(draft.lastXFrame, 2);
    EXPECT_EQ(draft.lastYFrame, 2);
    EXPECT_EQ(draft.lastFloor, FloorLoadDraft::kNoLastFloor);
    EXPECT_FALSE(draft.IsChanged());
    EXPECT_TRUE(draft.IsAccepted());
    const LoadItem item = draft.Item();
    const LoadItem& stored = *f.table.Item(0);
    EXPECT_EQ(item.floorLoad.areaFlags, stored.floorLoad.areaFlags);
    EXPECT_EQ(item.floorLoad.CornerNodes(), stored.floorLoad.CornerNodes());
}

// The file gives a floor load as its size, which the preparation takes downward, and the margins as sizes: what it
// would read otherwise than typed is refused.
TEST(FloorLoadDraft, LoadsThatTheFileWouldTurnDownwardAreRefused) {
    Fixture f;
    const struct {
        float areaLoad, subBeamLoad;
        int subBeams;
        float margin;
        std::string_view fault;
    } cases[] = {
        {-5, 0, 0, 0, {}},
        {5, 0, 0, 0, kFloorLoadNotDownward},
        {0, 0, 0, 0, kFloorLoadZero},
        {-5, 2, 0, 0, {}},  // no sub-beams: their load means nothing
        {-5, 2, 2, 0, kSubBeamLoadNotDownward},
        {-5, -2, 2, 0, {}},
        {-5, 0, 0, -0.5F, kNegativeFloorMargin},
        {-5, 0, 0, 0.5F, {}},
    };
    for (const auto& c : cases) {
        FloorLoadDraft draft = f.Draft();
        draft.areaLoad = c.areaLoad;
        draft.subBeamLoad = c.subBeamLoad;
        draft.xSubBeams = c.subBeams;
        draft.margins[0] = c.margin;
        EXPECT_EQ(draft.ValueFault(), c.fault) << c.areaLoad << ' ' << c.subBeamLoad << ' ' << c.margin;
    }
    EXPECT_EQ(DownwardLoad(5), -5);
    EXPECT_EQ(DownwardLoad(-5), -5);
}

TEST(FloorLoadDraft, TheCornerOnlyBoxAloneIsAChange) {
    Fixture f;
    FloorLoadDraft draft = f.Draft();
    draft.cornerNodesOnly = true;
    EXPECT_TRUE(draft.IsChanged());
    ASSERT_TRUE(f.table.Store(draft.Stored(f.table.Block())));
    EXPECT_EQ(f.table.Item(0)->kind, LoadTarget::FloorToNodes);
    EXPECT_TRUE(f.table.Cells(0)[2].ends_with(" /n"));
}

TEST(FloorLoadDraft, AcceptsOnlyAreasThatLoadAPanel) {
    Fixture f;
    FloorLoadDraft draft = f.Draft();
    draft.lastXFrame = draft.firstXFrame;  // the same X frame twice spans nothing
    EXPECT_FALSE(draft.IsAccepted());
    draft.lastXFrame = 1;
    draft.lastYFrame = 1;
    EXPECT_FALSE(draft.IsAccepted());  // no node at X2 Y2
    draft.lastYFrame = 2;
    EXPECT_TRUE(draft.IsAccepted());
    EXPECT_EQ(LoadCaseText(draft.Item()), "Floor load=-5.0");
    EXPECT_EQ(FloorLoadName(f.store.model, draft.Item()), "X1-X2 Y1-Y3 1F");

    // Without Y frames the fields name frames that do not exist.
    Model xFramesOnly = f.store.model;
    xFramesOnly.frames.resize(static_cast<std::size_t>(xFramesOnly.header.xFrameCount));
    const FloorLoadDraft planar(xFramesOnly, f.table.Block(), *f.table.Item(0), 0);
    EXPECT_TRUE(planar.YFrameNames().empty());
    EXPECT_FALSE(planar.IsAccepted());
}

TEST(FloorLoadDraft, MarginsAreComparedInTheBlocksUnits) {
    // The model is in metres; the block in millimetres. A 6 m bay takes 500 mm, and not 6001 mm in all.
    Fixture f;
    LoadBlock block = f.table.Block();
    block.head.units.length = kMillimetre;
    const FloorLoadDraft draft(f.store.model, block, block.items[0], 0);
    struct Case {
        std::array<float, 4> margins;
        bool accepted;
    };
    for (const Case& c : {Case{{500, 0, 0, 0}, true}, Case{{3000, 3001, 0, 0}, false}, Case{{3000, 3000, 0, 0}, false},
                          Case{{0, 0, 5999, 0}, true}}) {
        FloorLoadDraft edited = draft;
        edited.margins = c.margins;
        EXPECT_EQ(edited.IsAccepted(), c.accepted) << c.margins[0] << ' ' << c.margins[1] << ' ' << c.margins[2];
    }
    FloorLoadDraft spaced = draft;
    spaced.margins = {500, 0, 0, 0};
    EXPECT_TRUE(spaced.Item().floorLoad.areaFlags.Has(FloorAreaFlag::Margins));
    spaced.margins = {};
    EXPECT_FALSE(spaced.Item().floorLoad.areaFlags.Has(FloorAreaFlag::Margins));
}

TEST(FloorLoadDraft, ARangeIsDividedIntoPanelsAsThePreparationDividesIt) {
    // X1~X3 spans two 3 m bays: 3.5 m of space fits the 6 m of X1-X3, but not a bay.
    Fixture f;
    FloorLoadDraft draft = f.Draft();
    draft.margins = {3.5F, 0, 0, 0};
    EXPECT_TRUE(draft.IsAccepted());
    draft.xSeparator = 1;
    EXPECT_FALSE(draft.IsAccepted());
    draft.margins = {1, 1.5F, 0, 0};
    EXPECT_TRUE(draft.IsAccepted());
    const auto panels = FindFloorPanels(IndexOf(f.store.model), draft.Item());
    ASSERT_TRUE(panels.has_value());
    EXPECT_EQ(panels->panels.size(), 2U);
}

TEST(FloorLoadDraft, AcceptsWhatThePreparationLoads) {
    // The same floor loads through the data preparation: a refused area or offset is reported there too.
    Fixture f;
    struct Case {
        std::string line;
        int xSeparator, firstX, lastX, lastY;
        std::array<float, 4> margins;
    };
    const std::vector<Case> cases = {
        {"Floor(X1-X3 Y1-Y3 1F) 5 space(3.5 0, 0 0)", 0, 0, 2, 2, {3.5F, 0, 0, 0}},
        {"Floor(X1~X3 Y1-Y3 1F) 5 space(3.5 0, 0 0)", 1, 0, 2, 2, {3.5F, 0, 0, 0}},
        {"Floor(X1-X2 Y1-Y2 1F) 5", 0, 0, 1, 1, {}},
        {"Floor(X1-X1 Y1-Y3 1F) 5", 0, 0, 0, 2, {}},
        {"Floor(X1-X3 Y1-Y3 1F) 5 space(3 3, 0 0)", 0, 0, 2, 2, {3, 3, 0, 0}},
        // Frames named from the last to the first.
        {"Floor(X3-X1 Y1-Y3 1F) 5", 0, 2, 0, 2, {}},
        {"Floor(X3~X1 Y1-Y3 1F) 5", 1, 2, 0, 2, {}},
        {"Floor(X3:X1 Y1-Y3 1F) 5", 2, 2, 0, 2, {}},
    };
    for (const Case& c : cases) {
        std::string source = FloorLoadSource();
        source.replace(source.find("Floor(X1-X3 Y1-Y3 1F) 5"), 23, c.line);
        kv1::test::TestProject project;
        project.Prepare(source);
        const std::vector<int> messages = project.Messages();
        const bool refused = std::ranges::count(messages, 368) + std::ranges::count(messages, 370) > 0;
        FloorLoadDraft draft = f.Draft();
        draft.xSeparator = c.xSeparator;
        draft.firstXFrame = c.firstX;
        draft.lastXFrame = c.lastX;
        draft.lastYFrame = c.lastY;
        draft.margins = c.margins;
        EXPECT_EQ(draft.IsAccepted(), !refused) << c.line;
    }
}

TEST(FloorSketch, LayoutFitsThePanelAndMarginsAreInModelUnits) {
    const auto wide = LayOutSketch(10, 5, 600, 384);  // 384/5 >= 600/10: fitted to the width
    ASSERT_TRUE(wide.has_value());
    EXPECT_DOUBLE_EQ(wide->scale, 30);
    EXPECT_EQ(wide->planWidth, 300);
    EXPECT_EQ(wide->planHeight, 150);
    EXPECT_EQ(wide->margin, 150);
    const auto tall = LayOutSketch(5, 10, 600, 384);
    ASSERT_TRUE(tall.has_value());
    EXPECT_EQ(tall->planHeight, 192);
    EXPECT_EQ(tall->planWidth, 96);
    EXPECT_EQ(tall->margin, 96);
    EXPECT_FALSE(LayOutSketch(0, 5, 600, 384).has_value());

    Fixture f;
    LoadBlock block = f.table.Block();
    block.head.units.length = kMillimetre;
    FloorLoadDraft draft(f.store.model, block, block.items[0], 0);
    draft.margins = {500, 0, 0, 250};
    const auto sketch = SketchOf(IndexOf(f.store.model), draft.Item(), block.head.units);
    ASSERT_TRUE(sketch.has_value());
    EXPECT_EQ(sketch->title, "1F");
    EXPECT_EQ(sketch->frames, (std::array<std::string, 4>{"X1", "X3", "Y1", "Y3"}));
    EXPECT_DOUBLE_EQ(sketch->lx, 6);
    EXPECT_NEAR(sketch->margins[0], 0.5, 1e-6);
    EXPECT_NEAR(sketch->margins[3], 0.25, 1e-6);
    draft.lastXFrame = 0;
    EXPECT_FALSE(SketchOf(IndexOf(f.store.model), draft.Item(), block.head.units).has_value());
}

TEST(FloorLoadDraft, SeparatorsAndFloorRanges) {
    Fixture f;
    FloorLoadDraft draft = f.Draft();
    draft.xSeparator = 1;  // "~"
    draft.ySeparator = 2;  // ":"
    LoadItem item = draft.Item();
    EXPECT_FALSE(item.floorLoad.areaFlags.HasAny({FloorAreaFlag::XFramesByDash, FloorAreaFlag::XFramesByColon}));
    EXPECT_TRUE(item.floorLoad.areaFlags.Has(FloorAreaFlag::YFramesByColon));
    EXPECT_EQ(FloorLoadName(f.store.model, item), "X1~X3 Y1:Y3 1F");
    // "No select" as the last floor: the first alone.
    EXPECT_EQ(item.floorLoad.lastFloor, item.index);
}

// The preparation reads no floor separator for one floor and no kind of margins without a margin, so the draft
// keeps neither: a choice of either alone is no change.
TEST(FloorLoadDraft, NoFloorSeparatorForOneFloorAndNoMarginKindWithoutAMargin) {
    using enum FloorAreaFlag;
    Fixture f;
    FloorLoadDraft draft = f.Draft();
    ASSERT_FALSE(draft.SpansFloors());
    ASSERT_FALSE(draft.HasMargins());
    draft.floorSeparator = 2;  // ":"
    draft.offsets = true;      // "Load offset"
    EXPECT_FALSE(draft.Item().floorLoad.areaFlags.HasAny({FloorsByAmpersand, FloorsByColon, MarginsAreOffsets}));
    EXPECT_FALSE(draft.IsChanged());
    draft.lastFloor = 0;  // the first floor again
    EXPECT_FALSE(draft.SpansFloors());
    EXPECT_FALSE(draft.IsChanged());
    draft.margins[0] = 0.5F;
    EXPECT_TRUE(draft.HasMargins());
    EXPECT_TRUE(draft.Item().floorLoad.areaFlags.Has({Margins, MarginsAreOffsets}));
    EXPECT_EQ(FloorLoadName(f.store.model, draft.Item()), "X1-X3 Y1-Y3 1F");
    EXPECT_TRUE(draft.IsChanged());
}

TEST(FloorLoadDraft, ANewLoadIsAddedAndDeletingRemovesIt) {
    Fixture f;
    const LoadItem fresh{.kind = LoadTarget::Floor, .index = 0, .floorLoad = {.areaLoad = -10}};
    FloorLoadDraft draft(f.store.model, f.table.Block(), fresh, std::nullopt);
    EXPECT_EQ(draft.firstYFrame, 0);  // the first Y frame, not an X frame
    draft.lastXFrame = 1;
    draft.lastYFrame = 2;
    ASSERT_TRUE(draft.IsAccepted());
    ASSERT_TRUE(f.table.Store(draft.Stored(f.table.Block())));
    ASSERT_EQ(f.table.RowCount(), 2);
    EXPECT_EQ(f.table.Cells(1)[1], "X1~X2 Y1~Y3 1F");  // a new load starts with "~"
    EXPECT_TRUE(f.store.changes.Has(Change::ModelData));
    const FloorLoadDraft second = f.Draft(1);
    ASSERT_TRUE(f.table.Store(second.Deleted(f.table.Block())));
    EXPECT_EQ(f.table.RowCount(), 1);
}

struct GridCase {
    std::string line;  ///< the floor load as the source data file gives it
    // The same load in the dialog's fields: floors by index, frames by their position among those of their axis.
    int firstFloor, floorSeparator, lastFloor;
    int xSeparator, firstX, lastX;
    std::array<float, 4> margins;
    // By hand: whether the area is accepted, and the sketch of its first panel.
    bool accepted;
    std::string title;
    std::array<std::string, 2> xFrames;
    double lx;
    double weight;  ///< the load that reaches the nodes, 5 kN/m2 on the loaded area of every panel
};

TEST(FloorLoadDraft, AcceptsAndSketchesThePanelsThatThePreparationLoads) {
    // Floors from the top down; frames in table order: X1 0, X3 6, XL1 9 (in LC1), X2 12. Y1 and Y2 are 4 m apart.
    constexpr int k3F = 0, k2F = 2, k1F = 3;
    constexpr int kAmp = 0, kTilde = 1, kColon = 2, kNone = FloorLoadDraft::kNoLastFloor;
    constexpr int kX1 = 0, kX3 = 1, kX2 = 3;
    const std::vector<GridCase> cases = {
        // "~" takes the frames by name: X1 and X2, one bay of 12 m, though X3 and XL1 lie between.
        {"Floor(X1~X2 Y1-Y2 2F) 5 space(7 0, 0 0)",
         k2F,
         kTilde,
         kNone,
         kTilde,
         kX1,
         kX2,
         {7, 0, 0, 0},
         true,
         "2F",
         {"X1", "X2"},
         12,
         5 * 5 * 4},
        // X1~X3 are X1, X3 and X2 by name, in table order: two bays of 6 m.
        {"Floor(X1~X3 Y1-Y2 2F) 5", k2F, kTilde, kNone, kTilde, kX1, kX3, {}, true, "2F", {"X1", "X3"}, 6, 5 * 12 * 4},
        // ":" takes the frames in table order within the system of its ends: XL1, in LC1, is passed over.
        {"Floor(X1:X2 Y1-Y2 2F) 5 space(4 0, 0 0)",
         k2F,
         kTilde,
         kNone,
         kColon,
         kX1,
         kX2,
         {4, 0, 0, 0},
         true,
         "2F",
         {"X1", "X3"},
         6,
         5 * 2 * 2 * 4},
        {"Floor(X1-X2 Y1-Y2 2F) 5 space(7 0, 0 0)",
         k2F,
         kTilde,
         kNone,
         kAmp,
         kX1,
         kX2,
         {7, 0, 0, 0},
         true,
         "2F",
         {"X1", "X2"},
         12,
         5 * 5 * 4},
        // "~" between floors loads those whose names are alike: 2F and 1F, not M3F; 3F has no panel.
        {"Floor(X1:X2 Y1-Y2 1F~3F) 5",
         k1F,
         kTilde,
         k3F,
         kColon,
         kX1,
         kX2,
         {},
         true,
         "2F:1F",
         {"X1", "X3"},
         6,
         2 * 5 * 12 * 4},
        {"Floor(X1:X2 Y1-Y2 1F~3F) 5 space(7 0, 0 0)",
         k1F,
         kTilde,
         k3F,
         kColon,
         kX1,
         kX2,
         {7, 0, 0, 0},
         false,
         "",
         {},
         0,
         0},
        // "&" loads its two floors alone: M3F and 2F are not loaded, 3F has no panel, so 1F remains.
        {"Floor(X1~X2 Y1-Y2 1F&3F) 5", k1F, kAmp, k3F, kTilde, kX1, kX2, {}, true, "1F", {"X1", "X2"}, 12, 5 * 12 * 4},
        {"Floor(X1:X2 Y1-Y2 1F&3F) 5 space(7 0, 0 0)",
         k1F,
         kAmp,
         k3F,
         kColon,
         kX1,
         kX2,
         {7, 0, 0, 0},
         false,
         "",
         {},
         0,
         0},
        // ":" between floors loads every one: M3F first, whose only bay is X1 to X2.
        {"Floor(X1:X2 Y1-Y2 1F:3F) 5",
         k1F,
         kColon,
         k3F,
         kColon,
         kX1,
         kX2,
         {},
         true,
         "M3F:1F",
         {"X1", "X2"},
         12,
         5 * (12 + 12 + 12) * 4},
        {"Floor(X1-X2 Y1-Y2 3F) 5", k3F, kTilde, kNone, kAmp, kX1, kX2, {}, false, "", {}, 0, 0},
    };
    std::string source(test::kOutOfOrderFloorGrid);
    source += "Floor(X1-X2 Y1-Y2 2F) 5\n";
    ModelStore store;
    store.model = kv1::test::PrepareModel(source);
    StaticLoadTable table(store, kCaseA);
    ASSERT_NE(table.Item(0), nullptr);
    ASSERT_GE(store.model.frames.size(), 2U);
    ASSERT_EQ(store.model.frames[1].name.Text(), "X3");
    ASSERT_GE(store.model.floors.size(), 2U);
    ASSERT_EQ(store.model.floors[1].name.Text(), "M3F");
    const StructureIndex index = IndexOf(store.model);
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.line);
        FloorLoadDraft draft(store.model, table.Block(), *table.Item(0), 0);
        draft.firstFloor = c.firstFloor;
        draft.floorSeparator = c.floorSeparator;
        draft.lastFloor = c.lastFloor;
        draft.xSeparator = c.xSeparator;
        draft.firstXFrame = c.firstX;
        draft.lastXFrame = c.lastX;
        draft.ySeparator = 0;
        draft.firstYFrame = 0;
        draft.lastYFrame = 1;
        draft.margins = c.margins;
        EXPECT_EQ(draft.IsAccepted(), c.accepted);
        const auto sketch = SketchOf(index, draft.Item(), table.Block().head.units);
        EXPECT_EQ(sketch.has_value(), c.accepted);
        if (sketch) {
            EXPECT_EQ(sketch->title, c.title);
            EXPECT_EQ(sketch->frames[0], c.xFrames[0]);
            EXPECT_EQ(sketch->frames[1], c.xFrames[1]);
            EXPECT_DOUBLE_EQ(sketch->lx, c.lx);
            EXPECT_DOUBLE_EQ(sketch->ly, 4);
        }

        // The preparation refuses what the dialog does not accept, and loads what its sketch shows.
        kv1::test::TestProject project;
        project.Prepare(std::string(test::kOutOfOrderFloorGrid) + c.line + "\n");
        const std::vector<int> messages = project.Messages();
        const bool refused = std::ranges::count(messages, 368) + std::ranges::count(messages, 370) > 0;
        EXPECT_EQ(refused, !c.accepted) << project.MessageFile();
        if (!c.accepted) continue;
        double weight = 0;
        for (const NodeRecord& node : project.model.nodes) weight += node.weight[2];
        EXPECT_NEAR(weight, c.weight, 1e-3);
    }
}

}  // namespace
}  // namespace kovra::app
