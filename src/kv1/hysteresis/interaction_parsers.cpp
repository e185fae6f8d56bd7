/*
 * Reads the HD lines of the axial and interaction models into a record buffer. Both readers take
 * the ratios and the tolerance first and then the strengths. They only ever clear the `Deficient`
 * flag, so it must be set on entry for a line without strengths to count as a template. A complete
 * record goes on to default ratios and, for the interaction models, derived curves. The limits on
 * the ratios come last, as they depend on whether a crack point was accepted.
 */
#include "kv1/hysteresis/interaction_parsers.h"

#include "kv1/hysteresis/skeleton_checks.h"
#include "shared/hysteresis/axial/interaction_curve.h"
#include "shared/hysteresis/parameter_limits.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

bool Cracks(const HdRecord& hd) {
    return hd.Has(HdRecordFlag::HasCrackPoint);
}

void ReadRatios(const HdLine& line, SkeletonHd& hd) {
    if (line.ReadPair("+2A(", hd.postCrackRatio) > 0) hd.hdFlags.Set(HdRecordFlag::CrackRatioGiven);
    if (line.ReadPair("+2B(", hd.postYieldRatio) > 0) hd.hdFlags.Set(HdRecordFlag::YieldRatioGiven);
}

/// Crack forces count only when both sides have one.
void AcceptCrackForces(HdLine& line, SkeletonHd& hd) {
    // Both forces are read as magnitudes, and the negative one gets its sign here: 50 and 40
    // become 50 and -40. If only one is given, both are dropped with a note, and the skeleton
    // stays bilinear.
    if (hd.crackForce.positive != 0 && hd.crackForce.negative != 0) {
        hd.crackForce.negative = -hd.crackForce.negative;
        hd.hdFlags.Set(HdRecordFlag::HasCrackPoint);
    } else if (hd.crackForce != Sided{}) {
        hd.crackForce = {};
        line.Note(CrackStrengthRefused);
    }
}

/// Whether on both sides the crack force lies inside the yield force.
bool CracksInside(const SkeletonHd& hd) {
    return CrackInsideYield(hd.Model(), hd.crackForce.positive, hd.yieldForce.positive) &&
           CrackInsideYield(hd.Model(), hd.crackForce.negative, hd.yieldForce.negative);
}

/// A bilinear skeleton has no use for A.
void CompleteRatios(HdLine& line, SkeletonHd& hd, float defaultCrackRatio) {
    // The flag is set although no ratio was read. `LimitRatios` also asks for a crack point, so it
    // does not limit the unused ratio.
    if (!Cracks(hd)) hd.hdFlags.Set(HdRecordFlag::CrackRatioGiven);
    DefaultRatios(line, hd, defaultCrackRatio);
}

void LimitRatios(HdLine& line, SkeletonHd& hd) {
    if (Cracks(hd) && hd.Has(HdRecordFlag::CrackRatioGiven)) {
        line.LimitBelow(hd.postCrackRatio, 0.001f, StiffnessFactorModified);
        line.LimitAbove(hd.postCrackRatio, 0.9f, StiffnessFactorModified);
    }
    CapYieldRatio(line, hd);
    if (Cracks(hd)) KeepYieldRatioBelowCrackRatio(line, hd);
}

/// A template asks for a trilinear skeleton by the bare keyword.
void ReadCrackRequest(const HdLine& line, HdRecord& hd) {
    if (line.HasOption("C(")) hd.hdFlags.Set(HdRecordFlag::HasCrackPoint);
}

void ReadAf1Strengths(HdLine& line, SkeletonHd& hd) {
    // Leaving here keeps the record deficient, which the caller takes as a template.
    if (line.ReadPair("+2Y(", hd.yieldForce) == 0) return;
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    hd.yieldForce.negative = -hd.yieldForce.negative;
    line.ReadPair("+2C(", hd.crackForce);
    AcceptCrackForces(line, hd);
    // Needs the signed forces, so it has to follow both the change of sign above and
    // `AcceptCrackForces`.
    if (!CracksInside(hd)) line.Note(BadInteractionCurve);
}

void ReadYieldCurve(HdLine& line, InteractionHd& hd) {
    // `L(` takes precedence over `V(`, and `Y(` is read only when neither is there, so at most one
    // of the two flags is set.
    const bool linearAbove = line.HasOption("L(");
    const bool linear = !linearAbove && line.HasOption("V(");
    hd.hdFlags.Set(HdRecordFlag::LinearAboveBalance, linearAbove);
    hd.hdFlags.Set(HdRecordFlag::LinearCurves, linear);
    const std::string_view pattern = linearAbove ? "+6L(" : linear ? "+6V(" : "+6Y(";

    const int count = line.Read(pattern, hd.tensionLimit, hd.compressionLimit, hd.balanceForce.positive,
                                hd.yieldForce.positive, hd.balanceForce.negative, hd.yieldForce.negative);
    if (count == 0) return;
    // Four values make a symmetric curve; a fifth gives the negative side its own balance force,
    // and a sixth its own yield force. With fewer than four the record stays deficient and the
    // error is noted.
    if (count < 4) return line.Note(BadInteractionCurve);
    // The copy comes before the change of sign: a yield force of 300 alone becomes 300 and -300.
    if (count < 6) hd.yieldForce.negative = hd.yieldForce.positive;
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    hd.tensionLimit = -hd.tensionLimit;
    hd.yieldForce.negative = -hd.yieldForce.negative;
    // The balance points may lie on the tension side of the axial range: their forces keep their signs.
    float withSigns[6]{};
    // The pattern without its plus sign reads the same numbers with their signs. A balance force
    // of -200 was stored as 200 by the first read and is put right here. The copy to the negative
    // side comes last, so that it takes over the sign.
    line.Read(pattern.substr(1), withSigns[0], withSigns[1], withSigns[2], withSigns[3], withSigns[4], withSigns[5]);
    if (withSigns[2] < 0) hd.balanceForce.positive = withSigns[2];
    if (count >= 5 && withSigns[4] < 0) hd.balanceForce.negative = withSigns[4];
    if (count < 5) hd.balanceForce.negative = hd.balanceForce.positive;
}

/// Returns the axial force at which the crack force of AM1 vanishes.
float ReadCrackCurve(HdLine& line, InteractionHd& hd) {
    // The tension limit is already negative, so this is its magnitude and serves when the third
    // value is left out. With a limit of -150 the function then returns -150; a third value of 90
    // returns -90.
    float tension = -hd.tensionLimit;
    if (line.Read("+3C(", hd.crackForce.positive, hd.crackForce.negative, tension) == 1) {
        hd.crackForce.negative = hd.crackForce.positive;
    }
    AcceptCrackForces(line, hd);
    return -tension;
}

/// The balance forces must lie in the middle three fifths of the axial range.
bool IsProperCurve(const InteractionHd& hd) {
    if (hd.compressionLimit == 0 || hd.yieldForce.positive == 0 || hd.yieldForce.negative == 0) return false;
    if (!CracksInside(hd)) return false;
    for (Side side : kSides) {
        if (!BalanceInsideAxialRange(hd.balanceForce[side], hd.tensionLimit, hd.compressionLimit)) return false;
    }
    return true;
}

void CompleteCurves(HdLine& line, InteractionHd& hd) {
    float crackOrigin = ReadCrackCurve(line, hd);
    if (!IsProperCurve(hd)) line.Note(BadInteractionCurve);
    // Curves are derived only from data that passed the checks.
    if (line.HasNotedError()) return;
    if (Cracks(hd) && hd.Model() == HdModel::AM1) {
        // The crack force may not vanish beyond the tension limit: with a limit of -150, an origin
        // of -180 is moved to -150 and noted.
        line.LimitBelow(crackOrigin, hd.tensionLimit, Am1CrackLoadModified);
        HdAs<Am1Hd>(hd).crackOrigin = crackOrigin;
    }
    DeriveInteractionCurves(hd);
}

}  // namespace

bool ReadHdAF1(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<Af1Hd>(buffer);
    ReadRatios(line, hd);
    line.Read("+2X(", hd.shiftPerCompression, hd.shiftPerTension);
    if (hd.shiftPerCompression == 0) hd.shiftPerCompression = 0.1f;
    if (line.Read("+P(=", hd.tolerance) == 0) line.Read("+P(", hd.tolerance);
    line.LimitAbove(hd.tolerance, 0.05f, P1Modified);
    ReadAf1Strengths(line, hd);

    if (hd.Has(HdRecordFlag::Deficient)) {
        ReadCrackRequest(line, hd);
    } else if (!line.HasNotedError()) {
        // Turns the tolerance from a fraction into a force, so it must follow the limit above:
        // 0.05 with yield forces of 300 and -200 gives 25. In a template it stays a fraction, as
        // there are no strengths to scale it by.
        hd.tolerance *= hd.yieldForce.positive - hd.yieldForce.negative;
        CompleteRatios(line, hd, 0.16f);
    }
    LimitRatios(line, hd);
    return line.Finish({StiffnessFactorModified, P1Modified, BadInteractionCurve, CrackStrengthRefused});
}

bool ReadHdAM1(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<InteractionHd>(buffer);
    ReadRatios(line, hd);
    line.Read("+P(", hd.tolerance);
    line.LimitAbove(hd.tolerance, 0.01f, P1Modified);
    ReadYieldCurve(line, hd);

    if (hd.Has(HdRecordFlag::Deficient)) {
        ReadCrackRequest(line, hd);
    } else {
        CompleteCurves(line, hd);
        CompleteRatios(line, hd, 0.2f);
    }
    LimitRatios(line, hd);
    return line.Finish(
        {StiffnessFactorModified, P1Modified, Am1CrackLoadModified, BadInteractionCurve, CrackStrengthRefused});
}

}  // namespace kovra::kv1
