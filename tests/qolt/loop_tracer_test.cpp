#include "qolt/loop_tracer.h"

#include <gtest/gtest.h>

#include <vector>

#include "kv1/hysteresis/hd_fixture.h"
#include "support/hd_tables.h"

namespace kovra::qolt {
namespace {

/// A bench's point buffer with its tracer, stepped as the bench steps it.
class Bench {
public:
    Bench(const HdRecord& record, bool skeletonOnly = false) {
        initialised = QOLT_initialize(tracer, IndexOf(TracedModelOf(record)), std::cref(record), state, skeletonOnly);
    }
    /// The UF value of the step.
    float Step(float increment) {
        count += QOLT_entry(tracer, std::span(buffer).subspan(count), increment);
        return buffer[count];
    }
    HdPoint Last() const { return {buffer[count - 2], buffer[count - 1]}; }
    bool Stopped() const { return buffer[count + 1] != 0; }

    static HdModel TracedModelOf(const HdRecord& record) {
        return record.Kind() == HdKind::Uniaxial ? record.Model() : record.SpringModel();
    }

    LoopTracer tracer;
    HdStateBuffer state;
    std::vector<float> buffer = std::vector<float>(131072);
    std::uint32_t count = 0;
    bool initialised = false;
};

// UF = K·Δd + f − f', with the tangent and force before the step: 0 along a straight line, and the force that the old
// tangent overshoots where the step passes a corner.
TEST(LoopTracerTest, TheUfValueIsWhatTheTangentBeforeTheStepMisses) {
    Bench elastic(kv1::ParseHdLine("U1 EL0 1000").hd);
    ASSERT_TRUE(elastic.initialised);
    EXPECT_NEAR(elastic.Step(0.0625f), 0, 1e-4);
    EXPECT_NEAR(elastic.Last().force, 62.5, 1e-4);
    EXPECT_NEAR(elastic.Step(-0.25f), 0, 1e-4);
    EXPECT_NEAR(elastic.Last().force, -187.5, 1e-4);

    // K0 1000, Fy 100, so dy = 0.1, and 10 beyond it.
    Bench bilinear(kv1::ParseHdLine("U1 BL2 1000 Y(100) B(0.01)").hd);
    ASSERT_TRUE(bilinear.initialised);
    EXPECT_NEAR(bilinear.state.stiffness, 1000, 1e-3);
    EXPECT_NEAR(bilinear.Step(0.0625f), 0, 1e-4);
    EXPECT_NEAR(bilinear.Step(0.0625f), 1000 * 0.0625 + 62.5 - 100.25, 1e-3);
    EXPECT_NEAR(bilinear.Last().force, 100.25, 1e-3);
    EXPECT_NEAR(bilinear.Last().deformation, 0.125, 1e-6);
    EXPECT_NEAR(bilinear.Step(0.0625f), 0, 1e-3);
    EXPECT_NEAR(bilinear.Last().force, 100.875, 1e-3);
    // Unloading at K0 after a step whose tangent was 10.
    EXPECT_NEAR(bilinear.Step(-0.0625f), 10 * -0.0625 + 100.875 - 38.375, 1e-3);
    EXPECT_NEAR(bilinear.Last().force, 38.375, 1e-3);
    EXPECT_EQ(bilinear.count, 8u);
    EXPECT_FALSE(bilinear.Stopped());
    // The trapezoids of the four steps.
    EXPECT_NEAR(bilinear.state.energy,
                0.0625 / 2 * ((0 + 62.5) + (62.5 + 100.25) + (100.25 + 100.875) - (100.875 + 38.375)), 1e-3);
}

// A strain-independent ring is traced as its spring 0 along x, with the crack and yield forces and the K0 that the
// analysis gives that spring: the ring's head is no rule's parameters. Its sine terms are 0 where the ring is as
// strong along y as along x, which left a rule that read the head with no strength at all.
TEST(LoopTracerTest, ARingIsTracedAsItsSpringAlongX) {
    for (const RingAxis y : {RingAxis{1000, 50}, RingAxis{1400, 60}}) {
        const HdRecordBuffer ring = BilinearRing(2, {1000, 50}, y, 0.1f);
        Bench bench(ring);
        ASSERT_TRUE(bench.initialised);
        EXPECT_NEAR(bench.state.stiffness, 1000, 1e-3);
        bench.Step(0.04f);
        EXPECT_NEAR(bench.Last().force, 40, 1e-4);
        // Yield at 50 / 1000 = 0.05, then 0.1·1000 beyond it.
        EXPECT_NEAR(bench.Step(0.06f), 1000 * 0.06 + 40 - 55, 1e-3);
        EXPECT_NEAR(bench.Last().force, 55, 1e-3);
        bench.Step(-0.3f);
        EXPECT_NEAR(bench.Last().force, -50 - 0.1 * 1000 * (0.2 - 0.05), 1e-3);

        // The panels read the same record as the rule.
        ASSERT_NE(bench.tracer.Record(), nullptr);
        const auto& view = HdAs<SkeletonHd>(*bench.tracer.Record());
        EXPECT_EQ(view.Model(), HdModel::BL2);
        EXPECT_NEAR(view.initialStiffness, 1000, 1e-3);
        EXPECT_NEAR(view.yieldForce.positive, 50, 1e-4);
        EXPECT_NEAR(view.yieldForce.negative, -50, 1e-4);
    }
}

TEST(LoopTracerTest, RefusesWhatTheBenchNeverTests) {
    LoopTracer tracer;
    HdStateBuffer state;
    const UniaxialHdBuffer bilinear = kv1::ParseHdLine("U1 BL2 1000 Y(100) B(0.01)").hd;
    EXPECT_FALSE(QOLT_initialize(tracer, IndexOf(HdModel::TL3), std::cref<HdRecord>(bilinear), state, false))
        << "the code is not the record's";
    UniaxialHdBuffer deficient = bilinear;
    deficient.hdFlags.Set(HdRecordFlag::Deficient);
    EXPECT_FALSE(IsTestable(deficient));
    EXPECT_FALSE(IsTestable(kv1::ParseHdLine("U1 EL1 100").hd));
    UniaxialHdBuffer viscoelastic = kv1::ParseHdLine("U1 VED A(2,0.5) B(1.5,0.2) H(2)").hd;
    EXPECT_FALSE(IsTestable(viscoelastic));
    viscoelastic.hdFlags.Set(HdRecordFlag::CompanionAmplitude);
    EXPECT_TRUE(IsTestable(viscoelastic));
    EXPECT_FALSE(QOLT_initialize(tracer, kHdModelCount, std::cref<HdRecord>(bilinear), state, false));

    // Nothing is traced then, and a file run stops at once.
    std::vector<float> buffer(8, 7.0f);
    EXPECT_EQ(QOLT_entry(tracer, buffer, 0.1f), 0u);
    EXPECT_EQ(buffer[1], 1);
}

TEST(LoopTracerTest, NeverWritesPastTheRoomItIsGiven) {
    Bench bench(kv1::ParseHdLine("U1 BL2 1000 Y(100) B(0.01)").hd);
    std::vector<float> buffer(3, 7.0f);
    EXPECT_EQ(QOLT_entry(bench.tracer, std::span(buffer), 0.01f), 0u);
    EXPECT_EQ(buffer[0], 7.0f);
    EXPECT_EQ(buffer[1], 1.0f) << "the stop mark";
    EXPECT_EQ(buffer[2], 7.0f);
    EXPECT_EQ(bench.state.deformation, 0) << "no step was taken";
    buffer.resize(4);
    EXPECT_EQ(QOLT_entry(bench.tracer, std::span(buffer), 0.01f), 2u);
}

// Rules keep every state finite; what they flag is a branch they do not know, and that ends a file run.
TEST(LoopTracerTest, AnUnknownBranchSetsTheStopMark) {
    Bench bench(kv1::ParseHdLine("U1 BL2 1000 Y(100) B(0.01)").hd);
    bench.Step(0.01f);
    EXPECT_FALSE(bench.Stopped());
    bench.state.flags.Assign(HdFlag::Branch, Flags<HdFlag>::FromWord(0x7FFF0000));
    bench.Step(0.01f);
    EXPECT_TRUE(bench.Stopped());
}

// Skeleton only: a reversal beyond yield runs back along the skeleton, not along K0.
TEST(LoopTracerTest, SkeletonOnlyLoadsMonotonically) {
    const UniaxialHdBuffer bilinear = kv1::ParseHdLine("U1 BL2 1000 Y(100) B(0.01)").hd;
    Bench loop(bilinear);
    Bench skeleton(bilinear, true);
    for (Bench* bench : {&loop, &skeleton}) {
        bench->Step(0.2f);
        bench->Step(-0.05f);
    }
    EXPECT_NEAR(loop.Last().force, 101 - 50, 1e-3);
    EXPECT_NEAR(skeleton.Last().force, 100.5, 1e-3);
}

}  // namespace
}  // namespace kovra::qolt
