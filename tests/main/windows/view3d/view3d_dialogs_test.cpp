/*
 * Runs three settings dialogs of the 3D view against one settings object and checks what each
 * writes back. A test prepares the settings, builds the dialog on them and calls Run inside
 * WithDialogs, whose callback fills in the controls by their labels and accepts. Run's result is
 * then compared together with the settings, since OK alone does not make it true.
 */
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QComboBox>

#include "main/windows/view3d/view3d_dialogs.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using Range = View3DSettings::IndexRange;

/// On the template model: 9 floors from RF (0) down to GF (8), 3 X frames and 2 Y frames.
class View3DDialogsTest : public GuiTest {
protected:
    // The other modes replace this one through Assign with the Modes mask.
    View3DDialogsTest() { settings.flags.Set(View3DFlag::FrameMode); }

    const Model& Shown() { return app->store.model; }

    TestApp app;
    // Separate from the settings held by the app, so a test sees just the values it set, the
    // defaults and what the dialog wrote.
    View3DSettings settings;
};

TEST_F(View3DDialogsTest, TheFrameDialogKeepsEachRangeInOrder) {
    app::CView3DSettingsDlg dialog(settings, Shown(), nullptr);
    bool accepted = false;
    WithDialogs([&] { accepted = dialog.Run(); }, {[](QDialog& shown) {
                    Screenshot(shown, "frame_3d_settings");
                    // List positions equal floor indices, so this picks GF (8) as the start and 6
                    // as the end; the reversed pair must come back as {6, 8}.
                    Find<QComboBox>(shown, "Floor level").setCurrentIndex(8);
                    Find<QComboBox>(shown, "Floor level to").setCurrentIndex(6);
                    Enter(shown, "X-direction from", "10");
                    Enter(shown, "X-direction to", "4");
                    // Not a number: the lower Z bound is expected to be 0 afterwards.
                    Enter(shown, "Z-direction from", "none");
                    shown.accept();
                }});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(settings.floors, (Range{6, 8}));
    EXPECT_EQ(settings.coordinateRanges[0].from, 4);
    EXPECT_EQ(settings.coordinateRanges[0].to, 10);
    EXPECT_EQ(settings.coordinateRanges[2].from, 0);
}

// So that the view is neither refitted nor redrawn.
TEST_F(View3DDialogsTest, OkWithoutAChangeCountsAsCancelled) {
    settings.floors = {2, 4};
    settings.flags.Set(View3DFlag::Toggles, false);
    const View3DSettings before = settings;
    app::CView3DSettingsDlg dialog(settings, Shown(), nullptr);
    // Starts as the opposite of the expected result, so the check fails if Run never assigns it.
    bool accepted = true;
    WithDialogs([&] { accepted = dialog.Run(); }, {[](QDialog& shown) { shown.accept(); }});
    EXPECT_FALSE(accepted);
    EXPECT_EQ(settings.floors, before.floors);
    EXPECT_EQ(settings.flags, before.flags);
}

TEST_F(View3DDialogsTest, ThreeDModeClearsTheFloorsAndFramesOfTheModeShapes) {
    settings.flags.Assign(View3DFlag::Modes, View3DFlag::ModeShapeMode);
    settings.floors = {2};
    settings.xFrames = {1};
    app::CModeShapeSettingsDlg dialog(settings, Shown(), nullptr);
    bool accepted = false;
    WithDialogs([&] { accepted = dialog.Run(); }, {[](QDialog& shown) {
                    Screenshot(shown, "mode_shape_3d_settings");
                    // The template has not been calculated, so it has no modes to choose from.
                    for (const char* source : {"Mode before load", "Mode after initial load", "Mode after analysis"})
                        EXPECT_FALSE(Find<QAbstractButton>(shown, source).isChecked()) << source;
                    // The sole change made here; it must reset both the floor {2} and the X frame
                    // {1} set above.
                    Click(shown, "3D mode");
                    shown.accept();
                }});
    EXPECT_TRUE(accepted);
    EXPECT_EQ(settings.floors, Range{});
    EXPECT_EQ(settings.xFrames, Range{});
}

// 2000 % is the usual deformation scale of 20.
TEST_F(View3DDialogsTest, TheAnimationDialogShowsTheScaleInPercent) {
    settings.flags.Assign(View3DFlag::Modes, View3DFlag::AnimationMode);
    app::CAnimation3DSettingsDlg dialog(settings, Shown(), nullptr);
    bool accepted = true;
    WithDialogs([&] { accepted = dialog.Run(); }, {[](QDialog& shown) {
                    Screenshot(shown, "animation_3d_settings");
                    EXPECT_EQ(TextOf(shown, "Deformation scale (%)"), "2000");
                    // Retyping the shown value must not count as a change: 2000 / 100 gives the
                    // stored 20 again, so Run returns false.
                    Enter(shown, "Deformation scale (%)", "2000");
                    EXPECT_FALSE(Find(shown, "Node name").isEnabled());
                    shown.accept();
                }});
    EXPECT_FALSE(accepted);
    EXPECT_EQ(settings.deformationScale, 20);
}

}  // namespace
}  // namespace kovra::test
