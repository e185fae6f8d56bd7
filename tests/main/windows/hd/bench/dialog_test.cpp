#include "main/windows/hd/bench/dialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <fstream>
#include <optional>
#include <sstream>

#include "../tools/hysteresis_loops/pictures.h"
#include "kv1/hysteresis/parser.h"
#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/uniaxial_line.h"
#include "main/hd/bench/tracer.h"
#include "main/windows/hd/bench/state_panel.h"
#include "main/windows/hd/bench/test_graph_panel.h"
#include "main/windows/hd/graphs/graph_panel.h"
#include "main/windows/hd/hd_data_window.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/text/number_text.h"
#include "support/files.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CHdTestDlg;
using HdTestBench = GuiTest;

app::HdTestCopy Parsed(std::string_view text) {
    const std::size_t nameEnd = text.find(' ');
    kv1::HdLine line(text, text.substr(nameEnd + 4));
    const auto parsed = kv1::ParseUniaxialHd(line, text.substr(0, nameEnd), *FindHdModel(text.substr(nameEnd + 1, 3)));
    EXPECT_TRUE(parsed.accepted) << text;
    UniaxialHdBuffer record = UniaxialHdBuffer::CopyOf(parsed.hd);
    record.SetComponents(HdComponent::Translation);
    const auto* bytes = reinterpret_cast<const std::byte*>(&record);
    return {record.Model(), std::vector<std::byte>(bytes, bytes + record.length)};
}

std::string SampleText(std::string_view name) {
    std::ifstream file(SourcePath("data/Sample/" + std::string(name)));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

HdPoint LastPoint(CHdTestDlg& dialog) {
    const auto points = dialog.Bench().Points();
    return {points[points.size() - 2], points[points.size() - 1]};
}

// The buttons drive BL2 of K0 = 1000, Fy = ±100 and B = 0.01 along its elastic line and back, the trackbar sizes the
// step, D-extend and D-reduce zoom, Reset starts again; a click in the graph loads as +Load does.
TEST_F(HdTestBench, LoadsByTheButtonsAndTheMouse) {
    TestApp app;
    CHdTestDlg dialog(*app, Parsed("U1 BL2 1000 Y(100 -100) B(0.01 0.01)"), app::MakeLoopTracer());
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "KOVRA - HD Test - BL2");
    const app::HdGraphLayout& layout = dialog.Bench().Graph().Layout();
    EXPECT_EQ(layout.clientWidth, dialog.GraphPanel().width());
    EXPECT_FLOAT_EQ(dialog.Bench().StepSize(), float(layout.width * 0.0126 / layout.scaleX));

    // Position 30 gives 30⁴ · 7.5·10⁻⁹ · W over the scale.
    Find<QSlider>(dialog, "step size bar").setValue(30);
    const float step = dialog.Bench().StepSize();
    EXPECT_FLOAT_EQ(step, float(std::pow(30.0, 4) * 7.5e-9 * layout.width / layout.scaleX));
    EXPECT_EQ(TextOf(dialog, "step size"), FormatNumber("%5", step));
    ASSERT_LT(3 * step, 0.1);
    for (int i = 0; i < 3; ++i) Click(dialog, "+Load");
    EXPECT_NEAR(LastPoint(dialog).force, 1000 * 3 * step, 1e-3);
    Click(dialog, "-Load");
    EXPECT_NEAR(LastPoint(dialog).force, 1000 * 2 * step, 1e-3);
    QTest::mouseClick(&dialog.GraphPanel(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(dialog.Bench().PointCount(), 10u);
    EXPECT_NEAR(LastPoint(dialog).force, 1000 * 3 * step, 1e-3);
    QTest::mouseClick(&dialog.GraphPanel(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(dialog.Bench().PointCount(), 12u);

    const float scale = layout.scaleX;
    Click(dialog, "D-extend");
    Click(dialog, "D-extend");
    EXPECT_EQ(dialog.Bench().ZoomFactor(), 0.6103515625f);
    EXPECT_FLOAT_EQ(layout.scaleX, scale * 0.6103515625f);
    Click(dialog, "D-reduce");
    EXPECT_FLOAT_EQ(dialog.Bench().ZoomFactor(), 0.6103515625f * 1.25f);
    Screenshot(dialog, "hd_test_bench_bl2");

    Click(dialog, "Reset");
    EXPECT_EQ(dialog.Bench().PointCount(), 0u);
    EXPECT_EQ(dialog.Bench().stepNumber, 0u);

    Click(dialog, "Skeleton");
    EXPECT_TRUE(dialog.Bench().SkeletonOnly());
    EXPECT_EQ(TextOf(dialog, "Skeleton"), "Skeleton");
    Click(dialog, "Auto-load");
    EXPECT_EQ(TextOf(dialog, "Auto-load"), "Stop auto");
}

// A dialog shrunk to less than 16 pixels beside and below the graph's corner hides the graph; it shows again only once
// there are more than 256 beside and 128 below, and only such a size is remembered.
TEST_F(HdTestBench, HidesTheGraphInADialogTooSmallForIt) {
    TestApp app;
    CHdTestDlg dialog(*app, Parsed("U1 BL2 1000 Y(100 -100) B(0.01 0.01)"), app::MakeLoopTracer());
    dialog.resize(900, 640);
    dialog.show();
    QApplication::processEvents();
    const QPoint corner = dialog.GraphPanel().pos();
    ASSERT_GT(corner.x(), 0);
    ASSERT_GT(corner.y(), 0);
    const auto remembered = [&] { return app->settings.windowRects[WindowKind::HdTestBench]; };
    const auto large = remembered();
    dialog.resize(corner.x() + 10, corner.y() + 10);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.GraphPanel().isVisible());
    EXPECT_EQ(remembered(), large);
    dialog.resize(corner.x() + 200, corner.y() + 200);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.GraphPanel().isVisible());
    dialog.resize(corner.x() + 300, corner.y() + 200);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.GraphPanel().isVisible());
    EXPECT_NE(remembered(), large);
}

// EL0 has no skeleton of its own to run back along: the switch is off.
TEST_F(HdTestBench, DisablesTheSkeletonSwitchWhereARuleHasNone) {
    TestApp app;
    CHdTestDlg dialog(*app, Parsed("U1 EL0 1000"), app::MakeLoopTracer());
    dialog.show();
    EXPECT_FALSE(Find<QPushButton>(dialog, "Skeleton").isEnabled());
    EXPECT_TRUE(Find<QPushButton>(dialog, "+Load").isEnabled());
}

// Input over a small file: ten rows, then a footer that ends the data. The run feeds the ten rows, one a tick, and
// leaves the buttons as they were.
TEST_F(HdTestBench, RunsAnInputFile) {
    TestApp app;
    std::string rows;
    for (int i = 1; i <= 10; ++i) rows += std::to_string(0.005 * i) + "\n";
    const std::string path = app.folder.Write("wave.txt", "a small wave\n" + rows + "end\n");
    CHdTestDlg dialog(*app, Parsed("U1 BL2 1000 Y(100 -100) B(0.01 0.01)"), app::MakeLoopTracer());
    dialog.show();
    QApplication::processEvents();
    WithDialogs([&] { Click(dialog, "Input"); }, {[&](QDialog& input) {
                    EXPECT_EQ(input.windowTitle(), "KOVRA - Open file for test input");
                    EXPECT_EQ(TextOf(input, "file"), dialog.Bench().input.fileName);
                    EXPECT_FALSE(Find<QLineEdit>(input, "scale").isEnabled());
                    Screenshot(input, "hd_test_input_dialog");
                    Click(input, "scale mode");
                    EXPECT_EQ(TextOf(input, "scale mode"), "Input scale");
                    Enter(input, "file", QString::fromStdString(path));
                    Enter(input, "scale", "1");
                    Enter(input, "step time", "50");
                    input.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                }});
    ASSERT_TRUE(dialog.Feed().IsRunning());
    EXPECT_FALSE(Find<QPushButton>(dialog, "+Load").isEnabled());
    EXPECT_EQ(dialog.Bench().input.dataOffset, std::int64_t(std::string_view("a small wave\n").size()));
    int ticks = 0;
    while (dialog.Feed().IsRunning()) {
        dialog.Feed().Step();
        ASSERT_LT(++ticks, 100);
    }
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(dialog.Bench().PointCount(), 20u);
    // The first increment is the first value itself: the loop ends on the elastic line at 0.05, force 50.
    EXPECT_NEAR(LastPoint(dialog).force, 50, 1e-3);
    EXPECT_TRUE(Find<QPushButton>(dialog, "+Load").isEnabled());
    Screenshot(dialog, "hd_test_bench_input");
}

// Sample_SDOF's spring U1 (BL2) through the installed ground motion: the input dialog's defaults find the 1500 rows
// after its heading lines and fit them to the graph; the run feeds every row, and ends where the increments add up to
// the last value times the scale. The state column shows that last row's index and the traced point.
TEST_F(HdTestBench, TracesASampleSpringThroughTheInstalledGroundMotion) {
    TestApp app;
    ASSERT_FALSE(app.Open("SDOF", SampleText("Sample_SDOF.DAT")).empty()) << app.Log();
    const HdRecord* u1 = FindHd(app->store.model.hdTable, "U1");
    ASSERT_NE(u1, nullptr);
    const std::optional<app::HdTestCopy> copy = app::TestCopyOf(*u1, 0, false);
    ASSERT_TRUE(copy);
    CHdTestDlg dialog(*app, *copy, app::MakeLoopTracer());
    dialog.resize(900, 640);
    dialog.show();
    QApplication::processEvents();
    WithDialogs([&] { Click(dialog, "Input"); },
                {[&](QDialog& input) { input.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }});
    ASSERT_TRUE(dialog.Feed().IsRunning());
    int ticks = 0;
    while (dialog.Feed().IsRunning()) {
        dialog.Feed().Step();
        ASSERT_LT(++ticks, 1000);
    }
    EXPECT_EQ(dialog.Bench().PointCount(), 2u * 1500);
    const float scale = dialog.Bench().input.inputScale;
    ASSERT_TRUE(std::isfinite(scale) && scale > 0);
    const HdPoint last = LastPoint(dialog);
    EXPECT_NEAR(last.deformation, 1.489 * scale, 1e-4 * std::abs(1.489 * scale));
    const auto* panel = dialog.findChild<app::CHdTestStatePanel*>("state panel");
    ASSERT_NE(panel, nullptr);
    const app::HdTestStateRows rows = panel->Rows();
    EXPECT_EQ(rows.values[0], "1499");
    EXPECT_EQ(rows.values[5], FormatNumber(last.deformation));
    EXPECT_EQ(rows.values[6], FormatNumber(last.force));
    Screenshot(dialog, "hd_test_bench_sdof_ground_motion");
}

// The HD window's right button opens the bench on the record's copy, never for a deficient template or EL1, and the
// model stays bit for bit as it was, without a change mark.
TEST_F(HdTestBench, OpensFromTheHdWindowAndLeavesTheModelAsItWas) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", SampleText("Sample_S12.DAT")).empty()) << app.Log();
    app->store.changes = {};
    const Bytes before = ModelBytes(app->store.model);
    // The bench keeps its points in a buffer of its own: the message window's text stays as it was.
    const std::vector<std::string> messages = app->messageText.Lines();
    ASSERT_GT(messages.size(), 1u);
    app::CHdDataWnd window(*app, {}, nullptr);
    int opened = 0;
    window.openTestBench = [&](const app::HdTestCopy& copy) {
        ++opened;
        CHdTestDlg dialog(*app, copy, app::MakeLoopTracer(), &window);
        dialog.show();
        QApplication::processEvents();
        for (int i = 0; i < 12; ++i) Click(dialog, "+Load");
        for (int i = 0; i < 30; ++i) Click(dialog, "-Load");
        for (int i = 0; i < 20; ++i) Click(dialog, "+Load");
        EXPECT_EQ(dialog.Bench().PointCount(), 124u);
        Screenshot(dialog, "hd_test_bench_s12_" + QString::number(opened));
    };
    window.show();
    const HdTable& table = app->store.model.hdTable;
    int row = 0;
    int uniaxial = 0;
    for (const std::int32_t offset : table.Offsets()) {
        const HdRecord& record = table.At(offset);
        if (record.Kind() == HdKind::Uniaxial && uniaxial < 3) {
            window.Draft().Select(row);
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(8, 8), window.mapToGlobal(QPoint(8, 8)));
            QApplication::sendEvent(&window, &click);
            // Neither a deficient template nor EL1 is tested.
            if (app::TestTargetOf(record, 0, false)) ++uniaxial;
        }
        ++row;
    }
    EXPECT_EQ(opened, uniaxial);
    EXPECT_GT(opened, 0);
    // The first spring groups of a section: steel and concrete springs in stress and strain.
    row = 0;
    for (const std::int32_t offset : table.Offsets()) {
        if (table.At(offset).Kind() == HdKind::MultiSpring) break;
        ++row;
    }
    ui::RecordTable& list = window.Table();
    list.SelectRow(row);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 0)).center());
    auto& graph = Find<app::HdGraphPanel>(window, "hd graph");
    ASSERT_GT(graph.GroupCount(), 0);
    for (int group = 1; group <= std::min(graph.GroupCount(), 2); ++group) {
        graph.SetGroupIndex(group);
        window.OnTest();
    }
    EXPECT_EQ(opened, uniaxial + std::min(graph.GroupCount(), 2));
    EXPECT_EQ(app->messageText.Lines(), messages);
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
    EXPECT_FALSE(app->store.changes.HasAny(app::Change::Edited));
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

/// The bench of a model's loop picture; none where the bench tests nothing (EL1, and VED of its own amplitude).
std::optional<app::HdTestCopy> PictureCopy(const loops::Picture& picture) {
    const std::string_view text = picture.line;
    const std::size_t nameEnd = text.find(' ');
    const HdModel model = *FindHdModel(picture.code);
    if (!text.starts_with('S')) {
        const app::HdTestCopy copy = Parsed(text);
        return app::TestTargetOf(RecordAt<HdRecord>(copy.parameters, 0), 0, false) ? std::optional(copy) : std::nullopt;
    }
    kv1::HdLine line(text, text.substr(nameEnd + 4));
    const auto ring = kv1::ParseShearSpringHd(line, text.substr(0, nameEnd), model);
    EXPECT_TRUE(ring) << text;
    return ring ? app::TestCopyOf(*ring, 0, false) : std::nullopt;
}

// Every model of a record that the bench tests fits its skeleton with finite scales, draws it, and traces a cycle.
TEST_F(HdTestBench, DrawsAndTracesEveryModelOfARecord) {
    TestApp app;
    int tested = 0;
    for (const loops::Picture& picture : loops::kPictures) {
        const HdModel model = *FindHdModel(picture.code);
        if (IsMaterialModel(model)) continue;
        SCOPED_TRACE(picture.line);
        const std::optional<app::HdTestCopy> copy = PictureCopy(picture);
        if (!copy) {
            EXPECT_TRUE(model == HdModel::EL1 || model == HdModel::VED);
            continue;
        }
        ++tested;
        CHdTestDlg dialog(*app, *copy, app::MakeLoopTracer());
        dialog.resize(900, 640);
        dialog.show();
        QApplication::processEvents();
        const app::HdGraphLayout& layout = dialog.Bench().Graph().Layout();
        EXPECT_TRUE(std::isfinite(layout.scaleX) && layout.scaleX != 0);
        EXPECT_TRUE(std::isfinite(layout.scaleY) && layout.scaleY != 0);
        int curves = 0;
        for (const app::HdItem& item : dialog.Bench().Graph().Skeleton()) {
            const auto* line = std::get_if<app::HdPolyline>(&item);
            if (line && line->pen == app::HdPen::Curve) ++curves;
        }
        EXPECT_GT(curves, 0);
        for (int i = 0; i < 15; ++i) Click(dialog, "+Load");
        for (int i = 0; i < 30; ++i) Click(dialog, "-Load");
        EXPECT_EQ(dialog.Bench().PointCount(), 90u);
        for (const float value : dialog.Bench().Points()) ASSERT_TRUE(std::isfinite(value));
        Screenshot(dialog, QString("hd_test_bench_model_") + QString::fromUtf8(picture.code.data(), 3));
    }
    EXPECT_EQ(tested, 74);
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

// The ring S2 of the isolator_yield model: two BL2 springs, at 0° and 90°, share the ring's stiffness of 400 and
// strength of 100 in X and in Y alike. Its spring along X is tested: K0 = 400 and Fy = ±100, so the loop yields at a
// deformation of 0.25. The model stays bit for bit as it was.
TEST_F(HdTestBench, TestsTheFirstSpringOfAVerificationRing) {
    TestApp app;
    std::ifstream file(SourcePath("tests/verification/models/isolator_yield/isolator_yield.DAT"));
    std::ostringstream text;
    text << file.rdbuf();
    ASSERT_FALSE(app.Open("ring", text.str()).empty()) << app.Log();
    app->store.changes = {};
    const Bytes before = ModelBytes(app->store.model);
    app::CHdDataWnd window(*app, {}, nullptr);
    bool opened = false;
    window.openTestBench = [&](const app::HdTestCopy& copy) {
        opened = true;
        CHdTestDlg dialog(*app, copy, app::MakeLoopTracer(), &window);
        dialog.show();
        QApplication::processEvents();
        const app::TestedParameters spring(dialog.Bench().PanelParameters());
        EXPECT_FLOAT_EQ(spring.R(24), 400);
        EXPECT_FLOAT_EQ(spring.R(36), 100);
        EXPECT_FLOAT_EQ(spring.R(40), -100);
        EXPECT_FLOAT_EQ(StateWord(dialog.Bench().State(), 13), 0.25f);
        const float step = dialog.Bench().StepSize();
        ASSERT_LT(3 * step, 0.25f);
        for (int i = 0; i < 3; ++i) Click(dialog, "+Load");
        EXPECT_NEAR(LastPoint(dialog).force, 400 * 3 * step, 1e-3);
        for (int i = 0; i < 20; ++i) Click(dialog, "+Load");
        EXPECT_NEAR(LastPoint(dialog).force, 100 + 0.1 * 400 * (23 * step - 0.25), 1e-2);
        for (int i = 0; i < 50; ++i) Click(dialog, "-Load");
        for (int i = 0; i < 40; ++i) Click(dialog, "+Load");
        Screenshot(dialog, "hd_test_bench_isolator_yield");
    };
    window.show();
    window.Draft().Select(HdIndexOf(app->store.model.hdTable, "S2"));
    window.OnTest();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
    EXPECT_FALSE(app->store.changes.HasAny(app::Change::Edited));
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

QColor PixelAt(QWidget& panel, ui::Pixel a, ui::Pixel b) {
    const QImage image = panel.grab().toImage();
    return image.pixelColor((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// LY3 with a small G, as its default of 0.02, puts D = (0, (1 − G)·Fy) just below Y and a little left of it: on each
// side the name of D and that of the yield point stand apart.
TEST_F(HdTestBench, KeepsTheNamesOfLy3sLociApartFromItsYieldPoints) {
    TestApp app;
    for (const char* text :
         {"U1 LY3 1000 Y(100) C(1.5) B(0.1) A(0.01)", "U1 LY3 1000 Y(100) C(1.5) B(0.1) A(0.05) G(0.02)",
          "U1 LY3 100 Y(100) C(1.5) B(0.1) A(0.01) G(0.1)"}) {
        SCOPED_TRACE(text);
        CHdTestDlg dialog(*app, Parsed(text), app::MakeLoopTracer());
        dialog.resize(900, 640);
        dialog.show();
        QApplication::processEvents();
        const app::HdGraphLayout& layout = dialog.Bench().Graph().Layout();
        // The last text of a name: the deformation axis is named "D" too, before the skeleton is drawn.
        const auto boxOf = [&](std::string_view name) {
            std::optional<QRect> box;
            for (const app::HdItem& item : dialog.Bench().Graph().Skeleton()) {
                const auto* label = std::get_if<app::HdText>(&item);
                if (label && label->text == name) {
                    box = app::HdLabelBox(*label, QFontMetrics(app::HdLabelFont(label->fontHeight)), layout);
                }
            }
            EXPECT_TRUE(box) << name;
            return box.value_or(QRect());
        };
        EXPECT_FALSE(boxOf("D").intersects(boxOf("Y")));
        EXPECT_FALSE(boxOf("D'").intersects(boxOf("Y'")));
    }
}

// A bearing's elastic limit lies a few pixels right of the force axis, at a strain of at most 0.1 on a graph that
// reaches 2.5: its name "re" stands beside the axis, not across it.
TEST_F(HdTestBench, KeepsTheNameOfABearingsElasticLimitOffTheForceAxis) {
    TestApp app;
    for (const std::string_view text : {"S1 LRB 2 1 0.1 C(100,50,13)", "S1 HM3 2 1 0.1"}) {
        SCOPED_TRACE(text);
        kv1::HdLine line(text, text.substr(7));
        const auto ring = kv1::ParseShearSpringHd(line, "S1", *FindHdModel(text.substr(3, 3)));
        ASSERT_TRUE(ring);
        CHdTestDlg dialog(*app, *app::TestCopyOf(*ring, 0, false), app::MakeLoopTracer());
        dialog.resize(900, 640);
        dialog.show();
        QApplication::processEvents();
        const app::HdGraphLayout& layout = dialog.Bench().Graph().Layout();
        int found = 0;
        for (const app::HdItem& item : dialog.Bench().Graph().Skeleton()) {
            const auto* label = std::get_if<app::HdText>(&item);
            if (!label || label->text != "re") continue;
            ++found;
            const QRect box = app::HdLabelBox(*label, QFontMetrics(app::HdLabelFont(label->fontHeight)), layout);
            EXPECT_TRUE(box.left() > layout.originX || box.right() < layout.originX)
                << box.left() << " " << box.right();
        }
        EXPECT_EQ(found, 1);
    }
}

// The newest segment is red, the trail before it black; after a reset the loop starts again from its start.
TEST_F(HdTestBench, DrawsTheNewestSegmentRedAndTheTrailBlack) {
    TestApp app;
    CHdTestDlg dialog(*app, Parsed("U1 BL2 1000 Y(100 -100) B(0.01 0.01)"), app::MakeLoopTracer());
    dialog.show();
    QApplication::processEvents();
    Find<QSlider>(dialog, "step size bar").setValue(45);
    app::HdTestGraphPanel& panel = dialog.GraphPanel();
    const app::HdTestGraph& graph = dialog.Bench().Graph();
    const auto pixelOf = [&](int point) {
        const auto points = dialog.Bench().Points();
        return *graph.PixelOf({points[2 * point], points[2 * point + 1]});
    };
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    const auto isBlack = [](QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; };
    for (int round = 0; round < 2; ++round) {
        Click(dialog, "+Load");
        EXPECT_TRUE(isRed(PixelAt(panel, graph.LoopStart(), pixelOf(0))));
        Click(dialog, "+Load");
        EXPECT_TRUE(isBlack(PixelAt(panel, graph.LoopStart(), pixelOf(0))));
        EXPECT_TRUE(isRed(PixelAt(panel, pixelOf(0), pixelOf(1))));
        Click(dialog, "Reset");
    }
}

}  // namespace
}  // namespace kovra::test
