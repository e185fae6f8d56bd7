#include <gtest/gtest.h>

#include "main/loads/floor_load_draft.h"
#include "main/loads/static_load_table.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "shared/units/exact_scale.h"

// The floor load dialog in three unit systems of the model: a load block keeps its own units, in which the area load
// typed is shown, held and read back by KV1.

namespace kovra::app {
namespace {

constexpr LoadCaseSlot kCaseA = 1;

const LoadBlock& BlockA(const Model& model) {
    return *model.loads.blocks.at(kCaseA);
}

TEST(LoadUnits, AFloorLoadShowsHoldsAndReadsBackWhatIsTyped) {
    const auto shown = [](CKovraApp& app) {
        StaticLoadTable table(app.store, kCaseA);
        return FloorLoadDraft(app.store.model, table.Block(), *table.Item(0), 0).areaLoad;
    };
    test::CheckUnitEntries(test::SourcePath("tests/verification/models/floor_load/floor_load.DAT"),
                           {{.name = "area load",
                             .force = 1,
                             .length = -2,
                             .shown = shown,
                             .type =
                                 [](CKovraApp& app, float value) {
                                     StaticLoadTable table(app.store, kCaseA);
                                     FloorLoadDraft draft(app.store.model, table.Block(), *table.Item(0), 0);
                                     draft.areaLoad = value;
                                     if (!draft.IsAccepted() || !draft.IsChanged()) return ui::CommitResult::Unchanged;
                                     table.Store(draft.Stored(table.Block()));
                                     return ui::CommitResult::Written;
                                 },
                             // Held in the block's units, here taken to the model's.
                             .stored =
                                 [](const Model& model) {
                                     const ExactUnitScale s =
                                         ExactUnitScale::Between(BlockA(model).head.units, model.header.Units());
                                     return Scaled(BlockA(model).items.at(0).floorLoad.areaLoad, s.Stress());
                                 },
                             .display = [](const Model& model) { return BlockA(model).head.units; }}});
}

}  // namespace
}  // namespace kovra::app
