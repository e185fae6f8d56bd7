#include "main/loads/member_load_draft.h"

#include <gtest/gtest.h>

#include "kv1_support/test_project.h"
#include "main/model/load_texts.h"
#include "main_support/member_load_source.h"
#include "support/scripted_prompter.h"

namespace kovra::app {
namespace {

using namespace load_field;

constexpr LoadCaseSlot kCaseA = 1;

struct Fixture {
    Fixture() {
        store.model = kv1::test::PrepareModel(test::kMemberLoadPortal);
        store.changes = {};
    }

    /// The draft on the block's item of this kind, or on a new one.
    MemberLoadDraft Draft(LoadCaseSlot slot, LoadTarget kind, std::int32_t index) {
        table.ChooseSlot(slot);
        const std::optional<int> row = table.FindRow(kind, index);
        const LoadItem item = row ? *table.Item(*row) : LoadItem{.kind = kind, .index = index};
        return MemberLoadDraft(table, store.model, item, row, user);
    }
    /// N3 is at (0, 3.5), N4 at (5, 3.5).
    std::int32_t NodeAt(float x, float z) const {
        const auto& nodes = store.model.nodes;
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            if (nodes[k].position[0] == x && nodes[k].position[2] == z) return static_cast<std::int32_t>(k);
        }
        return -1;
    }
    const LoadItem* Stored(LoadTarget kind, std::int32_t index) const {
        const auto& block = store.model.loads.blocks[static_cast<std::size_t>(table.Slot())];
        return block ? block->FindItem(kind, index) : nullptr;
    }

    ModelStore store;
    StaticLoadTable table{store, kCaseA};
    test::ScriptedPrompter user;
};

TEST(MemberLoadDraft, SpanLoadsAreCheckedAgainstTheBeamInTheBlocksUnit) {
    Fixture f;
    MemberLoadDraft draft = f.Draft(kCaseA, LoadTarget::Beam, 0);
    EXPECT_EQ(draft.Caption(), "KOVRA - Viewing and editing static load (Load case A)");
    EXPECT_EQ(draft.UnitText(), "Unit: kN mm");
    EXPECT_EQ(draft.Counter(), "Load No. 1 of 1");
    EXPECT_FLOAT_EQ(draft.fields[kL1], 1000);
    EXPECT_EQ(MemberLoadDraft::LoadIdNames()[static_cast<std::size_t>(draft.loadId)], "CZ");

    // The 5 m beam is 5000 mm long, and 1 mm is tolerated. A ramp d keeps its sign, and a negative one, which the
    // preparation refuses, is refused.
    constexpr std::string_view kOver = "Load over element size!";
    constexpr std::string_view kNegative = "Negative load length!";
    struct Case {
        int loadId;  ///< type and direction
        float l1, p2, l2;
        std::string_view message;
    };
    const int point = 5, trapezoid = 18 + 5;
    for (const Case& c : {Case{point, 5000.5F, 0, 0, ""}, Case{point, 5001.5F, 0, 0, kOver},
                          Case{trapezoid, 1000, 1500, 1000, ""}, Case{trapezoid, 1000, 1501, 1000, kOver},
                          Case{trapezoid, 1000, -1, 1000, kNegative}, Case{trapezoid, 0, -25, 0, kNegative}}) {
        draft.loadId = c.loadId;
        draft.fields[kL1] = c.l1;
        draft.fields[kP2] = c.p2;
        draft.fields[kL2] = c.l2;
        draft.FieldChanged();
        EXPECT_EQ(draft.Message(), c.message) << c.l1 << ' ' << c.p2;
        EXPECT_FLOAT_EQ(draft.fields[kP2], c.p2);
    }
    // The ramps of a linear load likewise.
    draft.loadId = 12 + 5;  // "LZ"
    draft.fields[kP2] = -3;
    draft.fields[Grid(5, false)] = 100;
    draft.fields[Grid(6, false)] = -100;
    draft.FieldChanged();
    EXPECT_EQ(draft.Message(), kNegative);
    f.user.answers = {ui::Answer::No};
    EXPECT_FALSE(draft.Finish());
    EXPECT_EQ(f.user.texts.back(), "Negative load length!\nDo you want to discard current in-editing data?");
    draft.fields[Grid(6, false)] = 0;
    draft.loadId = trapezoid;
    draft.fields[kL1] = draft.fields[kL2] = 1000;
    draft.fields[kP2] = 1501;
    draft.FieldChanged();

    // Refused at OK: No stays and stores nothing, Yes drops the edit.
    const Bytes before = EncodeLoadData(f.store.model.loads);
    f.user.answers = {ui::Answer::No, ui::Answer::Yes};
    EXPECT_FALSE(draft.Finish());
    EXPECT_EQ(f.user.texts.back(), "Load over element size!\nDo you want to discard current in-editing data?");
    EXPECT_EQ(EncodeLoadData(f.store.model.loads), before);
    EXPECT_TRUE(draft.Finish());
    EXPECT_EQ(EncodeLoadData(f.store.model.loads), before);
    EXPECT_TRUE(f.store.changes.None());
}

TEST(MemberLoadDraft, ARetypedLoadChangesItsSizeAndTheNextItemIsStillFound) {
    Fixture f;
    MemberLoadDraft draft = f.Draft(kCaseA, LoadTarget::Beam, 0);
    draft.loadId = 12 + 5;  // LZ
    draft.LoadIdChanged();
    draft.fields[kL1] = -200;  // stored as its length
    draft.fields[kP1] = -4;
    draft.fields[kP2] = -6;
    draft.fields[kL2] = 300;
    draft.FieldChanged();
    EXPECT_FLOAT_EQ(draft.fields[kL1], 200);
    ASSERT_TRUE(draft.Finish());
    const LoadItem& beam = *f.Stored(LoadTarget::Beam, 0);
    ASSERT_EQ(beam.entries.size(), 1U);
    const LoadEntry& load = beam.entries[0];
    EXPECT_EQ(load.type, LoadType::Linear);
    EXPECT_EQ(load.variant, LoadEntry::kShortLinearForm);
    EXPECT_EQ(load.ValueCount(LoadTarget::Beam), 4);
    EXPECT_EQ(load.values, (std::array<float, 16>{200, -4, -6, 300}));
    EXPECT_TRUE(f.store.changes.Has(Change::ModelData));

    // The block read back from its stored form: the beam's item grew by 8 bytes, and the node's follows it.
    const auto decoded = DecodeLoadData(EncodeLoadData(f.store.model.loads));
    ASSERT_TRUE(decoded.has_value());
    const LoadBlock& block = *decoded->blocks[kCaseA];
    EXPECT_EQ(block.items[0].Length(), 8 + 4 + 16);
    const LoadItem* node = block.FindItem(LoadTarget::Node, f.NodeAt(0, 3.5F));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->entries.size(), 2U);
}

TEST(MemberLoadDraft, AShortLinearLoadShowsNoRampsOfTheLoadShownBefore) {
    Fixture f;
    MemberLoadDraft draft = f.Draft(kCaseA, LoadTarget::Beam, 0);
    draft.loadId = 12 + 5;  // LZ, with ramps of 100 mm
    draft.LoadIdChanged();
    draft.fields = {};
    draft.fields[kP1] = draft.fields[kP2] = -1;
    draft.fields[Grid(5, false)] = draft.fields[Grid(6, false)] = 100;
    draft.FieldChanged();
    draft.addChoice = 2;  // "Linear-distributed load"
    ASSERT_EQ(draft.AddList().at(2).text, "Linear-distributed load");
    draft.AddNew();
    draft.fields[kP1] = draft.fields[kP2] = -2;
    draft.FieldChanged();
    draft.Prior();
    ASSERT_EQ(draft.Position(), 0);
    EXPECT_FLOAT_EQ(draft.fields[Grid(5, false)], 100);

    // The second is the short form: its ramps show 0, and an edit keeps it short.
    draft.Next();
    ASSERT_EQ(draft.Position(), 1);
    EXPECT_EQ(draft.fields[Grid(5, false)], 0);
    EXPECT_EQ(draft.fields[Grid(6, false)], 0);
    draft.fields[kP1] = -3;
    draft.FieldChanged();
    ASSERT_TRUE(draft.Finish());
    const LoadEntry& second = f.Stored(LoadTarget::Beam, 0)->entries.at(1);
    EXPECT_EQ(second.variant, LoadEntry::kShortLinearForm);
    EXPECT_EQ(second.values, (std::array<float, 16>{0, -3, -2, 0}));
}

TEST(MemberLoadDraft, AnAreaLoadOnANodeIsShownButNeverRewritten) {
    Fixture f;
    MemberLoadDraft draft = f.Draft(kCaseA, LoadTarget::Node, f.NodeAt(0, 3.5F));
    ASSERT_EQ(draft.LoadCount(), 2);
    draft.Next();
    ASSERT_EQ(draft.Position(), 1);
    EXPECT_EQ(draft.ReadOnlyText(), " area(-5.0, 3000.0 4000.0, 0 0)");
    for (int field = 0; field < kCount; ++field) EXPECT_FALSE(draft.IsEnabled(field)) << field;
    EXPECT_FALSE(draft.CanDelete());
    EXPECT_FALSE(draft.IsLoadIdEnabled());

    // Whatever reaches the fields, the area load stays as it was.
    const Bytes before = EncodeLoadData(f.store.model.loads);
    draft.fields[kL1] = 7;
    draft.FieldChanged();
    draft.Next();
    EXPECT_EQ(draft.Position(), 0);
    EXPECT_TRUE(draft.Finish());
    EXPECT_EQ(EncodeLoadData(f.store.model.loads), before);
    EXPECT_TRUE(f.store.changes.None());
}

TEST(MemberLoadDraft, ASpringLoadTakesTheDirectionOfItsSpring) {
    Fixture f;
    MemberLoadDraft draft = f.Draft(kCaseA, LoadTarget::Spring, 0);
    EXPECT_EQ(draft.Counter(), "Load No. 0 of 0");
    EXPECT_EQ(draft.GroupCaption(), "Spring-element fixed-end force");
    EXPECT_EQ(draft.Label(Grid(5, false)), "F0");
    ASSERT_TRUE(draft.IsEnabled(Grid(5, false)));
    draft.fields[Grid(5, false)] = 3;
    draft.FieldChanged();
    ASSERT_TRUE(draft.Finish());
    const LoadItem* spring = f.Stored(LoadTarget::Spring, 0);
    ASSERT_NE(spring, nullptr);
    // A translational spring: from kN and mm to N and m its force scales as a force, not as a moment.
    EXPECT_EQ(spring->entries.at(0).direction, 'T');
    LoadBlock block = *f.store.model.loads.blocks[kCaseA];
    const UnitPair from = block.head.units;
    block.head.units = {kNewton, kMetre};
    ConvertCaseUnits(kCaseA, block, from);
    EXPECT_FLOAT_EQ(block.FindItem(LoadTarget::Spring, 0)->entries[0].values[0], 3000);
}

TEST(MemberLoadDraft, AddNewKeepsOneLoadOfEachEndKindAndDirectsSpanLoads) {
    Fixture f;
    MemberLoadDraft node = f.Draft(kCaseA, LoadTarget::Node, f.NodeAt(5, 3.5F));
    const auto offered = [&](std::string_view text) {
        return std::ranges::find(node.AddList(), text, &AddLoadLine::text) != node.AddList().end();
    };
    ASSERT_TRUE(offered("Node displacement"));
    node.addChoice = 0;
    node.AddNew();
    node.fields[Grid(5, false)] = -0.01F;  // Dz of the node N4, whose TZ is free
    EXPECT_FALSE(node.IsEnabled(Grid(5, false)));
    ASSERT_TRUE(node.Finish());
    EXPECT_EQ(f.Stored(LoadTarget::Node, f.NodeAt(5, 3.5F)), nullptr);  // nothing edited, nothing stored

    // A node load still admits a displacement; a displacement bars a load.
    MemberLoadDraft loaded = f.Draft(kCaseA, LoadTarget::Node, f.NodeAt(0, 3.5F));
    const auto lines = [](const MemberLoadDraft& draft) {
        std::vector<std::string> texts;
        for (const AddLoadLine& line : draft.AddList()) texts.push_back(line.text);
        return texts;
    };
    EXPECT_EQ(lines(loaded), (std::vector<std::string>{"Node displacement"}));

    // On the beam: a point load is along x, on a column along z; the counter counts the new one.
    MemberLoadDraft beam = f.Draft(kCaseA, LoadTarget::Beam, 0);
    ASSERT_EQ(beam.AddList().at(0).text, "On element point-load");
    beam.addChoice = 0;
    beam.AddNew();
    EXPECT_EQ(beam.Counter(), "Load No. 2 of 1");
    // Prior and Next leave a new load that was not edited for the stored one.
    ASSERT_TRUE(beam.CanStep());
    beam.Prior();
    EXPECT_EQ(beam.Counter(), "Load No. 1 of 1");
    EXPECT_FALSE(beam.CanStep());
    beam.AddNew();
    EXPECT_EQ(MemberLoadDraft::LoadIdNames()[static_cast<std::size_t>(beam.loadId)], "Cx");
    MemberLoadDraft column = f.Draft(kCaseA, LoadTarget::Column, 0);
    column.addChoice = 0;
    column.AddNew();
    EXPECT_EQ(MemberLoadDraft::LoadIdNames()[static_cast<std::size_t>(column.loadId)], "Cz");

    // A triangle load: an empty count is stored as 1, with the message.
    column.addChoice = 4;
    column.AddNew();
    EXPECT_EQ(column.panelCount, "1");
    column.fields[kP1] = 2;
    column.fields[kL1] = 100;
    column.panelCount.clear();
    column.FieldChanged();
    ASSERT_TRUE(column.Finish());
    EXPECT_EQ(column.Message(), "Number of load-trangles is replaced!");
    EXPECT_EQ(f.Stored(LoadTarget::Column, 0)->entries.at(0).variant, '1');
}

TEST(MemberLoadDraft, DeletingTheLastLoadAsksWhetherTheItemGoes) {
    Fixture f;
    MemberLoadDraft draft = f.Draft(kCaseA, LoadTarget::Beam, 0);
    draft.Delete();
    EXPECT_EQ(draft.Counter(), "Load No. 0 of 0");
    EXPECT_TRUE(f.store.changes.Has(Change::ModelData));
    f.user.answers = {ui::Answer::No, ui::Answer::Yes};
    EXPECT_FALSE(draft.Finish());
    EXPECT_EQ(f.user.texts.back(), "Do you want to remove the element for no load?");
    EXPECT_EQ(f.user.icons.back(), ui::Icon::Warning);  // as every question of these dialogs
    EXPECT_NE(f.Stored(LoadTarget::Beam, 0), nullptr);
    EXPECT_TRUE(draft.Finish());
    EXPECT_EQ(f.Stored(LoadTarget::Beam, 0), nullptr);
    EXPECT_EQ(f.table.RowCount(), 1);
}

TEST(MemberLoadDraft, ALoadThatWouldOverfillTheBlockIsNotStored) {
    Fixture f;
    // Point loads of 12 bytes fill the block to less than 12 bytes below its limit.
    LoadBlock& block = *f.store.model.loads.blocks[kCaseA];
    LoadItem& beam = *block.FindItem(LoadTarget::Beam, 0);
    const LoadEntry point = beam.entries.front();
    beam.entries.insert(beam.entries.end(), (kMaxLoadBlockLength - block.Length()) / 12, point);
    ASSERT_GT(block.Length(), kMaxLoadBlockLength - 12);
    const Bytes before = EncodeLoadData(f.store.model.loads);

    MemberLoadDraft draft = f.Draft(kCaseA, LoadTarget::Beam, 0);
    draft.addChoice = 0;
    draft.AddNew();
    EXPECT_EQ(draft.Message(), "No more memory to add new load!");
    EXPECT_EQ(draft.Position(), 0);
    // A linear load with ramps takes 16 bytes more than the point load it replaces.
    draft.loadId = 12 + 5;
    draft.fields[kL1] = 0;
    draft.fields[Grid(5, false)] = 100;
    draft.fields[kP1] = -1;
    draft.LoadIdChanged();
    EXPECT_FALSE(draft.Finish());
    EXPECT_EQ(draft.Message(), "No more memory to add new load!");
    EXPECT_EQ(EncodeLoadData(f.store.model.loads), before);
    EXPECT_TRUE(f.store.changes.None());
}

TEST(MemberLoadDraft, InitialForcesAreOneLoadPerItemByTheMembersSprings) {
    Fixture f;
    MemberLoadDraft draft = f.Draft(kInitialForceSlot, LoadTarget::Column, 1);
    EXPECT_EQ(draft.GroupCaption(), "Column-element initial force");
    EXPECT_FALSE(draft.CanStep());
    ASSERT_GE(f.store.model.columns.size(), 2U);
    const ColumnRecord& record = f.store.model.columns[1];
    ASSERT_TRUE(record.flags.Has({ColumnFlag::Flexural1, ColumnFlag::Flexural2, ColumnFlag::Axial}));
    ASSERT_FALSE(record.flags.HasAny({ColumnFlag::Torsion, ColumnFlag::MultiSpring}));
    // Flexural springs at both ends in both planes, and an axial one; no torsion.
    EXPECT_TRUE(draft.IsEnabled(Grid(1, false)));
    EXPECT_TRUE(draft.IsEnabled(Grid(1, true)));
    EXPECT_TRUE(draft.IsEnabled(Grid(5, true)));
    EXPECT_TRUE(draft.IsEnabled(Grid(3, true)));
    EXPECT_FALSE(draft.IsEnabled(Grid(2, false)));  // shears have no initial force
    EXPECT_FALSE(draft.IsEnabled(Grid(6, false)));
    EXPECT_FALSE(draft.IsEnabled(Middle(1)));
    draft.fields[Grid(5, false)] = -120;
    draft.FieldChanged();
    ASSERT_TRUE(draft.Finish());
    const LoadItem* column = f.Stored(LoadTarget::Column, 1);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->entries.at(0).type, LoadType::Initial);
    EXPECT_FLOAT_EQ(column->entries[0].As<ColumnInitialForce>().n1, -120);
}

}  // namespace
}  // namespace kovra::app
