// The result graphs look at the model and never change it: their settings are their own.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/graphs/element_graph.h"
#include "main/graphs/graph_settings_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "platform/file.h"

namespace kovra::test {
namespace {

namespace fs = std::filesystem;

constexpr std::array kMemberKinds{MemberKind::Beam,   MemberKind::Column, MemberKind::Wall,   MemberKind::ShearElement,
                                  MemberKind::Link,   MemberKind::Cable,  MemberKind::Spring, MemberKind::Isolator,
                                  MemberKind::Damper, MemberKind::Toggle, MemberKind::Panel};

// The visitor hands over the one array that belongs to the kind; the count stays 0 if it is never
// called.
int CountOf(const Model& model, MemberKind kind) {
    int count = 0;
    VisitMemberArray(model, kind, [&](const auto& members) { count = static_cast<int>(members.size()); });
    return count;
}

// On every member of the samples and the verification models: the components offered, the titles, and the
// settings dialog, untouched and edited, leave the model and its source data file as they were.
TEST(GraphArea, LookingAtEveryMemberChangesNeitherTheModelNorItsSource) {
    // Counted over all the files, for the check at the end.
    int members = 0;
    for (const std::string& file : AreaModelFiles()) {
        // Each file gets its own application and folder, so settings edited for one model don't
        // reach the next.
        TestApp app;
        // The whole folder of the model is copied, without its subfolders, so that the saves below
        // write to the copies and not to the samples.
        for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path())) {
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), fs::path(app.folder.Path()) / entry.path().filename());
        }
        app.user.files = {app.folder.Path(fs::path(file).filename().string())};
        app::OnFileOpen(*app);
        // Models without this status bit are passed over and add nothing to the member count.
        if (!app->Header().statusWord.Has(StatusFlag::Kv1Completed)) continue;
        // This first save sets the baseline: the later comparison is between two saves by the same
        // code, so differences in layout from the copied file don't matter.
        ASSERT_TRUE(app::SaveSourceData(*app)) << file;
        const std::string sourcePath = app->projectPath + std::string(app::kSourceExtension);
        const std::string source = *ReadWholeFile(sourcePath);
        const Bytes before = ModelBytes(app->store.model);
        // The change counter is compared too, since a change that is undone would leave the bytes
        // equal.
        const auto changes = app->store.changes;
        // A reference into the application's settings, so the commits below write to the live
        // record.
        ResultGraphSettings& record = app->settings.graphSettings.element;
        for (MemberKind kind : kMemberKinds) {
            for (int index = 0; index < CountOf(app->store.model, kind); ++index) {
                ++members;
                const Model& model = app->store.model;
                for (const app::ComponentEntry& entry : app::ComponentEntries(model, kind, index)) {
                    // The results are dropped: the calls are made only for what they might do to
                    // the model.
                    std::ignore = app::PlotOf(model, kind, index, entry.component, entry.subElement);
                    std::ignore = app::TitlesOf(model, kind, index, entry.component, entry.subElement);
                }
                std::ignore = app::HasElementResults(model, kind, index);
                // Set before the copy is taken, so that the index itself is no difference between
                // the two.
                record.itemIndex = static_cast<std::uint32_t>(index);
                const ResultGraphSettings shown = record;
                app::GraphSettingsOutcome outcome;
                app::GraphSettingsDraft untouched(record, app::GraphOf::Element, app->Header(), app->graphTimeInterval,
                                                  app->graphStepInterval);
                EXPECT_EQ(untouched.Commit(outcome), "");
                EXPECT_FALSE(outcome.changed) << file;
                EXPECT_EQ(std::memcmp(&shown, &record, sizeof record), 0) << file;
                app::GraphSettingsDraft edited(record, app::GraphOf::Element, app->Header(), app->graphTimeInterval,
                                               app->graphStepInterval);
                // Differs from the old value whatever that is, as 255 is odd: 0 becomes 255, 127
                // becomes 128. The commit therefore has a change to report for every member.
                edited.curveColour.red = static_cast<std::uint8_t>(255 - record.curveColour.red);
                EXPECT_EQ(edited.Commit(outcome), "");
                EXPECT_TRUE(outcome.changed);
            }
        }
        EXPECT_TRUE(ModelBytes(app->store.model) == before) << file;
        EXPECT_EQ(app->store.changes, changes) << file;
        ASSERT_TRUE(app::SaveSourceData(*app)) << file;
        EXPECT_EQ(*ReadWholeFile(sourcePath), source) << file;
    }
    // Without this the test would pass even if every file had been skipped.
    EXPECT_GT(members, 100);
}

}  // namespace
}  // namespace kovra::test
