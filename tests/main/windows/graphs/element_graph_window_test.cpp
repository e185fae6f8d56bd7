#include <QApplication>
#include <QFontMetricsF>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <cmath>
#include <cstring>
#include <functional>

#include "main/app/commands.h"
#include "main/main_window/command_table.h"
#include "main/windows/graphs/element_graph_window.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "support/scripted_prompter.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using ElementGraphWindow = GuiTest;

/// A model of the verification set, calculated with the results of all its elements and the edits of its source: text
/// and replacement. By default it is the bilinear oscillator, whose column's ends yield at 178 kN·m, so that its shear
/// yields at 2 · 178 / 3 = 118.7 kN.
class CalculatedModel {
public:
    explicit CalculatedModel(const std::string& name = "bilinear_oscillator",
                             const std::vector<std::pair<std::string, std::string>>& edits = {}) {
        const std::string folder = SourcePath("tests/verification/models/" + name);
        // A static model has no ground motion.
        if (const auto motion = ReadWholeFile(folder + "/ground_x.txt")) app.folder.Write("ground_x.txt", *motion);
        std::string source = *ReadWholeFile(folder + "/" + name + ".DAT");
        const std::string control = "//analysis control data\n";
        if (source.find("output all elements") == std::string::npos) {
            source.insert(source.find(control) + control.size(), "output all elements\n");
        }
        for (const auto& [from, to] : edits) source.replace(source.find(from), from.size(), to);
        app.Open(name, source);
        app::OnCalculation(*app);
    }
    TestApp app;
};

// The axial loops of a multi-spring column's two sections stand in two frames, each named for its end.
TEST_F(ElementGraphWindow, TheTwoAxialFramesOfAMultiSpringColumnNameTheirEnds) {
    CalculatedModel model("multi_spring_column");
    ASSERT_TRUE(model.app->Header().IsCalculated()) << model.app.Log();
    app::PrepareElementGraph(*model.app, DataKind::Column);
    app::CElementGraphWnd window(*model.app, nullptr);
    window.resize(1200, 800);
    ASSERT_TRUE(window.Open());
    auto& components = Find<QListWidget>(window, "Components");
    const auto axial = components.findItems("Axial F-D", Qt::MatchExactly);
    ASSERT_EQ(axial.size(), 1);
    components.setCurrentItem(axial.front());
    ASSERT_TRUE(window.View().HasData());
    const ui::GraphPainter picture = window.View().Picture();
    ASSERT_EQ(picture.FrameCount(), 2);
    EXPECT_EQ(picture.Frame(0).corner, "1-end");
    EXPECT_EQ(picture.Frame(1).corner, "2-end");
    Screenshot(window, "element_graph_column_axial");
}

// At the window's first size, in every graph of a beam, a multi-spring column and a damper, no label meets another
// or is cut: titles and numbers of frames side by side or one below the other included.
TEST_F(ElementGraphWindow, AtItsFirstSizeNoLabelMeetsAnotherOrIsCut) {
    const struct {
        const char* model;
        DataKind kind;
    } cases[] = {{"portal_frame", DataKind::Beam},
                 {"multi_spring_column", DataKind::Column},
                 {"maxwell_damper", DataKind::Damper}};
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        CalculatedModel model(name);
        ASSERT_TRUE(model.app->Header().IsCalculated()) << model.app.Log();
        model.app->settings.windowRects[WindowKind::ElementGraph] = AppSettings{}.windowRects[WindowKind::ElementGraph];
        app::PrepareElementGraph(*model.app, kind);
        app::CElementGraphWnd window(*model.app, nullptr);
        window.show();
        ASSERT_TRUE(window.Open());
        QApplication::processEvents();
        auto& components = Find<QListWidget>(window, "Components");
        for (int row = 0; row < components.count(); ++row) {
            components.setCurrentRow(row);
            SCOPED_TRACE(components.currentItem()->text().toStdString());
            if (!window.View().HasData()) continue;
            EXPECT_EQ(CrowdedOrCutLabels(window.View().Picture(), window.View().size()), std::vector<std::string>{});
            Screenshot(window, QString("element_graph_first_size_%1_%2").arg(name).arg(row));
        }
    }
}

TEST_F(ElementGraphWindow, TheOscillatorsColumnYieldsAtItsYieldMoment) {
    CalculatedModel model;
    ASSERT_TRUE(model.app->Header().IsCalculated()) << model.app.Log();
    app::PrepareElementGraph(*model.app, DataKind::Column);
    app::CElementGraphWnd window(*model.app, nullptr);
    window.resize(1200, 800);
    ASSERT_TRUE(window.Open());
    ASSERT_TRUE(window.View().HasData());
    EXPECT_EQ(Find<QListWidget>(window, "Components").currentItem()->text(), "Initial-end M-D");
    EXPECT_EQ(window.windowTitle().toStdString(), "KOVRRA - Graphic presentation of element results C1 (N1-N2)");
    Screenshot(window, "element_graph_column");

    // The moment of the initial end against its rotation: elastic up to 178, then along the hardening branch.
    const ui::GraphPainter picture = window.View().Picture();
    const ResultGraphSettings& record = model.app->settings.graphSettings.element;
    EXPECT_LE(record.yAxis.dataMax * (record.yAxis.scaleFactor != 0 ? 1 : 1), 1.2F * 178 * 1.5F);
    // The first step's slope is the elastic stiffness; the last point before the loop leaves that line lies at the
    // yield moment, within the sampling of the records.
    const auto data =
        app::ReadElementGraph(model.app->GetRunBaseName(kElementExtraction), model.app->store.model, record);
    ASSERT_TRUE(data);
    const app::ElementCurve& curve = data->plot.main;
    double stiffness = 0, elasticMost = 0, firstYielded = 0;
    for (int r = data->first; r < data->end; ++r) {
        const double m = data->records.Value(r, curve.y), rotation = data->records.Value(r, *curve.x);
        if (rotation == 0) continue;
        if (stiffness == 0) stiffness = m / rotation;
        if (std::abs(m - stiffness * rotation) > 0.01 * std::abs(m)) {
            firstYielded = std::abs(m);
            break;
        }
        elasticMost = std::max(elasticMost, std::abs(m));
    }
    EXPECT_NEAR(elasticMost, 178, 0.06 * 178);
    EXPECT_LE(elasticMost, 178 * 1.001);
    EXPECT_GE(firstYielded, 178);
    EXPECT_NEAR(2 * elasticMost / 3, 118.7, 0.06 * 118.7) << "the column's yield force";
}

// An animation steps the records by the interval of the graphs, and ends by itself.
TEST_F(ElementGraphWindow, TheAnimationColoursTheRecordsTickByTick) {
    CalculatedModel model;
    ASSERT_TRUE(model.app->Header().IsCalculated());
    model.app->graphStepInterval = 50;
    app::PrepareElementGraph(*model.app, DataKind::Column);
    app::CElementGraphWnd window(*model.app, nullptr);
    ASSERT_TRUE(window.Open());
    window.View().StartAnimation();
    EXPECT_TRUE(window.IsAnimating());
    int ticks = 0;
    while (window.AnimateStep()) ++ticks;
    EXPECT_FALSE(window.IsAnimating());
    const int records = static_cast<int>(model.app->Header().currentStep / 5 + 1);
    EXPECT_EQ(ticks + 1, (records + 49) / 50);
}

TEST_F(ElementGraphWindow, AMemberWithoutResultsKeepsTheOneShown) {
    CalculatedModel model;
    ASSERT_TRUE(model.app->Header().IsCalculated());
    app::PrepareElementGraph(*model.app, DataKind::Column);
    app::CElementGraphWnd window(*model.app, nullptr);
    ASSERT_TRUE(window.Open());
    // Energy in place of the moment: one time history.
    auto& components = Find<QListWidget>(window, "Components");
    components.setCurrentRow(components.count() - 1);
    EXPECT_EQ(components.currentItem()->text(), "Strain energy");
    EXPECT_EQ(model.app->settings.graphSettings.element.flags.ToWord() & 0x1FF, 0x20U);
    Screenshot(window, "element_graph_energy");
}

// A Maxwell damper's dashpot against its velocity, and its spring on an axis of its own, each with its title.
TEST_F(ElementGraphWindow, ADamperShowsItsDashpotAndSpring) {
    CalculatedModel model("maxwell_damper");
    ASSERT_TRUE(model.app->Header().IsCalculated()) << model.app.Log();
    app::PrepareElementGraph(*model.app, DataKind::Damper);
    app::CElementGraphWnd window(*model.app, nullptr);
    window.resize(1300, 760);
    ASSERT_TRUE(window.Open());
    auto& components = Find<QListWidget>(window, "Components");
    ASSERT_EQ(components.count(), 3);
    components.setCurrentRow(2);
    EXPECT_EQ(components.currentItem()->text(), "Dashpot F-V spring F-D");
    EXPECT_TRUE(window.View().HasData());
    Screenshot(window, "element_graph_damper");
}

// Dragging the plot frame moves it and the margins follow; a repaint during an animation changes nothing of it.
TEST_F(ElementGraphWindow, TheFrameMovesWithTheMouseAndAnimationIsState) {
    CalculatedModel model;
    ASSERT_TRUE(model.app->Header().IsCalculated());
    app::PrepareElementGraph(*model.app, DataKind::Column);
    app::CElementGraphWnd window(*model.app, nullptr);
    window.resize(1200, 800);
    ASSERT_TRUE(window.Open());
    ResultGraphSettings& record = model.app->settings.graphSettings.element;
    const ScreenRect before = record.plotRect;
    QWidget& view = window.View();
    const QPoint inside(before.left + 40, before.top + 40);
    QTest::mousePress(&view, Qt::LeftButton, {}, inside);
    QMouseEvent move(QEvent::MouseMove, QPointF(inside + QPoint(30, 20)),
                     view.mapToGlobal(QPointF(inside + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, inside + QPoint(30, 20));
    EXPECT_EQ(record.plotRect.left, before.left + 30);
    EXPECT_EQ(record.plotRect.top, before.top + 20);
    EXPECT_EQ(record.marginLeft, record.plotRect.left);

    model.app->graphStepInterval = 10;
    window.View().StartAnimation();
    window.AnimateStep();
    const QImage first = window.View().grab().toImage();
    const QImage again = window.View().grab().toImage();
    EXPECT_EQ(first, again);
    window.AnimateStep();
    EXPECT_NE(window.View().grab().toImage(), first) << "the next records in colour";
}

// The second graph, taken even by its corner, only moves; it may go up or down beside the first, but its left edge
// comes no nearer to the view's left than the width of the first frame.
TEST_F(ElementGraphWindow, TheSecondGraphMovesFreelyButLeavesRoomForTheFirst) {
    CalculatedModel model("maxwell_damper");
    ASSERT_TRUE(model.app->Header().IsCalculated()) << model.app.Log();
    app::PrepareElementGraph(*model.app, DataKind::Damper);
    app::CElementGraphWnd window(*model.app, nullptr);
    window.resize(1300, 760);
    ASSERT_TRUE(window.Open());
    Find<QListWidget>(window, "Components").setCurrentRow(2);
    ResultGraphSettings& record = model.app->settings.graphSettings.element;
    ASSERT_TRUE(record.flags.Has(GraphOption::SecondGraph));
    const ScreenRect frame = record.plotRect;
    const int width = frame.right - frame.left;
    const QPoint corner(frame.right - 1 + record.secondOffset[0], frame.bottom - 1 + record.secondOffset[1]);
    const QPoint to = corner + QPoint(-2000, 30);
    QWidget& view = window.View();
    QTest::mousePress(&view, Qt::LeftButton, {}, corner);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    EXPECT_EQ(frame.left + record.secondOffset[0], width) << "as far left as the first frame's width allows";
    EXPECT_EQ(record.secondOffset[1], 30);
    EXPECT_EQ(record.plotRect.right - record.plotRect.left, width) << "the frames keep their size";
    EXPECT_EQ(record.graphGap, record.secondOffset[0] - width);
}

// A sub-element's energy is named at the height of the x title, 8 pixels in from the frame's left edge. In a window of
// 1300 x 760 a change of component from the loop shown first leaves the title room under the frame.
TEST_F(ElementGraphWindow, ASubElementsEnergyIsNamedBesideTheTimeTitle) {
    CalculatedModel model("maxwell_damper", {{"D1 N1-N2 TX C(U3 U4)", "D1 N1-N2 TX C(U3) C(U4)"}});
    ASSERT_TRUE(model.app->Header().IsCalculated()) << model.app.Log();
    app::PrepareElementGraph(*model.app, DataKind::Damper);
    app::CElementGraphWnd window(*model.app, nullptr);
    window.resize(1300, 760);
    ASSERT_TRUE(window.Open());
    const ResultGraphSettings& record = model.app->settings.graphSettings.element;
    EXPECT_EQ(record.marginRight, window.View().width() / 30) << "laid out in the view's own size";
    auto& components = Find<QListWidget>(window, "Components");
    components.setCurrentRow(3);
    ASSERT_EQ(components.currentItem()->text(), "Sub1 energy");
    Screenshot(window, "element_graph_sub_energy");
    ASSERT_FALSE(record.flags.Has(GraphOption::SecondGraph));
    const QImage image = window.View().grab().toImage();
    const double text = QFontMetricsF(window.View().Picture().Style().font).height();
    const int top = record.plotRect.bottom + static_cast<int>(text + ui::kTitleGap);
    // The loop shown first gives way to a time history's frame, and the title fits under it.
    EXPECT_LE(2 * (record.plotRect.bottom - record.plotRect.top), record.plotRect.right - record.plotRect.left);
    EXPECT_LE(top + text, image.height()) << "the x title within the view";
    // Left of the centred title "Time duration (sec)", under the tick numbers.
    int dark = 0;
    for (int x = record.plotRect.left + 8; x < record.plotRect.left + 60; ++x) {
        for (int y = top; y < top + static_cast<int>(text); ++y) dark += image.pixelColor(x, y).lightness() < 128;
    }
    EXPECT_GT(dark, 20) << "the sub-element's name";
}

// A toggle with a spring beside its dashpot: each first pane is the dashpot's loop of force and velocity, the second
// its damper's or spring's loop of force and deformation, on the second axis with a title of its own.
TEST_F(ElementGraphWindow, AToggleNamesItsDashpotsVelocityAndItsSpringsDeformation) {
    CalculatedModel model("toggle_damper", {{"C(U5) A(U6)", "C(U5) S(U7) A(U6)"}, {"U9 EL1", "U7 EL1 30\nU9 EL1"}});
    TestApp& app = model.app;
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    app::PrepareElementGraph(*app, DataKind::Toggle);
    app::CElementGraphWnd window(*app, nullptr);
    window.resize(1300, 760);
    ASSERT_TRUE(window.Open());
    auto& components = Find<QListWidget>(window, "Components");
    const ResultGraphSettings& record = app->settings.graphSettings.element;
    for (const auto& [entry, secondTitle, secondCorner] :
         {std::tuple{"Dashpot & damper F-D", "Element deformation (", "Element"},
          std::tuple{"Dashpot F-V spring F-D", "Spring deformation (", "Spring"}}) {
        const auto items = components.findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << entry;
        components.setCurrentItem(items.front());
        Screenshot(window, QString("element_graph_toggle_%1").arg(components.currentRow()));
        ASSERT_TRUE(record.flags.Has(GraphOption::SecondGraph)) << entry;
        const ui::GraphPainter picture = window.View().Picture();
        ASSERT_EQ(picture.FrameCount(), 2);
        EXPECT_TRUE(picture.Frame(0).xTitle.startsWith("Relative velocity (")) << entry;
        EXPECT_TRUE(picture.Frame(0).xTitle.endsWith("m/sec)")) << entry;
        EXPECT_TRUE(picture.Frame(0).yTitle.startsWith("Damping force (")) << entry;
        ASSERT_NE(record.secondAxis.scaleFactor, 0) << "deformations of some hundredths of a metre";
        const std::string label = record.secondAxis.scaleFactor != 0 ? record.secondAxis.scaleLabel.Text() : "";
        const QString expected = QString(secondTitle) + QString::fromStdString(label) + "m)";
        EXPECT_EQ(picture.Frame(1).xTitle, expected) << entry;
        EXPECT_EQ(picture.Frame(1).x.scale.scaleFactor, record.secondAxis.scaleFactor) << entry;
        EXPECT_EQ(picture.Frame(1).corner, secondCorner) << entry;
        EXPECT_EQ(picture.Frame(0).corner, "Dashpot") << entry;
    }
    // The two panes of the energies and of the arms say which is which.
    for (const auto& [entry, yTitle, corners] :
         {std::tuple{"Damper energy", "Dashpot energy (", std::pair{"Dashpot", "Spring"}},
          std::tuple{"Arm strain energy", "Arm strain energy (", std::pair{"Arm 0-1", "Arm 0-3"}},
          std::tuple{"Arm axial F-D", "Arm axial force (", std::pair{"Arm 0-1", "Arm 0-3"}}}) {
        const auto items = components.findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << entry;
        components.setCurrentItem(items.front());
        Screenshot(window, QString("element_graph_toggle_%1").arg(components.currentRow()));
        const ui::GraphPainter picture = window.View().Picture();
        ASSERT_EQ(picture.FrameCount(), 2) << entry;
        EXPECT_TRUE(picture.Frame(0).yTitle.startsWith(yTitle)) << entry;
        EXPECT_EQ(picture.Frame(0).corner, corners.first) << entry;
        EXPECT_EQ(picture.Frame(1).corner, corners.second) << entry;
    }
}

// Where the toggles alone have results, the tool bar's element graph opens on them, and the window shows them: their
// tab alone, a member of theirs and its graph.
TEST_F(ElementGraphWindow, OnlyTogglesWithResultsOpenOnTheToggles) {
    CalculatedModel model("toggle_damper", {{"output all elements", "output all damper"}});
    TestApp& app = model.app;
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    const std::optional<DataKind> kind = app::ElementGraphKind(app->Header(), DataKind::Column);
    ASSERT_EQ(kind, DataKind::Toggle);
    app::PrepareElementGraph(*app, *kind);
    app::CElementGraphWnd window(*app, nullptr);
    ASSERT_TRUE(window.Open()) << app.Log();
    const auto& tabs = Find<QTabBar>(window, "Kinds");
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Toggle");
    EXPECT_EQ(app->settings.graphSettings.element.kind, DataKind::Toggle);
    EXPECT_TRUE(window.View().HasData()) << app.Log();
    EXPECT_TRUE(app.user.texts.empty()) << app.user.texts.back();
}

// Of the toggle frame's two columns only the first is output: the second can be chosen, but shows nothing.
TEST_F(ElementGraphWindow, AColumnWithoutOutputIsNotShown) {
    CalculatedModel model("toggle_damper", {{"output all elements", "output selected column"},
                                            {"C1 N1 N2 BU1 TU1", "C1 N1 N2 BU1 TU1 /o"}});
    TestApp& app = model.app;
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    app::PrepareElementGraph(*app, DataKind::Column);
    app::CElementGraphWnd window(*app, nullptr);
    ASSERT_TRUE(window.Open());
    EXPECT_EQ(Find<QTabBar>(window, "Kinds").count(), 1) << "columns alone are output";
    const ResultGraphSettings shown = app->settings.graphSettings.element;
    Find<QListWidget>(window, "Elements").setCurrentRow(1);
    ASSERT_FALSE(app.user.texts.empty());
    EXPECT_EQ(app.user.texts.back(), "The new-selected element has no results available!");
    EXPECT_EQ(std::memcmp(&shown, &app->settings.graphSettings.element, sizeof shown), 0);
    EXPECT_TRUE(window.View().HasData());
}

}  // namespace
}  // namespace kovra::test
