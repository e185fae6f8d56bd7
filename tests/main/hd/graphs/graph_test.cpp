#include "main/hd/graphs/graph.h"
#include "main/hd/bench/bench.h"
#include "main/hd/bench/tracer.h"
#include "main/hd/graphs/formulas.h"
#include "main/hd/hd_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "formats/hd/axial_models.h"
#include "formats/hd/bearing_record.h"
#include "formats/hd/brace_models.h"
#include "formats/hd/curved_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/elastic_models.h"
#include "formats/hd/kinematic_models.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/peak_models.h"
#include "formats/hd/slip_models.h"
#include "formats/hd/soil_models.h"
#include "kv1/hysteresis/parser.h"
#include "kv1/hysteresis/uniaxial_line.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/isolator.h"
#include "support/files.h"
#include "support/hd_tables.h"

// The HD graphs' layouts and drawings as numbers: a client of 632 × 532 gives a U-type plot of W = 600 by H = 500
// with its origin at (316, 266), a font of 22 pixels and stiffness arcs of radius 18.

namespace kovra::app {
namespace {

constexpr int kClientWidth = 632;
constexpr int kClientHeight = 532;

std::string ModelText(const std::string& relative) {
    std::ifstream file(test::SourcePath(relative));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<HdPolyline> Lines(const std::vector<HdItem>& items, HdPen pen) {
    std::vector<HdPolyline> lines;
    for (const HdItem& item : items) {
        if (const auto* line = std::get_if<HdPolyline>(&item); line && line->pen == pen) lines.push_back(*line);
    }
    return lines;
}

std::vector<HdText> Texts(const std::vector<HdItem>& items) {
    std::vector<HdText> texts;
    for (const HdItem& item : items) {
        if (const auto* text = std::get_if<HdText>(&item)) texts.push_back(*text);
    }
    return texts;
}

const HdText* FindText(const std::vector<HdText>& texts, std::string_view wanted) {
    const auto found = std::ranges::find_if(texts, [&](const HdText& text) { return text.text == wanted; });
    return found == texts.end() ? nullptr : &*found;
}
// A text found in a temporary list would dangle: look it up in a list that stays.
const HdText* FindText(std::vector<HdText>&& texts, std::string_view wanted) = delete;

bool HasText(const std::vector<HdText>& texts, std::string_view wanted) {
    return FindText(texts, wanted) != nullptr;
}

bool HasPoint(const std::vector<HdPolyline>& lines, ui::Pixel pixel) {
    return std::ranges::any_of(lines, [&](const HdPolyline& line) { return std::ranges::count(line.points, pixel); });
}

/// The points of a polyline without the repeated ones.
std::vector<ui::Pixel> Distinct(std::vector<ui::Pixel> points) {
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

UniaxialHdBuffer Uniaxial(HdModel model, std::string_view name = "U1") {
    UniaxialHdBuffer record = UniaxialHdBuffer::Of(model);
    record.name.Assign(name);
    record.SetComponents(HdComponent::BendingXz);
    return record;
}

UniaxialHdBuffer Bilinear(float k0, Sided yield, Sided ratio) {
    UniaxialHdBuffer record = Uniaxial(HdModel::BL2);
    record.initialStiffness = k0;
    record.yieldForce = yield;
    record.postCrackRatio = Sided::Both(1);
    record.postYieldRatio = ratio;
    return record;
}

UniaxialHdBuffer Trilinear(HdModel model, float k0, Sided crack, Sided yield, Sided crackRatio, Sided yieldRatio) {
    UniaxialHdBuffer record = Uniaxial(model);
    record.initialStiffness = k0;
    record.crackForce = crack;
    record.yieldForce = yield;
    record.postCrackRatio = crackRatio;
    record.postYieldRatio = yieldRatio;
    return record;
}

/// A high-damping rubber record of four springs in kN and m, P1 = 1 and Ar = 0.5 m².
HdRecordBuffer HighDampingRubber(HdModel model, float firstStrain, float largestStrain) {
    HdRecordBuffer record;
    record.name.Assign("S1");
    record.hdFlags.Set(HdRecordFlag::StrainDependent);
    record.SetSpringModel(model);
    record.SetSpringCount(4);
    record.length = ShearSpringRecordLength(record);
    auto& hd = HdAs<HighDampingRubberHd>(record);
    hd.springStiffness = 1000;
    hd.limit = largestStrain;
    hd.area = 0.5;
    hd.thickness = 0.2f;
    hd.elasticLimit = firstStrain;
    hd.springArea = 0.25;  // Ar over n/2
    hd.modulusFactor = 1;
    hd.modulusScale = 1000;  // 1 N/mm² in kN/m²
    FillSpringAngleTable(SpringDirections(record));
    return record;
}

// The layout of each family from its own numbers: the scales, the origin and the key values.
TEST(HdGraphLayoutTest, FitsEachFamilyByItsExtents) {
    {
        const UniaxialHdBuffer el0 = Uniaxial(HdModel::EL0);  // no gaps
        const HdGraphLayout layout = LayoutUniaxialGraph(el0, kClientWidth, kClientHeight);
        EXPECT_EQ(layout.width, 600);
        EXPECT_EQ(layout.height, 500);
        EXPECT_FLOAT_EQ(layout.scaleX, 1);
        EXPECT_FLOAT_EQ(layout.scaleY, 4.0f * 500 / 600);
    }
    {
        // One-sided: W/8 left and W/8 down, and 0.1875 W for the deformation range.
        const auto bl2 = Bilinear(1000, {100, 0}, Sided::Both(0.01f));
        const HdGraphLayout layout = LayoutUniaxialGraph(bl2, kClientWidth, kClientHeight);
        EXPECT_FLOAT_EQ(layout.scaleX, 0.1875f * 600 / 0.1f);
        EXPECT_FLOAT_EQ(layout.scaleY, 0.5f * 500 / 100);
        EXPECT_EQ(layout.originX, 316 - 75);
        EXPECT_EQ(layout.originY, 266 + 75);
        EXPECT_EQ(layout.fontHeight, 22);
        EXPECT_EQ(layout.thinPenWidth, 3);
        EXPECT_EQ(layout.thickPenWidth, 4);
    }
    {
        // dy = (Fc + (Fy − Fc)/A)/K0 = (30 + 70/0.2)/1000.
        const auto cp3 =
            Trilinear(HdModel::CP3, 1000, Sided::Mirrored(30), Sided::Mirrored(100), Sided::Both(0.2f), {});
        const HdGraphLayout layout = LayoutUniaxialGraph(cp3, kClientWidth, kClientHeight);
        EXPECT_FLOAT_EQ(layout.keys[0], 0.38f);
        EXPECT_FLOAT_EQ(layout.keys[1], -0.38f);
        EXPECT_FLOAT_EQ(layout.scaleX, 0.5f * 600 / 0.76f);
        EXPECT_FLOAT_EQ(layout.scaleY, 0.75f * 500 / 200);
        EXPECT_EQ(layout.originX, 316);
        EXPECT_EQ(layout.originY, 266);
    }
    {
        // A record whose yield forces are reversed draws its frame alone.
        const auto reversed = Bilinear(1000, {-100, 100}, {});
        EXPECT_FALSE(LayoutUniaxialGraph(reversed, kClientWidth, kClientHeight).scaled);
    }
}

// HTG at γ = 3: Q = 0.0071·9 + 0.0261·3 + 0.1749 = 0.3171, on the modulus factor in the model's units (byte 64) and
// the spring's area, as the rule scales it: P = 0.3171·1000·0.25·3 kN. The S origin stays at the centre.
TEST(HdGraphLayoutTest, ScalesRubberBearingsByTheModulusInTheModelsUnits) {
    const HdRecordBuffer htg = HighDampingRubber(HdModel::HTG, 0.1f, 3);
    EXPECT_NEAR(BearingFitForce(htg, 3), 0.3171 * 1000 * 0.25 * 3, 1e-6);
    const HdGraphLayout layout = LayoutShearSpringGraph(htg, kClientWidth, kClientHeight);
    EXPECT_FLOAT_EQ(layout.scaleX, 0.875f * 300 / 3);
    EXPECT_NEAR(layout.scaleY, 0.875 * 250 / (0.3171 * 1000 * 0.25 * 3), 1e-6);
    EXPECT_EQ(layout.originX, 316);
    EXPECT_EQ(layout.originY, 282);
}

// The last point of an HM3 curve is labelled with γ2·0.25·1000·p(γ2) kN: p(2) = 0.45548.
TEST(HdGraphDrawingTest, LabelsARubberCurveInTheModelsForceUnits) {
    const HdRecordBuffer hm3 = HighDampingRubber(HdModel::HM3, 0.1f, 2);
    const auto texts = Texts(DrawShearSpringGraph(hm3, LayoutShearSpringGraph(hm3, kClientWidth, kClientHeight)));
    EXPECT_NE(FindText(texts, "227.74"), nullptr);
    EXPECT_NE(FindText(texts, "-227.74"), nullptr);
    EXPECT_NE(FindText(texts, "2"), nullptr);
    EXPECT_NE(FindText(texts, "-2"), nullptr);
}

// A ring's skeletons come from each spring as the analysis builds it, not from what the record's rule block happens
// to hold, and drawing leaves every byte of the record as it was.
TEST(HdGraphDrawingTest, DrawsARingFromItsSpringsAndWritesNothing) {
    HdRecordBuffer ring = BilinearRing(4, {1000, 50}, {1000, 50}, 0.1f);
    UniaxialHdBuffer stale = ReadRuleBlock(ring);
    stale.crackForce = Sided::Mirrored(999);
    stale.yieldForce = Sided::Mirrored(999);
    stale.postCrackRatio = Sided::Both(1);
    WriteRuleBlock(ring, stale);
    const HdRecordBuffer before = ring;

    const SpringDirection first = SpringDirections(ring)[0];
    const UniaxialHdBuffer spring = SpringRuleView(ring, first);
    const auto& hd = HdAs<ShearSpringHd>(ring);
    EXPECT_FLOAT_EQ(spring.initialStiffness, hd.baseStiffness);
    EXPECT_FLOAT_EQ(spring.yieldForce.positive, hd.baseYieldForce.positive);
    EXPECT_FLOAT_EQ(spring.crackForce.positive, hd.baseCrackForce.positive);

    const HdGraphLayout layout = LayoutShearSpringGraph(ring, kClientWidth, kClientHeight);
    EXPECT_NEAR(layout.keys[6], hd.baseYieldForce.positive, 1e-3);  // the isotropic ring yields alike everywhere
    const auto items = DrawShearSpringGraph(ring, layout);
    EXPECT_EQ(std::memcmp(&ring, &before, sizeof ring), 0);

    const ui::PixelMap map = layout.Map();
    const double dy = spring.yieldForce.positive / spring.initialStiffness;
    EXPECT_TRUE(HasPoint(Lines(items, HdPen::Curve), *map.At(dy, spring.yieldForce.positive)));
    // Four directions: 8 springs, the first four numbered, the curves labelled 1, "2,4" and 3.
    EXPECT_EQ(std::ranges::count_if(items, [](const HdItem& item) { return std::holds_alternative<HdZigzag>(item); }),
              8);
    const auto texts = Texts(items);
    for (std::string_view label : {"1", "2", "3", "4", "2,4"}) EXPECT_NE(FindText(texts, label), nullptr) << label;
    // The isotropic ring's curves end together at x = W + 16: their numbers stand there one line under another.
    std::vector<HdText> ends;
    std::ranges::copy_if(texts, std::back_inserter(ends),
                         [](const HdText& text) { return text.at.x == 620 && text.text != "D"; });
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[0].text, "1");
    EXPECT_EQ(ends[1].text, "2,4");
    EXPECT_EQ(ends[2].text, "3");
    const int fh = layout.fontHeight;
    EXPECT_EQ(ends[1].at.y - ends[0].at.y, fh);
    EXPECT_EQ(ends[2].at.y - ends[1].at.y, fh);
    EXPECT_EQ(FindText(texts, "4,2"), nullptr);
}

// The ring of the isolator model: 2 springs of 400 that yield at ±100, so dy = ±0.25, and its bytes stay the same.
TEST(HdGraphDrawingTest, FitsTheRingOfTheIsolatorModel) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("iso", ModelText("tests/verification/models/isolator_yield/isolator_yield.DAT")).empty())
        << app.Log();
    const HdTable before = app->store.model.hdTable;
    const HdRecord* ring = FindHd(app->store.model.hdTable, "S2");
    ASSERT_NE(ring, nullptr);
    HdGraphDraft draft;
    draft.SetClientSize(kClientWidth, kClientHeight);
    draft.SetRecord(ring);
    const HdGraphLayout& layout = draft.Layout();
    EXPECT_FLOAT_EQ(layout.keys[6], 100);
    EXPECT_FLOAT_EQ(layout.keys[7], -100);
    EXPECT_FLOAT_EQ(layout.keys[0], 0.25f);
    EXPECT_FLOAT_EQ(layout.keys[1], -0.25f);
    EXPECT_FLOAT_EQ(layout.scaleX, 0.6875f * 600 / 0.5f);
    EXPECT_FLOAT_EQ(layout.scaleY, 0.75f * 500 / 200);
    EXPECT_EQ(layout.originX, 316);  // 16 − round(−0.25·825 − 0.3125·300)
    EXPECT_EQ(layout.originY, 282);  // 32 + round(0.25·250 + 100·1.875)
    EXPECT_FALSE(draft.Draw().items.empty());
    EXPECT_EQ(app->store.model.hdTable, before);
}

TEST(HdGraphDrawingTest, DrawsTheSlidingBearingAsItsSchematic) {
    HdRecordBuffer sld;
    sld.name.Assign("S1");
    sld.hdFlags.Set(HdRecordFlag::StrainDependent);
    sld.SetSpringModel(HdModel::SLD);
    sld.SetSpringCount(2);
    sld.length = ShearSpringRecordLength(sld);
    FillSpringAngleTable(SpringDirections(sld));
    const HdGraphLayout layout = LayoutShearSpringGraph(sld, kClientWidth, kClientHeight);
    const auto items = DrawShearSpringGraph(sld, layout);
    const auto curves = Lines(items, HdPen::Curve);
    ASSERT_EQ(curves.size(), 1u);
    // Without a static factor the middle points coincide: one slanted segment between the two plateaus.
    const int yQ = 282 + 187, yQN = 282 - 187;
    EXPECT_EQ(Distinct(curves[0].points), (std::vector<ui::Pixel>{{16, yQ}, {241, yQ}, {391, yQN}, {600, yQN}}));
    const auto texts = Texts(items);
    EXPECT_EQ(FindText(texts, "Q0"), nullptr);
    EXPECT_NE(FindText(texts, "Qd"), nullptr);
}

// The frame and the note of a template, and the title by the first component bit in the order of the graph.
TEST(HdGraphDrawingTest, TitlesTheGraphAndDrawsATemplateAsANote) {
    UniaxialHdBuffer deficient = Uniaxial(HdModel::CP3, "U1-Ref");
    deficient.hdFlags.Set(HdRecordFlag::Deficient);
    const auto items = DrawUniaxialGraph(deficient, LayoutUniaxialGraph(deficient, kClientWidth, kClientHeight));
    const auto texts = Texts(items);
    ASSERT_NE(FindText(texts, "Deficient HD"), nullptr);
    ASSERT_NE(FindText(texts, "U1-Ref"), nullptr);
    const HdText* note = FindText(texts, "(for section data reference only)");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->at, (ui::Pixel{8, 2 * 22 + 4}));
    EXPECT_TRUE(Lines(items, HdPen::Curve).empty());
    EXPECT_EQ(Lines(items, HdPen::Axis).size(), 4u);

    for (auto [components, title] : {std::pair<std::uint16_t, std::string_view>{0, "(Type Unknown)"},
                                     {0x0003, "Flexural x-z HD"},
                                     {0x0180, "Panel HD"},
                                     {0x4020, "Axial HD"}}) {
        UniaxialHdBuffer record = Bilinear(1000, Sided::Mirrored(100), {});
        record.hdComponent = components;
        EXPECT_TRUE(HasText(Texts(DrawUniaxialGraph(record, LayoutUniaxialGraph(record, 632, 532))), title)) << title;
    }
}

std::vector<HdItem> Drawn(const HdRecord& record) {
    return DrawUniaxialGraph(record, LayoutUniaxialGraph(record, kClientWidth, kClientHeight));
}

// One record of each skeleton family, with its points where the hand calculation puts them.
TEST(HdGraphDrawingTest, DrawsTheSkeletonsOfTheUniaxialFamilies) {
    {
        // BL2 of the SDOF sample: dy·xs = 0.25 W/2 = 75, Fy·ys = 0.75 H/2 = 187.5.
        const auto bl2 = Bilinear(36200, Sided::Mirrored(178), Sided::Both(0.05f));
        const auto items = Drawn(bl2);
        const auto curves = Lines(items, HdPen::Curve);
        ASSERT_EQ(curves.size(), 1u);
        EXPECT_TRUE(HasPoint(curves, {316, 266}));
        EXPECT_TRUE(HasPoint(curves, {316 + 74, 266 - 187}) || HasPoint(curves, {316 + 75, 266 - 187}));
        EXPECT_EQ(curves[0].points.back().x, 616);  // on along B·K0 to x = W + 16
        const std::vector<HdText> texts = Texts(items);
        const HdText* k0 = FindText(texts, "K0");
        ASSERT_NE(k0, nullptr);
        EXPECT_EQ(k0->at, (ui::Pixel{316 + 18, 266 - 22}));
    }
    {
        // No strengths at all: the skeleton is the axis.
        const auto none = Trilinear(HdModel::CP3, 1000, {}, {}, Sided::Both(1), {});
        const auto curves = Lines(Drawn(none), HdPen::Curve);
        ASSERT_EQ(curves.size(), 1u);
        EXPECT_EQ(curves[0].points, (std::vector<ui::Pixel>{{32, 266}, {316, 266}, {584, 266}}));
    }
    {
        // No crack force and A = 0.5: the arc goes to Y, named 0.5K0. Softening at −K0 reaches zero force at
        // dy ± 100/1000 = ±0.3, inside the graph: the skeleton runs along the axis from there to x = 32 and x = W.
        const auto cp3 = Trilinear(HdModel::CP3, 1000, {}, Sided::Mirrored(100), Sided::Both(0.5f), Sided::Both(-1));
        const auto items = Drawn(cp3);
        const auto curves = Lines(items, HdPen::Curve);
        ASSERT_EQ(curves.size(), 1u);
        EXPECT_EQ(
            curves[0].points,
            (std::vector<ui::Pixel>{{32, 266}, {91, 266}, {166, 453}, {316, 266}, {466, 79}, {541, 266}, {600, 266}}));
        const std::vector<HdText> texts = Texts(items);
        const HdText* arc = FindText(texts, "0.5K0");
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->at, (ui::Pixel{316 + 18, 266 - 22}));
    }
    {
        // KV3 with a strength decay of 0.5: the guide starts at 1.25 dy with 0.98 Fy.
        UniaxialHdBuffer kv3 = Trilinear(HdModel::KV3, 1000, {}, Sided::Mirrored(100), Sided::Both(1), {});
        HdAs<Kv3Hd>(kv3).strengthDecay = 0.5f;
        const HdGraphLayout layout = LayoutUniaxialGraph(kv3, kClientWidth, kClientHeight);
        const auto guides = Lines(DrawUniaxialGraph(kv3, layout), HdPen::Guide);
        EXPECT_TRUE(HasPoint(guides, *layout.Map().At(1.25 * 0.1, 98)));
    }
    {
        // EL2 straight on both sides: one line through O, to x = 16 and x = W + 16 or to where it leaves the graph
        // first, and no yield points.
        UniaxialHdBuffer el2 = Bilinear(1000, Sided::Mirrored(100), Sided::Both(1));
        el2.SetModel(HdModel::EL2);
        const auto items = Drawn(el2);
        const auto curves = Lines(items, HdPen::Curve);
        ASSERT_EQ(curves.size(), 1u);
        ASSERT_EQ(curves[0].points.size(), 3u);
        EXPECT_EQ(curves[0].points.front().y, 516);
        EXPECT_EQ(curves[0].points[1], (ui::Pixel{316, 266}));
        EXPECT_EQ(curves[0].points.back().y, 16);
        EXPECT_EQ(curves[0].points.front().x + curves[0].points.back().x, 2 * 316);
        EXPECT_FALSE(HasText(Texts(items), "Y"));
    }
    {
        // SD4 with K2/K1 = 0.5: C' lies at twice the deformation that K0 alone gives.
        UniaxialHdBuffer sd4 = Trilinear(HdModel::SD4, 1000, Sided::Mirrored(30), Sided::Mirrored(100),
                                         Sided::Both(0.2f), Sided::Both(0.01f));
        HdAs<SlipReloadHd>(sd4).negativeStiffnessFactor = 0.5f;
        const HdGraphLayout layout = LayoutUniaxialGraph(sd4, kClientWidth, kClientHeight);
        EXPECT_TRUE(HasPoint(Lines(DrawUniaxialGraph(sd4, layout), HdPen::Curve), *layout.Map().At(-30 / 500.0, -30)));
    }
    {
        // EL1: the schematic ends at [X0 ∓ H/4, Y0 ± H/2] while W > H/2.
        const auto curves = Lines(Drawn(Uniaxial(HdModel::EL1)), HdPen::Curve);
        ASSERT_EQ(curves.size(), 1u);
        EXPECT_EQ(curves[0].points, (std::vector<ui::Pixel>{{316 - 125, 266 + 250}, {316, 266}, {316 + 125, 16}}));
    }
    {
        // EM0 without turning points: stubs of W/8 from the gap ends, the negative one clipped at y = H, and no force
        // labels.
        UniaxialHdBuffer em0 = Uniaxial(HdModel::EM0);
        em0.initialStiffness = 1000;
        auto& hd = HdAs<Em0Hd>(em0);
        hd.gapEnd = Sided::Mirrored(0.1f);
        hd.initialRatio = Sided::Both(1);
        const auto items = Drawn(em0);
        const auto curves = Lines(items, HdPen::Curve);
        ASSERT_EQ(curves.size(), 2u);
        EXPECT_EQ(curves[0].points.back().x - curves[0].points.front().x, 75);
        EXPECT_EQ(curves[1].points.back().y, 500);
        EXPECT_LT(curves[1].points.front().x - curves[1].points.back().x, 75);
        EXPECT_FALSE(HasText(Texts(items), "f1"));
    }
    {
        // EL0 with a free gap: no verticals at the gap ends, and the skeleton runs along the axis between them.
        UniaxialHdBuffer el0 = Uniaxial(HdModel::EL0);
        el0.initialStiffness = 1000;
        auto& hd = HdAs<El0Hd>(el0);
        hd.gapEnd = {0.1f, -0.05f};
        hd.negativeRatio = 1;
        const HdGraphLayout layout = LayoutUniaxialGraph(el0, kClientWidth, kClientHeight);
        const auto items = DrawUniaxialGraph(el0, layout);
        const auto curves = Lines(items, HdPen::Curve);
        ASSERT_EQ(curves.size(), 1u);
        ASSERT_EQ(curves[0].points.size(), 4u);
        EXPECT_EQ(curves[0].points[1], *layout.Map().At(-0.05, 0));
        EXPECT_EQ(curves[0].points[2], *layout.Map().At(0.1, 0));
        EXPECT_TRUE(Lines(items, HdPen::Guide).empty());
    }
}

/// A U-type record as KV1 reads it from its line.
UniaxialHdBuffer Parsed(std::string_view text) {
    const std::size_t nameEnd = text.find(' ');
    kv1::HdLine line(text, text.substr(nameEnd + 4));
    const auto parsed = kv1::ParseUniaxialHd(line, text.substr(0, nameEnd), *FindHdModel(text.substr(nameEnd + 1, 3)));
    EXPECT_TRUE(parsed.accepted) << text;
    UniaxialHdBuffer record = UniaxialHdBuffer::CopyOf(parsed.hd);
    record.SetComponents(HdComponent::Translation);
    return record;
}

/// A U-type record of the model with the given floats at their bytes.
UniaxialHdBuffer WithWords(HdModel model, std::initializer_list<std::pair<int, float>> words,
                           Flags<HdRecordFlag> flags = {}) {
    UniaxialHdBuffer record = Uniaxial(model);
    record.hdFlags = flags;
    for (const auto& [byte, value] : words) std::memcpy(reinterpret_cast<std::byte*>(&record) + byte, &value, 4);
    return record;
}

// Two families whose placement is their own, by hand on W = 600, H = 500 and the origin at (316, 266).
// The post-yield stiffness names stand beside their corners where the skeleton does not run through them: the box
// of "BK0" and "B'K0" (46 by 22 pixels in the label face) holds no point of the curve.
TEST(HdGraphDrawingTest, KeepsTheCurveOutOfThePostYieldNames) {
    const UniaxialHdBuffer records[] = {
        Bilinear(36200, Sided::Mirrored(178), Sided::Both(0.05f)),
        Trilinear(HdModel::TL3, 1000, Sided::Mirrored(30), Sided::Mirrored(100), Sided::Both(0.2f), Sided::Both(0.1f)),
    };
    for (const UniaxialHdBuffer& record : records) {
        SCOPED_TRACE(CatalogueEntry(record.Model()).code);
        const auto items = Drawn(record);
        const auto curves = Lines(items, HdPen::Curve);
        ASSERT_FALSE(curves.empty());
        const std::vector<HdText> texts = Texts(items);
        for (const char* name : {"BK0", "B'K0"}) {
            const HdText* label = FindText(texts, name);
            ASSERT_NE(label, nullptr) << name;
            const double left = label->at.x, top = label->at.y, right = left + 46, bottom = top + 22;
            int inside = 0;
            for (const HdPolyline& curve : curves) {
                for (std::size_t i = 1; i < curve.points.size(); ++i) {
                    const ui::Pixel a = curve.points[i - 1], b = curve.points[i];
                    for (int k = 0; k <= 200; ++k) {
                        const double x = a.x + (b.x - a.x) * k / 200.0, y = a.y + (b.y - a.y) * k / 200.0;
                        inside += x > left && x < right && y > top && y < bottom;
                    }
                }
            }
            EXPECT_EQ(inside, 0) << name;
        }
    }
}

TEST(HdGraphLayoutTest, PlacesTheUltimateAndBraceFamiliesByHand) {
    {
        // CP4 with U as ductility 2: dy = (100 + 100/0.5)/100 = 3, dy' = (-50 - 50/0.5)/100 = -1.5; du = 6,
        // du' = -3; Fu = 200 + 3·100·0.1 = 230, Fu' = -100 - 1.5·100·0.1 = -115. xs = 0.625 W/9, ys = 0.75 H/345;
        // x centred on du, du': 316 - round(62.5); y moved by round(0.675·115·ys) = round(84.375).
        const auto cp4 = WithWords(HdModel::CP4,
                                   {{24, 100},
                                    {28, 100},
                                    {32, -50},
                                    {36, 200},
                                    {40, -100},
                                    {44, 0.5f},
                                    {48, 0.5f},
                                    {52, 0.1f},
                                    {56, 0.1f},
                                    {60, 2},
                                    {64, 2}},
                                   HdRecordFlag::UltimateAsRatio);
        const HdGraphLayout layout = LayoutUniaxialGraph(cp4, kClientWidth, kClientHeight);
        EXPECT_FLOAT_EQ(layout.keys[4], 6);
        EXPECT_FLOAT_EQ(layout.keys[5], -3);
        EXPECT_FLOAT_EQ(layout.keys[6], 230);
        EXPECT_FLOAT_EQ(layout.keys[7], -115);
        EXPECT_FLOAT_EQ(layout.scaleX, 0.625f * 600 / 9);
        EXPECT_FLOAT_EQ(layout.scaleY, 0.75f * 500 / 345);
        EXPECT_EQ(layout.originX, 253);
        EXPECT_EQ(layout.originY, 350);
    }
    {
        // BD3 holding f2 = f3 = 50 (B = 0): d2 = (20 + 30/0.3)/100 = 1.2, and d3 is d2 where the formula alone gives
        // 0/0; d4 = 1.2 + 50/(100·0.05) = 11.2. rd1 = 1·20/100 = 0.2 and the compression end
        // (1/2 + 0.25/2 + 1.25·0.25)·0.2·100 = 18.75. xs = 0.875 W/(5·0.2 + 11.2), ys = 0.875 H/(18.75 + 50);
        // x moved by round(0.5·(1 - 11.2)·xs) = -219, y by round(0.5·31.25·ys) = 99.
        const auto bd3 = WithWords(
            HdModel::BD3,
            {{24, 100}, {28, 20}, {32, 50}, {36, 50}, {44, 0.3f}, {52, -0.05f}, {56, 0.25f}, {60, 1}, {68, 2}});
        const HdGraphLayout layout = LayoutUniaxialGraph(bd3, kClientWidth, kClientHeight);
        EXPECT_FLOAT_EQ(layout.keys[0], 1.2f);
        EXPECT_FLOAT_EQ(layout.keys[4], 1.2f);
        EXPECT_FLOAT_EQ(layout.keys[5], 11.2f);
        EXPECT_FLOAT_EQ(layout.keys[1], 0.2f);
        EXPECT_FLOAT_EQ(layout.keys[7], 18.75f);
        EXPECT_FLOAT_EQ(layout.scaleX, 0.875f * 600 / 12.2f);
        EXPECT_FLOAT_EQ(layout.scaleY, 0.875f * 500 / 68.75f);
        EXPECT_EQ(layout.originX, 97);
        EXPECT_EQ(layout.originY, 365);
    }
}

// The special, damper and velocity models by their own proofs.
TEST(HdGraphDrawingTest, DrawsTheSpecialAndVelocityModelsByTheirRules) {
    {
        // SHD: point-symmetric about O, and no mirrored point left of x = 17 but the last.
        const auto shd = Parsed("U1 SHD 100 C(10)");
        const auto curves = Lines(Drawn(shd), HdPen::Curve);
        ASSERT_EQ(curves.size(), 2u);
        ASSERT_EQ(curves[0].points.size(), curves[1].points.size());
        for (std::size_t k = 0; k < curves[0].points.size(); ++k) {
            EXPECT_NEAR(curves[0].points[k].x - 316, 316 - curves[1].points[k].x, 1) << k;
            EXPECT_NEAR(curves[0].points[k].y - 266, 266 - curves[1].points[k].y, 1) << k;
        }
        EXPECT_LT(curves[1].points.back().x, 17);
        EXPECT_GE(curves[1].points[curves[1].points.size() - 2].x, 17);
    }
    {
        // AM2 with its yield curve: blue inside red; with 0x80 both are straight diamonds.
        UniaxialHdBuffer am2 = Parsed("U1 AM2 100 Y(100,300,100,200) C(80) A(0.5) B(0.1) P(0.005)");
        am2.hdFlags.Set(HdRecordFlag::HasCrackPoint);
        const auto items = Drawn(am2);
        const auto outer = Lines(items, HdPen::Curve);
        const auto inner = Lines(items, HdPen::Second);
        ASSERT_EQ(inner.size(), 4u);
        const auto widest = [](const std::vector<HdPolyline>& lines) {
            int reach = 0;
            for (const auto& line : lines) {
                for (const auto p : line.points) reach = std::max(reach, std::abs(p.x - 316));
            }
            return reach;
        };
        EXPECT_LT(widest(inner), widest(outer));
        am2.hdFlags.Set(HdRecordFlag::LinearCurves);
        const auto straight = Drawn(am2);
        for (HdPen pen : {HdPen::Curve, HdPen::Second}) {
            const auto lines = Lines(straight, pen);
            ASSERT_EQ(lines.size(), 2u);
            for (const auto& line : lines) EXPECT_EQ(line.points.size(), 3u);
        }
    }
    {
        // SGA with a slip gap names its lower force "Fs", not "Pa".
        UniaxialHdBuffer sga = Parsed("U1 SGA 100 C(50) Y(100) A(0.5,1) B(0.1,1.2) P(0.5,0.2) N(0.1,1,0.65,1000,1)");
        HdAs<SoilHd>(sga).lowerLimit = 10;
        EXPECT_TRUE(HasText(Texts(Drawn(sga)), "Pa"));
        sga.hdFlags.Set(HdRecordFlag::SoilSlip);
        const auto texts = Texts(Drawn(sga));
        EXPECT_NE(FindText(texts, "Fs"), nullptr);
        EXPECT_EQ(FindText(texts, "Pa"), nullptr);

        // Reloading from Fs passes the pivot's share (byte 60) of the way to Q = O' on the slope factor of byte 64,
        // R1 = Fs + [e, trunc(e·(Y.y − Fs.y)·R64/(Y.x − Fs.x))] with e = trunc((Q.x − Fs.x)·R60).
        auto& hd = HdAs<SgaHd>(sga);
        hd.reloadingPivot = 0.5f;
        hd.gapStiffnessRatio = 0.25f;
        hd.gapRecovery = 0.9f;
        const HdGraphLayout layout = LayoutUniaxialGraph(sga, kClientWidth, kClientHeight);
        const ui::PixelMap map = layout.Map();
        const double shift = layout.keys[2];
        const ui::Pixel q = *map.At(-shift, 0);
        const ui::Pixel y = *map.At(layout.keys[1] - shift, hd.yieldForce);
        const ui::Pixel fs{32 + int(std::trunc(10 * layout.scaleX / (2.5 * hd.initialStiffness))), *map.Y(10)};
        const int e = int(std::trunc((q.x - fs.x) * 0.5));
        const ui::Pixel r1{fs.x + e, fs.y + int(std::trunc(e * double(y.y - fs.y) * 0.25 / (y.x - fs.x)))};
        ASSERT_NE(r1, fs);
        const auto path = Lines(DrawUniaxialGraph(sga, layout), HdPen::Curve);
        EXPECT_TRUE(HasPoint(path, fs));
        EXPECT_TRUE(HasPoint(path, r1));
    }
    {
        // SHD: the guides at ±τmax and ±τmax/2 carry the positive side's numbers on both sides.
        const auto texts = Texts(Drawn(Parsed("U1 SHD 100 C(10)")));
        EXPECT_EQ(std::ranges::count_if(texts, [](const HdText& text) { return text.text == "10"; }), 2);
        EXPECT_EQ(std::ranges::count_if(texts, [](const HdText& text) { return text.text == "5"; }), 2);
        EXPECT_EQ(FindText(texts, "-10"), nullptr);
        EXPECT_EQ(FindText(texts, "-5"), nullptr);

        // SRO: so do its boxes at ±τmax.
        UniaxialHdBuffer sro = Uniaxial(HdModel::SRO);
        sro.initialStiffness = 100;
        auto& hd = HdAs<SroHd>(sro);
        hd.referenceForce = 10;
        hd.skeletonCoefficient = 1;
        hd.exponent = 2;
        const auto sroTexts = Texts(Drawn(sro));
        EXPECT_EQ(std::ranges::count_if(sroTexts, [](const HdText& text) { return text.text == "10"; }), 2);
        EXPECT_EQ(FindText(sroTexts, "-10"), nullptr);
    }
    {
        // AC2 with option /r: the marks at C and a quarter of the way to U are drawn with the guide pen, each from
        // the point to [x + e + di, y] to [x − e + di, y + 2·dj].
        UniaxialHdBuffer ac2 = Uniaxial(HdModel::AC2);
        ac2.initialStiffness = 1000;
        ac2.hdFlags.Set(HdRecordFlag::HoldAtYield);
        auto& hd = HdAs<Ac2Hd>(ac2);
        hd.yieldForce = {30, -3};
        hd.ultimateDuctility = 4;
        hd.residualFactor = 0.2f;
        hd.focalFactor = 1;
        const HdGraphLayout layout = LayoutUniaxialGraph(ac2, kClientWidth, kClientHeight);
        const ui::Pixel c = *layout.Map().At(0.03, 30);
        const auto starts = [&](HdPen pen) {
            return std::ranges::count_if(Lines(DrawUniaxialGraph(ac2, layout), pen), [&](const HdPolyline& line) {
                return line.points.size() == 3 && line.points.front() == c;
            });
        };
        EXPECT_EQ(starts(HdPen::Guide), 1);
        EXPECT_EQ(starts(HdPen::Thin), 0);
    }
    {
        // EFL's caption and axis letter follow the component.
        UniaxialHdBuffer efl = Parsed("U1 EFL 10");
        EXPECT_TRUE(HasText(Texts(Drawn(efl)), "Model U1 (D in cm)"));
        EXPECT_TRUE(HasText(Texts(Drawn(efl)), "D"));
        efl.SetComponents(HdComponent::TranslationalDamping);
        const auto texts = Texts(Drawn(efl));
        EXPECT_NE(FindText(texts, "Model U1 (V in cm/sec)"), nullptr);
        EXPECT_NE(FindText(texts, "V"), nullptr);
    }
    {
        // EF1 with α = 0: one horizontal line at Fy across the graph.
        UniaxialHdBuffer ef1 = Parsed("U1 EF1 1000 Y(500,1) P(0.5)");
        HdAs<Ef1Hd>(ef1).exponent = 0;
        const HdGraphLayout layout = LayoutUniaxialGraph(ef1, kClientWidth, kClientHeight);
        const auto curves = Lines(DrawUniaxialGraph(ef1, layout), HdPen::Curve);
        ASSERT_EQ(curves.size(), 1u);
        EXPECT_EQ(curves[0].points, (std::vector<ui::Pixel>{{96, *layout.Map().Y(500)}, {488, *layout.Map().Y(500)}}));
    }
    {
        // VED, K1 = 10 to γ1 = 0.5, then 10·√0.5·s^−0.5 down to K2 = 5 at γ2 = 2: W = 552, H = 404, O at (268, 468),
        // xs = 0.4375·552/3.5 = 69 and ys = 0.875·404/10 = 35.35.
        UniaxialHdBuffer ved = Uniaxial(HdModel::VED);
        ved.SetComponents(HdComponent::TranslationalDamping);
        ved.initialStiffness = 10;
        auto& hd = HdAs<VedHd>(ved);
        hd.lowerStrain = 0.5f;
        hd.upperStrain = 2;
        hd.finalStiffness = 5;
        hd.g1 = 7.0710678f;
        hd.g2 = 0.5f;
        hd.stiffnessPerModulus = 1;
        const auto items = Drawn(ved);
        const auto texts = Texts(items);
        // The strains with their minus sign on the left only.
        for (const auto& [text, x] : {std::pair<std::string_view, int>{"-0.5", 268 - 34},
                                      {"0.5", 268 + 34},
                                      {"-2", 268 - 138},
                                      {"2", 268 + 138}}) {
            const HdText* label = FindText(texts, text);
            ASSERT_NE(label, nullptr) << text;
            EXPECT_EQ(label->at, (ui::Pixel{x, 470})) << text;
        }
        const auto curves = Lines(items, HdPen::Curve);
        EXPECT_TRUE(HasPoint(curves, {268 + 69, 468 - 249}));  // s = 1: 7.0710678·35.35 = 249.96
        EXPECT_TRUE(HasPoint(curves, {268 - 69, 468 - 249}));
        EXPECT_TRUE(HasPoint(curves, {268 + 241, 468 - 176}));  // on at K2 to γ2 + 1.5
        EXPECT_TRUE(HasPoint(curves, {268 - 241, 468 - 176}));
        // K2's number at the box's right end stands above the curve that runs on along K2.
        const HdText* k2 = FindText(texts, "5.0");
        ASSERT_NE(k2, nullptr);
        EXPECT_EQ(k2->at.x, 268 + 138 + 4);
        EXPECT_LE(k2->at.y + 22, 468 - 176);
    }
    {
        // VH2 closes its skeleton at O.
        const auto curves = Lines(Drawn(Parsed("U1 VH2 2 0.5 P(0,0,1)")), HdPen::Curve);
        ASSERT_EQ(curves.size(), 1u);
        EXPECT_EQ(curves[0].points.front(), curves[0].points.back());
        EXPECT_EQ(curves[0].points.front(), (ui::Pixel{96, 500 - 96 + 64}));
    }
}

/// Whether a polyline of the pen passes through the pixel of the value pair. An extreme point of the fit lies at a
/// whole number of pixels, where the float of a key value may truncate one pixel either way.
bool Passes(const std::vector<HdItem>& items, const HdGraphLayout& layout, HdPen pen, double d, double f) {
    const auto pixel = layout.Map().At(d, f);
    if (!pixel) return false;
    return std::ranges::any_of(Lines(items, pen), [&](const HdPolyline& line) {
        return std::ranges::any_of(
            line.points, [&](ui::Pixel p) { return std::abs(p.x - pixel->x) <= 1 && std::abs(p.y - pixel->y) <= 1; });
    });
}

// One record of each special, damper and velocity family, with the corners of its skeleton where the formulas of
// its drawing put them, worked out by hand from its parameters.
TEST(HdGraphDrawingTest, PutsTheCornersOfTheSpecialModelsWhereTheirFormulasDo) {
    struct Corner {
        double d;
        double f;
    };
    struct Case {
        const char* what;
        UniaxialHdBuffer record;
        std::vector<Corner> corners;
        HdPen pen = HdPen::Curve;
    };
    std::vector<Case> cases;
    {
        // TL3: dy = (30 + 70/0.2)/1000 = 0.38 with A on both sides.
        cases.push_back(
            {"TL3",
             Trilinear(HdModel::TL3, 1000, Sided::Mirrored(30), Sided::Mirrored(100), {0.2f, 0.9f}, Sided::Both(0.01f)),
             {{0.03, 30}, {0.38, 100}, {-0.03, -30}, {-0.38, -100}}});
    }
    {
        // CP4: du = 0.38 + (150 − 100)/(0.01·1000) = 5.38 on the line after yield.
        UniaxialHdBuffer cp4 = Trilinear(HdModel::CP4, 1000, Sided::Mirrored(30), Sided::Mirrored(100),
                                         Sided::Both(0.2f), Sided::Both(0.01f));
        HdAs<QuadrilinearHd>(cp4).ultimate = Sided::Mirrored(150);
        HdAs<QuadrilinearHd>(cp4).postUltimateRatio = Sided::Both(-0.005f);
        cases.push_back({"CP4", cp4, {{0.38, 100}, {5.38, 150}, {-5.38, -150}}});
    }
    {
        // RO4: H = (2·0.1, 100·(1 + 1·0.1)) and U = (5·0.1, 150).
        UniaxialHdBuffer ro4 = Uniaxial(HdModel::RO4);
        ro4.initialStiffness = 1000;
        auto& hd = HdAs<Ro4Hd>(ro4);
        hd.ultimateForce = Sided::Mirrored(150);
        hd.yieldForce = Sided::Mirrored(100);
        hd.yieldSegmentEnd = Sided::Both(2);
        hd.yieldRatio = Sided::Both(0.1f);
        hd.hardeningExponent = 2;
        hd.hardeningEnd = Sided::Both(5);
        cases.push_back({"RO4", ro4, {{0.1, 100}, {0.2, 110}, {0.5, 150}, {-0.2, -110}, {-0.5, -150}}});
    }
    {
        // LY2: du = (1.5 − 1 + 0.1)·0.1/(0.1 − 0.01) = 2/3, on the bound line 150 + 10·d.
        UniaxialHdBuffer ly2 = Uniaxial(HdModel::LY2);
        ly2.initialStiffness = 1000;
        auto& hd = HdAs<Ly2Hd>(ly2);
        hd.boundForceRatio = Sided::Both(1.5f);
        hd.yieldForce = Sided::Mirrored(100);
        hd.boundRatio = Sided::Both(0.01f);
        hd.postYieldRatio = Sided::Both(0.1f);
        cases.push_back({"LY2", ly2, {{0.1, 100}, {2.0 / 3, 150 + 10.0 * 2 / 3}, {-2.0 / 3, -150 - 10.0 * 2 / 3}}});
    }
    {
        // AE1: dy' = −50/(0.5·1000); the falling line reaches zero force at −0.1 − 50/100.
        UniaxialHdBuffer ae1 = Uniaxial(HdModel::AE1);
        ae1.initialStiffness = 1000;
        auto& hd = HdAs<AxialStiffnessHd>(ae1);
        hd.yieldForce = {100, -50};
        hd.tensionRatio = 0.5f;
        hd.tensionYieldRatio = -0.1f;
        cases.push_back({"AE1", ae1, {{0.1, 100}, {-0.1, -50}, {-0.6, 0}}});
    }
    {
        // AS1: C on the initial line at c·|Fy'| = 50, Y at 100/1000, Y' at −50/500.
        UniaxialHdBuffer as1 = Uniaxial(HdModel::AS1);
        as1.initialStiffness = 1000;
        auto& hd = HdAs<As1Hd>(as1);
        hd.yieldForce = {100, -50};
        hd.tensionRatio = 0.5f;
        hd.closedRatio = 0.2f;
        hd.closingFactor = 1;
        cases.push_back({"AS1", as1, {{0.05, 50}, {-0.1, -50}, {0.1, 100}}, HdPen::Guide});
        cases.push_back({"AS1", as1, {{-0.1, -50}, {0.1, 100}}});
    }
    {
        // STB: A0 at the tension yield (−100/1000, −100), B0 at B·V0 = 2·0.3·0.1 with the buckling force.
        UniaxialHdBuffer stb = Uniaxial(HdModel::STB);
        stb.initialStiffness = 1000;
        auto& hd = HdAs<StbHd>(stb);
        hd.bucklingRatio = 0.3f;
        hd.bucklingForce = 30;
        hd.tensionYieldForce = -100;
        hd.firstBucklingFactor = 2;
        hd.firstBucklingRatio = 0.3f;
        hd.curves.bucklingSlope = 1;
        hd.curves.bucklingConstant = 1;
        cases.push_back({"STB", stb, {{-0.1, -100}, {0.06, 30}}});
    }
    {
        // BS4: dy = 100/1000 + 0.05; the slide from (0.02, 20) on by u = 0.05/0.8 with v = u·0.2·1000.
        UniaxialHdBuffer bs4 = Uniaxial(HdModel::BS4);
        bs4.initialStiffness = 1000;
        auto& hd = HdAs<Bs4Hd>(bs4);
        hd.slideForce = Sided::Mirrored(20);
        hd.yieldForce = Sided::Mirrored(100);
        hd.slipDisplacement = 0.1f;
        hd.slideRatio = 0.2f;
        cases.push_back({"BS4", bs4, {{0.15, 100}, {0.02, 20}, {0.0825, 32.5}, {-0.0825, -32.5}, {-0.15, -100}}});
    }
    {
        // BD3: d2 = (20 + 30/0.5)/1000, d3 = d2 + 10/100, zero force at d3 + 60/50; rd1 = 20/1000 and
        // P4 = (−4·rd1, −0.5·1000·1.5·rd1) with S4 = 0.25 + 0.5/2 + 0.5 + 1/2.
        UniaxialHdBuffer bd3 = Uniaxial(HdModel::BD3);
        bd3.initialStiffness = 1000;
        auto& hd = HdAs<AxialBraceHd>(bd3);
        hd.crackForce = 20;
        hd.yieldForce = 50;
        hd.ultimateForce = 60;
        hd.crackRatio = 0.5f;
        hd.yieldRatio = 0.1f;
        hd.ultimateRatio = -0.05f;
        hd.compressionFactor = 0.5f;
        hd.slideWidth = 1;
        hd.compressionStiffness = 0.5f;
        hd.compressionRatio = 2;
        cases.push_back(
            {"BD3", bd3, {{1.38, 0}, {0.18, 60}, {0.08, 50}, {0.02, 20}, {-0.02, -2.5}, {-0.06, -10}, {-0.08, -15}}});
    }
    {
        // SG3, shifted left by P0/K0 = 0.01: C at dc = 0.02, Y at dy = 0.02 + 30/500, and the unloading at K0 down to
        // Pa = 5 at 0.08 − 45/1000.
        UniaxialHdBuffer sg3 = Uniaxial(HdModel::SG3);
        sg3.initialStiffness = 1000;
        auto& hd = HdAs<SoilHd>(sg3);
        hd.crackForce = 20;
        hd.lowerLimit = 5;
        hd.yieldForce = 50;
        hd.initialForce = 10;
        hd.postCrackRatio = 0.5f;
        hd.postYieldRatio = 0.1f;
        cases.push_back({"SG3", sg3, {{-0.01, 0}, {0.01, 20}, {0.07, 50}}, HdPen::Envelope});
        cases.push_back({"SG3", sg3, {{0.07, 50}, {0.025, 5}}});
    }
    {
        // SBC: P1 at 40/1000, P2 at 0.04 + 20/(0.5·1000).
        UniaxialHdBuffer sbc = Uniaxial(HdModel::SBC);
        sbc.initialStiffness = 1000;
        auto& hd = HdAs<SbcHd>(sbc);
        hd.capForce = 60;
        hd.yieldForce = 40;
        hd.postYieldRatio = 0.5f;
        cases.push_back({"SBC", sbc, {{0, 0}, {0.04, 40}, {0.08, 60}}});
    }
    {
        // WP5: P1 at 40/1000, Pw at 0.04 + 60/500, P3 at 0.16 + 50/200, zero force at 0.41 + 50/100.
        UniaxialHdBuffer wp5 = Uniaxial(HdModel::WP5);
        wp5.initialStiffness = 1000;
        auto& hd = HdAs<Wp5Hd>(wp5);
        hd.yieldForce = 100;
        hd.firstRatio = 0.5f;
        hd.firstForceFactor = 0.4f;
        hd.postYieldRatio = -0.2f;
        hd.ultimateFactor = 0.5f;
        hd.ultimateRatio = -0.1f;
        cases.push_back({"WP5", wp5, {{0, 0}, {0.04, 40}, {0.16, 100}, {0.41, 50}, {0.91, 0}}});
    }
    {
        // VH3: t = 50·v^0.5 from (0.01/0.1, 50·√0.1).
        UniaxialHdBuffer vh3 = Uniaxial(HdModel::VH3);
        auto& hd = HdAs<Vh3Hd>(vh3);
        hd.thickness = 0.1f;
        hd.stressCoefficient = 50;
        hd.exponent = 0.5f;
        hd.linearLimit = 0.01f;
        cases.push_back({"VH3", vh3, {{0, 0}, {0.1, 50 * std::sqrt(0.1)}, {0.5, 50 * std::sqrt(0.5)}}});
    }
    {
        // EF1: linear up to Ve = 0.01 at K0, then 100·V^0.5.
        UniaxialHdBuffer ef1 = Uniaxial(HdModel::EF1);
        ef1.initialStiffness = 1000;
        auto& hd = HdAs<Ef1Hd>(ef1);
        hd.linearLimit = 0.01f;
        hd.referenceForce = 100;
        hd.referenceVelocity = 1;
        hd.exponent = 0.5f;
        cases.push_back({"EF1", ef1, {{0, 0}, {0.01, 10}}});
    }
    for (const Case& c : cases) {
        const HdGraphLayout layout = LayoutUniaxialGraph(c.record, kClientWidth, kClientHeight);
        ASSERT_TRUE(layout.scaled) << c.what;
        const auto items = DrawUniaxialGraph(c.record, layout);
        for (const Corner& corner : c.corners) {
            EXPECT_TRUE(Passes(items, layout, c.pen, corner.d, corner.f))
                << c.what << " (" << corner.d << ", " << corner.f << ")";
        }
    }
}

// Records whose divisors are zero, infinite or not a number draw their frame and whatever points they have, and
// painting ends: every sampled curve is bounded, and no pixel leaves what an int and the painter hold.
TEST(HdGraphDrawingTest, DrawsDegenerateRecordsOfEveryModelAndEnds) {
    for (int code = 12; code <= 73; ++code) {
        const auto model = static_cast<HdModel>(code);
        for (const float value : {0.0f, 1.0f, -1.0f, 1e30f, INFINITY, NAN}) {
            UniaxialHdBuffer record = Uniaxial(model);
            record.initialStiffness = value;
            for (float& word : record.modelWords) word = value;
            record.crackForce = record.yieldForce = record.postCrackRatio = record.postYieldRatio = Sided::Both(value);
            for (int flags : {0x00, 0x22, 0xE2}) {
                record.hdFlags = Flags<HdRecordFlag>::FromWord(static_cast<std::uint8_t>(flags));
                const auto items = Drawn(record);
                ASSERT_FALSE(items.empty()) << code << " " << value;
                for (const HdItem& item : items) {
                    if (const auto* line = std::get_if<HdPolyline>(&item)) {
                        ASSERT_LT(line->points.size(), 10000u) << code << " " << value;
                        for (const ui::Pixel p : line->points) {
                            ASSERT_LE(std::abs(p.x), 3 * ui::kPixelReach) << code << " " << value;
                            ASSERT_LE(std::abs(p.y), 3 * ui::kPixelReach) << code << " " << value;
                        }
                    }
                }
            }
        }
    }
    // EL0 whose gap ends coincide has no horizontal scale, and so no pixel for the gap end that sizes the arc at O:
    // the arc is left out and its label stays at the origin.
    UniaxialHdBuffer el0 = Uniaxial(HdModel::EL0);
    auto& hd = HdAs<El0Hd>(el0);
    hd.gapEnd = Sided::Both(0.1f);
    hd.gapRatio = 0.3f;
    hd.negativeRatio = 1;
    const auto items = Drawn(el0);
    EXPECT_FALSE(std::ranges::any_of(items, [](const HdItem& item) {
        const auto* arc = std::get_if<HdArc>(&item);
        return arc != nullptr && arc->centre == ui::Pixel{316, 266};
    }));
    const std::vector<HdText> texts = Texts(items);
    const HdText* label = FindText(texts, "aK0");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->at.x, 316);
}

// The section of SC1 in Sample_S12: a square per concrete spring and a circle per steel spring, all inside the
// frame; "S.No." numbers the steel springs in record order.
TEST(HdGraphDrawingTest, DrawsTheSpringsOfASectionInsideItsFrame) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("S12", ModelText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    const HdRecord* section = FindHd(app->store.model.hdTable, "Ms-SC1");
    ASSERT_NE(section, nullptr);
    HdGraphDraft draft;
    draft.SetClientSize(kClientWidth, kClientHeight);
    draft.SetShowSteelNumbers(true);
    draft.SetRecord(section);
    ASSERT_TRUE(draft.SectionScaleValid());
    const HdDrawing drawing = draft.Draw();
    const HdGraphLayout& l = drawing.layout;
    const MultiSpringView view = MultiSpringAt(WholeRecord(*section));
    int concrete = 0, steel = 0;
    for (const SpringGroup& group : view.forceGroups) (group.IsConcrete() ? concrete : steel) += int(group.springCount);
    int squares = 0, circles = 0;
    for (const HdItem& item : drawing.items) {
        const auto* mark = std::get_if<HdMark>(&item);
        if (!mark) continue;
        (mark->shape == HdMark::Shape::Square ? squares : circles) += 1;
        EXPECT_GE(mark->centre.x, l.frameLeft);
        EXPECT_LE(mark->centre.x, l.frameRight);
        EXPECT_GE(mark->centre.y, l.frameTop);
        EXPECT_LE(mark->centre.y, l.frameBottom);
    }
    EXPECT_EQ(squares, concrete);
    EXPECT_EQ(circles, steel);
    EXPECT_GT(steel, 0);
    // The first steel spring's number is one more than the springs of the groups before it.
    int before = 0;
    for (const SpringGroup& group : view.forceGroups) {
        if (group.IsSteel()) break;
        before += int(group.springCount);
    }
    EXPECT_TRUE(HasText(Texts(drawing.items), std::to_string(before + 1)));

    // The group view shows each group; a record with fewer groups goes back to the section.
    draft.SetGroupIndex(draft.GroupCount());
    EXPECT_EQ(draft.GroupIndex(), draft.GroupCount());
    EXPECT_FALSE(Lines(draft.Draw().items, HdPen::Second).empty());
    draft.SetGroupIndex(draft.GroupCount() + 1);
    EXPECT_EQ(draft.GroupIndex(), 0);
}

TEST(HdGraphDrawingTest, SaysSoWhenTheSpringsOfASectionLieOnOneLine) {
    const HdTable table = SectionTable({BilinearSteel(0.01f)}, {{-1, 0}, {0, 0}, {1, 0}});
    const HdRecord& section = table.At(kFirstHdOffset);
    HdGraphDraft draft;
    draft.SetRecord(&section);
    EXPECT_FALSE(draft.SectionScaleValid());
    for (int group : {0, 1}) {
        draft.SetGroupIndex(group);
        const auto texts = Texts(draft.Draw().items);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, kNoSectionImageText);
    }
}

// Compression is the positive side of a spring group: the parameter listing, the group graph and the test bench
// all give its yield point the plain names and the tension side's the primed ones. Here compression yields at
// 20 and tension at -10, so "Fy" lists 20 and stands above the origin, "Fy'" lists -10 and stands below it.
TEST(HdGraphDrawingTest, NamesTheCornersOfASteelGroupAsTheListingAndTheBenchDo) {
    SpringGroup steel = BilinearSteel(0.01f);
    steel.model = HdModel::SE3;
    steel.trilinear.compression.yield = {20, 0.2f};
    steel.trilinear.tension.yield = {-10, -0.1f};
    steel.trilinear.compression.firstBreak = {8, 0.08f};
    steel.trilinear.tension.firstBreak = {-4, -0.04f};
    const HdTable table = SectionTable({steel}, {{-1, -1}, {1, 1}});
    const HdRecord& record = table.At(kFirstHdOffset);

    const auto textOf = [](const std::vector<HdText>& texts, std::string_view name) {
        const HdText* text = FindText(texts, name);
        EXPECT_NE(text, nullptr) << name;
        return text ? text->at.y : 0;
    };
    HdGraphDraft draft;
    draft.SetClientSize(kClientWidth, kClientHeight);
    draft.SetRecord(&record);
    ASSERT_TRUE(draft.SectionScaleValid());
    draft.SetGroupIndex(1);
    const std::vector<HdText> graph = Texts(draft.Draw().items);
    EXPECT_LT(textOf(graph, "Fy"), textOf(graph, "Fy'"));
    EXPECT_LT(textOf(graph, "Y"), textOf(graph, "Y'"));
    EXPECT_LT(textOf(graph, "kdy"), textOf(graph, "k'dy'"));
    EXPECT_LT(textOf(graph, "BKs"), textOf(graph, "B'Ks"));

    const auto copy = TestCopyOf(record, 1, true);
    ASSERT_TRUE(copy.has_value());
    HdTestBench bench(*copy, MakeLoopTracer());
    bench.SetGraphSize(kClientWidth, kClientHeight);
    std::vector<HdText> skeleton;
    for (const HdItem& item : bench.Graph().Skeleton()) {
        if (const auto* text = std::get_if<HdText>(&item)) skeleton.push_back(*text);
    }
    EXPECT_LT(textOf(skeleton, "Fy"), textOf(skeleton, "Fy'"));
    EXPECT_LT(textOf(skeleton, "Y"), textOf(skeleton, "Y'"));

    HdTextContext context{{}, nullptr, 28, [](std::string_view text) { return static_cast<int>(text.size()) * 8; }};
    const HdTextSheet listing = HdTextSheetOf(record, {1, false}, context);
    const auto valueBeside = [&](std::string_view label) -> std::string {
        for (const HdTextItem& item : listing.texts) {
            if (item.value || item.text != label) continue;
            for (const HdTextItem& value : listing.texts) {
                if (value.value && value.y == item.y && value.x > item.x && value.x < item.x + 168) return value.text;
            }
        }
        return {};
    };
    EXPECT_EQ(valueBeside("Fy"), "20.0");
    EXPECT_EQ(valueBeside("Fy'"), "-10.0");
}

// The axis dialog's checks: a range of more than 20 intervals is refused, 10 serves, and the ticks then fall on
// multiples of 10; the same entry again changes nothing.
TEST(HdGraphDrawingTest, ChecksTheAxesOfTheSectionImage) {
    const HdTable table = SectionTable({BilinearSteel(0.01f)}, {{-90, -40}, {90, 40}});
    HdGraphDraft draft;
    draft.SetRecord(&table.At(kFirstHdOffset));
    ASSERT_TRUE(draft.SectionScaleValid());
    // Steel springs of a tiny area are still circles of radius 4.
    for (const HdItem& item : draft.Draw().items) {
        if (const auto* mark = std::get_if<HdMark>(&item)) {
            EXPECT_EQ(mark->radius, 4);
        }
    }
    AxisScale x = draft.XAxis(), y = draft.YAxis();
    EXPECT_EQ(ApplySectionAxisEntry({100, -100, 100, -100, "5"}, x, y), SectionAxisResult::Refused);
    EXPECT_EQ(x.axisMax, draft.XAxis().axisMax);
    EXPECT_EQ(ApplySectionAxisEntry({-100, 100, 100, -100, "10"}, x, y), SectionAxisResult::Changed);
    EXPECT_EQ(x.axisMax, 100);
    EXPECT_EQ(x.axisMin, -100);
    EXPECT_EQ(x.tickInterval, 10);
    EXPECT_EQ(y.tickInterval, 10);
    EXPECT_EQ(x.decimals, 0);
    draft.SetAxes(x, y);
    const auto texts = Texts(draft.Draw().items);
    for (int tick = -100; tick <= 100; tick += 10) {
        EXPECT_EQ(std::ranges::count(texts, std::to_string(tick), &HdText::text), 2) << tick;
    }
    EXPECT_EQ(FindText(texts, "5"), nullptr);
    EXPECT_EQ(ApplySectionAxisEntry({100, -100, 100, -100, "10.0"}, x, y), SectionAxisResult::Unchanged);
    EXPECT_EQ(x.decimals, 1);
    EXPECT_EQ(SectionTickText(x), "10.0");
    EXPECT_EQ(ApplySectionAxisEntry({100, -100, 100, -100, "ten"}, x, y), SectionAxisResult::Refused);
}

// The painters' map: whole pixels truncated toward zero, clamped far off the screen, and no pixel where a value or
// a scale is not finite.
TEST(HdGraphDrawingTest, MapsValuesToWholePixels) {
    const ui::PixelMap map{100, 200, 10, 10};
    EXPECT_EQ(*map.At(0.27, 0.27), (ui::Pixel{102, 198}));
    EXPECT_EQ(*map.At(-0.27, -0.27), (ui::Pixel{98, 202}));
    EXPECT_EQ(map.At(1e300, 0)->x, 100 + int(ui::kPixelReach));
    EXPECT_FALSE(map.At(NAN, 0));
    EXPECT_FALSE(map.At(0, INFINITY));
    EXPECT_FALSE((ui::PixelMap{0, 0, INFINITY, 1}.At(1, 1)));
    // The layouts' shifts of an origin round half away from zero, and without a usable scale shift nothing.
    EXPECT_EQ(ui::RoundedPixels(2.5), 3);
    EXPECT_EQ(ui::RoundedPixels(-2.5), -3);
    EXPECT_EQ(ui::RoundedPixels(NAN), 0);
    EXPECT_EQ(ui::RoundedPixels(-1e300), -int(ui::kPixelReach));
}

}  // namespace
}  // namespace kovra::app
