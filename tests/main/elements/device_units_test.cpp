#include <gtest/gtest.h>

#include <optional>

#include "main/elements/damper_draft.h"
#include "main/elements/isolator_draft.h"
#include "main/elements/link_draft.h"
#include "main/elements/panel_draft.h"
#include "main/elements/shear_element_draft.h"
#include "main/elements/spring_draft.h"
#include "main/elements/toggle_draft.h"
#include "main/model/gravity.h"
#include "main_support/device_units_source.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"

// The dialogs of toggles, links, shear elements, isolators, springs, dampers and panels in three unit systems of the
// model: lengths, masses and weights typed are shown, held and read back by KV1 as the same values, and written in
// the units of their sections.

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

/// The devices' portal, in a folder of its own.
std::string DevicesFile(const test::TempFolder& folder) {
    return folder.Write("devices/devices.DAT", test::kDevicesInUnits);
}

/// An entry of the record `index` of a kind, typed into a field of its draft and written behind `key` on the line
/// that begins with `line`, as the `nth` number there.
template <typename Draft, typename Record>
UnitEntry DeviceEntry(std::string name, int force, int length, std::int32_t index, std::function<float&(Draft&)> typed,
                      std::function<float(const kovra::Model&, const Record&)> stored,
                      std::vector<Record> kovra::Model::*records, std::string line, std::string key, int nth = 0) {
    return {.name = std::move(name),
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    Draft draft(app, RecordOpening::Edit(index));
                    return typed(draft);
                },
            .type =
                [=](CKovraApp& app, float value) {
                    Draft draft(app, RecordOpening::Edit(index));
                    typed(draft) = value;
                    draft.changed = true;
                    return draft.Commit(app.prompter);
                },
            .stored = [=](const kovra::Model& model) { return stored(model, (model.*records).at(index)); },
            .written = [=](std::string_view file) { return test::WordValue(file, line, key, nth); }};
}

// The shear spring's split point along its line and its offsets at both ends; the spring at one node, its offset.
TEST(DeviceUnits, SpringsShowHoldReadBackAndWriteTheirSplitPointAndOffsets) {
    using Stored = std::function<float(const kovra::Model&, const SpringRecord&)>;
    const auto spring = [](std::string name, std::int32_t index, std::function<float&(SpringDraft&)> typed,
                           Stored stored, std::string key, int nth) {
        return DeviceEntry<SpringDraft, SpringRecord>(name, 0, 1, index, typed, stored, &kovra::Model::springs,
                                                      "SP" + std::to_string(index + 1) + " ", key, nth);
    };
    const auto offset = [&](std::int32_t index, int end, int axis) {
        return spring(
            "SP" + std::to_string(index + 1) + " offset " + std::to_string(end + 1) + "xyz"[axis], index,
            [=](SpringDraft& d) -> float& { return d.offsets[end][axis]; },
            [=](const kovra::Model& m, const SpringRecord& s) {
                return m.elementData.Read(s).endOffsets.offsets[end][axis];
            },
            "offset(", 3 * end + axis);
    };
    const test::TempFolder folder;
    test::CheckUnitEntries(
        DevicesFile(folder),
        {spring(
             "SP1 location", 0, [](SpringDraft& d) -> float& { return d.shearLocation; },
             [](const kovra::Model& m, const SpringRecord& s) { return m.elementData.Read(s).acrossLine.splitLength; },
             "SL=", 0),
         offset(0, kEnd1, 0), offset(0, kEnd1, 2), offset(0, kEnd2, 2), offset(1, kEnd1, 0), offset(1, kEnd1, 2)},
        test::ThereAndBack::SameValues);
}

// The Voigt damper's offsets, the shear damper's split point, and the masses: one given as a mass (force over
// acceleration, kN·s²/m), one as a weight of the model's gravity.
TEST(DeviceUnits, DampersShowHoldReadBackAndWriteTheirOffsetsSplitPointAndMass) {
    using Stored = std::function<float(const kovra::Model&, const DamperRecord&)>;
    const auto damper = [](std::string name, int force, int length, std::int32_t index,
                           std::function<float&(DamperDraft&)> typed, Stored stored, std::string key, int nth = 0) {
        return DeviceEntry<DamperDraft, DamperRecord>(name, force, length, index, typed, stored, &kovra::Model::dampers,
                                                      "D" + std::to_string(index + 1) + " ", key, nth);
    };
    std::vector<UnitEntry> entries;
    for (int end : kBothEnds) {
        for (int axis : {0, 2}) {
            entries.push_back(damper(
                "D1 offset " + std::to_string(end + 1) + "xyz"[axis], 0, 1, 0,
                [=](DamperDraft& d) -> float& { return d.offsets[end][axis]; },
                [=](const kovra::Model& m, const DamperRecord& r) {
                    return m.elementData.Read(r).endOffsets.offsets[end][axis];
                },
                "offset(", 3 * end + axis));
        }
    }
    entries.push_back(damper(
        "D2 location", 0, 1, 1, [](DamperDraft& d) -> float& { return d.location; },
        [](const kovra::Model& m, const DamperRecord& r) { return m.elementData.Read(r).acrossLine.splitLength; },
        "SL="));
    entries.push_back(damper(
        "D3 mass", 1, -1, 2, [](DamperDraft& d) -> float& { return d.mass; },
        [](const kovra::Model&, const DamperRecord& r) { return r.mass; }, "M="));
    entries.push_back(damper(
        "D4 weight", 1, 0, 3, [](DamperDraft& d) -> float& { return d.mass; },
        [](const kovra::Model& m, const DamperRecord& r) {
            return static_cast<float>(r.mass * double{EffectiveGravity(m.header)});
        },
        "W="));
    const test::TempFolder folder;
    test::CheckUnitEntries(DevicesFile(folder), entries, test::ThereAndBack::SameValues);
}

// The panel section names its own units, which a change of the model's leaves: its values are written in kN and m.
TEST(DeviceUnits, APanelShowsHoldsReadsBackAndWritesItsSizeAndOffset) {
    std::vector<UnitEntry> entries;
    for (int axis = 0; axis < 3; ++axis) {
        const std::string xyz(1, "xyz"[axis]);
        UnitEntry size = DeviceEntry<PanelDraft, PanelRecord>(
            "panel size " + xyz, 0, 1, 0, [=](PanelDraft& d) -> float& { return d.size[axis]; },
            [=](const kovra::Model&, const PanelRecord& p) { return p.size[axis]; }, &kovra::Model::panels, "N2 ", "D(",
            axis);
        UnitEntry offset = DeviceEntry<PanelDraft, PanelRecord>(
            "panel offset " + xyz, 0, 1, 0, [=](PanelDraft& d) -> float& { return d.offset[axis]; },
            [=](const kovra::Model&, const PanelRecord& p) { return p.offset[axis]; }, &kovra::Model::panels, "N2 ",
            "offset(", axis);
        // Within half the size, so that the node stays in the panel.
        offset.otherwise = 0.02F;
        for (UnitEntry* entry : {&size, &offset}) {
            entry->fileUnits = kKilonewtonMetre;
            entries.push_back(std::move(*entry));
        }
    }
    const test::TempFolder folder;
    test::CheckUnitEntries(DevicesFile(folder), entries, test::ThereAndBack::SameValues);
}

// A cable's length is its nodes' business: from N4 (4, 0, 0) to N2 (0, 0, 3) it is 5 m in every system.
TEST(DeviceUnits, ACableHoldsItsLengthInTheModelsUnits) {
    const test::TempFolder folder;
    const std::string path = DevicesFile(folder);
    for (const UnitPair units : test::kUnitSystems) {
        SCOPED_TRACE(test::UnitSystemName(units));
        test::TestApp app;
        ASSERT_TRUE(test::OpenInUnits(app, path, units)) << app.Log();
        const double metres = units.length == kMillimetre ? 0.001 : units.length == kCentimetre ? 0.01 : 1;
        EXPECT_FLOAT_EQ(app->store.model.cables.at(0).length, static_cast<float>(5 / metres));
    }
}

}  // namespace
}  // namespace kovra::app
