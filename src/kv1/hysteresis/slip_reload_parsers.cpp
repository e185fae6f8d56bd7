/*
 * Reads what is left of an SD4 or SD5 line after the shared keywords into a SlipReloadHd record.
 * The strengths come first, because they fill in missing stiffness ratios; the limits on the
 * ratios follow, then the descent and the factors, and last the slip forces. A deficient record
 * has neither K0 nor yield forces, so the two steps that work with forces are passed over and it
 * keeps just its ratios and factors.
 */
#include <array>

#include "formats/hd/slip_models.h"
#include "kv1/hysteresis/skeleton_checks.h"
#include "kv1/hysteresis/slip_parsers.h"
#include "shared/hysteresis/rule.h"

// The parser of SD4 and SD5, which finds the shared keywords C, Y, A and B read.

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

constexpr float kDefaultCrackRatio = 0.2f;
constexpr float kDefaultYieldRatio = 0.01f;

/// The ultimate force lies beyond the yield force, and that beyond the crack force, on both sides.
void ReadStrengths(HdLine& line, SlipReloadHd& hd) {
    line.ReadPair("+2U(", hd.ultimate);
    // The negative side is stored with its sign turned, as the shared yield and crack forces are,
    // so that Beyond compares forces of the same sign.
    hd.ultimate.negative = -hd.ultimate.negative;
    for (Side side : kSides) {
        // An ultimate force of zero counts as not given and is not compared.
        if (hd.ultimate[side] != 0 && !Beyond(side, hd.ultimate[side], hd.yieldForce[side])) {
            line.Note(ImproperQuadrilinearStrengths);
        }
    }
    // This test has to precede the setting of the same flag below. The defaults work ratio by
    // ratio: a line with A but without B keeps its A and takes 0.01 on both sides for B.
    if (!hd.Has(HdRecordFlag::RatiosGiven)) line.Note(StiffnessFactorModified);
    if (!hd.Has(HdRecordFlag::CrackRatioGiven)) hd.postCrackRatio = Sided::Both(kDefaultCrackRatio);
    if (!hd.Has(HdRecordFlag::YieldRatioGiven)) hd.postYieldRatio = Sided::Both(kDefaultYieldRatio);
    hd.hdFlags.Set(HdRecordFlag::RatiosGiven);
    for (Side side : kSides) {
        // K0 alone already clears the deficient flag, so the yield and crack forces can still be
        // zero here.
        if (hd.crackForce[side] == 0 || hd.yieldForce[side] == 0 ||
            !Beyond(side, hd.yieldForce[side], hd.crackForce[side])) {
            line.Note(ImproperQuadrilinearStrengths);
        }
    }
}

// A deficient record has not been through the defaults, so a ratio it lacks is left alone instead
// of being raised to a lower limit.
void LimitRatios(HdLine& line, SlipReloadHd& hd) {
    const bool crackGiven = hd.Has(HdRecordFlag::CrackRatioGiven);
    const bool yieldGiven = hd.Has(HdRecordFlag::YieldRatioGiven);
    if (crackGiven) {
        line.LimitBelow(hd.postCrackRatio, 0.001f, StiffnessFactorModified);
        line.LimitAbove(hd.postCrackRatio, 0.8f, StiffnessFactorModified);
    }
    if (yieldGiven) {
        line.LimitBelow(hd.postYieldRatio, kLeastStiffnessRatio, StiffnessFactorModified);
        // The crack ratio has its final value by now, so the yield ratio is held against what the
        // record will keep.
        if (crackGiven) KeepYieldRatioBelowCrackRatio(line, hd);
    }
    if (line.ReadPair("2G(", hd.postUltimateRatio) == 0) return;
    // The slope beyond the ultimate force may fall, but no steeper than K0 itself.
    line.LimitBelow(hd.postUltimateRatio, -1, StiffnessFactorModified);
    if (yieldGiven) {
        for (Side side : kSides)
            line.LimitAbove(hd.postUltimateRatio[side], hd.postYieldRatio[side], StiffnessFactorModified);
    }
}

/// P(unloading factor, target factor, negative stiffness factor, P4, slip force ratios of both sides); P4 ends a
/// slip for SD4 and sets the reload stiffness for SD5.
void ReadFactors(HdLine& line, SlipReloadHd& hd) {
    const bool sd5 = hd.Model() == HdModel::SD5;
    std::array<float, 6> p{1, 1, 1, sd5 ? 0.9f : 0.1f, 0.5f, 0};
    const int count = line.Read("+6P(", p[0], p[1], p[2], p[3], p[4], p[5]);
    // With five values or fewer the negative side copies the positive one: P(1 1 1 0.1 0.4) gives
    // 0.4 on both sides. A sixth value typed as 0 is not copied but becomes 0.5 below.
    if (count < 6) p[5] = p[4];
    auto& [unloading, target, negative, fourth, positiveSlip, negativeSlip] = p;
    line.LimitBelow(unloading, 1, ParameterModified);
    line.LimitBelow(target, 1, ParameterModified);
    if (negative == 0) line.Replace(negative, 1, ParameterModified);
    if (!sd5 && fourth >= 1) line.Replace(fourth, 0, ParameterModified);
    if (sd5) {
        // A zero means 1 for SD5. It must be turned before the limits, which would otherwise raise
        // it to 0.5.
        if (fourth == 0) fourth = 1;
        line.LimitAbove(fourth, 1, ParameterModified);
        line.LimitBelow(fourth, 0.5f, ParameterModified);
    }
    for (float* ratio : {&positiveSlip, &negativeSlip}) {
        if (*ratio == 0 || *ratio >= 1) line.Replace(*ratio, 0.5f, ParameterModified);
    }
    hd.unloadFactor = unloading;
    hd.targetFactor = target;
    hd.negativeStiffnessFactor = negative;
    hd.slipEndFactor = fourth;
    hd.slipForceRatio = {positiveSlip, negativeSlip};
}

}  // namespace

bool ReadHdSD4(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<SlipReloadHd>(buffer);
    const bool deficient = hd.Has(HdRecordFlag::Deficient);
    if (!deficient) ReadStrengths(line, hd);
    LimitRatios(line, hd);
    ReadSoftDescent(line, hd);
    ReadFactors(line, hd);
    if (!deficient) hd.DeriveSlipForces();
    return line.Finish({ImproperQuadrilinearStrengths, StiffnessFactorModified, ParameterModified});
}

}  // namespace kovra::kv1
