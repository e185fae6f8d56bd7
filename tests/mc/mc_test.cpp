#include "mc/mc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "formats/hd/brace_models.h"
#include "formats/hd/shear_spring_record.h"
#include "shared/hysteresis/rebuild.h"
#include "shared/hysteresis/ring_calibration.h"
#include "shared/section/section_analysis.h"

namespace kovra::mc {
namespace {

#define EXPECT_WITHIN(percent, value, expected) EXPECT_NEAR(value, expected, std::abs(expected) * (percent) / 100.0)

constexpr std::uint16_t kSteel = 0;
constexpr std::uint16_t kConcrete = 1;
constexpr std::uint16_t kBar = 0;
constexpr std::uint16_t kHoop = 1;
constexpr double kFy = 400;

/// One section, described in newtons and millimetres and held in any units.
///   steel:     E = 200000, fy = 400, no hardening
///   concrete:  E = 30000, a parabola to fc = 30 at 0.002 and level after it, ft = 3
///   bars:      500 mm², hoops 100 mm²
class Bench {
public:
    Bench(BasicArea area, Flags<SectionOption> options, UnitPair units = kNewtonMillimetre) : units_(units) {
        const UnitScale scale = UnitScale::Between(kNewtonMillimetre, units);
        const float stress = scale.Stress();
        table->head = {.materialCount = 2, .steelCount = 1, .rebarCount = 2};
        MaterialRecord& steel = table->materials[kSteel];
        steel = {.name = {"S1"}, .model = HdModel::SS3, .youngModulus = 2e5F * stress, .shearModulus = 8e4F * stress};
        steel.steel = {.compression = {400 * stress, 0, 1, 0}, .tension = {-400 * stress, 0, 1, 0}};
        MaterialRecord& concrete = table->materials[kConcrete];
        concrete = {
            .name = {"C1"}, .model = HdModel::CE4, .youngModulus = 3e4F * stress, .shearModulus = 12500 * stress};
        concrete.concrete = {30 * stress, 0.002F, 0, {1, 4}, -3 * stress};
        table->rebars[kBar].area = 500 * scale.Area();
        table->rebars[kHoop].area = 100 * scale.Area();

        for (float* length : {&area.dim1, &area.dim2, &area.dim3, &area.dim4, &area.hoopSpacing})
            *length *= scale.length;
        Section section;
        section.options = options;
        section.areas = {area};
        AnalyzeSection(section, *table, units);
        sections.sections = {section};
    }

    McContext Context() const { return MC_set_address({}, *table, sections, units_.Metres(), units_.Kilonewtons()); }

    McResult Complete(HdRecord& record, float axialForce = 0, float length = 0) const {
        return Context().MC_entry(record, kFirstSectionOffset, axialForce, length);
    }

    UniaxialHdBuffer Build(HdModel model, HdComponent component, float axialForce = 0, float length = 0) const {
        UniaxialHdBuffer hd = Template(model, component);
        EXPECT_EQ(Complete(hd, axialForce, length), McResult::Built);
        return hd;
    }

    static UniaxialHdBuffer Template(HdModel model, HdComponent component) {
        UniaxialHdBuffer hd = UniaxialHdBuffer::Of(model);
        hd.SetComponents(component);
        hd.hdFlags.Set(HdRecordFlag::HasCrackPoint, !IsOneOf(model, HdModel::BL2, HdModel::STB));
        return hd;
    }

    std::unique_ptr<MT_table> table = std::make_unique<MT_table>();
    SectionDataBlock sections;

private:
    UnitPair units_;
};

Bench SteelBench(AreaShape shape, float dim1, float dim2, float dim3, float dim4, UnitPair units = kNewtonMillimetre) {
    BasicArea area{.dim1 = dim1, .dim2 = dim2, .dim3 = dim3, .dim4 = dim4};
    area.SetShape(shape);
    return {area, SectionOption::HasSteel, units};
}

/// 400 wide and 600 deep, the bars 50 from the faces, hoops at 200; the depth lies along the member's x axis,
/// which in a beam points down.
Bench ConcreteBench(int bottomBars, int topBars, UnitPair units = kNewtonMillimetre) {
    BasicArea area{.areaFlags = {AreaFlag::Concrete, AreaFlag::Bars, AreaFlag::Hoops},
                   .concreteId = kConcrete,
                   .barCount1 = static_cast<std::uint16_t>(bottomBars),
                   .barCount2 = static_cast<std::uint16_t>(topBars),
                   .hoopBarId = kHoop,
                   .hoopSpacing = 200,
                   .dim1 = 400,
                   .dim2 = 600,
                   .dim4 = 50};
    area.SetShape(AreaShape::Rectangle);
    return {area, {SectionOption::HasConcrete, SectionOption::HasRebar, SectionOption::AxesExchanged}, units};
}

bool SameBytes(const UniaxialHdBuffer& a, const UniaxialHdBuffer& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(Flexure, SteelReachesItsPlasticMoment) {
    const Bench rectangle = SteelBench(AreaShape::Plate, 200, 0, 0, 50);
    const auto strong = rectangle.Build(HdModel::CP3, HdComponent::BendingXz);
    EXPECT_WITHIN(0.01, strong.initialStiffness, 2e5 * 50 * 8e6 / 12);
    EXPECT_WITHIN(2, strong.crackForce.positive, kFy * 50 * 200 * 200 / 6);
    EXPECT_WITHIN(2, strong.yieldForce.positive, kFy * 50 * 200 * 200 / 4);
    // With 85 % yielded: M = 1.489 My at 6.67 times the yield curvature.
    EXPECT_WITHIN(5, strong.postCrackRatio.positive, 0.489 / 5.667);
    // Under half the squash load: Mp (1 - 1/4).
    EXPECT_WITHIN(2, rectangle.Build(HdModel::BL2, HdComponent::BendingXz, 2e6).yieldForce.negative, -0.75 * 2e8);

    const Bench h = SteelBench(AreaShape::HSteel, 400, 200, 16, 10);
    EXPECT_WITHIN(2, h.Build(HdModel::BL2, HdComponent::BendingXz).yieldForce.positive,
                  kFy * (200 * 16 * 384 + 10 * 368 * 368 / 4.0));
    // About the weak axis the web never yields. With the strain 0.015 at the tips the flanges are plastic but for
    // 2/15 of their width.
    EXPECT_WITHIN(0.5, h.Build(HdModel::BL2, HdComponent::BendingYz).yieldForce.positive,
                  kFy * 16 * 200 * 200 / 2 * (1 - 4.0 / 225 / 3) + 2e5 * 1.5e-4 * 368 * 1000 / 12);
}

TEST(Flexure, SectionWithoutItsOwnShareOfYieldedSteelTakesTheBlocks) {
    // A quarter of the depth still elastic: M = Mp (1 - 0.25² / 3).
    Bench rectangle = SteelBench(AreaShape::Plate, 200, 0, 0, 50);
    rectangle.sections.sections[0].sr = 0;
    rectangle.sections.head.mcDepthRatioSteel = 0.75F;
    EXPECT_WITHIN(0.3, rectangle.Build(HdModel::BL2, HdComponent::BendingXz).yieldForce.positive,
                  2e8 * (1 - 0.0625 / 3));
}

TEST(Flexure, BeamHogsOnItsTopBarsAndSagsOnItsBottomBars) {
    const auto hd = ConcreteBench(2, 4).Build(HdModel::CP3, HdComponent::BendingXz);
    // First yield of the cracked section, n = 6.67, d = 550. Four bars in tension and two in compression:
    // 200 x² + 6667 (x - 50) = 13333 (550 - x) gives x = 152.1, the compression acts 50.6 from the face, and
    // M = 800 kN × 499.4. The other way round 200 x² + 13333 (x - 50) = 6667 (550 - x) gives x = 105.5: the concrete
    // carries 300.2 kN at 35.2 from the face and the bars 99.8 kN at 50, and M = 400 kN × 511.1.
    EXPECT_WITHIN(2, hd.yieldForce.positive, 399.5e6);
    EXPECT_WITHIN(2, hd.yieldForce.negative, -204.5e6);
    // Uncracked, the centroid is 6.4 above the middle and I = 8.439e9.
    EXPECT_WITHIN(2, hd.crackForce.positive, 3 * 8.439e9 / 293.6);
    EXPECT_WITHIN(2, hd.crackForce.negative, -3 * 8.439e9 / 306.4);
    // The yield curvature is 0.002 / (550 - 152.1), and K0 = 2.16e14.
    EXPECT_WITHIN(5, hd.postCrackRatio.positive, (399.5e6 - 86.2e6) / (2.16e14 * 0.002 / 397.9 - 86.2e6));

    // A concrete that the table gives no tensile strength cracks at 0.33 √30.
    Bench plain = ConcreteBench(2, 4);
    plain.table->materials[kConcrete].concrete.tensileStrength = 0;
    EXPECT_WITHIN(2, plain.Build(HdModel::CP3, HdComponent::BendingXz).crackForce.positive,
                  0.33 * std::sqrt(30.0) * 8.439e9 / 293.6);
}

TEST(Flexure, ColumnYieldMomentFollowsTheAxialForce) {
    // Chosen strain planes with the tension bars at yield. With the concrete strain e·0.002 at the face the depth
    // in compression is x = 550 e / (1 + e); the parabola gives C = fc b x (e - e²/3) at x (4 - e) / (12 - 4e).
    const Bench column = ConcreteBench(4, 4);
    for (const double e : {0.25, 0.6, 0.9}) {
        const double x = 550 * e / (1 + e);
        const double concrete = 30 * 400 * x * (e - e * e / 3);
        const double bars = 2000 * kFy * e * (x - 50) / x;
        const double axialForce = concrete + bars - 2000 * kFy;
        const double moment = concrete * (300 - x * (4 - e) / (12 - 4 * e)) + (bars + 2000 * kFy) * 250;
        const auto hd = column.Build(HdModel::CP3, HdComponent::BendingXz, axialForce);
        EXPECT_WITHIN(0.5, hd.yieldForce.positive, moment) << "N = " << axialForce;
        EXPECT_WITHIN(0.5, hd.yieldForce.negative, -moment);
    }
}

TEST(Flexure, InteractionCurvesSpanTheAxialCapacities) {
    auto steel = SteelBench(AreaShape::Plate, 200, 0, 0, 50).Build(HdModel::AM2, HdComponent::BendingXz);
    EXPECT_WITHIN(0.1, HdAs<Am2Hd>(steel).compressionLimit, 4e6);
    EXPECT_NEAR(HdAs<Am2Hd>(steel).balanceForce.positive, 0, 2e5);
    EXPECT_WITHIN(2, steel.yieldForce.positive, 2e8);

    auto buffer = ConcreteBench(4, 4).Build(HdModel::AM1, HdComponent::BendingXz);
    const auto& column = HdAs<Am1Hd>(buffer);
    EXPECT_WITHIN(0.1, column.compressionLimit, 30 * 240000 + 4000 * kFy);
    EXPECT_WITHIN(0.1, column.tensionLimit, -4000 * kFy);
    EXPECT_WITHIN(0.1, column.crackOrigin, -3 * (240000 + 4000 * 20 / 3.0));
    // The block of a rigid-plastic section bounds it from above: fc b h² / 8 + 2 As fy · 250.
    EXPECT_LT(column.yieldForce.positive, 940e6);
    EXPECT_GT(column.yieldForce.positive, 0.9 * 940e6);
    // Below the balance point the tension bars yield first, above it the compression bars: both at once with the
    // neutral axis at mid-depth, where the face strain is 0.0024. The parabola over 250 and the level stress over 50
    // give C = 12000 (250 · 2/3 + 50) = 2.6 MN, which the bars balance, and
    // M = 2e6 · 156.25 + 0.6e6 · 275 + 2 · 0.8e6 · 250 = 877.5 kNm.
    for (Side side : kSides) {
        EXPECT_WITHIN(0.5, Sign(side) * column.yieldForce[side], 877.5e6);
        EXPECT_WITHIN(1, column.balanceForce[side], 2.6e6);
    }
}

TEST(Shear, EachCodeGivesItsHandValue) {
    // b = 400, h = 600, d = 550, a = 1100, N = 480 kN (2 N/mm²), hoops 1 mm²/mm of 400 N/mm², As = 2000.
    const struct {
        ShearCode code;
        double strength;
    } cases[] = {
        // The hoops count with at most 360 N/mm².
        {ShearCode::Chinese, 385000 + 360 * 550 + 33600},
        // dv = 495: 0.18 √30 · 400 · 495 + 400 · 495 · 1.428
        {ShearCode::Canadian, 195208 + 282773},
        // nu fc = 16.5, tan(theta) = 0.13392, cot(phi) = 2, beta = 0.303
        {ShearCode::Aij, 400000 + 0.13392 * 0.697 * 240000 * 8.25},
        // pt = 100 · 2000 / (400 · 550) %, pw fyv = 1, 0.1 N / A = 0.2
        {ShearCode::Jbdpa, (0.0679 * std::pow(200000.0 / 220000, 0.23) * 48 / 2.12 + 0.85 + 0.2) * 400 * 480},
        {ShearCode::Aci, 0.17 * 8 / 7 * std::sqrt(30.0) * 220000 + 220000},
    };
    for (const auto& [code, strength] : cases) {
        Bench bench = ConcreteBench(4, 4);
        bench.sections.head.codeFlags = code;
        const auto hd = bench.Build(HdModel::CP3, HdComponent::ShearX, 480e3, 1100);
        EXPECT_WITHIN(0.1, hd.yieldForce.positive, strength) << static_cast<int>(code);
        EXPECT_EQ(hd.yieldForce.negative, -hd.yieldForce.positive);
        EXPECT_LT(hd.crackForce.positive, hd.yieldForce.positive);
    }
}

TEST(Shear, CracksAtThePrincipalStressAndCountsSteelWebs) {
    Bench bench = ConcreteBench(4, 4);
    bench.sections.sections[0].areas[0].tiesY = 2;
    EXPECT_WITHIN(0.1, bench.Build(HdModel::CP3, HdComponent::ShearX, 480e3, 1100).crackForce.positive,
                  std::sqrt(15.0) * 240000 / 1.5);
    EXPECT_WITHIN(0.1, bench.Build(HdModel::BL2, HdComponent::PanelX).yieldForce.positive, 0.68 * 10.814 * 240000);

    const Bench h = SteelBench(AreaShape::HSteel, 400, 200, 16, 10);
    EXPECT_WITHIN(0.1, h.Build(HdModel::BL2, HdComponent::ShearX).yieldForce.positive, 3680 * 230.94);
    EXPECT_WITHIN(0.1, h.Build(HdModel::BL2, HdComponent::ShearY).yieldForce.positive, 6400 * 230.94);
}

TEST(Shear, RingOfSpringsTakesBothDirections) {
    HdRecordBuffer record;
    record.name.Assign("Ss-C1");
    record.hdFlags = HdRecordFlag::HasCrackPoint;
    record.SetSpringModel(HdModel::CP7);
    record.SetSpringCount(4);
    ASSERT_EQ(ConcreteBench(4, 4).Complete(record), McResult::Built);
    const auto& ring = HdAs<ShearSpringHd>(static_cast<HdRecord&>(record));
    EXPECT_WITHIN(0.1, ring.baseStiffness, 12500 * 200000.0);
    EXPECT_WITHIN(0.1, ring.xYieldForce.positive, 1.75 / 4 * 3 * 400 * 550 + 360 * 550);
    EXPECT_WITHIN(0.1, ring.yYieldForce.negative, -(1.75 / 4 * 3 * 600 * 350 + 360 * 350));
    EXPECT_EQ(ring.length, 96 + 80 + 72);

    // KV2 hands the calibrated ring back under another axial force; calibrated again, it is what a fresh one is.
    ASSERT_TRUE(CalibrateMultiSpring(HdAs<ShearSpringHd>(static_cast<HdRecord&>(record))));
    HdRecordBuffer fresh;
    fresh.name.Assign("Ss-C1");
    fresh.hdFlags = HdRecordFlag::HasCrackPoint;
    fresh.SetSpringModel(HdModel::CP7);
    fresh.SetSpringCount(4);
    for (HdRecordBuffer* built : {&record, &fresh}) {
        ASSERT_EQ(ConcreteBench(4, 4).Complete(*built, 1e6, 2000), McResult::Built);
        ASSERT_TRUE(CalibrateMultiSpring(HdAs<ShearSpringHd>(static_cast<HdRecord&>(*built))));
    }
    EXPECT_EQ(std::memcmp(&record, &fresh, record.length), 0);
}

TEST(AxialAndTorsion, MatchHandValues) {
    const Bench concrete = ConcreteBench(4, 4);
    const auto axial = concrete.Build(HdModel::CP3, HdComponent::Axial);
    EXPECT_WITHIN(0.1, axial.yieldForce.positive, 8.8e6);
    EXPECT_WITHIN(0.1, axial.yieldForce.negative, -1.6e6);
    EXPECT_WITHIN(0.1, axial.crackForce.negative, -8e5);

    // A confined core inside the bar centres, 300 × 500, under the lateral stress q = 2: fcc = 30 + 3.8 q.
    Bench confined = ConcreteBench(4, 4);
    BasicArea& area = confined.sections.sections[0].areas[0];
    area.areaFlags.Set(AreaFlag::Confined);
    area.hoopConfinement = 2;
    const double squashLoad = 30 * 90000 + 37.6 * 150000 + 4000 * kFy;
    EXPECT_WITHIN(0.1, confined.Build(HdModel::CP3, HdComponent::Axial).yieldForce.positive, squashLoad);
    auto interaction = confined.Build(HdModel::AM1, HdComponent::BendingXz);
    EXPECT_WITHIN(0.1, HdAs<Am1Hd>(interaction).compressionLimit, squashLoad);

    // Hoop 300 × 500; shear flows 200 N/mm from the hoops and 1000 N/mm from the bars.
    const auto torsion = concrete.Build(HdModel::CP3, HdComponent::Torsion);
    EXPECT_WITHIN(0.1, torsion.crackForce.positive, 3 * 240000.0 * 240000 / 2000);
    EXPECT_WITHIN(0.1, torsion.yieldForce.positive, 1.7 * 150000 * std::sqrt(2e5));

    const Bench pipe = SteelBench(AreaShape::Pipe, 0, 210, 10, 0);
    EXPECT_WITHIN(0.1, pipe.Build(HdModel::BL2, HdComponent::Torsion).yieldForce.positive, 2 * 31416 * 10 * 230.94);
    // An open shape: each plate t² (b - t/3) fs / 2, the flanges 200 × 16 and the web 368 × 10.
    const Bench h = SteelBench(AreaShape::HSteel, 400, 200, 16, 10);
    EXPECT_WITHIN(0.1, h.Build(HdModel::BL2, HdComponent::Torsion).yieldForce.positive,
                  230.94 * (16 * 16 * (200 - 16 / 3.0) + 10 * 10 * (368 - 10 / 3.0) / 2));

    // An equal angle 100 × 10 buckles about its diagonal: Imin = 1.800e6 - 1.066e6 and A = 1900.
    auto brace = SteelBench(AreaShape::LSteel, 100, 100, 10, 10).Build(HdModel::STB, HdComponent::Axial, 0, 2000);
    EXPECT_WITHIN(1, HdAs<StbHd>(brace).slenderness, 2000 / 19.66);
    EXPECT_WITHIN(0.1, HdAs<StbHd>(brace).tensionYieldForce, -1900 * kFy);
}

TEST(Record, DoesNotDependOnTheUnits) {
    const Bench small = ConcreteBench(2, 4);
    const Bench large = ConcreteBench(2, 4, kKilonewtonMetre);
    for (HdComponent component : {HdComponent::BendingXz, HdComponent::BendingYz, HdComponent::ShearX,
                                  HdComponent::PanelY, HdComponent::Axial, HdComponent::Torsion}) {
        const bool moment = Flags(component).HasAny({HdComponent::Bending, HdComponent::Torsion});
        const auto expected = small.Build(HdModel::CP3, component, 5e5, 1500);
        const auto actual = large.Build(HdModel::CP3, component, 500, 1.5);
        for (Side side : kSides) {
            EXPECT_WITHIN(0.01, actual.yieldForce[side] * (moment ? 1e6 : 1e3), expected.yieldForce[side]);
            EXPECT_WITHIN(0.01, actual.crackForce[side] * (moment ? 1e6 : 1e3), expected.crackForce[side]);
            EXPECT_WITHIN(0.1, actual.postCrackRatio[side], expected.postCrackRatio[side]);
        }
    }
    auto expected = small.Build(HdModel::AM1, HdComponent::BendingXz);
    auto actual = large.Build(HdModel::AM1, HdComponent::BendingXz);
    EXPECT_WITHIN(0.01, actual.yieldForce.negative * 1e6, expected.yieldForce.negative);
    EXPECT_WITHIN(0.01, HdAs<Am1Hd>(actual).balanceForce.negative * 1e3, HdAs<Am1Hd>(expected).balanceForce.negative);
    EXPECT_WITHIN(0.01, HdAs<Am1Hd>(actual).crackOrigin * 1e3, HdAs<Am1Hd>(expected).crackOrigin);
}

TEST(Record, KeepsTheLimitsOfEveryModelAndASecondCallChangesNothing) {
    const Bench bench = ConcreteBench(2, 4);
    for (int code = IndexOf(HdModel::BL2); code <= static_cast<int>(HdModel::EL4); ++code) {
        const auto model = static_cast<HdModel>(code);
        SCOPED_TRACE(CatalogueEntry(model).code);
        const HdComponent component = model == HdModel::AF1 ? HdComponent::ShearX : HdComponent::BendingXz;
        const auto first = bench.Build(model, component, 1e6);
        auto second = first;
        ASSERT_EQ(bench.Complete(second, 1e6), McResult::Built);
        EXPECT_TRUE(SameBytes(first, second));
        for (Side side : kSides) {
            EXPECT_GT(Sign(side) * first.yieldForce[side], Sign(side) * first.crackForce[side]);
            EXPECT_GT(first.postYieldRatio[side], 0);
            EXPECT_LT(first.postYieldRatio[side], first.postCrackRatio[side]);
        }
    }
}

TEST(Record, FinishedRecordsComeBackAsTheyWere) {
    // KV2 hands MC the records that KV1 has built and finished; built and finished again, nothing may drift.
    const Bench bench = ConcreteBench(2, 4);
    const struct {
        HdModel model;
        HdComponent component;
        std::size_t toleranceWord;
    } cases[] = {{HdModel::AF1, HdComponent::ShearX, 2},    {HdModel::AM1, HdComponent::BendingXz, 8},
                 {HdModel::AM2, HdComponent::BendingXz, 8}, {HdModel::SD5, HdComponent::BendingXz, 0},
                 {HdModel::CP4, HdComponent::BendingXz, 0}, {HdModel::STB, HdComponent::Axial, 0}};
    for (const auto& [model, component, toleranceWord] : cases) {
        SCOPED_TRACE(CatalogueEntry(model).code);
        auto hd = Bench::Template(model, component);
        if (toleranceWord != 0) hd.modelWords[toleranceWord] = 0.01F;
        ASSERT_EQ(bench.Complete(hd, 1e6, 1500), McResult::Built);
        AdjustHdParameters(hd);
        auto again = hd;
        ASSERT_EQ(bench.Complete(again, 1e6, 1500), McResult::Built);
        AdjustHdParameters(again);
        EXPECT_TRUE(SameBytes(hd, again));
    }
    // The tolerance is the template's share of the range of the yield forces, however small the forces are: a plate
    // 20 × 5 in kN carries 23 kN in shear, and holds a tolerance of 0.046 kN.
    const Bench plate = SteelBench(AreaShape::Plate, 20, 0, 0, 5, kKilonewtonMetre);
    auto af1 = Bench::Template(HdModel::AF1, HdComponent::ShearX);
    HdAs<Af1Hd>(af1).tolerance = 0.001F;
    for (int call = 0; call < 2; ++call) {
        ASSERT_EQ(plate.Complete(af1), McResult::Built);
        AdjustHdParameters(af1);
        EXPECT_WITHIN(0.1, HdAs<Af1Hd>(af1).tolerance, 0.001 * 2 * 100 * 230.94e-3);
    }
}

TEST(Record, GivesEachModelTheCrackPointItAccepts) {
    const Bench bench = ConcreteBench(2, 4);
    // A bilinear model has none, whatever its template says.
    auto bilinear = Bench::Template(HdModel::BL2, HdComponent::BendingXz);
    bilinear.hdFlags.Set({HdRecordFlag::HasCrackPoint, HdRecordFlag::CrackRatioGiven});
    bilinear.postCrackRatio = Sided::Both(0.3F);
    ASSERT_EQ(bench.Complete(bilinear), McResult::Built);
    EXPECT_EQ(bilinear.crackForce, Sided{});
    EXPECT_EQ(bilinear.postCrackRatio, Sided::Both(1));
    // These are refused without one.
    for (HdModel model : {HdModel::DTN, HdModel::SD4, HdModel::SD5}) {
        auto hd = Bench::Template(model, HdComponent::BendingXz);
        hd.hdFlags.Clear(HdRecordFlag::HasCrackPoint);
        ASSERT_EQ(bench.Complete(hd), McResult::Built);
        EXPECT_TRUE(hd.Has(HdRecordFlag::HasCrackPoint));
        EXPECT_GT(hd.crackForce.positive, 0);
        EXPECT_LT(hd.crackForce.negative, 0);
    }
    // Without the flag, a trilinear model stays bilinear.
    auto trilinear = Bench::Template(HdModel::CP3, HdComponent::BendingXz);
    trilinear.hdFlags.Clear(HdRecordFlag::HasCrackPoint);
    ASSERT_EQ(bench.Complete(trilinear), McResult::Built);
    EXPECT_EQ(trilinear.crackForce, Sided{});
    EXPECT_EQ(trilinear.postCrackRatio, Sided::Both(1));
}

TEST(Record, RepeatedRequestIsAnsweredAlikeUnderItsOwnName) {
    const Bench bench = ConcreteBench(2, 4);
    McContext context = bench.Context();
    auto first = Bench::Template(HdModel::AM1, HdComponent::BendingXz);
    first.name.Assign("Ub-B1");
    auto second = first;
    second.name.Assign("Ub-B2");
    ASSERT_EQ(context.MC_entry(first, kFirstSectionOffset, 0, 0), McResult::Built);
    ASSERT_EQ(context.MC_entry(second, kFirstSectionOffset, 0, 0), McResult::Built);
    EXPECT_EQ(second.name.View(), "Ub-B2");
    second.name = first.name;
    EXPECT_TRUE(SameBytes(first, second));

    // Another axial force is another request, and a failure is one each time.
    auto other = Bench::Template(HdModel::CP3, HdComponent::BendingXz);
    ASSERT_EQ(context.MC_entry(other, kFirstSectionOffset, 2e6, 0), McResult::Built);
    auto zero = Bench::Template(HdModel::CP3, HdComponent::BendingXz);
    ASSERT_EQ(context.MC_entry(zero, kFirstSectionOffset, 0, 0), McResult::Built);
    EXPECT_GT(other.yieldForce.positive, 1.05 * zero.yieldForce.positive);
    for (int call = 0; call < 2; ++call) {
        const auto before = Bench::Template(HdModel::CP3, HdComponent::BendingXz);
        auto hd = before;
        EXPECT_EQ(context.MC_entry(hd, kFirstSectionOffset, 9e6, 0), McResult::BeyondCapacity);
        EXPECT_TRUE(SameBytes(hd, before));
    }
}

TEST(Record, KeepsGivenSlopesAndRuleParameters) {
    auto hd = Bench::Template(HdModel::CP3, HdComponent::BendingXz);
    hd.hdFlags.Set(HdRecordFlag::RatiosGiven);
    hd.postCrackRatio = {0.3F, 0.4F};
    hd.postYieldRatio = {0.01F, 0.02F};
    hd.modelWords[0] = 0.4F;
    ASSERT_EQ(ConcreteBench(2, 4).Complete(hd), McResult::Built);
    EXPECT_EQ(hd.postCrackRatio, (Sided{0.3F, 0.4F}));
    EXPECT_EQ(hd.postYieldRatio, (Sided{0.01F, 0.02F}));
    EXPECT_EQ(hd.modelWords[0], 0.4F);
}

TEST(Record, IsUntouchedByAFailure) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        HdModel model;
        float axialForce;
        float length;
        int materialCount;
        McResult result;
    } cases[] = {
        {HdModel::CP3, 9e6, 0, 2, McResult::BeyondCapacity},  {HdModel::CP3, -1.7e6, 0, 2, McResult::BeyondCapacity},
        {HdModel::CP3, 0, 0, 1, McResult::ImproperSection},   {HdModel::LY2, 0, 0, 2, McResult::UnsupportedModel},
        {HdModel::EL0, 0, 0, 2, McResult::UnsupportedModel},  {HdModel::CP3, kNan, 0, 2, McResult::InvalidRequest},
        {HdModel::CP3, 0, kNan, 2, McResult::InvalidRequest},
    };
    for (const auto& [model, axialForce, length, materialCount, result] : cases) {
        Bench bench = ConcreteBench(4, 4);
        bench.table->head.materialCount = materialCount;
        const auto before = Bench::Template(model, HdComponent::BendingXz);
        auto hd = before;
        EXPECT_EQ(bench.Complete(hd, axialForce, length), result);
        EXPECT_TRUE(SameBytes(hd, before));
    }
    auto plain = Bench::Template(HdModel::CP3, HdComponent::BendingXz);
    EXPECT_EQ(ConcreteBench(0, 0).Complete(plain), McResult::NoConvergence);
}

}  // namespace
}  // namespace kovra::mc
