/*
 * Brackets the values at which the bar dialog changes its answer, then sends the last accepted
 * ones through the source file and back. For each bar of the sample, `Probes` gives ordered trial
 * values, `Probe` commits each on a fresh draft, and a change of answer between neighbours is
 * narrowed by bisection. The accepted side of each limit becomes a bar with an id of its own. All
 * these bars are saved and read in one pass, so the id is what ties a log line or a bar read back
 * to its case.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <numeric>
#include <set>
#include <sstream>

#include "main/model/model_edits.h"
#include "main/project/bar_dialog_drafts.h"
#include "main/project/commands.h"
#include "main/project/source_files.h"
#include "main_support/test_app.h"
#include "main_support/typed_number.h"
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

using test::AsWritten;
using test::TypedNear;

// The set sorts the values and drops duplicates, which the search relies on because it compares
// neighbours only; 0 and -0 compare equal and leave one entry. Multiples of `own` put trials close
// to the value in use: 200 gives about 180 and 220 among others.
std::vector<float> Probes(float own) {
    static constexpr float kMagnitudes[]{0, 1e-3F, 0.01F, 0.1F, 1, 10, 100, 1000, 1e4F, 1e5F};
    std::set<float> values;
    for (float m : kMagnitudes) values.insert({m, -m});
    for (float k : {0.01F, 0.1F, 0.5F, 0.9F, 1.1F, 2.0F, 10.0F}) {
        values.insert({AsWritten(own * k), AsWritten(-own * k)});
    }
    return {values.begin(), values.end()};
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
        // Each trial starts from the unchanged base record, so no value carries over from the one
        // before. The field is set directly, hence `changed` is set by hand.
        RebarDraft draft = Open();
        draft.*entry.value = value;
        draft.changed = true;
        if (draft.Commit() != CommitResult::Written) return false;
        // A written result is not enough: the record is opened again and every entry compared
        // exactly, the typed one included, so a value altered on its way into the record counts as
        // not kept.
        RebarDraft shown(app_, {slot_, SlotMode::Edit}, draft.Result());
        for (const Entry& other : kEntries) {
            if (shown.*other.value != draft.*other.value) return false;
        }
        if (stored) *stored = draft.Result();
        return true;
    }

    // One search serves both sides of a limit: `kept` says whether the number sought must be
    // accepted or refused. The result is empty if no such number is found.
    std::optional<float> Typed(const Entry& entry, float from, float towards, bool kept) const {
        return TypedNear(from, towards, 1e-4, [&](float value) { return Keeps(entry, value) == kept; });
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

// An id followed by a letter or digit belongs to a longer word and is passed over: CD10001 does
// not match in CD100012.
std::vector<std::string> LinesNaming(const std::string& log, const std::string& id) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(id);
        if (at == std::string::npos) continue;
        const auto after = at + id.size();
        if (after < line.size() && std::isalnum(static_cast<unsigned char>(line[after]))) continue;
        lines.push_back(line);
    }
    return lines;
}

// The tolerance is relative above 1 and absolute below it: 0.01 for a value of 500, 2e-5 for 0.3.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 2e-5F * std::max(1.0F, std::fabs(a));
}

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
            const std::vector<float> probes = Probes(shown.*entry.value);
            std::vector<bool> kept;
            for (float value : probes) kept.push_back(probe.Keeps(entry, value));
            for (std::size_t i = 1; i < probes.size(); ++i) {
                if (kept[i] == kept[i - 1]) continue;
                float inner = kept[i] ? probes[i] : probes[i - 1];
                float outer = kept[i] ? probes[i - 1] : probes[i];
                // `inner` is always a kept value and `outer` a refused one. With 10 kept and 100
                // refused the first middle is 55, which replaces the end that gave the same
                // answer. The loop ends when no float lies between the two, as the midpoint then
                // equals one of them.
                for (;;) {
                    const float middle = std::midpoint(inner, outer);
                    if (middle == inner || middle == outer) break;
                    (probe.Keeps(entry, middle) ? inner : outer) = middle;
                }
                const std::optional<float> inside = probe.Typed(entry, inner, outer, true);
                const std::optional<float> outside = probe.Typed(entry, outer, inner, false);
                if (!inside || !outside) continue;
                ++limits;
                RebarRecord stored;
                // The search returns only the number, so the entry is committed once more to get
                // its record.
                ASSERT_TRUE(probe.Keeps(entry, *inside, &stored));
                // The count of cases so far makes the id unique: CD10000, CD10001 and so on.
                const std::string id = "CD" + std::to_string(10000 + cases.size());
                stored.name.Assign(id, kRebarIdLength);
                cases.push_back({id, std::string(entry.name) + " " + FormatNumber(*inside), stored});
            }
        }
    }
    std::cout << limits << " limits of the rebar dialog over " << bars.size() << " bars\n";
    // A sign is not a limit: the dialog keeps the magnitude, as the bar's size has no direction.
    EXPECT_GT(limits, 0);

    // Inserting at the current count appends, so the sample's own bars keep their slots.
    MT_table& table = app->store.Table();
    for (const Case& c : cases) InsertRebarRecord(table, table.head.rebarCount, c.record);
    EditModel(app->store, [](Model&) {});
    ASSERT_TRUE(SaveSourceData(*app));
    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
    const std::string log = app.Log();
    const auto read = app->store.Table().Rebars();
    for (const Case& c : cases) {
        const auto bar = std::ranges::find_if(read, [&](const RebarRecord& r) { return r.name.Text() == c.id; });
        // A missing bar fails its own case only; the loop goes on to report the others.
        if (bar == read.end()) {
            ADD_FAILURE() << c.id << ' ' << c.what << ": refused";
            continue;
        }
        for (const std::string& line : LinesNaming(log, c.id)) ADD_FAILURE() << c.id << ' ' << c.what << ": " << line;
        EXPECT_PRED2(Near, c.record.diameter, bar->diameter) << c.id << ' ' << c.what;
        EXPECT_PRED2(Near, c.record.area, bar->area) << c.id << ' ' << c.what;
        EXPECT_PRED2(Near, c.record.unitWeight, bar->unitWeight) << c.id << ' ' << c.what;
    }
}

}  // namespace
}  // namespace kovra::app
