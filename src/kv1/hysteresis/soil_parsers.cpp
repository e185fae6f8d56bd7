/*
 * Reads the lines of the SG3 and SGA soil springs, which share the reading of crack, yield and
 * initial force. SG3 needs little more than limits on its ratios. For SGA the order of the steps
 * matters: the degradation limit bounds the unloading ratio, the post-crack ratio bounds the
 * post-yield ratio, and the ultimate force that follows from it bounds the lower limit. Each step
 * therefore works with values that earlier steps have already corrected.
 */
#include "kv1/hysteresis/soil_parsers.h"

#include <algorithm>
#include <cmath>

#include "formats/hd/soil_models.h"
#include "kv1/hysteresis/skeleton_checks.h"
#include "shared/hysteresis/parameter_limits.h"
#include "shared/hysteresis/rule.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

void ReadStrengths(HdLine& line, SoilHd& hd) {
    // These models read C and Y themselves, so a missing yield force gets a message here and does
    // not turn the record into a template.
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    float initialRatio = 0;
    line.Read("+2C(", hd.crackForce, hd.lowerLimit);
    line.Read("+2Y(", hd.yieldForce, initialRatio);
    if (hd.yieldForce == 0) line.Note(BadYieldStrength);
    // Equal forces are refused too, so a line without C and Y gets both messages, since 0 <= 0.
    if (hd.yieldForce <= hd.crackForce) line.Note(BadCrackStrength);
    // The ratio is limited before the product is formed, so the initial force stays within the
    // same share of the yield force.
    line.LimitAbove(initialRatio, kMostSoilInitialForceRatio, InitialPressureRatioModified);
    hd.initialForce = initialRatio * hd.yieldForce;
}

// Zero stands for a value that was not given; a typed 0 cannot be told from it.
void DefaultIfZero(HdLine& line, float& value, float replacement) {
    if (value == 0) line.Replace(value, replacement, ParameterModified);
}

void ReadFatigue(HdLine& line, SgaHd& hd) {
    float referenceRatio = 0;
    line.Read("+5N(", hd.fatigueSlope, hd.oneCycleRatio, referenceRatio, hd.countingForce, hd.cycleFactor);
    DefaultIfZero(line, hd.fatigueSlope, 0.1f);
    DefaultIfZero(line, hd.oneCycleRatio, 1);
    DefaultIfZero(line, referenceRatio, 0.65f);
    // The reference ratio has to lie below the ratio at one cycle, or the margin below would not
    // be positive. With 0.6 at one cycle the default 0.65 is too large and becomes 0.65 * 0.6 =
    // 0.39.
    if (referenceRatio >= hd.oneCycleRatio) line.Replace(referenceRatio, 0.65f * hd.oneCycleRatio, ParameterModified);
    // The default is a stress in megapascals and has to be brought into the units of the line.
    DefaultIfZero(line, hd.countingForce, line.Units().FromMegapascals(0.1f));
    line.LimitBelow(hd.cycleFactor, 1, ParameterModified);

    hd.hdFlags.Set(HdRecordFlag::LogLogFatigue, line.HasOption("/logS"));
    const float margin = hd.Has(HdRecordFlag::LogLogFatigue) ? std::log10(hd.oneCycleRatio / referenceRatio)
                                                             : hd.oneCycleRatio - referenceRatio;
    // The margin over the slope is the power of ten of the cycle count. With ratios 1 and 0.65 and
    // slope 0.1 the semi-logarithmic law gives 10^3.5, about 3160 cycles, and the log-log law
    // 10^1.87, about 74. A very small slope makes the power overflow to infinity, which the
    // minimum turns into kNeverReached.
    hd.referenceCycles = std::min(std::pow(10.0f, margin / hd.fatigueSlope), kNeverReached);
}

void ReadDegradation(HdLine& line, SgaHd& hd) {
    line.Read("+4E(", hd.stiffnessLoss.limit, hd.stiffnessLoss.shape, hd.strengthLoss.limit, hd.strengthLoss.shape);
    for (Degradation* law : {&hd.stiffnessLoss, &hd.strengthLoss}) {
        DefaultIfZero(line, law->limit, 1);
        DefaultIfZero(line, law->shape, 1);
    }
}

void ReadLoadingRatios(HdLine& line, SgaHd& hd) {
    float cyclicBound = 0;
    line.Read("+3A(", hd.postCrackRatio, hd.unloadingRatio, cyclicBound);
    line.LimitBelow(hd.postCrackRatio, kLeastStiffnessRatio, StiffnessFactorModified);
    // Without a crack force there is no bend before yield, so the first line keeps K0 and the
    // ratio is 1.
    if (hd.postCrackRatio > 1 || hd.crackForce == 0) line.Replace(hd.postCrackRatio, 1, StiffnessFactorModified);
    // A third value takes the place of the second: A(0.5 0.4 0.3) keeps 0.3 as the unloading
    // ratio, marked as cyclic, and drops 0.4.
    if (cyclicBound != 0) {
        hd.hdFlags.Set(HdRecordFlag::CyclicUnloading);
        hd.unloadingRatio = cyclicBound;
    }
    const bool cyclic = hd.Has(HdRecordFlag::CyclicUnloading);
    // The limit depends on the stiffness degradation, so ReadDegradation must have run.
    const float limited = LimitedSgaUnloadingRatio(hd.unloadingRatio, cyclic, hd.stiffnessLoss.limit);
    if (limited != hd.unloadingRatio) line.Replace(hd.unloadingRatio, limited, ParameterModified);
}

/// The ultimate force must lie where the line after yield leads.
void ReadUltimate(HdLine& line, SgaHd& hd) {
    float factor = 0;
    line.Read("+2B(", hd.postYieldRatio, factor);
    // The second reading takes the post-yield ratio again with its sign, on which the checks of a
    // falling line below depend.
    line.Read("B(", hd.postYieldRatio);
    line.LimitAbove(hd.postYieldRatio, 0.9f * hd.postCrackRatio, StiffnessFactorModified);
    line.LimitBelow(hd.postYieldRatio, -1, StiffnessFactorModified);
    // A rising line cannot lead to an ultimate force at or below yield. B(0.1 0.8) thus becomes a
    // flat line, and the next check sets its factor to 1; a factor left out ends the same way.
    if (hd.postYieldRatio > 0 && factor <= 1) {
        line.Replace(hd.postYieldRatio, 0, StiffnessFactorModified);
        line.Note(ParameterModified);
    }
    if (hd.postYieldRatio == 0 && factor != 1) line.Replace(factor, 1, ParameterModified);
    // A falling line needs an ultimate force below yield: B(-0.05 1.2) gets the factor 0.75.
    if (hd.postYieldRatio < 0 && factor >= 1) line.Replace(factor, 0.75f, ParameterModified);
    hd.ultimateForce = factor * hd.yieldForce;
}

/// With "/s" the second C value is not a force but the part of the crack force up to which a gap closes stiffly.
void PlaceLowerLimit(HdLine& line, SgaHd& hd) {
    if (line.HasOption("/s") && hd.crackForce != 0 && hd.lowerLimit != 0) {
        hd.hdFlags.Set(HdRecordFlag::SoilSlip);
        line.LimitAbove(hd.lowerLimit, 1, ParameterModified);
        // C(50 0.4) with "/s" gives a lower limit of 20. The return leaves gapForce untouched and
        // passes over the limits for a lower limit that is a force.
        hd.lowerLimit *= hd.crackForce;
        return;
    }
    line.LimitAbove(hd.lowerLimit, hd.initialForce, MinimumForceModified);
    // When the line after yield falls, the ultimate force is the lower of the two ends, so it
    // bounds the lower limit as well.
    if (hd.postYieldRatio < 0) line.LimitAbove(hd.lowerLimit, hd.ultimateForce, MinimumForceModified);
    hd.gapForce = hd.lowerLimit;
}

}  // namespace

bool ReadHdSG3(HdLine& line, UniaxialHdBuffer& buffer) {
    constexpr Kv1Message kModified = StiffnessFactorModified;
    auto& hd = HdAs<SoilHd>(buffer);
    ReadStrengths(line, hd);
    line.Read("+A(", hd.postCrackRatio);
    line.Read("+B(", hd.postYieldRatio);
    line.Read("+P(", hd.reloadingPivot);
    // Without a crack force the lower and the upper bound are both 1, which fixes the ratio at 1.
    line.LimitBelow(hd.postCrackRatio, hd.crackForce == 0 ? 1.0f : kLeastStiffnessRatio, kModified);
    line.LimitAbove(hd.postCrackRatio, 1, kModified);
    line.LimitAbove(hd.postYieldRatio, 0.2f, kModified);
    // Equal ratios pass. With A 0.1 and B 0.15 the post-yield ratio becomes 0.05.
    if (hd.postYieldRatio > hd.postCrackRatio) line.Replace(hd.postYieldRatio, hd.postCrackRatio / 2, kModified);
    line.LimitAbove(hd.reloadingPivot, 1, P1Modified);
    line.LimitAbove(hd.lowerLimit, hd.initialForce, MinimumForceModified);
    return line.Finish({BadYieldStrength, BadCrackStrength, kModified, P1Modified, InitialPressureRatioModified,
                        MinimumForceModified});
}

bool ReadHdSGA(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<SgaHd>(buffer);
    ReadStrengths(line, hd);
    hd.hdFlags.Set(HdRecordFlag::BoundedByVirginCurve, line.HasOption("/b"));
    line.Read("+3P(", hd.reloadingPivot, hd.gapStiffnessRatio, hd.gapRecovery);
    line.LimitAbove(hd.reloadingPivot, 1, ParameterModified);
    line.LimitAbove(hd.gapStiffnessRatio, 1, ParameterModified);
    ReadFatigue(line, hd);
    ReadDegradation(line, hd);
    ReadLoadingRatios(line, hd);
    ReadUltimate(line, hd);
    PlaceLowerLimit(line, hd);
    return line.Finish({InitialPressureRatioModified, MinimumForceModified, StiffnessFactorModified, ParameterModified,
                        BadYieldStrength, BadCrackStrength});
}

}  // namespace kovra::kv1
