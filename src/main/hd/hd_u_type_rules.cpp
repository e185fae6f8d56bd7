/*
 * Repairs the typed entries of a record in place and turns what was found into a message. Signs
 * are settled first, because the acceptance tests compare the two sides of a skeleton by sign.
 * Stiffness and acceptance are then judged on the sign-corrected entries, before the two range
 * passes replace anything. The findings of these steps collect in one set of bits, which the
 * report function later translates into text.
 */
#include "main/hd/hd_u_type_rules.h"

#include <cmath>

#include <fmt/format.h>

#include "formats/hd/hd_codec.h"
#include "main/hd/hd_u_type_rules_internal.h"
#include "shared/hysteresis/parameter_limits.h"

namespace kovra::app {

using namespace hd_u_rules;

namespace {

// Stage 2: "+" makes a negative entry positive and "-" a positive one negative.
void MakeSigns(HdModel model, HdFieldValues& f) {
    // Both helpers edit the entries in place and leave a zero alone, so an entry left at 0 still
    // reads as 0 in the later tests.
    const auto plus = [&f](std::initializer_list<F> fields) {
        for (F field : fields) {
            if (f[field] < 0) f[field] = -f[field];
        }
    };
    const auto minus = [&f](std::initializer_list<F> fields) {
        for (F field : fields) {
            if (f[field] > 0) f[field] = -f[field];
        }
    };
    // The usual convention: the positive side is stored positive and the primed forces negative,
    // while the slope entries are positive on both sides.
    const auto skeleton = [&] {
        plus({F::Fc, F::Alpha, F::AlphaPrime, F::Fy});
        minus({F::FcPrime, F::FyPrime});
    };
    const auto interaction = [&] {
        plus({F::Fc, F::Alpha, F::AlphaPrime, F::Beta, F::BetaPrime, F::Fy});
        minus({F::FcPrime, F::FyPrime});
    };
    switch (model) {
        case EM0:
            plus({F::U, F::Fc, F::Fy, F::P1, F::P5});
            minus({F::UPrime, F::FcPrime, F::FyPrime, F::P2, F::P6});
            break;
        case CP4:
        case OO4:
        case PO4:
        case KV4:
            // The signs must be settled before the comparison with 1: a U of -3 becomes 3 and is
            // kept, whereas tested as typed it would count as 1 or less and be cleared. A U of 0.8
            // or -0.8 ends as 0.
            plus({F::Alpha, F::AlphaPrime, F::U, F::UPrime});
            if (f[F::U] <= 1) f[F::U] = 0;
            if (f[F::UPrime] <= 1) f[F::UPrime] = 0;
            skeleton();
            break;
        case SD4:
        case SD5:
        case EL4:
            plus({F::U});
            // U' is a force on the negative side here, unlike the positive U' of CP4 and its
            // neighbours; the acceptance tests compare it with a negative Fy'.
            minus({F::UPrime});
            skeleton();
            break;
        case EL0:
        case EL1:
        case ET1:
        case EC1:
        case EFL: skeleton(); break;
        case AE1:
        case AS1:
        case AS2:
            plus({F::Alpha, F::AlphaPrime, F::Fy});
            minus({F::FyPrime});
            break;
        case AF1: interaction(); break;
        // AM1 differs from AM2 only by this extra sign, then shares the rest.
        case AM1: minus({F::P2}); [[fallthrough]];
        case AM2:
            plus({F::Gamma});
            minus({F::GammaPrime});
            interaction();
            break;
        case RO4:
            plus({F::U, F::UPrime, F::Fy, F::Alpha, F::AlphaPrime});
            minus({F::FyPrime});
            break;
        case LY2:
        case LY3:
            plus({F::Alpha, F::AlphaPrime, F::U, F::UPrime, F::Fy});
            minus({F::FyPrime});
            break;
        case STB: plus({F::Fy, F::Alpha, F::Beta}); break;
        case SSB: plus({F::U, F::UPrime, F::Fy, F::Alpha, F::Beta}); break;
        // KV1 reads BS4's factors B after yield as magnitudes: a β typed negative would be used as positive.
        case BS4:
            plus({F::Fy, F::Fc, F::U, F::Gamma, F::Alpha, F::AlphaPrime, F::Beta, F::BetaPrime});
            minus({F::FyPrime, F::FcPrime});
            break;
        case ES2:
            plus({F::Fc, F::U, F::Gamma, F::Alpha, F::AlphaPrime});
            minus({F::FcPrime});
            break;
        case AC2:
            // The sides are mirrored for this model: Fc is the negative one and Fc' the positive
            // one.
            minus({F::Fc});
            plus({F::FcPrime, F::Alpha, F::AlphaPrime, F::Fy, F::U, F::UPrime, F::Gamma, F::GammaPrime, F::P1, F::P2});
            break;
        case BD3:
        case BD4:
            plus({F::Fc, F::Fy, F::U, F::Alpha, F::AlphaPrime});
            minus({F::Gamma});
            break;
        case SGA: plus({F::AlphaPrime}); [[fallthrough]];
        case SG3: plus({F::Alpha, F::Fc, F::FcPrime, F::Fy, F::FyPrime}); break;
        case SHD: plus({F::Fc, F::Fy, F::P1}); break;
        case SRO: plus({F::Fc, F::Alpha, F::Beta, F::Fy, F::FyPrime, F::P1}); break;
        case SBC:
            plus({F::Fy, F::FyPrime, F::Alpha});
            minus({F::Beta});
            break;
        case WP5:
            // p2 (P2) is a positive factor like p3: its range rule takes it into [0.2, 1], as KV1 does.
            plus({F::Fy, F::UPrime, F::Alpha, F::AlphaPrime, F::Beta, F::BetaPrime, F::GammaPrime, F::P2, F::P3});
            minus({F::U, F::Gamma});
            break;
        case EF1:
        case EF2: plus({F::Fy, F::FyPrime, F::Alpha}); break;
        case VED:
            plus({F::Fc, F::Fy, F::Alpha, F::AlphaPrime, F::BetaPrime, F::Gamma, F::GammaPrime, F::P1, F::P3});
            break;
        case VH1:
            plus({F::U, F::UPrime, F::FcPrime, F::FyPrime, F::Alpha, F::Fy, F::AlphaPrime, F::Beta, F::BetaPrime, F::P4,
                  F::P2, F::P6});
            break;
        case VH2:
            plus({F::U, F::UPrime, F::FcPrime, F::FyPrime, F::Alpha, F::Fy, F::BetaPrime, F::P4, F::P2, F::P6});
            break;
        case VH3: plus({F::U, F::UPrime, F::FcPrime, F::FyPrime, F::Alpha, F::BetaPrime, F::P4, F::P2, F::P6}); break;
        default:
            // These ranges follow the order of the HdModel enumerators, so a model inserted
            // between two bounds joins the group. A model matched by no case and no range keeps
            // its signs as typed.
            if ((model >= BL2 && model <= CP3) || model == CP7 || model == OO3 || model == PO3 ||
                (model >= SB2 && model <= KV3) || (model >= KV7 && model <= ST3)) {
                skeleton();
            }
            break;
    }
}

// Stage 4, for a record that is not deficient.
bool Accepted(HdModel model, Flags<HdRecordFlag> flags, const HdFieldValues& f) {
    // The comparisons below rely on the signs set before: a larger force on the negative side is
    // the smaller number.
    const float fc = f[F::Fc], fcPrime = f[F::FcPrime], fy = f[F::Fy], fyPrime = f[F::FyPrime];
    const float u = f[F::U], uPrime = f[F::UPrime];
    if (IsOneOf(model, DTN, SD4, SD5) && (fc == 0 || fcPrime == 0)) return false;
    // One yielding side is enough for these models; the group below needs both.
    if (IsOneOf(model, OO3, OO4, SL2, SL3, EL2, EL3, KV3, KV7, EL4) && fy == 0 && fyPrime == 0) return false;
    const bool bothYield = (model >= BL2 && model <= CP7) || IsOneOf(model, PO3, PO4, SB2, KV4) ||
                           (model >= RO3 && model <= AM2) || (model >= RO4 && model <= AS2) || model == BS4;
    if (bothYield && (fy == 0 || fyPrime == 0)) return false;
    if (IsOneOf(model, AM1, AM2)) {
        // The axial limits have fixed signs by now, Gamma positive and Gamma' negative, but U and
        // U' keep the sign typed.
        const float nc = f[F::Gamma], nt = f[F::GammaPrime];
        if (!BalanceInsideAxialRange(u, nt, nc) || !BalanceInsideAxialRange(uPrime, nt, nc)) return false;
    }
    if (IsOneOf(model, AF1, AM1, AM2) && flags.Has(HasCrackPoint)) {
        // Cracking is given for both sides or for neither: Fc = 30 with Fc' = 0 is refused.
        if ((fc == 0) != (fcPrime == 0)) return false;
        if (!CrackInsideYield(model, fc, fy) || !CrackInsideYield(model, fcPrime, fyPrime)) return false;
    }
    const bool crackInside = (model >= TL3 && model <= CP7 && model != CP2) ||
                             IsOneOf(model, OO3, OO4, PO3, PO4, SL3) || (model >= EL3 && model <= KV7) ||
                             IsOneOf(model, RO3, ST3, SD4, SD5, EL4);
    // A side with no yield force is skipped. With Fy = 100, an Fc of 60 passes and 100 is refused;
    // with Fy' = -100, an Fc' of -120 is refused too.
    if (crackInside && ((fy != 0 && fc >= fy) || (fyPrime != 0 && fcPrime <= fyPrime))) return false;
    // A zero ultimate force switches this test off for its side: Fy = 100 passes with U = 0 but
    // not with U = 100.
    if (IsOneOf(model, SD4, SD5, EL4) &&
        ((fy != 0 && u != 0 && fy >= u) || (fyPrime != 0 && uPrime != 0 && fyPrime <= uPrime))) {
        return false;
    }
    // The ultimate force of EL4 is written for both sides, and a side that yields needs one beyond its yield force:
    // KV1 refuses a record whose ultimate force is left 0 there.
    if (model == EL4 && ((fy != 0 && u <= fy) || (fyPrime != 0 && uPrime >= fyPrime))) return false;
    return true;
}

}  // namespace

SanitiseBits SanitiseHdFields(HdModel model, Flags<HdRecordFlag> flags, HdFieldValues& fields, UnitPair units,
                              std::string* damperFault) {
    SanitiseBits bits;
    // A deficient record skips the stiffness and acceptance tests, yet its signs and ranges are
    // still repaired.
    const bool deficient = flags.Has(Deficient);
    // KV1 reads the numbers after the model code as magnitudes, EF2's K0 among them; VED and the rubber models store
    // no K0. A sign changed is a value replaced, and reported as one; a ratio that only says "none" (CP4's U of 1
    // or less, as 0) is not.
    const HdFieldValues typed = fields;
    if (model != VED && !IsRubber(model)) fields[F::K0] = std::fabs(fields[F::K0]);
    MakeSigns(model, fields);
    // Only an exact change of sign counts: K0 from -500 to 500 sets the bit, a U cleared from 0.8
    // to 0 does not.
    for (std::size_t k = 0; k < typed.values.size(); ++k) {
        if (fields.values[k] != typed.values[k] && fields.values[k] == -typed.values[k]) bits.Set(B::Replaced);
    }
    if (fields[F::K0] == 0 && !deficient && !IsOneOf(model, EF1, EF2, VED) && !IsRubber(model)) {
        bits.Set(B::NoStiffness);
    }
    if (!deficient && !Accepted(model, flags, fields)) bits.Set(B::NotAccepted);
    // The object holds references to the entries and the bits, so both passes write straight into
    // them. The replacement bit chosen last and the first fault text carry over from the first
    // pass to the second.
    Rules rules(fields, bits, B::Replaced);
    FirstPass(model, flags, rules, ExactFactor(kStressDimension, kNewtonMillimetre, units));
    SecondPass(model, rules);
    // A given string is overwritten even when no fault was named, so text from an earlier call
    // cannot linger.
    if (damperFault) *damperFault = rules.Fault();
    return bits;
}

// The heading is written even when no bit is set, so an empty result cannot be used as the sign of
// clean data; test the bits instead.
std::string SanitiseReport(HdModel model, SanitiseBits bits, std::string_view damperFault) {
    std::string text = "The data is found:";
    if (bits.Has(B::NoStiffness)) text += "\nInvalid stiffness K0!";
    if (bits.Has(B::DamperParameter)) {
        text += "\nInvalid parameter for damping model!";
        if (!damperFault.empty()) text += fmt::format(" ({})", damperFault);
    }
    if (bits.Has(B::NotAccepted)) text += "\nData not accepted!";
    if (IsOneOf(model, STB, SSB)) {
        if (bits.Has(B::EulerRatio)) text += "\nParameter nE out of range!";
        if (bits.Has(B::BucklingRatio)) text += "\nParameter nc out of range!";
    }
    // Both replacement bits share one line, which appears once even if both are set.
    if (bits.HasAny({B::Replaced, B::ReplacedSecond})) text += "\nSome improper parameter and replaced!";
    return text;
}

}  // namespace kovra::app
