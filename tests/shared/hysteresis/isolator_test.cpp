/*
 * Drives rings of bilinear shear springs through the state manager and checks forces, stiffnesses,
 * energies and yield flags against values worked by hand. The fixture forms the state of a record
 * in a block of bytes and attaches table and bytes to the manager; a dispatch then moves the
 * springs, and their sums are read from the head. With a height above 0 the two numbers dispatched
 * are increments of deformation, while with a height of 0 they are target forces, dispatched again
 * until no event is left. Calibration and the view of single springs are also checked on bare
 * records.
 */
#include "shared/hysteresis/isolator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shared/hysteresis/initial_state.h"
#include "shared/hysteresis/rebuild.h"
#include "shared/hysteresis/state_manager.h"
#include "support/hd_tables.h"

namespace kovra {
namespace {

class Ring {
public:
    // The state is formed before Attach and Prepare, on bytes sized from the same record that goes
    // into the table.
    Ring(const HdRecord& hd, float height) : memory_(StateBytes(hd)) {
        table.Append(hd);
        InitMultiShearHdState(table, memory_, kFirstHdOffset, 0, height);
        states.Attach(table, memory_);
        states.Prepare({}, {}, 0);
    }
    IsolatorComponent Isolator() const { return states.Isolator(0); }
    // The component is a temporary, but its head is a reference to the state, so the result
    // outlives the call.
    IsolatorHead& Head() const { return Isolator().head; }

    HdTable table;
    HdStateManager states;

private:
    Bytes memory_;
};

TEST(IsolatorTest, RespondsAlikeInEveryDirection) {
    for (double angle : {0.0, 0.3, 0.785, 1.9, 4.0}) {
        Ring ring(BilinearRing(20, {1000, 50}, {1000, 50}, 0), 1);
        const auto along = [&] {
            return ring.Head().forceX.value * std::cos(angle) + ring.Head().forceY.value * std::sin(angle);
        };
        EXPECT_TRUE(ring.states.IsolatorRuleDispatch(0, 0.01 * std::cos(angle), 0.01 * std::sin(angle)).None());
        EXPECT_NEAR(along(), 10, 1e-4);
        // Yield is at 50 / 1000 = 0.05: the first 0.01 stays elastic, and 2 more goes far beyond.
        // Twenty springs only approximate a circle, hence the tolerance of 0.25.
        EXPECT_TRUE(ring.states.IsolatorRuleDispatch(0, 2 * std::cos(angle), 2 * std::sin(angle)).Any());
        EXPECT_NEAR(along(), 50, 0.25) << angle;
        ring.states.CompleteStep();
        EXPECT_NEAR(ring.Head().maxResultantForce, 50, 0.25);
        EXPECT_NEAR(ring.Head().maxResultantDeformation, 2.01, 1e-5);
    }
}

TEST(IsolatorTest, CalibrationGivesEachAxisItsOwnStiffnessAndStrength) {
    // The height of 2 divides the stiffnesses: 1000 / 2 = 500 and 1400 / 2 = 700.
    Ring ring(BilinearRing(8, {1000, 50}, {1400, 60}, 0), 2);
    const auto expectVirginMatrix = [&] {
        EXPECT_NEAR(ring.Head().isolatorMatrix.xx, 500, 1e-3);
        EXPECT_NEAR(ring.Head().isolatorMatrix.yy, 700, 1e-3);
        EXPECT_NEAR(ring.Head().isolatorMatrix.xy, 0, 1e-3);
    };
    expectVirginMatrix();
    ring.states.IsolatorRuleDispatch(0, -9, 0);
    EXPECT_NEAR(ring.Head().forceX.value, -50, 1e-4);
    EXPECT_EQ(IsolatorStateBits(ring.Isolator()), Flags(IsolatorStateBit::Yielded));

    // Without the reset the springs yielded along x would also change the answer along y.
    ring.states.ResetAllStates();
    expectVirginMatrix();
    ring.states.IsolatorRuleDispatch(0, 0, 9);
    EXPECT_NEAR(ring.Head().forceY.value, 60, 1e-4);

    // A sine part nine times the base is more than calibration accepts.
    ShearSpringHd lopsided = HdAs<ShearSpringHd>(BilinearRing(8, {1000, 50}, {1000, 50}, 0));
    lopsided.baseStiffness = 1000;
    lopsided.sineStiffness = 9000;
    EXPECT_FALSE(CalibrateMultiSpring(lopsided));
}

// The U-type view of a spring of a 2-spring ring: spring 0 along x takes the x stiffness and strength, spring 1
// along y those of y; the rule block in the record is not what it reads.
TEST(IsolatorTest, ViewsEachSpringAsAUniaxialRecordOfItsOwn) {
    HdRecordBuffer record = BilinearRing(2, {1000, 50}, {1400, 60}, 0.1f);
    UniaxialHdBuffer stale = ReadRuleBlock(record);
    stale.yieldForce = Sided::Mirrored(999);
    WriteRuleBlock(record, stale);
    const auto directions = SpringDirections(record);
    ASSERT_GE(directions.size(), 2U);
    const UniaxialHdBuffer x = SpringRuleView(record, directions[0]);
    const UniaxialHdBuffer y = SpringRuleView(record, directions[1]);
    EXPECT_EQ(x.Model(), HdModel::BL2);
    EXPECT_NEAR(x.initialStiffness, 1000, 1e-3);
    EXPECT_NEAR(y.initialStiffness, 1400, 1e-3);
    EXPECT_NEAR(x.yieldForce.positive, 50, 1e-4);
    EXPECT_NEAR(y.yieldForce.negative, -60, 1e-4);
    EXPECT_FLOAT_EQ(x.postYieldRatio.positive, 0.1f);
    // Taking the views has not written back to the record either.
    EXPECT_EQ(ReadRuleBlock(record).yieldForce, Sided::Mirrored(999));
}

TEST(IsolatorTest, AForceDrivenRingIteratesToItsTargetOrReportsThatItIsSingular) {
    Ring ring(BilinearRing(4, {1000, 50}, {1000, 50}, 0.1f), 0);
    // The target of 70 lies beyond the strength of 50, so one pass cannot reach it; the bound of
    // 10 ends a loop that would not settle.
    int passes = 1;
    while (ring.states.IsolatorRuleDispatch(0, 70, 20).Any() && passes < 10) ++passes;
    EXPECT_GT(passes, 1);
    EXPECT_NEAR(ring.Head().forceX.value, 70, 1e-3);
    EXPECT_NEAR(ring.Head().forceY.value, 20, 1e-3);

    // With no stiffness after yield, nothing is left along x to carry the force from 50 to 70.
    Ring flat(BilinearRing(2, {1000, 50}, {1000, 50}, 0), 0);
    EXPECT_TRUE(flat.states.IsolatorRuleDispatch(0, 70, 0).Has(IsolatorEvent::SingularStiffness));
}

TEST(IsolatorTest, ARebuiltRingCarriesItsForcesOn) {
    Ring ring(BilinearRing(4, {1000, 50}, {1000, 50}, 0.1f), 0);
    ring.states.IsolatorRuleDispatch(0, 20, -10);
    ring.states.AccumulateEnergy(EnergyOf::InitialLoad);
    EXPECT_NEAR(IsolatorEnergy(ring.Isolator()), (20 * 20 + 10 * 10) / 2000.0, 1e-6);

    // Half the stiffness under the same force doubles the deformation: -10 / 500 = -0.02, where it
    // was -0.01.
    ring.table.Replace(kFirstHdOffset, BilinearRing(4, {500, 50}, {500, 50}, 0.1f));
    EXPECT_TRUE(ReinitIsolatorState(ring.Isolator()));
    EXPECT_NEAR(ring.Head().forceX.value, 20, 1e-4);
    EXPECT_NEAR(ring.Isolator().YSpring().deformation, -0.02, 1e-7);

    // The force of 20 is now above the strength of 15, so the return value turns false, yet the
    // force is still carried on approximately.
    ring.table.Replace(kFirstHdOffset, BilinearRing(4, {500, 15}, {500, 15}, 0.1f));
    EXPECT_FALSE(ReinitIsolatorState(ring.Isolator())) << "it yields";
    EXPECT_NEAR(ring.Head().forceX.value, 20, 0.15);
}

}  // namespace
}  // namespace kovra
