/*
 * Checks the state a uniaxial component has before any deformation, and the bits that describe its
 * HD to the member. Most tests build a DrivenHd from a line and read its InitBits or its State.
 * One edits a parsed record before the state is made from it, and the last calls InitMemberHdState
 * on its own memory to see the effect of the divisor.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "formats/hd/elastic_models.h"
#include "formats/hd/soil_models.h"
#include "kv1/hysteresis/hd_fixture.h"
#include "shared/hysteresis/initial_state.h"

// The first state of a uniaxial component, and what it tells the member about the HD.

namespace kovra::kv1 {
namespace {

using enum HdInitBit;

TEST(InitialStateTest, EveryModelTellsWhatItsHdCanServe) {
    // A level line loses stiffness just as a falling one does: EL4 with U(120) and no G gets the
    // bit, as does BS4 with a zero last value in S, while G(0.01) with B(0) avoids it. One side is
    // enough, as G(0.01,0) shows. With /s the bit stays clear even for a falling line, as in EL2
    // with B(-0.1). Missing strength is told per side: Y(0,50) lacks the positive one and Y(50,0)
    // the negative one.
    const std::pair<std::string, HdInitBits> cases[] = {
        {"U1 EL1 100", {}},
        {"U1 ET1 100", NoPositiveStrength},
        {"U1 EC1 100", NoNegativeStrength},
        {"U1 EC1 100 A(0.25)", {}},
        {"U1 EL0 100 A(0,0.5)", Gap},
        {"U1 EL0 100 D(1,2) A(0.1,0.5)", {}},
        {"U1 EL0 100 D(1,2) A(0,0.5)", Gap},
        {"U1 EM0 100 A(0.5) F1(50,2)", Gap},
        // A side without a yield force loses its corners, and with them the test of its stiffness.
        {"U1 SL2 100 Y(0,50)", NoPositiveStrength},
        {"U1 SL2 100 Y(50,0)", NoNegativeStrength},
        {"U1 EL2 100 Y(100) B(-0.1)", LosesStiffness},
        {"U1 EL2 100 Y(100) B(-0.1) /s", {}},
        // EL4 is judged by the line after its ultimate point where it has one, else by its yield line.
        {"U1 EL4 100 C(50) Y(100) A(0.5) B(0.1)", {}},
        {"U1 EL4 100 C(50) Y(100) A(0.5) B(0) U(120) G(0.01)", {}},
        {"U1 EL4 100 C(50) Y(100) A(0.5) B(0.1) U(120)", LosesStiffness},
        {"U1 EL4 100 C(50) Y(100) A(0.5) B(0.1) U(120) G(-0.2)", LosesStiffness},
        {"U1 EL4 100 C(50) Y(100) A(0.5) B(0.1) U(120) G(-0.2) /s", {}},
        {"U1 EL4 100 C(50) Y(100,0) A(0.5) B(0.1) U(120) G(0.01)", NoNegativeStrength},
        {"U1 EL4 100 C(50,30) Y(100,60) A(0.5) U(120,70) G(0.01,0)", LosesStiffness},
        {"U1 EL4 100 C(50) Y(100) A(0.5) B(0.1) G(-0.2)", {}},
        {"U1 AE1 50 Y(200,50) A(2,0.5) B(0.1,0.05)", AxialStiffness},
        {"U1 AE1 50 Y(200,50) A(2,0.5) B(0,-0.1)", {AxialStiffness, LosesStiffness}},
        {"U1 AS1 100 Y(300,50) A(0,0.5) B(0.75,0.05) P(2)", AxialStiffness},
        {"U1 AS2 100 Y(300,50) A(0,0.5) B(0.75,-0.1) P(2,4) /d", {AxialStiffness, LosesStiffness}},
        {"U1 AC2 100 Y(200,20) A(2,0.5) U(3,0.2)", {AxialStiffness, LosesStiffness}},
        {"U1 AC2 100 Y(200)", {AxialStiffness, LosesStiffness, NoNegativeStrength}},
        {"U1 BD3 100 F(20,50) K(0.3)", AxialBrace},
        {"U1 BD4 100 F(20,50) K(0.3)", AxialBrace},
        {"U1 EF1 1000 Y(500,1) P(0.5)", Damping},
        {"U1 EFL 10", Damping},
        {"U1 VED A(2,0.5) B(10,2,1) H(0.5,2)", Damping},
        {"U1 VH1 1 1 H(100,0.5,0.5) E(0.001,0.81)", Damping},
        {"U1 SG3 100 C(20,10) Y(100,0.4) A(0.5) B(0.1)", {SoilGap, NoNegativeStrength}},
        {"U1 SGA 100 C(50) Y(100) A(0.5,1) B(-0.5,0)", {SoilGap, NoNegativeStrength, LosesStiffness}},
        {"U1 SSB 1000 Y(1000) A(2) S(2000,1)", SteelBrace},
        {"U1 SHD 100 C(10)", {}},
        {"U1 SHD 5000 A(0.001)", StrainInput},
        {"U1 AF1 100 Y(100) B(0.1) X(0.1,0.2) P(0.01)", AxialLoadInteraction},
        {"U1 AM2 100 Y(100,300,100,200) C(80) A(0.5) B(0.1) P(0.005)", AxialMomentInteraction},
        {"U1 BS4 100 S(10,0.4,0.02) Y(50) B(0.05)", {}},
        {"U1 BS4 100 S(10,0.4,0) Y(50) B(0.05)", LosesStiffness},
        {"U1 ES2 100 S(10,0.4,0.1)", {}},
        {"U1 SBC 100 Y(10,0.5,0.2) B(1)", LosesStiffness},
        {"U1 SD4 100 C(20) Y(50) A(0.3) B(0.02) U(60) G(-0.01)", LosesStiffness},
        {"U1 SD5 100 C(20) Y(50) A(0.3) B(0.02) U(60) G(-0.01) /s", {}},
    };
    // The whole set is compared, so an extra bit fails as much as a missing one. The line is
    // printed because the loop goes on after a failure.
    for (const auto& [line, bits] : cases) EXPECT_EQ(DrivenHd(line).InitBits(), bits) << line;
}

TEST(InitialStateTest, ABilinearSideWithoutStrengthIsNotAlsoJudgedByItsStiffness) {
    // The table is changed after parsing, so these values reach the state without passing through
    // the line's own handling. That has to happen before DrivenHd is built from the table. The
    // negative side keeps its yield force and now has a falling line, which accounts for
    // LosesStiffness beside the missing positive strength.
    HdTable table = TableOf("U1 BL2 100 Y(100) B(0.1)");
    auto& hd = HdAs<SkeletonHd>(table.At(kFirstHdOffset));
    hd.yieldForce.positive = 0;
    hd.postYieldRatio = {-0.1f, -0.1f};
    EXPECT_EQ(DrivenHd(table).InitBits(), HdInitBits({NoPositiveStrength, LosesStiffness}));
}

TEST(InitialStateTest, StartsOnTheBranchThatTheGapOrTheInitialPressureGives) {
    const DrivenHd open("U1 EL0 100 D(1,2) A(0.1,0.5)");
    const auto& gap = StateAs<El0State>(open.State());
    EXPECT_EQ(gap.flags.ToWord(), 0x40000000u);
    EXPECT_FLOAT_EQ(gap.stiffness, 10);
    // The gap has the stiffness 0.1·100 = 10 and ends at 1 and -2, which gives the forces 10 and
    // -20. Without D, as in the next case, the component starts at the full 100 although its first
    // A value is zero.
    EXPECT_FLOAT_EQ(gap.gapEndForce.positive, 10);
    EXPECT_FLOAT_EQ(gap.gapEndForce.negative, -20);

    const DrivenHd closed("U1 EL0 100 A(0,0.5)");
    EXPECT_EQ(closed.State().flags.ToWord(), 0x4u);
    EXPECT_FLOAT_EQ(closed.State().stiffness, 100);

    // The initial pressure 0.4·100 lies above the crack force 20: the soil starts cracked, at k = 0.5·100.
    const DrivenHd soil("U1 SG3 100 C(20,10) Y(100,0.4) A(0.5) B(0.1)");
    const auto& pressed = StateAs<SoilState>(soil.State());
    EXPECT_EQ(pressed.flags.ToWord(), 0x20400u);
    EXPECT_FLOAT_EQ(pressed.stiffness, 50);
    EXPECT_FLOAT_EQ(pressed.crackDeformation, -0.4f);  // (20 - 40) / 50
    EXPECT_FLOAT_EQ(pressed.yieldDeformation, 1.2f);   // (100 - 40) / 50
    EXPECT_FLOAT_EQ(pressed.zeroDeformation, -0.6f);   // -0.4 - 20 / 100
    EXPECT_FLOAT_EQ(pressed.limitDeformation, -0.4f);  // the lower limit 10 lies below the crack force
    // The extremes start at the initial pressure, not at zero; otherwise the untouched soil would
    // seem to have been unloaded already.
    for (float force : {pressed.force, pressed.maxForce, pressed.minForce}) EXPECT_FLOAT_EQ(force, 40);
}

// A divisor of 4 turns 100 into 25, in the initial and the current stiffness alike. Zero means no
// scaling and must not be divided by.
TEST(InitialStateTest, TheDivisorScalesK0UnlessItIsZero) {
    for (const auto& [divisor, stiffness] : {std::pair{0.0f, 100.0f}, {4.0f, 25.0f}}) {
        const HdTable table = TableOf("U1 BL2 100 Y(10) B(0.1)");
        // The caller provides the memory, sized for the model by StateBytes. The state is written
        // at offset 0 and read back from there, and it records the offset of its HD in the table.
        Bytes memory(StateBytes(table.At(kFirstHdOffset)));
        InitMemberHdState(table, memory, kFirstHdOffset, 0, divisor);
        const auto& state = RecordAt<HdStateRecord>(memory, 0);
        EXPECT_FLOAT_EQ(state.initialStiffness, stiffness) << divisor;
        EXPECT_FLOAT_EQ(state.stiffness, stiffness) << divisor;
        EXPECT_EQ(state.hdOffset, kFirstHdOffset);
    }
}

}  // namespace
}  // namespace kovra::kv1
