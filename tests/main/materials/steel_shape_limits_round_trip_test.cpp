#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>

#include "kv1/run/sample_sources.h"
#include "main/materials/bar_dialog_drafts.h"
#include "main/materials/material_files.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "shared/names/material_names.h"
#include "shared/section/material_lookup.h"
#include "shared/section/section_lookup.h"
#include "shared/text/number_text.h"

// The limits of the structural steel dialog, found by probing its own check entry by entry on a rolled shape of each
// kind of the system table: a value just inside a limit is kept as typed, and a section made of the shape is read by
// KV1 without a word; a value just outside is not kept by the dialog.

namespace kovra::app {
namespace {

using ui::CommitResult;

std::vector<float> Probes(float own) {
    return test::SignedProbes({0, 1e-3F, 0.01F, 0.1F, 1, 10, 100, 1000, 1e4F, 1e5F, 1e7F}, own,
                              {0.01F, 0.1F, 0.5F, 0.9F, 1.1F, 2.0F, 10.0F});
}

struct Entry {
    const char* name;
    float SteelShapeDraft::*value;
};

constexpr Entry kEntries[]{{"B", &SteelShapeDraft::B},   {"H", &SteelShapeDraft::H},   {"tf", &SteelShapeDraft::tf},
                           {"tw", &SteelShapeDraft::tw}, {"r", &SteelShapeDraft::r},   {"w", &SteelShapeDraft::w},
                           {"A", &SteelShapeDraft::A},   {"Ix", &SteelShapeDraft::Ix}, {"Iy", &SteelShapeDraft::Iy},
                           {"x0", &SteelShapeDraft::x0}, {"y0", &SteelShapeDraft::y0}};

bool Enabled(const SteelShapeDraft& draft, const Entry& entry) {
    const std::string_view name = entry.name;
    if (name == "tw") return draft.WebEnabled();
    if (name == "x0") return draft.CentroidXEnabled();
    if (name == "y0") return draft.CentroidYEnabled();
    return true;
}

/// Typing into one entry of a shape's dialog and pressing OK.
class Probe {
public:
    Probe(CKovraApp& app, int slot) : app_(app), slot_(slot), base_(app.store.Table().steelShapes[slot]) {}

    SteelShapeDraft Open() const { return SteelShapeDraft(app_, {slot_, SlotMode::Edit}, base_); }

    /// Kept: written as typed, with the other entries as they were shown; the record written is given in `stored`.
    bool Keeps(const Entry& entry, float value, SteelShapeRecord* stored = nullptr,
               std::string* message = nullptr) const {
        SteelShapeDraft draft = Open();
        draft.*entry.value = value;
        draft.changed = true;
        const CommitResult result = draft.Commit();
        if (message) *message = draft.message;
        if (result != CommitResult::Written) return false;
        const SteelShapeDraft shown(app_, {slot_, SlotMode::Edit}, draft.Result());
        for (const Entry& other : kEntries) {
            if (Enabled(shown, other) && shown.*other.value != draft.*other.value) return false;
        }
        if (stored) *stored = draft.Result();
        return true;
    }

private:
    CKovraApp& app_;
    int slot_;
    SteelShapeRecord base_;
};

/// The steel that the sections' shapes are made of.
constexpr std::string_view kMaterials =
    "//material property, unit(N mm)\nSM345 SS3 200000 T(345 0 1 0.01) P(0 0.2 0.5)\n";

struct Case {
    std::string shape;    ///< the name of the shape in the table
    std::string section;  ///< of the section made of it
    std::string what;
    SteelShapeRecord record;
};

TEST(SteelShapeLimitsRoundTrip, JustInsideEveryLimitIsReadAsTyped) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("P", kv1::test::kPortal).empty()) << app.Log();
    // A shape of each kind: the table's first, and where the table has none of a kind, a copy of its first renamed.
    MT_table& table = app->store.Table();
    ASSERT_GT(table.head.steelShapeCount, 0);
    std::map<char, int> slots;
    for (int slot = 0; slot < table.head.steelShapeCount; ++slot) {
        slots.emplace(table.steelShapes[slot].name.View().at(1), slot);
    }
    for (const char letter : std::string_view("CDHILQ")) {
        if (slots.contains(letter)) continue;
        SteelShapeRecord shape = table.steelShapes[0];
        shape.name.Assign(std::string("T") + letter + "100", kSteelShapeNameLength);
        slots.emplace(letter, table.head.steelShapeCount);
        InsertSteelShapeRecord(table, table.head.steelShapeCount, shape);
    }

    std::vector<Case> cases;
    int limits = 0, silent = 0;
    for (const auto& [letter, slot] : slots) {
        const Probe probe(*app, slot);
        const SteelShapeDraft shown = probe.Open();
        for (const Entry& entry : kEntries) {
            if (!Enabled(shown, entry)) continue;
            const test::LimitMap map =
                test::MapLimits([&](float value) { return probe.Keeps(entry, value); }, Probes(shown.*entry.value));
            for (const test::Limit& limit : map.limits) {
                ++limits;
                std::string message;
                probe.Keeps(entry, limit.outside, nullptr, &message);
                silent += message.empty();
                SteelShapeRecord stored;
                ASSERT_TRUE(probe.Keeps(entry, limit.inside, &stored));
                const std::string number = std::to_string(10000 + cases.size());
                stored.name.Assign(std::string("X") + letter + number, kSteelShapeNameLength);
                cases.push_back({std::string(stored.name.View()), "SA" + number,
                                 std::string(1, letter) + " " + entry.name + " inside " + FormatNumber(limit.inside),
                                 stored});
            }
        }
    }
    std::cout << limits << " limits of the structural steel dialog over " << slots.size() << " shapes (" << silent
              << " passed without a message)\n";
    EXPECT_GT(limits, 0);

    // Each kept shape in the system table, and a section of it in the model.
    for (const Case& c : cases) InsertSteelShapeRecord(table, table.head.steelShapeCount, c.record);
    ASSERT_TRUE(WriteMaterialTable(*app));
    std::string sections = std::string(kMaterials) + "//member section, unit(N mm)\n";
    for (const Case& c : cases) sections += c.section + "\n" + c.shape + " SM345\n";
    ASSERT_FALSE(app.Open("Q", kv1::test::PortalWith(sections)).empty()) << app.Log();
    const std::string log = app.Log();
    const Model& model = app->store.model;
    for (const Case& c : cases) {
        const std::string what = c.shape + " " + c.what;
        for (const std::string& line : test::FindingsNamingUnusedSection(log, c.section)) {
            ADD_FAILURE() << what << ": " << line;
        }
        const std::int32_t offset = SectionOffsetByName(model.sectionData, c.section);
        if (offset < 0) {
            ADD_FAILURE() << what << ": the section is refused";
            continue;
        }
        const Section& section = model.sectionData.At(offset);
        EXPECT_EQ(section.areas.size(), 1u) << what;
        // Analysed: the steel of the shape gives the section its axial stiffness.
        EXPECT_GT(section.totalEA, 0) << what;
        const auto read = FindSteelShape(app->store.Table(), c.shape);
        ASSERT_TRUE(read) << what;
        const SteelShapeRecord& back = app->store.Table().steelShapes[*read];
        EXPECT_EQ(std::memcmp(&back, &c.record, sizeof back), 0) << what << ": the table holds another record";
    }
}

}  // namespace
}  // namespace kovra::app
