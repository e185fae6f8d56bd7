#include "kv1/hysteresis/hd_fixture.h"
#include "support/hd_tables.h"

namespace kovra::kv1 {
namespace {

std::function<HdTable()> OneSpring(const SpringGroup& group) {
    return [group] { return SectionTable({group}, {{}}); };
}

/// E = 100, a plateau at 10 from 0.1 to 0.3, then a slope of 10 up to 12; half of a gap has to be taken up.
template <typename Bar>
Bar OneSidedBar(float sign) {
    Bar bar{};
    bar.yield = {sign * 10, sign * 0.1f};
    bar.ultimate = {sign * 12, sign * 0.5f};
    bar.hardeningStart = sign * 0.3f;
    bar.hardeningStiffness = 10;
    bar.slackFactor = 0.5f;
    bar.nu = 1.2f;
    bar.h = 3;
    return bar;
}

SpringGroup Ssc() {
    return {.model = HdModel::SSC, .springCount = 1, .compressionOnly = OneSidedBar<CompressionOnlySpring>(1)};
}

SpringGroup Sst() {
    return {.model = HdModel::SST, .springCount = 1, .tensionOnly = OneSidedBar<TensionOnlySpring>(-1)};
}

/// A first break at 5, then a slope of 50 up to 10 at 0.15, then one of 10.
SpringGroup TrilinearSr3(float shiftFactor, float exponent, float forceUnit = 1) {
    SpringGroup group = BilinearSteel(0.1f, shiftFactor, exponent);
    group.trilinear.compression = {{10 * forceUnit, 0.15f}, {5 * forceUnit, 0.05f}};
    group.trilinear.tension = {{-10 * forceUnit, -0.15f}, {-5 * forceUnit, -0.05f}};
    group.trilinear.breakStiffness = {50 * forceUnit, 50 * forceUnit};
    return group;
}

/// A plateau at 10 from 0.1 to 0.3, then F = 14 - 100·(0.5 - d)².
SpringGroup Sr4(float shiftFactor, float exponent) {
    return {.model = HdModel::SR4,
            .springCount = 1,
            .hardening = {.tension = {{-10, -0.1f}, {-14, -0.5f}},
                          .compression = {{10, 0.1f}, {14, 0.5f}},
                          .targetShiftFactor = shiftFactor,
                          .curveExponent = exponent,
                          .hardeningCoefficient = {100, 100},
                          .hardeningStart = {0.3f, -0.3f},
                          .hardeningExponent = 2,
                          .tolerance = 2e-5f}};
}

std::vector<CyclePoint> BarCycle(float sign) {
    // Unloading from (0.4, 11) reaches zero force at 0.29, so the slack ends at 0.145.
    std::vector<CyclePoint> points{{0.05f, 5}, {-0.1f, 0},      {0.2f, 10},    {0.4f, 11},     {0.35f, 6},
                                   {0.2f, 0},  {0.3f, 5.5f},    {0.28f, 3.5f}, {0.34f, 7.25f}, {-0.1f, 0},
                                   {0.14f, 0}, {0.2725f, 5.5f}, {0.6f, 12}};
    for (CyclePoint& point : points) point = {sign * point.deformation, sign * point.force};
    return points;
}

HdCycle Cycle(std::string name, const SpringGroup& group, std::vector<CyclePoint> points, bool noRollback = false) {
    return {.line = std::move(name), .points = std::move(points), .noRollback = noRollback, .table = OneSpring(group)};
}

const HdCycle kCycles[] = {
    Cycle("M1 SSC", Ssc(), BarCycle(1)),
    Cycle("M1 SST", Sst(), BarCycle(-1)),
    Cycle("M1 SSC monotonic", Ssc(), {{0.6f, 12}, {0.4f, 11}, {0.2f, 10}, {0.05f, 5}}, true),
    // From (0.3, 12) to (-0.1, -10) with n = 2: x = y/100·(1 + 18/484·|y|), at y = -11, then +5.5, then -16.5.
    Cycle("M1 SR3 inner loop", BilinearSteel(0.1f, 0, 2),
          {{0.3f, 12}, {0.145f, 1}, {0.21125f, 6.5f}, {0.03375f, -4.5f}, {-0.2f, -11}}),
    // The plastic range is 0.18; half of it moves the target to -0.01.
    Cycle("M1 SR3 shifted target", BilinearSteel(0.1f, 0.5f, 2), {{0.3f, 12}, {-0.11f, -11}}),
    Cycle("M1 SR3 straight", BilinearSteel(0.1f, 0.5f, 1), {{0.3f, 12}, {0.2f, 2}, {0, -10.8f}}),
    Cycle("M1 SR3 yields in one step", TrilinearSr3(0, 4), {{-0.25f, -11}, {0.25f, 11}, {-0.35f, -12}}),
    Cycle("M1 SR3 descending", BilinearSteel(-0.5f, 0, 2), {{0.2f, 5}, {0.4f, 0}, {-0.2f, 0}}),
    Cycle("M1 SR3 monotonic", TrilinearSr3(0, 4), {{0.25f, 11}, {0.1f, 7.5f}, {-0.02f, -2}}, true),
    Cycle("M1 SR4 monotonic", Sr4(0, 2), {{0.2f, 10}, {0.4f, 13}, {0.6f, 14}, {0.4f, 13}, {0.2f, 10}, {0, 0}}, true),
    // Half of the plastic range 0.2 moves the other side's hardening curve by 0.1.
    Cycle("M1 SR4 shifted", Sr4(0.5f, 2), {{0.3f, 10}, {-0.1f, -10}, {-0.3f, -13}, {-0.45f, -14}}),
};

HdSample Sample(std::string name, const SpringGroup& group, Flags<Exempt> exempt = {}) {
    return {.line = std::move(name), .amplitude = 0.7f, .exempt = exempt, .steepest = 1.1f, .table = OneSpring(group)};
}

const HdSample kSamples[] = {
    Sample("M1 SSC", Ssc(), Exempt::Mirror),
    Sample("M1 SST", Sst(), Exempt::Mirror),
    Sample("M1 SR3", TrilinearSr3(0.3f, 8)),
    Sample("M1 SR3 in kN/m2", TrilinearSr3(0.3f, 20, 40000)),
    Sample("M1 SR3 straight", TrilinearSr3(0.3f, 1)),
    Sample("M1 SR3 descending", BilinearSteel(-0.2f, 0, 5)),
    Sample("M1 SR4", Sr4(0.4f, 6)),
    Sample("M1 SR4 straight", Sr4(1, 6)),
};

INSTANTIATE_TEST_SUITE_P(Steel, HdCycleTest, testing::ValuesIn(kCycles), NameByModel{});
INSTANTIATE_TEST_SUITE_P(Steel, HdPropertyTest, testing::ValuesIn(kSamples), NameByModel{});

}  // namespace
}  // namespace kovra::kv1
