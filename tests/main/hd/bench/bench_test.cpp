#include "main/hd/bench/bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "formats/hd/bearing_record.h"
#include "kv1/hysteresis/parser.h"
#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/uniaxial_line.h"
#include "main/hd/bench/tracer.h"
#include "main/hd/hd_data_draft.h"
#include "shared/text/number_text.h"
#include "support/files.h"
#include "support/hd_tables.h"

// The test bench as numbers: the fit of its graph, the skeleton's corners, the step size and the loop that the
// tracer draws, on records whose values a hand calculation gives. A graph panel of 720 × 560 pixels has a plot of
// W = 688 by H = 544 pixels, centred at (360, 304).

namespace kovra::app {
namespace {

constexpr int kClientWidth = 720;
constexpr int kClientHeight = 560;
constexpr int W = kClientWidth - 32;
constexpr int H = kClientHeight - 16;

/// A U-type record as KV1 reads it from its line.
UniaxialHdBuffer ParsedRecord(std::string_view text) {
    const std::size_t nameEnd = text.find(' ');
    kv1::HdLine line(text, text.substr(nameEnd + 4));
    const auto parsed = kv1::ParseUniaxialHd(line, text.substr(0, nameEnd), *FindHdModel(text.substr(nameEnd + 1, 3)));
    EXPECT_TRUE(parsed.accepted) << text;
    UniaxialHdBuffer record = UniaxialHdBuffer::CopyOf(parsed.hd);
    record.SetComponents(HdComponent::Translation);
    return record;
}

HdTestCopy CopyOf(const UniaxialHdBuffer& record) {
    const auto* bytes = reinterpret_cast<const std::byte*>(&record);
    return {record.Model(), std::vector<std::byte>(bytes, bytes + record.length)};
}

HdTestCopy Parsed(std::string_view text) {
    return CopyOf(ParsedRecord(text));
}

struct Bench {
    explicit Bench(HdTestCopy copy) : bench(std::move(copy), MakeLoopTracer()) {
        bench.SetGraphSize(kClientWidth, kClientHeight);
    }
    const HdGraphLayout& Layout() { return bench.Graph().Layout(); }
    HdPoint Last() {
        const auto points = bench.Points();
        return {points[points.size() - 2], points[points.size() - 1]};
    }
    HdTestBench bench;
};

std::vector<HdPolyline> Lines(const std::vector<HdItem>& items, HdPen pen) {
    std::vector<HdPolyline> lines;
    for (const HdItem& item : items) {
        if (const auto* line = std::get_if<HdPolyline>(&item); line && line->pen == pen) lines.push_back(*line);
    }
    return lines;
}

bool HasText(const std::vector<HdItem>& items, std::string_view text) {
    for (const HdItem& item : items) {
        if (const auto* label = std::get_if<HdText>(&item); label && label->text == text) return true;
    }
    return false;
}

// Sample_SDOF's column spring U1: BL2 of K0 = 36200 and Fy = ±300, so dy = 300/36200. Its x-span [dy', dy] fills
// 0.125 of W. B = 0.05, stored as a float a little above 0.05, gives the force fraction 0.5625 of H over [Fy', Fy].
TEST(HdTestBenchTest, FitsABilinearSkeletonAndTracesItsElasticLineAndYield) {
    Bench b(Parsed("U1 BL2 36200 Y(300 -300) B(0.05 0.05)"));
    const HdGraphLayout& layout = b.Layout();
    const double dy = 300.0 / 36200;
    EXPECT_EQ(layout.width, W);
    EXPECT_EQ(layout.height, H);
    EXPECT_FLOAT_EQ(layout.scaleX, float(0.125 * W / (2 * dy)));
    EXPECT_FLOAT_EQ(layout.scaleY, float(0.5625 * H / 600));
    EXPECT_EQ(layout.originX, W / 2 + 16);
    EXPECT_EQ(layout.originY, H / 2 + 32);
    EXPECT_EQ(layout.thinPenWidth, (W + H) / 480);
    EXPECT_EQ(layout.fontHeight, (W + H) / 48);

    // The skeleton's corners: the post-yield branch at x = 16, Y', Y, and the branch at x = W.
    const auto skeleton = Lines(b.bench.Graph().Skeleton(), HdPen::Curve);
    ASSERT_EQ(skeleton.size(), 1u);
    const auto x = [&](double d) { return layout.originX + int(std::trunc(d * layout.scaleX)); };
    const auto y = [&](double f) { return layout.originY - int(std::trunc(f * layout.scaleY)); };
    const double dLeft = (16.0 - layout.originX) / layout.scaleX;
    const double dRight = (double(W) - layout.originX) / layout.scaleX;
    const double k2 = 0.05 * 36200;
    EXPECT_EQ(
        skeleton[0].points,
        (std::vector<ui::Pixel>{
            {16, y(-300 + k2 * (dLeft + dy))}, {x(-dy), y(-300)}, {x(dy), y(300)}, {W, y(300 + k2 * (dRight - dy))}}));
    EXPECT_TRUE(HasText(b.bench.Graph().Skeleton(), "Y'"));

    // The step of the start is W · 0.0126 over the scale; three of them stay on the elastic line, ten pass the yield
    // point onto the branch of stiffness B·K0.
    const float step = float(W * 0.0126 / layout.scaleX);
    EXPECT_FLOAT_EQ(b.bench.StepSize(), step);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(b.bench.StepLoad(true));
    EXPECT_EQ(b.bench.PointCount(), 6u);
    EXPECT_EQ(b.bench.stepNumber, 3u);
    EXPECT_NEAR(b.Last().deformation, 3 * step, 1e-7);
    EXPECT_NEAR(b.Last().force, 36200 * 3 * step, 1e-3);
    for (int i = 3; i < 10; ++i) b.bench.StepLoad(true);
    EXPECT_NEAR(b.Last().force, 300 + k2 * (10 * step - dy), 1e-2);
    // Unloading runs back at K0.
    b.bench.StepLoad(false);
    EXPECT_NEAR(b.Last().force, 300 + k2 * (10 * step - dy) - 36200 * step, 1e-2);

    b.bench.Reset();
    EXPECT_EQ(b.bench.PointCount(), 0u);
    EXPECT_EQ(b.bench.stepNumber, 0u);
    EXPECT_EQ(b.bench.Title(), "KOVRA - HD Test - BL2");
}

// The trackbar's step is p⁴ · 7.5·10⁻⁹ · W over the scale; 0 gives steps of nothing. D-extend twice multiplies the
// deformation scale by 0.78125² about the same origin; a bearing's force scale follows it, SLD's does not.
TEST(HdTestBenchTest, SizesTheStepAndZoomsTheDeformation) {
    Bench b(Parsed("U1 BL2 36200 Y(300 -300) B(0.05 0.05)"));
    const float scale = b.Layout().scaleX;
    const int originX = b.Layout().originX;
    b.bench.SetStepPosition(36);
    EXPECT_FLOAT_EQ(b.bench.StepSize(), float(std::pow(36.0, 4) * 7.5e-9 * W / scale));
    b.bench.SetStepPosition(0);
    EXPECT_EQ(b.bench.StepSize(), 0);

    b.bench.Zoom(kDeformationExtend);
    b.bench.Zoom(kDeformationExtend);
    EXPECT_EQ(b.bench.ZoomFactor(), 0.6103515625f);
    EXPECT_FLOAT_EQ(b.Layout().scaleX, scale * 0.78125f * 0.78125f);
    EXPECT_EQ(b.Layout().originX, originX);
    // Zooming publishes the client's edges; a new fit keeps the zoom and publishes x = 16 to the width less 32.
    EXPECT_FLOAT_EQ(b.bench.ShownRange().max, float((kClientWidth - originX) / double(b.Layout().scaleX)));
    b.bench.Reset();
    EXPECT_FLOAT_EQ(b.Layout().scaleX, scale * 0.6103515625f);
    EXPECT_FLOAT_EQ(b.bench.ShownRange().min, float((16 - originX) / double(b.Layout().scaleX)));
}

// The least graph, and the jump of W at a client width of 257.
TEST(HdTestBenchTest, KeepsTheLeastGraphForSmallPanels) {
    Bench b(Parsed("U1 BL2 36200 Y(300 -300) B(0.05 0.05)"));
    b.bench.SetGraphSize(200, 200);
    EXPECT_EQ(b.Layout().width, 240);
    EXPECT_EQ(b.Layout().height, 256);
    EXPECT_EQ(b.Layout().thickPenWidth, 1);
    EXPECT_EQ(b.Layout().fontHeight, 10);
    b.bench.SetGraphSize(256, 300);
    EXPECT_EQ(b.Layout().width, 240);
    b.bench.SetGraphSize(257, 300);
    EXPECT_EQ(b.Layout().width, 225);
}

// A step is taken only while fewer than 130,944 floats are in use: one point a step fills them in 65,472 steps, and
// the next step is refused without touching the buffer.
TEST(HdTestBenchTest, TakesNoStepOnceTheBufferIsFull) {
    Bench b(Parsed("U1 BL2 36200 Y(300 -300) B(0.05 0.05)"));
    for (std::uint32_t i = 0; i < kTestPointLimit / 2; ++i) ASSERT_TRUE(b.bench.StepLoad(i % 200 < 100));
    EXPECT_EQ(b.bench.PointCount(), kTestPointLimit);
    const std::uint32_t steps = b.bench.stepNumber;
    EXPECT_FALSE(b.bench.StepLoad(true));
    EXPECT_EQ(b.bench.PointCount(), kTestPointLimit);
    EXPECT_EQ(b.bench.stepNumber, steps);
}

// Clicks load until the loop's last trail point has left the panel on the side of the step; auto-load follows the
// quadrant of the mouse and does nothing in the other two.
TEST(HdTestBenchTest, StopsLoadingAtTheEdgeOfThePanel) {
    Bench b(Parsed("U1 BL2 36200 Y(300 -300) B(0.05 0.05)"));
    const HdTestGraph& graph = b.bench.Graph();
    EXPECT_FALSE(graph.MayLoad(true, {kClientWidth, 300}));
    EXPECT_TRUE(graph.MayLoad(false, {kClientWidth, 300}));
    EXPECT_FALSE(graph.MayLoad(false, {0, 300}));
    EXPECT_FALSE(graph.MayLoad(true, {300, 0}));
    const int ox = b.Layout().originX;
    const int oy = b.Layout().originY;
    EXPECT_EQ(graph.AutoLoadDirection({ox + 50, oy - 50}), std::optional(true));
    EXPECT_EQ(graph.AutoLoadDirection({ox - 50, oy + 50}), std::optional(false));
    EXPECT_EQ(graph.AutoLoadDirection({ox - 50, oy - 50}), std::nullopt);
    EXPECT_EQ(graph.AutoLoadDirection({ox, oy - 50}), std::nullopt);
    EXPECT_EQ(graph.LoopStart(), (ui::Pixel{ox, oy}));
}

// A ring of BL2 springs with equal strengths along x and y keeps no sine terms: read as a U-type record, its yield
// forces would be 0, leaving no yield points and no force scale. The bench tests spring 0 as the analysis builds it,
// with its own K0 and yield forces; B = 0.1, a little above 0.1 as a float, gives the force fraction 0.5.
TEST(HdTestBenchTest, TestsARingAsItsFirstSpring) {
    const HdRecordBuffer ring = BilinearRing(4, {1000, 100}, {1000, 100}, 0.1f);
    const std::optional<HdTestCopy> copy = TestCopyOf(ring, 0, false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->model, HdModel::BL2);
    Bench b(*copy);
    const std::vector<std::byte> view = PanelParametersOf(copy->model, b.bench.Parameters());
    EXPECT_EQ(RecordAt<HdRecord>(view, 0).Kind(), HdKind::Uniaxial);
    const TestedParameters spring(view);
    EXPECT_GT(spring.R(36), 0);
    EXPECT_FLOAT_EQ(spring.R(36), -spring.R(40));
    const double dy = spring.R(36) / spring.R(24);
    EXPECT_FLOAT_EQ(StateWord(b.bench.State(), 13), float(dy));
    EXPECT_FLOAT_EQ(b.Layout().scaleY, float(0.5 * H / (2 * spring.R(36))));
    EXPECT_TRUE(HasText(b.bench.Graph().Skeleton(), "Y"));
    b.bench.StepLoad(true);
    EXPECT_NEAR(b.Last().force, spring.R(24) * b.bench.StepSize(), 1e-3);
}

// A ring's spring keeps its energy as the analysis keeps it, by the trapezoid of each step, even where a U-type
// record of the same model has the area under its skeleton. An EL2 spring (B = 0.1) loaded from 0 to 2·dy in one step
// reaches f = 1.1·Fy: the trapezoid is 0.5·2dy·1.1Fy = 1.1·Fy·dy, where the skeleton's area would be
// 0.5·Fy·dy + 0.5·(Fy + 1.1·Fy)·dy = 1.55·Fy·dy.
TEST(HdTestBenchTest, KeepsTheEnergyOfARingSpringByTheTrapezoid) {
    const HdRecordBuffer ring = BilinearRing(4, {1000, 100}, {1000, 100}, 0.1f, HdModel::EL2);
    const std::optional<HdTestCopy> copy = TestCopyOf(ring, 0, false);
    ASSERT_TRUE(copy);
    const std::vector<std::byte> parameters = PanelParametersOf(copy->model, copy->parameters);
    const TestedParameters spring(parameters);
    const double k0 = spring.R(24);
    const double fy = spring.R(36);
    ASSERT_GT(k0, 0);
    ASSERT_GT(fy, 0);
    const double dy = fy / k0;
    // The bench hands the tracer its copy as it stands; one step of exactly 2·dy.
    auto tracer = MakeLoopTracer();
    HdStateBuffer state{};
    tracer->Initialize(copy->model, copy->parameters, state, false);
    std::vector<float> out(8);
    ASSERT_EQ(tracer->Entry(out, float(2 * dy)), 2u);
    EXPECT_NEAR(out[0], 1.1 * fy, 1e-4 * fy);
    EXPECT_NEAR(StateWord(state, 6), 1.1 * fy * dy, 1e-4 * fy * dy);
}

// SBC and WP5 keep their fit whatever the zoom, but publish the range that they show like every model, so that the
// input's auto-scale has a range to fit: SBC's deformation scale is 0.125·W over its second deformation.
TEST(HdTestBenchTest, PublishesTheRangeOfSbcAndWp5) {
    for (const char* line : {"U1 SBC 100 Y(10,0.5,0.2) B(1)", "U1 WP5 100 W(50,0.2) P(1,0.5,1)"}) {
        SCOPED_TRACE(line);
        Bench b(Parsed(line));
        const HdGraphLayout& layout = b.Layout();
        ASSERT_TRUE(std::isfinite(layout.scaleX) && layout.scaleX != 0);
        EXPECT_FLOAT_EQ(b.bench.ShownRange().max, float((kClientWidth - layout.originX - 32) / double(layout.scaleX)));
        EXPECT_FLOAT_EQ(b.bench.ShownRange().min, float((16 - layout.originX) / double(layout.scaleX)));
        EXPECT_GT(b.bench.ShownRange().max - b.bench.ShownRange().min, 0);

        test::TempFolder folder;
        const HdTestInputEntry entry{.fileName = folder.Write("wave.txt", "-0.2\n0.1\n0.3\n"), .scaleText = "1"};
        const TestInputVerdict verdict = CheckTestInput(
            entry, b.bench.ShownRange(), [](const std::string&) { return false; }, b.bench.input);
        ASSERT_TRUE(verdict.accepted) << verdict.message;
        EXPECT_FLOAT_EQ(b.bench.input.inputScale, (b.bench.ShownRange().max - b.bench.ShownRange().min) / 0.5f);
    }
}

// SG3's loop starts on the force axis at its initial force.
TEST(HdTestBenchTest, StartsTheLoopOfSg3AtItsInitialForce) {
    Bench b(Parsed("U1 SG3 100 C(50) Y(100) A(0.5) B(0.1) P(20)"));
    const HdGraphLayout& layout = b.Layout();
    const float initial = TestedParameters(b.bench.Parameters()).R(40);
    EXPECT_EQ(b.bench.Graph().LoopStart(),
              (ui::Pixel{layout.originX, layout.originY - int(std::trunc(initial * layout.scaleY))}));
}

// The skeleton switch is not offered where a rule has no skeleton of its own to run back along.
TEST(HdTestBenchTest, OffersTheSkeletonSwitchByModel) {
    for (const HdModel model : {HdModel::SE3, HdModel::CE2, HdModel::EL0, HdModel::EC1, HdModel::EL2, HdModel::EL4,
                                HdModel::AE1, HdModel::EF1, HdModel::VED}) {
        EXPECT_FALSE(OffersSkeletonOnly(model)) << CatalogueEntry(model).code;
    }
    for (const HdModel model : {HdModel::SSC, HdModel::BL2, HdModel::TL3, HdModel::AS1, HdModel::VH1, HdModel::LRB}) {
        EXPECT_TRUE(OffersSkeletonOnly(model)) << CatalogueEntry(model).code;
    }
}

}  // namespace
}  // namespace kovra::app

namespace kovra::app {
namespace {

std::vector<HdItem> SkeletonOf(HdTestBench& bench) {
    bench.SetGraphSize(kClientWidth, kClientHeight);
    return bench.Graph().Skeleton();
}

ui::Pixel At(const HdTestBench& bench, double d, double f) {
    return *bench.Graph().Layout().Map().At(d, f);
}

// A trilinear skeleton with crack and yield on both sides runs from C' straight to C, and prints the four numbers of
// its yield points. A softening branch that reaches zero force inside the graph drops to the axis and runs along it
// to x = W.
TEST(HdTestSkeletonTest, DrawsTheTrilinearSkeletonAndItsSofteningBranch) {
    UniaxialHdBuffer record = ParsedRecord("U1 TL3 100 C(100) Y(200) A(0.5) B(0.1)");
    const HdTestCopy copy = CopyOf(record);
    {
        HdTestBench bench(copy, MakeLoopTracer());
        const auto items = SkeletonOf(bench);
        const auto curve = Lines(items, HdPen::Curve);
        ASSERT_EQ(curve.size(), 1u);
        const HdStateBuffer& s = bench.State();
        const auto& points = curve[0].points;
        const auto cn = std::find(points.begin(), points.end(), At(bench, StateWord(s, 16), -100));
        ASSERT_NE(cn, points.end());
        EXPECT_EQ(*(cn + 1), At(bench, StateWord(s, 15), 100));
        EXPECT_EQ(*(cn - 1), At(bench, StateWord(s, 14), -200));
        EXPECT_EQ(*(cn + 2), At(bench, StateWord(s, 13), 200));
        for (const std::string& number : {FormatNumber("%4", StateWord(s, 14)), FormatNumber(-200.0f),
                                          FormatNumber("%4", StateWord(s, 13)), FormatNumber(200.0f)}) {
            EXPECT_TRUE(HasText(items, number)) << number;
        }
    }
    // B = −0.5 on the positive side: zero force at dy + 200/(0.5 · 100) = dy + 4, inside the graph.
    record.postYieldRatio.positive = -0.5f;
    HdTestBench bench(CopyOf(record), MakeLoopTracer());
    const auto curve = Lines(SkeletonOf(bench), HdPen::Curve);
    ASSERT_EQ(curve.size(), 1u);
    const double dy = StateWord(bench.State(), 13);
    const int oy = bench.Graph().Layout().originY;
    const auto& points = curve[0].points;
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points[points.size() - 2], (ui::Pixel{At(bench, dy + 4, 0).x, oy}));
    EXPECT_EQ(points.back(), (ui::Pixel{W, oy}));
}

// Without a post-yield slope the force fraction is 0.875, which puts Y' 0.4375·H below the centre, so close to the
// bottom that its name would be cut there: it stands above the point, ending 4 pixels left of it.
TEST(HdTestSkeletonTest, KeepsTheNameOfALowPointInsideThePanel) {
    HdTestBench bench(Parsed("U1 BL2 1000 Y(100 -100) B(0 0)"), MakeLoopTracer());
    const auto items = SkeletonOf(bench);
    const ui::Pixel yn = At(bench, -0.1, -100);
    const int fh = bench.Graph().Layout().fontHeight;
    ASSERT_GT(yn.y + 4 + fh, kClientHeight);
    const auto name = std::ranges::find_if(items, [](const HdItem& item) {
        const auto* label = std::get_if<HdText>(&item);
        return label && label->text == "Y'";
    });
    ASSERT_NE(name, items.end());
    const HdText& label = std::get<HdText>(*name);
    EXPECT_EQ(label.at, (ui::Pixel{yn.x - 4, yn.y - 4 - fh}));
    EXPECT_EQ(label.anchor, HdAnchor::TopRight);
}

/// A U-type record of a model with the floats given at their bytes.
UniaxialHdBuffer RecordWith(HdModel model, std::initializer_list<std::pair<int, float>> floats) {
    UniaxialHdBuffer record;
    record.name.Assign("U1");
    record.SetModel(model);
    record.length = CatalogueEntry(model).hdBytes;
    record.SetComponents(HdComponent::Translation);
    for (const auto& [byte, value] : floats) std::memcpy(reinterpret_cast<std::byte*>(&record) + byte, &value, 4);
    return record;
}

bool HasLine(const std::vector<HdPolyline>& lines, ui::Pixel from, ui::Pixel to) {
    return std::ranges::any_of(lines, [&](const HdPolyline& line) {
        return line.points.size() == 2 && line.points.front() == from && line.points.back() == to;
    });
}

// VED's skeleton between its two strains follows the rule's modulus: with g0 = 0, G = g1·s^−g2, so at s = 1 of a
// layer 2 thick (g1 = 50, 1.5 per modulus) the force is 2·1.5·50 = 150. VH1's skeleton is straight up to its linear
// limit 0.25, where F = (0.25/1)^0.5·10·1 = 5; its first-loop factor 0.5 gives a dotted line through the origin at
// 0.5 of F(4) = 20 and the dotted law at half its force beyond the limit.
TEST(HdTestSkeletonTest, DrawsVedByItsModulusAndVh1ByItsLinearLimit) {
    {
        UniaxialHdBuffer ved = RecordWith(
            HdModel::VED,
            {{24, 100}, {28, 0.5f}, {32, 1.5f}, {36, 10}, {40, 0}, {44, 50}, {52, 0.5f}, {56, 2}, {72, 1.5f}});
        ved.hdFlags.Set(HdRecordFlag::CompanionAmplitude);
        HdTestBench bench(CopyOf(ved), MakeLoopTracer());
        const auto curves = Lines(SkeletonOf(bench), HdPen::Curve);
        ASSERT_EQ(curves.size(), 2u);
        EXPECT_NE(std::ranges::find(curves[0].points, At(bench, 2, 150)), curves[0].points.end());
        EXPECT_NE(std::ranges::find(curves[1].points, At(bench, -2, -150)), curves[1].points.end());
    }
    const UniaxialHdBuffer vh1 =
        RecordWith(HdModel::VH1, {{24, 1}, {28, 1}, {32, 10}, {40, 0.5f}, {44, 0.25f}, {52, 0.5f}, {68, 4}});
    HdTestBench bench(CopyOf(vh1), MakeLoopTracer());
    const auto items = SkeletonOf(bench);
    const auto curves = Lines(items, HdPen::Curve);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[0].points[0], At(bench, -0.25, -5));
    EXPECT_EQ(curves[0].points[1], At(bench, 0.25, 5));
    EXPECT_EQ(curves[1].points[0], At(bench, -0.25, -5));
    const auto guides = Lines(items, HdPen::Guide);
    EXPECT_TRUE(HasLine(guides, At(bench, -0.25, -10), At(bench, 0.25, 10)));
    // Until the first unloading: the law at half its force, dotted, from the linear limit on.
    EXPECT_TRUE(std::ranges::any_of(guides, [&](const HdPolyline& line) {
        return line.points.size() == 101 && line.points.front() == At(bench, 0.25, 2.5);
    }));
}

// WP5 without a descending branch starts its skeleton at (−S(14), 0) and ends it at (S(14), 0). An LRB's curve runs
// in 100 steps to the strain 2.5 and is point-symmetric about the origin.
TEST(HdTestSkeletonTest, DrawsTheEndsOfWp5AndTheCurveOfABearing) {
    {
        HdTestBench bench(Parsed("U1 WP5 100 W(50)"), MakeLoopTracer());
        const auto curve = Lines(SkeletonOf(bench), HdPen::Curve);
        ASSERT_EQ(curve.size(), 1u);
        const double end = StateWord(bench.State(), 14);
        EXPECT_EQ(curve[0].points.front(), At(bench, -end, 0));
        EXPECT_EQ(curve[0].points.back(), At(bench, end, 0));
    }
    const std::string_view text = "S1 LRB 2 1 1 C(100,50,13)";
    kv1::HdLine line(text, text.substr(7));
    const auto ring = kv1::ParseShearSpringHd(line, "S1", HdModel::LRB);
    ASSERT_TRUE(ring);
    const std::optional<HdTestCopy> copy = TestCopyOf(*ring, 0, false);
    ASSERT_TRUE(copy);
    HdTestBench bench(*copy, MakeLoopTracer());
    const auto curves = Lines(SkeletonOf(bench), HdPen::Curve);
    ASSERT_EQ(curves.size(), 2u);
    const auto& positive = curves[0].points;
    const auto& negative = curves[1].points;
    ASSERT_EQ(positive.size(), 102u);
    ASSERT_EQ(negative.size(), 101u);
    EXPECT_EQ(positive.back().x, bench.Graph().Layout().Map().X(2.5));
    const int ox = bench.Graph().Layout().originX;
    const int oy = bench.Graph().Layout().originY;
    for (std::size_t i = 0; i < negative.size(); ++i) {
        EXPECT_EQ(negative[i].x - ox, ox - positive[i + 1].x);
        EXPECT_EQ(negative[i].y - oy, oy - positive[i + 1].y);
    }
}

/// Whether a polyline of the pen passes through the value pairs one after another, each within a pixel: a corner of
/// the fit may truncate a pixel either way.
bool RunsThrough(const std::vector<HdItem>& items, const HdTestBench& bench, HdPen pen,
                 const std::vector<std::pair<double, double>>& corners) {
    const auto near = [&](ui::Pixel p, const std::pair<double, double>& corner) {
        const ui::Pixel c = At(bench, corner.first, corner.second);
        return std::abs(p.x - c.x) <= 1 && std::abs(p.y - c.y) <= 1;
    };
    return std::ranges::any_of(Lines(items, pen), [&](const HdPolyline& line) {
        const auto& points = line.points;
        for (std::size_t start = 0; start + corners.size() <= points.size(); ++start) {
            bool all = true;
            for (std::size_t i = 0; i < corners.size() && all; ++i) all = near(points[start + i], corners[i]);
            if (all) return true;
        }
        return false;
    });
}

// The drawings that follow the rules: LY3's loci of its new yield points, the small loop that "/b" opens in a lead
// bearing's elastic range, and the linear parts of VH2 and VH3, with corners worked out by hand.
TEST(HdTestSkeletonTest, DrawsTheConstructionsThatTheRulesFollow) {
    using Corners = std::vector<std::pair<double, double>>;
    {
        // LY3 of K0 = 1000, Fy = ±100, bound lines ±(150 + 10·d), G = 0.2: D = (0, 0.8·100); the lines of slope
        // ±200 through D meet the bound line at E, d = (1 − 0.2 − 1.5)·0.1/0.21, and P, d = 0.07/0.19.
        const UniaxialHdBuffer ly3 = RecordWith(HdModel::LY3, {{24, 1000},
                                                               {28, 1.5f},
                                                               {32, 1.5f},
                                                               {36, 100},
                                                               {40, -100},
                                                               {44, 0.01f},
                                                               {48, 0.01f},
                                                               {52, 0.1f},
                                                               {56, 0.1f},
                                                               {60, 0.2f},
                                                               {64, 0.2f}});
        HdTestBench bench(CopyOf(ly3), MakeLoopTracer());
        const auto items = SkeletonOf(bench);
        const double de = -0.07 / 0.21;
        const double dp = 0.07 / 0.19;
        EXPECT_TRUE(
            RunsThrough(items, bench, HdPen::Guide, Corners{{de, 80 - 200 * de}, {0, 80}, {dp, 80 + 200 * dp}}));
        EXPECT_TRUE(
            RunsThrough(items, bench, HdPen::Guide, Corners{{-de, -80 + 200 * de}, {0, -80}, {-dp, -80 - 200 * dp}}));
        for (const char* name : {"E", "D", "P", "E'", "D'", "P'"}) EXPECT_TRUE(HasText(items, name)) << name;
    }
    {
        // With A = 0.05 above G = 0.02 the bound lines are steeper than the lines of slope ±20 through D = (0, 98)
        // that carry P: those yield points run on to the edges of the graph, and there is no P. E stays where the
        // line of slope −20 meets the bound line, at d = (1 − 0.02 − 1.5)·0.1/0.07.
        const UniaxialHdBuffer ly3 = RecordWith(HdModel::LY3, {{24, 1000},
                                                               {28, 1.5f},
                                                               {32, 1.5f},
                                                               {36, 100},
                                                               {40, -100},
                                                               {44, 0.05f},
                                                               {48, 0.05f},
                                                               {52, 0.1f},
                                                               {56, 0.1f},
                                                               {60, 0.02f},
                                                               {64, 0.02f}});
        HdTestBench bench(CopyOf(ly3), MakeLoopTracer());
        const auto items = SkeletonOf(bench);
        const HdGraphLayout& layout = bench.Graph().Layout();
        const double de = -0.052 / 0.07;
        const double right = (layout.width - layout.originX) / double(layout.scaleX);
        const double left = (32 - layout.originX) / double(layout.scaleX);
        EXPECT_TRUE(
            RunsThrough(items, bench, HdPen::Guide, Corners{{de, 98 - 20 * de}, {0, 98}, {right, 98 + 20 * right}}));
        EXPECT_TRUE(
            RunsThrough(items, bench, HdPen::Guide, Corners{{-de, -98 + 20 * de}, {0, -98}, {left, -98 + 20 * left}}));
        EXPECT_FALSE(HasText(items, "P"));
        EXPECT_FALSE(HasText(items, "P'"));
    }
    {
        // An LRB whose elastic limit is 0.5, where its factors are 1: Kd = 100, Qd = 50, F(0.5) = 100, ke = 200. With
        // "/b" and Ku = 4 the loop goes from E = (0.5, 100) down at 400 to the lower branch −100 + 100·(d + 0.5),
        // which it meets at d = 0.5 − 100/300, and on to −E; and back up from −E.
        const std::string_view text = "S1 LRB 2 1 1 C(100,50,13)";
        kv1::HdLine line(text, text.substr(7));
        auto ring = kv1::ParseShearSpringHd(line, "S1", HdModel::LRB);
        ASSERT_TRUE(ring);
        auto& lead = HdAs<LeadRubberHd>(*ring);
        lead.springStiffness = 200;
        lead.elasticLimit = 0.5f;
        lead.postYieldStiffness = 100;
        lead.strength = 50;
        lead.unloadingFactor = 4;
        lead.stiffnessFactor = 1;
        lead.strengthFactor = 1;
        const auto guides = [&](bool optionB, float ku) {
            lead.hdFlags.Set(HdRecordFlag::LeadOptionB, optionB);
            lead.unloadingFactor = ku;
            const std::optional<HdTestCopy> copy = TestCopyOf(*ring, 0, false);
            EXPECT_TRUE(copy);
            HdTestBench bench(*copy, MakeLoopTracer());
            const auto items = SkeletonOf(bench);
            const double dm = 0.5 - 100.0 / 300;
            const double fm = -100 + 100 * (dm + 0.5);
            return std::pair{RunsThrough(items, bench, HdPen::Guide, Corners{{0.5, 100}, {dm, fm}, {-0.5, -100}}),
                             RunsThrough(items, bench, HdPen::Guide, Corners{{-0.5, -100}, {-dm, -fm}, {0.5, 100}})};
        };
        EXPECT_EQ(guides(true, 4), std::pair(true, true));
        EXPECT_EQ(guides(false, 4), std::pair(false, false));
        // Where unloading at Ku·Kd = 150 is not steeper than the elastic line, the rule opens no such loop.
        EXPECT_EQ(guides(true, 1.5f).first, false);
    }
    {
        // VH2 of area 2 and thickness 1: the secant 10·2/1 to the limit 0.5, where the force 10 steps down to the
        // law 4·2·(d/1)^0.5 = 5.657; its first value is the force at the end of the linear part.
        const UniaxialHdBuffer vh2 =
            RecordWith(HdModel::VH2, {{24, 2}, {28, 1}, {32, 10}, {36, 0.5f}, {40, 4}, {52, 0.5f}});
        HdTestBench bench(CopyOf(vh2), MakeLoopTracer());
        const auto items = SkeletonOf(bench);
        EXPECT_TRUE(RunsThrough(items, bench, HdPen::Curve, Corners{{0, 0}, {0.5, 10}, {0.5, 8 * std::sqrt(0.5)}}));
        EXPECT_TRUE(RunsThrough(items, bench, HdPen::Curve, Corners{{0, 0}, {-0.5, -10}, {-0.5, -8 * std::sqrt(0.5)}}));
        EXPECT_TRUE(HasText(items, FormatNumber(10.0f)));
    }
    {
        // VH3 of area 2 and thickness 0.5: the limit 2 is the rate 2/0.5 = 4, where the law 3·2·4^0.5 gives 12.
        const UniaxialHdBuffer vh3 = RecordWith(HdModel::VH3, {{24, 2}, {28, 0.5f}, {32, 3}, {36, 0.5f}, {52, 2}});
        HdTestBench bench(CopyOf(vh3), MakeLoopTracer());
        const auto items = SkeletonOf(bench);
        EXPECT_TRUE(RunsThrough(items, bench, HdPen::Curve, Corners{{0, 0}, {2, 12}}));
        EXPECT_TRUE(RunsThrough(items, bench, HdPen::Curve, Corners{{0, 0}, {-2, -12}}));
        EXPECT_TRUE(HasText(items, FormatNumber(12.0f)));
    }
    {
        // The same VH3 with the limit 0.005, the rate 0.01: the law gives 3·2·0.1 = 0.6 there, a few pixels above
        // the axis, and that force is not printed across it.
        const UniaxialHdBuffer vh3 = RecordWith(HdModel::VH3, {{24, 2}, {28, 0.5f}, {32, 3}, {36, 0.5f}, {52, 0.005f}});
        HdTestBench bench(CopyOf(vh3), MakeLoopTracer());
        const auto items = SkeletonOf(bench);
        ASSERT_LT(At(bench, 0, 0).y - At(bench, 0.005, 0.6).y, bench.Graph().Layout().fontHeight);
        EXPECT_TRUE(RunsThrough(items, bench, HdPen::Curve, Corners{{0, 0}, {0.005, 0.6}}));
        EXPECT_FALSE(HasText(items, FormatNumber(0.6f)));
    }
}

}  // namespace
}  // namespace kovra::app
