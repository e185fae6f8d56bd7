/*
 * Opens each area model file in a fresh application and puts it through a floor plan window and
 * two settings dialogs that are accepted without an edit. Snapshots of the model bytes, the change
 * flags and both settings records are taken beforehand and compared afterwards, so a write by a
 * window or dialog shows up as a difference. The order matters: each snapshot must come before the
 * step it is to judge.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "main/app/commands.h"
#include "main/windows/floor_plan/floor_plan_window.h"
#include "main/windows/story_animation/animation_dialog.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "ui/qt_types.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

namespace fs = std::filesystem;

class UntouchedViews : public GuiTest {};

// Compares the raw memory of two records, padding included, so it suits flat records of which one
// was copied from the other.
template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// A look at a model changes nothing in it: the plan's marks and the animation's range are the windows' own.
TEST_F(UntouchedViews, ThePlanAndTheSettingsDialogsLeaveModelAndSettingsAsTheyWere) {
    int withFloors = 0;
    for (const std::string& file : AreaModelFiles()) {
        TestApp app;
        const fs::path from(file);
        // The model's neighbours are copied with it, so the model is opened from the test's own
        // folder with the same files beside it; subfolders are left out.
        for (const auto& entry : fs::directory_iterator(from.parent_path())) {
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), fs::path(app.folder.Path()) / entry.path().filename());
        }
        app.user.files = {app.folder.Path(from.filename().string())};
        app::OnFileOpen(*app);
        if (app->store.model.floors.empty()) continue;
        ++withFloors;
        // Taken after the file is opened, so whatever opening itself changes or marks is not
        // counted against the windows.
        const Bytes before = ModelBytes(app->store.model);
        const Flags<app::Change> changes = app->store.changes;

        app::CFloorPlanWnd plan(*app, nullptr);
        plan.resize(1000, 700);
        plan.Create();
        Screenshot(plan, ui::ToQt("floor_plan_" + from.stem().string()));
        plan.StepFloor(true);
        // Copied after the step to another floor, so only the dialog is judged by this comparison.
        const FloorPlanSettings planSettings = app->settings.floorPlanSettings;
        WithDialogs(
            [&] {
                EXPECT_FALSE(app::CFloorPlanSettingsDlg(app->store.model, app->settings.floorPlanSettings, nullptr)
                                 .Run()
                                 .accepted);
            },
            {[](QDialog& shown) { shown.accept(); }});
        EXPECT_TRUE(SameBytes(planSettings, app->settings.floorPlanSettings)) << file;

        const StoryAnimationSettings animation = app->settings.storyAnimationSettings;
        WithDialogs(
            [&] {
                EXPECT_FALSE(app::CStoryAnimationSettingsDlg(app->store.model, app->settings.storyAnimationSettings,
                                                             app->prompter, nullptr)
                                 .Run());
            },
            {[&](QDialog& shown) {
                if (withFloors == 1) Screenshot(shown, "story_animation_settings");
                shown.accept();
            }});
        EXPECT_TRUE(SameBytes(animation, app->settings.storyAnimationSettings)) << file;

        EXPECT_TRUE(ModelBytes(app->store.model) == before) << file;
        EXPECT_EQ(app->store.changes, changes) << file;
    }
    // Models without floors are skipped above; this lower bound keeps the test from passing with
    // hardly a model tried.
    EXPECT_GE(withFloors, 4);
}

}  // namespace
}  // namespace kovra::test
