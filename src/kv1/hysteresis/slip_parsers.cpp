/*
 * Reads the models that slide or slip and the curved soil models into their records. ES2 and BS4
 * share ReadSlide, after which BS4 fits the slide under its yield forces and ratios. The reader
 * that serves SRO takes either a reference force or a reference strain with a damping ratio, and
 * derives the coefficients of the curve from whichever is there. Bad values are replaced or noted,
 * and line.Finish supplies the result.
 */
#include "kv1/hysteresis/slip_parsers.h"

#include <array>
#include <cmath>
#include <numbers>

#include "formats/hd/curved_models.h"
#include "formats/hd/slip_models.h"
#include "shared/hysteresis/parameter_limits.h"
#include "shared/hysteresis/rule.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

/// Reads the slide of ES2 and BS4 into their alike fields.
template <typename SlideHd>
void ReadSlide(HdLine& line, SlideHd& hd) {
    std::array<float, 4> s{};
    // The count of numbers decides their meaning. Three numbers give one force for both sides,
    // while four give a force for each side. The array starts at zero, so an absent group takes
    // the other branch and ends in SlipDataMissing.
    if (line.Read("+4S(", s[0], s[1], s[2], s[3]) == 3) {
        hd.slideRatio = s[2];
        std::array<float, 6> n{};
        if (line.Read("+6N(", n[0], n[1], n[2], n[3], n[4], n[5]) > 0) {
            // With an N group the first two S numbers no longer mean force and displacement: the
            // force comes from N, and the displacement is twice their product. N = 2, 3, 4, 5, 6,
            // 10 gives 120 / 60 = 2.
            hd.slideForce = Sided::Mirrored(DivideOr(n[0] * n[1] * n[2] * n[3], n[4] * n[5]));
            hd.slipDisplacement = 2 * s[0] * s[1];
        } else {
            hd.slideForce = Sided::Mirrored(s[0]);
            hd.slipDisplacement = s[1];
        }
    } else {
        // A second force of 0 means the same force on both sides: 50 and 0 become 50 and -50.
        hd.slideForce = {s[0], -(s[1] != 0 ? s[1] : s[0])};
        hd.slipDisplacement = s[2];
        hd.slideRatio = s[3];
    }
    if (hd.slideForce.positive == 0 || hd.slipDisplacement == 0) line.Note(SlipDataMissing);
    if (const float kept = LimitedSlipRatio(hd.slideRatio); kept != hd.slideRatio) {
        line.Replace(hd.slideRatio, kept, SlipStiffnessReset);
    }
}

void LimitBs4(HdLine& line, Bs4Hd& hd) {
    for (Side side : kSides) {
        if (std::abs(hd.slideForce[side]) >= std::abs(hd.yieldForce[side])) {
            // The slide has to begin before yielding. Half the yield force keeps the sign of its
            // side, so a slide force of -50 against a yield force of -40 becomes -20.
            line.Replace(hd.slideForce[side], hd.yieldForce[side] / 2, SlipLoadReset);
        }
    }
    line.LimitAbove(hd.postYieldRatio, kMostSlipModelYieldRatio, StiffnessFactorModified);
    const Sided& b = hd.postYieldRatio;
    // ReadSlide has limited this ratio by itself; now it is limited again with B, which therefore
    // has to be capped first.
    if (const float kept = LimitedSlipRatio(hd.slideRatio, b.positive, b.negative); kept != hd.slideRatio) {
        line.Replace(hd.slideRatio, kept, SlipStiffnessReset);
    }
    line.LimitAbove(hd.degradationExponent, kMostUnloadingExponent, P1Modified);
}

constexpr float kDefaultMemoryThreshold = 0.98f;
constexpr float kDefaultSroExponent = 8;

void ReadSroCurve(HdLine& line, SroHd& hd) {
    line.Read("+A(", hd.skeletonCoefficient);
    line.Read("+B(", hd.exponent);
    // An exponent left at 0 because the group is absent is replaced here too, with the same
    // message.
    if (hd.exponent <= 1) line.Replace(hd.exponent, kDefaultSroExponent, SroExponentModified);
    hd.exponentLessOne = hd.exponent - 1;
    if (hd.skeletonCoefficient == 0) return line.Note(SoilDataRefused);
    // A Masing branch is the skeleton doubled in size: 2a(f/2)^r equals a / 2^(r-1) times f^r.
    // With r = 8 the coefficient is divided by 128.
    hd.branchCoefficient = hd.skeletonCoefficient / std::pow(2.0f, hd.exponentLessOne);
}

/// The loop of a Masing model with r = (2 + πh)/(2 - πh) has the damping ratio h at large amplitudes.
void DeriveSroCurve(HdLine& line, SroHd& hd) {
    const float e = hd.dampingRatio * std::numbers::pi_v<float>;
    // The upper bound keeps 2 - e positive, so h has to stay below about 0.636. A damping ratio of
    // 0 would give r = 1, a straight line without a loop.
    if (hd.dampingRatio == 0 || e > 1.999f) return line.Note(SoilDataRefused);
    // For h = 0.2, e is about 0.628 and r about 1.92.
    hd.exponent = (e + 2) / (2 - e);
    hd.exponentLessOne = hd.exponent - 1;
    hd.skeletonCoefficient = std::pow(2.0f, hd.exponentLessOne);
    // This is the skeleton coefficient divided by 2^(r-1), as in ReadSroCurve, and the two cancel
    // to exactly 1.
    hd.branchCoefficient = 1;
}

}  // namespace

bool ReadHdSHD(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<SroHd>(buffer);
    const bool sro = hd.Model() == HdModel::SRO;
    hd.hdFlags.Clear({HdRecordFlag::Deficient, HdRecordFlag::StrainInput, HdRecordFlag::YieldRatioGiven});
    if (line.Read("+P(", hd.memoryThreshold) == 0) {
        hd.memoryThreshold = kDefaultMemoryThreshold;
    } else if (hd.memoryThreshold < 0.9f || hd.memoryThreshold >= 1) {
        line.Replace(hd.memoryThreshold, kDefaultMemoryThreshold, P1Modified);
    }
    // A reference force takes precedence, and the strain group is read only without it.
    if (line.Read("+C(", hd.referenceForce) > 0) {
        if (sro) ReadSroCurve(line, hd);
    } else if (line.Read("+2A(", hd.referenceStrain, hd.dampingRatio) > 0) {
        hd.hdFlags.Set(HdRecordFlag::StrainInput);
        // The initial stiffness must already be in the record. If it is 0, so is the force, and
        // the data are refused below.
        hd.referenceForce = hd.referenceStrain * hd.initialStiffness;
        if (sro) DeriveSroCurve(line, hd);
    }
    if (hd.referenceForce == 0) line.Note(SoilDataRefused);
    return line.Finish({P1Modified, SroExponentModified, SoilDataRefused});
}

bool ReadHdBS4(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<Bs4Hd>(buffer);
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    ReadSlide(line, hd);
    line.ReadPair("+2Y(", hd.yieldForce);
    line.ReadPair("+2B(", hd.postYieldRatio);
    line.Read("+P(", hd.degradationExponent);
    hd.yieldForce.negative = -hd.yieldForce.negative;
    if (hd.yieldForce.positive == 0 || hd.yieldForce.negative == 0) line.Note(BadYieldStrength);
    // The limits compare the slide with the yield forces and B, so they wait until all groups are
    // read and the negative force has its sign.
    LimitBs4(line, hd);
    return line.Finish(
        {SlipDataMissing, SlipLoadReset, SlipStiffnessReset, P1Modified, StiffnessFactorModified, BadYieldStrength});
}

bool ReadHdES2(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<Es2Hd>(buffer);
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    ReadSlide(line, hd);
    // The slip displacement is split evenly about the origin: 20 gives an offset of 10.
    hd.bearingOffset = hd.slipDisplacement / 2;
    return line.Finish({SlipDataMissing, SlipStiffnessReset});
}

}  // namespace kovra::kv1
