#include <gtest/gtest.h>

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
        if (model.loads.blocks[static_cast<std::size_t>(slot)]) slots.push_back(slot);
    }
    return slots;
}

/// The load factor dialog of the static load window on the n-th stored block.
ui::CommitResult ApplyFactors(CKovraApp& app, std::int32_t n, const std::function<void(LoadFactorDraft&)>& edit) {
    const LoadCaseSlot slot = StoredSlots(app.store.model).at(static_cast<std::size_t>(n));
    StaticLoadTable table(app.store, slot);
    LoadFactorDraft draft(table.Block(), slot, app.Header().initialForceFactor,
                          HasSelfweightCase(app.store.model.loads));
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
                const LoadCaseSlot slot = StoredSlots(edited).at(static_cast<std::size_t>(n));
                const auto& a = edited.loads.blocks[static_cast<std::size_t>(slot)];
                const auto& b = readBack.loads.blocks[static_cast<std::size_t>(slot)];
                ASSERT_TRUE(a && b) << slot;
                if (IsLoadCaseSlot(slot)) {
                    EXPECT_FLOAT_EQ(a->head.loadFactor, 0.75F);
                }
                EXPECT_EQ(a->head.units, b->head.units);
                EXPECT_FLOAT_EQ(a->head.loadFactor, b->head.loadFactor);
                EXPECT_FLOAT_EQ(a->head.weightFactor, b->head.weightFactor);
                ASSERT_EQ(a->items.size(), b->items.size());
                for (std::size_t k = 0; k < a->items.size(); ++k) {
                    const LoadItem& x = a->items[k];
                    const LoadItem& y = b->items[k];
                    EXPECT_EQ(x.kind, y.kind);
                    EXPECT_EQ(x.index, y.index);
                    if (x.IsFloorLoad()) {
                        EXPECT_NEAR(x.floorLoad.areaLoad, y.floorLoad.areaLoad, 1e-5 * std::abs(x.floorLoad.areaLoad));
                        continue;
                    }
                    ASSERT_EQ(x.entries.size(), y.entries.size());
                    for (std::size_t e = 0; e < x.entries.size(); ++e) {
                        for (std::size_t w = 0; w < x.entries[e].values.size(); ++w) {
                            const float v = x.entries[e].values[w];
                            EXPECT_NEAR(v, y.entries[e].values[w], 1e-5 * std::max(1.0F, std::abs(v)))
                                << "slot " << slot << " item " << k << " word " << w;
                        }
                    }
                }
            },
    });
}

}  // namespace
}  // namespace kovra::app
