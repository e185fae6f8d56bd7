/*
 * Turns the HD lines of axial members, whose compression and tension sides differ, into records
 * held in the model's own struct. Each parser reads its keywords in the units of the HD section,
 * fills in defaults, limits the factors and only then derives forces from them, so the order of
 * these steps matters. Tension is written as a magnitude in the text and stored as a negative
 * force. Problems are noted on the line along the way, and the result of Finish is returned as the
 * verdict on the record.
 */
#include "kv1/hysteresis/one_sided_parsers.h"

#include <algorithm>
#include <array>

#include "formats/hd/one_sided_models.h"
#include "kv1/hysteresis/skeleton_checks.h"
#include "shared/hysteresis/one_sided/brace_curves.h"
#include "shared/hysteresis/rule.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

// A zero on the tension side first borrows the value given for compression and is limited
// afterwards. With a stiffness factor of 1.5 and no tension ratio, 1.5 is taken over and then cut
// to 0.8.
void LimitAe1Ratios(HdLine& line, AxialStiffnessHd& hd) {
    if (hd.tensionRatio == 0) hd.tensionRatio = hd.stiffnessFactor;
    line.LimitBelow(hd.tensionRatio, kLeastStiffnessRatio, StiffnessFactorModified);
    line.LimitAbove(hd.tensionRatio, 0.8f, StiffnessFactorModified);
    if (hd.tensionYieldRatio == 0) hd.tensionYieldRatio = hd.closedRatio;
    line.LimitAbove(hd.tensionYieldRatio, 0.1f, StiffnessFactorModified);
    line.LimitBelow(hd.tensionYieldRatio, -1, StiffnessFactorModified);
}

void LimitLoopRatios(HdLine& line, AxialStiffnessHd& hd) {
    constexpr Kv1Message kModified = StiffnessFactorModified;
    line.LimitBelow(hd.tensionRatio, 0.01f, kModified);
    line.LimitAbove(hd.tensionRatio, 0.8f, kModified);
    // Only the magnitude counts here, so -0.3 becomes 0.3 before the limits below are applied.
    if (hd.closedRatio < 0) line.Replace(hd.closedRatio, -hd.closedRatio, kModified);
    line.LimitAbove(hd.closedRatio, 1, kModified);
    // This compares against the tension ratio after its own limits. 0 stays as it is, and a
    // smaller nonzero ratio is dropped to 0 instead of being raised.
    if (hd.closedRatio != 0 && hd.closedRatio < hd.tensionRatio) line.Replace(hd.closedRatio, 0, kModified);
    line.LimitAbove(hd.tensionYieldRatio, 0.1f, kModified);
    // The ratio after tension yield must stay below the one before it. With 0.08 after and 0.05
    // before, it becomes 0.005.
    if (hd.tensionYieldRatio >= hd.tensionRatio) line.Replace(hd.tensionYieldRatio, 0.1f * hd.tensionRatio, kModified);
    line.LimitBelow(hd.tensionYieldRatio, -1, kModified);
}

/// Where a line leads from the closing point to compression yield, that point must lie well below yield.
void PlaceLoopPoints(HdLine& line, As2Hd& hd) {
    const bool isAs2 = hd.Model() == HdModel::AS2;
    // The parser has already stored the tension yield force as negative, so this recovers its
    // magnitude.
    const float tensionYield = -hd.yieldForce.negative;
    line.LimitBelow(hd.closingFactor, 0.5f, P1Modified);
    if (!hd.Has(HdRecordFlag::Deficient) && (isAs2 ? hd.closedRatio < 1 : hd.closedRatio != 0)) {
        if (tensionYield >= hd.yieldForce.positive) {
            line.Note(BadYieldStrength);
        } else if (tensionYield != 0) {
            // Keeps the closing force at or below the compression yield force over 1.5. With 300
            // in compression and 100 in tension the factor is at most 2, which gives a closing
            // force of 200.
            line.LimitAbove(hd.closingFactor, hd.yieldForce.positive / (1.5f * tensionYield), P1Modified);
        }
    }
    hd.closingForce = tensionYield * hd.closingFactor;
    if (!isAs2) return;
    hd.hdFlags.Set(HdRecordFlag::DegradingUnloading, line.HasOption("/d"));
    // The target must lie at least half as far again as the closing point, so this has to follow
    // the limits on the closing factor.
    line.LimitBelow(hd.targetFactor, 1.5f * hd.closingFactor, P2Modified);
    hd.targetForce = tensionYield * hd.targetFactor;
}

/// 0 switches the parameter off; any other value is held in the range.
void LimitUnlessZero(HdLine& line, float& value, float least, float greatest, Kv1Message message) {
    if (value != 0) line.LimitBelow(value, least, message);
    // No test for zero is needed, because 0 lies below each upper limit passed in this file.
    line.LimitAbove(value, greatest, message);
}

// Runs before the crack and residual forces are derived, so that both follow from limited factors.
// A yield ductility of 0.8 becomes 1.25, while 0 stays 0.
void LimitAc2(HdLine& line, Ac2Hd& hd) {
    LimitUnlessZero(line, hd.yieldDuctility, 1.25f, 5, ParameterModified);
    LimitUnlessZero(line, hd.crackFactor, 0.1f, 0.7f, ParameterModified);
    LimitUnlessZero(line, hd.ultimateDuctility, 1.5f, 20, UltimateCurveModified);
    line.LimitAbove(hd.residualFactor, 1, UltimateCurveModified);
    line.LimitAbove(hd.unloadingExponent, 0.5f, P1Modified);
    LimitUnlessZero(line, hd.tensionDuctility, 2, 10, ParameterModified);
    line.LimitAbove(hd.gapFactor, 1, ParameterModified);
    line.LimitAbove(hd.gapLimitFactor, 1, ParameterModified);
}

void ReadConnection(HdLine& line, SsbHd& hd, float yieldForce) {
    line.Read("+2S(", hd.slipForce, hd.play);
    std::array<float, 6> n{};
    if (line.Read("+6N(", n[0], n[1], n[2], n[3], n[4], n[5]) > 0) {
        // For a bolted connection, S( has put two factors of half the play into the slip force and
        // the play. S(0.5, 4) gives a play of 4 and half of it 2. The play must be formed first,
        // because the next line overwrites the slip force.
        hd.play = 2 * hd.play * hd.slipForce;
        hd.slipForce = DivideOr(n[0] * n[1] * n[2] * n[3], n[4] * n[5]);
    }
    if (hd.slipForce == 0 || hd.play == 0) line.Note(SlipDataMissing);
    if (yieldForce != 0) {
        // Slip must start before yield. With a yield force of 200, a slip force of 250 is reset to
        // 100 and the ratio becomes 0.5.
        if (hd.slipForce >= yieldForce) line.Replace(hd.slipForce, yieldForce / 2, SlipLoadReset);
        hd.slipRatio = hd.slipForce / yieldForce;
    }
    hd.halfPlay = hd.play / 2;
}

// A zero yield force or slenderness is only noted, and the curves are still set. The buckling
// ratio is then solved from those curves, and the first buckling point needs that ratio.
void DeriveBuckling(HdLine& line, StbHd& hd, float yieldForce) {
    if (yieldForce == 0) line.Note(BadYieldStrength);
    if (hd.slenderness == 0) line.Note(SlendernessAssumed);
    if (!SetBraceCurves(hd, yieldForce)) line.Note(SlendernessOutOfRange);
    // An unsolved ratio becomes 0, so the range test below catches it together with solutions
    // outside (0, 1].
    hd.bucklingRatio = SolveBucklingRatio(hd.curves).value_or(0);
    if (hd.bucklingRatio <= 0 || hd.bucklingRatio > 1) return line.Note(BucklingParameterUnsolved);
    if (SetFirstBuckling(hd, yieldForce)) line.Note(BucklingFactorModified);
}

}  // namespace

// AE1 needs only its ratios limited, while AS1 and AS2 also get closing points. Without a value in
// Y( the record stays deficient and the yield forces are not checked.
bool ReadHdAE1(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<As2Hd>(buffer);
    hd.hdFlags.Set(HdRecordFlag::RatiosGiven);
    if (line.Read("+2Y(", hd.yieldForce.positive, hd.yieldForce.negative) > 0)
        hd.hdFlags.Clear(HdRecordFlag::Deficient);
    // The default holds only when A( gives no value at all. A tension ratio left at 0 beside a
    // given factor is settled by the limits: AE1 copies the factor, the others raise it to 0.01.
    if (line.Read("+2A(", hd.stiffnessFactor, hd.tensionRatio) == 0) hd.tensionRatio = 0.5f;
    if (line.Read("2B(", hd.closedRatio, hd.tensionYieldRatio) == 0) hd.tensionYieldRatio = kDefaultYieldRatio;
    if (line.Read("+2P(", hd.closingFactor, hd.targetFactor) == 0) {
        hd.closingFactor = 1;
        hd.targetFactor = 2;
    }
    ReadSoftDescent(line, hd);
    if (!hd.Has(HdRecordFlag::Deficient)) {
        // The sign must be turned before PlaceLoopPoints, which expects a negative tension force.
        hd.yieldForce.negative = -hd.yieldForce.negative;
        if (hd.yieldForce.positive == 0 || hd.yieldForce.negative == 0) line.Note(BadYieldStrength);
    }
    if (hd.Model() == HdModel::AE1) {
        LimitAe1Ratios(line, hd);
    } else {
        LimitLoopRatios(line, hd);
        PlaceLoopPoints(line, hd);
    }
    return line.Finish({BadYieldStrength, P1Modified, P2Modified, StiffnessFactorModified});
}

bool ReadHdAC2(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<Ac2Hd>(buffer);
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    // Tension is kept outside the record until it has been compared with the compression strength.
    float tension = 0;
    line.Read("+2Y(", hd.yieldForce.positive, tension);
    line.Read("+2A(", hd.yieldDuctility, hd.crackFactor);
    line.Read("+2U(", hd.ultimateDuctility, hd.residualFactor);
    line.Read("+3T(", hd.tensionDuctility, hd.gapFactor, hd.gapLimitFactor);
    line.Read("+2P(", hd.unloadingExponent, hd.focalFactor);
    ReadSoftDescent(line, hd);
    hd.hdFlags.Set(HdRecordFlag::HoldAtYield, line.HasOption("/r"));

    const float strength = hd.yieldForce.positive;
    // Without tension strength both gap factors are switched off, whatever T( gave.
    if (tension == 0) hd.gapFactor = hd.gapLimitFactor = 0;
    // The message is worded as an error, but the record stands.
    if (tension > strength / 4) line.Print(BadCrackStrength);
    // Tension is capped at a quarter of the compression strength: 400 with a tension of 150 stores
    // -100.
    hd.yieldForce.negative = -std::min(tension, strength / 4);
    if (strength == 0) line.Note(BadYieldStrength);
    LimitAc2(line, hd);
    // Without a yield ductility there is no crack point, even if a crack factor was given.
    hd.crackForce = hd.yieldDuctility == 0 ? 0.0f : hd.crackFactor * strength;
    hd.residualForce = hd.residualFactor * strength;
    return line.Finish({BadYieldStrength, UltimateCurveModified, ParameterModified, P1Modified});
}

bool ReadHdSTB(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<SsbHd>(buffer);
    const bool slides = hd.Model() == HdModel::SSB;
    float yieldForce = 0;
    // The read stands first so that the yield force is also taken for SSB, which is never
    // deficient. STB needs a value in Y( to lose the flag.
    if (line.Read("+Y(", yieldForce) > 0 || slides) hd.hdFlags.Clear(HdRecordFlag::Deficient);
    line.Read("+2A(", hd.slenderness, hd.stiffnessFactor);
    line.Read("+B(", hd.firstBucklingFactor);
    hd.tensionYieldForce = -yieldForce;
    if (slides) ReadConnection(line, hd, yieldForce);
    if (hd.stiffnessFactor == 0) hd.stiffnessFactor = 1;
    // Zero is replaced silently before the limit, so an absent factor earns no message, while 0.5
    // is raised to 1 with one.
    if (hd.firstBucklingFactor == 0) hd.firstBucklingFactor = 1;
    line.LimitBelow(hd.firstBucklingFactor, 1, BucklingFactorModified);
    if (!hd.Has(HdRecordFlag::Deficient)) DeriveBuckling(line, hd, yieldForce);
    return line.Finish({SlipDataMissing, SlipLoadReset, BadYieldStrength, SlendernessAssumed, BucklingFactorModified,
                        SlendernessOutOfRange, BucklingParameterUnsolved});
}

}  // namespace kovra::kv1
