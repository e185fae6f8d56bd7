#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QToolBar>

#include "formats/results/extraction_file.h"
#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/model_files.h"
#include "main/main_window/result_commands.h"
#include "main/windows/view3d/view3d_panes.h"
#include "main/windows/view3d/view3d_window.h"
#include "main/windows/view3d/view_picture.h"
#include "main_support/test_app.h"
#include "shared/text/number_text.h"
#include "ui_support/gui_test.h"
#include "verification_support/failing_member_sources.h"

namespace kovra::test {
namespace {

using Range = View3DSettings::IndexRange;

/// The frame of the template model: 9 floors from RF (0) down to GF (8) on 3 × 2 frames.
class View3DWindowTest : public GuiTest {
protected:
    View3DWindowTest() : window(*app, nullptr) {
        settings.floors = settings.xFrames = settings.yFrames = {};
        window.resize(900, 700);
        EXPECT_TRUE(window.Open(View3DFlag::FrameMode));
    }

    void Type(const char* keys) { QTest::keyClicks(&window, keys); }
    std::string ToolText(int position) {
        return window.findChild<QToolBar*>()->actions().at(position)->text().toStdString();
    }

    TestApp app;
    View3DSettings& settings = app->settings.view3dSettings;
    app::CView3DWnd window;
};

TEST_F(View3DWindowTest, TheGroundButtonStepsThroughTheGroundAndTheNames) {
    Screenshot(window, "frame_3d");
    const int ground = static_cast<int>(window.findChild<QToolBar*>()->actions().size()) - 1;
    std::vector<std::string> texts{ToolText(ground)};
    for (int press = 0; press < 4; ++press) {
        Trigger(window, QString::fromStdString(texts.back()));
        texts.push_back(ToolText(ground));
    }
    EXPECT_THAT(texts, testing::ElementsAre("FF off", "GL off", "FF on", "GL on", "FF off"));
}

// Both panes paint all of themselves, so each must be asked to: a repaint of the window leaves them as they were.
TEST_F(View3DWindowTest, EveryToolAndKeyRepaintsThePictureAndThePane) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCount picture(Find(window, "picture"));
    PaintCount information(Find(window, "information"));
    for (const char* tool : {"Next", "Prior", "+Z", "-X", "Enlarge", "FF off", "Reset"}) {
        Trigger(window, tool);
        EXPECT_GT(picture.Take(), 0) << tool;
        EXPECT_GT(information.Take(), 0) << tool;
    }
    for (const char* keys : {"n", "f", "Z"}) {
        Type(keys);
        EXPECT_GT(picture.Take(), 0) << keys;
        EXPECT_GT(information.Take(), 0) << keys;
    }
}

TEST_F(View3DWindowTest, FShowsTheTopFloorAloneAndNextWrapsRound) {
    Type("F");
    EXPECT_EQ(settings.floors, Range{0});
    EXPECT_EQ(window.Scene().Title(), "RF");
    Type("nnnnnnnn");
    EXPECT_EQ(settings.floors, Range{8});
    Type("n");
    EXPECT_EQ(settings.floors, Range{0});
    Type("b");
    EXPECT_EQ(settings.floors, Range{8});
}

// A view that has been zoomed, moved or turned is first set back, and only then is the floor left.
TEST_F(View3DWindowTest, ResetLeavesASingleFloorOnlyOnceTheViewIsAsUsual) {
    Type("F");
    Trigger(window, "Reset");
    EXPECT_EQ(settings.floors, Range{});

    Type("F");
    Trigger(window, "Enlarge");
    Type("X");
    Trigger(window, "Reset");
    EXPECT_EQ(settings.floors, Range{0});
    EXPECT_EQ(settings.zoom, 1);
    EXPECT_EQ(settings.angles, app::kObliqueAngles);
    Trigger(window, "Reset");
    EXPECT_EQ(settings.floors, Range{});
}

TEST_F(View3DWindowTest, TurningBelowZeroGoesRoundTheCircle) {
    settings.angleIncrement = 20;
    Type("xxxxxxxxx");
    EXPECT_EQ(settings.angles[0], (15 - 9 * 20 + 360) % 360);
}

// At a new user's first size of the window, the picture, the name of the ground beside the plane and the floors'
// names lie wholly in the picture's pane, clear of the information beside it: File New's frames of several shapes, and
// a sample building. The test's screen is smaller than the user's, so the window is given that size itself.
TEST_F(GuiTest, AtTheFirstSizeThePictureAndItsNamesStandInThePane) {
    struct Case {
        const char* what;
        std::function<void(TestApp&)> open;
    };
    const auto generated = [](std::uint32_t floors, std::uint32_t xFrames, std::uint32_t yFrames) {
        return [=](TestApp& app) {
            app->settings.generatorParams.floors = floors;
            app->settings.generatorParams.xFrames = xFrames;
            app->settings.generatorParams.yFrames = yFrames;
            ASSERT_TRUE(app::GenerateFrameModel(*app));
        };
    };
    const Case cases[] = {
        {"4 floors on 3 x 4 frames", generated(4, 3, 4)},
        {"2 floors on 3 x 4 frames", generated(2, 3, 4)},
        {"4 floors on 2 x 4 frames", generated(4, 2, 4)},
        {"2 floors on 6 x 2 frames", generated(2, 6, 2)},
        {"the template", generated(9, 3, 2)},
        {"Sample_S12", [](TestApp& app) { OpenFolderCopy(app, SourcePath("data/Sample/Sample_S12.DAT")); }},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.what);
        TestApp app;
        shape.open(app);
        ASSERT_FALSE(HasFatalFailure());
        app::CView3DWnd window(*app, nullptr);
        const ScreenRect& first = app->settings.windowRects[WindowKind::View3D];
        window.resize(first.right - first.left, first.bottom - first.top);
        ASSERT_TRUE(window.Open(View3DFlag::FrameMode));
        ASSERT_TRUE(app->settings.view3dSettings.flags.Has(View3DFlag::GroundLevel) && window.Scene().ground.shown);

        auto& pane = dynamic_cast<app::CView3DDrawPane&>(Find(window, "picture"));
        const QRectF paneRect(pane.rect());
        const QWidget& information = Find(window, "information");
        const QRectF informationRect =
            QRectF(information.rect()).translated(information.mapTo(&window, QPoint()) - pane.mapTo(&window, QPoint()));
        const app::ViewPicture picture = pane.Picture();
        QImage image(pane.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        std::vector<app::PlacedText> names = app::PlaceFloorNames(painter, picture);
        names.push_back(app::PlaceGroundName(painter, picture));
        EXPECT_EQ(names.back().text, "GF");
        EXPECT_TRUE(paneRect.contains(QRectF(picture.Frame())));
        for (const app::PlacedText& name : names) {
            EXPECT_TRUE(paneRect.contains(name.box)) << name.text;
            EXPECT_FALSE(informationRect.intersects(name.box)) << name.text;
        }
        Screenshot(window, QString("first_size_3d_%1").arg(&shape - cases));
    }
}

/// Half a second of the template's ground motion, calculated.
class View3DAnimationTest : public GuiTest {
protected:
    void SetUp() override {
        app->Header().endTime = 0.5F;
        app->MarkEventChanged();
        app.user.files = {app.folder.Path("Frame.DAT")};
        app::OnCalculation(*app);
        ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
        window.emplace(*app, nullptr);
        ASSERT_TRUE(window->Open(View3DFlag::AnimationMode));
        file = app::DeformationFile::Open(app->GetRunBaseName(kAnimationExtraction), app->store.model);
        ASSERT_TRUE(file);
        ASSERT_GT(file->RecordCount(), 2 * settings.stepInterval);
    }

    std::uint32_t StepOf(int record) const { return static_cast<std::uint32_t>(file->Read(record)->step); }
    bool IsRunning() const { return settings.flags.Has(View3DFlag::Animating); }

    TestApp app;
    View3DSettings& settings = app->settings.view3dSettings;
    std::optional<app::CView3DWnd> window;
    std::optional<app::DeformationFile> file;
};

// Each tick goes on by the step interval; the cycle stops on the last record and then starts again from the first.
TEST_F(View3DAnimationTest, TheCycleStopsOnTheLastRecordAndStartsAgainFromTheFirst) {
    const int count = file->RecordCount();
    const int interval = settings.stepInterval;
    EXPECT_EQ(settings.step, StepOf(0));
    EXPECT_TRUE(IsRunning());

    std::vector<std::uint32_t> expected;
    for (int record = 0; record + interval < count; record += interval) expected.push_back(StepOf(record + interval));
    expected.push_back(StepOf(count - 1));
    std::vector<std::uint32_t> shown;
    while (IsRunning() && shown.size() <= expected.size()) {
        window->AnimateStep();
        shown.push_back(settings.step);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(IsRunning());
    Trigger(*window, "Animate on");
    EXPECT_TRUE(IsRunning());
    window->AnimateStep();
    EXPECT_EQ(settings.step, StepOf(interval));
}

// A typed step is looked for among all records, also when it lies before the one shown; one between two records
// gives the later of them, and one beyond the last the last.
TEST_F(View3DAnimationTest, ATypedStepIsFoundBeforeAndAfterTheRecordShown) {
    const int last = file->RecordCount() - 1;
    ASSERT_LT(StepOf(1) + 1, StepOf(2)) << "records between which a step lies";
    for (const int shown : {0, 3, last}) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(file->Find(shown, StepOf(2)), 2);
        EXPECT_EQ(file->Find(shown, StepOf(1) + 1), 2);
        EXPECT_EQ(file->Find(shown, 0), 0);
        EXPECT_EQ(file->Find(shown, StepOf(last) + 1000), last);
    }
}

// Reset goes back to the first record, wherever the deformation stood.
TEST_F(View3DAnimationTest, ResetShowsTheFirstRecord) {
    Trigger(*window, "Animate off");
    for (int i = 0; i < 4; ++i) Trigger(*window, "Next");
    ASSERT_EQ(settings.step, StepOf(4));
    Trigger(*window, "Reset");
    EXPECT_EQ(settings.step, StepOf(0));
    EXPECT_EQ(window->Scene().deformation->step, static_cast<std::int32_t>(StepOf(0)));
}

// The picture moves on with every tick, and the pane names the step and the time that are drawn.
TEST_F(View3DAnimationTest, EveryTickRepaintsTheMovedPictureAndItsStep) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    PaintCount picture(Find(*window, "picture"));
    PaintCount information(Find(*window, "information"));
    const std::vector<Vec3> before = window->Scene().points;
    window->AnimateStep();
    EXPECT_GT(picture.Take(), 0);
    EXPECT_GT(information.Take(), 0);
    EXPECT_NE(window->Scene().points, before);
    const std::uint32_t step = StepOf(settings.stepInterval);
    const auto lines = app::InfoLines(window->Scene());
    EXPECT_THAT(lines, testing::Contains(fmt::format("Step {}", step)));
    EXPECT_THAT(lines, testing::Contains(FormatNumber("At \f sec", static_cast<float>(step * app->Header().timeStep))));
}

// A component that lies below single precision beside the other is rounding, and shows as 0.
TEST_F(View3DAnimationTest, TheLargestDisplacementsLeaveOutTheRoundingOfTheSolution) {
    app::ViewScene scene = window->Scene();
    ASSERT_TRUE(scene.deformation);
    scene.deformation->displacements = {{0.7, 1e-12, 0}, {-0.5, 0, 0}};
    const std::string_view unit = app->Header().Units().LengthName();
    auto lines = app::InfoLines(scene);
    EXPECT_THAT(lines, testing::Contains(fmt::format("Dx=0.7{}", unit)));
    EXPECT_THAT(lines, testing::Contains(fmt::format("Dy=0{}", unit)));
    scene.deformation->displacements = {{0.7, -0.002, 0}};
    lines = app::InfoLines(scene);
    EXPECT_THAT(lines, testing::Contains(fmt::format("Dy=0.002{}", unit)));
}

bool HasColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

// Members coloured by their damage have the colours named beside the picture.
TEST_F(GuiTest, TheDamageColoursOfTheAnimationHaveALegend) {
    TestApp app;
    app->Header().endTime = 1.0F;
    app->Header().outputWord.Set(OutputFlag::Damage);
    app->MarkEventChanged();
    app.user.files = {app.folder.Path("Frame.DAT")};
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    app->settings.view3dSettings.flags.Set(View3DFlag::Damage);
    app::CView3DWnd window(*app, nullptr);
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(window.Open(View3DFlag::AnimationMode));
    ASSERT_FALSE(window.Scene().damage.empty()) << window.Scene().notice;
    const QImage pane = Find(window, "information").grab().toImage();
    // The legend's swatches stand in the pane in the damage colours, the member taken out among them.
    for (const QColor colour : {QColor(255, 192, 0), QColor(255, 0, 255), QColor(255, 68, 68),
                                app::kDamageColors[app::DamageGrade::TakenOut]}) {
        EXPECT_TRUE(HasColour(pane, colour)) << colour.name().toStdString();
    }
    Screenshot(window, "animation_3d_damage");
}

TEST_F(View3DAnimationTest, PriorAndNextWrapRoundTheRecords) {
    Trigger(*window, "Animate off");
    ASSERT_FALSE(IsRunning());
    Trigger(*window, "Prior");
    EXPECT_EQ(settings.step, StepOf(file->RecordCount() - 1));
    Trigger(*window, "Next");
    EXPECT_EQ(settings.step, StepOf(0));
    Trigger(*window, "Next");
    EXPECT_EQ(settings.step, StepOf(1));
}

TEST_F(View3DAnimationTest, PriorAndNextWrapRoundTheModes) {
    const std::uint32_t modes = app->Header().modeCount;
    ASSERT_GT(modes, 1u);
    ASSERT_TRUE(window->Open(View3DFlag::ModeShapeMode));
    EXPECT_EQ(settings.modeOrder, 1u);
    ASSERT_TRUE(window->Scene().mode);
    const float firstPeriod = window->Scene().mode->head.period;
    Trigger(*window, "Prior");
    EXPECT_EQ(settings.modeOrder, modes);
    ASSERT_TRUE(window->Scene().mode);
    EXPECT_LT(window->Scene().mode->head.period, firstPeriod);
    Trigger(*window, "Next");
    EXPECT_EQ(settings.modeOrder, 1u);
    EXPECT_EQ(window->Scene().mode->head.period, firstPeriod);
}

// The window is reused: the pane follows the mode, and the still shape swings once the cycle runs.
TEST_F(View3DAnimationTest, AReusedWindowShowsTheModeItDraws) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window));
    ASSERT_TRUE(window->Open(View3DFlag::FrameMode));
    PaintCount information(Find(*window, "information"));
    ASSERT_TRUE(window->Open(View3DFlag::ModeShapeMode));
    EXPECT_GT(information.Take(), 0);
    EXPECT_EQ(app::InfoLines(window->Scene()).front(), "Mode 1");
    Trigger(*window, "Next");
    EXPECT_GT(information.Take(), 0);
    EXPECT_EQ(app::InfoLines(window->Scene()).front(), "Mode 2");
    const std::vector<Vec3> still = window->Scene().points;
    window->AnimateStep();
    window->AnimateStep();
    EXPECT_NE(window->Scene().points, still);
}

/// A cantilever wall whose base yields at a load of 1.5 and that is then pushed back to no load.
constexpr std::string_view kYieldingWall = R"(Title=Yielding wall
Unit system: kN m sec
//analysis control data
static analysis automatic loading
2D deformation in X-direction
output damage info
output all node displacement
output all elements
output step interval 1
master displacement TX at node N3
gravity acceleration = 9.80665
//Static event
destination load 2 increment 0.5
destination load 0 increment 0.5
//node DOF, unit(kN m)
default node DOFs: TXTZ
node N1 prescribed TXTZ
node N2 prescribed TXTZ
//node location, unit(kN m)
N1 0 0 0
N2 2 0 0
N3 0 0 3
N4 2 0 3
//wall, unit(kN m)
W1 N1 N2 N3 N4 BU1 TU2 SU3 AU4
//HD, unit(kN m)
U1 BL2 1000000 Y(450 -450) B(0.01 0.01) P(0)
U2 EL1 1000000
U3 EL1 90000
U4 EL1 5000000
//load factor
node N3 Px=50
node N4 Px=50
//
)";

/// Calculates the project at `path` as the user would, and shows its animation with damage colours, stopped.
std::unique_ptr<app::CView3DWnd> CalculatedDamageAnimation(TestApp& app, const std::string& path) {
    app.user.files = {path};
    app::OnCalculation(*app);
    EXPECT_TRUE(app->Header().IsCalculated()) << app.Log();
    app->settings.view3dSettings.flags.Set(View3DFlag::Damage);
    auto window = std::make_unique<app::CView3DWnd>(*app, nullptr);
    window->resize(900, 700);
    window->show();
    EXPECT_TRUE(window->Open(View3DFlag::AnimationMode));
    Trigger(*window, "Animate off");
    return window;
}

// A member keeps the colour of the worst state that it has reached, also where it has come back from it.
TEST_F(GuiTest, TheDamageColoursAreTheWorstStateSoFar) {
    TestApp app;
    app.Open("Wall", kYieldingWall);
    const auto window = CalculatedDamageAnimation(app, app.folder.Path("Wall.DAT"));
    ASSERT_FALSE(HasFailure());
    const View3DSettings& settings = app->settings.view3dSettings;
    const QColor yielded(255, 0, 255);
    std::vector<std::pair<std::uint32_t, bool>> shown;
    for (int record = 0; record < 8; ++record) {
        shown.emplace_back(settings.step, HasColour(Find(*window, "picture").grab().toImage(), yielded));
        Trigger(*window, "Next");
    }
    EXPECT_THAT(shown, testing::ElementsAre(std::pair{0U, false}, std::pair{1U, false}, std::pair{2U, false},
                                            std::pair{3U, true}, std::pair{4U, true}, std::pair{5U, true},
                                            std::pair{6U, true}, std::pair{7U, true}));
    Screenshot(*window, "animation_3d_wall_damage");
}

/// A ground motion for `ShakenSource`: a sine of 1.4 s and so many m/s².
std::string SineGround(double amplitude) {
    std::string ground = "time interval = 0.01 sec\nunit: m/sec2\n";
    for (int n = 0; n <= 150; ++n) {
        ground += fmt::format("{:.7f}\n", amplitude * std::sin(2 * std::numbers::pi * n / 140.0));
    }
    return ground;
}

bool ShowsTakenOut(const app::CView3DWnd& window) {
    return HasColour(Find(window, "picture").grab().toImage(), app::kDamageColors[app::DamageGrade::TakenOut]);
}

// A section of which more than 95 % has yielded is "D", but the member stands: the box column of hardening steel
// yields through and through (its plastic moment, 325 N/mm² × 1.9e5 mm³ ≈ 62 kN·m, is a sixth of the 370 kN·m that
// 4 m/s² on its 20.4 t would ask at its base), and it is drawn severe, never taken out.
TEST_F(GuiTest, ASectionYieldedAlmostWholeIsSevereAndNotTakenOut) {
    std::string source = verification::ShakenBoxColumnSource(
        "Hardening box column", "output damage info\noutput all node displacement\noutput step interval 1\n", 200);
    const std::size_t steel = source.find("T(325 0 1 0)");
    ASSERT_NE(steel, std::string::npos);
    source.replace(steel, 12, "T(325 0 1 0.05)");
    TestApp app;
    app.folder.Write("ground.txt", SineGround(4));
    const auto window = CalculatedDamageAnimation(app, app.Open("Box", source));
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(app->store.model.columns.at(0).extraFlags.Has(ColumnExtraFlag::Failed));

    constexpr auto kDestroyed = static_cast<std::uint8_t>(SectionDamage::Destroyed);
    int destroyedFrom = -1;
    bool severe = false;
    while (app->settings.view3dSettings.step < 300) {
        const app::ViewScene& scene = window->Scene();
        ASSERT_FALSE(scene.damage.empty()) << scene.notice;
        if (destroyedFrom < 0 && (scene.damage[0].SectionCode(DamageField::End1) & kDestroyed) != 0) {
            destroyedFrom = static_cast<int>(app->settings.view3dSettings.step);
        }
        const QImage picture = Find(*window, "picture").grab().toImage();
        severe = HasColour(picture, app::kDamageColors[app::DamageGrade::Severe]);
        EXPECT_FALSE(ShowsTakenOut(*window)) << "step " << app->settings.view3dSettings.step;
        Trigger(*window, "Next");
    }
    EXPECT_GT(destroyedFrom, 0) << "the base section yields through";
    EXPECT_TRUE(severe);
    Screenshot(*window, "animation_3d_severe");
}

// The shear of a wall shows on its "W" sign. The wall's bending and axial springs are elastic and its shear spring
// cracks at 60 kN and yields at 130 kN: the cantilever's shear is the load, 100 kN a unit of the load factor, which
// rises by 0.5 a step to 2 and falls back to 0. So the sign is sound at 50 kN, cracked at 100 kN, severe (yielded in
// shear) from 150 kN on and stays so on the way back; nothing else of the wall has a colour.
TEST_F(GuiTest, AWallsShearShowsOnItsSignAsItCracksAndYields) {
    std::string source(kYieldingWall);
    const auto replace = [&](std::string_view from, std::string_view to) {
        const std::size_t at = source.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        source.replace(at, from.size(), to);
    };
    replace("U1 BL2 1000000 Y(450 -450) B(0.01 0.01) P(0)", "U1 EL1 1000000");
    replace("U3 EL1 90000", "U3 TL3 90000 C(60 -60) Y(130 -130) A(0.4 0.4) B(0.02 0.02)");
    TestApp app;
    app.Open("Wall", source);
    const auto window = CalculatedDamageAnimation(app, app.folder.Path("Wall.DAT"));
    ASSERT_FALSE(HasFailure());
    const View3DSettings& settings = app->settings.view3dSettings;
    using enum app::DamageGrade;
    std::vector<std::pair<std::uint32_t, std::vector<app::DamageGrade>>> shown;
    for (int record = 0; record < 9; ++record) {
        const QImage picture = Find(*window, "picture").grab().toImage();
        std::vector<app::DamageGrade> grades;
        for (app::DamageGrade grade : {Cracked, Yielded, Severe, TakenOut}) {
            if (HasColour(picture, app::kDamageColors[grade])) grades.push_back(grade);
        }
        shown.emplace_back(settings.step, grades);
        Trigger(*window, "Next");
    }
    using Grades = std::vector<app::DamageGrade>;
    EXPECT_THAT(shown,
                testing::ElementsAre(std::pair{0U, Grades{}}, std::pair{1U, Grades{}}, std::pair{2U, Grades{Cracked}},
                                     std::pair{3U, Grades{Severe}}, std::pair{4U, Grades{Severe}},
                                     std::pair{5U, Grades{Severe}}, std::pair{6U, Grades{Severe}},
                                     std::pair{7U, Grades{Severe}}, std::pair{8U, Grades{Severe}}));
    Screenshot(*window, "animation_3d_wall_shear");
}

// A wall or a column of shear springs that the analysis has taken out is drawn taken out from then on.
TEST_F(GuiTest, AMemberTakenOutIsInTheFailedColourFromThenOn) {
    const std::string ground = SineGround(8);
    constexpr std::string_view kOutputs = "output damage info\noutput all node displacement\noutput step interval 1\n";
    for (const auto& [name, source] : {std::pair{"Wall", verification::FailingWallSource(kOutputs)},
                                       std::pair{"Ring", verification::FailingShearSpringsSource(kOutputs)}}) {
        SCOPED_TRACE(name);
        TestApp app;
        app.folder.Write("ground.txt", ground);
        const auto window = CalculatedDamageAnimation(app, app.Open(name, source));
        ASSERT_FALSE(HasFailure());
        std::vector<bool> failed;
        while (app->settings.view3dSettings.step < 100) {
            failed.push_back(ShowsTakenOut(*window));
            Trigger(*window, "Next");
        }
        const auto first = std::ranges::find(failed, true);
        ASSERT_NE(first, failed.end());
        EXPECT_GT(first - failed.begin(), 10) << "the member stands well into the shaking";
        EXPECT_TRUE(std::all_of(first, failed.end(), std::identity()));
        // The whole of it: no side of the wall is left in its sound grey.
        if (std::string_view(name) == "Wall") {
            EXPECT_FALSE(HasColour(Find(*window, "picture").grab().toImage(), QColor(160, 160, 160)));
        }
        Screenshot(*window, QString("animation_3d_failed_%1").arg(name));
    }
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

using kv1::test::With;

/// The twelve-story sample pushed over in X until its roof has moved 5 cm. Each floor above the ground is held
/// rigid in its plane by a supernode, so its nodes move only through the supernode's TX, TY and RZ.
std::string RigidFloorPushover() {
    std::string source = SourceFileText("data/Sample/Sample_S12.DAT");
    source = With(source, "\ndynamic analysis\n", "\npushover static analysis\n");
    source = With(source, "relative displacement limit = 0.04 (to structural dimension)",
                  "absolute displacement limit = 0.05");
    const std::size_t event = source.find("\n//Dynamic event");
    return source.erase(event, source.find("\n//floor, unit(kN m)\n") - event);
}

class View3DRigidFloorTest : public GuiTest {
protected:
    void SetUp() override { ASSERT_FALSE(app.Open("S12P", RigidFloorPushover()).empty()) << app.Log(); }

    TestApp app;
};

// A rigid floor moves as u = U − θ·(y − y0), v = V + θ·(x − x0), so any two of its nodes i and j keep their
// distance: (ui − uj)·(xi − xj) + (vi − vj)·(yi − yj) = 0. The sample's own output holds the supernodes alone, so
// the view must first have the run repeated with every node's displacement.
TEST_F(View3DRigidFloorTest, TheNodesOfARigidFloorFollowItsSupernode) {
    app.user.answers = {ui::Answer::Yes};
    ASSERT_TRUE(app::PrepareDeformation(*app)) << app.Log();
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    app::CView3DWnd window(*app, nullptr);
    ASSERT_TRUE(window.Open(View3DFlag::AnimationMode));
    const auto file = app::DeformationFile::Open(app->GetRunBaseName(kAnimationExtraction), app->store.model);
    ASSERT_TRUE(file);
    const auto shape = file->Read(file->RecordCount() - 1);
    ASSERT_TRUE(shape);

    const auto nodes = app->store.model.StructuralNodes();
    ASSERT_EQ(shape->displacements.size(), nodes.size());
    double largest = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        largest = std::max(largest, std::abs(shape->displacements[i][0]));
        for (std::size_t j = 0; j < i; ++j) {
            const bool rigid =
                nodes[i].dofWord.SuperCoupled().Has(Dof::TX) && nodes[j].dofWord.SuperCoupled().Has(Dof::TX);
            if (!rigid || nodes[i].supernode != nodes[j].supernode) continue;
            const Vec3& a = shape->displacements[i];
            const Vec3& b = shape->displacements[j];
            const double dx = nodes[i].position[0] - nodes[j].position[0];
            const double dy = nodes[i].position[1] - nodes[j].position[1];
            // Float values of about 5 cm over up to 30 m.
            ASSERT_NEAR((a[0] - b[0]) * dx + (a[1] - b[1]) * dy, 0, 1e-6)
                << nodes[i].Name() << " and " << nodes[j].Name();
        }
    }
    // The roof leads, a little beyond the limit that stopped the run.
    EXPECT_NEAR(largest, 0.05, 0.01);
    Trigger(window, "Animate off");
    Trigger(window, "Prior");
    EXPECT_EQ(window.Scene().deformation->step, shape->step);
    EXPECT_THAT(app::InfoLines(window.Scene()), testing::Contains(FormatNumber("Dx=\f%s", largest, "m")));
}

// Results without the nodes' displacements give no picture of the frame at rest, and say so.
TEST_F(View3DRigidFloorTest, ResultsOfTheSupernodesAloneDrawNoDeformation) {
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    ASSERT_FALSE(app->Header().outputWord.Has(OutputFlag::AllNodes));
    app::CView3DWnd window(*app, nullptr);
    window.resize(900, 700);
    window.show();
    ASSERT_TRUE(window.Open(View3DFlag::AnimationMode));
    Screenshot(window, "animation_3d_without_nodes");
    EXPECT_FALSE(window.Scene().deformation);
    EXPECT_EQ(window.Scene().notice, "Internal error reading node displacement results!");
}

}  // namespace
}  // namespace kovra::test
