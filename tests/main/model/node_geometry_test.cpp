/*
 * Checks that edits of floors, frames, supernodes and panels carry over to the nodes and to the
 * records that depend on them. The floor and frame tests copy the shared Building model, write the
 * new level or position into it, and then pass the previous value to the function, since the model
 * no longer holds it. GridNode, SupernodeNamed and Between find records by name or by their end
 * nodes, so the tests need no fixed indices of the building. A ScriptedPrompter collects the
 * messages raised on the way.
 */
#include <gmock/gmock.h>

#include <utility>

#include "formats/model_check.h"
#include "main/model/model_edits.h"
#include "main/model/model_snapshot.h"
#include "main/model/node_geometry.h"
#include "support/scripted_prompter.h"

namespace kovra::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives the first record of exactly that name, or -1, which is no valid index.
std::int32_t IndexOfName(const auto& records, std::string_view name) {
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (records[k].name.View() == name) return static_cast<std::int32_t>(k);
    }
    return -1;
}

// Searches only the structural nodes, which come first in the array with the supernodes behind
// them. It matches frame and floor indices and not positions, so it still finds a node that a test
// has placed off its grid point. If nothing fits, the test is marked as failed but goes on with
// node 0.
std::int32_t GridNode(const Model& model, std::string_view x, std::string_view y, std::string_view floor) {
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        const NodeRecord& node = model.nodes[k];
        if (node.IsOnGrid() && node.xFrame == IndexOfName(model.frames, x) &&
            node.yFrame == IndexOfName(model.frames, y) && node.floor == IndexOfName(model.floors, floor))
            return k;
    }
    ADD_FAILURE() << "no node at " << x << " " << y << " " << floor;
    return 0;
}

// Starts where the structural nodes end, since the supernodes follow them.
std::int32_t SupernodeNamed(const Model& model, std::string_view name) {
    for (std::int32_t k = model.header.structuralNodeCount; k < std::ssize(model.nodes); ++k) {
        if (model.nodes[k].Name() == name) return k;
    }
    ADD_FAILURE() << "no supernode " << name;
    return 0;
}

// Accepts the two end nodes in either order. The list must not be empty, because the fallback
// after a failure is its first member.
template <typename Member>
const Member& Between(const std::vector<Member>& members, std::int32_t a, std::int32_t b) {
    for (const Member& member : members) {
        if (member.nodes[0] == std::min(a, b) && member.nodes[1] == std::max(a, b)) return member;
        if (member.nodes[0] == std::max(a, b) && member.nodes[1] == std::min(a, b)) return member;
    }
    ADD_FAILURE() << "no member between nodes " << a << " and " << b;
    return members.front();
}

// A node still flagged as Moved after an edit has returned would be a leftover; the tests use this
// to rule that out.
bool AnyMoved(const Model& model) {
    return std::ranges::any_of(model.nodes, [](const NodeRecord& node) { return node.flags.Has(NodeFlag::Moved); });
}

// Compares axis by axis with a tolerance of 1e-5, as float positions do not hit decimals such as
// 6.4 exactly.
MATCHER_P3(At, x, y, z, "") {
    return std::abs(arg[0] - x) < 1e-5 && std::abs(arg[1] - y) < 1e-5 && std::abs(arg[2] - z) < 1e-5;
}

// A level typed far too large and set back: the floor's nodes and supernode are where they were.
TEST(NodeGeometry, AFloorSetBackFromAHugeLevelBringsItsSupernodeBack) {
    Model model = test::Building();
    const std::int32_t floor = IndexOfName(model.floors, "3F");
    const std::int32_t r3 = SupernodeNamed(model, "R3");
    const std::int32_t onGrid = GridNode(model, "X2", "Y2", "3F");
    const float level = model.floors[floor].level;
    const float supernodeZ = model.nodes[r3].position[2];
    kovra::test::ScriptedPrompter prompter;
    // The first pass puts 3F at 1e30, the second sets the old level back. Near 1e30 neighbouring
    // floats lie about 7.6e22 apart, so a supernode shifted by plain addition would lose its few
    // metres of height for good. The exact comparisons after the loop demand that it comes back
    // unchanged.
    for (const float typed : {1e30F, level}) {
        // The new level must be in the model before the call, and the old one is needed as an
        // argument; std::exchange does both in one step.
        const float previous = std::exchange(model.floors[floor].level, typed);
        ApplyFloorToNodes(model, floor, previous, prompter);
    }
    EXPECT_EQ(model.nodes[r3].position[2], supernodeZ);
    EXPECT_EQ(model.nodes[onGrid].position[2], level);
}

TEST(NodeGeometry, ARaisedFloorTakesItsNodesAndSupernodesAlongAndTheColumnsFollow) {
    Model model = test::Building();
    const std::int32_t floor = IndexOfName(model.floors, "3F");
    const std::int32_t offGrid = GridNode(model, "X1", "Y1", "3F");
    // The node is now 0.2 off its frame and 0.1 below the floor's level of 6.0. Raising the floor
    // by 0.5 must keep both offsets, so it ends at 6.4 and is not pulled to 6.5.
    model.nodes[offGrid].position = {0.2F, 0, 5.9F};
    // Two of the three supernodes lie on the floor.
    const std::int32_t r4 = SupernodeNamed(model, "R4");
    const std::int32_t r3 = SupernodeNamed(model, "R3");
    const std::int32_t r2 = SupernodeNamed(model, "R2");
    model.nodes[r2].floor = floor;
    const auto levelOf = [&](std::int32_t node) { return model.nodes[node].position[2]; };
    const std::array<float, 3> before{levelOf(r4), levelOf(r3), levelOf(r2)};

    model.floors[floor].level = 6.5F;
    kovra::test::ScriptedPrompter prompter;
    EXPECT_TRUE(ApplyFloorToNodes(model, floor, 6.0F, prompter));
    EXPECT_THAT(prompter.texts, IsEmpty());
    EXPECT_THAT(model.nodes[offGrid].position, At(0.2, 0, 6.4));
    const std::int32_t onGrid = GridNode(model, "X2", "Y2", "3F");
    EXPECT_THAT(model.nodes[onGrid].position, At(6, 5, 6.5));
    // R4 is on another floor and must stay, while R3 and the reassigned R2 rise by 6.5 - 6.0 =
    // 0.5.
    EXPECT_FLOAT_EQ(levelOf(r4), before[0]);
    EXPECT_FLOAT_EQ(levelOf(r3), before[1] + 0.5F);
    EXPECT_FLOAT_EQ(levelOf(r2), before[2] + 0.5F);

    // 4F lies at 9 and 2F at 3, so the floor at 6.5 leaves a column of 2.5 above it and one of 3.5
    // below.
    EXPECT_NEAR(Between(model.columns, onGrid, GridNode(model, "X2", "Y2", "4F")).length, 2.5, 1e-5);
    EXPECT_NEAR(Between(model.columns, onGrid, GridNode(model, "X2", "Y2", "2F")).length, 3.5, 1e-5);
    EXPECT_FALSE(AnyMoved(model));
    EXPECT_EQ(FindModelFault(model), std::nullopt);
}

TEST(NodeGeometry, NodesAtAFloorsLevelAreTiedToItAsItsKindSays) {
    Model model = test::Building();
    const std::int32_t floor = IndexOfName(model.floors, "3F");
    for (const auto& [name, level] : {std::pair{"N1", 5.995F}, {"N2", 5.98F}}) {
        // A floor index equal to the number of floors means that the node belongs to no floor yet.
        NodeRecord node{.flags = NodeFlag::OwnName,
                        .floor = static_cast<std::int32_t>(model.floors.size()),
                        .position = {20, 20, level}};
        node.SetName(name);
        // Both nodes go in at index 0, so N2, inserted last, pushes N1 to index 1.
        ASSERT_TRUE(InsertNode(model, 0, node));
    }
    model.floors[floor].flags.Set({FloorFlag::False, FloorFlag::HasMasterFloor});
    model.floors[floor].masterFloor = 0;

    kovra::test::ScriptedPrompter prompter;
    // The previous level equals the present one, so nothing has to move and the call only settles
    // which nodes are tied to the floor.
    EXPECT_TRUE(ApplyFloorToNodes(model, floor, 6.0F, prompter));
    // Both flags are expected because the floor is a false one and has a master floor. Masking
    // with TiedToFloor keeps a node's other flags, such as OwnName, out of the comparison.
    const Flags<NodeFlag> slave{NodeFlag::OnFalseFloor, NodeFlag::HasMasterFloor};
    ASSERT_GE(model.nodes.size(), 2U);
    EXPECT_EQ(model.nodes[1].floor, floor);  // N1, 5 mm below
    EXPECT_EQ(model.nodes[1].flags & NodeFlag::TiedToFloor, slave);
    EXPECT_FALSE(model.nodes[0].IsTiedToFloor());  // N2, 20 mm below
    // The node is looked up only now, because the two insertions have shifted the indices.
    EXPECT_EQ(model.nodes[GridNode(model, "X3", "Y2", "3F")].flags & NodeFlag::TiedToFloor, slave);
}

TEST(NodeGeometry, AMovedFrameTakesItsNodesAndWarnsOfMembersThatLoseTheirLength) {
    Model model = test::Building();
    const std::int32_t x2 = IndexOfName(model.frames, "X2");
    const std::int32_t x3 = IndexOfName(model.frames, "X3");
    const std::int32_t a = GridNode(model, "X2", "Y1", "2F");
    const std::int32_t b = GridNode(model, "X3", "Y1", "2F");
    kovra::test::ScriptedPrompter prompter;

    model.frames[x3].position = 13;
    // 12 and 0 are the position and the coordinate system that the frame had before the edit.
    EXPECT_TRUE(MoveFrameNodes(model, x3, 12, 0, prompter));
    EXPECT_THAT(model.nodes[b].position, At(13, 0, 3));
    // X2 is still at 6, so the beam grows from 12 - 6 = 6 to 13 - 6 = 7.
    EXPECT_NEAR(Between(model.beams, a, b).length, 7, 1e-5);
    EXPECT_THAT(prompter.texts, IsEmpty());

    // Onto X1: the beams between the two have no length.
    model.frames[x2].position = 0;
    // The move is carried out in spite of the lost lengths: the call returns true, the user gets a
    // single message, and the beams are left marked as faulty.
    EXPECT_TRUE(MoveFrameNodes(model, x2, 6, 0, prompter));
    EXPECT_THAT(model.nodes[a].position, At(0, 0, 3));
    EXPECT_THAT(prompter.texts, ElementsAre(std::string(kIllLocationMessage)));
    EXPECT_TRUE(IsFaulty(Between(model.beams, a, GridNode(model, "X1", "Y1", "2F"))));
    EXPECT_FALSE(AnyMoved(model));

    // A frame that turned parallel to the Y frames had no crossing to leave from.
    Model turned = test::Building();
    // The x axis of system 1 points along global Y, so an X frame placed in it runs parallel to
    // the Y frames. Without an old crossing the node's offset from it cannot be told, so the call
    // returns false and the node stays where it was.
    turned.coordSystems = {CoordSystemRecord::Global(), {.axes = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}}};
    UpdateCounts(turned);
    EXPECT_FALSE(MoveFrameNodes(turned, x3, 12, 1, prompter));
    EXPECT_THAT(turned.nodes[b].position, At(12, 0, 3));
}

TEST(NodeGeometry, AFloorsSupernodeTakesOverTheNodesPlanMotionsAndWhatHeldThem) {
    Model model;
    model.floors = {{.name = {"2F"}}, {.name = {"1F"}}};
    // Room for the four nodes up front keeps the references taken below valid while more nodes are
    // appended.
    model.nodes.reserve(4);
    const auto node = [&](std::int32_t floor) -> NodeRecord& {
        NodeRecord& added = model.nodes.emplace_back(NodeRecord{.floor = floor});
        added.dofWord.Add(DofKind::Free, kSixDofSet);
        return added;
    };
    NodeRecord& a = node(0);  // limited supports in TX and TZ
    a.flags.SetDofs({Dof::TX, Dof::TZ});
    NodeRecord& b = node(0);  // TY multi-coupled to A
    b.dofWord.SetKind(DofKind::MultiCoupled, DofSet(Dof::TY));
    b.FirstCoupledRecord(Dof::TY) = 0;
    NodeRecord& d = node(1);  // on the other floor, with records behind those of A and B
    d.flags.SetDofs(DofSet(Dof::RX));
    d.firstLimitedSupport = 2;
    d.dofWord.SetKind(DofKind::MultiCoupled, DofSet(Dof::TX));
    d.FirstCoupledRecord(Dof::TX) = 2;
    NodeRecord& supernode = model.nodes.emplace_back(NodeRecord{.flags = NodeFlag::Supernode, .floor = 0});
    supernode.flags.Set(NodeFlag::WholeFloor);
    supernode.dofWord.Add(DofKind::Free, kFloorPlaneSet);
    model.header.structuralNodeCount = 3;
    for (Dof dof : {Dof::TX, Dof::TZ, Dof::RX}) {
        model.limitedSupports.push_back({.flags = {DofSet(dof), {}}, .node = dof == Dof::RX ? 2 : 0});
    }
    // The records of a coupled dof stand in a row, and MoreFollow says that the next one belongs
    // to it too. TY of node 1 starts at record 0 and is 0.5 TX + 0.5 TY of node 0; record 2 alone
    // makes up TX of node 2.
    model.coupledDofs = {{.flags = {DofSet(Dof::TX), CoupledFlag::MoreFollow}, .node = 0, .coefficient = 0.5F},
                         {.flags = {DofSet(Dof::TY), {}}, .node = 0, .coefficient = 0.5F},
                         {.flags = {DofSet(Dof::TY), {}}, .node = 0, .coefficient = 1}};
    UpdateCounts(model);

    AssignFloorSupernodes(model);
    // The plan motions TX, TY and RZ of both nodes now follow supernode 3, which leaves TZ, RX and
    // RY free.
    for (std::int32_t k : {0, 1}) {
        EXPECT_EQ(model.nodes[k].supernode, 3);
        EXPECT_EQ(model.nodes[k].dofWord.SuperCoupled(), kFloorPlaneSet);
        EXPECT_EQ(model.nodes[k].dofWord.Free(), DofSet({Dof::TZ, Dof::RX, Dof::RY}));
    }
    EXPECT_EQ(model.nodes[0].LimitedDofs(), DofSet(Dof::TZ));
    // Only the TX support of node 0 is dropped, as TX now follows the supernode. The support of
    // node 2 moves up from index 2 to 1, and its firstLimitedSupport has to move with it.
    ASSERT_EQ(model.limitedSupports.size(), 2u);
    EXPECT_EQ(model.limitedSupports[model.nodes[0].firstLimitedSupport].flags.Component(), Dof::TZ);
    EXPECT_EQ(model.limitedSupports[model.nodes[2].firstLimitedSupport].flags.Component(), Dof::RX);
    // Both records of node 1 are gone, so the one of node 2 moves from index 2 to 0. A first
    // record left at 2 would point past the end.
    ASSERT_EQ(model.coupledDofs.size(), 1u);
    EXPECT_EQ(model.nodes[2].FirstCoupledRecord(Dof::TX), 0);
    EXPECT_EQ(model.nodes[2].dofWord.SuperCoupled(), DofSet());
    EXPECT_EQ(model.header.limitedSupportCount, 2);
    EXPECT_EQ(FindDataBlockFault(model.header, model), std::nullopt);
}

TEST(NodeGeometry, APanelGivesItsNodeTheShearDofsOfItsPlanes) {
    struct Case {
        Flags<PanelFlag> flags;
        std::uint16_t system;
        bool apply;
        DofSet expected;
    };
    // ShearX and ShearY refer to the panel's own axes, so the global dofs depend on its coordinate
    // system. An x axis at 45 degrees has a part of about 0.707 along both X and Y and therefore
    // needs SX and SY, though only one plane is set. A panel that is switched off or faulty gives
    // its node no shear dof.
    const Case cases[] = {
        {PanelFlag::Shear, 0, true, kShearDofSet},
        {PanelFlag::ShearY, 0, true, DofSet(Dof::SY)},
        {PanelFlag::ShearX, 1, true, kShearDofSet},     // x turned 45 degrees in plan
        {PanelFlag::ShearX, 2, true, DofSet(Dof::SY)},  // x along Y
        {{PanelFlag::Shear, PanelFlag::SwitchedOff}, 0, true, {}},
        {{PanelFlag::Shear, PanelFlag::Faulty}, 0, true, {}},
        {PanelFlag::Shear, 0, false, {}},
    };
    for (const Case& c : cases) {
        Model model;
        const float r = std::sqrt(0.5F);
        model.coordSystems = {CoordSystemRecord::Global(),
                              {.axes = {{{r, r, 0}, {-r, r, 0}, {0, 0, 1}}}},
                              {.axes = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}}};
        // SX is free from the start, so the cases that do not expect it also show that an outdated
        // shear dof is taken away. TX must survive throughout, as it has nothing to do with the
        // panel.
        model.nodes.emplace_back().dofWord.Add(DofKind::Free, {Dof::TX, Dof::SX});
        model.panels.push_back({.flags = c.flags, .coordSystem = c.system, .node = 0});
        UpdateCounts(model);
        UpdatePanelNodeFlags(model, 0, c.apply);
        EXPECT_EQ(model.nodes[0].dofWord.Free(), c.expected | Dof::TX) << c.flags.ToWord() << " " << c.system;
    }
}

}  // namespace
}  // namespace kovra::app
