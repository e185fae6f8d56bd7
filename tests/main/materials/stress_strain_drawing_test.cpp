#include "main/materials/stress_strain_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ranges>

#include "shared/text/number_text.h"

namespace kovra::app {
namespace {

using enum HdModel;

/// C-30 of the sample building: CS4, Ec 28000, e0 0.002, Sc 30, U(0.5 6), cc.U(0.5 6), T(2.4 1.0 0.5 0.5).
MaterialRecord C30() {
    MaterialRecord record{.name = FixedText<9>("C-30"), .model = CS4, .youngModulus = 28000};
    record.concrete = {.strength = 30,
                       .peakStrain = 0.002F,
                       .unconfined = {0.5F, 6},
                       .tensileStrength = -2.4F,
                       .t0 = 1,
                       .tc = 0.5F,
                       .tu = 0.5F,
                       .confined = {0.5F, 6}};
    return record;
}

/// S-345 of the sample building: SR4, Es 205000, T(345 1.5 30 0.001) on both sides, U(10 10), P(0 8 1).
MaterialRecord S345() {
    MaterialRecord record{.name = FixedText<9>("S-345"), .model = SR4, .youngModulus = 205000};
    record.steel = {.compression = {345, 1.5F, 30, 0.001F},
                    .tension = {-345, 1.5F, 30, 0.001F},
                    .hardeningCompression = 10,
                    .hardeningTension = 10,
                    .gamma = 8,
                    .theta = 1};
    return record;
}

/// Truncation of single-precision scales may take a pixel.
void ExpectPixel(PanelPoint p, int x, int y, const char* what) {
    EXPECT_NEAR(p.x, x, 1) << what;
    EXPECT_NEAR(p.y, y, 1) << what;
}

// The box 32..352 × 16..272 puts the origin of a concrete at x0 = 32 + 0.1875·320 = 92, y0 = 16 + 0.75·256 = 208.
// With u' = 6: kx = 0.875·(352 − 92)/(6·0.002) = 18958.3 px per strain, ky = 0.8125·192/30 = 5.2 px per stress.
TEST(StressStrainDrawing, ConcretePeakAtItsStrengthAndStrain) {
    const MaterialRecord c30 = C30();
    const CurveDrawing d = DrawConcreteCurve(&c30, {});
    ASSERT_FALSE(d.failed);
    EXPECT_EQ(d.origin, (PanelPoint{92, 208}));
    ExpectPixel(d.points.at("C"), 92 + 38, 208 - 156, "C at (e0, Sc)");
    ExpectPixel(d.points.at("U"), 92 + 227, 208 - 78, "U at (6 e0, 0.5 Sc)");
    // A tension of 2.4 lies 12.5 px below the axis: magnified by 0.75·64/12 = 4 to three quarters of the room below.
    ExpectPixel(d.points.at("T"), 92 - 6, 208 + 48, "T at 4 (St / Ec, St)");
    // The curve runs from the left through T, the origin, the power curve and C to U.
    ASSERT_FALSE(d.curve.empty());
    ASSERT_FALSE(d.curve.back().empty());
    EXPECT_EQ(d.curve.back().back(), d.points.at("U"));
    EXPECT_NE(std::ranges::find(d.curve.back(), d.points.at("C")), d.curve.back().end());
    EXPECT_EQ(d.arcTo, d.points.at("V"));
    const auto labels = d.labels | std::views::transform(&PanelLabel::text);
    for (const char* text : {"Stress", "Strain", "Ec", "Sc", "e0", "St", "Reloading", "rSc"}) {
        EXPECT_NE(std::ranges::find(labels, text), labels.end()) << text;
    }
}

// n = Ec e0 / (Ec e0 − Sc) = 56/26: the curve starts at 0 with the slope Ec and peaks at (e0, Sc).
TEST(StressStrainDrawing, PowerCurveOfCs4) {
    EXPECT_NEAR(PowerCurveStress(28000, 30, 0.002, 0), 0, 1e-12);
    EXPECT_NEAR(PowerCurveStress(28000, 30, 0.002, 0.002), 30, 1e-9);
    const double h = 1e-8;
    EXPECT_NEAR(PowerCurveStress(28000, 30, 0.002, h) / h, 28000, 1);
    // Zero slope at the peak.
    EXPECT_NEAR(PowerCurveStress(28000, 30, 0.002, 0.002 + h), PowerCurveStress(28000, 30, 0.002, 0.002 - h), 1e-9);
    const double n = 56.0 / 26;
    EXPECT_NEAR(PowerCurveStress(28000, 30, 0.002, 0.001), 30 / (n - 1) * (n / 2 - std::pow(0.5, n)), 1e-9);
}

TEST(StressStrainDrawing, RecordsThatCannotBeDrawn) {
    MaterialRecord noModulus = C30();
    noModulus.youngModulus = 0;
    const CurveDrawing d = DrawConcreteCurve(&noModulus, {});
    EXPECT_TRUE(d.failed);
    EXPECT_TRUE(d.curve.empty());
    ASSERT_EQ(d.labels.size(), 3U);  // the two axis titles and the message
    EXPECT_EQ(d.labels.back().text, kNoGraphData);

    // CS4 needs Ec e0 > Sc for its exponent, as CE4 does: 28000 · 0.001 = 28 < 30.
    MaterialRecord flat = C30();
    flat.concrete.peakStrain = 0.001F;
    EXPECT_FALSE(CanDrawConcrete(flat));
    flat.model = CE2;
    EXPECT_TRUE(CanDrawConcrete(flat));

    // The concrete dialog's upper bound e0 = 5 Sc / Ec is drawn, however it rounds.
    for (const HdModel model : {CE3, CS3, CE4, CS4}) {
        for (float Sc = 12; Sc < 80; Sc += 0.7F) {
            MaterialRecord bound = C30();
            bound.model = model;
            bound.concrete.strength = Sc;
            bound.concrete.peakStrain = 5 * Sc / bound.youngModulus;
            EXPECT_TRUE(CanDrawConcrete(bound)) << Sc;
        }
    }

    MaterialRecord noSteel = S345();
    noSteel.steel.tension.strength = 0;
    EXPECT_TRUE(DrawSteelCurve(&noSteel, {}).failed);
    noSteel.model = SSC;
    EXPECT_FALSE(DrawSteelCurve(&noSteel, {}).failed);

    // Without a record: the axes only.
    const CurveDrawing empty = DrawSteelCurve(nullptr, {});
    EXPECT_FALSE(empty.failed);
    EXPECT_EQ(empty.arrows.size(), 2U);
    EXPECT_TRUE(empty.curve.empty());
}

TEST(StressStrainDrawing, ConcreteWithoutTensionStartsOnTheAxis) {
    MaterialRecord record = C30();
    record.concrete.tensileStrength = 0;
    const CurveDrawing d = DrawConcreteCurve(&record, {});
    ASSERT_FALSE(d.curve.empty());
    ASSERT_GE(d.curve.front().size(), 2U);
    EXPECT_EQ(d.curve.front().front(), (PanelPoint{48, 208}));
    EXPECT_EQ(d.curve.front()[1], d.origin);
    EXPECT_FALSE(d.points.contains("T"));
}

// SSC: origin (32 + 64, 16 + 192); kx = 80 / ey, ky = 160 / Sy, so Y lies 80 px right and 160 px up.
TEST(StressStrainDrawing, ElasticPerfectlyPlasticSteelRunsToTheRightEdge) {
    MaterialRecord record = S345();
    record.model = SSC;
    record.steel.compression.nu = 1;
    const CurveDrawing d = DrawSteelCurve(&record, {});
    EXPECT_EQ(d.origin, (PanelPoint{96, 208}));
    ExpectPixel(d.points.at("Y"), 176, 48, "yield point");
    ASSERT_EQ(d.curve.size(), 1U);
    EXPECT_EQ(d.curve[0].back(), (PanelPoint{352, d.points.at("Y").y}));
    EXPECT_EQ(d.curve[0].size(), 6U);
}

// SR4 about the centre (192, 144): kx = 280 / (60 ey), ky = 224 / (3 Sy); Y at 4.67 px right and 74.7 px up, U at
// 30 ey (140 px) and 1.5 Sy (112 px).
TEST(StressStrainDrawing, Sr4YieldAndUltimatePoints) {
    const MaterialRecord record = S345();
    const CurveDrawing d = DrawSteelCurve(&record, {});
    EXPECT_EQ(d.origin, (PanelPoint{192, 144}));
    ExpectPixel(d.points.at("Y"), 196, 70, "Y");
    ExpectPixel(d.points.at("Y'"), 188, 218, "Y'");
    ExpectPixel(d.points.at("U"), 332, 32, "U");
    ExpectPixel(d.points.at("Hp"), 192 + 46, 144 - 74, "Hp at (10 ey, Sy (1 + 9 B))");
    ASSERT_FALSE(d.curve.empty() || d.curve.back().empty());
    EXPECT_EQ(d.curve.back().back(), (PanelPoint{368, d.points.at("U").y}));
    // Both sides hardening with p3 = 1: straight from Hp to U.
    const auto& curve = d.curve.back();
    const auto hp = std::ranges::find(curve, d.points.at("Hp"));
    ASSERT_NE(hp, curve.end());
    EXPECT_EQ(*(hp + 1), d.points.at("U"));
}

TEST(StressStrainDrawing, Sr4HardeningCurvesStayFinite) {
    MaterialRecord record = S345();
    record.steel.theta = 2;
    record.steel.compression.kappa = 0;  // ends at the hardening point
    const CurveDrawing d = DrawSteelCurve(&record, {});
    EXPECT_EQ(d.points.at("U").x, d.points.at("Hp").x);
    // The tension side draws its curve between Hp' and U'.
    ASSERT_FALSE(d.curve.empty());
    EXPECT_GT(d.curve.back().size(), 6U + 18);
    for (const auto& piece : d.curve) {
        for (const PanelPoint p : piece) {
            EXPECT_LT(std::abs(p.x), 2000);
            EXPECT_LT(std::abs(p.y), 2000);
        }
    }
    // A steel with k ey = k' ey' has no width to scale: nothing of it is drawn, and nothing breaks.
    MaterialRecord degenerate = S345();
    degenerate.model = SE3;
    degenerate.steel.compression.kappa = 0;
    degenerate.steel.tension.kappa = 0;
    for (const auto& piece : DrawSteelCurve(&degenerate, {}).curve) EXPECT_TRUE(piece.size() <= 6);
}

MaterialRecord Concrete(HdModel model, float r, float u, float rc, float uc, float St, float t0) {
    MaterialRecord record{.name = FixedText<9>("C-24"), .model = model, .youngModulus = 25000};
    record.concrete = {.strength = 24,
                       .peakStrain = 0.002F,
                       .nu = 0.5F,
                       .unconfined = {r, u},
                       .tensileStrength = St,
                       .t0 = t0,
                       .confined = {rc, uc}};
    return record;
}

MaterialRecord Steel(HdModel model, SteelSide compression, SteelSide tension, float h = 0, float hT = 0) {
    MaterialRecord record{.name = FixedText<9>("S-300"), .model = model, .youngModulus = 200000};
    record.steel = {.compression = compression, .tension = tension, .hardeningCompression = h, .hardeningTension = hT};
    return record;
}

struct CurveCase {
    const char* what;
    MaterialRecord record;
    PanelPoint origin;
    std::vector<std::pair<std::string, PanelPoint>> points;
    /// The curve through the named points; "<" and ">" are its ends at the box's edges.
    std::vector<std::string> path;
};

// One record of each model on the box 32..352 × 16..272 (W 320, H 256), its points worked out by hand from the
// scales and formulas of the painters, and the curve's way through them.
TEST(StressStrainDrawing, EveryModelsPointsByHand) {
    const std::vector<CurveCase> cases{
        // Concrete: origin (92, 208), kx = 227.5 / (umax e0), ky = 156 / Sc = 6.5.
        // umax = u' = 8: C at 0.002 · 14218.75 = 28.4; U at (113.75, 31.2), U' at (227.5, 93.6). St = -2 lies 13 px
        // down, below half of the 64 px room: f = 48 / 13, T at (f St / Ec · kx, f St · ky) = (-4.2, -48), E at 2 T.x.
        {"CE2 with tension softening",
         Concrete(CE2, 0.2F, 4, 0.6F, 8, -2, 2),
         {92, 208},
         {{"C", {120, 52}}, {"U", {205, 177}}, {"U'", {319, 115}}, {"T", {88, 256}}, {"E", {84, 208}}},
         {"<", "E", "T", "O", "C", "U"}},
        // r = r' = 1: no descent, U at the right edge at Sc; umax = u = 5, so C at 0.002 · 22750 = 45.5.
        {"CS2 without descent or tension",
         Concrete(CS2, 1, 5, 1, 0, 0, 0),
         {92, 208},
         {{"C", {137, 52}}, {"U", {352, 52}}},
         {"<", "O", "C", "U"}},
        // umax = 4: kx = 28437.5. V at (v Sc / Ec · kx, v Sc · ky) = (13.65, 78).
        {"CE3",
         Concrete(CE3, 0.2F, 4, 0.2F, 4, 0, 0),
         {92, 208},
         {{"C", {148, 52}}, {"V", {105, 130}}, {"U", {319, 177}}},
         {"<", "O", "V", "C", "U"}},
        // n = 50 / 26, A = Sc / (n - 1) = 26: s(e0 / 2) = 26 (n / 2 - 0.5^n) = 18.14, at 117.9 px.
        {"CE4", Concrete(CE4, 0.2F, 4, 0.2F, 4, 0, 0), {92, 208}, {{"C", {148, 52}}, {"V", {120, 91}}}, {}},
        // Steel of Es 200000. SST: origin (32 + 256, 16 + 64); ey' = -0.002, kx = 80 / 0.002 · 2.5 / k' = 5000,
        // ky = 160 / 400 / v' = 0.267.
        {"SST",
         Steel(SST, {}, {-400, 1.5F, 20, 0}, 0, 5),
         {288, 80},
         {{"Y'", {278, 186}}, {"Hp'", {238, 186}}, {"U'", {88, 240}}},
         {">", "O", "Y'", "Hp'", "U'", "<"}},
        // ey = 0.0015: kx = 0.25 · 320 / (2 · 1.5 ey) = 17777.8, ky = 176 / 600. The hardening line at
        // 0.5 W / kx = 0.009: 300 (1 + 0.01 (0.009 / 0.00225 - 1)) = 309, at 90.6 px.
        {"SE3",
         Steel(SE3, {300, 0.5F, 1.5F, 0.01F}, {-300, 0.5F, 1.5F, 0.01F}),
         {192, 144},
         {{"K", {232, 56}}, {"K'", {152, 232}}, {"V", {205, 100}}, {"V'", {179, 188}}, {"Y", {218, 56}}},
         {"L", "K'", "V'", "V", "K", "R"}},
        // Without first breaks q = 0.5: kx = 35555.6; 303 at 0.0045, 88.9 px.
        {"SS3",
         Steel(SS3, {300, 0, 1.5F, 0.01F}, {-300, 0, 1.5F, 0.01F}),
         {192, 144},
         {{"K", {272, 56}}, {"K'", {112, 232}}},
         {"L", "K'", "K", "R"}},
        // ey' = -0.001: kx = 160 / (0.003 + 0.0015), ky = 176 / 500. At 0.0045: 300 · 1.01 = 303 and, descending,
        // -200 (1 - 0.1 · 2) = -160.
        {"SR3",
         Steel(SR3, {300, 0.5F, 2, 0.02F}, {-200, 0, 1.5F, -0.1F}),
         {192, 144},
         {{"K", {298, 39}}, {"K'", {139, 214}}, {"V", {218, 92}}},
         {"L", "K'", "V", "K", "R"}},
    };
    for (const CurveCase& c : cases) {
        const CurveDrawing d = c.record.IsSteel() ? DrawSteelCurve(&c.record, {}) : DrawConcreteCurve(&c.record, {});
        ASSERT_FALSE(d.failed) << c.what;
        EXPECT_EQ(d.origin, c.origin) << c.what;
        for (const auto& [name, at] : c.points) {
            ASSERT_TRUE(d.points.contains(name)) << c.what << ' ' << name;
            ExpectPixel(d.points.at(name), at.x, at.y, (std::string(c.what) + ' ' + name).c_str());
        }
        if (c.path.empty()) continue;
        ASSERT_FALSE(d.curve.empty()) << c.what;
        const std::vector<PanelPoint>& curve = d.curve.back();
        ASSERT_FALSE(curve.empty()) << c.what;
        std::vector<PanelPoint> expected;
        for (const std::string& name : c.path) {
            if (name == "O") {
                expected.push_back(d.origin);
            } else if (name == "<" || name == ">") {
                // The ends on the strain axis: from left + 16 for concrete, from the edges for a one-sided steel.
                const bool concrete = !c.record.IsSteel();
                const int x = name == "<" ? (concrete ? 48 : 32) : 352;
                expected.push_back({x, name == "<" && !concrete ? curve.back().y : d.origin.y});
            } else if (name == "L" || name == "R") {
                expected.push_back(name == "L" ? curve.front() : curve.back());
            } else {
                expected.push_back(d.points.at(name));
            }
        }
        // The tension branch of a concrete that softens is a piece of its own after the move to T.
        std::vector<PanelPoint> drawn;
        for (const auto& piece : d.curve) drawn.insert(drawn.end(), piece.begin(), piece.end());
        EXPECT_EQ(drawn, expected) << c.what;
    }
    // The ends of SE3's hardening lines, at the box's edges.
    const CurveDrawing se3 = DrawSteelCurve(&cases[5].record, {});
    ASSERT_FALSE(se3.curve.empty() || se3.curve.back().empty());
    ExpectPixel(se3.curve.back().front(), 32, 144 + 90, "SE3 L");
    ExpectPixel(se3.curve.back().back(), 352, 144 - 90, "SE3 R");
    const CurveDrawing sr3 = DrawSteelCurve(&cases[7].record, {});
    ASSERT_FALSE(sr3.curve.empty() || sr3.curve.back().empty());
    ExpectPixel(sr3.curve.back().front(), 32, 144 + 56, "SR3 L");
    ExpectPixel(sr3.curve.back().back(), 352, 144 - 106, "SR3 R");
    // CE4's curve passes s(e0 / 4) = 26 (n / 4 - 0.25^n) = 10.69 at (14.2, 69.5) px: the sixth point after the origin.
    const CurveDrawing ce4 = DrawConcreteCurve(&cases[3].record, {});
    ASSERT_FALSE(ce4.curve.empty());
    ExpectPixel(ce4.curve.back().at(2 + 5), 92 + 14, 208 - 69, "CE4 at e0 / 4");
}

// CS3 reloads in tension from Q = (32 + 3 · 60 / 4, y0) towards V, with an arrow a quarter of the way.
TEST(StressStrainDrawing, ReloadingInTensionPointsAtV) {
    MaterialRecord cs3 = Concrete(CS3, 0.2F, 4, 0.2F, 4, 0, 0);
    cs3.concrete.tc = 0.5F;
    const CurveDrawing d = DrawConcreteCurve(&cs3, {});
    const PanelPoint V = d.points.at("V");
    ASSERT_EQ(d.lines.size(), 1U);
    EXPECT_EQ(d.lines[0].from, (PanelPoint{77, 208}));
    EXPECT_EQ(d.lines[0].to, V);
    ASSERT_EQ(d.arrows.size(), 3U);
    EXPECT_EQ(d.arrows[2].from, (PanelPoint{77, 208}));
    EXPECT_EQ(d.arrows[2].to, (PanelPoint{77 / 4 + 77 / 2 + V.x / 4, 208 / 4 + 208 / 2 + V.y / 4}));
    cs3.concrete.tc = 0;
    EXPECT_TRUE(DrawConcreteCurve(&cs3, {}).lines.empty());
}

// Which of the fourteen cells each model fills, in the order of the labels and then the point text:
// concrete Sc St r r' tc / e0 t0 u u' tu / v Ec Gc P, steel Sy B v k h / Sy' B' v' k' h' / Ss Es Gs P.
TEST(StressStrainDrawing, TextCellsThatEachModelFills) {
    const std::vector<std::pair<HdModel, std::string>> filled{
        {CE2, "111101111001 10"}, {CS2, "111101111001 10"}, {CE3, "111101111011 11"}, {CS3, "111111111111 11"},
        {CE4, "111101111001 10"}, {CS4, "111111111101 11"}, {SSC, "101110000011 11"}, {SST, "000001011111 11"},
        {SE3, "111101111001 10"}, {SS3, "111101111011 11"}, {SR3, "111101111011 11"}, {SR4, "111111111111 11"},
    };
    for (const auto& [model, pattern] : filled) {
        const bool steel = model <= SR4;
        MaterialRecord record = steel ? S345() : C30();
        record.model = model;
        const auto cells = MaterialTextCells(&record, steel ? 'S' : 'C', kNewtonMillimetre, kNewtonMillimetre);
        std::string shown;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i == 12) shown += ' ';
            shown += cells[i].empty() ? '0' : '1';
        }
        EXPECT_EQ(shown, pattern) << CatalogueEntry(model).code;
    }
}

TEST(StressStrainDrawing, TextCellsInTheTablesUnits) {
    const MaterialRecord c30 = C30();
    const std::vector<std::string> cells = MaterialTextCells(&c30, 'C', kNewtonMillimetre, kKilonewtonMetre);
    ASSERT_EQ(cells.size(), 14U);
    EXPECT_EQ(cells[0], FormatNumber(30000.0F));  // Sc: 30 N/mm² in kN/m²
    EXPECT_EQ(cells[4], FormatNumber(0.5F));      // tc
    EXPECT_EQ(cells[9], FormatNumber(0.5F));      // tu
    EXPECT_EQ(cells[10], "");                     // v only for CE3 and CS3
    EXPECT_EQ(cells[13], "P(0, 0)");
    EXPECT_EQ(MaterialTextLabels('C')[0], "Sc");

    MaterialRecord ce2 = c30;
    ce2.model = CE2;
    const auto plain = MaterialTextCells(&ce2, 'C', kNewtonMillimetre, kKilonewtonMetre);
    for (const int cell : {4, 9, 10, 13}) EXPECT_EQ(plain[cell], "") << cell;
    // A record of the other kind shows the empty grid.
    for (const std::string& cell : MaterialTextCells(&c30, 'S', kNewtonMillimetre, kNewtonMillimetre)) {
        EXPECT_EQ(cell, "");
    }
    const MaterialRecord s345 = S345();
    const auto steel = MaterialTextCells(&s345, 'S', kNewtonMillimetre, kNewtonMillimetre);
    ASSERT_GE(steel.size(), 14U);
    EXPECT_EQ(steel[0], FormatNumber(345.0F));
    EXPECT_EQ(steel[5], FormatNumber(-345.0F));
    EXPECT_EQ(steel[13], "P(0, 8.0, 1.0)");
}

}  // namespace
}  // namespace kovra::app
