/*
 * Turns the groups of an input line into the record of a piecewise linear skeleton, with one
 * reader for each family of models. A reader completes the ratios, checks the strengths, applies
 * the limits and, where the model has parameters of its own, reads them through that model's view
 * of the same buffer. Forces of the negative side are stored as negative numbers, though the line
 * gives them as magnitudes. Problems are noted without stopping the reader, and line.Finish takes
 * a list of messages and supplies the return value. The order of the steps matters, because
 * several limits are computed from ratios settled just before.
 */
#include "kv1/hysteresis/skeleton_parsers.h"

#include <algorithm>
#include <limits>

#include "formats/hd/kinematic_models.h"
#include "formats/hd/peak_models.h"
#include "formats/hd/turning_point_models.h"
#include "kv1/hysteresis/skeleton_checks.h"
#include "shared/hysteresis/kinematic/kinematic_rules.h"
#include "shared/hysteresis/parameter_limits.h"

namespace kovra::kv1 {
namespace {

using enum Kv1Message;
using enum HdModel;

// Passed as the greatest A, this leaves only the lower limit of LimitCrackRatio at work.
constexpr float kNoLimit = std::numeric_limits<float>::max();
constexpr float kGreatestBilinearExponent = kMostUnloadingExponent;
constexpr float kGreatestTrilinearExponent = kMostUnloadingExponent;

bool IsDeficient(const HdRecord& hd) {
    return hd.Has(HdRecordFlag::Deficient);
}

bool LacksASide(Sided force) {
    return force.positive == 0 || force.negative == 0;
}

// The P group of each model.

/// A factor that is either 0, for "none", or at least `least`.
void LimitUnlessZero(HdLine& line, float& value, float least, Kv1Message message) {
    if (value != 0) line.LimitBelow(value, least, message);
}

/// Returns whether the group is there.
bool ReadUnloading(HdLine& line, UnloadingParameters& unloading, float greatestExponent) {
    const bool given = line.Read("+2P(", unloading.exponent, unloading.innerRatio) > 0;
    // An absent group takes 1 here, before the test below, so that the default earns no message.
    if (!given) unloading.innerRatio = 1;
    // A ratio of 0 has to be caught before the lower limit, which would otherwise make it 0.5
    // instead of 1. A ratio of 0.3 does become 0.5, and one of 1.4 becomes 1.
    if (unloading.innerRatio > 1 || unloading.innerRatio == 0) line.Replace(unloading.innerRatio, 1, P2Modified);
    line.LimitBelow(unloading.innerRatio, 0.5f, P2Modified);
    line.LimitAbove(unloading.exponent, greatestExponent, P1Modified);
    return given;
}

void ReadParameters(HdLine& line, DegradingBilinearHd& hd) {
    line.Read("+P(", hd.unloadExponent);
    line.LimitAbove(hd.unloadExponent, kGreatestBilinearExponent, P1Modified);
}

/// SB2, SL2 and SL3.
void ReadParameters(HdLine& line, Sb2Hd& hd) {
    float ignored = 0;
    // The first number of the group is read only to reach the other two. The defaults belong to
    // SB2 alone; SL2 and SL3 keep the slip ratio that the record holds.
    if (line.Read("+3P(", ignored, hd.forceDrop, hd.slipRatio) == 0 && hd.Model() == SB2) {
        hd.forceDrop = 1;
        hd.slipRatio = 0.5f;
    }
    // This overrides a force drop given on the line, and does so without a message.
    if (hd.Model() != SB2) hd.forceDrop = 0;
    line.LimitAbove(hd.forceDrop, 1, P2Modified);
    line.LimitAbove(hd.slipRatio, 1, P3Modified);
}

void ReadParameters(HdLine& line, Dt3Hd& hd) {
    constexpr float kDefault = 0.5f;
    if (line.Read("+P(", hd.unloadForceRatio) == 0) hd.unloadForceRatio = kDefault;
    // A ratio of 1 or more falls back to the default, not to the nearest allowed value: 1.2
    // becomes 0.5.
    if (hd.unloadForceRatio >= 1) line.Replace(hd.unloadForceRatio, kDefault, P1Modified);
}

void ReadParameters(HdLine& line, Dt7Hd& hd) {
    line.Read("+2P(", hd.unloadExponent, hd.crackReference);
    line.LimitAbove(hd.unloadExponent, kGreatestTrilinearExponent, P1Modified);
    // The number serves as a switch, so whatever is not 0 counts as 1.
    if (hd.crackReference != 0) hd.crackReference = 1;
}

void ReadParameters(HdLine& line, Cp7Hd& hd) {
    float ignored = 0;
    // The P group is read twice: here for its third number, then by ReadUnloading for the first
    // two. ReadUnloading also tells whether the group is there, and without it the slip exponent
    // takes its default of 0.5.
    line.Read("+3P(", ignored, ignored, hd.slipExponent);
    if (!ReadUnloading(line, hd.unloading, kGreatestTrilinearExponent)) hd.slipExponent = 0.5f;
    line.LimitAbove(hd.slipExponent, 1, P3Modified);
}

void ReadParameters(HdLine& line, St3Hd& hd) {
    if (line.Read("+3P(", hd.pivotFactor, hd.unloadExponent, hd.turnFactor) == 0) hd.turnFactor = 0.75f;
    // The turn factor has to be final before it serves as the least pivot factor. With 0.9 for the
    // turn factor and 0.5 for the pivot factor, the first becomes 0.8 and the second is then
    // raised to 0.8.
    line.LimitAbove(hd.turnFactor, 0.8f, P3Modified);
    line.LimitAbove(hd.unloadExponent, 0.5f, P2Modified);
    LimitUnlessZero(line, hd.pivotFactor, hd.turnFactor, P1Modified);
    // CheckTwoSidedStrength only notes a missing yield force, so a record that lacks a side still
    // gets here and has to be kept from DeriveForces. The call comes last, when the factors have
    // their final values.
    if (!LacksASide(hd.yieldForce)) hd.DeriveForces();
}

void ReadParameters(HdLine& line, Kv3Hd& hd) {
    float ignored = 0;
    line.Read("+3P(", hd.unloadExponent, ignored, hd.strengthDecay);
    // The exponent is cut without a message, unlike the decay below. The second number of the
    // group is dropped.
    hd.unloadExponent = std::min(hd.unloadExponent, kGreatestTrilinearExponent);
    line.LimitAbove(hd.strengthDecay, 1, P3Modified);
}

void ReadParameters(HdLine& line, Kv4Hd& hd) {
    line.Read("+3P(", hd.pivotFactor, hd.pinchPosition, hd.slipRatio);
    LimitUnlessZero(line, hd.pivotFactor, 1, P1Modified);
    line.LimitAbove(hd.pinchPosition, 0.9f, P2Modified);
    // A slip ratio of 1 or more is switched to 0 and not cut to a limit. The message goes through
    // Print instead of Note, and the list that ReadHdCP4 hands to Finish does not hold it.
    if (hd.slipRatio >= 1) {
        hd.slipRatio = 0;
        line.Print(P3Modified);
    }
}

/// The axis of KV7 is no steeper than the yield lines, and descends only where both sides have strength.
void LimitAxis(HdLine& line, Kv7Hd& hd) {
    if (!hd.Has(HdRecordFlag::YieldRatioGiven)) return;
    for (Side side : kSides) {
        // CheckOneSidedStrength gives a missing side B = 0, which would squeeze the axis to 0 if
        // the side were not skipped.
        if (hd.yieldForce[side] == 0) continue;
        // Both sides act on the one axis ratio, so the smaller B decides. With B = 0.05 and 0.02,
        // an axis of 0.1 becomes 0.05 and then 0.02, and one of -0.1 ends at -0.02. B must have
        // passed its own limits by then.
        line.LimitAbove(hd.axisRatio, hd.postYieldRatio[side], P1Modified);
        line.LimitBelow(hd.axisRatio, -hd.postYieldRatio[side], P1Modified);
    }
    if (LacksASide(hd.yieldForce)) line.LimitBelow(hd.axisRatio, 0, P1Modified);
}

// Skeletons.

/// Returns whether the group is there.
bool ReadYieldForce(const HdLine& line, HdRecord& hd, Sided& yieldForce) {
    if (line.ReadPair("+2Y(", yieldForce) == 0) return false;
    yieldForce.negative = -yieldForce.negative;
    // With the flag gone, the defaults and strength checks apply to the record. If the group is
    // absent, the flag and the forces stay as they were.
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    return true;
}

void CompleteBilinearSkeleton(HdLine& line, SkeletonHd& hd) {
    if (!hd.Has(HdRecordFlag::YieldRatioGiven)) {
        hd.postYieldRatio = Sided::Both(kDefaultYieldRatio);
        // Marking the default as given lets CapYieldRatio treat it like a value from the line.
        hd.hdFlags.Set(HdRecordFlag::YieldRatioGiven);
        line.Note(StiffnessFactorModified);
    }
    // SL2 and EL2 may work on one side only, and then have the ratios of the other side reset. The
    // other models need both yield forces.
    if (IsOneOf(hd.Model(), SL2, EL2)) {
        CheckOneSidedStrength(line, hd);
    } else if (LacksASide(hd.yieldForce)) {
        line.Note(BadYieldStrength);
    }
}

void DropUltimateOfMissingSide(QuadrilinearHd& hd) {
    if (IsDeficient(hd)) return;
    for (Side side : kSides) {
        // CheckOneSidedStrength has removed the crack and yield corners of this side; this removes
        // the ultimate point and the line after it.
        if (hd.yieldForce[side] == 0) hd.ultimate[side] = hd.postUltimateRatio[side] = 0;
    }
}

/// An ultimate point lies beyond the yield point, and before a descending yield line has reached zero force.
void LimitUltimateDuctility(HdLine& line, QuadrilinearHd& hd, Side side) {
    float& ductility = hd.ultimate[side];
    // A ductility of 1 is the yield point itself, so 1 or less turns into 0, which stands for no
    // ultimate point. This happens without a message, and for a deficient record too.
    if (ductility <= 1) ductility = 0;
    if (IsDeficient(hd)) return;
    // The test uses both ratios, so the caller has to finish limiting A and B first.
    if (!UltimateBeforeZeroForce(ductility, hd.postCrackRatio[side], hd.postYieldRatio[side], hd.yieldForce[side],
                                 hd.crackForce[side])) {
        line.Replace(ductility, 0, UltimateCurveModified);
    }
}

/// The ultimate force of EL4 lies above the other two, so its yield line has to rise.
void ReadUltimateForce(HdLine& line, QuadrilinearHd& hd) {
    if (line.ReadPair("+2U(", hd.ultimate) == 0) return;
    hd.ultimate.negative = -hd.ultimate.negative;
    for (Side side : kSides) {
        const float sign = Sign(side);
        const bool hasSide = hd.yieldForce[side] != 0;
        // The larger of the two forces is taken because CheckOneSidedStrength, which tests yield
        // against crack, runs only later. An ultimate force of 0 on a side with strength fails
        // here as well.
        if (hasSide && sign * hd.ultimate[side] <= std::max(sign * hd.yieldForce[side], sign * hd.crackForce[side])) {
            line.Note(ImproperQuadrilinearStrengths);
        }
        // On a side with strength B must reach 0.0001, so B = -0.05 is replaced by 0.0001. On a
        // side without strength only B = 0 counts as not rising.
        const bool rises = hasSide ? hd.postYieldRatio[side] >= kLeastStiffnessRatio : hd.postYieldRatio[side] != 0;
        // A missing B is left alone, since DefaultRatios later gives it 0.001, which rises.
        if (hd.Has(HdRecordFlag::YieldRatioGiven) && hd.ultimate[side] != 0 && !rises) {
            line.Replace(hd.postYieldRatio[side], kLeastStiffnessRatio, StiffnessFactorModified);
        }
    }
}

// Settles the values in a chain: the elastic range factor gives the default of B, and B gives the
// limit of the bound ratio. For LY3 with a factor of 0.3, a B of 0 becomes 0.15, and a bound ratio
// of 0.2 then becomes 0.015. The bound force ratio is raised to 1 without a message.
void LimitBoundedSide(HdLine& line, Ly3Hd& hd, Side side) {
    float& yieldRatio = hd.postYieldRatio[side];
    hd.boundForceRatio[side] = std::max(hd.boundForceRatio[side], 1.0f);
    float defaultYieldRatio = 0.01f;
    if (hd.Model() == LY3) {
        float& factor = hd.elasticRangeFactor[side];
        if (factor == 0 || factor >= 1) line.Replace(factor, 0.02f, StiffnessFactorModified);
        // The replacement factor of 0.02 leads to 0.01, the same default that LY2 has.
        defaultYieldRatio = factor / 2;
    }
    if (yieldRatio == 0 || yieldRatio >= 1) line.Replace(yieldRatio, defaultYieldRatio, StiffnessFactorModified);
    if (hd.boundRatio[side] >= yieldRatio)
        line.Replace(hd.boundRatio[side], 0.1f * yieldRatio, StiffnessFactorModified);
}

}  // namespace

bool ReadHdBL2(HdLine& line, UniaxialHdBuffer& hd) {
    const bool mayDescend = IsOneOf(hd.Model(), CL2, EL2);
    ReadYieldForce(line, hd, hd.yieldForce);
    if (line.ReadPair(mayDescend ? "2B(" : "+2B(", hd.postYieldRatio) > 0) {
        hd.hdFlags.Set(HdRecordFlag::YieldRatioGiven);
    }
    // With A = 1 the line keeps its elastic slope up to the yield point, so the skeleton has a
    // single corner on each side. It is set before the strength check, which may reset the ratios
    // of a missing side.
    hd.postCrackRatio = Sided::Both(1);
    if (!IsDeficient(hd)) CompleteBilinearSkeleton(line, hd);
    if (mayDescend) {
        ReadSoftDescent(line, hd);
        LimitDescent(line, hd.postYieldRatio);
    }
    if (hd.Model() != EL2) CapYieldRatio(line, hd);

    if (IsOneOf(hd.Model(), BL2, CL2)) ReadParameters(line, HdAs<DegradingBilinearHd>(hd));
    if (IsOneOf(hd.Model(), SB2, SL2)) ReadParameters(line, HdAs<Sb2Hd>(hd));
    if (hd.Model() == CP2) ReadUnloading(line, HdAs<CpHd>(hd).unloading, kGreatestBilinearExponent);
    return line.Finish(
        {P1Modified, P2Modified, P3Modified, StiffnessFactorModified, BadYieldStrength, ZeroYieldStrength});
}

bool ReadHdLY2(HdLine& line, UniaxialHdBuffer& record) {
    auto& hd = HdAs<Ly3Hd>(record);
    // The ratios are marked as given before they are read, because LimitBoundedSide supplies
    // whatever is missing.
    hd.hdFlags.Set(HdRecordFlag::RatiosGiven);
    ReadYieldForce(line, hd, hd.yieldForce);
    if (!IsDeficient(hd) && LacksASide(hd.yieldForce)) line.Note(BadYieldStrength);
    line.ReadPair("+2C(", hd.boundForceRatio);
    line.ReadPair("+2G(", hd.elasticRangeFactor);
    line.ReadPair("+2B(", hd.postYieldRatio);
    line.ReadPair("+2A(", hd.boundRatio);
    for (Side side : kSides) LimitBoundedSide(line, hd, side);
    return line.Finish({BadYieldStrength, StiffnessFactorModified});
}

bool ReadHdTL3(HdLine& line, UniaxialHdBuffer& hd) {
    hd.hdFlags.Set(HdRecordFlag::HasCrackPoint);
    // Crack forces are read only along with yield forces; without the Y group the record keeps its
    // forces and its deficient flag.
    if (ReadYieldForce(line, hd, hd.yieldForce)) {
        line.ReadPair("+2C(", hd.crackForce);
        hd.crackForce.negative = -hd.crackForce.negative;
    }
    if (line.ReadPair("+A(", hd.postCrackRatio) > 0) hd.hdFlags.Set(HdRecordFlag::CrackRatioGiven);
    if (line.ReadPair("+B(", hd.postYieldRatio) > 0) hd.hdFlags.Set(HdRecordFlag::YieldRatioGiven);
    // Defaults come before the limits so that the limits cover them. In a deficient record the
    // defaults are skipped, and the limits act only on groups whose flag is set.
    DefaultRatios(line, hd);
    CheckTwoSidedStrength(line, hd);
    LimitCrackRatio(line, hd);
    CapYieldRatio(line, hd);
    KeepYieldRatioBelowCrackRatio(line, hd);
    return line.Finish({StiffnessFactorModified, BadYieldStrength, BadCrackStrength});
}

bool ReadHdDT3(HdLine& line, UniaxialHdBuffer& hd) {
    // One value serves as both default and upper limit of A, so a defaulted A passes
    // LimitCrackRatio unchanged. The forces, ratios and flags have to be in the record on entry,
    // since only the P group is read here.
    const float greatestCrackRatio = hd.Model() == DT3 ? 0.8f : 1.0f;
    DefaultRatios(line, hd, greatestCrackRatio);
    CheckTwoSidedStrength(line, hd);
    LimitCrackRatio(line, hd, greatestCrackRatio);
    CapYieldRatio(line, hd);
    KeepYieldRatioBelowCrackRatio(line, hd);
    switch (hd.Model()) {
        case DT3: ReadParameters(line, HdAs<Dt3Hd>(hd)); break;
        case DT7: ReadParameters(line, HdAs<Dt7Hd>(hd)); break;
        case CP3: ReadUnloading(line, HdAs<CpHd>(hd).unloading, kGreatestTrilinearExponent); break;
        case CP7: ReadParameters(line, HdAs<Cp7Hd>(hd)); break;
        case ST3: ReadParameters(line, HdAs<St3Hd>(hd)); break;
        default: break;
    }
    return line.Finish(
        {BadYieldStrength, BadCrackStrength, StiffnessFactorModified, P1Modified, P2Modified, P3Modified});
}

bool ReadHdDTN(HdLine& line, UniaxialHdBuffer& hd) {
    // Reading B here does not set its flag. Whether B counts as given, and so is capped below,
    // depends on the flags the record came with.
    line.ReadPair("2B(", hd.postYieldRatio);
    ReadSoftDescent(line, hd);
    LimitCrackRatio(line, hd, 0.8f);
    LimitDescent(line, hd.postYieldRatio);
    CapYieldRatio(line, hd);
    KeepYieldRatioBelowCrackRatio(line, hd);
    // The limits have already run, so they acted only on ratios that were given. The defaults are
    // 0.5 for A and 0.001 for B.
    DefaultRatios(line, hd, 0.5f);
    CheckTwoSidedStrength(line, hd);
    if (!IsDeficient(hd)) {
        // CheckTwoSidedStrength accepts a crack force of 0, as a yield force of 10 lies beyond it,
        // so this model needs a test of its own.
        if (LacksASide(hd.crackForce)) line.Note(BadCrackStrength);
        const bool uneven = hd.postCrackRatio.positive != hd.postCrackRatio.negative;
        // The noted errors are asked about first, so that EvenOutCrackRatios does not work on
        // strengths already found bad.
        if (uneven && !line.HasNotedError() && EvenOutCrackRatios(hd)) line.Note(CrackFactorsReplaced);
    }
    return line.Finish({StiffnessFactorModified, BadYieldStrength, BadCrackStrength, CrackFactorsReplaced});
}

bool ReadHdOO3(HdLine& line, UniaxialHdBuffer& hd) {
    DefaultRatios(line, hd);
    CheckOneSidedStrength(line, hd);
    if (hd.Model() == EL3) {
        ReadSoftDescent(line, hd);
        line.ReadPair("2B(", hd.postYieldRatio);
        LimitDescent(line, hd.postYieldRatio);
        // EL3 may have an A above 1 and a B above its A; only the lower limits remain.
        LimitCrackRatio(line, hd, kNoLimit);
    } else {
        LimitCrackRatio(line, hd);
        // Halving before capping affects the result. A = 0.3 with B = 0.5 gives 0.15 here, whereas
        // capping first, as in ReadHdDT3, would give 0.2.
        KeepYieldRatioBelowCrackRatio(line, hd);
        CapYieldRatio(line, hd);
    }
    if (hd.Model() == SL3) ReadParameters(line, HdAs<Sb2Hd>(hd));
    if (hd.Model() == KV3) ReadParameters(line, HdAs<Kv3Hd>(hd));
    return line.Finish({ZeroYieldStrength, BadCrackStrength, StiffnessFactorModified, P3Modified});
}

bool ReadHdKV7(HdLine& line, UniaxialHdBuffer& record) {
    auto& hd = HdAs<Kv7Hd>(record);
    line.Read("+2U(", hd.energyDecay, hd.ductilityDecay);
    line.Read("+2G(", hd.pinchPosition, hd.pinchForce);
    line.Read("+3P(", hd.axisRatio, hd.pivotFactor, hd.stiffnessDecay);
    // The second read fetches the axis ratio alone, by the pattern without the plus sign.
    // LimitAxis accepts a negative axis as long as both sides have strength.
    line.Read("P(", hd.axisRatio);
    DefaultRatios(line, hd);
    CheckOneSidedStrength(line, hd);
    LimitCrackRatio(line, hd);
    CapYieldRatio(line, hd);
    KeepYieldRatioBelowCrackRatio(line, hd);
    // This has to follow the three steps above, which settle the B that bounds the axis.
    LimitAxis(line, hd);
    LimitUnlessZero(line, hd.pivotFactor, 1, P2Modified);
    line.LimitAbove(hd.stiffnessDecay, 1, P3Modified);
    line.LimitAbove(hd.energyDecay, 0.5f, ParameterModified);
    line.LimitAbove(hd.ductilityDecay, 1, ParameterModified);
    line.LimitAbove(hd.pinchPosition, 0.9f, ParameterModified);
    // A pinch force of 1 or more is switched to 0, while the pinch position is only cut to 0.9.
    if (hd.pinchForce >= 1) line.Replace(hd.pinchForce, 0, ParameterModified);
    return line.Finish({ZeroYieldStrength, BadCrackStrength, StiffnessFactorModified, P1Modified, P2Modified,
                        P3Modified, ParameterModified});
}

bool ReadHdCP4(HdLine& line, UniaxialHdBuffer& record) {
    auto& hd = HdAs<QuadrilinearHd>(record);
    line.ReadPair("2B(", hd.postYieldRatio);
    line.ReadPair("+2U(", hd.ultimate);
    line.ReadPair("2G(", hd.postUltimateRatio);
    // Tells users of the record that the ultimate field holds ductilities; ReadHdEL4 stores forces
    // in the same field.
    hd.hdFlags.Set(HdRecordFlag::UltimateAsRatio);
    ReadSoftDescent(line, hd);
    DefaultRatios(line, hd);
    if (hd.Model() == OO4) {
        CheckOneSidedStrength(line, hd);
        DropUltimateOfMissingSide(hd);
    } else {
        CheckTwoSidedStrength(line, hd);
    }
    LimitCrackRatio(line, hd);
    CapYieldRatio(line, hd);
    KeepYieldRatioBelowCrackRatio(line, hd);
    LimitDescent(line, hd.postYieldRatio);
    LimitDescent(line, hd.postUltimateRatio);
    for (Side side : kSides) {
        LimitUltimateDuctility(line, hd, side);
        // A deficient record may have no A, and a limit taken from it would mean nothing. With A =
        // 0.5 the line after the ultimate point may rise at no more than 0.05.
        if (hd.Has(HdRecordFlag::CrackRatioGiven)) {
            line.LimitAbove(hd.postUltimateRatio[side], 0.1f * hd.postCrackRatio[side], StiffnessFactorModified);
        }
    }
    if (hd.Model() == CP4) ReadUnloading(line, HdAs<Cp4Hd>(hd).unloading, kGreatestTrilinearExponent);
    if (hd.Model() == KV4) ReadParameters(line, HdAs<Kv4Hd>(hd));
    return line.Finish({BadYieldStrength, ZeroYieldStrength, BadCrackStrength, P1Modified, P2Modified,
                        StiffnessFactorModified, UltimateCurveModified});
}

bool ReadHdEL4(HdLine& line, UniaxialHdBuffer& record) {
    auto& hd = HdAs<QuadrilinearHd>(record);
    ReadSoftDescent(line, hd);
    line.ReadPair("2G(", hd.postUltimateRatio);
    LimitDescent(line, hd.postUltimateRatio);
    // This must precede CheckOneSidedStrength. On a side without strength it may raise B from 0 to
    // 0.0001, and the check then puts B back to 0.
    if (!IsDeficient(hd)) ReadUltimateForce(line, hd);
    DefaultRatios(line, hd);
    CheckOneSidedStrength(line, hd, ImproperQuadrilinearStrengths);
    DropUltimateOfMissingSide(hd);
    LimitCrackRatio(line, hd, kNoLimit);
    return line.Finish({ZeroYieldStrength, StiffnessFactorModified, ImproperQuadrilinearStrengths});
}

}  // namespace kovra::kv1
