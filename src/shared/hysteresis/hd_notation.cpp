/*
 * Writes HD records as text groups of the notation, undoing the conversions made when they were
 * read. The free functions at the end build a short-lived `Notation`, whose one piece of state is
 * the choice of digits. It switches on the model, views the buffer as that model's record type and
 * joins the groups that apply. Groups normally begin with a blank and a left-out group is an empty
 * string, so that they can be chained with plus signs. For a skeleton model the text up to the B
 * group and the loop parameters behind it come from two separate switches, which have to agree on
 * the model's layout.
 */
#include "shared/hysteresis/hd_notation.h"

#include <cmath>

#include "formats/hd/axial_models.h"
#include "formats/hd/brace_models.h"
#include "formats/hd/curved_models.h"
#include "formats/hd/damper_models.h"
#include "formats/hd/elastic_models.h"
#include "formats/hd/kinematic_models.h"
#include "formats/hd/one_sided_models.h"
#include "formats/hd/peak_models.h"
#include "formats/hd/slip_models.h"
#include "formats/hd/soil_models.h"
#include "formats/hd/turning_point_models.h"
#include "shared/text/exact_number_text.h"
#include "shared/text/number_text.h"

namespace kovra {
namespace {

using enum HdModel;
using enum HdRecordFlag;
using Text = std::string;

// The text is built before the condition is looked at, so the condition does not shield the
// expressions in it. They must be harmless for a record that does not show the group, which is why
// `Ratio` checks its own divisor.
Text If(bool condition, Text text) {
    return condition ? text : "";
}

/// A ratio that the parser turned into a value; like every value derived for the notation, it has the notation's
/// digits whatever the digits of the numbers stored.
float Ratio(float value, float reference) {
    // A zero reference gives 0 instead of a division by zero. A value of 30 with a reference of
    // 100 gives 0.3.
    return reference != 0 ? NotationValue(value / reference) : 0;
}

// A deficient record has no strengths, and only the ratios that were given.

bool ShowsRatio(const HdRecord& hd, HdRecordFlag given) {
    // A complete record shows the ratio even if it was not given, whereas a deficient one needs
    // the flag.
    return !hd.Has(Deficient) || hd.Has(given);
}

// The models for which `HdOptionsText` writes " /s". The flag on a model outside this list leaves
// no trace in the text.
bool TakesSoftDescent(HdModel model) {
    return IsOneOf(model, CL2, DTN, CP4, OO4, PO4, EL2, EL3, KV4, RO2, RO3, SD4, SD5, EL4, RO4, AE1, AS1, AS2, AC2, BD3,
                   BD4, SBC, WP5);
}

/// The notation, its numbers written with the digits of the HD section or with those that read back.
class Notation {
public:
    explicit Notation(HdDigits digits) : readsBack_(digits == HdDigits::ReadBack) {}

    Text Strength(const HdRecord& hd, std::string_view keyword, Sided force) {
        return If(!hd.Has(Deficient), SidedText(keyword, force));
    }

    Text CrackAndYield(const SkeletonHd& hd) {
        return Strength(hd, "C", hd.crackForce) + Strength(hd, "Y", hd.yieldForce);
    }

    Text CrackRatios(const SkeletonHd& hd) {
        return If(ShowsRatio(hd, CrackRatioGiven), SidedText("A", hd.postCrackRatio));
    }

    Text YieldRatios(const SkeletonHd& hd) {
        return If(ShowsRatio(hd, YieldRatioGiven), SidedText("B", hd.postYieldRatio));
    }

    Text SymmetricRatios(const SkeletonHd& hd) {
        // One number serves both sides here, so the negative ratios are not written.
        return If(ShowsRatio(hd, CrackRatioGiven), Number(" A(\f)", hd.postCrackRatio.positive)) +
               If(ShowsRatio(hd, YieldRatioGiven), Number(" B(\f)", hd.postYieldRatio.positive));
    }

    /// The one side that has strength, where the other has none.
    std::optional<Side> OnlySide(const SkeletonHd& hd) {
        // A deficient record has to be left out first, because its missing strengths would look
        // like a missing side. Yield forces of 3 and 0 give the positive side, 0 and -2 the
        // negative one, and two strengths give none.
        if (hd.Has(Deficient) || (hd.yieldForce.positive != 0 && hd.yieldForce.negative != 0)) return std::nullopt;
        return hd.yieldForce.negative == 0 ? Side::Positive : Side::Negative;
    }

    /// " Y(3.0 0)": `absent` stands for the side that the model lacks.
    Text OneSide(Side side, std::string_view keyword, Sided pair, const Text& absent) {
        // The number of the existing side goes first for the positive side and second for the
        // negative one. A ratio of 0.3 on the negative side with "1" for the absent one gives the
        // order 1, 0.3. The absent value is inserted as it stands and does not pass through the
        // number formatting.
        const Text value = Number(pair[side]);
        return " " + Text(keyword) + "(" + BySide(side, value + " " + absent, absent + " " + value) + ")";
    }

    Text BilinearText(const SkeletonHd& hd) {
        const auto side = OnlySide(hd);
        if (!side) return Strength(hd, "Y", hd.yieldForce) + YieldRatios(hd);
        // This branch is reached by a complete record alone, so it needs no check for given
        // ratios.
        return OneSide(*side, "Y", hd.yieldForce, "0") + OneSide(*side, "B", hd.postYieldRatio, "0");
    }

    Text TrilinearText(const SkeletonHd& hd) {
        const auto side = OnlySide(hd);
        if (!side) return CrackAndYield(hd) + CrackRatios(hd) + YieldRatios(hd);
        // The absent side is written as a skeleton without strength: zero forces, an A of 1 and a
        // B of 0. These are fixed texts, whatever ratios the record stores for that side.
        return OneSide(*side, "C", hd.crackForce, "0") + OneSide(*side, "Y", hd.yieldForce, "0") +
               OneSide(*side, "A", hd.postCrackRatio, "1") + OneSide(*side, "B", hd.postYieldRatio, "0");
    }

    Text El4Text(const QuadrilinearHd& hd) {
        const auto side = OnlySide(hd);
        if (!side) {
            // The G group stands without a condition, so a deficient record shows it as well,
            // unlike the three strengths.
            return CrackAndYield(hd) + Strength(hd, "U", hd.ultimate) + CrackRatios(hd) + YieldRatios(hd) +
                   SidedText("G", hd.postUltimateRatio);
        }
        // The absent side has a B of 1 here, where the trilinear text has 0. The zero moves to G,
        // the ratio of the last branch.
        return OneSide(*side, "C", hd.crackForce, "0") + OneSide(*side, "Y", hd.yieldForce, "0") +
               OneSide(*side, "U", hd.ultimate, "0") + OneSide(*side, "A", hd.postCrackRatio, "1") +
               OneSide(*side, "B", hd.postYieldRatio, "1") + OneSide(*side, "G", hd.postUltimateRatio, "0");
    }

    Text Ro2Text(const SkeletonHd& hd) {
        // As with the ratios, the positive strengths stand for both sides.
        return If(!hd.Has(Deficient), Numbers(" C({}) Y({})", {hd.crackForce.positive, hd.yieldForce.positive})) +
               SymmetricRatios(hd);
    }

    Text Ec1Text(const Ec1Hd& hd) { return If(hd.negativeRatio != 0, Number(" A(\f)", hd.negativeRatio)); }

    Text El0Text(const El0Hd& hd) {
        // The A group is left out while it holds its defaults of 0 and 1. If either number
        // differs, both are written, because their places tell them apart.
        return If(hd.gapRatio != 0 || hd.negativeRatio != 1, SidedText("A", {hd.gapRatio, hd.negativeRatio})) +
               If(hd.HasGap(), SidedText("D", hd.gapEnd));
    }

    Text Em0Text(const Em0Hd& hd) {
        Text text = If(hd.HasGap(), SidedText("D", hd.gapEnd)) + SidedText("A", hd.initialRatio);
        // Points are numbered from 1 and the first missing number ends the list, so a point behind
        // a gap in the numbering would not be written. Each F group holds force and ratio of the
        // positive side, then those of the negative side.
        for (int number = 1; hd.HasPoint(number); ++number) {
            const TurningPoint positive = hd.Point(number, Side::Positive);
            const TurningPoint negative = hd.Point(number, Side::Negative);
            text += " F" + std::to_string(number) +
                    Numbers("({} {}, {} {})", {positive.force, positive.ratio, negative.force, negative.ratio});
        }
        return text;
    }

    /// AF1, AM1 and AM2: an empty group asks for a crack point from the section.
    Text OptionalCrack(const SkeletonHd& hd, const Text& group) {
        // Without a crack point both the C group and its A ratios disappear. A deficient record
        // with one writes the empty " C()", and its ratios only if they were given.
        return If(hd.Has(HasCrackPoint), (hd.Has(Deficient) ? " C()" : group) + CrackRatios(hd));
    }

    /// The tolerance is given as a share of a range, which a deficient record does not have yet.
    Text Tolerance(const HdRecord& hd, float tolerance, float range) {
        // A complete record stores the tolerance multiplied by the range, so it is divided out
        // again: 25 over a range of 500 gives 0.05. A deficient one still holds the share itself,
        // which is written unchanged.
        return If(tolerance != 0, Number(" P(\f)", hd.Has(Deficient) ? tolerance : Ratio(tolerance, range)));
    }

    Text Af1Text(const Af1Hd& hd) {
        // The range of the tolerance is the distance between the two yield forces. With 300 and
        // -200 it is 500, since the negative force is stored with its sign.
        return OptionalCrack(hd, SidedText("C", hd.crackForce)) + Strength(hd, "Y", hd.yieldForce) + YieldRatios(hd) +
               Numbers(" X({} {})", {hd.shiftPerCompression, hd.shiftPerTension}) +
               Tolerance(hd, hd.tolerance, hd.yieldForce.positive - hd.yieldForce.negative);
    }

    Text Am1Crack(const Am1Hd& hd) {
        const auto atBalance = [&](Side side) {
            // The stored crack value is a slope over the axial force, counted from `crackOrigin`,
            // while the notation wants the value at the balance force. With a balance force of
            // 500, an origin of -100 and a slope of 0.2 this gives 600 * 0.2 = 120.
            return NotationValue((hd.balanceForce[side] - hd.crackOrigin) * hd.crackForce[side]);
        };
        return Numbers(" C({},{},{})", {atBalance(Side::Positive), atBalance(Side::Negative), hd.crackOrigin});
    }

    Text InteractionText(const InteractionHd& hd) {
        // The model is checked before the cast, because AM1 alone is read through `Am1Hd` and
        // turns slopes into values at balance. The other model writes its crack forces directly.
        Text text = OptionalCrack(hd, hd.Model() == AM1 ? Am1Crack(HdAs<Am1Hd>(hd)) : SidedText("C", hd.crackForce));
        // `LinearCurves` is tested first and wins if both flags are set. Y is the form for a
        // record with neither flag.
        const Text form = hd.Has(LinearCurves) ? " V(" : hd.Has(LinearAboveBalance) ? " L(" : " Y(";
        if (!hd.Has(Deficient)) {
            // `form` has already opened the bracket, and the pattern closes it. The limits of the
            // axial force come first, then balance and yield force of the positive side, then the
            // same pair of the negative side.
            text += form + Numbers("{},{},{},{},{},{})",
                                   {hd.tensionLimit, hd.compressionLimit, hd.balanceForce.positive,
                                    hd.yieldForce.positive, hd.balanceForce.negative, hd.yieldForce.negative});
        } else if (hd.hdFlags.HasAny({LinearCurves, LinearAboveBalance})) {
            // Without strengths the form would be lost, so an empty V or L group keeps it. The Y
            // form needs no such group, as it is what the absence of both flags means.
            text += form + ")";
        }
        return text + YieldRatios(hd) + Tolerance(hd, hd.tolerance, hd.compressionLimit - hd.tensionLimit);
    }

    Text BoundedText(const Ly3Hd& hd) {
        // Y is left out for a deficient record, but the ratio groups stay. LY2 is read through the
        // same record type as LY3 and differs in the text by having no G group.
        return Strength(hd, "Y", hd.yieldForce) + SidedText("C", hd.boundForceRatio) +
               SidedText("B", hd.postYieldRatio) + SidedText("A", hd.boundRatio) +
               If(hd.Model() == LY3, SidedText("G", hd.elasticRangeFactor));
    }

    Text AxialStiffnessText(const As2Hd& hd) {
        // The three models share the Y, A and B groups and part at P: AE1 has none, AS1 writes the
        // closing factor, and AS2 adds the target factor and the option " /d".
        return Strength(hd, "Y", hd.yieldForce) +
               Numbers(" A({} {}) B({} {})",
                       {hd.stiffnessFactor, hd.tensionRatio, hd.closedRatio, hd.tensionYieldRatio}) +
               If(hd.Model() == AS1, Number(" P(\f)", hd.closingFactor)) +
               If(hd.Model() == AS2,
                  SidedText("P", {hd.closingFactor, hd.targetFactor}) + If(hd.Has(DegradingUnloading), " /d"));
    }

    Text BraceText(const SsbHd& hd) {
        // The tension yield force is stored as a negative number and written as a positive one, so
        // -250 becomes 250. The S group belongs to SSB alone.
        return If(!hd.Has(Deficient), Number(" Y(\f)", -hd.tensionYieldForce)) +
               Numbers(" A({}, {}) B({})", {hd.slenderness, hd.stiffnessFactor, hd.firstBucklingFactor}) +
               If(hd.Model() == SSB, Numbers(" S({} {})", {hd.slipForce, hd.play}));
    }

    Text Ac2Text(const Ac2Hd& hd) {
        // The optional groups follow two rules. A needs both of its numbers to be nonzero, while T
        // and P are written in full as soon as one of theirs is. Y and U are written in any case,
        // without a look at the `Deficient` flag.
        return SidedText("Y", hd.yieldForce) +
               If(hd.yieldDuctility != 0 && hd.crackFactor != 0, SidedText("A", {hd.yieldDuctility, hd.crackFactor})) +
               SidedText("U", {hd.ultimateDuctility, hd.residualFactor}) +
               If(hd.tensionDuctility != 0 || hd.gapFactor != 0 || hd.gapLimitFactor != 0,
                  Numbers(" T({} {} {})", {hd.tensionDuctility, hd.gapFactor, hd.gapLimitFactor})) +
               If(hd.unloadingExponent != 0 || hd.focalFactor != 0,
                  SidedText("P", {hd.unloadingExponent, hd.focalFactor})) +
               If(hd.Has(HoldAtYield), " /r");
    }

    Text Sg3Text(const SoilHd& hd) {
        // The record keeps the initial force as a force, and the notation has it as a share of the
        // yield force: 40 with a yield force of 80 gives 0.5.
        return Numbers(" C({} {}) Y({} {}) A({}) B({}) P({})",
                       {hd.crackForce, hd.lowerLimit, hd.yieldForce, Ratio(hd.initialForce, hd.yieldForce),
                        hd.postCrackRatio, hd.postYieldRatio, hd.reloadingPivot});
    }

    Text SgaText(const SgaHd& hd) {
        // The ratio at the reference number of cycles is not stored but follows from the fatigue
        // line. A slope of 0.1 and 100 cycles give a fall of 0.2. From a one-cycle ratio of 1 the
        // straight line then reaches 0.8, and the doubly logarithmic one 10^-0.2, or about 0.63.
        // The logarithm needs a positive number of cycles.
        const float fall = hd.fatigueSlope * std::log10(hd.referenceCycles);
        const float referenceRatio =
            NotationValue(hd.Has(LogLogFatigue) ? hd.oneCycleRatio * std::pow(10.0f, -fall) : hd.oneCycleRatio - fall);
        // The lower limit is a share of the crack force if the soil slips, and otherwise the value
        // itself, hence the divisor of 1. In the A group the place of the unloading ratio carries
        // the `CyclicUnloading` flag: third with it, second without it, and a 0 in the other
        // place. The N group stays open until " /logS" has had its turn, and the text before E
        // closes it.
        return Numbers(" C({} {}) Y({} {})", {hd.crackForce, Ratio(hd.lowerLimit, hd.Has(SoilSlip) ? hd.crackForce : 1),
                                              hd.yieldForce, Ratio(hd.initialForce, hd.yieldForce)}) +
               Numbers(hd.Has(CyclicUnloading) ? " A({} 0 {})" : " A({} {} 0)",
                       {hd.postCrackRatio, hd.unloadingRatio}) +
               Numbers(" B({} {}) P({} {} {})", {hd.postYieldRatio, Ratio(hd.ultimateForce, hd.yieldForce),
                                                 hd.reloadingPivot, hd.gapStiffnessRatio, hd.gapRecovery}) +
               Numbers(" N({} {} {} {} {}",
                       {hd.fatigueSlope, hd.oneCycleRatio, referenceRatio, hd.countingForce, hd.cycleFactor}) +
               If(hd.Has(LogLogFatigue), " /logS") +
               Numbers(") E({} {}, {} {})",
                       {hd.stiffnessLoss.limit, hd.stiffnessLoss.shape, hd.strengthLoss.limit, hd.strengthLoss.shape}) +
               If(hd.Has(BoundedByVirginCurve), " /b") + If(hd.Has(SoilSlip), " /s");
    }

    Text PowerLawText(const auto& hd) {
        // `auto` lets EF1 and EF2 share this text, although their records are different types.
        // Both must keep these three member names.
        return Numbers(" Y({} {}) P({})", {hd.referenceForce, hd.referenceVelocity, hd.exponent});
    }

    Text EflText(const EflHd& hd) { return Numbers(" P({} {})", {hd.exponent, hd.exponentDecay}); }

    Text VedText(const VedHd& hd) {
        // Two zero temperatures count as not given, and the T group then shrinks to its
        // coefficient. A coefficient of zero drops the whole group, temperatures included.
        const bool hasTemperatures = hd.temperature != 0 || hd.referenceTemperature != 0;
        // The B group has three numbers or two, depending on whether `g0` is zero.
        return Numbers(" H({} {}) A({} {})", {hd.lowerStrain, hd.upperStrain, hd.area, hd.thickness}) +
               (hd.g0 != 0 ? Numbers(" B({} {} {})", {hd.g0, hd.g1, hd.g2}) : SidedText("B", {hd.g1, hd.g2})) +
               If(hd.temperatureCoefficient != 0,
                  Numbers(hasTemperatures ? " T({} {} {})" : " T({})",
                          {hd.temperatureCoefficient, hd.temperature, hd.referenceTemperature}));
    }

    /// VH1, VH2 and VH3. The limits are given as strains.
    Text RubberLayerText(const auto& hd, const Text& law, float firstParameter) {
        // The names bind to the members of `innerLoops` in the order of their declaration, so
        // reordering that type would silently mix up the groups below.
        const auto& [threshold, small, large] = hd.innerLoops;
        // The thickness starts with a comma because it continues the number that the caller has
        // written before these groups. Lengths are divided by it to give strains: a threshold of
        // 20 in a layer of 200 becomes 0.1. The A and B groups have a meaning only with a
        // threshold and are left out when it is zero.
        return CommaNumber(hd.thickness) + law +
               Numbers(" P({} {} {})", {firstParameter, hd.multiplier, Ratio(threshold, hd.thickness)}) +
               If(threshold != 0,
                  Numbers(" A({},{},{}) B({},{},{})", {small.coefficient, small.exponent, small.constant,
                                                       large.coefficient, large.exponent, large.constant}));
    }

    Text Vh1Text(const Vh1Hd& hd) {
        // VH1 writes its linear limit as a strain in the E group. That leaves the first place of P
        // to the loop factor, where the other two models have the limit.
        const Text law =
            Numbers(" H({} {} {}) E({} {})", {hd.stressCoefficient, hd.innerForceRatio, hd.exponent,
                                              Ratio(hd.linearLimit, hd.thickness), hd.innerDeformationRatio});
        return RubberLayerText(hd, law, hd.firstLoopFactor);
    }

    Text Vh2Text(const Vh2Hd& hd) {
        const Text law = Numbers(" H({} {} {})", {hd.initialModulus, hd.decayExponent, hd.modulusCoefficient});
        return RubberLayerText(hd, law, Ratio(hd.linearLimit, hd.thickness));
    }

    Text Vh3Text(const Vh3Hd& hd) {
        return RubberLayerText(hd, SidedText("H", {hd.stressCoefficient, hd.exponent}),
                               Ratio(hd.linearLimit, hd.thickness));
    }

    /// These models keep their parameters in the four pairs of the usual skeleton and the words behind them.
    Text SpecialSkeletonText(const UniaxialHdBuffer& hd) {
        // The short names stand for storage, not for meaning. What a pair holds depends on the
        // model, and so does the keyword under which it is written.
        const Sided c = hd.crackForce;
        const Sided y = hd.yieldForce;
        const Sided a = hd.postCrackRatio;
        const Sided b = hd.postYieldRatio;
        const auto& p = hd.modelWords;
        // Built for every model that comes here, though only BS4 and ES2 use it. Reading the pairs
        // is harmless for the others.
        const Text slip = Numbers(" S({} {} {} {})", {c.positive, c.negative, a.positive, a.negative});
        switch (hd.Model()) {
            case RO4:
                // The U group gives the first pair as shares of the yield forces, so 30 with a
                // yield force of 100 becomes 0.3. In the G group a zero word falls back to the H
                // value of the same side, separately for each side.
                return SidedText("Y", y) + SidedText("B", b) + SidedText("H", a) +
                       SidedText("U", {Ratio(c.positive, y.positive), Ratio(c.negative, y.negative)}) +
                       SidedText("G", {p[4] != 0 ? p[4] : a.positive, p[5] != 0 ? p[5] : a.negative}) +
                       Numbers(" P({} {} {}, {})", {p[0], p[1], p[2], p[3]});
            case BS4: return SidedText("Y", y) + SidedText("B", b) + Number(" P(\f)", p[0]) + slip;
            case ES2: return slip;
            case SHD:
                // The first yield word tells which form was given. If it is zero the reference
                // force is written as C, otherwise that word itself is written as A. P comes from
                // the negative crack word in both forms.
                return (y.positive == 0 ? Number(" C(\f)", c.positive) : Number(" A(\f)", y.positive)) +
                       Number(" P(\f)", c.negative);
            case SRO:
                // The same switch as for SHD, but the given form takes both yield words, and the
                // other form needs three groups.
                return (y.positive == 0 ? Numbers(" C({}) A({}) B({})", {c.positive, a.positive, b.positive})
                                        : SidedText("A", y)) +
                       Number(" P(\f)", c.negative);
            // The negative word of the ratio pair is written before the positive one. Swapping
            // them to the usual order would exchange two parameters.
            case SBC: return Numbers(" Y({},{},{}) B({})", {y.positive, a.negative, a.positive, b.positive});
            case WP5:
                return SidedText("A", a) + SidedText("B", b) + SidedText("W", y) + SidedText("U", c) +
                       Numbers(" P({},{},{})", {p[0], p[1], p[2]});
            // The three F values run over from the first pair into the second, and the three K
            // values likewise. A model that `ModelGroupsText` sends here without a case of its own
            // would be written in this form too.
            default:  // BD3 and BD4
                return Numbers(" F({} {} {}) K({} {} {})",
                               {c.positive, c.negative, y.positive, a.positive, a.negative, b.positive}) +
                       Numbers(" P({} {} {}, {} {} {})", {p[0], p[1], p[2], p[3], p[4], p[5]});
        }
    }

    /// An ultimate force is a strength; an ultimate ductility is shown by a deficient record too. A ratio after the
    /// ultimate point that was given stays with the record while it has no ultimate point.
    Text UltimateText(const QuadrilinearHd& hd) {
        // In SD4 and SD5 the ultimate pair holds forces, which disappear for a deficient record.
        const Text ultimate =
            IsOneOf(hd.Model(), SD4, SD5) ? Strength(hd, "U", hd.ultimate) : SidedText("U", hd.ultimate);
        // One nonzero side is enough to write the whole pair, and the G group then follows even if
        // it is zero.
        if (hd.ultimate != Sided{}) return ultimate + SidedText("G", hd.postUltimateRatio);
        return If(hd.postUltimateRatio != Sided{}, SidedText("G", hd.postUltimateRatio));
    }

    // For models whose P group has three fixed places. The overloads below pass 0 for a place that
    // their model does not use, so that the later numbers keep their positions.
    Text Parameters(float first, float second, float third) { return Numbers(" P({} {} {})", {first, second, third}); }

    // The overload is chosen by the type that `LoopParametersText` casts to, not by the model, so
    // a wrong cast there would write another model's parameters.
    Text LoopText(const UnloadingParameters& p) { return SidedText("P", {p.exponent, p.innerRatio}); }
    // The stored reference is reduced to a switch: a nonzero one is written as 1, whatever its
    // size.
    Text LoopText(const Dt7Hd& p) { return Number(p.crackReference != 0 ? " P(\f 1)" : " P(\f 0)", p.unloadExponent); }
    Text LoopText(const Cp7Hd& p) { return Parameters(p.unloading.exponent, p.unloading.innerRatio, p.slipExponent); }
    // SB2, SL2 and SL3 share this record type. The second place is filled for SB2 alone and is 0
    // for the other two.
    Text LoopText(const Sb2Hd& p) { return Parameters(0, p.Model() == SB2 ? p.forceDrop : 0, p.slipRatio); }
    Text LoopText(const Kv3Hd& p) { return Parameters(p.unloadExponent, 0, p.strengthDecay); }
    Text LoopText(const Kv4Hd& p) { return UltimateText(p) + Parameters(p.pivotFactor, p.pinchPosition, p.slipRatio); }
    Text LoopText(const St3Hd& p) { return Parameters(p.pivotFactor, p.unloadExponent, p.turnFactor); }
    Text LoopText(const RambergOsgoodHd& p) {
        return Parameters(p.targetShiftFactor, p.curveExponent, p.memoryThreshold);
    }

    Text LoopText(const Kv7Hd& p) {
        // U and G hold decay and pinching parameters here, not the ultimate point that these
        // keywords mean in `UltimateText`.
        return Numbers(" U({} {}) G({} {})", {p.energyDecay, p.ductilityDecay, p.pinchPosition, p.pinchForce}) +
               Parameters(p.axisRatio, p.pivotFactor, p.stiffnessDecay);
    }

    Text LoopText(const SlipReloadHd& p) {
        return UltimateText(p) + Numbers(" P({} {} {}, {}, {} {})",
                                         {p.unloadFactor, p.targetFactor, p.negativeStiffnessFactor, p.slipEndFactor,
                                          p.slipForceRatio.positive, p.slipForceRatio.negative});
    }

    Text SidedText(std::string_view keyword, Sided pair) {
        // The positive side comes first and the signs stay as stored.
        return " " + Text(keyword) + Numbers("({} {})", {pair.positive, pair.negative});
    }

    // Each case casts to the record type of its model, and models that share a case must share
    // that layout. EL1 and ET1 have nothing behind their first number and give an empty text.
    Text ModelGroupsText(const UniaxialHdBuffer& hd) {
        // clang-format off
    switch (hd.Model()) {
        case EL0: return El0Text(HdAs<El0Hd>(hd));
        case EM0: return Em0Text(HdAs<Em0Hd>(hd));
        case EL1: case ET1: return "";
        case EC1: return Ec1Text(HdAs<Ec1Hd>(hd));
        // These models have no crack point, so neither C nor A is written.
        case BL2: case CL2: case CP2: case SB2: case SL2: case EL2: return BilinearText(hd);
        case TL3: return CrackAndYield(hd) + SymmetricRatios(hd);
        case RO2: return Ro2Text(hd);
        case AF1: return Af1Text(HdAs<Af1Hd>(hd));
        case AM1: case AM2: return InteractionText(HdAs<InteractionHd>(hd));
        case EL4: return El4Text(HdAs<QuadrilinearHd>(hd));
        case LY2: case LY3: return BoundedText(HdAs<Ly3Hd>(hd));
        case AE1: case AS1: case AS2: return AxialStiffnessText(HdAs<As2Hd>(hd));
        case STB: case SSB: return BraceText(HdAs<SsbHd>(hd));
        case AC2: return Ac2Text(HdAs<Ac2Hd>(hd));
        case SG3: return Sg3Text(HdAs<SoilHd>(hd));
        case SGA: return SgaText(HdAs<SgaHd>(hd));
        case EF1: return PowerLawText(HdAs<Ef1Hd>(hd));
        case EF2: return PowerLawText(HdAs<Ef2Hd>(hd));
        case EFL: return EflText(HdAs<EflHd>(hd));
        case VED: return VedText(HdAs<VedHd>(hd));
        case VH1: return Vh1Text(HdAs<Vh1Hd>(hd));
        case VH2: return Vh2Text(HdAs<Vh2Hd>(hd));
        case VH3: return Vh3Text(HdAs<Vh3Hd>(hd));
        // This list and the cases of `SpecialSkeletonText` have to be changed together.
        case RO4: case BS4: case ES2: case BD3: case BD4: case SHD: case SRO: case SBC: case WP5:
            return SpecialSkeletonText(hd);
        // Models not named above are taken to have the usual skeleton with crack and yield points
        // on both sides. A new model with another layout therefore needs its own case.
        default: return TrilinearText(hd);
    }
        // clang-format on
    }

    // The result is meant to follow the text of `ModelGroupsText`, which ends with the B group for
    // these models. A model without loop parameters gives an empty text.
    Text LoopParametersText(const UniaxialHdBuffer& hd) {
        // clang-format off
    switch (hd.Model()) {
        case BL2: case CL2: return Number(" P(\f)", HdAs<DegradingBilinearHd>(hd).unloadExponent);
        case DT3: return Number(" P(\f)", HdAs<Dt3Hd>(hd).unloadForceRatio);
        case DT7: return LoopText(HdAs<Dt7Hd>(hd));
        case CP2: case CP3: return LoopText(HdAs<CpHd>(hd).unloading);
        // The ultimate point goes before the loop parameters, so U and G stand ahead of P.
        case CP4: return UltimateText(HdAs<Cp4Hd>(hd)) + LoopText(HdAs<Cp4Hd>(hd).unloading);
        case CP7: return LoopText(HdAs<Cp7Hd>(hd));
        // These two have an ultimate point but no P group.
        case OO4: case PO4: return UltimateText(HdAs<QuadrilinearHd>(hd));
        case SB2: case SL2: case SL3: return LoopText(HdAs<Sb2Hd>(hd));
        case KV3: return LoopText(HdAs<Kv3Hd>(hd));
        case KV4: return LoopText(HdAs<Kv4Hd>(hd));
        case KV7: return LoopText(HdAs<Kv7Hd>(hd));
        case RO2: case RO3: return LoopText(HdAs<RambergOsgoodHd>(hd));
        case ST3: return LoopText(HdAs<St3Hd>(hd));
        case SD4: case SD5: return LoopText(HdAs<SlipReloadHd>(hd));
        default: return "";
    }
        // clang-format on
    }

    Text RingSkeletonText(const ShearSpringHd& ring) {
        const HdModel model = ring.SpringModel();
        // The bilinear models have no crack point, so XC, YC and A are dropped together for them.
        const bool cracks = !IsOneOf(model, BL2, CL2, CP2, SB2, SL2, EL2);
        // The strengths belong to the ring as a whole and are kept in its own record, in x and in
        // y. The ratios belong to the rule of the springs and have to be read from the rule block.
        const UniaxialHdBuffer rule = ReadRuleBlock(ring);
        return If(cracks, SidedText("XC", ring.xCrackForce)) + SidedText("XY", ring.xYieldForce) +
               If(cracks, SidedText("YC", ring.yCrackForce)) + SidedText("YY", ring.yYieldForce) +
               (IsOneOf(model, TL3, RO2)
                    ? Numbers(" A({}) B({})", {rule.postCrackRatio.positive, rule.postYieldRatio.positive})
                    : If(cracks, SidedText("A", rule.postCrackRatio)) + SidedText("B", rule.postYieldRatio));
    }

private:
    // The choice of digits is made in this and the next two functions. A number formatted
    // elsewhere would ignore it and might not read back as the same float.
    Text Number(float value) const { return readsBack_ ? FormatExactNumber(value) : FormatNumber(value); }
    // A pattern for a single number marks its place with a form feed, while the patterns for
    // several numbers use braces. The two kinds cannot be exchanged.
    Text Number(std::string_view pattern, float value) const {
        return readsBack_ ? FormatExactNumber(pattern, value) : FormatNumber(pattern, value);
    }
    Text Numbers(std::string_view text, std::initializer_list<float> values) const {
        return readsBack_ ? FormatExactNumbers(text, values) : FormatNumbers(text, values);
    }
    Text CommaNumber(float value) const { return "," + Number(value); }

    bool readsBack_;
};

}  // namespace

Text SidedText(std::string_view keyword, Sided pair, HdDigits digits) {
    return Notation(digits).SidedText(keyword, pair);
}

Text ModelGroupsText(const UniaxialHdBuffer& hd, HdDigits digits) {
    return Notation(digits).ModelGroupsText(hd);
}

Text LoopParametersText(const UniaxialHdBuffer& hd, HdDigits digits) {
    return Notation(digits).LoopParametersText(hd);
}

Text HdOptionsText(const HdRecord& hd) {
    // A flag is written only if the model takes the option, so a flag left on another model does
    // not reach the text.
    return If(hd.Has(CrackDuctility) && TakesCrackDuctility(hd.Model()), " /c") +
           If(hd.Has(SoftDescent) && TakesSoftDescent(hd.Model()), " /s");
}

std::array<float, 2> RingStiffness(const ShearSpringHd& ring) {
    // A spring's stiffness is a base part plus a part that grows with the sine of its direction.
    // Over evenly spread directions the squared cosines add up to half the number of springs, and
    // so do the squared sines. Eight springs thus give four times the base stiffness both in x and
    // in y.
    double x = ring.SpringCount() / 2 * double{ring.baseStiffness};
    double y = x;
    for (const SpringDirection& direction : SpringDirections(ring)) {
        // The sine part is not the same in both directions. A spring along y has a squared cosine
        // of 0 and a squared sine of 1, so it adds to y alone. The sums are kept in double and
        // narrowed at the end.
        x += ring.sineStiffness * direction.sin * direction.cosSquared;
        y += ring.sineStiffness * direction.sin * direction.sinSquared;
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

Text RingSkeletonText(const ShearSpringHd& ring, HdDigits digits) {
    return Notation(digits).RingSkeletonText(ring);
}

}  // namespace kovra
