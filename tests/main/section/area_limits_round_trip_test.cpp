#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/section/basic_area_draft.h"
#include "main/section/section_editor.h"
#include "main_support/area_round_trip.h"
#include "main_support/every_shape_source.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"

// The limits of the basic area dialog, found by probing its own validation entry by entry, on the first area of
// each kind in the samples, the verification models and a model of every shape: a value just inside a limit is kept as
// typed and read from the source file by KV1 without a word about its section and unchanged; a value just outside is
// not kept.

namespace kovra::app {
namespace {

namespace fs = std::filesystem;

std::vector<float> Probes(float own) {
    return test::SignedProbes({0, 0.1F, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 1e4F, 1e5F}, own,
                              {0.01F, 0.1F, 0.25F, 0.5F, 0.9F, 1.1F, 1.5F, 2.0F, 3.0F, 4.0F, 10.0F});
}

struct Entry {
    const char* name;
    float BasicAreaValues::*value;
    AreaControl control;
};

/// The dimensions of the shapes and the covers, spacings and radii of their bars.
constexpr Entry kEntries[]{
    {"B", &BasicAreaValues::B, AreaControl::B},
    {"D", &BasicAreaValues::D, AreaControl::D},
    {"tf", &BasicAreaValues::tf, AreaControl::Tf},
    {"tw", &BasicAreaValues::tw, AreaControl::Tw},
    {"B2", &BasicAreaValues::B2, AreaControl::B2},
    {"Rx", &BasicAreaValues::Rx, AreaControl::Rx},
    {"Ry", &BasicAreaValues::Ry, AreaControl::Ry},
    {"hoop spacing", &BasicAreaValues::hoopSpacing, AreaControl::HoopSpacing},
};

/// The area's dialog as the section window opens it.
BasicAreaDraft Open(CKovraApp& app, std::size_t s, std::size_t a) {
    const Section& section = app.store.model.sectionData.sections[s];
    return BasicAreaDraft(app.store.Table(), app.store.model.sectionData.head, app.Header().Units(), section, a);
}

/// Kept: OK finds nothing to ask about, changes nothing and writes the area.
bool Keeps(CKovraApp& app, std::size_t s, std::size_t a, const Entry& entry, float value) {
    BasicAreaDraft draft = Open(app, s, a);
    draft.values.*entry.value = value;
    const BasicAreaValues typed = draft.values;
    test::ScriptedPrompter nobody;
    const AreaCheck check = draft.Ok(nobody);
    return check.result == ui::CommitResult::Written && nobody.texts.empty() && draft.values == typed;
}

struct Case {
    std::string file;
    std::size_t section, area;
    Entry entry;
    float value;
};

std::string CaseText(const Case& c) {
    std::ostringstream text;
    text << (c.file.empty() ? "every shape" : fs::path(c.file).filename().string()) << " section " << c.section
         << " area " << c.area << ' ' << c.entry.name << ' ' << c.value;
    return text.str();
}

/// A sample with the files beside it, or, for an empty path, the model of every shape.
bool OpenCopy(test::TestApp& app, const std::string& source) {
    if (source.empty()) {
        app.Open("Shapes", test::kEveryShape);
        return app->Header().statusWord.Has(StatusFlag::Kv1Completed);
    }
    return test::OpenCopyRead(app, source);
}

/// The lines of the message window that are warnings or errors about the section, but for its being unused.
std::vector<std::string> Findings(const std::string& log, const std::string& section) {
    std::vector<std::string> lines = test::FindingsNaming(log, section);
    // The model of every shape uses few of them.
    std::erase_if(lines, [](const std::string& line) { return line.find("not in use") != std::string::npos; });
    return lines;
}

TEST(AreaLimitsRoundTrip, JustInsideEveryLimitIsReadAsTyped) {
    std::vector<Case> cases;
    std::set<std::uint32_t> shapes;
    int limits = 0;
    std::vector<std::string> files = test::AreaModelFiles();
    files.emplace_back();
    for (const std::string& file : files) {
        test::TestApp app;
        if (!OpenCopy(app, file)) continue;
        const auto& sections = app->store.model.sectionData.sections;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            for (std::size_t a = 0; a < sections[s].areas.size(); ++a) {
                const BasicAreaDraft shown = Open(*app, s, a);
                const auto shape = static_cast<std::uint32_t>(shown.kind.ToWord());
                if (!shapes.insert(shape).second) continue;
                BasicAreaDraft untouched = Open(*app, s, a);
                if (untouched.Validate() != 0) continue;  // a sample's own finding: not a limit of one entry
                for (const Entry& entry : kEntries) {
                    if (!shown.Enabled(entry.control)) continue;
                    const test::LimitMap map =
                        test::MapLimits([&](float value) { return Keeps(*app, s, a, entry, value); },
                                        Probes(shown.values.*entry.value), 1e-3);
                    for (const test::Limit& limit : map.limits) {
                        ++limits;
                        cases.push_back({file, s, a, entry, limit.inside});
                    }
                }
            }
        }
    }
    std::cout << limits << " limits of the basic area dialog over " << shapes.size() << " kinds of area\n";

    for (const Case& c : cases) {
        test::TestApp app;
        ASSERT_TRUE(OpenCopy(app, c.file)) << c.file;
        const Section& section = app->store.model.sectionData.sections[c.section];
        const std::string name(section.name.View());
        BasicAreaDraft draft = Open(*app, c.section, c.area);
        draft.values.*c.entry.value = c.value;
        const BasicAreaValues typed = draft.values;
        const AreaCheck check = draft.Ok(app.user);
        ASSERT_EQ(check.result, ui::CommitResult::Written) << CaseText(c);
        ASSERT_TRUE(check.edit);
        SectionEditor editor(app->store, name);
        editor.EnterAreaMode();
        for (std::size_t k = 0; k < c.area; ++k) editor.NextArea();
        editor.ApplyAreaEdit(*check.edit);
        const std::size_t logged = app.Log().size();
        ASSERT_TRUE(test::SaveAndReopen(app)) << CaseText(c);
        for (const std::string& line : Findings(app.Log().substr(std::min(logged, app.Log().size())), name)) {
            ADD_FAILURE() << CaseText(c) << ": " << line;
        }
        const auto& read = app->store.model.sectionData.sections;
        ASSERT_LT(c.section, read.size()) << CaseText(c);
        ASSERT_LT(c.area, read[c.section].areas.size()) << CaseText(c) << ": the area is gone";
        const BasicAreaValues back = Open(*app, c.section, c.area).values;
        for (const Entry& entry : kEntries) {
            // A field the shape does not use shows what another field stored (a cover is kept where tw is).
            if (!draft.Enabled(entry.control)) continue;
            const float x = typed.*entry.value, y = back.*entry.value;
            EXPECT_NEAR(x, y, 2e-5 * std::max(1.0F, std::fabs(x))) << CaseText(c) << ": " << entry.name;
        }
    }
}

}  // namespace
}  // namespace kovra::app
