/*
 * Drives the load factor, floor load and member load dialogs through their drafts, without a
 * window, and compares the load data of the edited model with that read back. Each test fills an
 * AreaKind with callbacks that count the records, press OK, edit and compare. The helpers that
 * list slots and rows give the number n its meaning, so counting, editing and comparing must go
 * through the same helper. An edit opens a table on one slot of the app's store, builds a draft on
 * it, changes the draft and only then lets it be stored. The last two tests add a record instead
 * and must report its place in the same numbering.
 */
#include <gtest/gtest.h>

#include "main/loads/floor_load_draft.h"
#include "main/loads/member_load_draft.h"
#include "main/loads/static_load_table.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

using test::AreaKind;
using test::CheckAreaRoundTrip;

/// The stored blocks, in slot order.
std::vector<LoadCaseSlot> StoredSlots(const Model& model) {
    // Positions in this list, not slot numbers, are what the callers count by: with blocks stored
    // in slots 0, 1 and 4, n = 2 means slot 4.
    std::vector<LoadCaseSlot> slots;
    for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) {
        if (model.loads.blocks[static_cast<std::size_t>(slot)]) slots.push_back(slot);
    }
    return slots;
}

/// The load factor dialog of the static load window on the n-th stored block.
ui::CommitResult ApplyFactors(CKovraApp& app, std::int32_t n, const std::function<void(LoadFactorDraft&)>& edit) {
    // A number outside the list makes at() throw instead of opening a wrong block; a negative n
    // becomes a huge index in the cast and throws as well.
    const LoadCaseSlot slot = StoredSlots(app.store.model).at(static_cast<std::size_t>(n));
    StaticLoadTable table(app.store, slot);
    LoadFactorDraft draft(table.Block(), slot, app.Header().initialForceFactor,
                          HasSelfweightCase(app.store.model.loads));
    // The edit touches only the draft; the model changes when the table applies it, and the
    // table's answer decides between Written and Unchanged.
    edit(draft);
    return table.ApplyFactors(draft) ? ui::CommitResult::Written : ui::CommitResult::Unchanged;
}

TEST(StaticLoadRoundTrip, LoadFactorDialog) {
    CheckAreaRoundTrip(AreaKind{
        .name = "load block",
        .count = [](const Model& model) { return static_cast<std::int32_t>(StoredSlots(model).size()); },
        .okUntouched = [](CKovraApp& app, std::int32_t n) { return ApplyFactors(app, n, [](LoadFactorDraft&) {}); },
        .edit =
            [](CKovraApp& app, std::int32_t n) {
                // The length unit is chosen against the block's original one, so that it differs
                // whatever the block had: centimetres become metres, while metres or millimetres
                // become centimetres.
                return ApplyFactors(app, n, [](LoadFactorDraft& draft) {
                    // A load case takes a new factor; the others can change only their units.
                    if (draft.IsLoadCase())
                        draft.loadFactor = 0.75F;
                    else
                        draft.lengthUnit = draft.original.head.units.length == kCentimetre ? kMetre : kCentimetre;
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t n) {
                // The slot is taken from the edited model and used for both. A block lost in
                // reading then fails as missing, instead of the next block being compared in its
                // place.
                const LoadCaseSlot slot = StoredSlots(edited).at(static_cast<std::size_t>(n));
                const auto& a = edited.loads.blocks[static_cast<std::size_t>(slot)];
                const auto& b = readBack.loads.blocks[static_cast<std::size_t>(slot)];
                // Both blocks must exist before they are dereferenced below. A failed ASSERT
                // returns from this lambda only, which it can do because the lambda returns
                // nothing.
                ASSERT_TRUE(a && b) << slot;
                // Comparing the two models alone would also pass if the edit had never arrived, so
                // the typed factor is checked on the edited side. Blocks that are no load case got
                // a new unit instead and have no 0.75 to show.
                if (IsLoadCaseSlot(slot)) {
                    EXPECT_FLOAT_EQ(a->head.loadFactor, 0.75F);
                }
                EXPECT_EQ(a->head.units, b->head.units);
                EXPECT_FLOAT_EQ(a->head.loadFactor, b->head.loadFactor);
                EXPECT_FLOAT_EQ(a->head.weightFactor, b->head.weightFactor);
                // The loop below indexes both lists by the size of the first, so the sizes must
                // agree first.
                ASSERT_EQ(a->items.size(), b->items.size());
                for (std::size_t k = 0; k < a->items.size(); ++k) {
                    const LoadItem& x = a->items[k];
                    const LoadItem& y = b->items[k];
                    EXPECT_EQ(x.kind, y.kind);
                    EXPECT_EQ(x.index, y.index);
                    // The value of a floor load is in floorLoad, so its entries are not looked at.
                    // The tolerance is purely relative: a load of -5 may differ by 0.00005, and a
                    // load of 0 must come back as 0.
                    if (x.IsFloorLoad()) {
                        EXPECT_NEAR(x.floorLoad.areaLoad, y.floorLoad.areaLoad, 1e-5 * std::abs(x.floorLoad.areaLoad));
                        continue;
                    }
                    ASSERT_EQ(x.entries.size(), y.entries.size());
                    for (std::size_t e = 0; e < x.entries.size(); ++e) {
                        // All words of the array are compared, including those that the load's
                        // type does not use, so these have to come back alike too.
                        for (std::size_t w = 0; w < x.entries[e].values.size(); ++w) {
                            const float v = x.entries[e].values[w];
                            // The tolerance is relative for large values but does not shrink below
                            // 1e-5: 5000 may differ by 0.05, while 0.2 and 0 may differ by
                            // 0.00001.
                            EXPECT_NEAR(v, y.entries[e].values[w], 1e-5 * std::max(1.0F, std::abs(v)))
                                << "slot " << slot << " item " << k << " word " << w;
                        }
                    }
                }
            },
    });
}

/// The floor loads of the load cases, as slot and row.
std::vector<std::pair<LoadCaseSlot, int>> FloorLoads(const Model& model) {
    std::vector<std::pair<LoadCaseSlot, int>> loads;
    // The last load case slot is included. Blocks outside this range are left out even when they
    // are stored.
    for (LoadCaseSlot slot = kFirstLoadCaseSlot; slot <= kLastLoadCaseSlot; ++slot) {
        const auto& block = model.loads.blocks[static_cast<std::size_t>(slot)];
        if (!block) continue;
        for (std::size_t row = 0; row < block->items.size(); ++row) {
            // The row is the position among all items of the block, as StaticLoadTable::Item takes
            // it. With a node, a floor and a floor item in a block, its rows are 1 and 2.
            if (block->items[row].IsFloorLoad()) loads.emplace_back(slot, static_cast<int>(row));
        }
    }
    return loads;
}

// Presses OK in the floor load dialog on the n-th entry of FloorLoads, after `edit`. The floor
// draft does not write by itself: it is asked whether it is accepted and changed, and the caller
// stores the item it yields.
ui::CommitResult EditFloorLoad(CKovraApp& app, std::int32_t n, const std::function<void(FloorLoadDraft&)>& edit) {
    const auto [slot, row] = FloorLoads(app.store.model).at(static_cast<std::size_t>(n));
    StaticLoadTable table(app.store, slot);
    FloorLoadDraft draft(app.store.model, table.Block(), *table.Item(row), row);
    edit(draft);
    // A refused draft and an untouched one both end here, before the table is asked to store, so
    // Unchanged does not tell them apart.
    if (!draft.IsAccepted() || !draft.IsChanged()) return ui::CommitResult::Unchanged;
    table.Store(draft.Stored(table.Block()));
    return ui::CommitResult::Written;
}

TEST(StaticLoadRoundTrip, FloorLoadDialog) {
    CheckAreaRoundTrip(AreaKind{
        .name = "floor load",
        .count = [](const Model& model) { return static_cast<std::int32_t>(FloorLoads(model).size()); },
        .okUntouched = [](CKovraApp& app, std::int32_t n) { return EditFloorLoad(app, n, [](FloorLoadDraft&) {}); },
        .edit =
            [](CKovraApp& app, std::int32_t n) {
                return EditFloorLoad(app, n, [](FloorLoadDraft& draft) {
                    // Two things change at once. Flipping the corner node choice makes the draft
                    // differ even where the load already was -7.5.
                    draft.areaLoad = -7.5F;
                    draft.cornerNodesOnly = !draft.cornerNodesOnly;
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t n) {
                const auto [slot, row] = FloorLoads(edited).at(static_cast<std::size_t>(n));
                const LoadItem& a = edited.loads.blocks[static_cast<std::size_t>(slot)]->items.at(row);
                const auto& other = readBack.loads.blocks[static_cast<std::size_t>(slot)];
                ASSERT_TRUE(other.has_value());
                // Floor loads are matched by row, not searched for, so the order of the items in
                // the block has to survive writing and reading.
                const LoadItem& b = other->items.at(row);
                // Shows that the typed load reached the edited model; the comparisons below would
                // hold for an edit that was lost.
                EXPECT_FLOAT_EQ(a.floorLoad.areaLoad, -7.5F);
                EXPECT_EQ(a.kind, b.kind);
                EXPECT_EQ(a.index, b.index);
                EXPECT_EQ(a.floorLoad.lastFloor, b.floorLoad.lastFloor);
                EXPECT_EQ(a.floorLoad.CornerNodes(), b.floorLoad.CornerNodes());
                EXPECT_EQ(a.floorLoad.areaFlags, b.floorLoad.areaFlags);
                EXPECT_FLOAT_EQ(a.floorLoad.areaLoad, b.floorLoad.areaLoad);
                EXPECT_EQ(a.floorLoad.margins, b.floorLoad.margins);
            },
    });
}

/// The node and member items of every block, as slot and row.
std::vector<std::pair<LoadCaseSlot, int>> MemberLoads(const Model& model) {
    std::vector<std::pair<LoadCaseSlot, int>> loads;
    // Every stored block is searched, also those outside the load case slots, which FloorLoads
    // passes over.
    for (LoadCaseSlot slot : StoredSlots(model)) {
        const LoadBlock& block = *model.loads.blocks[static_cast<std::size_t>(slot)];
        for (std::size_t row = 0; row < block.items.size(); ++row) {
            if (!block.items[row].IsFloorLoad()) loads.emplace_back(slot, static_cast<int>(row));
        }
    }
    return loads;
}

/// OK of the member load dialog on the n-th item, after `edit`.
ui::CommitResult EditMemberLoad(CKovraApp& app, std::int32_t n, const std::function<void(MemberLoadDraft&)>& edit) {
    const auto [slot, row] = MemberLoads(app.store.model).at(static_cast<std::size_t>(n));
    StaticLoadTable table(app.store, slot);
    // The draft works on the table it is given and stores through Finish, so no call to Store
    // follows here as it does for a floor load.
    MemberLoadDraft draft(table, app.store.model, *table.Item(row), row, app.prompter);
    edit(draft);
    // Finish returns false when the dialog stays open, for instance when a load is refused and the
    // question about discarding it is answered No.
    if (!draft.Finish()) return ui::CommitResult::Stay;
    // Finish also succeeds when there was nothing to store, so HasStored tells a write from a
    // plain close.
    return draft.HasStored() ? ui::CommitResult::Written : ui::CommitResult::Unchanged;
}

/// The first field of the load shown that the user can change.
std::optional<int> EditableField(const MemberLoadDraft& draft) {
    // The load value comes before its place on the member. Loads that have neither field open,
    // such as those typed in the grid, fall through to the search in field order.
    for (const int field : {load_field::kP1, load_field::kL1}) {
        if (draft.IsEnabled(field)) return field;
    }
    for (int field = 0; field < load_field::kCount; ++field) {
        if (draft.IsEnabled(field)) return field;
    }
    // Reached for a load that is only shown, such as an area load on a node, where no field is
    // enabled.
    return std::nullopt;
}

/// Changes a value of the first load that can be edited, or adds one when none can.
void ChangeALoad(MemberLoadDraft& draft) {
    // Next goes from the last load back to the first, so the count, not the position, ends the
    // loop; each load is tried once.
    for (int k = 0; k < draft.LoadCount(); ++k) {
        if (const auto field = EditableField(draft)) {
            float& value = draft.fields[static_cast<std::size_t>(*field)];
            // Half of 0 would be no change, so 0 becomes 1.5. Any other value keeps its sign and
            // shrinks, 1000 to 500 or -3 to -1.5, so a place that was on the member stays on it.
            value = value == 0 ? 1.5F : value * 0.5F;
            // The fields are plain numbers, and the draft learns of a new value through this call,
            // so it has to follow the assignment.
            return draft.FieldChanged();
        }
        draft.Next();
    }
    // Choice 0 is the first line that the dialog offers for this item; which load that is depends
    // on the kind of item and the loads it has.
    draft.addChoice = 0;
    draft.AddNew();
    // A new load can have no open field, as a node displacement in directions that are free. It is
    // then left unedited, and an unedited new load is not stored.
    if (const auto field = EditableField(draft)) {
        draft.fields[static_cast<std::size_t>(*field)] = 1.5F;
        draft.FieldChanged();
    }
}

TEST(StaticLoadRoundTrip, MemberLoadDialog) {
    CheckAreaRoundTrip(AreaKind{
        .name = "member load",
        .count = [](const Model& model) { return static_cast<std::int32_t>(MemberLoads(model).size()); },
        .okUntouched = [](CKovraApp& app, std::int32_t n) { return EditMemberLoad(app, n, [](MemberLoadDraft&) {}); },
        .edit = [](CKovraApp& app, std::int32_t n) { return EditMemberLoad(app, n, ChangeALoad); },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t n) {
                const auto [slot, row] = MemberLoads(edited).at(static_cast<std::size_t>(n));
                const LoadItem& a = edited.loads.blocks[static_cast<std::size_t>(slot)]->items.at(row);
                const auto& other = readBack.loads.blocks[static_cast<std::size_t>(slot)];
                ASSERT_TRUE(other.has_value());
                // Found by kind and index instead of by row, so the items may come back in another
                // order.
                const LoadItem* b = other->FindItem(a.kind, a.index);
                ASSERT_NE(b, nullptr);
                ASSERT_EQ(a.entries.size(), b->entries.size());
                for (std::size_t e = 0; e < a.entries.size(); ++e) {
                    const LoadEntry& x = a.entries[e];
                    const LoadEntry& y = b->entries[e];
                    EXPECT_EQ(x.type, y.type);
                    EXPECT_EQ(x.direction, y.direction);
                    // The variant carries part of the load itself, such as the short form of a
                    // linear load or the number of triangles, so equal values alone would not show
                    // the same load.
                    EXPECT_EQ(x.variant, y.variant);
                    for (std::size_t w = 0; w < x.values.size(); ++w) {
                        EXPECT_NEAR(x.values[w], y.values[w], 1e-5 * std::max(1.0F, std::abs(x.values[w])))
                            << "slot " << slot << " entry " << e << " word " << w;
                    }
                }
            },
    });
}

/// Where a model has a load case: its first stored block.
std::optional<LoadCaseSlot> FirstLoadCase(const Model& model) {
    for (const LoadCaseSlot slot : StoredSlots(model)) {
        if (IsLoadCaseSlot(slot)) return slot;
    }
    return std::nullopt;
}

/// The first member of the kind that the block has no item of; none where every one has.
std::optional<std::int32_t> Unloaded(const LoadBlock& block, LoadTarget kind, std::size_t count) {
    // Gives the lowest free index: with items for members 0 and 1 of 3 the result is 2. A count of
    // 0 yields none without a look at the block.
    for (std::size_t index = 0; index < count; ++index) {
        if (!block.FindItem(kind, static_cast<std::int32_t>(index))) return static_cast<std::int32_t>(index);
    }
    return std::nullopt;
}

/// The item that a new load goes to: a beam, a column or a node that the first load case does not load yet.
std::optional<std::pair<LoadTarget, std::int32_t>> NewLoadTarget(const Model& model) {
    const auto slot = FirstLoadCase(model);
    if (!slot) return std::nullopt;
    const LoadBlock& block = *model.loads.blocks[static_cast<std::size_t>(*slot)];
    // Beams are tried first, then columns, then nodes, so a node is chosen only where every beam
    // and column has an item. Of the nodes, only the first structuralNodeCount are candidates.
    for (const auto& [kind, count] :
         {std::pair{LoadTarget::Beam, model.beams.size()}, std::pair{LoadTarget::Column, model.columns.size()},
          std::pair{LoadTarget::Node, static_cast<std::size_t>(model.header.structuralNodeCount)}}) {
        if (const auto index = Unloaded(block, kind, count)) return std::pair{kind, *index};
    }
    return std::nullopt;
}

/// A new load typed into the member load dialog on an item that the load case had not: the first load that the
/// dialog offers to add, of 1.5 in its first field.
test::AddedRecord AddLoad(CKovraApp& app) {
    // Needs a model that NewLoadTarget finds a target in, the condition that addsToModel states
    // for this test. A target exists only with a load case, so both optionals may then be
    // dereferenced.
    const auto target = NewLoadTarget(app.store.model);
    const LoadCaseSlot slot = *FirstLoadCase(app.store.model);
    StaticLoadTable table(app.store, slot);
    MemberLoadDraft draft(table, app.store.model, LoadItem{.kind = target->first, .index = target->second},
                          std::nullopt, app.prompter);
    test::AddedRecord added{.name = std::string(1, static_cast<char>(target->first)) + std::to_string(target->second),
                            .ofOneItem = true};
    // EXPECT is used because ASSERT needs a function that returns nothing. The code therefore runs
    // on after a failure, and the field is tested again before it is written.
    EXPECT_TRUE(draft.CanAdd()) << added.name;
    draft.addChoice = 0;
    draft.AddNew();
    const auto field = EditableField(draft);
    EXPECT_TRUE(field) << added.name;
    if (field) draft.fields[static_cast<std::size_t>(*field)] = 1.5F;
    draft.FieldChanged();
    added.result = draft.Finish() && draft.HasStored() ? ui::CommitResult::Written : ui::CommitResult::Stay;
    // Read after Finish, so that the items and the places below both include the new one.
    const auto& items = app.store.model.loads.blocks[static_cast<std::size_t>(slot)]->items;
    const auto places = MemberLoads(app.store.model);
    const auto place = std::ranges::find_if(places, [&](const auto& at) {
        // The row counts within its own block, so places of other slots must be passed over before
        // the row is used on these items; it could lie past their end.
        if (at.first != slot) return false;
        const LoadItem& item = items.at(static_cast<std::size_t>(at.second));
        return item.kind == target->first && item.index == target->second;
    });
    // The position in MemberLoads is the n that expectSame gets. If the item was not found this is
    // the size of the list, and at() throws there.
    added.index = static_cast<std::int32_t>(place - places.begin());
    return added;
}

// A load typed on a beam, a column or a node that the load case did not load is one more item of the load case,
// saved as lines of its own, and read back by KV1 as typed.
TEST(StaticLoadRoundTrip, NewMemberLoad) {
    test::CheckNewRecordRoundTrip(AreaKind{
        .name = "new member load",
        .count = [](const Model& model) { return static_cast<std::int32_t>(MemberLoads(model).size()); },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t n) {
                const auto [slot, row] = MemberLoads(edited).at(static_cast<std::size_t>(n));
                const LoadItem& a = edited.loads.blocks[static_cast<std::size_t>(slot)]->items.at(row);
                const auto& other = readBack.loads.blocks[static_cast<std::size_t>(slot)];
                ASSERT_TRUE(other.has_value());
                const LoadItem* b = other->FindItem(a.kind, a.index);
                ASSERT_NE(b, nullptr) << static_cast<char>(a.kind) << a.index;
                ASSERT_EQ(a.entries.size(), b->entries.size());
                for (std::size_t e = 0; e < a.entries.size(); ++e) {
                    const LoadEntry& x = a.entries[e];
                    const LoadEntry& y = b->entries[e];
                    EXPECT_EQ(x.type, y.type);
                    EXPECT_EQ(x.direction, y.direction);
                    for (std::size_t w = 0; w < x.values.size(); ++w) {
                        EXPECT_NEAR(x.values[w], y.values[w], 1e-5 * std::max(1.0F, std::abs(x.values[w]))) << w;
                    }
                }
            },
        .adds = {{"Add", AddLoad}},
        .addsToModel = [](const Model& model) { return NewLoadTarget(model).has_value(); },
    });
}

/// A new floor load of -10 on the smallest area from the first frames that is a panel (X1~X2 Y1~Y2, else wider), of
/// the highest floor that has one, in the first load case.
test::AddedRecord AddFloorLoad(CKovraApp& app) {
    const LoadCaseSlot slot = *FirstLoadCase(app.store.model);
    StaticLoadTable table(app.store, slot);
    test::AddedRecord added{.name = "floor load", .ofOneItem = true};
    // The size is made signed before 1 is taken off, so a model without floors starts at -1 and
    // skips the loop, and the count down can end below 0.
    for (auto floor = static_cast<std::int32_t>(app.store.model.floors.size()) - 1; floor >= 0; --floor) {
        const LoadItem fresh{.kind = LoadTarget::Floor, .index = floor, .floorLoad = {.areaLoad = -10}};
        FloorLoadDraft draft(app.store.model, table.Block(), fresh, std::nullopt);
        // The smallest area from the first frames that is a panel.
        const auto xFrames = static_cast<int>(draft.XFrameNames().size());
        const auto yFrames = static_cast<int>(draft.YFrameNames().size());
        bool accepted = false;
        // Both directions widen together and each stops at its last frame. With 3 X frames, 5 Y
        // frames and both first frames at 0, a span of 3 reaches X frame 2 and Y frame 3; the
        // largest span tried is 4.
        for (int span = 1; !accepted && span < std::max(xFrames, yFrames); ++span) {
            draft.lastXFrame = std::min(draft.firstXFrame + span, xFrames - 1);
            draft.lastYFrame = std::min(draft.firstYFrame + span, yFrames - 1);
            accepted = draft.IsAccepted();
        }
        if (!accepted) continue;
        // Has to be taken before Store, as the new load is found by comparing the lists.
        const auto before = FloorLoads(app.store.model);
        // A store that is refused leaves the result without Written, and the index is not set.
        if (!table.Store(draft.Stored(table.Block()))) return added;
        added.result = ui::CommitResult::Written;
        // The new load is the one that was not there.
        const auto after = FloorLoads(app.store.model);
        // The lists are ordered by slot, then row. If {(1,0), (2,0)} becomes {(1,0), (1,1),
        // (2,0)}, the first difference is at 1; if the load went to the very end, it is where the
        // old list stops.
        added.index = static_cast<std::int32_t>(std::ranges::mismatch(before, after).in2 - after.begin());
        return added;
    }
    ADD_FAILURE() << "no floor with a panel to load";
    return added;
}

// A floor load typed on a panel is one more floor load of the load case, saved as its own line, and read back.
TEST(StaticLoadRoundTrip, NewFloorLoad) {
    test::CheckNewRecordRoundTrip(AreaKind{
        .name = "new floor load",
        .count = [](const Model& model) { return static_cast<std::int32_t>(FloorLoads(model).size()); },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t n) {
                // The whole lists must agree, not only their lengths. After that, the slot and row
                // of the edited model are known to exist in the one read back, so its block is
                // dereferenced below without a check of its own.
                ASSERT_EQ(FloorLoads(edited), FloorLoads(readBack));
                const auto [slot, row] = FloorLoads(edited).at(static_cast<std::size_t>(n));
                const LoadItem& a = edited.loads.blocks[static_cast<std::size_t>(slot)]->items.at(row);
                const LoadItem& b = readBack.loads.blocks[static_cast<std::size_t>(slot)]->items.at(row);
                // Also confirms that the index reported by AddFloorLoad points at the new load.
                EXPECT_FLOAT_EQ(a.floorLoad.areaLoad, -10);
                EXPECT_EQ(a.index, b.index);
                EXPECT_EQ(a.floorLoad.lastFloor, b.floorLoad.lastFloor);
                EXPECT_EQ(a.floorLoad.CornerNodes(), b.floorLoad.CornerNodes());
                EXPECT_EQ(a.floorLoad.areaFlags, b.floorLoad.areaFlags);
                EXPECT_FLOAT_EQ(a.floorLoad.areaLoad, b.floorLoad.areaLoad);
            },
        .adds = {{"Add", AddFloorLoad}},
        .addsToModel =
            [](const Model& model) {
                // A panel lies between two frames in each direction, so at least 4 frames are
                // needed. The load case is what AddFloorLoad dereferences without asking.
                return FirstLoadCase(model) && model.frames.size() >= 4 && !model.floors.empty();
            },
    });
}

}  // namespace
}  // namespace kovra::app
