/*
 * Edits a small portal model through StaticLoadTable and LoadFactorDraft and reads the outcome
 * both from the table and from the model store beneath it. The table works on the store directly:
 * a block is copied out, changed and handed back with Store, which updates the model, marks the
 * change and notifies subscribers. A draft holds typed units and factors apart from the model
 * until ApplyFactors takes it. Change marks add up, so a test clears `store.changes` between steps
 * that are judged separately.
 */
#include "main/loads/static_load_table.h"

#include <gtest/gtest.h>

#include "kv1_support/test_project.h"
#include "main/model/model_edits.h"
#include "main_support/fixed_load_source.h"

namespace kovra::app {
namespace {

constexpr LoadCaseSlot kCaseA = 1;
constexpr LoadCaseSlot kCaseB = 2;

/// The fixed-load portal: case A loads N3, case B loads N4.
ModelStore Portal() {
    ModelStore store;
    store.model = kv1::test::PrepareModel(test::kFixedLoadPortal);
    // With no mark at the start, a mark seen later comes from the test's own edit.
    store.changes = {};
    return store;
}

// The position in the list picks the component: in the tests below the first value of a node is Px
// and the third Pz, and the ninth of a beam is M0. The list must not be longer than
// `entry.values`, since the copy goes by the length of the list.
LoadEntry Force(std::initializer_list<float> values) {
    LoadEntry entry{.type = LoadType::Force};
    std::copy(values.begin(), values.end(), entry.values.begin());
    return entry;
}

TEST(StaticLoadTable, ListsTheOpenBlockFromTheModel) {
    ModelStore store = Portal();
    StaticLoadTable table(store, kCaseA);
    ASSERT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Cells(0), (std::vector<std::string>{"1", "N3", " Px=10.0"}));
    EXPECT_EQ(table.Summary(), "[F1,W0] 1-element with load data (Unit: kN, m)");
    EXPECT_EQ(table.WindowTitle(), "KOVRA - Viewing and editing static load data (Load case A)");
    EXPECT_EQ(table.Heads()[1].text, "Ele.name");
    // An empty slot is shown as a block in the model's units that is not stored.
    EXPECT_TRUE(table.ChooseSlot(kInitialForceSlot));
    EXPECT_FALSE(table.ChooseSlot(kInitialForceSlot));
    EXPECT_FALSE(table.IsStored());
    EXPECT_EQ(table.Summary(), "[empty load case]");
    EXPECT_EQ(table.RowCount(), 0);
}

TEST(StaticLoadTable, OpensOnTheRememberedSlotOrTheFirstWithABlock) {
    ModelStore store = Portal();
    EXPECT_EQ(OpeningSlot(store.model.loads, kCaseB), kCaseB);
    // Slot 30 holds no block, so the first one that does is taken; with no block at all, the next
    // line falls back to the initial force.
    EXPECT_EQ(OpeningSlot(store.model.loads, 30), kCaseA);
    EXPECT_EQ(OpeningSlot(LoadData{}, 30), kInitialForceSlot);
}

TEST(StaticLoadTable, EveryEditIsInTheModelAtOnceAndMarked) {
    ModelStore store = Portal();
    int told = 0;
    // Subscribed before the table is built, so the count of 1 below also shows that opening the
    // table notifies nobody.
    const auto subscription = store.Subscribe([&] { ++told; });
    StaticLoadTable table(store, kCaseA);
    LoadBlock block = table.Block();
    // Indexes count from 0 and names from 1: node 3 is listed as N4. `ItemFor` adds an item here,
    // since case A has loaded just N3 so far.
    block.ItemFor(LoadTarget::Node, 3).entries.push_back(Force({0, 0, -10}));
    ASSERT_TRUE(table.Store(block));
    // No copy waits for the window to close: the model holds the load, so a calculation or a save takes it.
    EXPECT_EQ(store.model.loads.blocks[kCaseA]->items.size(), 2U);
    EXPECT_TRUE(store.changes.Has(Change::ModelData));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(table.Cells(1), (std::vector<std::string>{"2", "N4", " Pz=-10.0"}));
}

TEST(StaticLoadTable, RemovingTheLastItemOfTheLastBlockIsAChange) {
    ModelStore store = Portal();
    StaticLoadTable table(store, kCaseB);
    // Case B has this one row. Deleting it drops the whole block instead of leaving an empty one,
    // and the length kept in the header has to follow.
    ASSERT_TRUE(table.DeleteRow(0));
    EXPECT_FALSE(store.model.loads.blocks[kCaseB].has_value());
    EXPECT_TRUE(store.changes.Has(Change::ModelData));
    EXPECT_EQ(store.model.header.loadDataLength, store.model.loads.Length());

    store.changes = {};
    ASSERT_TRUE(table.ChooseSlot(kCaseA));
    ASSERT_TRUE(table.EmptyBlock());
    EXPECT_TRUE(store.model.loads.IsEmpty());
    EXPECT_FALSE(store.model.header.Has(AnalysisFlag::LoadBlocks));
    EXPECT_TRUE(store.changes.Has(Change::ModelData));
    // Nothing is left to remove, and nothing is marked.
    store.changes = {};
    EXPECT_FALSE(table.EmptyBlock());
    EXPECT_FALSE(table.DeleteRow(0));
    EXPECT_TRUE(store.changes.None());
}

TEST(StaticLoadTable, ABlockWithOnlyTheSelfweightIsKept) {
    ModelStore store = Portal();
    StaticLoadTable table(store, 5);
    ASSERT_TRUE(table.ChooseSlot(5));  // the window opens on a stored block
    LoadBlock block = table.Block();
    // The flag alone makes the block worth storing, although it has no items.
    block.head.blockFlags.Set(LoadBlockFlag::Selfweight);
    ASSERT_TRUE(table.Store(block));
    EXPECT_TRUE(table.IsStored());
    EXPECT_EQ(table.Summary(), "[Element SelfWeight]");
    EXPECT_TRUE(HasSelfweightCase(store.model.loads));
    // An empty block that was never stored stays out.
    ASSERT_TRUE(table.ChooseSlot(6));
    store.changes = {};
    EXPECT_FALSE(table.Store(table.Block()));
    EXPECT_FALSE(table.IsStored());
    EXPECT_TRUE(store.changes.None());
}

TEST(StaticLoadTable, FollowsTheLoadsThatOtherWindowsRenumber) {
    ModelStore store = Portal();
    StaticLoadTable table(store, kCaseA);
    LoadBlock block = table.Block();
    block.ItemFor(LoadTarget::Beam, 0).entries.push_back(Force({0, 0, 0, 0, 0, 0, 0, 0, 12}));
    ASSERT_TRUE(table.Store(block));
    ASSERT_EQ(table.Cells(1)[2], " M0=12.0");
    // A beam inserted before the loaded one in the data table moves the load with its beam.
    ASSERT_GE(store.model.beams.size(), 1U);
    // Held by value, because the insertion shifts the beams and could leave a reference to the
    // front element pointing elsewhere.
    const BeamRecord first = store.model.beams.front();
    InsertMember(store.model, 0, first, store.model.elementData.Read(first));
    store.MarkChanged(Change::ModelData);
    // The insertion went past the table, which has to read the model again. The load was on beam 0
    // and is now found on beam 1, still in row 1.
    table.Reload();
    EXPECT_EQ(table.Item(1)->index, 1);
    EXPECT_FALSE(table.FindRow(LoadTarget::Beam, 0).has_value());
    EXPECT_EQ(table.FindRow(LoadTarget::Beam, 1), 1);
}

TEST(LoadFactorDraft, UntouchedLeavesTheBlockAndTheModel) {
    ModelStore store = Portal();
    StaticLoadTable table(store, kCaseA);
    // The last two arguments are the header's initial force factor and whether another case has
    // the self-weight.
    const LoadFactorDraft draft(table.Block(), kCaseA, 0, false);
    EXPECT_FALSE(draft.EditedBlock().has_value());
    EXPECT_FALSE(table.ApplyFactors(draft));
    EXPECT_TRUE(store.changes.None());
}

TEST(LoadFactorDraft, AxialFactorIsClampedAndAloneDoesNotChangeTheBlock) {
    ModelStore store = Portal();
    store.model.header.initialForceFactor = 5;
    StaticLoadTable table(store, kCaseA);
    LoadFactorDraft draft(table.Block(), kCaseA, 5, false);
    // 0.5 and 1 both become 0, 2e6 is cut to 1e6, and 3 passes. The first pair names the element
    // type that the bare braces after it rely on.
    for (const auto& [typed, stored] : {std::pair{0.5F, 0.0F}, {1.0F, 0.0F}, {2e6F, 1e6F}, {3.0F, 3.0F}}) {
        draft.axialFactor = typed;
        EXPECT_EQ(draft.AxialFactor(), stored) << typed;
    }
    draft.axialFactor = 0.5F;
    // False speaks of the block alone. The header's factor still goes from 5 to 0, which the mark
    // shows.
    EXPECT_FALSE(table.ApplyFactors(draft));
    EXPECT_EQ(store.model.header.initialForceFactor, 0);
    EXPECT_TRUE(store.changes.Has(Change::ModelData));
    EXPECT_EQ(table.Summary(), "[F1,W0] 1-element with load data (Unit: kN, m)");
}

// A source file's factor of exactly 1 is kept by the preparation; the dialog's rule for typed values does not touch
// it while the field is untouched.
TEST(LoadFactorDraft, UntouchedAxialFactorOfOneStays) {
    ModelStore store = Portal();
    store.model.header.initialForceFactor = 1;
    StaticLoadTable table(store, kCaseA);
    const LoadFactorDraft draft(table.Block(), kCaseA, 1, false);
    EXPECT_FALSE(table.ApplyFactors(draft));
    EXPECT_EQ(store.model.header.initialForceFactor, 1);
    EXPECT_TRUE(store.changes.None());
}

TEST(LoadFactorDraft, UnitsRescaleAndFactorsOnlyInLoadCases) {
    ModelStore store = Portal();
    StaticLoadTable table(store, kCaseA);
    LoadFactorDraft draft(table.Block(), kCaseA, 0, false);
    draft.forceUnit = kNewton;
    draft.lengthUnit = kMillimetre;
    draft.loadFactor = 2;
    ASSERT_TRUE(table.ApplyFactors(draft));
    const LoadBlock& stored = *store.model.loads.blocks[kCaseA];
    EXPECT_EQ(stored.head.units, (UnitPair{kNewton, kMillimetre}));
    // 10 kN become 10000 N. The load factor of 2 is stored beside the value and not multiplied
    // into it.
    EXPECT_FLOAT_EQ(stored.items[0].entries[0].values[0], 10000);
    EXPECT_EQ(stored.head.loadFactor, 2);

    // The initial force keeps its factors whatever the draft holds.
    LoadFactorDraft initial(LoadBlock::Empty(kInitialForceSlot, {}), kInitialForceSlot, 0, false);
    initial.loadFactor = 3;
    initial.selfweight = true;
    EXPECT_FALSE(initial.EditedBlock().has_value());
}

TEST(LoadFactorDraft, SelfweightIsLockedWhileAnotherCaseHasIt) {
    LoadBlock block = LoadBlock::Empty(kCaseA, {});
    EXPECT_TRUE(LoadFactorDraft(block, kCaseA, 0, true).IsSelfweightLocked());
    EXPECT_FALSE(LoadFactorDraft(block, kCaseA, 0, false).IsSelfweightLocked());
    block.head.blockFlags.Set(LoadBlockFlag::Selfweight);
    // The case that has the self-weight itself stays unlocked, so that it can be switched off
    // there.
    EXPECT_FALSE(LoadFactorDraft(block, kCaseA, 0, true).IsSelfweightLocked());
}

}  // namespace
}  // namespace kovra::app
