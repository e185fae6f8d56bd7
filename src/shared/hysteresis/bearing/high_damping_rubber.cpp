#include <algorithm>
#include <numbers>

#include "shared/hysteresis/bearing/bearing_rules.h"
#include "shared/hysteresis/bearing/polynomial.h"
#include "shared/hysteresis/bearing/rubber_bearing_rule.h"

// HM3 to HTG: nine rubbers, each given by three functions of the shear strain γ. The secant modulus G(γ), in N/mm²,
// draws the skeleton. At its amplitude a loop takes the intercept ratio u(γ), its force at zero strain over that at
// the amplitude, and the equivalent damping ratio H(γ), which fixes its area and so the slope K1 of its unloading
// lines. P1, P2 and P3 scale G, u and H.

namespace kovra {
namespace {

struct RubberFit {
    Polynomial modulus;
    Polynomial intercept;
    Polynomial damping;
};

struct Rubber {
    HdModel model;
    float limitStrain;
    RubberFit fit;
};

// clang-format off
constexpr Rubber kRubbers[] = {
    {HdModel::HM3, 2.8f, {{{2.145f, -4.085f, 4.415f, -2.482f, 0.6927f, -0.07521f}},
                          {{0.3484f, 0.002307f, -0.01261f, -0.002846f}},
                          {{0.1669f, 0.005391f, -0.002358f, -0.002169f}}}},
    {HdModel::HM4, 2.4f, {{{3.527f, -8.97f, 12.24f, -8.513f, 2.908f, -0.3837f}},
                          {{0.3345f, 0.01264f, -0.0287f, -0.002419f}},
                          {{0.1562f, 0.02277f, -0.01435f, -0.0009072f}}}},
    {HdModel::HM5, 2.0f, {{{7.498f, -22.14f, 42.48f, -36.22f, 15.1f, -2.439f}},
                          {{0.331f, 0.006919f, -0.05778f, -0.009403f}},
                          {{0.1465f, 0.0563f, -0.05591f, -0.00856f}}}},
    {HdModel::HE4, 3.0f, {{{1.308f, -2.438f, 2.64f, -1.483f, 0.4076f, -0.043f}},
                          {{0.379f, 0.0069f, -0.0046f, -0.0026f}},
                          {{0.227f, -0.012f, 0.0088f, -0.0037f}}}},
    {HdModel::HE6, 2.7f, {{{2.309f, -4.327f, 4.456f, -2.379f, 0.63f, -0.0649f}},
                          {{0.3726f, 0.0956f, -0.0741f, 0.0113f}},
                          {{0.1894f, 0.0664f, -0.0353f, 0.0041f}}}},
    {HdModel::HNT, 2.5f, {{},  // its modulus is a power of the strain
                          {{0.3756f, 0.0218f, -0.0342f}},
                          {{0.1547f, 0.0468f, -0.0217f}}}},
    {HdModel::HY6, 3.0f, {{{2.761f, -5.621f, 5.894f, -3.088f, 0.7939f, -0.07905f}},
                          {{0.4281f, 0.01465f, -0.04699f, 0.007309f}},
                          {{0.2383f, 0.007879f, -0.02343f, 0.003476f}}}},
    {HdModel::HY4, 3.0f, {{{1.732f, -3.389f, 3.615f, -1.97f, 0.5318f, -0.05589f}},
                          {{0.3607f, 0.02764f, -0.03009f, 0.002828f}},
                          {{0.205f, 0.01367f, -0.01484f, 0.00125f}}}},
    {HdModel::HTG, 3.0f, {{{1.1503f, -2.5382f, 3.3047f, -2.0356f, 0.4728f}},  // up to a strain of 1.5
                          {{0.2989f}},
                          {{0.135f, 0.0903f, -0.13f, 0.1067f, -0.032f}}}},
};
constexpr RubberFit kHtgUpTo250Percent{{{3.7412f, -6.8745f, 5.1256f, -1.6946f, 0.2092f}},
                                       {{0.3685f, -0.0464f}},
                                       {{-0.6239f, 1.5853f, -1.1493f, 0.3627f, -0.0427f}}};
constexpr RubberFit kHtgBeyond250Percent{{{0.1749f, 0.0261f, 0.0071f}},
                                         {{0.3685f, -0.0464f}},
                                         {{-0.05016f, 0.1762f, -0.0376f}}};
// clang-format on

constexpr double kHntModulus = 0.6614;
constexpr double kHntExponent = -0.5163;

/// A loop's yield force is at least this many times its intercept: the fullest loop whose K1 is still finite.
constexpr double kLeastYieldOverIntercept = 1.05;

const Rubber& RubberOf(const HdRecord& hd) {
    return *std::ranges::find(kRubbers, hd.SpringModel(), &Rubber::model);
}

const RubberFit& FitAt(const HdRecord& hd, float strain) {
    if (hd.SpringModel() != HdModel::HTG || strain <= 1.5f) return RubberOf(hd).fit;
    return strain <= 2.5f ? kHtgUpTo250Percent : kHtgBeyond250Percent;
}

struct SkeletonStiffness {
    float secant;
    float tangent;
};

SkeletonStiffness StiffnessAt(const HighDampingRubberHd& hd, float strain) {
    const auto scaled = [&](double modulus) { return static_cast<float>(modulus * hd.modulusScale * hd.springArea); };
    if (hd.SpringModel() == HdModel::HNT) {
        const double modulus = kHntModulus * std::pow(strain, kHntExponent);
        return {scaled(modulus), scaled((1 + kHntExponent) * modulus)};
    }
    const Polynomial& modulus = FitAt(hd, strain).modulus;
    return {scaled(modulus(strain)), scaled(modulus(strain) + strain * modulus.Derivative(strain))};
}

class HighDampingRule final : public BilinearBearingRule {
public:
    HighDampingRule(const HighDampingRubberHd& hd, HighDampingRubberState& state, const RuleInput& input)
        : BilinearBearingRule(hd, hd.elasticLimit, state, input), rubber_(hd), loop_(state) {}

private:
    SkeletonPoint LoadSkeleton(float strain) override {
        const SkeletonStiffness stiffness = StiffnessAt(rubber_, strain);
        return {stiffness.secant * strain, stiffness.tangent};
    }

    /// Over the force Fa at the amplitude γa, the yield force 1 - π·H·(1 - u)/(2·u) gives the area 2π·H·Fa·γa.
    /// The fits may ask for more than a bilinear loop can hold, or for less than nothing.
    Step LeaveSkeleton(Side side) override {
        const float strain = loop_.amplitude;
        const RubberFit& fit = FitAt(rubber_, strain);
        const double u = std::min(rubber_.interceptFactor * fit.intercept(strain), 1 / kLeastYieldOverIntercept);
        const double damping = rubber_.dampingFactor * fit.damping(strain);
        const double wanted = 1 - std::numbers::pi * damping * (1 - u) / (2 * u);
        const double yield = std::min(std::max(wanted, kLeastYieldOverIntercept * u), 1.0);
        const double branchStiffness = (1 - u) * StiffnessAt(rubber_, strain).secant;
        loop_.initialStiffness = static_cast<float>(branchStiffness);
        loop_.unloadStiffness = FiniteOr(static_cast<float>(branchStiffness / (1 - u / yield)), loop_.stiffness);
        return Unload(BearingBranch::UnloadFromSkeleton, side);
    }

    float UnloadStiffness() const override { return loop_.unloadStiffness; }
    bool JoinsAtCorner() const override { return true; }

    const HighDampingRubberHd& rubber_;
    HighDampingRubberState& loop_;
};

}  // namespace

void DeriveElasticRange(HighDampingRubberHd& hd) {
    hd.limit = RubberOf(hd).limitStrain;
    hd.springStiffness = StiffnessAt(hd, hd.elasticLimit).secant;
}

HdInitBits InitHighDampingRubber(const HighDampingRubberHd& /*hd*/, HighDampingRubberState& state) {
    state.initialStiffness = 0;
    return {};
}

void Rule_HM3(const HighDampingRubberHd& hd, HighDampingRubberState& state, const RuleInput& input) {
    HighDampingRule(hd, state, input).Advance();
}

}  // namespace kovra
