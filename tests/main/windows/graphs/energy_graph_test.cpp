#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "main/app/commands.h"
#include "main/graphs/energy_graph.h"
#include "main/graphs/graph_settings_draft.h"
#include "main/windows/graphs/energy_graph_dialog.h"
#include "main_support/test_app.h"
#include "platform/file.h"
#include "ui/fonts.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using EnergyGraph = GuiTest;

/// The toggle damper of the verification models: a frame shaken for 10 s, whose toggle takes energy out.
class ToggleFrame {
public:
    ToggleFrame() {
        const std::string folder = SourcePath("tests/verification/models/toggle_damper");
        app.folder.Write("ground_x.txt", *ReadWholeFile(folder + "/ground_x.txt"));
        app.Open("toggle_damper", *ReadWholeFile(folder + "/toggle_damper.DAT"));
        app::OnCalculation(*app);
    }
    TestApp app;
};

// The input energy is what the structure holds and what it has given away: the top of the match's stack.
TEST_F(EnergyGraph, TheInputEqualsTheSumOfTheOthers) {
    ToggleFrame frame;
    ASSERT_TRUE(frame.app->Header().IsCalculated()) << frame.app.Log();
    const ModelHeader before = frame.app->Header();
    app::CEnergyGraphDlg dialog(*frame.app, nullptr);
    ASSERT_TRUE(dialog.Panel().HasData()) << frame.app.Log();
    EXPECT_EQ(std::memcmp(&before, &frame.app->Header(), sizeof before), 0) << "the header took the energies";

    const app::EnergyHistory& history = *dialog.Panel().History();
    const auto curves = app::EnergyCurves(history, frame.app->store.model, true);
    ASSERT_GE(curves.size(), 4U) << "input, kinematic, strain and the toggle's";
    double largest = 0;
    for (float input : curves[0].values) largest = std::max(largest, double{input});
    ASSERT_GT(largest, 0);
    for (std::size_t record = 0; record < history.energies.size(); ++record) {
        const Energies& e = history.energies[record];
        const double others = double{e.kinetic} + e.damping + e.strain + e.damperAsLoad + e.toggle;
        EXPECT_NEAR(curves[1].values[record], others, 1e-5 * largest);
        EXPECT_NEAR(curves[0].values[record], others, 0.01 * largest) << "at step " << history.steps[record];
    }

    // At the size that it chooses itself it fits the screen, Close in sight.
    dialog.show();
    QApplication::processEvents();
    ExpectFitsTheScreen(dialog);

    frame.app->settings.graphSettings.energy.flags.Set(GraphOption::AutomaticSizes);
    dialog.resize(1100, 700);
    Screenshot(dialog, "energy_graph");
    Click(dialog, "Energy match");
    Screenshot(dialog, "energy_match");
}

// A maximum typed on the energy axis is a number of the units that the axis shows: a smaller one zooms in on the
// start of the run under the same factor, and the curves stay inside the frame.
TEST_F(EnergyGraph, ATypedMaximumZoomsInUnderTheSameFactor) {
    ToggleFrame frame;
    ASSERT_TRUE(frame.app->Header().IsCalculated()) << frame.app.Log();
    frame.app->settings.graphSettings.energy.flags.Set(GraphOption::AutomaticSizes);
    app::CEnergyGraphDlg dialog(*frame.app, nullptr);
    dialog.resize(1100, 700);
    ASSERT_TRUE(dialog.Panel().HasData()) << frame.app.Log();
    const ui::GraphPainter before = dialog.Panel().Picture();
    const AxisScale shown = before.Frame(0).y.scale;
    ASSERT_GE(shown.tickCount, 2);

    const float zoom = shown.axisMax / 4;
    Enter(dialog, "Energy Max.", QString::number(zoom));
    Enter(dialog, "Energy Unit", QString::number(shown.tickInterval / 4));
    Click(dialog, "Redraw");
    const ui::GraphPainter after = dialog.Panel().Picture();
    EXPECT_EQ(after.Frame(0).y.scale.axisMax, zoom);
    EXPECT_EQ(after.Frame(0).y.scale.scaleFactor, shown.scaleFactor);
    EXPECT_EQ(after.Frame(0).yTitle, before.Frame(0).yTitle);
    EXPECT_EQ(after.Frame(0).y.scale.tickCount, shown.tickCount);
    Screenshot(dialog, "energy_graph_zoomed");
}

// The values at the curves' ends print over neither one another nor the time axis's labels, in both pictures and at
// the first size as at a large one.
TEST_F(EnergyGraph, TheEndValuesStandClearOfEachOther) {
    ToggleFrame frame;
    ASSERT_TRUE(frame.app->Header().IsCalculated()) << frame.app.Log();
    app::CEnergyGraphDlg dialog(*frame.app, nullptr);
    ASSERT_TRUE(dialog.Panel().HasData());
    dialog.show();
    for (const bool match : {false, true}) {
        for (const QSize size : {QSize(), QSize(1100, 700)}) {
            if (size.isValid()) dialog.resize(size);
            QApplication::processEvents();
            const ui::GraphPainter picture = dialog.Panel().Picture();
            const double frameTop = picture.Frame(0).rect.top();
            const double frameBottom = picture.Frame(0).rect.bottom();
            std::vector<QRectF> labels;
            for (const ui::GraphText& text : picture.Texts()) {
                const QFontMetricsF metrics(text.font);
                labels.emplace_back(text.topLeft, QSizeF(metrics.horizontalAdvance(text.text), metrics.height()));
            }
            ASSERT_GE(labels.size(), 3U);
            const std::string where = (match ? "match, " : "curves, ") + std::to_string(dialog.Panel().height());
            for (std::size_t i = 0; i < labels.size(); ++i) {
                EXPECT_LE(labels[i].bottom(), frameBottom + 1e-9) << where << ": label " << i;
                EXPECT_GE(labels[i].top(), frameTop - 1e-9) << where << ": label " << i;
                for (std::size_t j = 0; j < i; ++j) {
                    EXPECT_FALSE(labels[i].intersects(labels[j])) << where << ": labels " << j << " and " << i;
                }
            }
        }
        if (!match) Click(dialog, "Energy match");
    }
    Screenshot(dialog, "energy_match_end_values");
}

// The legend box is as large as its rows and "Kinematic" ask. Taken by its edge it moves and keeps that size, and it
// stays within the graph and 80 pixels beyond.
TEST_F(EnergyGraph, TheLegendHasItsOwnSizeAndOnlyMoves) {
    ToggleFrame frame;
    ASSERT_TRUE(frame.app->Header().IsCalculated()) << frame.app.Log();
    ResultGraphSettings& record = frame.app->settings.graphSettings.energy;
    record.flags.Clear(GraphOption::AutomaticSizes);
    record.flags = Flags<GraphOption>::FromWord(record.flags.ToWord() | 0x4);
    record.fontSize = 20;
    app::CEnergyGraphDlg dialog(*frame.app, nullptr);
    dialog.resize(1100, 700);
    app::CEnergyGraphPanel& panel = dialog.Panel();
    ASSERT_TRUE(panel.HasData());
    const auto curves = app::EnergyCurves(*panel.History(), frame.app->store.model, false);
    const auto box = panel.Picture().LegendRect();
    ASSERT_TRUE(box);
    // Nine letters of 10 pixels, a line of 40 and 12: 142, or wider when the font's "Kinematic" asks for more; a row
    // of 20 for each curve and 8.
    QFont plain(ui::FontFamily());
    plain.setPixelSize(20);
    plain.setWeight(QFont::Medium);
    const double text = QFontMetricsF(plain).horizontalAdvance("Kinematic");
    EXPECT_DOUBLE_EQ(box->width(), std::max(142.0, 8 + 40 + 8 + text + 8));
    EXPECT_DOUBLE_EQ(box->height(), 20.0 * static_cast<double>(curves.size()) + 8);

    const QPoint edge = box->toRect().bottomRight();
    const QPoint far(panel.width() + 500, panel.height() + 500);
    QTest::mousePress(&panel, Qt::LeftButton, {}, edge);
    QMouseEvent move(QEvent::MouseMove, QPointF(far), panel.mapToGlobal(QPointF(far)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(&panel, &move);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, far);
    const auto moved = panel.Picture().LegendRect();
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->size(), box->size());
    EXPECT_LE(moved->toRect().right(), panel.width() + 80);
    EXPECT_LE(moved->toRect().bottom(), panel.height() + 80);
    EXPECT_GT(moved->left(), box->left());
}

}  // namespace
}  // namespace kovra::test
