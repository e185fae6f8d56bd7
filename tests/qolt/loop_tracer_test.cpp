#include "qolt/loop_tracer.h"

#include <gtest/gtest.h>

#include <vector>

#include "kv1/hysteresis/hd_fixture.h"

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

}  // namespace
}  // namespace kovra::qolt
