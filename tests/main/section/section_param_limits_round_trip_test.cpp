#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/section/section_editor.h"
#include "main/section/section_param_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "shared/text/number_text.h"

// The limits of the section parameters dialog, found by probing its own check factor by factor on the first section
// of each sample and verification model: a value just inside a limit, and the farthest value kept, is stored as typed
// and read from the source file by KV1 without a word about the section and unchanged; a value just outside is not
// stored as typed.

namespace kovra::app {
namespace {

namespace fs = std::filesystem;

std::vector<float> Probes() {
    return test::SignedProbes(
        {0, 1e-3F, 0.005F, 0.01F, 0.05F, 0.1F, 0.2F, 0.3F, 0.35F, 0.5F, 0.9F, 0.95F, 1, 1.5F, 2, 5, 10, 100});
}

/// A factor of the dialog: where it is typed, where it is stored, and the box it needs.
struct Entry {
    const char* name;
    float SectionParamDraft::*typed;
    float SectionRecord::*stored;
    bool SectionParamDraft::*box = nullptr;
};

constexpr Entry kEntries[]{
    {"kf", &SectionParamDraft::kf, &SectionRecord::kf},
    {"ks", &SectionParamDraft::ks, &SectionRecord::ks},
    {"ka", &SectionParamDraft::ka, &SectionRecord::ka},
    {"kj", &SectionParamDraft::kj, &SectionRecord::kj},
    {"relative pz", &SectionParamDraft::pz, &SectionRecord::pz, &SectionParamDraft::pzRelative},
    {"sr", &SectionParamDraft::sr, &SectionRecord::sr, &SectionParamDraft::srGiven},
};

/// The factor as the record holds it: a reduction factor of 1 is stored as 0.
float AsStored(const Entry& entry, float value) {
    return entry.box == nullptr && value == 1 ? 0 : value;
}

/// The dialog on the section with the value typed; the record written, or none.
std::optional<SectionRecord> Commit(CKovraApp& app, std::size_t s, const Entry& entry, float value) {
    const Section& section = app.store.model.sectionData.sections[s];
    SectionParamDraft draft(app.store.model, section);
    // Only a stiffness that is not specified is reduced.
    draft.stiffness.fill("");
    if (entry.box) draft.*entry.box = true;
    draft.*entry.typed = value;
    SectionRecord record = section;
    if (draft.Commit(record).kind != SectionParamDraft::Result::Kind::Written) return std::nullopt;
    return record;
}

bool Keeps(CKovraApp& app, std::size_t s, const Entry& entry, float value) {
    const auto record = Commit(app, s, entry, value);
    return record && (*record).*entry.stored == AsStored(entry, value);
}

struct Case {
    std::string file;
    Entry entry;
    float value;
};

TEST(SectionParamLimitsRoundTrip, JustInsideEveryLimitIsReadAsTyped) {
    std::vector<Case> cases;
    for (const std::string& file : test::AreaModelFiles()) {
        test::TestApp app;
        if (!test::OpenCopyRead(app, file) || app->store.model.sectionData.sections.empty()) continue;
        for (const Entry& entry : kEntries) {
            const test::LimitMap map =
                test::MapLimits([&](float value) { return Keeps(*app, 0, entry, value); }, Probes(), 1e-3);
            const std::vector<float>& probes = map.probes;
            const std::vector<bool>& kept = map.kept;
            // The farthest values kept on either side: a limit that only KV1 has shows there.
            const auto first = std::ranges::find(kept, true);
            const auto last = std::ranges::find(kept.rbegin(), kept.rend(), true);
            if (first != kept.end()) {
                cases.push_back({file, entry, probes[static_cast<std::size_t>(first - kept.begin())]});
                cases.push_back({file, entry, probes[static_cast<std::size_t>(kept.rend() - last - 1)]});
            }
            for (const test::Limit& limit : map.limits) cases.push_back({file, entry, limit.inside});
        }
    }
    std::cout << cases.size() << " cases at the limits of the section parameters dialog and at its farthest probes\n";
    // The reduction factors reach from 0.1 to 5 on either side, and 0 stands for 1.
    EXPECT_GE(cases.size(), 4u);

    for (const Case& c : cases) {
        const std::string what =
            fs::path(c.file).filename().string() + " " + c.entry.name + " " + FormatNumber(c.value);
        test::TestApp app;
        ASSERT_TRUE(test::OpenCopyRead(app, c.file)) << what;
        const Section& section = app->store.model.sectionData.sections[0];
        const std::string name(section.name.View());
        const auto record = Commit(*app, 0, c.entry, c.value);
        ASSERT_TRUE(record) << what;
        SectionEditor editor(app->store, name);
        editor.ReplaceHead(*record, true);
        const std::size_t logged = app.Log().size();
        ASSERT_TRUE(test::SaveAndReopen(app)) << what;
        for (const std::string& line :
             test::FindingsNaming(app.Log().substr(std::min(logged, app.Log().size())), name)) {
            ADD_FAILURE() << what << ": " << line;
        }
        const Section& back = app->store.model.sectionData.sections[0];
        EXPECT_NEAR(back.*c.entry.stored, AsStored(c.entry, c.value), 2e-5) << what;
    }
}

}  // namespace
}  // namespace kovra::app
