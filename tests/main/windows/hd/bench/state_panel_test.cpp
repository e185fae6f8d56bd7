#include "main/windows/hd/bench/state_panel.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "../tools/hysteresis_loops/pictures.h"
#include "kv1/hysteresis/parser.h"
#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/uniaxial_line.h"
#include "main/hd/bench/tracer.h"
#include "main/hd/hd_data_draft.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CHdTestStatePanel;
using HdTestStatePanelTest = GuiTest;

std::optional<HdRecordBuffer> RecordOf(std::string_view text) {
    const std::size_t nameEnd = text.find(' ');
    const auto model = FindHdModel(text.substr(nameEnd + 1, 3));
    if (!model) return std::nullopt;
    kv1::HdLine line(text, text.substr(nameEnd + 4));
    const std::string_view name = text.substr(0, nameEnd);
    if (text.starts_with('S')) return kv1::ParseShearSpringHd(line, name, *model);
    const auto parsed = kv1::ParseUniaxialHd(line, name, *model);
    if (!parsed.accepted) return std::nullopt;
    return HdRecordBuffer::CopyOf(parsed.hd);
}

/// A bench on a record, with a graph of the dialog's size.
std::unique_ptr<app::HdTestBench> BenchOn(const HdRecord& record) {
    auto copy = app::TestCopyOf(record, 0, false);
    if (!copy) return nullptr;
    auto bench = std::make_unique<app::HdTestBench>(std::move(*copy), app::MakeLoopTracer());
    bench->SetGraphSize(720, 560);
    return bench;
}

bool HasRedIn(const QImage& image, int top, int bottom) {
    for (int y = top; y < std::min(bottom, image.height()); ++y) {
        for (int x = 56; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 150 && c.blue() < 150) return true;
        }
    }
    return false;
}

// Each model of the loop pictures is stepped a little way and shown: the rows are those of its state, the UF value
// is red exactly when the state flags an event, and the values are painted when the owner asks.
TEST_F(HdTestStatePanelTest, ShowsTheStateOfTheTracedSpring) {
    int shown = 0;
    for (const loops::Picture& picture : loops::kPictures) {
        const HdModel model = *FindHdModel(picture.code);
        if (IsMaterialModel(model) || model == HdModel::EL1 || model == HdModel::VED) continue;
        const auto record = RecordOf(picture.line);
        ASSERT_TRUE(record) << picture.line;
        const auto bench = BenchOn(*record);
        ASSERT_TRUE(bench) << picture.code;
        CHdTestStatePanel panel(*bench);
        panel.resize(CHdTestStatePanel::kWidth, 900);
        panel.show();
        for (int step = 1; step <= 12; ++step) bench->StepLoad(true);

        PaintCount paints(panel);
        panel.PaintValues();
        EXPECT_EQ(paints.Take(), 1) << picture.code;
        const app::HdTestStateRows rows = panel.Rows();
        EXPECT_EQ(rows.values[0], "12");
        EXPECT_EQ(rows.ufInRed, bench->State().flags.HasAny(HdFlag::Events)) << picture.code;
        const QImage image = panel.grab().toImage();
        constexpr int kUfTop = 2 + 2 * CHdTestStatePanel::kLineHeight;
        EXPECT_EQ(HasRedIn(image, kUfTop, kUfTop + CHdTestStatePanel::kLineHeight), rows.ufInRed) << picture.code;
        Screenshot(panel, QString("hd_test_state_%1").arg(picture.code.data()));
        ++shown;
    }
    EXPECT_EQ(shown, 74);
}

// The text font is 22 pixels high, ascent and descent, so that a row of 24 holds it. A value of five significant
// digits, with its sign and a point and two leading zeros, fits between the value column's start and the edge of the
// 176-pixel column that the bench gives the panel, as it does in a face of Arial's widths; so does one with three
// leading zeros, as Sample_S12's deformations in metres have.
TEST_F(HdTestStatePanelTest, AFiveDigitValueFitsItsColumn) {
    constexpr int kColumn = 176;
    const QFontMetrics metrics(CHdTestStatePanel::TextFont());
    EXPECT_LE(metrics.height(), CHdTestStatePanel::kLineHeight - 2);
    EXPECT_GE(metrics.height(), CHdTestStatePanel::kLineHeight - 4);
    for (const char* value : {"-0.0069802", "-0.0046402", "-144.43", "277946.3", "0.00023749"}) {
        EXPECT_LE(CHdTestStatePanel::kValueX + metrics.horizontalAdvance(QString::fromLatin1(value)), kColumn) << value;
    }
}

// A value too wide for the panel, as a deformation of five digits behind three zeros in a panel narrower than the
// bench's column, is narrowed to end 2 pixels before the panel's edge, not cut there. BL2 with dy = 0.0013 takes a
// first step of 0.0126·(2·dy)/0.125 = 0.00026208.
TEST_F(HdTestStatePanelTest, AValueWiderThanItsColumnEndsInsideIt) {
    const auto bench = BenchOn(*RecordOf("U1 BL2 1000 Y(1.3) B(0.01)"));
    CHdTestStatePanel panel(*bench);
    constexpr int kWidth = 140;
    panel.resize(kWidth, 10 * CHdTestStatePanel::kLineHeight);
    bench->StepLoad(false);
    const app::HdTestStateRows rows = panel.Rows();
    const auto found = std::ranges::find(rows.labels, "d");
    ASSERT_NE(found, rows.labels.end());
    const auto row = static_cast<std::size_t>(found - rows.labels.begin());
    ASSERT_TRUE(rows.values[row].starts_with("-0.000262")) << rows.values[row];
    ASSERT_GT(
        CHdTestStatePanel::kValueX +
            QFontMetrics(CHdTestStatePanel::TextFont()).horizontalAdvance(QString::fromStdString(rows.values[row])),
        kWidth);
    const QImage image = panel.grab().toImage();
    const int top = static_cast<int>(row) * CHdTestStatePanel::kLineHeight;
    const auto inked = [&](int x) {
        for (int y = top + 1; y < top + CHdTestStatePanel::kLineHeight; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() - c.red() > 60) return true;
        }
        return false;
    };
    for (int x = kWidth - 2; x < kWidth; ++x) EXPECT_FALSE(inked(x)) << x;
    bool endsNearTheEdge = false;
    for (int x = kWidth - 10; x < kWidth - 2; ++x) endsNearTheEdge |= inked(x);
    EXPECT_TRUE(endsNearTheEdge);
}

// A label too long for its place, as AM2's "+My1", is narrowed so that it ends 4 pixels before its value begins: no
// black is left in those 4 pixels between the grid lines.
TEST_F(HdTestStatePanelTest, ALongLabelEndsBeforeItsValue) {
    const auto bench = BenchOn(*RecordOf("U1 AM2 100 Y(100,300,100,200) C(80) A(0.5) B(0.1) P(0.005)"));
    CHdTestStatePanel panel(*bench);
    panel.resize(CHdTestStatePanel::kWidth, 30 * CHdTestStatePanel::kLineHeight);
    const app::HdTestStateRows rows = panel.Rows();
    const auto found = std::ranges::find(rows.labels, "+My1");
    ASSERT_NE(found, rows.labels.end());
    const int top = static_cast<int>(found - rows.labels.begin()) * CHdTestStatePanel::kLineHeight;
    const QImage image = panel.grab().toImage();
    for (int y = top + 1; y < top + CHdTestStatePanel::kLineHeight; ++y) {
        for (int x = CHdTestStatePanel::kValueX - 4; x < CHdTestStatePanel::kValueX; ++x) {
            const QColor c = image.pixelColor(x, y);
            EXPECT_FALSE(c.red() < 128 && c.blue() < 128) << x << ", " << y;
        }
    }
}

TEST_F(HdTestStatePanelTest, AShortPanelShowsOnlyTheRowsThatFit) {
    const auto bench = BenchOn(*RecordOf("U1 BL2 1000 Y(100) B(0.01)"));
    CHdTestStatePanel panel(*bench);
    while (!bench->State().flags.HasAny(HdFlag::Events) || bench->State().force < 100) bench->StepLoad(true);
    ASSERT_TRUE(panel.Rows().ufInRed);
    panel.resize(CHdTestStatePanel::kWidth, 2 * CHdTestStatePanel::kLineHeight + 1);
    EXPECT_FALSE(HasRedIn(panel.grab().toImage(), 0, 1000));
    panel.resize(CHdTestStatePanel::kWidth, 4 * CHdTestStatePanel::kLineHeight);
    EXPECT_TRUE(HasRedIn(panel.grab().toImage(), 0, 1000));
    panel.resize(CHdTestStatePanel::kWidth, 20 * CHdTestStatePanel::kLineHeight);
    Screenshot(panel, "hd_test_state_BL2_yield");
}

}  // namespace
}  // namespace kovra::test
