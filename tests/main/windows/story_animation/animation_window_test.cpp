#include <gmock/gmock.h>

#include <QPushButton>
#include <cmath>
#include <cstring>
#include <fstream>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/windows/story_animation/animation_dialog.h"
#include "main/windows/story_animation/animation_window.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::StoryAnimation;

/// The grid building of three stories, shaken along X and Y for 0.05 s, two steps a record interval.
std::string DynamicBuilding() {
    return kv1::test::With(kv1::test::kGridBuilding, "pushover analysis",
                           "dynamic analysis\noutput all node displacement acceleration velocity\n"
                           "output step interval 1\ngravity acceleration = 10\n"
                           "//Dynamic event\nend time at 0.05\ndamping constant 0[K]+0.05[M]+0[K0]\n"
                           "computation step = 2\nfactor 1 TX file = ground.txt\nfactor 0.5 TY file = ground.txt");
}

class StoryAnimationWindowTest : public GuiTest {
protected:
    void SetUp() override {
        app.folder.Write("ground.txt", "time interval = 0.01 sec\nunit: m/sec2\n0 1 2 1 0 -1 -2 -1 0\n");
        app.Open("G", DynamicBuilding());
        app::OnCalculation(*app);
        ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
        window.emplace(*app, nullptr);
        window->resize(1200, 800);
        window->show();
    }

    StoryAnimation& Animation() { return window->Animation(); }
    std::string ButtonText(const char* name) { return Find<QPushButton>(*window, name).text().toStdString(); }

    TestApp app;
    StoryAnimationSettings& settings = app->settings.storyAnimationSettings;
    std::optional<app::CStoryAnimationWnd> window;
};

TEST_F(StoryAnimationWindowTest, StepsGoRoundTheRecordsAndARunStopsAtTheLast) {
    window->Open();
    ASSERT_TRUE(Animation().dataValid) << window->Status();
    const int records = Animation().Shown()->records.RecordCount();
    ASSERT_EQ(records, 11);  // steps 0 to 10
    // An eighth of the records at most: 11 / 8.
    EXPECT_EQ(Animation().StepInterval(), 1);
    window->Timer().Step();
    EXPECT_EQ(Animation().Record(), 0);
    window->OnAnimation();
    EXPECT_EQ(ButtonText("Animation off"), "Animation on");
    window->OnPriorNext(-1);
    EXPECT_EQ(Animation().Record(), records - 1);
    window->OnPriorNext(1);
    EXPECT_EQ(Animation().Record(), 0);

    window->OnAnimation();
    for (int tick = 0; tick < records + 2 && window->Timer().IsRunning(); ++tick) window->Timer().Step();
    EXPECT_EQ(Animation().Record(), records - 1);
    EXPECT_FALSE(settings.flags.Has(StoryAnimationFlag::Animating));
    EXPECT_EQ(ButtonText("Animation off"), "Animation on");
}

// Equilibrium of the part above each story: its shear is the sum of the lateral forces of the floors above it.
TEST_F(StoryAnimationWindowTest, TheShearDrawnForAStoryIsTheSumOfTheFloorForcesAbove) {
    settings.flags = Flags<StoryAnimationFlag>::FromWord((settings.flags.ToWord() & ~0xFFFU) | 160);
    app->settings.windowRects[WindowKind::StoryAnimation] = {40, 40, 1240, 840};
    window->Open();
    ASSERT_TRUE(Animation().dataValid) << window->Status();
    const Model& model = app->store.model;
    const auto floors = app::ReadFloorHistory(app->GetRunBaseName(kFloorExtraction), model);
    ASSERT_TRUE(floors);
    for (int step = 0; step < 6; ++step) window->Timer().Step();
    const int record = Animation().Record();
    ASSERT_GT(record, 0);
    Screenshot(*window, "story_animation");
    const app::AnimationLayout& layout = Animation().Layout();
    for (int s = 0; s < std::ssize(model.stories); ++s) {
        double above = 0;
        for (int floor = 0; floor <= model.stories[s].upperFloor; ++floor) {
            above += floors->records.Value(record, floors->Position(floor, 0, 0));
        }
        const double expected = layout.zero[0] + above * layout.valueScale1;
        EXPECT_NEAR(Animation().Points()[s].current[0], expected, 1.0) << s;
    }
}

// A ground floor on fixed supports has no horizontal DOF of its own, and so no acceleration of its own: the results
// give it 0, and the title says so while accelerations are shown.
TEST_F(StoryAnimationWindowTest, AFloorWithoutAccelerationOfItsOwnIsNamed) {
    settings.flags = Flags<StoryAnimationFlag>::FromWord((settings.flags.ToWord() & ~0xFFFU) | 12);
    window->Open();
    ASSERT_TRUE(Animation().dataValid) << window->Status();
    Model& model = app->store.model;
    ASSERT_GE(model.floors.size(), 1U);
    FloorRecord& ground = model.floors.back();
    ASSERT_TRUE(ground.flags.Has(FloorFlag::NoHorizontalDof));
    const auto floors = app::ReadFloorHistory(app->GetRunBaseName(kFloorExtraction), model);
    ASSERT_TRUE(floors);
    for (int step = 0; step < 6; ++step) window->Timer().Step();
    const int record = Animation().Record();
    const int groundIndex = static_cast<int>(model.floors.size()) - 1;
    EXPECT_EQ(floors->records.Value(record, floors->Position(groundIndex, 3, 0)), 0.0F);
    Screenshot(*window, "story_animation_acceleration");
    const QImage named = window->grab().toImage();
    ground.flags.Clear(FloorFlag::NoHorizontalDof);
    EXPECT_NE(window->grab().toImage(), named);
    ground.flags.Set(FloorFlag::NoHorizontalDof);
}

TEST_F(StoryAnimationWindowTest, AStoredRangeOfATallerModelShowsTheWholeHeight) {
    settings.belowFloor = 10;
    settings.aboveFloor = 12;
    const Bytes before = ModelBytes(app->store.model);
    window->Open();
    // The stories in range are the window's own, not marks in the model.
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
    ASSERT_TRUE(Animation().dataValid) << window->Status();
    EXPECT_EQ(settings.belowFloor, 0);
    EXPECT_EQ(settings.aboveFloor, 0);
    EXPECT_EQ(Animation().Range().bottom, static_cast<int>(app->store.model.floors.size()) - 1);
    window->OnExtreme();
    EXPECT_TRUE(Animation().Has(app::anim::kExtreme));
    window->OnPriorNext(1);
    EXPECT_FALSE(Animation().Has(app::anim::kExtreme));
    EXPECT_EQ(Animation().Record(), 0);
}

// A range of no height is refused in a message box with the error icon, and the dialog stays for editing.
TEST_F(StoryAnimationWindowTest, TheSettingsRefuseARangeOfOneFloorInAMessageBox) {
    settings.belowFloor = static_cast<std::int32_t>(app->store.model.floors.size()) - 1;
    settings.aboveFloor = 0;  // "No select": down to the lowest floor
    const StoryAnimationSettings before = settings;
    bool stayed = false;
    WithDialogs(
        [&] {
            EXPECT_FALSE(
                app::CStoryAnimationSettingsDlg(app->store.model, settings, app->prompter, window.operator->()).Run());
        },
        {[&](QDialog& shown) {
            shown.accept();
            stayed = shown.isVisible();
            shown.reject();
        }});
    EXPECT_TRUE(stayed);
    ASSERT_EQ(app.user.texts.size(), 1U);
    EXPECT_EQ(app.user.texts[0], "Invalid floor range!\nBelow-floor must be higher than Above-floor.");
    EXPECT_EQ(app.user.icons[0], ui::Icon::Error);
    EXPECT_EQ(std::memcmp(&before, &settings, sizeof settings), 0);
}

TEST_F(StoryAnimationWindowTest, TheGroundRecordsAreReadWithTheirFactors) {
    window->Open();
    ASSERT_TRUE(Animation().dataValid) << window->Status();
    const auto& waves = Animation().Waves();
    ASSERT_EQ(waves.size(), 2U);
    EXPECT_EQ(waves[1].amplitude, 0.5F);
    // The record's largest value, 2 m/s², scaled by 1 for TX.
    EXPECT_FLOAT_EQ(settings.accMax, 2.0F * app->Header().GroundScale(Dof::TX));
    EXPECT_TRUE(std::isfinite(Animation().Layout().ampScale));
}

// The record length came from the file and filled a buffer sized for the model.
TEST_F(StoryAnimationWindowTest, AStoryFileWithLongerRecordsIsRefused) {
    window->Open();
    ASSERT_TRUE(Animation().dataValid) << window->Status();
    const std::string path = app->GetRunBaseName(kStoryExtraction);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 16U);
    std::int32_t words = 0;
    std::memcpy(&words, bytes.data() + 8, 4);
    words += 4;
    std::memcpy(bytes.data() + 8, &words, 4);
    bytes.append(16 * 11, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
    window->Open();
    EXPECT_EQ(window->Status(), "Internal error file-initializing of floor/story results");
    EXPECT_FALSE(settings.flags.Has(StoryAnimationFlag::Animating));
    EXPECT_FALSE(window->Timer().IsRunning());
}

/// One column, fixed at both ends, pushed over to a drift of 1/60.
constexpr const char* kPushedStory = R"(Unit system: kN m sec
//analysis control data
pushover static analysis
2D deformation in X-direction
absolute displacement limit = 0.05
output all node displacement
output step interval 1
master displacement TX at node N2
gravity acceleration = 9.80665
//floor, unit(kN m)
2F Z=3
1F Z=0
//node DOF, unit(kN m)
default node DOFs: TX
node N1 prescribed TX
//node location, unit(kN m)
N1 0 0 0 1F
N2 0 0 3 2F
//node weight, unit(kN m)
N2 W=1000
//column, unit(kN m)
C1 N1 N2 BU1 TU1
//HD, unit(kN m)
U1 BL2 36200 Y(178 -178) B(0.0001 0.0001) P(0)
//load factor
node N2 Px=1
//
)";

class StoryAnimationOfAPushover : public GuiTest {};

// The special display: the first record at which each drift angle of the settings was reached.
TEST_F(StoryAnimationOfAPushover, TheSpecialRecordsAreWhereTheDriftAnglesAreFirstReached) {
    TestApp app;
    app.Open("P", kPushedStory);
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    if (!app->Header().IsMonotonic()) GTEST_SKIP() << "a pushover of this kind is not a monotonic loading";
    app::CStoryAnimationWnd window(*app, nullptr);
    window.Open();
    ASSERT_TRUE(window.Animation().dataValid) << window.Status();
    const std::vector<int> found = window.Animation().SpecialScan();
    const app::LevelHistory& stories = *window.Animation().Shown();
    const auto drift = [&](int record) { return std::abs(stories.records.Value(record, stories.Position(0, 2, 0))); };
    // Angles passed within one record share its curve; 1/100 is passed on the way to 1/60.
    ASSERT_FALSE(found.empty());
    ASSERT_LE(found.size(), 4U);
    EXPECT_TRUE(std::ranges::is_sorted(found));
    EXPECT_GE(drift(found.back()) * (1 + 1e-4), 1.0 / 100);
    for (int record : found) {
        const bool newlyReached = std::ranges::any_of(app->settings.storyAnimationSettings.specialDrift, [&](auto n) {
            const double angle = 1.0 / n;
            return drift(record) * (1 + 1e-4) >= angle && (record == 0 || drift(record - 1) * (1 + 1e-4) < angle);
        });
        EXPECT_TRUE(newlyReached) << record;
    }
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

class StoryAnimationWave : public GuiTest {};

// The time axis spans the steps calculated: the record of a run that stopped halfway is twice as long as its box,
// and its second half was drawn over the next record's box.
TEST_F(StoryAnimationWave, ARecordLongerThanTheRunStaysInItsBox) {
    Model model;
    for (int i = 0; i < 2; ++i) {
        FloorRecord floor;
        floor.name.Assign(i == 0 ? "2F" : "1F", 7);
        floor.level = i == 0 ? 3.0F : 0.0F;
        model.floors.push_back(floor);
    }
    UpdateCounts(model);
    ModelHeader& header = model.header;
    header.analysisWord.Set({AnalysisFlag::Dynamic, AnalysisFlag::DeformX, AnalysisFlag::DeformY});
    header.timeStep = 0.01F;
    header.currentStep = 100;
    header.stepCount = 1;
    header.recordInterval = 0.01F;
    StoryAnimationSettings settings;
    settings.flags = Flags<StoryAnimationFlag>::FromWord(settings.flags.ToWord() | app::anim::kWave);
    app::StoryAnimation animation(model, settings);
    std::vector<float> swinging;
    for (int i = 0; i < 200; ++i) swinging.push_back(std::sin(i * 0.2F));
    animation.SetWaves({app::GroundWave{Dof::TX, "long.txt", swinging, 1},
                        app::GroundWave{Dof::TY, "flat.txt", std::vector<float>(200, 0.0F), 1}});
    animation.dataValid = true;
    animation.SetRange();
    const QSize size(1200, 800);
    animation.ComputeLayout(size.width(), size.height(), 20);
    const std::string status;
    app::CStoryAnimationPane pane(animation, status, {});
    pane.resize(size);
    QImage image(size, QImage::Format_RGB32);
    pane.render(&image);
    Screenshot(pane, "story_animation_long_record");

    // Between the second box's label and its zero line nothing but white.
    const app::AnimationLayout& l = animation.Layout();
    const int left = l.left + l.accWidth, top = l.accBottom - l.accHeight, zero = l.accBottom - l.accHeight / 2;
    int dark = 0;
    for (int x = left + l.accWidth / 4; x < left + 3 * l.accWidth / 4; ++x) {
        for (int y = top + l.font + 4; y < zero - 3; ++y) dark += image.pixelColor(x, y) != Qt::white;
    }
    EXPECT_EQ(dark, 0);
}

}  // namespace
}  // namespace kovra::test
