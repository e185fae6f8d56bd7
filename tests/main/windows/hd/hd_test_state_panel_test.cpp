/*
 * Traces single springs step by step through the hysteresis code and checks what the state panel
 * then lists and paints. RecordOf turns a line of text into a record, Bench owns that record with
 * its tracer, state and output buffer, and the panel is built on the bench's tracer and state
 * before the steps are taken. So a test steps the bench, passes the step number and last value to
 * SetStep, and only then reads the rows or the pixels.
 */
#include "main/windows/hd/hd_test_state_panel.h"

#include <QImage>
#include <optional>
#include <vector>

#include "../tools/hysteresis_loops/pictures.h"
#include "kv1/hysteresis/parser.h"
#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/uniaxial_line.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CHdTestStatePanel;
using HdTestStatePanelTest = GuiTest;

// The model code must be the three characters after the first space: "U1 BL2 1000 Y(100)" gives
// the name "U1", the model "BL2" and the rest " 1000 Y(100)". An unknown model or a refused
// uniaxial line gives nullopt.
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

/// The bench's side of the panel: a traced record and its steps.
struct Bench {
    explicit Bench(const HdRecord& hd) : record(HdRecordBuffer::CopyOf(hd)) {
        code = IndexOf(record.Kind() == HdKind::Uniaxial ? record.Model() : record.SpringModel());
        // The tracer gets a reference to the member copy, not to `hd`; `record` is declared before
        // `tracer`, so it is destroyed after it.
        initialised = qolt::QOLT_initialize(tracer, code, std::cref<HdRecord>(record), state, false);
    }
    float Step(float increment) {
        // The entry's result moves `count` on to the value to return, and the next step writes
        // from that same place.
        count += qolt::QOLT_entry(tracer, std::span(buffer).subspan(count), increment);
        return buffer[count];
    }

    HdRecordBuffer record;
    unsigned code = 0;
    qolt::LoopTracer tracer;
    HdStateBuffer state;
    // Parentheses, as braces would make one element of value 1024. The steps share the buffer, so
    // `count` must stay below 1024.
    std::vector<float> buffer = std::vector<float>(1024);
    std::uint32_t count = 0;
    bool initialised = false;
};

// Columns left of 56 are ignored, and `bottom` may lie beyond the image.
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
        Bench bench(*record);
        ASSERT_TRUE(bench.initialised) << picture.code;
        CHdTestStatePanel panel(bench.code, bench.tracer, bench.state);
        panel.resize(CHdTestStatePanel::kWidth, 900);
        panel.show();
        float uf = 0;
        // Twelve steps in one direction add up to 12 * 0.15 = 1.8 times the amplitude, whatever
        // its sign.
        for (int step = 1; step <= 12; ++step) uf = bench.Step(0.15f * std::abs(picture.amplitude));
        panel.SetStep({12, uf});

        PaintCount paints(panel);
        panel.PaintValues();
        EXPECT_EQ(paints.Take(), 1) << picture.code;
        const app::HdTestStateRows rows = panel.Rows();
        EXPECT_EQ(rows.values[0], "12");
        EXPECT_EQ(rows.ufInRed, bench.state.flags.HasAny(HdFlag::Events)) << picture.code;
        const QImage image = panel.grab().toImage();
        constexpr int kUfTop = 2 + 2 * CHdTestStatePanel::kLineHeight;
        EXPECT_EQ(HasRedIn(image, kUfTop, kUfTop + CHdTestStatePanel::kLineHeight), rows.ufInRed) << picture.code;
        Screenshot(panel, QString("hd_test_state_%1").arg(picture.code.data()));
        ++shown;
    }
    // Guards against pictures being skipped unnoticed; a change to the table or to the skipped
    // models changes this number.
    EXPECT_EQ(shown, 74);
}

TEST_F(HdTestStatePanelTest, AShortPanelShowsOnlyTheRowsThatFit) {
    Bench bench(*RecordOf("U1 BL2 1000 Y(100) B(0.01)"));
    bench.Step(0.2f);
    CHdTestStatePanel panel(bench.code, bench.tracer, bench.state);
    panel.SetStep({1, bench.buffer[bench.count]});
    ASSERT_TRUE(panel.Rows().ufInRed);
    // The UF row starts at two line heights plus 2, one pixel below this panel's bottom edge.
    panel.resize(CHdTestStatePanel::kWidth, 2 * CHdTestStatePanel::kLineHeight + 1);
    EXPECT_FALSE(HasRedIn(panel.grab().toImage(), 0, 1000));
    panel.resize(CHdTestStatePanel::kWidth, 4 * CHdTestStatePanel::kLineHeight);
    EXPECT_TRUE(HasRedIn(panel.grab().toImage(), 0, 1000));
    panel.resize(CHdTestStatePanel::kWidth, 20 * CHdTestStatePanel::kLineHeight);
    Screenshot(panel, "hd_test_state_BL2_yield");
}

}  // namespace
}  // namespace kovra::test
