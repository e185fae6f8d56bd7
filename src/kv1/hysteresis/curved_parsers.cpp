/*
 * Reads the Ramberg-Osgood type models RO2, RO3 and RO4. Each reader fills the record from the
 * line's groups, brings ratios and strengths into range and then limits the loop parameters
 * through one shared routine. RO2 works on the positive side and mirrors it before the common
 * skeleton checks, RO3 reads no strengths itself, and RO4 has its own skeleton with a hardening
 * segment. Skeleton findings are gathered for Finish, while findings on the loop parameters are
 * printed on the way.
 */
#include "kv1/hysteresis/curved_parsers.h"

#include "formats/hd/curved_models.h"
#include "kv1/hysteresis/hardening_limits.h"
#include "kv1/hysteresis/skeleton_checks.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

/// The limits of the loop parameters are reported at once, ahead of the skeleton's findings.
void ReplaceNow(HdLine& line, float& value, float replacement, Kv1Message message) {
    value = replacement;
    line.Print(message);
}

/// P1 <= 1, 1 <= n <= 20, 0.95 <= P3 < 1. `given` values were read; n defaults to 8 and P3 to 0.98.
void LimitLoopParameters(HdLine& line, int given, float& shiftFactor, float& exponent, float& memoryThreshold) {
    // Defaults come first, so the checks below never judge a value that was not read. The shift
    // factor has no default and keeps what the record holds.
    if (given < 2) exponent = 8;
    if (given < 3) memoryThreshold = 0.98f;
    if (shiftFactor > 1) ReplaceNow(line, shiftFactor, 1, P1Modified);
    if (exponent < 1) ReplaceNow(line, exponent, 1, P2Modified);
    if (exponent > 20) ReplaceNow(line, exponent, 20, P2Modified);
    // Out of range on either side means the default, not the nearer limit: 0.5 and 1.2 both become
    // 0.98.
    if (memoryThreshold < 0.95f || memoryThreshold >= 1) ReplaceNow(line, memoryThreshold, 0.98f, P3Modified);
}

void ReadLoopParameters(HdLine& line, RambergOsgoodHd& hd) {
    const int given = line.Read("+3P(", hd.targetShiftFactor, hd.curveExponent, hd.memoryThreshold);
    LimitLoopParameters(line, given, hd.targetShiftFactor, hd.curveExponent, hd.memoryThreshold);
}

/// RO2 takes the positive value of a pair; a second value that differs is noted.
int ReadSymmetricPair(HdLine& line, std::string_view pattern, Sided& pair) {
    const int count = line.ReadPair(pattern, pair);
    if (count == 2 && pair.negative != pair.positive) line.Note(Ro2NotSymmetrical);
    return count;
}

/// The secant factor a gives the yield deformation Fy/(a·K0), so A = (Fy - Fc)/(Fy/a - Fc).
void ReadSecantFactor(HdLine& line, SkeletonHd& hd) {
    if (ReadSymmetricPair(line, "+2a(", hd.postCrackRatio) == 0) return;
    hd.hdFlags.Set(HdRecordFlag::CrackRatioGiven);
    // The conversion needs both strengths, and a record still marked deficient has not got them
    // from this line.
    if (hd.Has(HdRecordFlag::Deficient)) {
        line.Print(SecantFactorRefused);
        return;
    }
    const float crack = hd.crackForce.positive;
    const float yield = hd.yieldForce.positive;
    float& ratio = hd.postCrackRatio.positive;
    // Without a crack force the formula would return a itself, so the value can stay. A factor of
    // 0 would divide by zero.
    if (crack == 0 || ratio == 0) return;
    const float denominator = yield / ratio - crack;
    // The secant factor is overwritten by the ratio. Fc = 10, Fy = 30 and a = 0.5 give 20 / (60 -
    // 10) = 0.4.
    if (denominator != 0) ratio = (yield - crack) / denominator;
}

void MirrorPositiveSide(SkeletonHd& hd) {
    hd.crackForce = Sided::Mirrored(hd.crackForce.positive);
    hd.yieldForce = Sided::Mirrored(hd.yieldForce.positive);
    hd.postCrackRatio = Sided::Both(hd.postCrackRatio.positive);
    hd.postYieldRatio = Sided::Both(hd.postYieldRatio.positive);
}

/// One side of RO4: eta, beta, mu and the ultimate ratio.
void LimitHardeningSide(HdLine& line, Ro4Hd& hd, Side side) {
    constexpr HardeningMessages kMessages{Ro4EtaModified, Ro4BetaModified, Ro4HardeningModified, Ro4MuModified};
    kv1::LimitHardeningSide(
        {hd.yieldSegmentEnd[side], hd.yieldRatio[side], hd.hardeningEnd[side], hd.ultimateForce[side]}, kMessages,
        line);
}

}  // namespace

bool ReadHdRO2(HdLine& line, UniaxialHdBuffer& hd) {
    hd.hdFlags.Set(HdRecordFlag::HasCrackPoint);
    // The crack strength is looked for only after a yield strength, and only then does the record
    // stop being deficient.
    if (ReadSymmetricPair(line, "+2Y(", hd.yieldForce) > 0) {
        ReadSymmetricPair(line, "+2C(", hd.crackForce);
        hd.hdFlags.Clear(HdRecordFlag::Deficient);
    }
    // A( takes precedence: the secant factor is read only when A( is absent.
    if (ReadSymmetricPair(line, "+2A(", hd.postCrackRatio) > 0) {
        hd.hdFlags.Set(HdRecordFlag::CrackRatioGiven);
    } else {
        ReadSecantFactor(line, hd);
    }
    if (ReadSymmetricPair(line, "2B(", hd.postYieldRatio) > 0) hd.hdFlags.Set(HdRecordFlag::YieldRatioGiven);
    ReadSoftDescent(line, hd);
    // Has to follow the secant conversion, which changes the positive side alone, and precede the
    // checks, which work on both sides.
    MirrorPositiveSide(hd);

    DefaultRatios(line, hd);
    // A deficient record has no strengths from this line that could be compared.
    if (!hd.Has(HdRecordFlag::Deficient)) {
        if (hd.yieldForce.positive == 0) line.Note(BadYieldStrength);
        if (hd.yieldForce.positive <= hd.crackForce.positive) line.Note(BadCrackStrength);
    }
    LimitCrackRatio(line, hd);
    LimitDescent(line, hd.postYieldRatio);
    CapYieldRatio(line, hd);
    KeepYieldRatioBelowCrackRatio(line, hd);
    ReadLoopParameters(line, HdAs<RambergOsgoodHd>(hd));
    return line.Finish({BadYieldStrength, BadCrackStrength, StiffnessFactorModified, Ro2NotSymmetrical});
}

bool ReadHdRO3(HdLine& line, UniaxialHdBuffer& hd) {
    // Only the ratio after yield is read here. Strengths and the ratio after cracking are used as
    // the record already holds them, and the deficient mark is left as it is.
    line.ReadPair("2B(", hd.postYieldRatio);
    ReadSoftDescent(line, hd);
    DefaultRatios(line, hd);
    CheckTwoSidedStrength(line, hd);
    LimitCrackRatio(line, hd);
    LimitDescent(line, hd.postYieldRatio);
    CapYieldRatio(line, hd);
    KeepYieldRatioBelowCrackRatio(line, hd);
    ReadLoopParameters(line, HdAs<RambergOsgoodHd>(hd));
    return line.Finish({BadYieldStrength, BadCrackStrength, StiffnessFactorModified});
}

bool ReadHdRO4(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<Ro4Hd>(buffer);
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    line.ReadPair("+2Y(", hd.yieldForce);
    line.ReadPair("2B(", hd.yieldRatio);
    line.ReadPair("+2H(", hd.yieldSegmentEnd);
    line.ReadPair("+2U(", hd.ultimateForce);
    line.ReadPair("+2G(", hd.hardeningEnd);
    ReadSoftDescent(line, hd);
    // Runs while the ultimate value is still a multiple of the yield force, since its limits apply
    // to ratios.
    for (Side side : kSides) LimitHardeningSide(line, hd, side);
    hd.yieldForce.negative = -hd.yieldForce.negative;
    // Turns that multiple into a force. The yield force must already carry its sign: 100 on both
    // sides with a factor of 1.5 gives 150 and -150.
    for (Side side : kSides) hd.ultimateForce[side] *= hd.yieldForce[side];

    const int given =
        line.Read("+4P(", hd.targetShiftFactor, hd.curveExponent, hd.memoryThreshold, hd.hardeningExponent);
    // Separate from the shared routine, which knows three parameters. An exponent below 1 is
    // raised without a message, one above 10 is reported.
    if (given < 4) hd.hardeningExponent = 2;
    LimitLoopParameters(line, given, hd.targetShiftFactor, hd.curveExponent, hd.memoryThreshold);
    if (hd.hardeningExponent < 1) hd.hardeningExponent = 1;
    if (hd.hardeningExponent > 10) ReplaceNow(line, hd.hardeningExponent, 10, P4Modified);

    // The negated yield force still compares equal to 0 when none was given, because -0 equals 0.
    if (hd.yieldForce.positive == 0 || hd.yieldForce.negative == 0) line.Note(BadYieldStrength);
    return line.Finish({Ro4BetaModified, Ro4EtaModified, Ro4HardeningModified, Ro4MuModified, BadYieldStrength});
}

}  // namespace kovra::kv1
