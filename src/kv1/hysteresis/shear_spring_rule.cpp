// The rule that the springs of a ring share. Its limits are narrower than those of a U-type record of the same model,
// and nothing is refused.

#include <algorithm>
#include <optional>

#include "formats/hd/curved_models.h"
#include "formats/hd/kinematic_models.h"
#include "formats/hd/peak_models.h"
#include "formats/hd/turning_point_models.h"
#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/skeleton_checks.h"
#include "shared/hysteresis/parameter_limits.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;
using enum HdModel;

// Upper limit of the unloading exponents below; a larger one is cut to it with the P1 message.
constexpr float kGreatestExponent = 0.5f;

void ReadDescendingRatios(HdLine& line, HdModel model, QuadrilinearHd& rule) {
    // The test also protects other models: KV7, for one, uses U( and G( for parameters of its own.
    if (HasUltimatePoint(model)) {
        line.ReadPair("+2U(", rule.ultimate);
        line.ReadPair("2G(", rule.postUltimateRatio);
        LimitDescent(line, rule.postUltimateRatio);
    }
    if (RingYieldRatioIsSigned(model)) {
        // B( has already been read as a magnitude, and for models whose yield ratio may carry a
        // sign it is read again into the same pair. This must come before the ratios are limited.
        line.ReadPair("2B(", rule.postYieldRatio);
        if (const std::optional<float> least = RingLeastYieldRatio(model))
            line.LimitBelow(rule.postYieldRatio, *least, StiffnessFactorModified);
    }
}

// Treats one side. The crack ratio is settled first, because the default and the last limit of the
// yield ratio are derived from it. With a crack ratio of 0.16, a yield ratio of 0.3 is first cut
// to 0.2 and then, being still no smaller than 0.16, set to 0.08.
void LimitRatios(HdLine& line, HdModel model, float& crackRatio, float& yieldRatio) {
    const auto replaceIf = [&](bool condition, float& value, float replacement) {
        if (condition) line.Replace(value, replacement, StiffnessFactorModified);
    };
    const bool mayStiffen = IsOneOf(model, EL2, EL3);
    const float greatestCrackRatio = IsOneOf(model, DT3, DTN) ? 0.8f : 1;

    // A ratio that is too large falls back to the default and not to the limit, so 0.9 for DT3
    // becomes 0.16.
    replaceIf(crackRatio == 0 || (!mayStiffen && crackRatio > greatestCrackRatio), crackRatio, kDefaultRingCrackRatio);
    replaceIf(yieldRatio == 0 && !RingKeepsZeroYieldRatio(model), yieldRatio, kDefaultYieldRatio * crackRatio);
    // A model that may stiffen can have a yield ratio above its crack ratio, so the remaining
    // limits do not apply.
    if (mayStiffen) return;
    replaceIf(yieldRatio > kGreatestRingYieldRatio, yieldRatio, kGreatestRingYieldRatio);
    replaceIf(yieldRatio >= crackRatio, yieldRatio, crackRatio / 2);
}

void LimitRatios(HdLine& line, HdModel model, SkeletonHd& rule) {
    LimitRatios(line, model, rule.postCrackRatio.positive, rule.postYieldRatio.positive);
    // These two take the positive side for both, and a negative side given for TL3 is overwritten.
    // For the others each side is limited by itself.
    if (IsOneOf(model, TL3, RO2)) {
        rule.postCrackRatio.negative = rule.postCrackRatio.positive;
        rule.postYieldRatio.negative = rule.postYieldRatio.positive;
    } else {
        LimitRatios(line, model, rule.postCrackRatio.negative, rule.postYieldRatio.negative);
    }
}

void LimitUltimate(HdLine& line, QuadrilinearHd& rule) {
    for (Side side : kSides) {
        // An ultimate ductility must lie beyond yield at 1. Anything else means no ultimate point,
        // and no message is given.
        if (rule.ultimate[side] <= 1) rule.ultimate[side] = 0;
        // With a crack ratio of 0.2 and a yield ratio of -0.05 the strength may be gone at a
        // ductility of 5, so an ultimate of 6 is dropped to 0 while 4 stays. Both ratios must be
        // final by now.
        if (LosesStrengthBeforeUltimate(rule, side)) line.Replace(rule.ultimate[side], 0, UltimateCurveModified);
        line.LimitAbove(rule.postUltimateRatio[side], 0.1f * rule.postCrackRatio[side], StiffnessFactorModified);
    }
}

// The P group of each model.

void ReadParameters(HdLine& line, DegradingBilinearHd& rule) {
    line.Read("+P(", rule.unloadExponent);
    line.LimitAbove(rule.unloadExponent, kGreatestExponent, P1Modified);
}

void ReadParameters(HdLine& line, Dt3Hd& rule) {
    line.Read("+P(", rule.unloadForceRatio);
    // A ratio of 1 or more is not cut to a limit but set to the middle value 0.5.
    if (rule.unloadForceRatio >= 1) line.Replace(rule.unloadForceRatio, 0.5f, P1Modified);
}

void ReadParameters(HdLine& line, const ShearSpringHd& ring, Dt7Hd& rule) {
    line.Read("+2P(", rule.unloadExponent, rule.crackReference);
    line.LimitAbove(rule.unloadExponent, kGreatestExponent, P1Modified);
    const auto cracks = [&](Side side) { return ring.xCrackForce[side] != 0 && ring.yCrackForce[side] != 0; };
    // The number read becomes a plain switch. It is 1 only if a nonzero value was given and the
    // crack forces of both directions are nonzero on both sides; a single missing one turns it off
    // without a message.
    rule.crackReference = rule.crackReference != 0 && std::ranges::all_of(kSides, cracks) ? 1 : 0;
}

void LimitUnloading(HdLine& line, UnloadingParameters& unloading) {
    line.LimitAbove(unloading.exponent, kGreatestExponent, P1Modified);
    // 0 and anything above 1 become 1, and what is left below 0.5 is raised, so the ratio ends
    // within 0.5 to 1.
    if (unloading.innerRatio > 1 || unloading.innerRatio == 0) line.Replace(unloading.innerRatio, 1, P2Modified);
    line.LimitBelow(unloading.innerRatio, 0.5f, P2Modified);
}

void ReadParameters(HdLine& line, UnloadingParameters& unloading) {
    // Set before reading, so that a line without this value earns no P2 message, while a written 0
    // does.
    unloading.innerRatio = 1;
    line.Read("+2P(", unloading.exponent, unloading.innerRatio);
    LimitUnloading(line, unloading);
}

void ReadParameters(HdLine& line, Cp7Hd& rule) {
    line.Read("+3P(", rule.unloading.exponent, rule.unloading.innerRatio, rule.slipExponent);
    LimitUnloading(line, rule.unloading);
    line.LimitAbove(rule.slipExponent, 1, P3Modified);
}

void ReadParameters(HdLine& line, HdModel model, Sb2Hd& rule) {
    float ignored = 0;
    // The first value is skipped for all models served here, and the second counts for SB2 alone.
    // The third is the slip ratio in each case, so its position must be kept.
    line.Read("+3P(", ignored, model == SB2 ? rule.forceDrop : ignored, rule.slipRatio);
    line.LimitAbove(rule.forceDrop, 1, P2Modified);
    line.LimitAbove(rule.slipRatio, 1, P3Modified);
}

void ReadParameters(HdLine& line, Kv3Hd& rule) {
    float ignored = 0;
    // The second value is read only to reach the third.
    line.Read("+3P(", rule.unloadExponent, ignored, rule.strengthDecay);
    line.LimitAbove(rule.unloadExponent, kGreatestExponent, P1Modified);
    line.LimitAbove(rule.strengthDecay, 1, P3Modified);
}

void ReadParameters(HdLine& line, Kv4Hd& rule) {
    line.Read("+3P(", rule.pivotFactor, rule.pinchPosition, rule.slipRatio);
    // 0 leaves the factor unset, and any other value is raised to at least 1.
    if (rule.pivotFactor != 0) line.LimitBelow(rule.pivotFactor, 1, P1Modified);
    line.LimitAbove(rule.pinchPosition, 0.9f, P2Modified);
    // Unlike the pinch position, which is cut to its limit, a slip ratio of 1 or more is switched
    // off.
    if (rule.slipRatio >= 1) line.Replace(rule.slipRatio, 0, P3Modified);
}

void ReadParameters(HdLine& line, Kv7Hd& rule) {
    line.Read("+2U(", rule.energyDecay, rule.ductilityDecay);
    line.Read("+2G(", rule.pinchPosition, rule.pinchForce);
    line.Read("+3P(", rule.axisRatio, rule.pivotFactor, rule.stiffnessDecay);
    // Reads the first value once more by the pattern without a plus sign, replacing what the line
    // above stored. The limits below allow it to be negative.
    line.Read("P(", rule.axisRatio);
    // Passing both sides leaves the axis ratio within the smaller yield ratio. With 0.1 and 0.05,
    // a value of 0.08 becomes 0.05 and -0.08 becomes -0.05. The yield ratios must have been
    // limited before.
    for (Side side : kSides) {
        line.LimitAbove(rule.axisRatio, rule.postYieldRatio[side], P1Modified);
        line.LimitBelow(rule.axisRatio, -rule.postYieldRatio[side], P1Modified);
    }
    if (rule.pivotFactor != 0) line.LimitBelow(rule.pivotFactor, 1, P2Modified);
    line.LimitAbove(rule.stiffnessDecay, 0.9f, P3Modified);
    line.LimitAbove(rule.energyDecay, 0.5f, ParameterModified);
    line.LimitAbove(rule.ductilityDecay, 0.9f, ParameterModified);
    line.LimitAbove(rule.pinchPosition, 0.9f, ParameterModified);
    if (rule.pinchForce >= 1) line.Replace(rule.pinchForce, 0, ParameterModified);
}

void ReadParameters(HdLine& line, RambergOsgoodHd& rule) {
    line.Read("+3P(", rule.targetShiftFactor, rule.curveExponent, rule.memoryThreshold);
    line.LimitAbove(rule.targetShiftFactor, 1, P1Modified);
    line.LimitBelow(rule.curveExponent, 1, P2Modified);
    line.LimitAbove(rule.curveExponent, 20, P2Modified);
    // Only thresholds from 0.95 up to but not including 1 are kept. Values of 0.9 and 1 both
    // become 0.98.
    if (rule.memoryThreshold < 0.95f || rule.memoryThreshold >= 1)
        line.Replace(rule.memoryThreshold, 0.98f, P3Modified);
}

// HdAs views the same buffer as the struct of the model, and the type of that struct selects the
// overload, so each case must name the struct that belongs to its model. A model without a case
// has no P group read here.
void ReadModelParameters(HdLine& line, const ShearSpringHd& ring, UniaxialHdBuffer& rule) {
    switch (const HdModel model = ring.SpringModel()) {
        case BL2:
        case CL2: return ReadParameters(line, HdAs<DegradingBilinearHd>(rule));
        case DT3: return ReadParameters(line, HdAs<Dt3Hd>(rule));
        case DT7: return ReadParameters(line, ring, HdAs<Dt7Hd>(rule));
        case CP2:
        case CP3: return ReadParameters(line, HdAs<CpHd>(rule).unloading);
        case CP4: return ReadParameters(line, HdAs<Cp4Hd>(rule).unloading);
        case CP7: return ReadParameters(line, HdAs<Cp7Hd>(rule));
        case SB2:
        case SL2:
        case SL3: return ReadParameters(line, model, HdAs<Sb2Hd>(rule));
        case KV3: return ReadParameters(line, HdAs<Kv3Hd>(rule));
        case KV4: return ReadParameters(line, HdAs<Kv4Hd>(rule));
        case KV7: return ReadParameters(line, HdAs<Kv7Hd>(rule));
        case RO2:
        case RO3: return ReadParameters(line, HdAs<RambergOsgoodHd>(rule));
        default: return;
    }
}

}  // namespace

// The order is binding. Signed ratios are read before they are limited, the ultimate point is
// checked against the limited ratios, and the P group of KV7 is held within the final yield
// ratios. The verdict of Finish is not passed on, so the caller decides on stiffness, strengths
// and calibration alone.
void ReadShearSpringRuleParams(HdLine& line, const ShearSpringHd& ring, UniaxialHdBuffer& rule) {
    const HdModel model = ring.SpringModel();
    ReadDescendingRatios(line, model, HdAs<QuadrilinearHd>(rule));
    LimitRatios(line, model, rule);
    if (HasUltimatePoint(model)) LimitUltimate(line, HdAs<QuadrilinearHd>(rule));
    ReadModelParameters(line, ring, rule);
    line.Finish(
        {P1Modified, P2Modified, P3Modified, ParameterModified, StiffnessFactorModified, UltimateCurveModified});
}

}  // namespace kovra::kv1
