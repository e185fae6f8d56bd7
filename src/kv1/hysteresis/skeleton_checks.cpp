/*
 * Completes and bounds the stiffness ratios of a skeleton, and tests its yield forces against its
 * crack forces. Each step relies on the flags and ratios that earlier steps left in the record, so
 * the order in which a parser calls them matters. Errors are only noted on the line and stop
 * nothing, so later steps still meet the faulty values.
 */
#include "kv1/hysteresis/skeleton_checks.h"

namespace kovra::kv1 {
namespace {

constexpr Kv1Message kModified = Kv1Message::StiffnessFactorModified;

bool YieldsBeyondCrack(const SkeletonHd& hd, Side side) {
    // The sign turns both forces into magnitudes: -30 against -10 passes as 30 > 10. Equal forces
    // fail.
    return Sign(side) * hd.yieldForce[side] > Sign(side) * hd.crackForce[side];
}

}  // namespace

void DefaultRatios(HdLine& line, SkeletonHd& hd, float defaultCrackRatio) {
    if (hd.Has(HdRecordFlag::Deficient)) return;
    if (!hd.Has(HdRecordFlag::RatiosGiven)) line.Note(kModified);
    if (!hd.Has(HdRecordFlag::CrackRatioGiven)) hd.postCrackRatio = Sided::Both(defaultCrackRatio);
    if (!hd.Has(HdRecordFlag::YieldRatioGiven)) hd.postYieldRatio = Sided::Both(kDefaultYieldRatio);
    // A limit called after this also covers the defaults, while one called before it passes over a
    // missing ratio.
    hd.hdFlags.Set(HdRecordFlag::RatiosGiven);
}

void LimitCrackRatio(HdLine& line, SkeletonHd& hd, float greatest) {
    if (!hd.Has(HdRecordFlag::CrackRatioGiven)) return;
    line.LimitBelow(hd.postCrackRatio, kLeastStiffnessRatio, kModified);
    line.LimitAbove(hd.postCrackRatio, greatest, kModified);
}

void CapYieldRatio(HdLine& line, SkeletonHd& hd) {
    if (hd.Has(HdRecordFlag::YieldRatioGiven)) line.LimitAbove(hd.postYieldRatio, 0.2f, kModified);
}

void KeepYieldRatioBelowCrackRatio(HdLine& line, SkeletonHd& hd) {
    if (!hd.Has(HdRecordFlag::RatiosGiven)) return;
    for (Side side : kSides) {
        const float crackRatio = hd.postCrackRatio[side];
        // Half of A lies below A only while A is positive, so LimitCrackRatio has to run first. A
        // = 0.1 with B = 0.15 gives B = 0.05.
        if (hd.postYieldRatio[side] >= crackRatio) line.Replace(hd.postYieldRatio[side], crackRatio / 2, kModified);
    }
}

void LimitDescent(HdLine& line, Sided& ratio) {
    line.LimitBelow(ratio, -1, kModified);
}

void CheckTwoSidedStrength(HdLine& line, const SkeletonHd& hd) {
    if (hd.Has(HdRecordFlag::Deficient)) return;
    for (Side side : kSides) {
        if (hd.yieldForce[side] == 0) line.Note(Kv1Message::BadYieldStrength);
        if (!YieldsBeyondCrack(hd, side)) line.Note(Kv1Message::BadCrackStrength);
    }
}

void CheckOneSidedStrength(HdLine& line, SkeletonHd& hd, Kv1Message crackError) {
    if (hd.Has(HdRecordFlag::Deficient)) return;
    if (hd.yieldForce == Sided{}) {
        line.Note(Kv1Message::ZeroYieldStrength);
        return;
    }
    for (Side side : kSides) {
        if (hd.yieldForce[side] == 0) {
            // A = 1 and B = 0 pass the limits above unchanged, so a missing side earns no message
            // about its ratios.
            hd.crackForce[side] = 0;
            hd.postCrackRatio[side] = 1;
            hd.postYieldRatio[side] = 0;
        } else if (!YieldsBeyondCrack(hd, side)) {
            line.Note(crackError);
        }
    }
}

void ReadSoftDescent(const HdLine& line, HdRecord& hd) {
    if (line.HasOption("/s")) hd.hdFlags.Set(HdRecordFlag::SoftDescent);
}

}  // namespace kovra::kv1
