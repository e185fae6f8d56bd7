#include <gtest/gtest.h>

#include <cmath>

#include "main/loads/floor_load_draft.h"
#include "main/loads/member_load_draft.h"
#include "main/loads/static_load_table.h"
#include "main_support/member_load_source.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "shared/units/exact_scale.h"

// The floor load and member load dialogs in three unit systems of the model: a load block keeps its own units, in
// which the loads typed are shown, held, written and read back by KV1.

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

constexpr LoadCaseSlot kCaseB = 2;

/// A value of the first load of an item of the block, in the field of the member load dialog; written as the `nth`
/// number behind `key` on its line, in the section under `title`.
test::UnitEntry MemberLoadEntry(std::string name, int force, int length, LoadCaseSlot slot, LoadTarget kind,
                                std::int32_t index, int field, std::size_t word, std::string title, std::string line,
                                std::string key, int nth, UnitPair blockUnits) {
    const auto block = [slot](const Model& model) -> const LoadBlock& { return *model.loads.blocks.at(slot); };
    return {.name = std::move(name),
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    StaticLoadTable table(app.store, slot);
                    const std::optional<int> row = table.FindRow(kind, index);
                    return MemberLoadDraft(table, app.store.model, *table.Item(*row), row, app.prompter).fields[field];
                },
            .type =
                [=](CKovraApp& app, float value) {
                    StaticLoadTable table(app.store, slot);
                    const std::optional<int> row = table.FindRow(kind, index);
                    MemberLoadDraft draft(table, app.store.model, *table.Item(*row), row, app.prompter);
                    draft.fields[field] = value;
                    draft.FieldChanged();
                    return draft.Finish() && draft.HasStored() ? ui::CommitResult::Written : ui::CommitResult::Stay;
                },
            // Held in the block's units, here taken to the model's.
            .stored =
                [=](const Model& model) {
                    const ExactUnitScale s = ExactUnitScale::Between(block(model).head.units, model.header.Units());
                    const float held = block(model).FindItem(kind, index)->entries.at(0).values.at(word);
                    return static_cast<float>(held * std::pow(s.force, force) * std::pow(s.length, length));
                },
            .display = [=](const Model& model) { return block(model).head.units; },
            .written =
                [=](std::string_view file) {
                    const std::size_t at = file.find(title);
                    return at == std::string_view::npos ? std::nullopt
                                                        : test::WordValue(file.substr(at), line, key, nth);
                },
            .fileUnits = blockUnits};
}

// Load case A is in kN and mm, load case B in kN and m, the units the file is read in: a change of the model's units
// leaves both.
TEST(LoadUnits, MemberLoadsShowHoldWriteAndReadBackWhatIsTyped) {
    using namespace load_field;
    std::string source(test::kMemberLoadPortal);
    source.replace(source.rfind("//\n"), 3, "//load B, unit(kN m)\nbeam B1 CZ(2.5 -3)\n//\n");
    const test::TempFolder folder;
    const std::string path = folder.Write("portal/portal.DAT", source);
    const UnitPair millimetres{kKilonewton, kMillimetre};
    const std::int32_t n3 = 2;
    test::CheckUnitEntries(path,
                           {MemberLoadEntry("A point load place", 0, 1, kCaseA, LoadTarget::Beam, 0, kL1, 0, "//load A",
                                            "beam B1 ", "CZ(", 0, millimetres),
                            MemberLoadEntry("A point load", 1, 0, kCaseA, LoadTarget::Beam, 0, kP1, 1, "//load A",
                                            "beam B1 ", "CZ(", 1, millimetres),
                            MemberLoadEntry("A node force", 1, 0, kCaseA, LoadTarget::Node, n3, Grid(2, false), 0,
                                            "//load A", "node N3 ", "Px=", 0, millimetres),
                            MemberLoadEntry("B point load place", 0, 1, kCaseB, LoadTarget::Beam, 0, kL1, 0, "//load B",
                                            "beam B1 ", "CZ(", 0, kKilonewtonMetre),
                            MemberLoadEntry("B point load", 1, 0, kCaseB, LoadTarget::Beam, 0, kP1, 1, "//load B",
                                            "beam B1 ", "CZ(", 1, kKilonewtonMetre)},
                           test::ThereAndBack::SameValues);
}

}  // namespace
}  // namespace kovra::app
