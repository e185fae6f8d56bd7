#include "main/node_graph/node_graph_draft.h"

#include <gmock/gmock.h>

namespace kovra::test {
namespace {

using namespace app::node_item;
using testing::ElementsAre;

// The panel and the frames of the node graph, on a model made by hand.

NodeRecord Node(DofSet free, DofSet prescribed = {}) {
    NodeRecord node;
    node.dofWord.SetKind(DofKind::Free, free);
    node.dofWord.SetKind(DofKind::Prescribed, prescribed);
    return node;
}

/// A floor with two frames, three structural nodes and a supernode, after a nonlinear dynamic run that wrote
/// everything of all nodes.
Model HandModel() {
    Model model;
    FloorRecord floor;
    floor.name.Assign("2F", 7);
    model.floors.push_back(floor);
    for (const char* name : {"X1", "Y1"}) {
        FrameRecord frame;
        frame.name.Assign(name, 7);
        model.frames.push_back(frame);
    }
    NodeRecord fixed = Node({}, kSixDofSet);
    NodeRecord free = Node(kSixDofSet | DofSet{Dof::SX});
    NodeRecord mixed = Node({Dof::TX, Dof::TY}, {Dof::TZ});
    for (NodeRecord* node : {&fixed, &free, &mixed}) {
        node->xFrame = 0;
        node->yFrame = 1;
        node->floor = 0;
    }
    // A node of its own name, and one that lies on no floor.
    mixed.SetName("A7");
    mixed.flags.Set(NodeFlag::OwnName);
    mixed.position = {1.5F, 0, 3};
    free.floor = 1;
    NodeRecord super = Node(kFloorPlaneSet);
    super.SetName("S1");
    super.flags.Set(NodeFlag::Supernode);
    model.nodes = {fixed, free, mixed, super};
    ModelHeader& header = model.header;
    header.analysisWord.Set(AnalysisFlag::Dynamic);
    header.dampingWord.Set(DampingFlag::Nonlinear);
    header.outputWord.Set({OutputFlag::AllNodes, OutputFlag::Displacement, OutputFlag::Acceleration,
                           OutputFlag::Velocity, OutputFlag::Reactions, OutputFlag::Unbalanced});
    UpdateCounts(model);
    return model;
}

std::vector<std::string> Texts(const std::vector<std::uint32_t>& kinds) {
    std::vector<std::string> texts;
    for (std::uint32_t kind : kinds) texts.emplace_back(app::KindText(kind));
    return texts;
}

TEST(NodeGraphPanel, ANodeOffersTheKindsItsComponentsAndTheOutputHave) {
    Model model = HandModel();
    EXPECT_THAT(Texts(app::OfferedKinds(model, 1)),
                ElementsAre("Displacement", "Acceleration", "Relative accel", "Relative velocity", "Unbalanced force"));
    EXPECT_THAT(Texts(app::OfferedKinds(model, 2)),
                ElementsAre("Displacement", "Acceleration", "Relative accel", "Relative velocity", "Reaction force",
                            "Unbalanced force"));
    // Relative accelerations have no shear deformations; forces act where the node is supported, or free.
    ASSERT_GE(model.nodes.size(), 3U);
    EXPECT_EQ(app::AvailableComponents(model.nodes[1], kDisplacement), kSixDofSet | DofSet{Dof::SX});
    EXPECT_EQ(app::AvailableComponents(model.nodes[1], kRelativeAcceleration), kSixDofSet);
    EXPECT_EQ(app::AvailableComponents(model.nodes[2], kReaction), DofSet{Dof::TZ});
    EXPECT_EQ(app::AvailableComponents(model.nodes[2], kUnbalance), (DofSet{Dof::TX, Dof::TY}));

    // Of a node whose motions were not written, only its forces; with neither kind chosen, the unbalanced force.
    model.header.outputWord.Clear(OutputFlag::AllNodes);
    model.header.outputNodeDofCount = 6;
    model.nodes[1].flags.Set(NodeFlag::Output);
    EXPECT_THAT(Texts(app::OfferedKinds(model, 2)), ElementsAre("Reaction force", "Unbalanced force"));
    ResultGraphSettings record = ResultGraphs{}.node;
    app::SetKind(record, kDisplacement);
    app::ChooseKind(record, app::OfferedKinds(model, 2));
    EXPECT_EQ(app::KindOf(record), kUnbalance);

    // A static run offers displacements, and a fixed node in it its support reactions alone.
    model.header.analysisWord = AnalysisFlag::Pushover;
    model.header.dampingWord = {};
    EXPECT_THAT(Texts(app::OfferedKinds(model, 1)), ElementsAre("Displacement"));
    EXPECT_THAT(Texts(app::OfferedKinds(model, 0)), ElementsAre("Reaction force"));
    app::ChooseKind(record, app::OfferedKinds(model, 0));
    EXPECT_EQ(app::KindOf(record), kReaction);
}

TEST(NodeGraphPanel, TheTabsFollowTheOutput) {
    Model model = HandModel();
    EXPECT_TRUE(app::TabsOf(model.header).nodes);
    EXPECT_TRUE(app::TabsOf(model.header).supernodes);
    model.header.outputWord.Clear(OutputFlag::AllNodes);
    model.header.outputWord.Set(OutputFlag::Supernodes);
    EXPECT_FALSE(app::TabsOf(model.header).nodes);
    EXPECT_TRUE(app::TabsOf(model.header).supernodes);
    // Accelerations alone are no node results of a static run.
    model.header.analysisWord = AnalysisFlag::Pushover;
    model.header.outputWord.Clear(OutputFlag::Displacement);
    EXPECT_FALSE(app::TabsOf(model.header).supernodes);
}

TEST(NodeGraphPanel, OneFrameForEachChosenComponentOfTheGroupShown) {
    ResultGraphSettings record = ResultGraphs{}.node;
    record.itemAux = (kSixDofSet | DofSet{Dof::SX}).ToWord();
    const auto frames = [&record](DofSet chosen) {
        app::SetChosenComponents(record, chosen);
        return app::PrepareNodeFrames(record);
    };
    // The translations win over the rotations.
    EXPECT_THAT(frames({Dof::TX, Dof::RZ}), ElementsAre(Dof::TX));
    EXPECT_TRUE(record.flags.ToWord() & kTranslationsShown);
    EXPECT_EQ(app::NodeFrameCount(record), 1);
    EXPECT_THAT(frames(kRotationSet), ElementsAre(Dof::RX, Dof::RY, Dof::RZ));
    EXPECT_TRUE(record.flags.ToWord() & kRotationsShown);
    EXPECT_FALSE(record.flags.ToWord() & kTranslationsShown);
    EXPECT_EQ(app::NodeFrameCount(record), 3);
    EXPECT_THAT(frames({Dof::SX, Dof::SY}), ElementsAre(Dof::SX));
    EXPECT_EQ(record.flags.ToWord() & (kTranslationsShown | kRotationsShown), 0U);
    EXPECT_TRUE(frames({Dof::SY}).empty());

    // Components of which the node has none give way to all it has.
    app::SetChosenComponents(record, {Dof::RX});
    app::TakeAvailableComponents(record, {Dof::TX, Dof::TY});
    EXPECT_EQ(app::ChosenComponents(record), (DofSet{Dof::TX, Dof::TY}));
    EXPECT_EQ(record.itemAux, 0x3U);
    app::TakeAvailableComponents(record, kSixDofSet);
    EXPECT_EQ(app::ChosenComponents(record), (DofSet{Dof::TX, Dof::TY}));
}

TEST(NodeGraphPanel, TheCaptionNamesTheNodeByItsFramesOrItsOwnName) {
    const Model model = HandModel();
    EXPECT_EQ(app::NodeGraphCaption(model, 0), "KOVRRA - Graphic presenting results of structural node N1 (X1 Y1 2F)");
    // A node on no floor has no floor name, rather than that of a floor past the last.
    EXPECT_EQ(app::NodeGraphCaption(model, 1), "KOVRRA - Graphic presenting results of structural node N2 (X1 Y1 )");
    EXPECT_EQ(app::NodeGraphCaption(model, 2),
              "KOVRRA - Graphic presenting results of structural node A7 (1.5,0,3.0) 2F");
    EXPECT_EQ(app::NodeGraphCaption(model, 3), "KOVRRA - Graphic presenting results of supernode S1");
    EXPECT_EQ(app::NodeListText(model, 0), "N1 (X1 Y1 2F)");
    EXPECT_EQ(app::NodeListText(model, 3), "S1");
}

TEST(NodeGraphPanel, EveryUnitOfTheValueTitleIsClosed) {
    const ModelHeader header;
    const AxisScale plain{};
    const std::string length(header.Units().LengthName()), force(header.Units().ForceName());
    EXPECT_EQ(app::NodeGraphYTitle(kDisplacement, true, header, plain), "Node displacement (" + length + ")");
    EXPECT_EQ(app::NodeGraphYTitle(kAcceleration, false, header, plain), "Node acceleration (rad/sec2)");
    EXPECT_EQ(app::NodeGraphYTitle(kRelativeAcceleration, false, header, plain), "Relative acceleration (rad/sec2)");
    EXPECT_EQ(app::NodeGraphYTitle(kRelativeVelocity, true, header, plain), "Node velocity (" + length + "/sec)");
    EXPECT_EQ(app::NodeGraphYTitle(kReaction, false, header, plain), "Support reaction (" + force + "*" + length + ")");
    AxisScale factored{};
    factored.scaleFactor = 0.001F;
    factored.scaleLabel = FixedText<8>("x10-3 ");
    EXPECT_EQ(app::NodeGraphYTitle(kUnbalance, true, header, factored), "Unbalanced force (x10-3 " + force + ")");
    EXPECT_EQ(app::NodeGraphXTitle(header), "Load step");
}

// Dragging the third frame above the second pushes the first two up; a later size lays them out again in that order,
// below the strip of the animation's step label.
TEST(NodeGraphFrames, TheThirdFrameDraggedUpPushesTheOthersAndTheMarginsFollow) {
    ResultGraphSettings record = ResultGraphs{}.node;
    record.flags.Set({GraphOption::SecondGraph, GraphOption::ThirdGraph});
    app::LayoutNodeFrames(record, 900, 700, true);
    // Margins: top and right 900 / 30, bottom 900 / 12; the frames begin under the step label's strip of 26 and half
    // a line of the 24-pixel numbers (27 / 2) and 2, at 41; three frames of (700 - 75 - 41 - 2 × 20) / 3.
    EXPECT_EQ(record.plotRect, (ScreenRect{96, 41, 870, 222}));
    EXPECT_EQ(record.secondOffset, (std::array{0, 201}));
    EXPECT_EQ(record.thirdOffset, (std::array{0, 201}));

    // The third may come up to twice the height of a frame, 362 below the first's top; at 380 the first goes up to 18.
    app::DropNodeFrame(record, 2, {96, 380, 870, 561}, 900, 700);
    EXPECT_EQ(record.plotRect, (ScreenRect{96, 18, 870, 199}));
    EXPECT_EQ(app::NodeFrameCorner(record, 1), (std::array{96, 199}));
    EXPECT_EQ(app::NodeFrameCorner(record, 2), (std::array{96, 380}));
    EXPECT_EQ(record.marginTop, 18);
    EXPECT_EQ(record.marginBottom, 700 - 199 - 2 * 181);
    EXPECT_EQ(record.graphGap, 0);

    // The margin is kept, and the frames go down to the strip's edge again.
    app::LayoutNodeFrames(record, 900, 800, false);
    EXPECT_EQ(record.plotRect.top, 41);
    const int h = record.plotRect.bottom - record.plotRect.top;
    EXPECT_EQ(h, (800 - 139 - 41) / 3);
    EXPECT_EQ(app::NodeFrameCorner(record, 1)[1], record.plotRect.bottom);
    EXPECT_EQ(app::NodeFrameCorner(record, 2)[1], record.plotRect.bottom + h);

    // A left margin from a wider graph leaves the frames room in a narrower one, and stays for a wider one again.
    record.marginLeft = 1200;
    app::LayoutNodeFrames(record, 900, 700, true);
    EXPECT_EQ(record.plotRect.left, 900 - 30 - 80);
    EXPECT_EQ(record.plotRect.right, 870);
    app::LayoutNodeFrames(record, 1600, 700, false);
    EXPECT_EQ(record.plotRect.left, 1200);
    record.marginLeft = 96;

    // The second frame dragged over the first moves it up by the overlap.
    app::LayoutNodeFrames(record, 900, 700, true);
    record.flags.Clear(GraphOption::ThirdGraph);
    app::LayoutNodeFrames(record, 900, 700, false);
    const ScreenRect first = record.plotRect;
    app::DropNodeFrame(record, 1, {96, first.bottom - 40, 870, 2 * first.bottom - first.top - 40}, 900, 700);
    EXPECT_EQ(record.plotRect.bottom, first.bottom - 40);
    EXPECT_EQ(app::NodeFrameCorner(record, 1)[1], first.bottom - 40);
}

}  // namespace
}  // namespace kovra::test
