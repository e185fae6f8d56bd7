#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "formats/model_check.h"
#include "kv1_support/test_project.h"
#include "main/model/model_edits.h"
#include "support/files.h"

namespace kovra::app {
namespace {

// Each reference of the model written down as what it names (a node by its place, a floor, frame, section or HD by
// its name), so that an edit that renumbers correctly leaves the list as it was.
class Identities {
public:
    explicit Identities(const Model& model) : model_(model) {}

    std::string Node(std::int32_t index) const {
        const NodeRecord& node = model_.nodes.at(index);
        return fmt::format("{}({:.3f},{:.3f},{:.3f})", node.IsSupernode() ? "S" : "N", node.position[0],
                           node.position[1], node.position[2]);
    }
    std::string Floor(std::int32_t index) const {
        return index == static_cast<std::int32_t>(model_.floors.size()) ? "-" : model_.floors.at(index).name.Text();
    }
    std::string Frame(std::int32_t index) const { return model_.frames.at(index).name.Text(); }
    std::string Hd(std::int32_t offset) const { return offset == 0 ? "-" : model_.hdTable.At(offset).name.Text(); }
    std::string Section(std::int32_t offset) const {
        return offset == 0 ? "-" : model_.sectionData.At(offset).name.Text();
    }

private:
    const Model& model_;
};

std::vector<std::string> Snapshot(const Model& model) {
    const Identities id(model);
    std::vector<std::string> out;
    for (std::size_t k = 0; k < model.nodes.size(); ++k) {
        const NodeRecord& node = model.nodes[k];
        std::string line = id.Node(static_cast<std::int32_t>(k)) + " on " + id.Floor(node.floor);
        if (node.IsOnGrid() && !model.frames.empty()) line += " " + id.Frame(node.xFrame) + id.Frame(node.yFrame);
        if (node.dofWord.SuperCoupled().Any()) line += " follows " + id.Node(node.supernode);
        out.push_back(line);
    }
    for (const StoryRecord& story : model.stories)
        out.push_back(id.Floor(story.lowerFloor) + id.Floor(story.upperFloor));
    ForEachMember(model, [&](const auto& member) {
        std::string line = "member";
        kovra::ForEachNodeRef(member, model.elementData, [&](std::int32_t node) { line += " " + id.Node(node); });
        kovra::ForEachHdRef(member, [&](std::int32_t hd) { line += " " + id.Hd(hd); });
        kovra::ForEachSectionRef(member, [&](std::int32_t section) { line += " " + id.Section(section); });
        out.push_back(line);
    });
    for (const kovra::Section& section : model.sectionData.sections) {
        std::string line = section.name.Text();
        for (std::int32_t hd : section.HdReferences()) line += " " + id.Hd(hd);
        out.push_back(line);
    }
    for (const CoupledDofRecord& term : model.coupledDofs) out.push_back("term " + id.Node(term.node));
    for (const LimitedSupportRecord& support : model.limitedSupports) out.push_back("support " + id.Node(support.node));
    for (const auto& block : model.loads.blocks) {
        if (!block) continue;
        for (const LoadItem& item : block->items) {
            std::string line = fmt::format("load {} ", static_cast<char>(item.kind));
            if (item.kind == LoadTarget::Node || item.kind == LoadTarget::Supernode) {
                line += id.Node(item.index);
            } else if (item.IsFloorLoad()) {
                const FloorLoadEntry& load = item.floorLoad;
                line += id.Floor(item.index) + id.Frame(load.firstXFrame) + id.Frame(load.lastXFrame) +
                        id.Frame(load.firstYFrame) + id.Frame(load.lastYFrame);
            } else {
                VisitMemberArray(model, *MemberKindOfLoadLetter(static_cast<char>(item.kind)),
                                 [&](const auto& members) {
                                     // A member of an automatic name is known by its nodes.
                                     kovra::ForEachNodeRef(members.at(item.index), model.elementData,
                                                           [&](std::int32_t node) { line += id.Node(node); });
                                 });
            }
            out.push_back(line);
        }
    }
    return out;
}

const Model& Building() {
    static const Model model = [] {
        std::ifstream file(test::SourcePath("tests/formats/model/data/Building.DAT"));
        std::stringstream text;
        text << file.rdbuf();
        return kv1::test::PrepareModel(text.str());
    }();
    return model;
}

void ExpectSound(const Model& model, const std::vector<std::string>& before) {
    EXPECT_EQ(FindModelFault(model), std::nullopt);
    EXPECT_EQ(Snapshot(model), before);
}

/// As `ExpectSound`, after an insertion: the new item's own line aside, nothing changed.
void ExpectSoundWithOneMore(const Model& model, const std::vector<std::string>& before) {
    EXPECT_EQ(FindModelFault(model), std::nullopt);
    std::vector<std::string> after = Snapshot(model);
    if (after.size() == before.size() + 1) after.erase(std::ranges::mismatch(after, before).in1);
    EXPECT_EQ(after, before);
}

TEST(ModelEdits, InsertingAndDeletingAnItemOfEachKindKeepsEveryReference) {
    const std::vector<std::string> before = Snapshot(Building());
    ASSERT_FALSE(Building().frames.empty());
    ASSERT_FALSE(Building().loads.IsEmpty());
    const auto roundTrip = [&](const char* what, auto insert, auto remove, auto setup) {
        SCOPED_TRACE(what);
        Model model = Building();
        setup(model);
        const std::int32_t dataLength = model.header.dataLength;
        insert(model);
        ExpectSoundWithOneMore(model, before);
        EXPECT_TRUE(remove(model));
        ExpectSound(model, before);
        EXPECT_EQ(model.header.dataLength, dataLength);
    };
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
            ASSERT_TRUE(InsertCoordSystem(m, 1, CoordSystemRecord::Global()));
            ASSERT_TRUE(InsertCoordSystem(m, 1, CoordSystemRecord::Global()));
            ASSERT_TRUE(DeleteCoordSystem(m, 2));
        },
        [](Model& m) { return DeleteCoordSystem(m, 1); },
        [](Model& m) {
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
            kovra::Section copy = m.sectionData.sections.at(0);
            copy.name = {"SX9"};
            InsertSection(m, 0, copy);
        },
        [](Model& m) { return DeleteSection(m, 0); }, noSetup);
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
    const std::int32_t cableHd = model.cables[0].axial.hd;
    ASSERT_TRUE(DeleteMember(model, MemberKind::Cable, 0));
    const std::vector<std::string> before = Snapshot(model);
    ASSERT_FALSE(IsHdUsed(model, cableHd, true));
    const std::int32_t length = model.hdTable.At(cableHd).length;
    std::vector<std::int32_t> earlier;
    for (const BeamRecord& beam : model.beams) earlier.push_back(beam.flexural[0].hd);

    ASSERT_TRUE(DeleteHd(model, cableHd));
    ExpectSound(model, before);
    EXPECT_EQ(model.header.hdTableLength, Building().header.hdTableLength - length);
    for (std::size_t k = 0; k < earlier.size(); ++k) {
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
    model.nodes[5].flags.SetDofs({Dof::TX, Dof::RY});
    model.nodes[6].flags.SetDofs(DofSet(Dof::TZ));
    model.nodes[6].firstLimitedSupport = 2;
    for (int node : {5, 5, 6}) model.limitedSupports.push_back({.node = node});
    model.nodes[8].dofWord.Add(DofKind::SuperCoupled, DofSet(Dof::TX));
    model.nodes[8].supernode = 12;
    model.beams.push_back({.nodes = {7, 4}});
    LoadBlock block = LoadBlock::Empty(kFirstLoadCaseSlot, {});
    block.items.push_back({.kind = LoadTarget::Supernode, .index = 12, .entries = {LoadEntry{}}});
    model.loads.blocks[kFirstLoadCaseSlot] = block;
    UpdateCounts(model);
    return model;
}

TEST(ModelEdits, DeletingANodeTakesItsLimitedSupportsAndMovesTheLaterReferences) {
    Model model = SmallFrame();
    ASSERT_FALSE(IsNodeUsed(model, 5));
    ASSERT_TRUE(DeleteNode(model, 5));
    EXPECT_EQ(model.header.structuralNodeCount, 9);
    EXPECT_THAT(model.beams[0].nodes, ::testing::ElementsAre(6, 4));
    EXPECT_EQ(model.nodes[7].supernode, 11);
    ASSERT_EQ(model.limitedSupports.size(), 1u);
    EXPECT_EQ(model.limitedSupports[0].node, 5);
    EXPECT_EQ(model.nodes[5].firstLimitedSupport, 0);
    EXPECT_EQ(model.loads.blocks[kFirstLoadCaseSlot]->items[0].index, 11);
    EXPECT_EQ(FindDataBlockFault(model.header, model), std::nullopt);
}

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
    ShiftHdRefs(model, 20, 20);
    EXPECT_EQ(model.toggles[0].dashpot.hd, 60);
    EXPECT_EQ(model.toggles[0].arm1.hd, 8);
}

}  // namespace
}  // namespace kovra::app
