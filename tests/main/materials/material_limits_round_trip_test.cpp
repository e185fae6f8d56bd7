#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/materials/material_dialog_drafts.h"
#include "main/model/model_edits.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "shared/names/material_names.h"
#include "shared/section/material_lookup.h"
#include "shared/text/number_text.h"
#include "support/files.h"

// The limits of the concrete and steel dialogs, found by probing their own checks entry by entry, of every material
// model: a value just inside a limit is kept as typed by the dialog and read from the source file by KV1 without a
// word and unchanged; a value just outside is not kept by the dialog, and where the dialog takes the limit in its
// place, KV1 reading it from the file takes the limit too or says that it modified it.

namespace kovra::app {
namespace {

using enum HdModel;
using ui::CommitResult;

using test::AsWritten;

/// Both signs of the magnitudes that the checks name, and multiples of the entry's own value.
std::vector<float> Probes(float own) {
    return test::SignedProbes(
        {0, 1e-4F, 1e-3F, 0.002F, 0.005F, 0.01F, 0.05F, 0.1F, 0.2F, 0.25F, 0.3F, 0.5F, 0.75F, 0.8F, 0.9F,
         1, 1.1F,  1.5F,  2,      3,      5,     10,    20,   50,   100,   1000, 1e4F, 1e5F,  1e6F},
        own, {0.005F, 0.01F, 0.02F, 0.1F, 0.5F, 0.9F, 1.1F, 2.0F, 10.0F, 50.0F, 100.0F, 200.0F});
}

/// An entry of a dialog, with the condition under which it is enabled.
template <typename Draft, typename Values>
struct Entry {
    const char* name;
    float Values::*value;
    std::function<bool(const Draft&)> enabled = [](const Draft&) { return true; };
};

using ConcreteEntry = Entry<ConcreteDraft, ConcreteValues>;
using SteelEntry = Entry<SteelDraft, SteelValues>;

const std::vector<ConcreteEntry>& ConcreteEntries() {
    using V = ConcreteValues;
    using D = ConcreteDraft;
    static const std::vector<ConcreteEntry> entries{
        {"Ec", &V::Ec},
        {"Gc", &V::Gc},
        {"Sc", &V::Sc},
        {"e0", &V::e0, [](const D& d) { return d.PeakStrainEnabled(); }},
        {"v", &V::v, [](const D& d) { return d.NuEnabled(); }},
        {"St", &V::St},
        {"t0", &V::t0},
        {"r", &V::r},
        {"u", &V::u},
        {"rc", &V::rc},
        {"uc", &V::uc},
        {"tc", &V::tc, [](const D& d) { return d.CrackParametersEnabled(); }},
        {"tu", &V::tu, [](const D& d) { return d.CrackParametersEnabled(); }},
        {"p1", &V::p1, [](const D& d) { return d.CrackParametersEnabled(); }},
        {"p2", &V::p2, [](const D& d) { return d.GammaEnabled(); }},
    };
    return entries;
}

const std::vector<SteelEntry>& SteelEntries() {
    using V = SteelValues;
    using D = SteelDraft;
    const auto compression = [](const D& d) { return d.CompressionEnabled(); };
    const auto tension = [](const D& d) { return d.TensionEnabled(); };
    static const std::vector<SteelEntry> entries{
        {"Es", &V::Es},
        {"Gs", &V::Gs},
        {"Ss", &V::Ss},
        {"Sy", &V::Sy, compression},
        {"Sy'", &V::SyT, tension},
        {"B", &V::B, [](const D& d) { return d.BetaEnabled() && d.CompressionEnabled(); }},
        {"B'", &V::BT, [](const D& d) { return d.BetaEnabled() && d.TensionEnabled(); }},
        {"h", &V::h, [](const D& d) { return d.HardeningEnabled(); }},
        {"h'", &V::hT, [](const D& d) { return d.HardeningTensionEnabled(); }},
        {"v", &V::v, compression},
        {"v'", &V::vT, tension},
        {"k", &V::k, compression},
        {"k'", &V::kT, tension},
        {"p1", &V::p1, [](const D& d) { return d.P1Enabled(); }},
        {"p2", &V::p2, [](const D& d) { return d.P2Enabled(); }},
        {"p3", &V::p3, [](const D& d) { return d.P3Enabled(); }},
    };
    return entries;
}

/// Typing into one entry of a record's dialog and pressing OK.
template <typename Draft>
class Probe {
public:
    Probe(CKovraApp& app, test::ScriptedPrompter& user, int slot, MaterialRecord base)
        : app_(app), user_(user), slot_(slot), base_(std::move(base)) {}

    Draft Open() const { return Draft(app_, {slot_, SlotMode::Edit}, base_); }

    /// Kept as typed, with no question; the record written is returned in `stored`.
    template <typename Values>
    bool Keeps(float Values::*entry, float value, MaterialRecord* stored = nullptr) const {
        Draft draft = Open();
        draft.values.*entry = value;
        draft.changed = true;
        const auto typed = draft.values;
        const std::size_t asked = user_.texts.size();
        user_.answers.clear();
        if (draft.Commit() != CommitResult::Written || user_.texts.size() != asked) return false;
        if (std::memcmp(&typed, &draft.values, sizeof typed) != 0) return false;
        if (stored) *stored = draft.Result();
        return true;
    }

    /// The value that the dialog holds for the one typed, once its findings are kept, and whether it is stored so.
    template <typename Values>
    std::pair<float, bool> HeldFor(float Values::*entry, float value) const {
        Draft draft = Open();
        draft.values.*entry = value;
        draft.changed = true;
        user_.answers = {ui::Answer::Yes};
        const bool written = draft.Commit() == CommitResult::Written;
        user_.answers.clear();
        return {draft.values.*entry, written};
    }

    /// The record `inside`, named `name`, with the entry at `value` beyond the dialog's limit, as the dialog stores
    /// the entry unchecked: what a source file that gives that value holds.
    template <typename Values>
    MaterialRecord StoredBeyond(const MaterialRecord& inside, const std::string& name, float Values::*entry,
                                float value) const {
        Draft draft(app_, {slot_, SlotMode::Edit}, inside);
        draft.id = name;
        draft.values.*entry = value;
        draft.Store();
        return draft.Result();
    }

private:
    CKovraApp& app_;
    test::ScriptedPrompter& user_;
    int slot_;
    MaterialRecord base_;
};

struct Case {
    std::string name;
    std::string what;
    MaterialRecord record;
    bool beyond = false;  ///< the value just outside the limit, which the dialog does not keep
    std::function<float(const MaterialRecord&)> entry = {};  ///< the entry's value as the dialog shows a record
    float limit = 0;  ///< the value that the dialog takes in place of the one beyond
};

/// The limits beyond which the dialog replaces a value that KV1 takes, by their different rules: SR3's β, which the
/// dialog holds within ±0.2 and KV1 takes down to -1; the strain ratio κ of the ultimate point of SSC and SST, which
/// the dialog holds to 1000 and KV1 does not bound; the end u (uc) of a concrete's softening, which the dialog puts
/// no nearer than 2 - r (3 - rc, confined) and KV1 not at all; the stress ratio rc of the confined concrete's
/// softening, which the dialog holds no lower than the unconfined r and KV1 does not compare with it. What the dialog
/// keeps, KV1 keeps, so no user is misled.
bool StricterInTheDialog(const std::string& what) {
    constexpr std::string_view kLimits[] = {"SR3 B -0.20001", "SR3 B' -0.20001", "SSC k 1000.1", "SST k' 1000.1"};
    const std::string_view entry = std::string_view(what).substr(4);
    const bool softening =
        what.starts_with('C') && (entry.starts_with("u ") || entry.starts_with("uc ") || entry.starts_with("rc "));
    return softening || std::ranges::find(kLimits, what) != std::end(kLimits);
}

/// The records of the kind's every model, each entry just inside each of its limits, as the dialog writes them.
template <typename Draft, typename Values>
void AddCases(test::TestApp& app, char kind, const std::vector<Entry<Draft, Values>>& entries, std::vector<Case>& cases,
              int& limits) {
    const auto& materials = app->store.Table().materials;
    const auto first = std::ranges::find(materials, kind, &MaterialRecord::KindLetter);
    ASSERT_NE(first, materials.end());
    const MaterialRecord& sample = *first;
    // The slot is the record's place in the whole table.
    const int slot = static_cast<int>(first - materials.begin());
    Draft opened(*app, {slot, SlotMode::Edit}, sample);
    for (int m = 0; m < static_cast<int>(opened.ModelCodes().size()); ++m) {
        const std::string code = opened.ModelCodes()[static_cast<std::size_t>(m)];
        // The sample's record switched to the model, its findings kept, and its entries as the file carries them.
        Draft switched(*app, {slot, SlotMode::Edit}, sample);
        switched.ChangeModel(m);
        switched.changed = true;
        app.user.answers = {ui::Answer::Yes};
        if (switched.Commit() != CommitResult::Written) {
            ADD_FAILURE() << code << ": the sample's values are not accepted " << switched.message << ' '
                          << app.LastQuestion();
            continue;
        }
        Draft written(*app, {slot, SlotMode::Edit}, switched.Result());
        for (const auto& entry : entries) written.values.*entry.value = AsWritten(written.values.*entry.value);
        written.changed = true;
        app.user.answers = {ui::Answer::Yes};
        ASSERT_EQ(written.Commit(), CommitResult::Written) << code;
        const Probe<Draft> probe(*app, app.user, slot, written.Result());
        const Draft shown = probe.Open();
        for (const auto& entry : entries) {
            if (!entry.enabled(shown)) continue;
            const float own = shown.values.*entry.value;
            const test::LimitMap map =
                test::MapLimits([&](float value) { return probe.Keeps(entry.value, value); }, Probes(own));
            for (const test::Limit& limit : map.limits) {
                ++limits;
                MaterialRecord stored;
                ASSERT_TRUE(probe.Keeps(entry.value, limit.inside, &stored));
                const std::string name = std::string(1, kind) + "-" + std::to_string(10000 + cases.size());
                stored.name.Assign(name, kMaterialIdLength);
                cases.push_back({name, code + " " + entry.name + " " + FormatNumber(limit.inside), stored});
                // The same record with the value just outside, as a file may give it, where the dialog replaces it by
                // the limit rather than warns of it or takes 0 for a value not given.
                const auto [held, stays] = probe.HeldFor(entry.value, limit.outside);
                if (limit.outside == 0 || !stays || held == limit.outside || !test::Near(held, limit.inside)) continue;
                const std::string beyondName = std::string(1, kind) + "-" + std::to_string(10000 + cases.size());
                const auto entryOf = [&app, slot, field = entry.value](const MaterialRecord& record) {
                    return Draft(*app, {slot, SlotMode::Edit}, record).values.*field;
                };
                const MaterialRecord beyond = probe.StoredBeyond(stored, beyondName, entry.value, limit.outside);
                if (!test::Near(entryOf(beyond), limit.outside)) {
                    ADD_FAILURE() << code << ' ' << entry.name << ": the value beyond the limit, " << limit.outside
                                  << ", has no place in the record";
                    continue;
                }
                cases.push_back({beyondName, code + " " + entry.name + " " + FormatNumber(limit.outside), beyond, true,
                                 entryOf, held});
            }
        }
    }
}

/// The end of the tension curve means nothing, and is not written, without a tension strength.
bool Unused(const ConcreteDraft& draft, std::string_view entry) {
    return entry == "t0" && draft.values.St == 0;
}
bool Unused(const SteelDraft&, std::string_view) {
    return false;
}

template <typename Draft, typename Values>
void ExpectSameEntries(test::TestApp& app, const MaterialRecord& typed, const MaterialRecord& read,
                       const std::vector<Entry<Draft, Values>>& entries, const std::string& what) {
    const auto& materials = app->store.Table().materials;
    const int slot = static_cast<int>(std::ranges::find(materials, typed.KindLetter(), &MaterialRecord::KindLetter) -
                                      materials.begin());
    const Draft a(*app, {slot, SlotMode::Edit}, typed), b(*app, {slot, SlotMode::Edit}, read);
    EXPECT_EQ(a.Model(), b.Model()) << what;
    for (const auto& entry : entries) {
        if (!entry.enabled(a) || Unused(a, entry.name)) continue;
        EXPECT_PRED2(test::Near, a.values.*entry.value, b.values.*entry.value) << what << ": " << entry.name;
    }
}

TEST(MaterialLimitsRoundTrip, JustInsideEveryLimitIsReadAsTyped) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("Sample", test::WithOneSidedSteels()).empty()) << app.Log();
    std::vector<Case> cases;
    int limits = 0;
    AddCases(app, kConcreteLetter, ConcreteEntries(), cases, limits);
    AddCases(app, kSteelLetter, SteelEntries(), cases, limits);
    std::cout << limits << " limits of the material dialogs\n";

    MT_table& table = app->store.Table();
    for (const Case& c : cases) InsertMaterialRecord(table, table.head.materialCount, c.record);
    EditModel(app->store, [](Model&) {});
    ASSERT_TRUE(test::SaveAndReopen(app));
    const std::string log = app.Log();
    int beyond = 0;
    for (const Case& c : cases) {
        const auto& materials = app->store.Table().materials;
        const auto read =
            std::ranges::find_if(materials, [&](const MaterialRecord& m) { return m.name.Text() == c.name; });
        if (c.beyond) {
            // Beyond the limit KV1 refuses the value, says that it modified it, or takes the limit, as the dialog does.
            ++beyond;
            const bool silent = read != materials.end() && test::LinesNaming(log, c.name).empty();
            const float taken = silent ? c.entry(*read) : 0;
            const bool asWritten = silent && taken == c.entry(c.record);
            if (asWritten != StricterInTheDialog(c.what)) {
                ADD_FAILURE() << c.name << ' ' << c.what << (asWritten ? ": read as written" : ": refused by KV1 too");
            } else if (silent && !asWritten && !test::Near(taken, c.limit)) {
                ADD_FAILURE() << c.name << ' ' << c.what << ": read as " << taken << " without a word, not as "
                              << c.limit << " as the dialog takes it";
            }
            continue;
        }
        if (read == materials.end()) {
            ADD_FAILURE() << c.name << ' ' << c.what << ": refused";
            continue;
        }
        for (const std::string& line : test::LinesNaming(log, c.name))
            ADD_FAILURE() << c.name << ' ' << c.what << ": " << line;
        if (c.record.KindLetter() == kConcreteLetter) {
            ExpectSameEntries(app, c.record, *read, ConcreteEntries(), c.name + ' ' + c.what);
        } else {
            ExpectSameEntries(app, c.record, *read, SteelEntries(), c.name + ' ' + c.what);
        }
    }
    std::cout << beyond << " of them also just outside, through KV1\n";
}

}  // namespace
}  // namespace kovra::app
