/*
 * Checks that edits to a model keep every stored index and offset pointing at the item it meant
 * before. Most tests take a snapshot of the model as text, edit it and compare, while the others
 * trace single indices through a small model built by hand. Deleting an item that is in use must
 * be refused without a change, and setting a node's supports or equations must replace the old
 * ones. Models filled by hand need their header counts updated before an edit reads them.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/model_check.h"
#include "main/model/model_edits.h"
#include "main/model/model_snapshot.h"

namespace kovra::app {
namespace {

using test::Building;
using test::Snapshot;

// Both checks are needed: a reference that moved to the wrong item can still be in range, and then
// only the comparison with the earlier snapshot shows it.
void ExpectSound(const Model& model, const std::vector<std::string>& before) {
    EXPECT_EQ(FindModelFault(model), std::nullopt);
    EXPECT_EQ(Snapshot(model), before);
}

/// As `ExpectSound`, after an insertion: the new item's own line aside, nothing changed.
void ExpectSoundWithOneMore(const Model& model, const std::vector<std::string>& before) {
    EXPECT_EQ(FindModelFault(model), std::nullopt);
    std::vector<std::string> after = Snapshot(model);
    // The first line that differs is taken as the new one: A, N, B against A, B drops N. With one
    // line more than before, the mismatch cannot be at the end, so the erase is valid. An item
    // that adds no line leaves the sizes equal and is compared as it stands.
    if (after.size() == before.size() + 1) after.erase(std::ranges::mismatch(after, before).in1);
    EXPECT_EQ(after, before);
}

TEST(ModelEdits, InsertingAndDeletingAnItemOfEachKindKeepsEveryReference) {
    const std::vector<std::string> before = Snapshot(Building());
    ASSERT_FALSE(Building().frames.empty());
    ASSERT_FALSE(Building().loads.IsEmpty());
    // Each kind starts from a fresh building. The snapshot to compare with was taken without any
    // setup, so a setup may only add what the snapshot does not show.
    const auto roundTrip = [&](const char* what, auto insert, auto remove, auto setup) {
        SCOPED_TRACE(what);
        Model model = Building();
        setup(model);
        // Read after the setup, so that only the insertion has to be given back by the removal.
        const std::int32_t dataLength = model.header.dataLength;
        insert(model);
        ExpectSoundWithOneMore(model, before);
        EXPECT_TRUE(remove(model));
        ExpectSound(model, before);
        EXPECT_EQ(model.header.dataLength, dataLength);
    };
    // Structural nodes come first, so this count is also the index of the first supernode and the
    // place where a new one can go.
    const std::int32_t structural = Building().header.structuralNodeCount;
    const auto noSetup = [](Model&) {};
    roundTrip(
        "floor", [](Model& m) { InsertFloor(m, 0, {.name = {"9F"}, .level = 99}); },
        [](Model& m) { return DeleteFloor(m, 0); }, noSetup);
    roundTrip(
        "X frame", [](Model& m) { ASSERT_TRUE(InsertFrame(m, 0, {.name = {"X0"}, .position = -6})); },
        [](Model& m) { return DeleteFrame(m, 0); }, noSetup);
    roundTrip(
        "coordinate system",
        [](Model& m) {
            // The second insertion pushes the first from 1 to 2, where it is then deleted. One new
            // system remains at index 1, and the deletion is exercised with another system before
            // it.
            ASSERT_TRUE(InsertCoordSystem(m, 1, CoordSystemRecord::Global()));
            ASSERT_TRUE(InsertCoordSystem(m, 1, CoordSystemRecord::Global()));
            ASSERT_TRUE(DeleteCoordSystem(m, 2));
        },
        [](Model& m) { return DeleteCoordSystem(m, 1); },
        [](Model& m) {
            // Inserting at index 1 needs a system at index 0.
            if (m.coordSystems.empty()) m.coordSystems.push_back(CoordSystemRecord::Global());
            UpdateCounts(m);
        });
    roundTrip(
        "structural node",
        [&](Model& m) {
            NodeRecord node{.floor = static_cast<std::int32_t>(m.floors.size()), .position = {50, 50, 50}};
            node.SetName("N99");
            node.flags.Set(NodeFlag::OwnName);
            ASSERT_TRUE(InsertNode(m, 0, node));
        },
        [](Model& m) { return DeleteNode(m, 0); }, noSetup);
    roundTrip(
        "supernode",
        [&](Model& m) {
            NodeRecord node{.flags = NodeFlag::Supernode, .floor = 0, .position = {60, 60, 60}};
            ASSERT_TRUE(InsertNode(m, structural, node));
        },
        [&](Model& m) { return DeleteNode(m, structural); }, noSetup);
    roundTrip(
        "section",
        [](Model& m) {
            // The copy goes in front of all the sections, so every reference to a section has to
            // move. Its new name keeps its line apart from that of the original.
            kovra::Section copy = m.sectionData.sections.at(0);
            copy.name = {"SX9"};
            InsertSection(m, 0, copy);
        },
        [](Model& m) { return DeleteSection(m, 0); }, noSetup);
    // The records belong to a building of their own, not to the model being edited. Their
    // references still fit, because each call builds the same model.
    ForEachMemberArray(Building(), [&](const auto& records) {
        if (records.empty()) return;
        using Member = std::remove_cvref_t<decltype(records[0])>;
        const MemberKind kind = KindOf<Member>();
        // A copy of the first member, whose line then comes twice; a damper is copied only when it is one record.
        const Member& first = records[0];
        if constexpr (requires { first.RecordCount(); }) {
            if (first.RecordCount() != 1) return;
        }
        roundTrip(
            InfoOf(kind).word.data(), [&](Model& m) { InsertMember(m, 0, first, m.elementData.Read(first)); },
            [&](Model& m) { return DeleteMember(m, kind, 0); }, noSetup);
    });
}

// Each refused call must also leave the model untouched, which the single snapshot at the end
// checks for all of them together.
TEST(ModelEdits, DeletingWhatIsUsedIsRefused) {
    Model model = Building();
    const std::vector<std::string> before = Snapshot(model);
    EXPECT_TRUE(IsFloorUsed(model, 0));
    EXPECT_FALSE(DeleteFloor(model, 0));
    EXPECT_FALSE(DeleteFrame(model, 0));
    EXPECT_FALSE(DeleteNode(model, 0));
    EXPECT_FALSE(DeleteSection(model, 0));
    EXPECT_FALSE(DeleteHd(model, kFirstHdOffset));
    EXPECT_EQ(Snapshot(model), before);
}

TEST(ModelEdits, DeletingAnHdBehindOthersMovesTheLaterReferencesOnly) {
    Model model = Building();
    ASSERT_EQ(model.cables.size(), 1u);
    // HD records are named by their offset in the table, not by an index. The offset is kept here
    // because the cable that holds it is deleted next.
    const std::int32_t cableHd = model.cables[0].axial.hd;
    ASSERT_TRUE(DeleteMember(model, MemberKind::Cable, 0));
    // Taken once the cable is gone. The HD then has no user, so its deletion must not change a
    // single line.
    const std::vector<std::string> before = Snapshot(model);
    ASSERT_FALSE(IsHdUsed(model, cableHd, true));
    // The length has to be read while the record still exists.
    const std::int32_t length = model.hdTable.At(cableHd).length;
    std::vector<std::int32_t> earlier;
    for (const BeamRecord& beam : model.beams) earlier.push_back(beam.flexural[0].hd);

    ASSERT_TRUE(DeleteHd(model, cableHd));
    ExpectSound(model, before);
    // The table is compared with that of an unedited building, so deleting the cable must not have
    // shortened it already.
    EXPECT_EQ(model.header.hdTableLength, Building().header.hdTableLength - length);
    for (std::size_t k = 0; k < earlier.size(); ++k) {
        // Offsets below the deleted record must stay exactly as they were. Those above it change,
        // and the snapshot comparison covers them.
        if (earlier[k] < cableHd) {
            EXPECT_EQ(model.beams[k].flexural[0].hd, earlier[k]);
        }
    }
}

// Ten structural nodes and three supernodes; node 5 has limited supports on TX and RY, node 6 one on TZ.
Model SmallFrame() {
    Model model;
    for (int k = 0; k < 13; ++k) {
        NodeRecord node{.floor = 0, .position = {float(k), 0, 0}};
        if (k >= 10) node.flags.Set(NodeFlag::Supernode);
        model.nodes.push_back(node);
    }
    model.floors.push_back({.name = {"1F"}});
    // The supports lie in node order: records 0 and 1 are those of node 5, one for each of its two
    // components, so node 6 starts at record 2.
    model.nodes[5].flags.SetDofs({Dof::TX, Dof::RY});
    model.nodes[6].flags.SetDofs(DofSet(Dof::TZ));
    model.nodes[6].firstLimitedSupport = 2;
    for (int node : {5, 5, 6}) model.limitedSupports.push_back({.node = node});
    model.nodes[8].dofWord.Add(DofKind::SuperCoupled, DofSet(Dof::TX));
    model.nodes[8].supernode = 12;
    // The beam's ends lie on both sides of node 5: when that node goes, 7 must become 6 while 4
    // stays.
    model.beams.push_back({.nodes = {7, 4}});
    LoadBlock block = LoadBlock::Empty(kFirstLoadCaseSlot, {});
    block.items.push_back({.kind = LoadTarget::Supernode, .index = 12, .entries = {LoadEntry{}}});
    model.loads.blocks[kFirstLoadCaseSlot] = block;
    UpdateCounts(model);
    return model;
}

// Without node 5 the old nodes 6 and 8 stand at 5 and 7, and supernode 12 at 11. Records 0 and 1
// of the limited supports go with their node, so the one left moves from 2 to 0 and must name node
// 5, the new index of its owner.
TEST(ModelEdits, DeletingANodeTakesItsLimitedSupportsAndMovesTheLaterReferences) {
    Model model = SmallFrame();
    // Limited supports belong to the node itself and do not count as a use that would block its
    // deletion.
    ASSERT_FALSE(IsNodeUsed(model, 5));
    ASSERT_TRUE(DeleteNode(model, 5));
    EXPECT_EQ(model.header.structuralNodeCount, 9);
    ASSERT_GE(model.beams.size(), 1U);
    EXPECT_THAT(model.beams[0].nodes, ::testing::ElementsAre(6, 4));
    ASSERT_GE(model.nodes.size(), 8U);
    EXPECT_EQ(model.nodes[7].supernode, 11);
    ASSERT_EQ(model.limitedSupports.size(), 1u);
    EXPECT_EQ(model.limitedSupports[0].node, 5);
    EXPECT_EQ(model.nodes[5].firstLimitedSupport, 0);
    EXPECT_EQ(model.loads.blocks[kFirstLoadCaseSlot]->items[0].index, 11);
    EXPECT_EQ(FindDataBlockFault(model.header, model), std::nullopt);
}

TEST(ModelEdits, ANodeTakesLimitedSupportsAndEquationsInThePlaceOfThoseItHad) {
    Model model = Building();
    const std::size_t supports = model.limitedSupports.size();
    const std::size_t terms = model.coupledDofs.size();
    const std::vector<LimitedSupportRecord> limits{{.lowerForce = -1, .upperForce = 2}, {.upperGap = 0.5F}};
    // The limits are matched to the components in order, the first to TX and the second to RZ.
    // They carry neither node nor component, which the call has to fill in.
    SetLimitedSupports(model, 3, {Dof::TX, Dof::RZ}, limits);
    ASSERT_EQ(model.limitedSupports.size(), supports + 2);
    ASSERT_GE(model.nodes.size(), 4U);
    EXPECT_EQ(model.nodes[3].LimitedDofs(), (DofSet{Dof::TX, Dof::RZ}));
    const LimitedSupportRecord& rz = model.limitedSupports[model.nodes[3].LimitedSupportIndex(Dof::RZ)];
    EXPECT_EQ(rz.upperGap, 0.5F);
    EXPECT_EQ(rz.flags.Component(), Dof::RZ);
    EXPECT_EQ(rz.node, 3);
    // One support takes the place of two, so the total falls from two above the start to one. The
    // reference taken above points into the list changed here and must not be read after this.
    SetLimitedSupports(model, 3, DofSet(Dof::TY), std::span(limits).first(1));
    EXPECT_EQ(model.limitedSupports.size(), supports + 1);
    EXPECT_EQ(model.limitedSupports[model.nodes[3].firstLimitedSupport].flags.Component(), Dof::TY);

    const auto term = [](Dof dof, std::int32_t node, float factor) {
        return CoupledDofRecord{.flags = {dof, {}}, .node = node, .coefficient = factor};
    };
    const std::vector equation{term(Dof::TX, 1, 0.5F), term(Dof::TY, 2, -1), term(Dof::TX, 4, 2)};
    SetCoupledDofGroup(model, 3, Dof::TZ, equation);
    ASSERT_EQ(model.coupledDofs.size(), terms + 3);
    EXPECT_TRUE(model.nodes[3].dofWord.Has(DofKind::MultiCoupled, Dof::TZ));
    // The terms are found through the node's first record for this component and keep the order
    // they were given in, so the last one names node 4.
    const auto group = model.CoupledGroup(model.nodes[3].FirstCoupledRecord(Dof::TZ));
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[2].node, 4);
    SetCoupledDofGroup(model, 3, Dof::TZ, std::span(equation).last(1));
    EXPECT_EQ(model.CoupledGroup(model.nodes[3].FirstCoupledRecord(Dof::TZ)).size(), 1u);
    EXPECT_EQ(model.coupledDofs.size(), terms + 1);
    // An empty equation removes the group and also clears the component from the node's word.
    SetCoupledDofGroup(model, 3, Dof::TZ, {});
    EXPECT_FALSE(model.nodes[3].dofWord.Present().Has(Dof::TZ));
    EXPECT_EQ(model.coupledDofs.size(), terms);
    SetLimitedSupports(model, 3, {}, {});
    EXPECT_EQ(model.limitedSupports.size(), supports);
    EXPECT_EQ(FindDataBlockFault(model.header, model), std::nullopt);
}

// Node 10 is named by a floor alone, whereas node 12 is named by a load and by node 8.
TEST(ModelEdits, UsedChecksFollowWhatEachReferenceMeans) {
    Model model = SmallFrame();
    // A supernode that only a floor moves with is free to go; one that carries a load is not.
    model.floors[0].flags.Set(FloorFlag::HasSupernode);
    model.floors[0].masterNode = 10;
    EXPECT_FALSE(IsNodeUsed(model, 10));
    EXPECT_TRUE(IsNodeUsed(model, 12));
    ASSERT_TRUE(DeleteNode(model, 10));
    // The floor named the deleted supernode itself, so the shift leaves its word as it was.
    EXPECT_EQ(model.floors[0].masterNode, 10);
    // The toggle's HD references move with the table.
    model.toggles.push_back({});
    model.toggles[0].dashpot.hd = 40;
    model.toggles[0].arm1.hd = 8;
    // An offset of 40 lies past the point of the shift and becomes 60, while 8 lies before it and
    // stays.
    ShiftHdRefs(model, 20, 20);
    EXPECT_EQ(model.toggles[0].dashpot.hd, 60);
    EXPECT_EQ(model.toggles[0].arm1.hd, 8);
}

// A floor that moves as one node, and the stories whose ends move with their floors' masters, name those masters
// by node index, which an insertion or a deletion before them moves.
TEST(ModelEdits, FloorAndStoryMastersFollowTheirNodes) {
    Model model = Building();
    ASSERT_FALSE(model.stories.empty());
    ASSERT_GE(model.floors.size(), 2U);
    model.floors[1].flags.Assign(FloorFlag::MovesWithMaster, FloorFlag::OneNode);
    model.floors[1].masterNode = 3;
    // Collects names instead of indices, so the lists before and after an edit can be compared
    // although the indices have moved.
    const auto masters = [](const Model& m) {
        std::vector<std::string> names;
        for (const FloorRecord& floor : m.floors) {
            if (floor.flags.HasAny(FloorFlag::MovesWithMaster)) names.push_back(m.nodes.at(floor.masterNode).Name());
        }
        // A story stores master indices of its own beside those of its floors, so they have to be
        // moved separately. They are read only where the floor at that end moves with a master.
        for (const StoryRecord& story : m.stories) {
            if (m.floors.at(story.upperFloor).flags.HasAny(FloorFlag::MovesWithMaster))
                names.push_back(m.nodes.at(story.upperMasterNode).Name());
            if (m.floors.at(story.lowerFloor).flags.HasAny(FloorFlag::MovesWithMaster))
                names.push_back(m.nodes.at(story.lowerMasterNode).Name());
        }
        return names;
    };
    const std::vector<std::string> before = masters(model);
    NodeRecord node{.flags = NodeFlag::OwnName, .floor = static_cast<std::int32_t>(model.floors.size())};
    node.SetName("N99");
    ASSERT_TRUE(InsertNode(model, 0, node));
    // The new node at index 0 pushes the master from 3 to 4.
    EXPECT_EQ(model.floors[1].masterNode, 4);
    EXPECT_EQ(masters(model), before);
    ASSERT_TRUE(DeleteNode(model, 0));
    EXPECT_EQ(masters(model), before);
}

}  // namespace
}  // namespace kovra::app
