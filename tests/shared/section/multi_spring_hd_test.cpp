/*
 * Checks the springs made from material records and the binary record that holds a section's
 * springs. Springs turns one material into forces and deformations for a fixed area and length,
 * while Build runs a whole section through BuildMsHd and returns the bytes with a result. The
 * later tests read those bytes through MultiSpringAt, either directly or after adding them to an
 * HdTable.
 */
#include "shared/section/multi_spring_hd.h"

#include "formats/hd/hd_table.h"
#include "sample_sections.h"
#include "shared/section/spring_materials.h"

namespace kovra::test {
namespace {

using enum AreaShape;

// Force form with an area of 2 and a hinge length of 100, so stiffnesses are moduli / 50.
SpringGroup Springs(const MaterialRecord& material, Flags<SpringGroupFlag> flags, float confinement = 0) {
    SpringGroup group{.flags = flags};
    SetMsSpringMaterials(group, material, confinement, {}, {2, 100});
    return group;
}

void ExpectPoint(SpringPoint point, double force, double deformation) {
    EXPECT_CLOSE(point.force, force);
    EXPECT_CLOSE(point.deformation, deformation);
}

TEST(SpringMaterials, HardeningCurveJoinsThePlateauToTheUltimatePoint) {
    const HardeningSteelSpring spring = Springs(SampleSteel(), SpringGroupFlag::Steel).hardening;
    ExpectPoint(spring.compression.yield, 800, 0.2);
    ExpectPoint(spring.compression.ultimate, 1200, 6);
    ExpectPoint(spring.tension.ultimate, -840, -6);
    EXPECT_CLOSE(spring.hardeningStart.tension, -0.75);
    // The curve is a parabola with its top at the ultimate point, so 1200 less the coefficient
    // times 4² must meet the plateau where hardening starts, at 6 - 4 = 2: 800 + 40 · 1.8 = 872.
    // In tension the span is 6 - 0.75 = 5.25 and the plateau ends at -648.
    EXPECT_CLOSE(1200 - spring.hardeningCoefficient.compression * 4 * 4, 800 + 0.01 * 4000 * 1.8);
    EXPECT_CLOSE(-840 + spring.hardeningCoefficient.tension * 5.25 * 5.25, -600 - 0.02 * 4000 * 0.6);
    EXPECT_CLOSE(spring.tolerance, 0.35e-4);
}

TEST(SpringMaterials, TrilinearSteelBreaksOnTheElasticLine) {
    MaterialRecord steel = SampleSteel(HdModel::SS3);
    // The second value is the share of the yield force at the first break: 0.5 · 800 = 400,
    // reached at 400 / 4000 = 0.1 on the elastic line. The third stretches the yield deformation,
    // 2 · 0.2 = 0.4. In tension the share is 0, so that break falls on the origin.
    steel.steel.compression = {400, 0.5f, 2, 0.01f};
    steel.steel.tension = {-300, 0, 1, 0.02f};
    steel.steel.theta = 0.5f;
    const TrilinearSteelSpring spring = Springs(steel, SpringGroupFlag::Steel).trilinear;
    ExpectPoint(spring.compression.firstBreak, 400, 0.1);
    ExpectPoint(spring.compression.yield, 800, 0.4);
    ExpectPoint(spring.tension.firstBreak, 0, 0);
    ExpectPoint(spring.tension.yield, -600, -0.15);
    EXPECT_CLOSE(spring.breakStiffness.compression, 400 / 0.3);
    EXPECT_CLOSE(spring.unloadingEndForce.tension, -300);
}

TEST(SpringMaterials, OneSidedSteelsUseTheirOwnSide) {
    const CompressionOnlySpring strut = Springs(SampleSteel(HdModel::SSC), SpringGroupFlag::Steel).compressionOnly;
    ExpectPoint(strut.ultimate, 1200, 6);
    // Hardening is counted from the end of the plateau, not from yield: (1200 - 800) / (6 - 2) =
    // 100.
    EXPECT_CLOSE(strut.hardeningStiffness, 400 / 4.0);
    const TensionOnlySpring tie = Springs(SampleSteel(HdModel::SST), SpringGroupFlag::Steel).tensionOnly;
    ExpectPoint(tie.yield, -600, -0.15);
    EXPECT_CLOSE(tie.hardeningStiffness, 240 / 5.25);

    MaterialRecord plastic = SampleSteel(HdModel::SSC);
    // With nu at 1 the ultimate force equals the yield force, which leaves no hardening.
    plastic.steel.compression.nu = 1;
    const CompressionOnlySpring flat = Springs(plastic, SpringGroupFlag::Steel).compressionOnly;
    ExpectPoint(flat.ultimate, 800, 6);
    EXPECT_EQ(flat.hardeningStiffness, 0);
}

TEST(SpringMaterials, ConcreteRisesToItsPeakAndSoftens) {
    const ConcreteSpring curved = Springs(SampleConcrete(), SpringGroupFlag::Concrete).concrete;
    ExpectPoint(curved.peak, 60, 0.2);
    // At the peak the curve gives stiffness times deformation times 1 - 1/n; with 500 · 0.2 = 100
    // and a peak of 60 the exponent is 2.5.
    EXPECT_CLOSE(500 * 0.2 * (1 - 1 / curved.curve.exponent), 60);
    ExpectPoint(curved.residual, 12, 0.8);
    EXPECT_CLOSE(curved.softeningStiffness, -80);
    ExpectPoint(curved.cracking, -5, -0.01);
    EXPECT_CLOSE(curved.tensionEnd, -0.05);
    EXPECT_CLOSE(curved.unloadingStiffness, 120 / 0.32);
    EXPECT_CLOSE(curved.crackResidualLimit, -0.1);

    MaterialRecord material = SampleConcrete(HdModel::CS3);
    // A lambda of 1 keeps the residual force at the peak, so there is no softening.
    material.concrete.unconfined.lambda = 1;
    const ConcreteSpring bilinear = Springs(material, SpringGroupFlag::Concrete).concrete;
    ExpectPoint(bilinear.firstBreak, 30, 0.06);
    EXPECT_CLOSE(bilinear.crackResidualLimit, 0.5 * -0.08);
    ExpectPoint(bilinear.residual, 60, 0.8);
    EXPECT_EQ(bilinear.softeningStiffness, 0);
}

TEST(SpringMaterials, ConfinementRaisesThePeakAndFlattensTheDescent) {
    const Flags<SpringGroupFlag> confined{SpringGroupFlag::Concrete, SpringGroupFlag::Confined};
    ExpectPoint(Springs(SampleConcrete(), confined, 0).concrete.residual, 30, 0.6);

    // q = 3: Scc = 41.4, ecc = 0.0053; Edes = -3360 would end at 0.01146, before 3·ecc.
    const ConcreteSpring spring = Springs(SampleConcrete(), confined, 3).concrete;
    ExpectPoint(spring.peak, 82.8, 0.53);
    ExpectPoint(spring.residual, 41.4, 1.59);

    MaterialRecord brittle = SampleConcrete();
    // The later of two ends sets the descent. Above, 3 · ecc = 0.0159 lies beyond 0.01146; now 1.5
    // · ecc = 0.00795 comes before it, so the slope is Edes itself.
    brittle.concrete.confined.mu = 1.5f;
    EXPECT_CLOSE(Springs(brittle, confined, 3).concrete.softeningStiffness, -3360 / 50.0);
}

MsHd Build(const Section& section, const MT_table& table = Table()) {
    // The 300 is the length that turns strains into deformations, as in 0.002 · 300 = 0.6 for the
    // bars.
    return BuildMsHd("Ms-SC1", kFirstSectionOffset, 300, {.sections = {section}}, table, {});
}

TEST(MultiSpringHd, HoldsBothFormsAndTheSectionsCapacities) {
    Section section = Analyzed({Hooped(WithBars(Concrete(Square, 0, 600), {12}))});
    section.sr = 0.5f;
    const MsHd hd = Build(section);
    ASSERT_EQ(hd.result, MsHdResult::Built);
    // A head of 76 bytes, four groups, and 8 bytes for each of the 12 + 4 + 24 + 36 = 76 springs;
    // that both numbers are 76 has no meaning.
    EXPECT_EQ(std::ssize(hd.bytes), 76 + 176 * 4 + 8 * 76);
    EXPECT_EQ(CountMsSprings(section, Table()).RecordLength(), std::ssize(hd.bytes));

    HdTable table;
    table.Append(hd.Record());
    const MultiSpringView record = MultiSpringAt(table.Data(), kFirstHdOffset);
    EXPECT_TRUE(table.IsValid());
    EXPECT_EQ(record.head.stateBytes, 12 * 192 + 64 * 84);
    EXPECT_CLOSE(record.head.concreteArea, 360000);
    // The section's sr times the area of its bars, 0.5 · 6000.
    EXPECT_CLOSE(record.head.yieldedAreaLimit, 3000);
    // The bars at 400, the full concrete at 30, and 3.8 · 2.4 more on the confined core of 500 x
    // 500.
    const double capacity = 6000 * 400 + 360000 * 30 + 250000 * 3.8 * 2.4;
    EXPECT_CLOSE(record.head.compressiveCapacity, capacity);
    EXPECT_CLOSE(record.head.tensileCapacity, -6000 * 300);
    EXPECT_CLOSE(record.head.equilibriumTolerance, 0.05 * capacity);
    ExpectPoint(record.forceGroups[0].CompressionReference(), 200000, 0.6);
    ExpectPoint(record.stressGroups[0].CompressionReference(), 400, 0.002);

    // A changed spring count no longer fits the stored record, and the validity check must notice
    // it.
    MutableMultiSpringAt(table.Data(), kFirstHdOffset).forceGroups[0].springCount++;
    EXPECT_FALSE(table.IsValid());
}

// A bar that yields on one side only adds nothing to the capacity on the other.
TEST(MultiSpringHd, OneSidedSteelCountsOnItsOwnSide) {
    const Section section = Analyzed({Hooped(WithBars(Concrete(Square, 0, 600), {12}))});
    const double concrete = 360000 * 30 + 250000 * 3.8 * 2.4;
    const struct {
        HdModel model;
        double compression, tension;
    } cases[] = {{HdModel::SSC, concrete + 6000 * 400, 0}, {HdModel::SST, concrete, -6000 * 300}};
    for (const auto& c : cases) {
        MT_table table = Table();
        table.materials[kSteel].model = c.model;
        const MsHd hd = Build(section, table);
        ASSERT_EQ(hd.result, MsHdResult::Built);
        const MultiSpringHead& head = MultiSpringAt(hd.bytes).head;
        EXPECT_CLOSE(head.compressiveCapacity, c.compression);
        EXPECT_CLOSE(head.tensileCapacity, c.tension);
    }
}

TEST(MultiSpringHd, TurnsWithExchangedAxes) {
    const Section section = Analyzed({WithBars(Concrete(Rectangle, 300, 600), {2})}, SectionOption::AxesExchanged);
    const MsHd hd = Build(section);
    const MultiSpringView record = MultiSpringAt(hd.bytes);
    EXPECT_EQ(record.head.EIx, section.EIy);
    // The axes turn by a quarter, (x, y) to (-y, x); a plain swap would give -250 here.
    EXPECT_EQ(record.positions[0].x, 250);  // the bar at (100, -250)
    EXPECT_EQ(record.positions[0].y, 100);
}

TEST(MultiSpringHd, ReportsWhatCannotBeBuilt) {
    const BasicArea bar = Area(SingleBar, 0, 0);
    EXPECT_EQ(Build(Analyzed({bar, bar})).result, MsHdResult::NotDiscretized);
    // The circle has no concrete and so is a hollow, and the bar at the origin lies inside it.
    EXPECT_EQ(Build(Analyzed({Concrete(Square, 0, 600), Area(Circle, 0, 200), bar})).result, MsHdResult::SteelInHollow);

    MT_table table = Table();
    table.materials[kConcrete].youngModulus = 0;
    EXPECT_EQ(Build(Analyzed({Concrete(Square, 0, 600)}), table).result, MsHdResult::NotDiscretized);
}

}  // namespace
}  // namespace kovra::test
