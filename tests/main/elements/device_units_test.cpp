#include <gtest/gtest.h>

#include <optional>

#include "main/elements/isolator_draft.h"
#include "main/elements/link_draft.h"
#include "main/elements/shear_element_draft.h"
#include "main/elements/toggle_draft.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"

// The dialogs of toggles, links, shear elements and isolators in three unit systems of the model: lengths and weights
// typed are shown, held and read back by KV1 as the same values.

namespace kovra::app {
namespace {

using test::UnitEntry;

std::string Model(std::string_view name) {
    return test::SourcePath("tests/verification/models/" + std::string(name) + "/" + std::string(name) + ".DAT");
}

/// An entry of the first record of a kind, whose draft holds it as a number or as an optional one.
template <typename Draft, typename Record, typename Value, typename Block>
UnitEntry FirstEntry(std::string name, int force, int length, Value Draft::*typed, float Record::*stored,
                     std::vector<Record> Block::*records, float otherwise) {
    const auto asNumber = [](const Value& value) {
        if constexpr (std::is_same_v<Value, std::optional<float>>) {
            return value.value_or(0.0F);
        } else {
            return value;
        }
    };
    return {.name = std::move(name),
            .force = force,
            .length = length,
            .shown = [=](CKovraApp& app) { return asNumber(Draft(app, RecordOpening::Edit(0)).*typed); },
            .type =
                [=](CKovraApp& app, float value) {
                    Draft draft(app, RecordOpening::Edit(0));
                    draft.*typed = value;
                    draft.changed = true;
                    return draft.Commit(app.prompter);
                },
            .stored = [=](const kovra::Model& model) { return (model.*records).at(0).*stored; },
            .otherwise = otherwise};
}

TEST(DeviceUnits, AToggleShowsHoldsAndReadsBackWhatIsTyped) {
    test::CheckUnitEntries(
        Model("toggle_damper"),
        {FirstEntry("arm length", 0, 1, &ToggleDraft::armLength, &ToggleRecord::armLength, &kovra::Model::toggles, 1),
         FirstEntry("self weight", 1, 0, &ToggleDraft::selfWeight, &ToggleRecord::weight, &kovra::Model::toggles, 2)});
}

TEST(DeviceUnits, ALinkShowsHoldsAndReadsBackItsRigidZones) {
    std::vector<UnitEntry> entries;
    for (int end : kBothEnds) {
        entries.push_back(
            {.name = "link rigid zone " + std::to_string(end + 1),
             .length = 1,
             .shown = [=](CKovraApp& app) { return LinkDraft(app, RecordOpening::Edit(0)).rigidZone[end]; },
             .type =
                 [=](CKovraApp& app, float value) {
                     LinkDraft draft(app, RecordOpening::Edit(0));
                     draft.rigidZone[end] = value;
                     draft.changed = true;
                     return draft.Commit(app.prompter);
                 },
             .stored = [=](const kovra::Model& model) { return model.links.at(0).rigidZones[end]; },
             .otherwise = 0.3F});
    }
    test::CheckUnitEntries(Model("toggle_damper"), entries);
}

TEST(DeviceUnits, AShearElementShowsHoldsAndReadsBackWhatIsTyped) {
    test::CheckUnitEntries(Model("shear_element_yield"),
                           {FirstEntry("H0", 0, 1, &ShearElementDraft::springHeight, &ShearElementRecord::springHeight,
                                       &kovra::Model::shearElements, 1.2F),
                            FirstEntry("L0", 0, 1, &ShearElementDraft::springDistance,
                                       &ShearElementRecord::springDistance, &kovra::Model::shearElements, 1.5F)});
}

// The isolator stands on its top node alone, so rb, the zone at a base node, is not open.
TEST(DeviceUnits, AnIsolatorShowsHoldsAndReadsBackItsRubberAndItsRigidZone) {
    test::CheckUnitEntries(
        Model("isolator_yield"),
        {FirstEntry("rubber thickness", 0, 1, &IsolatorDraft::thickness, &IsolatorRecord::thickness,
                    &kovra::Model::isolators, 0.2F),
         {.name = "rt",
          .length = 1,
          .shown = [](CKovraApp& app) { return IsolatorDraft(app, RecordOpening::Edit(0)).rt; },
          .type =
              [](CKovraApp& app, float value) {
                  IsolatorDraft draft(app, RecordOpening::Edit(0));
                  draft.rt = value;
                  draft.changed = true;
                  return draft.Commit(app.prompter);
              },
          .stored = [](const kovra::Model& model) { return model.isolators.at(0).rigidZones[kEnd2]; },
          .otherwise = 0.05F}});
}

}  // namespace
}  // namespace kovra::app
