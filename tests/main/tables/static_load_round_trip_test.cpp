/*
 * Takes the load factor dialog and the floor load dialog of the static load table through
 * CheckAreaRoundTrip. Each AreaKind says how many items a model has, how to confirm one untouched,
 * how to edit one and how to compare the edited model with the one read back. Item n has to mean
 * the same thing in all these steps, so each finds it through StoredSlots or FloorLoads, which go
 * through the slots in ascending order.
 */
#include <gtest/gtest.h>

#include "main/tables/floor_load_draft.h"
#include "main/tables/static_load_table.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

using test::AreaKind;
using test::CheckAreaRoundTrip;

/// The stored blocks, in slot order.
std::vector<LoadCaseSlot> StoredSlots(const Model& model) {
    std::vector<LoadCaseSlot> slots;
    for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) {
        // Empty slots are passed over, so n is not a slot number: with blocks in slots 0 and 3
        // only, n = 1 is slot 3.
        if (model.loads.blocks[static_cast<std::size_t>(slot)]) slots.push_back(slot);
    }
    return slots;
}

/// The load factor dialog of the static load window on the n-th stored block.
ui::CommitResult ApplyFactors(CKovraApp& app, std::int32_t n, const std::function<void(LoadFactorDraft&)>& edit) {
    // The slot is looked up in the current model, and at() throws if n is not below the number of
    // stored blocks.
    const LoadCaseSlot slot = StoredSlots(app.store.model).at(static_cast<std::size_t>(n));
    StaticLoadTable table(app.store, slot);
    LoadFactorDraft draft(table.Block(), slot, app.Header().initialForceFactor,
                          HasSelfweightCase(app.store.model.loads));
    edit(draft);
    // ApplyFactors tells by its result whether it wrote something; false is passed on as
    // Unchanged.
    return table.ApplyFactors(draft) ? ui::CommitResult::Written : ui::CommitResult::Unchanged;
}

TEST(StaticLoadRoundTrip, LoadFactorDialog) {
    // Designated initializers must stay in the order in which AreaKind declares its members.
    CheckAreaRoundTrip(AreaKind{
        .name = "load block",
        .count = [](const Model& model) { return static_cast<std::int32_t>(StoredSlots(model).size()); },
        .okUntouched = [](CKovraApp& app, std::int32_t n) { return ApplyFactors(app, n, [](LoadFactorDraft&) {}); },
        .edit =
            [](CKovraApp& app, std::int32_t n) {
                // The unit is switched rather than set to a fixed one, so the edit is a real
                // change whichever unit the block had.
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
                // The slot comes from the edited model and is used for both, so a block that came
                // back in another slot fails the next assertion.
                const LoadCaseSlot slot = StoredSlots(edited).at(static_cast<std::size_t>(n));
                const auto& a = edited.loads.blocks[static_cast<std::size_t>(slot)];
                const auto& b = readBack.loads.blocks[static_cast<std::size_t>(slot)];
                ASSERT_TRUE(a && b) << slot;
                // Only load cases were given 0.75; for the other blocks it is enough that both
                // models agree.
                if (IsLoadCaseSlot(slot)) {
                    EXPECT_FLOAT_EQ(a->head.loadFactor, 0.75F);
                }
                EXPECT_EQ(a->head.units, b->head.units);
                EXPECT_FLOAT_EQ(a->head.loadFactor, b->head.loadFactor);
                EXPECT_FLOAT_EQ(a->head.weightFactor, b->head.weightFactor);
                // The sizes must match before the loop indexes both lists with the same k.
                ASSERT_EQ(a->items.size(), b->items.size());
                for (std::size_t k = 0; k < a->items.size(); ++k) {
                    const LoadItem& x = a->items[k];
                    const LoadItem& y = b->items[k];
                    EXPECT_EQ(x.kind, y.kind);
                    EXPECT_EQ(x.index, y.index);
                    if (x.IsFloorLoad()) {
                        // The tolerance is purely relative: a load of -7.5 may differ by 0.000075,
                        // and a load of zero must come back exactly.
                        EXPECT_NEAR(x.floorLoad.areaLoad, y.floorLoad.areaLoad, 1e-5 * std::abs(x.floorLoad.areaLoad));
                        // A floor load is compared by its area load here, not by entries.
                        continue;
                    }
                    ASSERT_EQ(x.entries.size(), y.entries.size());
                    for (std::size_t e = 0; e < x.entries.size(); ++e) {
                        for (std::size_t w = 0; w < x.entries[e].values.size(); ++w) {
                            const float v = x.entries[e].values[w];
                            // The tolerance has a floor: values up to 1 may differ by 0.00001,
                            // while 500 may differ by 0.005.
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
    for (LoadCaseSlot slot = kFirstLoadCaseSlot; slot <= kLastLoadCaseSlot; ++slot) {
        const auto& block = model.loads.blocks[static_cast<std::size_t>(slot)];
        if (!block) continue;
        for (std::size_t row = 0; row < block->items.size(); ++row) {
            // The row is the position among all items of the block, not among its floor loads,
            // because it is later passed to Item() and items.at().
            if (block->items[row].IsFloorLoad()) loads.emplace_back(slot, static_cast<int>(row));
        }
    }
    return loads;
}

// Follows the dialog's path: build the draft from the stored item, edit it, and store it only if
// it is accepted and changed. A draft that is not accepted is reported as Unchanged too, and the
// table is left alone.
ui::CommitResult EditFloorLoad(CKovraApp& app, std::int32_t n, const std::function<void(FloorLoadDraft&)>& edit) {
    const auto [slot, row] = FloorLoads(app.store.model).at(static_cast<std::size_t>(n));
    StaticLoadTable table(app.store, slot);
    FloorLoadDraft draft(app.store.model, table.Block(), *table.Item(row), row);
    edit(draft);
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
                    draft.areaLoad = -7.5F;
                    // Flipping this changes the draft even where the area load was -7.5 already.
                    draft.cornerNodesOnly = !draft.cornerNodesOnly;
                });
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t n) {
                // Slot and row are taken from the edited model and used for both, so the items
                // must also keep their order within the block.
                const auto [slot, row] = FloorLoads(edited).at(static_cast<std::size_t>(n));
                const LoadItem& a = edited.loads.blocks[static_cast<std::size_t>(slot)]->items.at(row);
                const auto& other = readBack.loads.blocks[static_cast<std::size_t>(slot)];
                ASSERT_TRUE(other.has_value());
                const LoadItem& b = other->items.at(row);
                // This shows that the edit reached the edited model; the comparisons after it show
                // that it survived being written and read.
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

}  // namespace
}  // namespace kovra::app
