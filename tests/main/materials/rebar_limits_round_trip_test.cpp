#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/materials/bar_dialog_drafts.h"
#include "main/model/model_edits.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "shared/names/material_names.h"
#include "shared/section/material_lookup.h"
#include "shared/text/number_text.h"
#include "support/files.h"

// The limits of the rebar dialog, found by probing its own check entry by entry on the sample's bars: a value just
// inside a limit is kept as typed and read from the source file by KV1 without a word and unchanged; a value just
// outside is not kept by the dialog.

namespace kovra::app {
namespace {

using ui::CommitResult;

std::vector<float> Probes(float own) {
    return test::SignedProbes({0, 1e-3F, 0.01F, 0.1F, 1, 10, 100, 1000, 1e4F, 1e5F}, own,
                              {0.01F, 0.1F, 0.5F, 0.9F, 1.1F, 2.0F, 10.0F});
}

struct Entry {
    const char* name;
    float RebarDraft::*value;
};

constexpr Entry kEntries[]{
    {"diameter", &RebarDraft::diameter}, {"area", &RebarDraft::area}, {"unit weight", &RebarDraft::unitWeight}};

/// Typing into one entry of a bar's dialog and pressing OK.
class Probe {
public:
    Probe(CKovraApp& app, int slot, RebarRecord base) : app_(app), slot_(slot), base_(base) {}

    RebarDraft Open() const { return RebarDraft(app_, {slot_, SlotMode::Edit}, base_); }

    /// Kept: written as typed, the other entries as they were shown; the record written is returned in `stored`.
    bool Keeps(const Entry& entry, float value, RebarRecord* stored = nullptr) const {
        RebarDraft draft = Open();
        draft.*entry.value = value;
        draft.changed = true;
        if (draft.Commit() != CommitResult::Written) return false;
        RebarDraft shown(app_, {slot_, SlotMode::Edit}, draft.Result());
        for (const Entry& other : kEntries) {
            if (shown.*other.value != draft.*other.value) return false;
        }
        if (stored) *stored = draft.Result();
        return true;
    }

private:
    CKovraApp& app_;
    int slot_;
    RebarRecord base_;
};

struct Case {
    std::string id;
    std::string what;
    RebarRecord record;
};

TEST(RebarLimitsRoundTrip, JustInsideEveryLimitIsReadAsTyped) {
    std::ifstream file(test::SourcePath("data/Sample/Sample_S12.DAT"));
    std::ostringstream source;
    source << file.rdbuf();
    test::TestApp app;
    ASSERT_FALSE(app.Open("Sample", source.str()).empty()) << app.Log();
    ASSERT_TRUE(app->Header().Has(StatusFlag::MaterialPart));
    const auto bars = app->store.Table().Rebars();
    ASSERT_FALSE(bars.empty());

    std::vector<Case> cases;
    int limits = 0;
    for (int slot = 0; slot < static_cast<int>(bars.size()); ++slot) {
        const Probe probe(*app, slot, bars[static_cast<std::size_t>(slot)]);
        const RebarDraft shown = probe.Open();
        for (const Entry& entry : kEntries) {
            const test::LimitMap map =
                test::MapLimits([&](float value) { return probe.Keeps(entry, value); }, Probes(shown.*entry.value));
            for (const test::Limit& limit : map.limits) {
                ++limits;
                RebarRecord stored;
                ASSERT_TRUE(probe.Keeps(entry, limit.inside, &stored));
                const std::string id = "CD" + std::to_string(10000 + cases.size());
                stored.name.Assign(id, kRebarIdLength);
                cases.push_back({id, std::string(entry.name) + " " + FormatNumber(limit.inside), stored});
            }
        }
    }
    std::cout << limits << " limits of the rebar dialog over " << bars.size() << " bars\n";
    // A sign is not a limit: the dialog keeps the magnitude, as the bar's size has no direction.
    EXPECT_GT(limits, 0);

    MT_table& table = app->store.Table();
    for (const Case& c : cases) InsertRebarRecord(table, table.head.rebarCount, c.record);
    EditModel(app->store, [](Model&) {});
    ASSERT_TRUE(test::SaveAndReopen(app));
    const std::string log = app.Log();
    const auto read = app->store.Table().Rebars();
    for (const Case& c : cases) {
        const auto bar = std::ranges::find_if(read, [&](const RebarRecord& r) { return r.name.Text() == c.id; });
        if (bar == read.end()) {
            ADD_FAILURE() << c.id << ' ' << c.what << ": refused";
            continue;
        }
        for (const std::string& line : test::LinesNaming(log, c.id))
            ADD_FAILURE() << c.id << ' ' << c.what << ": " << line;
        EXPECT_PRED2(test::Near, c.record.diameter, bar->diameter) << c.id << ' ' << c.what;
        EXPECT_PRED2(test::Near, c.record.area, bar->area) << c.id << ' ' << c.what;
        EXPECT_PRED2(test::Near, c.record.unitWeight, bar->unitWeight) << c.id << ' ' << c.what;
    }
}

}  // namespace
}  // namespace kovra::app
