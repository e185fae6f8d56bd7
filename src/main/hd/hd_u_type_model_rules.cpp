/*
 * Brings the entries of one hysteresis model into the ranges its rules accept: an unusable value
 * is replaced in place, and a combination that cannot be repaired is flagged. FirstPass sends the
 * model to one of three switches by its position in the enumeration, and SecondPass then works
 * mostly on p1 and its neighbours, relying on strengths and factors that the first pass has
 * bounded. Both act on one Rules object whose fields are read back after earlier replacements, so
 * the order of statements decides the result. Mark sets the bit under which the following
 * replacements are reported, unless a call names its own.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "formats/hd/hd_codec.h"
#include "main/hd/hd_u_type_rules_internal.h"
#include "shared/hysteresis/one_sided/brace_curves.h"
#include "shared/hysteresis/parameter_limits.h"

namespace kovra::app::hd_u_rules {
namespace {

/// DT3, DTN, the generic trilinear rule and others: α into its range, then β below α.
void StiffnessFactors(Rules& r, const SideFields& s, double mostAlpha) {
    // Filling the empty entry comes first: α = 0 becomes 0.25, whereas after the lower limit it
    // would already be 0.0001. A negative α does end at 0.0001. The result is positive, which
    // PostYieldBelowCrack needs when it halves α.
    r.Zero(s.alpha, 0.25);
    r.Below(s.alpha, 0.0001, 0.0001);
    r.Above(s.alpha, mostAlpha, mostAlpha);
}

// Expects α already in its range. The fixed cap comes first, then the comparison: with α = 0.1, β
// = 0.3 is cut to 0.2 and, still not below α, becomes 0.05. Equality counts as too large. Negative
// values pass, so each caller sets its own lower limit, -1 or a change of sign.
void PostYieldBelowCrack(Rules& r, const SideFields& s) {
    r.Above(s.beta, 0.2, 0.2);
    r.When(r[s.beta] >= r[s.alpha], s.beta, r[s.alpha] / 2);
}

void QuadrilinearSide(Rules& r, const SideFields& s) {
    StiffnessFactors(r, s, 1);
    r.Below(s.beta, -1, -1);
    PostYieldBelowCrack(r, s);
    // The sign is dropped and reported first. What is then 1 or less is cleared without a report,
    // which also covers the entry 0. A typed -0.5 becomes 0.5 and then 0, with only the change of
    // sign reported.
    r.Neg(s.u, B::ReplacedSecond);
    r.When(r[s.u] <= 1, s.u, 0, kNoBit);
    r.When(!UltimateBeforeZeroForce(r[s.u], r[s.alpha], r[s.beta], r[s.fy], r[s.fc]), s.u, 0, B::ReplacedSecond);
    r.Below(s.gamma, -1, -1);
    r.Above(s.gamma, 0.1 * r[s.alpha], 0.1 * r[s.alpha]);
}

// The second limit is the slope at which a line starting at (1, 1) falls to zero at α: α = 3 gives
// -1/2, so β = -0.8 becomes -0.5. The division needs α away from 1, so the caller clamps α before
// it comes here.
void Ro4Side(Rules& r, const SideFields& s) {
    r.Below(s.beta, -kMostSegmentRatio, -kMostSegmentRatio);
    r.Below(s.beta, -1 / (r[s.alpha] - 1), -1 / (r[s.alpha] - 1));
}

/// Without a hardening curve the ultimate ratio is that of the segment's end, formed as KV1 forms it.
void Ro4Hardening(Rules& r, const SideFields& s) {
    // Clearing γ comes before the test for zero, so a curve rejected here and one never given end
    // alike: u is overwritten with the segment's end ratio. α and β must be final, as both steps
    // compute from them.
    r.When(r[s.gamma] != 0 && !HardeningCurveStands(r[s.gamma], r[s.u], r[s.alpha], r[s.beta]), s.gamma, 0);
    r.When(r[s.gamma] == 0, s.u, SegmentEndForceRatio(r[s.alpha], r[s.beta]));
}

/// STB, SSB: the Euler ratio nE and the buckling ratio nc, the root of a·x³ + o·x² = 1, formed as KV1 forms them.
void Buckling(HdModel model, Rules& r) {
    if (model == SSB) r.FlagIf(r[F::U] == 0 || r[F::UPrime] == 0 || r[F::Fy] <= r[F::U], B::NotAccepted);
    // Ends before any ratio is computed, so Fc, Fc' and β keep what they held.
    if (r[F::Fy] == 0) return r.Flag(B::NotAccepted);
    StbHd brace{};
    brace.initialStiffness = r[F::K0];
    brace.slenderness = r[F::Alpha];
    if (r[F::Alpha] != 0) {
        const float nE = EulerRatio(r[F::K0], r[F::Alpha], r[F::Fy]);
        // The negated comparison also catches a NaN, and the second test an infinite ratio. The
        // value is still written to Fc, so the entry shows what was refused, and the curves are
        // not formed from it.
        if (!(nE > 0) || !std::isfinite(nE)) {
            r.Set(F::Fc, nE, kNoBit);
            return r.Flag(B::EulerRatio);
        }
        // The lower edge of one third is tested as 3·nE < 1 in double precision, so no rounded
        // third takes part: nE = 0.3 gives 0.9 and is refused, nE = 0.34 gives 1.02 and passes.
        const bool outOfRange = 3 * double{nE} < 1 || nE > kStockyEulerRatio;
        r.FlagIf(outOfRange, B::EulerRatio);
        SetBraceCurves(brace, r[F::Fy]);
        if (outOfRange) {
            // The data are refused: the buckling ratio shown is that of the nE computed, not of the range's edge
            // that the data preparation would take, so that an nc beyond 1 is told too.
            brace.curves.bucklingSlope = nE >= kStockyEulerRatio ? 0 : (10 / nE - 1) / 3;
            // Beyond the upper edge this term can fall below 1: nE = 20 gives 4/20 + 0.6 = 0.8,
            // and with a slope of 0 the root then lies above 1, which the range test on nc reports
            // as well.
            brace.curves.bucklingConstant = 4 / nE + 0.6f;
        }
        r.Set(F::Fc, brace.eulerRatio, kNoBit);
    } else {
        // Without a slenderness entry Fc shows 1, and α takes the slenderness that the brace holds
        // after its curves were set; reading it before that call would only return the initial
        // value.
        SetBraceCurves(brace, r[F::Fy]);
        r.Set(F::Fc, 1.0);
        r.Set(F::Alpha, brace.slenderness);
    }
    // A missing root becomes nc = 0, which also fails the range test below and leaves the product
    // with β at 0, so 1/nc is never formed from it.
    const std::optional<float> solved = SolveBucklingRatio(brace.curves);
    if (!solved) r.Flag(B::BucklingRatio);
    const float nc = solved.value_or(0);
    r.Set(F::FcPrime, nc, kNoBit);
    r.FlagIf(nc <= 0 || nc > 1, B::BucklingRatio);
    // β is kept at 1 or more, and an entry already there is lowered until nc·β does not exceed 1:
    // nc = 0.5 and β = 3 give β = 2. Only a positive nc can reach the division.
    if (r[F::Beta] < 1) {
        r.Set(F::Beta, 1);
    } else if (nc * r[F::Beta] > 1) {
        r.Set(F::Beta, 1 / nc);
    }
}

void Sga(Rules& r, Flags<HdRecordFlag> flags, double newtonsPerSquareMillimetre) {
    r.FlagIf(r[F::Fy] == 0 || r[F::Fc] >= r[F::Fy], B::NotAccepted);
    r.Below(F::Alpha, 0.0001, 0.0001);
    r.Above(F::Alpha, 1, 1);
    // With Fc = 0 the factor has to be 1. Testing for a value other than 1 keeps an α that is
    // already right from counting as replaced.
    r.When(r[F::Fc] == 0 && r[F::Alpha] != 1, F::Alpha, 1);
    r.Above(F::Beta, 0.9 * r[F::Alpha], 0.9 * r[F::Alpha]);
    r.Below(F::Beta, -1, -1);
    // β and β′ are tied by sign. After these steps β = 0 goes with β′ = 1, a positive β with β′
    // above 1, and a negative β with β′ below 1. So 0.1 with 0.8 becomes 0 with 1, while -0.1 with
    // 1.2 keeps β and takes β′ = 0.75.
    r.When(r[F::Beta] == 0 && r[F::BetaPrime] != 1, F::BetaPrime, 1);
    if (r[F::Beta] > 0 && r[F::BetaPrime] <= 1) {
        r.Set(F::Beta, 0);
        r.Set(F::BetaPrime, 1);
    }
    r.When(r[F::Beta] < 0 && r[F::BetaPrime] >= 1, F::BetaPrime, 0.75);

    // The cycle and degradation parameters report under the second bit. Their signs are dropped
    // before the empty entries are filled and the limits applied, so those steps deal with
    // magnitudes only.
    r.Mark(B::ReplacedSecond);
    for (F field :
         {F::P1, F::P2, F::P3, F::P4, F::U, F::UPrime, F::Gamma, F::GammaPrime, F::Ks, F::S1, F::Sc, F::F0, F::N0}) {
        r.Neg(field);
    }
    r.Above(F::P1, 1, 1);
    r.Above(F::P2, 1, 1);
    r.Zero(F::Ks, 0.1);
    r.Zero(F::S1, 1);
    r.Zero(F::Sc, 0.65);
    // Runs after both entries have been filled, because the default of Sc can itself be too large:
    // S1 = 0.5 with an empty Sc gives 0.65 first and then 0.65 · 0.5 = 0.325.
    r.When(r[F::Sc] >= r[F::S1], F::Sc, 0.65 * r[F::S1]);
    r.Zero(F::F0, 0.1 * newtonsPerSquareMillimetre);
    r.Below(F::N0, 1, 1);
    for (F field : {F::U, F::UPrime, F::Gamma, F::GammaPrime}) r.Zero(field, 1);

    // Back to the first bit for the unloading ratio and the initial force entries, which would
    // otherwise be reported with the cycle parameters.
    r.Mark(B::Replaced);
    // The bound au of the cyclic form takes the place of ak. Both keep the preparation's range, and au the side of 1
    // of the stiffness degradation limit gamma that it bounds (not of U, the strength's).
    const bool cyclic = r[F::P4] != 0;
    const F unloading = cyclic ? F::P4 : F::AlphaPrime;
    r.Set(unloading, LimitedSgaUnloadingRatio(r[unloading], cyclic, r[F::Gamma]));
    r.Above(F::FyPrime, kMostSoilInitialForceRatio, kMostSoilInitialForceRatio);
    // Fc' is limited in two ways. With soil slip and both forces present it is a ratio of at most
    // 1; otherwise it is bounded by two products with Fy, of which the smaller wins: Fy = 100, Fy'
    // = 0.4 and β′ = 0.3 bring 50 to 40 and then to 30. Both Fy' and β′ must have their final
    // values by now.
    if (flags.Has(SoilSlip) && r[F::Fc] != 0 && r[F::FcPrime] != 0) {
        r.Above(F::FcPrime, 1, 1);
    } else {
        r.Above(F::FcPrime, r[F::FyPrime] * r[F::Fy], r[F::FyPrime] * r[F::Fy]);
        r.Above(F::FcPrime, r[F::BetaPrime] * r[F::Fy], r[F::BetaPrime] * r[F::Fy]);
    }
}

/// VED: C0 = α, A = α′, B = β′, As = γ, d = γ′, r1 = Fc, r2 = Fy, Te = p1, T = p2, T0 = p3.
void Damper(Rules& r, Flags<HdRecordFlag> flags) {
    // C0 = 0 selects the form that needs A and B both non-zero; with C0 given, either may be 0 and
    // the combined condition further down decides instead.
    const bool power = r[F::Alpha] == 0;
    r.FlagIf(r[F::Gamma] == 0, B::DamperParameter, "As is 0");
    r.FlagIf(r[F::GammaPrime] == 0, B::DamperParameter, "d is 0");
    r.FlagIf(power && r[F::AlphaPrime] == 0, B::DamperParameter, "A is 0 with C0 = 0");
    r.FlagIf(power && r[F::BetaPrime] == 0, B::DamperParameter, "B is 0 with C0 = 0");
    r.Mark(B::ReplacedSecond);
    r.Above(F::Fc, 1, 1);
    // r1 is capped at 1 beforehand, so the replacement 4 and the cap 6 both lie above it. An r2
    // equal to r1 is replaced too.
    r.When(r[F::Fy] == 0 || r[F::Fy] <= r[F::Fc], F::Fy, 4);
    r.Above(F::Fy, 6, 6);
    if (!power) {
        const double r2 = r[F::Fy];
        // Tested with the repaired r2. With A = 1, B = 0.5 and r2 = 4 the subtracted part is 4 ·
        // (1 + 2) = 12, so C0 = 10 is refused and C0 = 13 accepted. The negated form refuses a NaN
        // as well.
        r.FlagIf(!(r[F::Alpha] - r2 * (r[F::AlphaPrime] + r[F::BetaPrime] * r2) > 0), B::DamperParameter,
                 "C0 - r2·(A + B·r2) must be above 0");
    } else {
        r.Zero(F::Fc, 0.5);
    }
    // With Te = 0 the temperature entries are neither limited nor checked.
    if (r[F::P1] == 0) return;
    // Te has two readings. With the flag and a temperature given it is the coefficient of the
    // exponential: T = 10, T0 = 20 and Te = 0.05 give exp(0.5), about 1.65, while Te = 0.2 gives
    // about 7.39 and is refused. Otherwise Te is held directly within the same range of 0.15 to
    // 6.5, by replacement rather than refusal.
    if (flags.Has(CrackDuctility) && (r[F::P2] != 0 || r[F::P3] != 0)) {
        r.Clamp(F::P2, -50, 50);
        r.Clamp(F::P3, 0, 35);
        const double factor = std::exp(-(double{r[F::P2]} - r[F::P3]) * r[F::P1]);
        r.FlagIf(!(factor >= 0.15 && factor <= 6.5), B::DamperParameter,
                 "the temperature factor exp(-(T - T0)·Te) must lie within 0.15 to 6.5");
    } else {
        r.Clamp(F::P1, 0.15, 6.5);
    }
}

/// VH1, VH2, VH3: As = U, d = U'.
void Rubber(HdModel model, Rules& r, double newtonsPerSquareMillimetre) {
    r.FlagIf(r[F::U] == 0, B::DamperParameter, "As is 0");
    r.FlagIf(r[F::UPrime] == 0, B::DamperParameter, "d is 0");
    // The default depends on the model and is scaled to the unit in use. It fills only an empty
    // Fc', and without a report.
    const double modulus = model == VH1 ? 0.32 : model == VH2 ? 3.3 : 0.052;
    r.When(r[F::FcPrime] == 0, F::FcPrime, modulus * newtonsPerSquareMillimetre, kNoBit);
    r.Mark(B::ReplacedSecond);
    switch (model) {
        case VH1:
            r.Zero(F::Fy, 0.35);
            r.When(r[F::FyPrime] == 0 || r[F::FyPrime] >= 1, F::FyPrime, 0.38);
            r.When(r[F::Alpha] == 0 || r[F::Alpha] > 0.001, F::Alpha, 0.001);
            // Zero stays as it is here and for β in the next step. Any other value outside the
            // permitted band returns to 0 instead of moving to the nearest limit: α′ = 0.4 becomes
            // 0, not 0.5.
            r.When((r[F::AlphaPrime] != 0 && r[F::AlphaPrime] < 0.5) || r[F::AlphaPrime] > 0.95, F::AlphaPrime, 0);
            r.When((r[F::Beta] != 0 && r[F::Beta] < 1) || r[F::Beta] > 1.25, F::Beta, 0);
            break;
        case VH2:
            r.When(r[F::Fy] == 0, F::Fy, 0.1 * newtonsPerSquareMillimetre, kNoBit);
            r.Zero(F::FyPrime, 0.66);
            // Follows the fill of the empty entry, so 0 ends at 0.66; clamped first, it would end
            // at 0.5.
            r.Clamp(F::FyPrime, 0.5, 0.75);
            r.Zero(F::Alpha, 0.005);
            r.Above(F::Alpha, 0.01, 0.01);
            break;
        default:
            r.Zero(F::FyPrime, 0.25);
            r.Clamp(F::FyPrime, 0.1, 0.5);
            r.When(r[F::Alpha] == 0 || r[F::Alpha] > 0.001, F::Alpha, 0.001);
            break;
    }
    r.Above(F::BetaPrime, 2, 2);
    if (r[F::P4] != 0) r.Clamp(F::P4, 0.5, 1.5);
    struct Law {
        float a, b, c;
    };
    // A law is kept or replaced as a whole. Its first and third values must add up to exactly 1
    // and the second must not be 0: for VH1, 0.7, 5 and 0.26 add up to 0.96, so all three return
    // to 0.74, 5 and 0.26. None of this is reported.
    const auto reset = [&](F a, F b, F c, Law law) {
        if (r[a] + r[c] != 1 || r[b] == 0) {
            r.Set(a, law.a, kNoBit);
            r.Set(b, law.b, kNoBit);
            r.Set(c, law.c, kNoBit);
        }
    };
    // The rows follow the order VH1, VH2, VH3, which the index below relies on. In each row the
    // first and third values add up to 1.
    constexpr Law kFirst[]{{0.74F, 5, 0.26F}, {-2.5F, 0.4F, 3.5F}, {1, 0.5F, 0}};
    constexpr Law kSecond[]{{0.8F, 2, 0.2F}, {-3, 0.8F, 4}, {0.85F, 0.35F, 0.15F}};
    const auto k = static_cast<std::size_t>(IndexOf(model) - IndexOf(VH1));
    reset(F::P1, F::P2, F::P3, kFirst[k]);
    reset(F::P5, F::P6, F::P7, kSecond[k]);
}

/// The first pass over the elastic, bilinear and trilinear skeletons, EL0 to SD5.
void SkeletonRules(HdModel model, Rules& r) {
    switch (model) {
        case EL0:
            r.Neg(F::Alpha);
            r.Neg(F::AlphaPrime);
            r.Zero(F::AlphaPrime, 1);
            break;
        case EM0: {
            // The two helpers compare neighbouring turning points on the positive and the negative
            // side, where forces must move away from zero: 10 then 20, or -10 then -20. Equal
            // forces are refused; an outer force of 0 means no such point and is skipped.
            const auto beyond = [&](F inner, F outer) { return r[outer] != 0 && r[inner] >= r[outer]; };
            const auto below = [&](F inner, F outer) { return r[outer] != 0 && r[inner] <= r[outer]; };
            r.FlagIf(beyond(F::Fc, F::Fy) || beyond(F::Fy, F::P1) || beyond(F::P1, F::P5) ||
                         below(F::FcPrime, F::FyPrime) || below(F::FyPrime, F::P2) || below(F::P2, F::P6),
                     B::NotAccepted);
            // KV1 reads no turning point after one of zero force: points given after it would be lost.
            const auto endsBefore = [&](F point, std::initializer_list<F> later) {
                return r[point] == 0 && std::ranges::any_of(later, [&](F f) { return r[f] != 0; });
            };
            // The positive force decides whether a point exists, and its negative partner counts
            // among the later entries: Fc = 0 with Fc' = -10 is refused.
            r.FlagIf(endsBefore(F::Fc, {F::FcPrime, F::Fy, F::FyPrime, F::P1, F::P2, F::P5, F::P6}) ||
                         endsBefore(F::Fy, {F::FyPrime, F::P1, F::P2, F::P5, F::P6}) ||
                         endsBefore(F::P1, {F::P2, F::P5, F::P6}) || endsBefore(F::P5, {F::P6}),
                     B::NotAccepted);
            for (F field : {F::Alpha, F::AlphaPrime}) r.Neg(field);
            // The defaults form a chain, each twice the factor before it, so the steps must stay
            // in this order. With all four points present and every factor empty, one side
            // receives 1, 2, 4, 8 and 16. For both sides the positive force of the point decides
            // whether the default is filled in.
            for (F field : {F::Alpha, F::AlphaPrime}) r.Zero(field, 1);
            for (F field : {F::Beta, F::BetaPrime}) r.Neg(field);
            if (r[F::Fc] != 0) {
                r.Zero(F::Beta, 2 * r[F::Alpha]);
                r.Zero(F::BetaPrime, 2 * r[F::AlphaPrime]);
            }
            for (F field : {F::Gamma, F::GammaPrime}) r.Neg(field);
            if (r[F::Fy] != 0) {
                r.Zero(F::Gamma, 2 * r[F::Beta]);
                r.Zero(F::GammaPrime, 2 * r[F::BetaPrime]);
            }
            for (F field : {F::P3, F::P4}) r.Neg(field);
            if (r[F::P1] != 0) {
                r.Zero(F::P3, 2 * r[F::Gamma]);
                r.Zero(F::P4, 2 * r[F::GammaPrime]);
            }
            for (F field : {F::P7, F::P8}) r.Neg(field);
            if (r[F::P5] != 0) {
                r.Zero(F::P7, 2 * r[F::P3]);
                r.Zero(F::P8, 2 * r[F::P4]);
            }
            break;
        }
        case BL2:
        case CP2:
        case SB2:
        case SL2:
            for (const SideFields& s : kBothSides) {
                if (r[s.fy] == 0) continue;
                r.Neg(s.beta);
                r.Above(s.beta, 0.2, 0.2);
            }
            break;
        case CL2:
            // Unlike the group above, negative factors are kept down to -0.2, and a side is
            // treated even when its force is 0.
            for (F field : {F::Beta, F::BetaPrime}) r.Below(field, -0.2, -0.2);
            for (F field : {F::Beta, F::BetaPrime}) r.Above(field, 0.2, 0.2);
            break;
        case DT3:
        case DTN:
            for (const SideFields& s : kBothSides) {
                StiffnessFactors(r, s, 0.8);
                // The sign or lower limit is settled before the comparison with α: for DT3, -0.3
                // becomes 0.3 and is then capped, where a comparison made earlier would have let
                // it through as negative.
                if (model == DT3) r.Neg(s.beta);
                if (model == DTN) r.Below(s.beta, -1, -1);
                PostYieldBelowCrack(r, s);
            }
            break;
        case TL3:
        case DT7:
        case CP3:
        case CP7:
        case OO3:
        case PO3:
        case SL3:
        case KV3:
        case KV7:
        case ST3:
            for (const SideFields& s : kBothSides) {
                // A side without a force keeps its entries as typed, and for TL3 the negative side
                // is passed over in any case.
                if (r[s.fy] == 0 || (model == TL3 && s.fy == F::FyPrime)) continue;
                StiffnessFactors(r, s, 1);
                r.Neg(s.beta);
                PostYieldBelowCrack(r, s);
            }
            break;
        case CP4:
        case OO4:
        case PO4:
        case KV4:
            for (const SideFields& s : kBothSides) {
                if (r[s.fy] != 0) QuadrilinearSide(r, s);
            }
            break;
        case EL3:
        case EL4:
            for (const SideFields& s : kBothSides) {
                if (r[s.fy] == 0) continue;
                r.Zero(s.alpha, 0.25);
                r.Below(s.alpha, 0.0001, 0.0001);
                // EL3 may descend after yield, down to -1. EL4 takes the magnitude, and an empty β
                // becomes slightly positive once an ultimate ratio is given. Neither puts an upper
                // limit on α.
                if (model == EL3) {
                    r.Below(s.beta, -1, -1);
                } else {
                    r.Neg(s.beta);
                    if (r[s.u] != 0) r.Zero(s.beta, 0.0001);
                }
            }
            break;
        case RO2:
            // KV1 refuses a crack force that reaches the yield force, as for the other trilinear models.
            r.FlagIf(r[F::Fy] == 0 || r[F::Fc] >= r[F::Fy], B::NotAccepted);
            StiffnessFactors(r, kPositive, 1);
            r.Below(F::Beta, -1, -1);
            PostYieldBelowCrack(r, kPositive);
            break;
        case RO3:
            // The same sequence as StiffnessFactors and PostYieldBelowCrack with a lower limit of
            // -1 for β, except that each step covers both sides before the next begins.
            for (const SideFields& s : kBothSides) {
                r.Zero(s.alpha, 0.25);
                r.Below(s.alpha, 0.0001, 0.0001);
            }
            for (const SideFields& s : kBothSides) r.Above(s.alpha, 1, 1);
            for (const SideFields& s : kBothSides) r.Below(s.beta, -1, -1);
            for (const SideFields& s : kBothSides) r.Above(s.beta, 0.2, 0.2);
            for (const SideFields& s : kBothSides) r.When(r[s.beta] >= r[s.alpha], s.beta, r[s.alpha] / 2);
            break;
        case SD4:
        case SD5:
            for (const SideFields& s : kBothSides) {
                StiffnessFactors(r, s, 0.8);
                r.Neg(s.beta);
                // Placed before the comparison with α, since the filled value can still be too
                // large: α = 0.0001 then halves it to 0.00005. γ comes last because it may not
                // exceed the final β; a larger one is cleared, not cut to β.
                if (r[s.u] != 0) r.Zero(s.beta, 0.0001);
                PostYieldBelowCrack(r, s);
                r.Below(s.gamma, -1, -1);
                r.When(r[s.gamma] > r[s.beta], s.gamma, 0);
            }
            break;
        default: break;
    }
}

/// The first pass over the interaction, axial, brace and slip models, AF1 to BD4.
void MemberRules(HdModel model, Flags<HdRecordFlag> flags, Rules& r) {
    const bool deficient = flags.Has(Deficient);
    switch (model) {
        case AF1:
        case AM1:
        case AM2: {
            // The ratios count as entered when their flag is set or when the record is not
            // deficient. Otherwise they are left untouched, even if they are out of range.
            const bool given = flags.Has(CrackRatioGiven) || !deficient;
            const bool crack = flags.Has(HasCrackPoint);
            // The shift factors ξ and ζ are magnitudes, which KV1 reads so; a sign typed is reported as replaced.
            if (model == AF1) {
                r.Neg(F::U);
                r.Neg(F::UPrime);
            }
            // Runs before the common fill of 0.2 below, which then finds no empty entry for AF1;
            // only AM1 and AM2 receive 0.2.
            if (model == AF1 && crack && given) {
                r.Zero(F::Alpha, 0.16);
                r.Zero(F::AlphaPrime, 0.16);
            }
            if (model == AM1 && !deficient) r.Below(F::P2, r[F::GammaPrime], r[F::GammaPrime]);
            if (crack && given) {
                for (F alpha : {F::Alpha, F::AlphaPrime}) {
                    r.Zero(alpha, 0.2);
                    r.Below(alpha, 0.001, 0.001);
                    r.Above(alpha, 0.9, 0.9);
                }
            }
            if (flags.Has(YieldRatioGiven) || !deficient) {
                for (F beta : {F::Beta, F::BetaPrime}) {
                    r.Neg(beta);
                    r.Above(beta, 0.2, 0.2);
                }
                // The comparison is made only where α was repaired above. An α of 0 left from a
                // record without a crack ratio would otherwise turn every β into 0.
                if (crack && given) {
                    for (const SideFields& s : kBothSides) r.When(r[s.beta] >= r[s.alpha], s.beta, r[s.alpha] / 2);
                }
            }
            break;
        }
        case RO4:
            for (F field : {F::Gamma, F::GammaPrime}) r.Neg(field, kNoBit);
            // α is fixed first, because γ has to exceed it, the lower limit of β divides by α - 1,
            // and the hardening check reads all of them. A γ not beyond α is cleared, which
            // Ro4Hardening takes as no curve.
            for (F field : {F::Alpha, F::AlphaPrime}) r.Clamp(field, kSegmentEndRange.least, kSegmentEndRange.most);
            for (const SideFields& s : kBothSides) {
                r.When(r[s.gamma] <= r[s.alpha], s.gamma, 0);
                r.Above(s.gamma, kMostHardeningEnd, kMostHardeningEnd);
            }
            for (const SideFields& s : kBothSides) Ro4Side(r, s);
            for (const SideFields& s : kBothSides) r.Above(s.beta, kMostSegmentRatio, kMostSegmentRatio);
            for (const SideFields& s : kBothSides) Ro4Hardening(r, s);
            break;
        case LY2:
        case LY3:
            // The factors depend on each other in the order γ, β, α. For LY3 with empty entries, γ
            // = 0.02 gives β = 0.01; an α of 0.05 is then not below β and becomes 0.001.
            if (model == LY3) {
                for (F field : {F::Gamma, F::GammaPrime}) r.Neg(field);
                for (F field : {F::Gamma, F::GammaPrime}) r.When(r[field] == 0 || r[field] >= 1, field, 0.02);
            }
            for (F field : {F::U, F::UPrime}) r.Below(field, 1, 1);
            for (F field : {F::Beta, F::BetaPrime}) r.Neg(field);
            if (model == LY2) {
                for (F field : {F::Beta, F::BetaPrime}) r.When(r[field] == 0 || r[field] >= 1, field, 0.01);
            } else {
                r.Zero(F::Beta, r[F::Gamma] / 2);
                r.Zero(F::BetaPrime, r[F::GammaPrime] / 2);
            }
            for (const SideFields& s : kBothSides) r.When(r[s.alpha] >= r[s.beta], s.alpha, 0.1 * r[s.beta]);
            break;
        case AE1:
            r.Neg(F::Alpha, kNoBit);
            r.Zero(F::AlphaPrime, 0.5);
            r.Clamp(F::AlphaPrime, 0.01, 0.8);
            r.Clamp(F::BetaPrime, -1, 0.1);
            break;
        case AS1:
        case AS2:
            r.Zero(F::AlphaPrime, 0.5);
            r.Clamp(F::AlphaPrime, 0.01, 0.8);
            r.When(r[F::Beta] != 0 && r[F::Beta] < r[F::AlphaPrime], F::Beta, 0);
            r.Below(F::BetaPrime, -1, -1);
            r.When(r[F::Beta] > 1, F::BetaPrime, 1.0);
            r.Above(F::BetaPrime, 0.1, 0.1);
            r.When(r[F::BetaPrime] >= r[F::AlphaPrime], F::BetaPrime, 0.1 * r[F::AlphaPrime]);
            // Compares the magnitude of the negative Fy' with Fy, equality included, and only
            // where β makes it matter: any non-zero β for AS1, a β below 1 for AS2. SecondPass
            // applies its cap on p1 under the same condition, which keeps that cap above 0.5.
            r.FlagIf(-r[F::FyPrime] >= r[F::Fy] && (model == AS1 ? r[F::Beta] != 0 : r[F::Beta] < 1), B::NotAccepted);
            break;
        case STB:
        case SSB: Buckling(model, r); break;
        // KV1 resets a slip load that reaches the yield force, on either side, bounds B and resets a slip stiffness
        // factor that is not below 1 and B.
        case BS4:
            r.FlagIf(r[F::Fc] >= r[F::Fy] || r[F::FcPrime] <= r[F::FyPrime], B::NotAccepted);
            r.Above(F::Beta, kMostSlipModelYieldRatio, kMostSlipModelYieldRatio);
            r.Above(F::BetaPrime, kMostSlipModelYieldRatio, kMostSlipModelYieldRatio);
            r.FlagIf(r[F::Fc] == 0 || r[F::U] == 0, B::NotAccepted);
            r.Set(F::Gamma, LimitedSlipRatio(r[F::Gamma], r[F::Beta], r[F::BetaPrime]));
            break;
        case ES2:
            r.FlagIf(r[F::Fc] == 0 || r[F::U] == 0, B::NotAccepted);
            r.Set(F::Gamma, LimitedSlipRatio(r[F::Gamma]));
            break;
        case AC2:
            r.FlagIf(r[F::Fy] == 0, B::NotAccepted);
            // The tension strength ft (Fc, negative) reaches at most a quarter of the compression strength, as KV1
            // reads it.
            r.When(-r[F::Fc] > r[F::Fy] / 4, F::Fc, -r[F::Fy] / 4);
            r.Above(F::Alpha, 1, 1);
            r.Above(F::AlphaPrime, 1, 1);
            // Here and for γ, γ′ and Fc' a zero is left alone, and only a non-zero entry is raised
            // to the lower limit.
            r.When(r[F::U] != 0 && r[F::U] < 1.5, F::U, 1.5);
            r.Above(F::U, 20, 20);
            r.Above(F::UPrime, 1, 1);
            r.When(r[F::Gamma] != 0 && r[F::Gamma] < 1.25, F::Gamma, 1.25);
            r.Above(F::Gamma, 5, 5);
            r.When(r[F::GammaPrime] != 0 && r[F::GammaPrime] < 0.1, F::GammaPrime, 0.1);
            r.Above(F::GammaPrime, 0.7, 0.7);
            r.When(r[F::P1] > 0.5, F::P1, 0.5, B::ReplacedSecond);
            // τ, the first parameter of the strength decay, as KV1 limits it.
            r.When(r[F::FcPrime] != 0 && r[F::FcPrime] < 2, F::FcPrime, 2);
            r.Above(F::FcPrime, 10, 10);
            break;
        case BD3:
        case BD4: {
            // Taken before any replacement, so the acceptance tests judge β as entered and not the
            // value that may be derived from α further down.
            const float fc = r[F::Fc], fy = r[F::Fy], u = r[F::U], beta = r[F::Beta];
            r.FlagIf(fc == 0 || fy == 0 || u == 0 || fc > fy || fc > u, B::NotAccepted);
            // KV1 refuses a yield force that reaches the third strength on the side that β climbs to, and takes
            // β below α: the equal cases as well.
            r.FlagIf((beta > 0 && fy >= u) || (beta < 0 && fy <= u), B::NotAccepted);
            r.Zero(F::Alpha, 0.4);
            r.When(r[F::Alpha] <= r[F::Beta], F::Beta, 0.05 * r[F::Alpha]);
            r.Zero(F::Gamma, -0.175);
            if (model == BD3) {
                r.When(r[F::AlphaPrime] <= 0, F::AlphaPrime, 1);
                r.When(r[F::BetaPrime] <= 0, F::BetaPrime, 1);
                r.When(r[F::GammaPrime] <= 1, F::GammaPrime, 3);
                r.Above(F::GammaPrime, 4, 4);
            } else {
                r.When(r[F::AlphaPrime] <= 0 || r[F::AlphaPrime] >= 1, F::AlphaPrime, 0.4);
                r.Neg(F::BetaPrime, kNoBit);
                r.When(r[F::BetaPrime] >= 0.75, F::BetaPrime, 0.75);
                // A small positive value is raised to the limit, but zero or a negative one takes
                // the default: 0.3 becomes 0.5 and -0.3 becomes 0.75.
                r.When(r[F::GammaPrime] > 0 && r[F::GammaPrime] < 0.5, F::GammaPrime, 0.5);
                r.When(r[F::GammaPrime] <= 0, F::GammaPrime, 0.75);
                r.Above(F::GammaPrime, 1, 1);
            }
            // Only a negative P1 takes 0.25; zero is within the range and stays.
            r.Below(F::P1, 0, 0.25);
            r.Above(F::P1, 0.5, 0.5);
            r.Below(F::P2, 0.5, 0.5);
            r.When(r[F::P2] >= 1, F::P2, 0.75);
            if (r[F::P3] == 0) {
                r.Set(F::P3, 1.05);
            } else {
                r.Below(F::P3, 1, 1);
            }
            r.Above(F::P3, 1.25, 1.25);
            break;
        }
        default: break;
    }
}

/// The first pass over the soil, wood, damper and rubber models, SG3 to VH3.
void SoilAndDamperRules(HdModel model, Flags<HdRecordFlag> flags, Rules& r, double newtonsPerSquareMillimetre) {
    switch (model) {
        case SG3:
            r.FlagIf(r[F::Fy] == 0 || r[F::Fc] >= r[F::Fy], B::NotAccepted);
            r.Above(F::FyPrime, kMostSoilInitialForceRatio, kMostSoilInitialForceRatio);
            r.Above(F::FcPrime, r[F::FyPrime] * r[F::Fy], r[F::FyPrime] * r[F::Fy]);
            r.Clamp(F::Alpha, 0.0001, 1);
            r.When(r[F::Fc] == 0 && r[F::Alpha] != 1, F::Alpha, 1);
            r.Neg(F::Beta);
            r.Above(F::Beta, 0.9 * r[F::Alpha], 0.9 * r[F::Alpha]);
            // p1 is a magnitude, as KV1 reads it: a negative one turns positive rather than to -1, which KV1 would
            // read as 1.
            r.Neg(F::P1, B::ReplacedSecond);
            r.When(r[F::P1] > 1, F::P1, 1, B::ReplacedSecond);
            break;
        case SGA: Sga(r, flags, newtonsPerSquareMillimetre); break;
        case SHD:
        case SRO: {
            const bool strain = WithStrainInput(flags);
            r.Mark(B::ReplacedSecond);
            if (model == SHD) {
                // The kind of input decides which entry must be present: Fy with strain input, Fc
                // without it. SRO also needs α in the second case.
                r.FlagIf(strain ? r[F::Fy] == 0 : r[F::Fc] == 0, B::NotAccepted);
            } else if (!strain) {
                r.FlagIf(r[F::Fc] == 0 || r[F::Alpha] == 0, B::SroIncomplete);
                r.When(r[F::Beta] <= 1, F::Beta, 8);
            } else {
                r.FlagIf(r[F::Fy] == 0, B::NotAccepted);
                // The exponent (π·hm + 2)/(2 - π·hm) of the store is finite and positive only below 2/π; KV1 bounds
                // π·hm by 1.999 alike.
                r.When(r[F::FyPrime] == 0 || kPi * r[F::FyPrime] > 1.999, F::FyPrime, 0.5);
            }
            r.When(r[F::P1] < 0.9 || r[F::P1] > 0.999, F::P1, 0.98);
            break;
        }
        case SBC:
            // The cap factor α lies below the yield factor η (Fy'), which lies below 1, as KV1 requires.
            r.FlagIf(r[F::Fy] == 0 || r[F::FyPrime] == 0 || r[F::Alpha] == 0 || r[F::FyPrime] >= 1 ||
                         r[F::Alpha] >= 1 || r[F::Alpha] >= r[F::FyPrime],
                     B::NotAccepted);
            r.When(r[F::Beta] == 0 || r[F::Beta] < -1, F::Beta, -1);
            break;
        case WP5: {
            r.FlagIf(r[F::Fy] == 0, B::NotAccepted);
            const SanitiseBits second = B::ReplacedSecond;
            // Orders two pairs: β below α, and α′ below β′ with β′ below 1. With β non-zero, a
            // usable β′ above 0.5 is kept and α′ gives way: 0.8 and 0.6 become 0.3 and 0.6. A
            // lower β′ gives way itself and moves midway between α′ and 1: 0.8 and 0.4 become 0.8
            // and 0.9.
            if (r[F::Alpha] != 0) {
                r.When(r[F::Alpha] >= 1, F::Alpha, 0.5);
                r.When(r[F::Beta] >= r[F::Alpha], F::Beta, r[F::Alpha] / 2);
                r.When(r[F::Beta] != 0 && r[F::BetaPrime] > 0.5 && r[F::BetaPrime] <= r[F::AlphaPrime], F::AlphaPrime,
                       r[F::BetaPrime] / 2, second);
                r.When(r[F::AlphaPrime] == 0 || r[F::AlphaPrime] >= 1, F::AlphaPrime, 0.5, second);
            }
            r.When(
                r[F::Beta] != 0 && ((r[F::Alpha] != 0 && r[F::BetaPrime] <= r[F::AlphaPrime]) || r[F::BetaPrime] >= 1),
                F::BetaPrime, (r[F::AlphaPrime] + 1) / 2, second);
            r.Zero(F::U, -0.5);
            r.Below(F::U, -1, -1);
            if (r[F::GammaPrime] != 0) {
                // A cleared ratio starts at -0.1, which is then held less steep than the slope after yield. The
                // value is written out, and KV1 keeps a ratio that descends less steeply than that slope.
                r.Zero(F::Gamma, -0.1);
                // Needs U in its final state. With U = -0.05 an empty γ first becomes -0.1, which
                // is steeper, and then -0.025.
                r.When(r[F::Gamma] <= r[F::U], F::Gamma, r[F::U] / 2);
                r.When(r[F::GammaPrime] >= 1, F::GammaPrime, 0.5, second);
            }
            // An empty entry takes 1, not the lower limit, because it is filled before that limit
            // is applied.
            r.When(r[F::UPrime] == 0 || r[F::UPrime] > 1, F::UPrime, 1);
            r.Below(F::UPrime, 0.7, 0.7);
            r.Mark(second);
            r.Clamp(F::P2, 0.2, 1);
            r.Clamp(F::P3, 0.5, 1);
            break;
        }
        case EF1:
        case EF2: {
            // The checks use α as entered; the limits at the end keep it on the same side of 1.
            // With K0 = 10, Vy = 2 and Fy = 25 the product 20 is below Fy, so α = 0.5 is refused
            // and α = 1.5 accepted. For α = 1 neither comparison applies.
            const double k0 = r[F::K0], fy = r[F::Fy], vy = r[F::FyPrime], alpha = r[F::Alpha];
            // The names are those of the dialog's labels: Vy stands where Fy' stands for the other models.
            if (model == EF1 && alpha != 0) {
                r.FlagIf(vy == 0, B::DamperParameter, "Vy is 0");
                r.FlagIf(k0 == 0, B::DamperParameter, "K0 is 0");
                r.FlagIf(k0 * vy <= fy && alpha < 1, B::DamperParameter, "K0·Vy must exceed Fy with α below 1");
                r.FlagIf(fy <= k0 * vy && alpha > 1, B::DamperParameter, "K0·Vy must be below Fy with α above 1");
            }
            r.FlagIf(fy == 0, B::DamperParameter, "Fy is 0");
            r.FlagIf(model == EF2 && vy == 0, B::DamperParameter, "Vy is 0");
            r.When(alpha != 0 && alpha < 0.1, F::Alpha, 0.1);
            r.Above(F::Alpha, 10, 10);
            break;
        }
        case EFL: {
            HdFieldValues values;
            // Only the four entries that the message names are copied for the calculation. The
            // negated range test refuses a NaN coefficient too.
            for (F field : {F::K0, F::Alpha, F::Beta, F::AlphaPrime}) values[field] = r[field];
            const double stiffness = ExponentialLawStiffness(values);
            r.FlagIf(!(stiffness >= 1e-19 && stiffness <= 1e19), B::DamperParameter,
                     "the coefficient that K0, α, β and α′ give must lie within 1e-19 to 1e19");
            break;
        }
        case VED: Damper(r, flags); break;
        case VH1:
        case VH2:
        case VH3: Rubber(model, r, newtonsPerSquareMillimetre); break;
        default: break;
    }
}

}  // namespace

// The comparisons rest on the order of the enumeration: a model inserted between existing ones
// lands in the switch its position selects, and if that switch has no case for it, its entries
// pass unchanged.
void FirstPass(HdModel model, Flags<HdRecordFlag> flags, Rules& r, double newtonsPerSquareMillimetre) {
    // EL4 comes after SD5 in the catalogue but is a quadri-linear skeleton: its rules are those of EL3's side.
    if (model <= SD5 || model == EL4) return SkeletonRules(model, r);
    if (model <= BD4) return MemberRules(model, flags, r);
    SoilAndDamperRules(model, flags, r, newtonsPerSquareMillimetre);
}

namespace {

/// SD4, SD5: each of p1 … p6 that fails its test takes its replacement value.
void SlipParameters(HdModel model, Rules& r) {
    r.Below(F::P1, 1, 1);
    r.Below(F::P2, 1, 1);
    r.When(r[F::P3] <= 0, F::P3, 1);
    // The limits differ at both ends: SD4 excludes 1, while SD5 includes 1 but excludes 0.5. An
    // entry of 0.5 therefore stays for SD4 and becomes 1 for SD5.
    if (model == SD4) {
        r.When(r[F::P4] <= 0 || r[F::P4] >= 1, F::P4, 0.5);
    } else {
        r.When(r[F::P4] <= 0.5 || r[F::P4] > 1, F::P4, 1.0);
    }
    for (F field : {F::P5, F::P6}) r.When(r[field] <= 0 || r[field] >= 1, field, 0.5);
}

/// AS1, AS2: p1 at most -Fy/(1.5·Fy'), where the record has a compression yield force.
void CapClosingFactor(Rules& r) {
    // Also keeps the division away from zero. Fy = 150 and Fy' = -100 give a cap of 1. As long as
    // the magnitude of Fy' is below Fy, the cap exceeds 2/3 and cannot undo the lower limit of 0.5
    // set before.
    if (r[F::FyPrime] < 0) {
        const double cap = -r[F::Fy] / (1.5 * r[F::FyPrime]);
        r.Above(F::P1, cap, cap);
    }
}

}  // namespace

void SecondPass(HdModel model, Rules& r) {
    r.Mark(B::ReplacedSecond);
    // These two helpers hold the repairs several models share: a magnitude with an upper limit,
    // for P1 and for P3.
    const auto unloading = [&] {
        r.Neg(F::P1);
        r.Above(F::P1, kMostUnloadingExponent, kMostUnloadingExponent);
    };
    const auto slip = [&] {
        r.Neg(F::P3);
        r.Above(F::P3, 1, 1);
    };
    switch (model) {
        case DT3:
            r.Neg(F::P1);
            r.When(r[F::P1] >= 1, F::P1, 0.5);
            break;
        case CP7:
        case CP2:
        case CP3:
        case CP4:
            if (model == CP7) slip();
            r.Neg(F::P2);
            // Zero and anything above 1 become 1 before the lower limit is applied, so an empty
            // entry ends at 1 and not at 0.5.
            r.When(r[F::P2] > 1 || r[F::P2] == 0, F::P2, 1);
            r.Below(F::P2, 0.5, 0.5);
            unloading();
            break;
        case BL2:
        case CL2:
        case DT7:
        case BS4: unloading(); break;
        case SB2:
            r.Neg(F::P2);
            r.Above(F::P2, 1, 1);
            slip();
            break;
        case SL2:
        case SL3: slip(); break;
        case KV3:
            unloading();
            slip();
            break;
        case KV4:
            for (F field : {F::P1, F::P2, F::P3}) r.Neg(field);
            // Zero is left as it is, and any other value is at least 1. P3 differs from P2 beside
            // it: on reaching 1 it is cleared, not capped.
            r.When(r[F::P1] != 0 && r[F::P1] < 1, F::P1, 1);
            r.Above(F::P2, 0.9, 0.9);
            r.When(r[F::P3] >= 1, F::P3, 0);
            break;
        case KV7: {
            const float beta = r[F::Beta], betaPrime = r[F::BetaPrime];
            if (r[F::Fy] == 0 || r[F::FyPrime] == 0) {
                if (r[F::Fy] != 0) r.Above(F::P1, beta, beta);
                if (r[F::FyPrime] != 0) r.Above(F::P1, betaPrime, betaPrime);
                r.Neg(F::P1);
            } else {
                // With both forces present p1 keeps its sign and is held within the smaller of the
                // two factors: β = 0.1 and β′ = 0.05 bring 0.2 down to 0.05 and -0.2 up to -0.05.
                // The limits are only ordered because the first pass has made both factors
                // non-negative.
                r.Below(F::P1, -beta, -beta);
                r.Below(F::P1, -betaPrime, -betaPrime);
                r.Above(F::P1, beta, beta);
                r.Above(F::P1, betaPrime, betaPrime);
            }
            for (F field : {F::P2, F::P3}) r.Neg(field);
            r.When(r[F::P2] != 0 && r[F::P2] < 1, F::P2, 1);
            r.Above(F::P3, 1, 1);
            for (F field : {F::U, F::UPrime, F::Gamma, F::GammaPrime}) r.Neg(field);
            r.Above(F::U, 0.5, 0.5);
            r.Above(F::UPrime, 1, 1);
            r.Above(F::Gamma, 0.9, 0.9);
            r.When(r[F::GammaPrime] >= 1, F::GammaPrime, 0);
            break;
        }
        case RO2:
        case RO3:
        case RO4:
            r.Neg(F::P1);
            r.Above(F::P1, 1, 1);
            r.Neg(F::P2);
            r.Clamp(F::P2, 1, 20);
            // A value outside 0.95 up to, but not including, 1 is set to 0.98 and not to the
            // nearer limit.
            r.When(r[F::P3] < 0.95 || r[F::P3] >= 1, F::P3, 0.98);
            if (model == RO4) {
                r.Neg(F::P4);
                r.Clamp(F::P4, 1, 10);
            }
            break;
        case ST3:
            r.Neg(F::P1);
            r.Neg(F::P2);
            r.Above(F::P2, 0.5, 0.5);
            r.Neg(F::P3);
            r.Above(F::P3, 0.8, 0.8);
            // P3 is capped first because it serves as the lower limit of a non-zero P1: 0.3 with
            // 0.9 ends as 0.8 and 0.8.
            r.When(r[F::P1] != 0 && r[F::P1] < r[F::P3], F::P1, r[F::P3]);
            break;
        case SD4:
        case SD5: SlipParameters(model, r); break;
        case AF1:
            r.Neg(F::P1);
            r.Above(F::P1, 0.05, 0.05);
            break;
        case AM1:
        case AM2:
            r.Neg(F::P1);
            r.Above(F::P1, 0.01, 0.01);
            break;
        case AS1:
        case AS2:
            r.Neg(F::P1);
            r.Below(F::P1, 0.5, 0.5);
            // The cap holds where the closed stiffness is given (AS1: β ≠ 0) or below 1 (AS2), as in the first pass's
            // acceptance and in KV1, which would otherwise raise an uncapped p1 to 0.5 again.
            if (model == AS1 ? r[F::Beta] != 0 : r[F::Beta] < 1) CapClosingFactor(r);
            // Comes last, since it takes p1 after the lower limit and the cap: p1 = 0.8 requires
            // P2 to be at least 1.2.
            if (model == AS2) r.Below(F::P2, 1.5 * r[F::P1], 1.5 * r[F::P1]);
            break;
        default: break;
    }
}

}  // namespace kovra::app::hd_u_rules
