/*
 * Runs HD sections written as source text through ReadUserHd and checks what is left behind: the
 * names in the model's HD table, the numbered messages, the converted values and the header's
 * units. Most tests use UserHd, which puts the title before the lines and reads them at once, so a
 * test has just the results to inspect. Where there is no section, or where beams must refer to
 * the records, a test builds an HdRun itself and calls ReadUserHd once the model is ready. The
 * later tests write shear spring records named S1 and look at their springs, strengths and rule
 * parameters.
 */
#include "formats/hd/peak_models.h"
#include "formats/hd/shear_spring_record.h"
#include "formats/hd/turning_point_models.h"
#include "kv1/sections/hd_run.h"

namespace kovra::kv1::test {
namespace {

using testing::ElementsAre;

// The base is complete before the constructor body runs, so context and names are ready for
// ReadUserHd. The title has no unit, and lines may hold several records parted by line ends.
struct UserHd : HdRun {
    explicit UserHd(const std::string& lines) : HdRun("//HD\n" + lines) { ReadUserHd(context, names); }
    // Needs a record kept under the name S1, so the lines given must define one that is not
    // dropped.
    UniaxialHdBuffer Rule() const { return ReadRuleBlock(Hd("S1")); }
};

// A missing section is no error: the table still gets its mark, and nothing is shown to the
// caller.
TEST(UserHdTest, WithoutASectionTheTableIsItsMark) {
    HdRun run("");
    ReadUserHd(run.context, run.names);
    EXPECT_EQ(run.model.hdTable, HdTable::WithMark());
    EXPECT_EQ(run.told, "");
}

TEST(UserHdTest, EachLineIsKeptOrDroppedWithItsMessages) {
    struct Case {
        std::string line;
        std::vector<std::string> names;
        std::vector<int> messages;
    };
    // A kept name has its first letter raised and is cut to 12 characters, so u1-very-long-name
    // becomes U1-very-long. Model names are not raised: EL1 is known and el1 is not. A dropped
    // line here gives one message: 320 for the name or a line that ends after it, 231 for the
    // model, 230 for a zero stiffness and 232 for the strengths or ratios. A message alone does
    // not mean a dropped line, as the RO2 case shows.
    const Case cases[] = {
        {"u1-very-long-name = (EL1 5)", {"U1-very-long"}, {}},
        {"U1 CP3 A(0.2)", {"U1"}, {}},
        {"UA EL1 5", {}, {320}},
        {"M1 EL1 5", {}, {320}},
        {"U1", {}, {320}},
        {"U1 el1 5", {}, {231}},
        {"U1 LRB 5", {}, {231}},
        {"U1 EL1 0", {}, {230}},
        {"U1 VH2,2,0.1 H(5 0.6 2) P(0.005)", {"U1"}, {}},
        {"S1 ST3 4 100 XY(1) YY(1)", {}, {231}},
        {"s1 BL2 4 100 XY(1) YY(1) B(0.1)", {"S1"}, {}},
        {"S1 BL2 4 100 0 XY(1) YY(1) B(0.1)", {}, {230}},
        {"S1 BL2 4 100 XY(1) B(0)", {}, {232}},
        {"S1 OO3 4 100 XC(2) XY(2) YY(2) A(0.2) B(0.1)", {}, {232}},
        {"S1 BL2 4 100 XY(1) YY(100) B(0.1)", {}, {232}},
        // One skeleton serves both sides; the loops of n = 1 are straight.
        {"S1 RO2 4 100 XY(3 2) YY(3) A(0.2) B(0.1)", {"S1"}, {306, 271, 272}},
    };
    for (const Case& expected : cases) {
        const UserHd run(expected.line);
        EXPECT_EQ(run.HdNames(), expected.names) << expected.line;
        EXPECT_EQ(run.Numbers(), expected.messages) << expected.line;
        // The table must be valid after a dropped line as well.
        EXPECT_TRUE(run.model.hdTable.IsValid());
    }
}

TEST(UserHdTest, OnlyRecordsInUseAreConvertedAndMustFitTheirUse) {
    // The title gives N and mm while the model is in kN and m, so a converted value can be told
    // from an untouched one by its size.
    HdRun run(
        "//HD, unit(N mm)\nU1 BL2 2e9 Y(3e6) B(0.1)\nU2 EL1 7\nU3 CP3 A(0.2)\nU4 EL1 1\n"
        "S1 BL2 2 4000 XY(500) YY(500) B(0.1)");
    // The beam has to be in the model before ReadUserHd, because how a member uses a record
    // decides its conversion. U4 is named for both flexure and shear, and U3, a CP3, for the axial
    // part; neither survives the reading. U2 is named by no member.
    run.model.beams.push_back({.flags = {BeamFlag::Flexural, BeamFlag::Shear, BeamFlag::Axial},
                               .flexural = {run.Named("U1"), run.Named("U4")},
                               .shear = run.Named("U4"),
                               .axial = run.Named("U3")});
    ReadUserHd(run.context, run.names);

    EXPECT_THAT(run.Numbers(), ElementsAre(233, 245));
    EXPECT_THAT(run.HdNames(), ElementsAre("U1", "U2", "S1"));
    // As a flexural stiffness, 2e9 N mm2 is 2 kN m2, and the yield moment of 3e6 N mm is 3 kN m.
    // The single value in Y fills both sides, the negative one with its sign.
    EXPECT_FLOAT_EQ(run.Hd<SkeletonHd>("U1").initialStiffness, 2);
    EXPECT_FLOAT_EQ(run.Hd<SkeletonHd>("U1").yieldForce.negative, -3);
    // U2 keeps the 7 as written, since no use tells which dimension it has.
    EXPECT_EQ(run.Hd<UniaxialHd>("U2").initialStiffness, 7);
    // S1 is converted although the beam does not name it: 4000 and 500 are divided by 1000, from N
    // to kN.
    EXPECT_FLOAT_EQ(run.Hd<ShearSpringHd>("S1").baseStiffness, 4);
    EXPECT_FLOAT_EQ(run.Hd<ShearSpringHd>("S1").baseYieldForce.negative, -0.5f);
    EXPECT_EQ(run.header.hdUnits, kNewtonMillimetre);
}

TEST(ShearSpringHdTest, TheSpringCountIsMadeEvenAndLimited) {
    // 3 is raised to 4 and 0 to 2, whereas 21 comes down to the limit of 20 and is not rounded up
    // to 22. Each change is told once, with 280.
    for (const auto& [given, count] : {std::pair(3, 4), {0, 2}, {21, 20}, {70000, 20}}) {
        const UserHd run("S1 BL2 " + std::to_string(given) + " 800 XY(1) YY(1) B(0.1)");
        EXPECT_EQ(run.Hd("S1").SpringCount(), count);
        EXPECT_THAT(run.Numbers(), ElementsAre(280));
    }
}

TEST(ShearSpringHdTest, TheSpringsAddUpToTheStiffnessInBothDirections) {
    const UserHd run("S1 BL2 8, 2 500 400 XY(1) YY(1) B(0.1)");
    const auto& ring = run.Hd<ShearSpringHd>("S1");
    float kx = 0;
    float ky = 0;
    // A spring's stiffness is a base part plus a part that grows with its sine, which lets the two
    // sums differ. The 2 after the spring count multiplies the stiffnesses, so 500 and 400 must
    // add up to 1000 and 800.
    for (const SpringDirection& direction : SpringDirections(ring)) {
        kx += (ring.baseStiffness + ring.sineStiffness * direction.sin) * direction.cosSquared;
        ky += (ring.baseStiffness + ring.sineStiffness * direction.sin) * direction.sinSquared;
    }
    EXPECT_NEAR(kx, 1000, 0.01);
    EXPECT_NEAR(ky, 800, 0.01);
}

TEST(ShearSpringHdTest, JoinedStrengthGroupsGiveTheSameRecord) {
    // In the joined form the first pair is the crack strength and the second the yield strength:
    // X(1 -2, 5 -6) stands for XC(1 2) and XY(5 6). The negative side may be written with or
    // without its sign.
    EXPECT_EQ(UserHd("S1 CP3 4 90 X(1 -2, 5 -6) Y(1.1 -2.1, 5.5 -6.5) A(0.2) B(0.1)").model.hdTable,
              UserHd("S1 CP3 4 90 XC(1 2) XY(5 6) YC(1.1 2.1) YY(5.5 6.5) A(0.2) B(0.1)").model.hdTable);
    // A bilinear model has no crack point, so its one pair is the yield strength.
    const UserHd bilinear("S1 BL2 4 90 X(5 -6) Y(5.5 -6.5) B(0.1)");
    EXPECT_EQ(bilinear.Hd<ShearSpringHd>("S1").xYieldForce, (Sided{5, -6}));
    EXPECT_EQ(bilinear.Hd<ShearSpringHd>("S1").yYieldForce, (Sided{5.5, -6.5}));
}

TEST(ShearSpringHdTest, TheRuleTakesItsDefaultsAndLimits) {
    // The blanks at both ends let the model name and the parameters be joined on directly.
    const std::string ring = " 4 100 XC(1) XY(3) YC(1) YY(3) ";
    // B as the ring dialog keeps it: a flat branch after yield of the bilinear and elastic models, the sign of a
    // descending one, and a descent steeper than the initial stiffness for the elastic models alone.
    struct YieldRatioCase {
        std::string model;
        std::string given;
        Sided read;
        std::vector<int> messages;
    };
    // One value in B serves both sides. A steep descent is cut to -1 with message 295 for CL2 and
    // RO3, but -3 stays for EL2. DT7 raises 0 to 0.0005 and tells it, while CP3 turns -0.1 into
    // 0.1 without a message.
    const YieldRatioCase yieldRatios[]{
        {"BL2", "B(0)", Sided::Both(0), {}},
        {"CP2", "B(0)", Sided::Both(0), {}},
        {"SB2", "B(0)", Sided::Both(0), {}},
        {"SL2", "B(0)", Sided::Both(0), {}},
        {"CL2", "B(0 -0.5)", {0, -0.5f}, {}},
        {"CL2", "B(0.1 -3)", {0.1f, -1}, {295}},
        {"EL2", "B(0.5 -3)", {0.5f, -3}, {}},
        {"EL3", "A(0.5) B(0)", Sided::Both(0), {}},
        {"RO3", "A(0.5) B(-0.5 -1)", {-0.5f, -1}, {271, 272}},
        {"RO3", "A(0.5) B(-2)", Sided::Both(-1), {271, 272, 295}},
        {"DT7", "A(0.5) B(0)", Sided::Both(0.0005f), {295}},
        {"CP3", "A(0.5) B(-0.1)", Sided::Both(0.1f), {}},
    };
    for (const YieldRatioCase& c : yieldRatios) {
        const UserHd read("S1 " + c.model + ring + c.given);
        EXPECT_EQ(read.Rule().postYieldRatio, c.read) << c.model << ' ' << c.given;
        EXPECT_EQ(read.Numbers(), c.messages) << c.model << ' ' << c.given;
    }

    // Neither A nor B is given, so both ratios are defaults.
    const UniaxialHdBuffer tl3 = UserHd("S1 TL3" + ring).Rule();
    EXPECT_EQ(tl3.postCrackRatio, Sided::Both(0.16f));
    EXPECT_FLOAT_EQ(tl3.postYieldRatio.negative, 0.00016f);

    // The two sides are limited one by one: of U(8 5) the 8 is read as 0 and the 5 stays, and of
    // G(0.2 -0.3) the 0.2 becomes 0.05 while -0.3 stays.
    const UserHd cp4("S1 CP4" + ring + "A(0.5) B(-0.1) U(8 5) G(0.2 -0.3) P(0.6)");
    const UniaxialHdBuffer rule = cp4.Rule();
    EXPECT_THAT(cp4.Numbers(), ElementsAre(270, 295, 276));
    EXPECT_EQ(HdAs<Cp4Hd>(rule).ultimate, (Sided{0, 5}));
    EXPECT_EQ(HdAs<Cp4Hd>(rule).postUltimateRatio, (Sided{0.05f, -0.3f}));
    EXPECT_EQ(HdAs<Cp4Hd>(rule).unloading.innerRatio, 1);

    EXPECT_THAT(UserHd("S1 KV7" + ring + "A(0.5) B(0.1) P(-0.2 2 1) G(0 1)").Numbers(), ElementsAre(270, 272, 275));
    const UniaxialHdBuffer dt7 = UserHd("S1 DT7" + ring + "A(0.5) B(0.1) P(0.4 1)").Rule();
    EXPECT_EQ(HdAs<Dt7Hd>(dt7).crackReference, 1);
}

}  // namespace
}  // namespace kovra::kv1::test
