/*
 * Moves uniaxial components through short deformation or force histories and checks the state they
 * end in. Most tests build a DrivenHd from one input line and drive it; its state persists between
 * calls, so the order of moves, commits and energy sums matters. The rebuild tests work on records
 * and state buffers directly, changing a record and then checking how the state or the parameters
 * are brought back into line. Expected values are worked out from the bilinear and trilinear
 * skeletons below.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "formats/hd/brace_models.h"
#include "kv1/hysteresis/hd_fixture.h"
#include "shared/hysteresis/initial_state.h"
#include "shared/hysteresis/model_table.h"
#include "shared/hysteresis/rebuild.h"
#include "shared/hysteresis/uniaxial_queries.h"

// The dispatchers, queries and whole-memory operations on uniaxial components.

namespace kovra::kv1 {
namespace {

// Yields at (0.1, 10), after which the slope falls from 100 to 10.
constexpr const char* kBilinear = "U1 BL2 100 Y(10) B(0.1)";
/// Cracks at (0.1, 10) and yields at (0.3, 20).
const std::string kTrilinear = " 100 C(10) Y(20) A(0.5) B(0.1)";

TEST(UniaxialDispatchTest, OnlyALaterIterationThatReversesRollsBack) {
    DrivenHd hd(kBilinear);
    // The change is the new stiffness minus the old one, 10 - 100.
    EXPECT_FLOAT_EQ(hd.IterateTo(0.5f).stiffnessChange, -90);
    // Going back from 0.5 to 0.3 within one step is a correction, not unloading. The component
    // stays on its yield line, with the force 10 + 0.2 · 10 = 12, and the overshoot to 0.5 leaves
    // no trace in the peak.
    EXPECT_FALSE(hd.IterateTo(0.3f).stiffnessChanged);
    EXPECT_FLOAT_EQ(hd.Force(), 12);
    EXPECT_FLOAT_EQ(hd.State().maxDeformation, 0.3f);
    hd.Commit();
    // After the commit the same kind of move is a real reversal: it unloads with the full
    // stiffness, 12 - 0.05 · 100 = 7.
    EXPECT_FLOAT_EQ(hd.IterateTo(0.25f).stiffnessChange, 90);
    EXPECT_NEAR(hd.Force(), 7, 1e-5);
}

TEST(UniaxialDispatchTest, ForcesAreReachedByIteration) {
    DrivenHd hd(kBilinear);
    // A true result asks for another iteration. With the elastic stiffness a force of 12 would be
    // expected at 0.12, but there the yield line gives only 10.2; the remaining 1.8 at a slope of
    // 10 leads to 0.3.
    EXPECT_TRUE(hd.Manager().UniaxialRuleDispatchToForce(0, 12));
    EXPECT_FALSE(hd.Manager().UniaxialRuleDispatchToForce(0, 12));
    EXPECT_NEAR(hd.State().deformation, 0.3, 1e-6);
    // This call takes an increment, not a total: 1 / 10 adds 0.1 to the deformation.
    EXPECT_FALSE(hd.Manager().UniaxialRuleDispatchByForce(0, 1));
    EXPECT_NEAR(hd.State().deformation, 0.4, 1e-6);

    DrivenHd flat("U1 BL2 100 Y(10) B(0)");
    flat.MoveTo(0.2f);
    // On a plateau the stiffness is zero and no deformation can be found for a force increment, so
    // the state stays put and no iteration is asked for.
    EXPECT_FALSE(flat.Manager().UniaxialRuleDispatchByForce(0, 1));
    EXPECT_EQ(flat.State().deformation, 0.2f);

    DrivenHd elastic("U1 EL1 3");
    elastic.Manager().UniaxialRuleDispatchToForce(0, 0.7);
    // The exact comparison matters: 0.7 / 3 · 3 may miss 0.7f by a rounding, but the peak has to
    // hold the requested force itself.
    EXPECT_EQ(elastic.State().maxForce, 0.7f);
}

TEST(UniaxialDispatchTest, AForceIsReachedWhateverTheModel) {
    // Each deformation follows from the skeleton. For SL3 the force 15 lies 5 above the crack at a
    // slope of 50, hence 0.1 + 5 / 50 = 0.2.
    const struct {
        std::string line;
        float force;
        float deformation;  ///< where the skeleton has that force
    } cases[] = {
        {"U1 EC1 100 A(0.25)", -10, -0.4f},
        {"U1 ES2 100 S(10,0.4,0.1)", 11, 0.2f},
        {"U1 SL2 100 Y(100) B(0.1)", -110, -2},
        {"U1 SL3" + kTrilinear, 15, 0.2f},
    };
    for (const auto& c : cases) {
        DrivenHd hd(c.line);
        int iterations = 0;
        // Ends when a call asks for no further iteration, or after ten calls, so a model that does
        // not converge fails the checks below instead of hanging.
        while (hd.Manager().UniaxialRuleDispatchToForce(0, c.force) && ++iterations < 10) {
        }
        EXPECT_NEAR(hd.Force(), c.force, 1e-4 * std::abs(c.force)) << c.line;
        EXPECT_NEAR(hd.State().deformation, c.deformation, 1e-6) << c.line;
    }
}

TEST(UniaxialDispatchTest, AStateOnAnUnknownBranchIsTraced) {
    const HdTable table = TableOf(kBilinear);
    Bytes memory(StateBytes(table.At(kFirstHdOffset)));
    InitMemberHdState(table, memory, kFirstHdOffset, 0, 2);
    std::vector<std::string> lines;
    HdStateManager states;
    states.Attach(table, memory);
    // The view is copied into a string, so the check does not depend on how long the traced text
    // lives.
    states.Prepare([&](std::string_view line) { lines.emplace_back(line); }, {}, 0);
    // Overwrites the flags with a branch that BL2 does not know, which is what triggers the trace.
    states.State(0).flags = HdFlag::MaterialSlack;
    states.UniaxialRuleDispatch(0, 0.5);
    // The force 25 is 0.5 · 100 / 2, the 2 being the last argument of InitMemberHdState. It is not
    // held at the yield force 10, since no yield line is followed on an unknown branch.
    EXPECT_THAT(lines, testing::ElementsAre("BL2(0x40000008, f=25.000000, d=5.00000e-01, +5.00000e-01)"));
}

struct Query {
    std::string line;
    // Applied in order; the last value is the current deformation and the earlier ones leave the
    // peaks.
    std::vector<float> history;
    std::string letters;  ///< current, peak, positive and negative peak; '.' for none
    // One bit for each side and stage: 2 is a negative crack, 4 a positive yield and 8 a negative
    // yield.
    int stateCode{};
    // Signed, and relative to the yield deformation: -0.15 / 0.3 = -0.5. With /c it is relative to
    // the crack deformation, -0.15 / 0.1 = -1.5.
    float ductility{};
    // Follows the current state and not the peaks: after 0.6 and then 0.54 the peak letters are Y
    // but nothing is counted.
    std::string counts;
};

TEST(UniaxialQueriesTest, TellHowFarAComponentHasGone) {
    const Query queries[] = {
        {"U1 EL1 100", {1}, "....", 0, 0, ""},
        {"U1 DT3" + kTrilinear, {-0.15f}, "CC.C", 2, -0.5f, ", C1"},
        {"U1 DT3" + kTrilinear + " /c", {-0.15f}, "CC.C", 2, -1.5f, ", C1"},
        {"U1 DT3" + kTrilinear, {-0.2f, 0.6f}, "YYYC", 4, 2, ", Y1"},
        {"U1 DT3" + kTrilinear, {0.6f, 0.54f}, ".YY.", 0, 1.8f, ""},
        {"U1 OO4" + kTrilinear + " U(2) G(0.01)", {0.9f}, "UUU.", 4, 3, ", U1"},
        {"U1 CL2 100 Y(10) B(-0.5)", {-0.4f}, "YY.Y", 8, -4, ", U1"},
        {"U1 EL3 100 C(0,10) Y(0,20) A(0.5) B(0.1)", {0.3f}, "---.", 0, 0, ", Y1"},
        {"U1 EL3 100 C(0,10) Y(0,20) A(0.5) B(0.1)", {0.3f, -0.05f}, ".--.", 0, -1 / 6.0f, ""},
        {"U1 EC1 100", {-1}, "YY.Y", 8, 0, ", Y1"},
        // ES2 slides from 0.1 and -0.1 on; back on its elastic line it is measured against these.
        {"U1 ES2 100 S(10,0.4,0.1)", {-0.2f}, "SS.S", 2, -2, ", C1"},
        {"U1 ES2 100 S(10,0.4,0.1)", {0.2f, 0.15f}, ".SS.", 0, 1.5f, ""},
    };
    for (const Query& query : queries) {
        SCOPED_TRACE(query.line + " at " + std::to_string(query.history.back()));
        DrivenHd hd(query.line);
        for (float deformation : query.history) hd.MoveTo(deformation);
        const UniaxialComponent component = hd.Component();
        std::string letters{StateLetter(component), PeakStateLetter(component), PositivePeakStateLetter(component),
                            NegativePeakStateLetter(component)};
        // A missing letter comes back as a null character, which would be unreadable in a failure
        // message.
        std::ranges::replace(letters, '\0', '.');
        EXPECT_EQ(letters, query.letters);
        EXPECT_EQ(StateCode(component), query.stateCode);
        // Exchanges the sides by swapping bits 1 with 2 and 4 with 8, so that 2 becomes 1 and 4
        // becomes 8.
        EXPECT_EQ(ReverseStateCode(component), (query.stateCode & 5) * 2 + (query.stateCode & 10) / 2);
        EXPECT_NEAR(Ductility(component, DuctilityOf::Current), query.ductility, 1e-5);
        EXPECT_EQ(hd.Manager().FormatStateCounts(3), "\n3" + query.counts);
    }
}

TEST(EnergyTest, ClosedFormsEqualTheWorkDoneAlongTheSkeleton) {
    const std::string lines[] = {
        "U1 ET1 100",
        "U1 EC1 100 A(0.2)",
        "U1 EL0 100 D(0.2,0.3) A(0.1,2)",
        "U1 EM0 100 D(0.1) F1(10,0.5) F2(20,0.2)",
        "U1 EF1 100 Y(20,1) P(0.5)",
        "U1 EF2 5 Y(20,0.5) P(0.5)",
        "U1 EF2 5 Y(20,0.5) P(1)",
        "U1 EL2 100 Y(10,15) B(-0.2)",
        "U1 EL3 100 C(10,5) Y(20,15) A(0.5) B(-0.4,0.1)",
        "U1 EL3 100 C(0,10) Y(0,20) A(0.5) B(0.1)",
        "U1 EL4" + kTrilinear + " U(22) G(-0.6,0.05)",
        "U1 EL4" + kTrilinear,
        "U1 AE1 100 Y(30,10) A(1,0.5) B(-0.2)",
    };
    for (const std::string& line : lines) {
        for (float sign : {1.0f, -1.0f}) {
            DrivenHd hd(line);
            double work = 0;
            for (int step = 1; step <= 1000; ++step) {
                const float before = hd.Force();
                // Computed from the step number instead of summed up, so rounding errors do not
                // grow over the thousand steps.
                hd.MoveTo(sign * 0.001f * static_cast<float>(step));
                // Exact on straight stretches. A step across a kink from slope 100 to 10 is off by
                // at most 90 · 0.001² / 8, about 1e-5, well within the tolerance.
                work += sign * 0.001 * (before + hd.Force()) / 2;
                hd.Manager().AccumulateEnergy(EnergyOf::Step);
                // ASSERT stops at the first deviation, which otherwise would be reported again at
                // the steps after it.
                ASSERT_NEAR(hd.State().energy, work, 1e-3) << line << " at " << hd.State().deformation;
            }
        }
    }
}

TEST(EnergyTest, AHystereticComponentAccumulatesTrapezoidsAndADashpotNothing) {
    for (bool dashpot : {false, true}) {
        HdTable table = TableOf(kBilinear);
        table.At(kFirstHdOffset).SetComponents(dashpot ? HdComponent::TranslationalDamping : HdComponent::Axial);
        DrivenHd hd(table);
        hd.MoveTo(0.1f);
        hd.Manager().AccumulateEnergy(EnergyOf::InitialLoad);
        for (float deformation : {0.3f, 0.18f}) {
            hd.MoveTo(deformation);
            hd.Manager().AccumulateEnergy(EnergyOf::Step);
        }
        // The three trapezoids are 10 · 0.1 / 2, then (10 + 12) / 2 · 0.2, then 12 · 0.12 / 2
        // given back while unloading to zero force. The initial load counts towards the sum too.
        EXPECT_NEAR(hd.State().energy, dashpot ? 0 : 0.5 + 2.2 - 0.72, 1e-5);
    }
}

TEST(ResetTest, AResetStateIsAVirginOne) {
    // The element type is deduced from the list, so the plain literals are wrapped to match the
    // concatenated string.
    for (const std::string& line : {"U1 CP3" + kTrilinear, std::string("U1 EL0 100 D(0.2,0.3) A(0.1,2)"),
                                    std::string("U1 AE1 100 Y(30,10) A(2,0.5) B(0.1)")}) {
        DrivenHd hd(line);
        const std::vector<float> virgin = hd.Words();
        // Drives the trilinear model past its yield deformation 0.3 on both sides before the
        // reset.
        for (float deformation : {0.6f, -0.5f, 0.1f}) hd.MoveTo(deformation);
        hd.Manager().ResetAllStates();
        EXPECT_EQ(hd.Words(), virgin) << line;
    }
}

TEST(RebuildTest, AStateCarriesItsForceOnOverAScaledHd) {
    struct Case {
        float factor;
        // False for 0.5, where the force 15 exceeds the scaled yield force 10.
        bool carried;
        // The strengths scale while the slopes stay 100, 50 and 10: 0.12 + 3 / 50 = 0.18, then 15
        // / 100 = 0.15, then 0.15 + 5 / 10 = 0.65.
        float deformation;
    };
    // The force 15 lies on the crack line of the scaled skeletons, then on the yield line of the last.
    for (const auto [factor, carried, deformation] :
         {Case{1.2f, true, 0.18f}, {2, true, 0.15f}, {0.5f, false, 0.65f}}) {
        auto hd = ParseHdLine("Ub-1 DT3" + kTrilinear).hd;
        HdStateBuffer state;
        InitSpring(hd.Model(), HdParameters(hd), state, kFirstHdOffset, 100);
        // Reaches the force 10 + 0.1 · 50 = 15 on the unscaled record; the scaling must come after
        // this.
        AdvanceSpring(hd.Model(), HdParameters(hd), state, {0.2f}, nullptr, nullptr);
        ScaleHdRecord(hd, factor);
        EXPECT_EQ(ReinitUniaxialState({hd, state}), carried);
        EXPECT_NEAR(state.force, 15, 0.015);
        EXPECT_NEAR(state.minDeformation, deformation, 2e-3);
    }
}

TEST(RebuildTest, ABuiltBraceGetsItsBucklingForce) {
    // Without a slenderness nE = 1, and 3y³ + 4.6y² = 1 has the root 0.4138.
    auto buffer = UniaxialHdBuffer::Of(HdModel::STB);
    auto& hd = HdAs<StbHd>(buffer);
    hd.initialStiffness = 1000;
    // Goes in as the strength from which the buckling force is derived, and is overwritten by the
    // result, about 6.21.
    hd.bucklingForce = 10;
    hd.firstBucklingFactor = 1.5f;
    // False although fields are filled in: deriving missing values does not count as a correction.
    EXPECT_FALSE(AdjustHdParameters(hd));
    // The slenderness for which nE is 1: the root of π² · 1000 / 10, which is 10π.
    EXPECT_NEAR(hd.slenderness, 31.416, 1e-3);
    EXPECT_NEAR(hd.bucklingForce, 10 * 1.5 * 0.4138, 2e-3);
}

TEST(RebuildTest, BuiltParametersAreCorrected) {
    auto hd = ParseHdLine("U1 CP4" + kTrilinear + " U(8) G(0.01) /c").hd;
    EXPECT_FALSE(AdjustHdParameters(hd));

    // Descending at -0.1 from (0.3, 20), the force is lost at 2.3: 7.67 times the yield deformation.
    hd.hdFlags.Clear(HdRecordFlag::RatiosGiven);
    hd.postYieldRatio = {-0.1f, 0.6f};
    auto& quadrilinear = HdAs<QuadrilinearHd>(hd);
    quadrilinear.postUltimateRatio.negative = 0.2f;
    EXPECT_TRUE(AdjustHdParameters(hd));
    // The negative ratio 0.6 was above the crack ratio 0.5 and comes back as half of that. The
    // descending positive ratio is kept.
    EXPECT_EQ(hd.postYieldRatio, (Sided{-0.1f, 0.25f}));
    // The positive ultimate point at ductility 8 would lie beyond 7.67, where no force is left, so
    // it is removed; the negative one stays.
    EXPECT_EQ(quadrilinear.ultimate, (Sided{0, 8}));
    EXPECT_EQ(quadrilinear.postUltimateRatio, (Sided{0.01f, 0.05f}));

    hd.crackForce.negative = 0;
    EXPECT_TRUE(AdjustHdParameters(hd));
    // Without a crack force on one side the crack deformation there is zero and cannot serve as
    // the divisor of a ductility.
    EXPECT_FALSE(hd.Has(HdRecordFlag::CrackDuctility));
}

// A DTN loop closes only while the secant between the yield points is steeper than both crack lines.
TEST(RebuildTest, ABuiltDtnEvensOutCrackRatiosSteeperThanItsSecant) {
    auto hd = ParseHdLine("U1 DTN 5 C(90) Y(100) A(0.5,0.4) B(0.1)").hd;
    hd.hdFlags.Clear(HdRecordFlag::RatiosGiven);
    // Yield deformations 90 + 10/0.5 and -(90 + 10/0.4) in units of k0: the secant is 200/225 of k0.
    EXPECT_FALSE(AdjustHdParameters(hd));
    // 200 / 225 = 0.889 is well above 1.05 · 0.5 = 0.525, so the unequal ratios are kept.
    EXPECT_EQ(hd.postCrackRatio, (Sided{0.5f, 0.4f}));

    // With C(10) it is 200/(20 + 180 + 225), less than 1.05 times 0.5.
    hd.crackForce = {10, -10};
    EXPECT_TRUE(AdjustHdParameters(hd));
    // Both sides get the mean of 0.5 and 0.4. The secant is then 200 / 420 = 0.476, just above
    // 1.05 · 0.45 = 0.4725.
    EXPECT_EQ(hd.postCrackRatio, (Sided{0.45f, 0.45f}));
}

}  // namespace
}  // namespace kovra::kv1
