/*
 * Puts starting values into the shared set of U-type entries when one model replaces another. A
 * switch on the new model does the work: small helpers write the groups of factors that several
 * models have in common, and the case then adds its own entries. The entries are one flat array
 * that models reuse with different meanings, so whatever a case does not write is carried over
 * from the model before. Some cases also read or change the flag byte, and defaults that go
 * through the conversion lambdas are stored in the model's units. The former model matters just to
 * EF1 and EF2.
 */
#include "formats/hd/hd_defaults.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace kovra {
namespace {

using F = HdField;
using enum HdModel;

// Writes the pairs in list order, so a field given twice would end with the later value. The index
// goes through a checked at(): HdField::Derived equals the size of the array and would throw
// std::out_of_range.
void Set(HdFieldValues& fields, std::initializer_list<std::pair<F, float>> values) {
    for (const auto& [field, value] : values) fields[field] = value;
}

// Keeps the magnitude of a carried-over entry and corrects just its sign: -75 becomes 75, and 75
// stays.
void NonNegative(HdFieldValues& fields, F field) {
    fields[field] = std::fabs(fields[field]);
}
// The counterpart for the negative side: 75 becomes -75, and -75 stays. Zero turns into -0.0,
// which still compares equal to 0.
void NonPositive(HdFieldValues& fields, F field) {
    fields[field] = -std::fabs(fields[field]);
}

// The skeleton factors that most of the bilinear and trilinear models start from.
void SkeletonFactors(HdFieldValues& fields) {
    // K0 and the strengths are not touched, so a change between two models that call this keeps
    // them while the factors go back to these values.
    Set(fields, {{F::Alpha, 0.1F}, {F::AlphaPrime, 0.1F}, {F::Beta, 0.001F}, {F::BetaPrime, 0.001F}});
}
// The ultimate group of the quadrilinear models.
void UltimateGroup(HdFieldValues& fields) {
    // Alpha and AlphaPrime are absent from the group and are inherited. After a change from TL3 to
    // CP4, an Alpha of 0.1 stays 0.1 while Beta goes from 0.001 to -0.1.
    Set(fields,
        {{F::U, 3}, {F::UPrime, 3}, {F::Gamma, 0}, {F::GammaPrime, 0}, {F::Beta, -0.1F}, {F::BetaPrime, -0.1F}});
}

// SGA's side shear, a bit that other models read otherwise.
constexpr HdRecordFlag sideShear = HdRecordFlag::SoilSlip;

/// SHD, SRO: the reference force follows from a strain, unless the entry of the ratios is chosen.
bool WithStrainInput(Flags<HdRecordFlag> flags) {
    // The ratio choice wins when both bits are set: StrainInput alone gives true, StrainInput with
    // YieldRatioGiven gives false.
    return flags.Has(HdRecordFlag::StrainInput) && !flags.Has(HdRecordFlag::YieldRatioGiven);
}

}  // namespace

// Edits `fields` and `flags` in place. The flag byte has to be in its current state before the
// call, because SGA, SHD and SRO choose their values by it. AF1, AM1, AM2 and VED change bits; the
// other cases leave the byte as it came.
void ApplyModelDefaults(HdModel to, HdModel from, HdFieldValues& fields, Flags<HdRecordFlag>& flags, UnitPair units) {
    // Takes the value as given in newtons and, unless another length is named, in millimetres.
    // Numbers that a case writes directly do not pass through here and are the same in whatever
    // units the model has.
    const auto given = [units](double value, UnitDimension dimension, std::int32_t length = kMillimetre) {
        return ConvertedExactly(value, dimension, {kNewton, length}, units);
    };
    // The names below fix both the dimension and the source unit, so a case that adds a default
    // has to pick the one its number is written in: 50000 mm² and 500 cm² are the same area but
    // need different lambdas.
    const auto newtons = [&](double value) { return given(value, kForceDimension); };
    const auto newtonsPerSquareMillimetre = [&](double value) { return given(value, kStressDimension); };
    const auto millimetres = [&](double value) { return given(value, kLengthDimension); };
    const auto squareMillimetres = [&](double value) { return given(value, kAreaDimension); };
    const auto centimetres = [&](double value) { return given(value, kLengthDimension, kCentimetre); };
    const auto squareCentimetres = [&](double value) { return given(value, kAreaDimension, kCentimetre); };
    switch (to) {
        case EL0:
            // EL0 shows Fc and Fc' as its gap limits d0 and d0', one for each direction. What was
            // there before keeps its size and gets the sign of its side.
            NonNegative(fields, F::Fc);
            NonPositive(fields, F::FcPrime);
            Set(fields, {{F::Alpha, 0}, {F::AlphaPrime, 1}});
            break;
        case EM0:
            // Here the gap limits are U and U', so these two keep their size, while the strengths
            // in Fc to FyPrime are overwritten below.
            NonNegative(fields, F::U);
            NonPositive(fields, F::UPrime);
            Set(fields, {{F::Fc, 100},
                         {F::FcPrime, -100},
                         {F::Fy, 200},
                         {F::FyPrime, -200},
                         {F::Alpha, 1},
                         {F::AlphaPrime, 1},
                         {F::Beta, 2},
                         {F::BetaPrime, 2},
                         {F::Gamma, 4},
                         {F::GammaPrime, 4},
                         {F::P1, 0},
                         {F::P2, 0},
                         {F::P3, 0},
                         {F::P4, 0},
                         {F::P5, 0},
                         {F::P6, 0},
                         {F::P7, 0},
                         {F::P8, 0}});
            break;
        case EL1:
        // K0 is the sole entry of these two models, and it is carried over.
        case ET1: break;
        case EC1: NonNegative(fields, F::Alpha); break;
        case BL2:
        case CL2:
            SkeletonFactors(fields);
            fields[F::P1] = 0;
            break;
        case TL3:
        case DTN:
        case OO3:
        case PO3:
        case EL2:
        case EL3: SkeletonFactors(fields); break;
        case SL2:
        case SL3:
            SkeletonFactors(fields);
            fields[F::P3] = 0.5F;
            break;
        case DT3:
            SkeletonFactors(fields);
            fields[F::P1] = 0.5F;
            break;
        case DT7:
            SkeletonFactors(fields);
            Set(fields, {{F::P1, 0}, {F::P2, 0}});
            break;
        case CP2:
        case CP3:
            SkeletonFactors(fields);
            Set(fields, {{F::P1, 0}, {F::P2, 1}});
            break;
        case CP7:
            SkeletonFactors(fields);
            Set(fields, {{F::P1, 0}, {F::P2, 1}, {F::P3, 0.5F}});
            break;
        case SB2:
            // P1 is not an entry of SB2, so what the former model left in it stays in the array.
            SkeletonFactors(fields);
            Set(fields, {{F::P2, 1}, {F::P3, 0.5F}});
            break;
        case KV3:
            SkeletonFactors(fields);
            Set(fields, {{F::P1, 0}, {F::P3, 0.05F}});
            break;
        case KV7:
            SkeletonFactors(fields);
            // KV7 reuses U, U', Gamma and Gamma' for four separate quantities, labelled e, m, d
            // and l. They need values of their own, since numbers left by an ultimate group, such
            // as 3 and 0, would mean something else here.
            Set(fields, {{F::P1, 0},
                         {F::P2, 2},
                         {F::P3, 0},
                         {F::U, 0.1F},
                         {F::UPrime, 0.5F},
                         {F::Gamma, 0.2F},
                         {F::GammaPrime, 0.5F}});
            break;
        case ST3:
            SkeletonFactors(fields);
            Set(fields, {{F::P1, 2}, {F::P2, 0}, {F::P3, 0.75F}});
            break;
        case CP4:
            UltimateGroup(fields);
            Set(fields, {{F::P1, 0}, {F::P2, 1}});
            break;
        case OO4:
        case PO4: UltimateGroup(fields); break;
        case KV4:
            UltimateGroup(fields);
            Set(fields, {{F::P1, 2}, {F::P2, 0.5F}, {F::P3, 0.5F}});
            break;
        case RO2:
        case RO3:
            Set(fields, {{F::Alpha, 0.2F},
                         {F::AlphaPrime, 0.2F},
                         {F::Beta, 0.01F},
                         {F::BetaPrime, 0.01F},
                         {F::P1, 0},
                         {F::P2, 8},
                         {F::P3, 0.98F}});
            break;
        case SD4:
        case SD5:
            // P4 is the one default on which the two models differ, 0.5 for SD4 and 0.9 for SD5.
            // The strengths, Alpha and AlphaPrime are carried over.
            Set(fields, {{F::U, 0},
                         {F::UPrime, 0},
                         {F::Gamma, 0},
                         {F::GammaPrime, 0},
                         {F::Beta, 0.01F},
                         {F::BetaPrime, 0.01F},
                         {F::P1, 1},
                         {F::P2, 1},
                         {F::P3, 1},
                         {F::P4, to == SD4 ? 0.5F : 0.9F},
                         {F::P5, 0.5F},
                         {F::P6, 0.5F}});
            break;
        case AF1:
            Set(fields, {{F::U, 0.1F},
                         {F::UPrime, 0},
                         {F::Alpha, 0.16F},
                         {F::AlphaPrime, 0.16F},
                         {F::Beta, 0.001F},
                         {F::BetaPrime, 0.001F},
                         {F::P1, 0.001F}});
            // The bit goes up with the values. A later change to TL3, for one, does not lower it
            // again here.
            flags.Set(HdRecordFlag::HasCrackPoint);
            break;
        case AM1:
        case AM2:
            // Gamma and GammaPrime are Nc and Nt, which have opposite signs: 1500 and -500. The
            // axial values go in as plain numbers, without conversion.
            Set(fields, {{F::Gamma, 1500},
                         {F::GammaPrime, -500},
                         {F::P1, 0.0001F},
                         {F::Alpha, 0.2F},
                         {F::AlphaPrime, 0.2F},
                         {F::Beta, 0.001F},
                         {F::BetaPrime, 0.001F},
                         {F::U, 400},
                         {F::UPrime, 400}});
            flags.Set(HdRecordFlag::HasCrackPoint);
            // Both curve bits are forced, one up and one down, so that a choice made under an
            // earlier model does not survive the switch.
            flags.Set(HdRecordFlag::LinearCurves);
            flags.Clear(HdRecordFlag::LinearAboveBalance);
            break;
        // U and U', labelled Fu and Fu' here, are carried over along with the skeleton entries.
        case EL4: Set(fields, {{F::Gamma, 0.001F}, {F::GammaPrime, 0.001F}}); break;
        case RO4:
            Set(fields, {{F::Alpha, 10},
                         {F::AlphaPrime, 10},
                         {F::Beta, 0.001F},
                         {F::BetaPrime, 0.001F},
                         {F::U, 1.5F},
                         {F::UPrime, 1.5F},
                         {F::P1, 0},
                         {F::Gamma, 30},
                         {F::GammaPrime, 30},
                         {F::P2, 8},
                         {F::P3, 0.98F},
                         {F::P4, 2}});
            break;
        case LY2:
        case LY3:
            Set(fields, {{F::Alpha, 0.001F},
                         {F::AlphaPrime, 0.001F},
                         {F::Beta, 0.01F},
                         {F::BetaPrime, 0.01F},
                         {F::U, 1.5F},
                         {F::UPrime, 1.5F}});
            // Gamma and GammaPrime are entries of LY3 alone; for LY2 they pass through unchanged.
            if (to == LY3) Set(fields, {{F::Gamma, 0.02F}, {F::GammaPrime, 0.02F}});
            break;
        case AE1:
        case AS1:
        case AS2:
            // One set of values serves three models with different entries: AE1 lists neither P1
            // nor P2, AS1 lists P1, and AS2 lists both. An unlisted value merely stays in the
            // shared array.
            Set(fields,
                {{F::Alpha, 0}, {F::AlphaPrime, 0.5F}, {F::Beta, 0}, {F::BetaPrime, 0.001F}, {F::P1, 1}, {F::P2, 2}});
            break;
        case STB:
        case SSB: Set(fields, {{F::Alpha, 80}, {F::AlphaPrime, 1}, {F::Beta, 1}}); break;
        case BS4: Set(fields, {{F::P1, 0}, {F::Beta, 0.001F}, {F::BetaPrime, 0.001F}, {F::Gamma, 0}}); break;
        case ES2: fields[F::Gamma] = 0; break;
        case AC2:
            Set(fields, {{F::Gamma, 4},
                         {F::GammaPrime, 0.5F},
                         {F::U, 10},
                         {F::UPrime, 0},
                         {F::P1, 0},
                         {F::P2, 2},
                         {F::Alpha, 0},
                         {F::AlphaPrime, 0},
                         {F::FcPrime, 0}});
            break;
        case BD3:
        case BD4:
            // The three strengths are given in newtons, so a model in kN gets 9.8, 24.5 and 30.38.
            // The ratios that follow are stored as they stand.
            Set(fields, {{F::Fc, newtons(9800)},
                         {F::Fy, newtons(24500)},
                         {F::U, newtons(30380)},
                         {F::Alpha, 0.4F},
                         {F::Beta, 0.075F},
                         {F::Gamma, -0.175F},
                         {F::P1, 0.25F},
                         {F::P2, 0.75F},
                         {F::P3, 1.04F}});
            // Both models have these three entries under the same labels, but start from different
            // numbers, so a change between BD3 and BD4 resets them.
            if (to == BD4) {
                Set(fields, {{F::AlphaPrime, 0.4F}, {F::BetaPrime, 0.5F}, {F::GammaPrime, 0.75F}});
            } else {
                Set(fields, {{F::AlphaPrime, 1}, {F::BetaPrime, 1}, {F::GammaPrime, 3}});
            }
            break;
        case SG3:
            Set(fields, {{F::Fc, 75},
                         {F::FcPrime, 20},
                         {F::Fy, 100},
                         {F::FyPrime, 0.5F},
                         {F::Alpha, 0.2F},
                         {F::Beta, 0.01F},
                         {F::P1, 0.5F}});
            break;
        case SGA:
            // FcPrime follows the side shear bit as it arrives: 0.25 when it is set and 20 when it
            // is not. A caller that changes the bit afterwards has to deal with FcPrime itself. F0
            // is the one converted value here.
            Set(fields, {{F::Fc, 75},      {F::FcPrime, flags.Has(sideShear) ? 0.25F : 20.0F},
                         {F::Fy, 100},     {F::FyPrime, 0.5F},
                         {F::Alpha, 0.2F}, {F::AlphaPrime, 1},
                         {F::Beta, 0},     {F::BetaPrime, 1},
                         {F::P1, 0.5F},    {F::P2, 0.5F},
                         {F::P3, 0.5F},    {F::P4, 0},
                         {F::U, 1},        {F::UPrime, 1},
                         {F::Gamma, 1},    {F::GammaPrime, 1},
                         {F::Ks, 0.1F},    {F::S1, 1},
                         {F::Sc, 0.65F},   {F::F0, newtonsPerSquareMillimetre(0.1)},
                         {F::N0, 1}});
            break;
        case SHD:
            fields[F::P1] = 0.98F;
            // With strain input Fc keeps its former value. Without it Fy is zeroed, so no strain
            // from an earlier model remains beside the strength.
            if (WithStrainInput(flags)) {
                fields[F::Fy] = 0.002F;
            } else {
                Set(fields, {{F::Fc, 10}, {F::Fy, 0}});
            }
            break;
        case SRO:
            fields[F::P1] = 0.98F;
            // Alpha, Beta and Fc are set in the second branch alone. With strain input they keep
            // what they held, and P1 is the one entry that both branches share.
            if (WithStrainInput(flags)) {
                Set(fields, {{F::Fy, 0.002F}, {F::FyPrime, 0.5F}});
            } else {
                Set(fields, {{F::Alpha, 128}, {F::Beta, 8}, {F::Fc, 10}, {F::Fy, 0}, {F::FyPrime, 0}});
            }
            break;
        case SBC: fields[F::Beta] = -1; break;
        case WP5:
            Set(fields, {{F::Alpha, 0.5F},
                         {F::AlphaPrime, 0.5F},
                         {F::Beta, 0.1F},
                         {F::BetaPrime, 0.75F},
                         {F::U, -1},
                         {F::UPrime, 1},
                         {F::Gamma, -0.5F},
                         {F::GammaPrime, 0.5F},
                         {F::P2, 0.5F},
                         {F::P3, 0.75F}});
            break;
        case EF1:
        case EF2:
            // EF1 and EF2 list the same entries, so a change between the two keeps Alpha and
            // FyPrime. Coming from elsewhere they are reset, since a stiffness factor such as 0.1
            // would otherwise pass for this model's Alpha.
            if (from != EF1 && from != EF2) Set(fields, {{F::Alpha, 2}, {F::FyPrime, 25}});
            // Zero counts as not entered. Both values are filled before the check below, where a
            // K0 of 0 would make the product 0.
            if (fields[F::K0] == 0) fields[F::K0] = 2;
            if (fields[F::Fy] == 0) fields[F::Fy] = 100;
            if (to == EF1) {
                const float alpha = fields[F::Alpha];
                // The product of K0 and Vy is a lower bound for Fy when Alpha is above 1, and an
                // upper bound when Alpha lies between 0 and 1. The starting values give 25 · 2 =
                // 50, so an Fy of 100 stays. With K0 = 10 the product is 250 and Fy becomes 500.
                // With Alpha = 0.5 and a product of 50, an Fy of 100 drops to 25. An Alpha of
                // exactly 1, or of 0 and below, brings no correction.
                const float linear = fields[F::FyPrime] * fields[F::K0];
                if (alpha > 1 && linear > fields[F::Fy]) fields[F::Fy] = 2 * linear;
                if (alpha > 0 && alpha < 1 && linear < fields[F::Fy]) fields[F::Fy] = 0.5F * linear;
            }
            break;
        // AlphaPrime becomes one centimetre in the model's length unit, 10 in mm or 0.01 in m,
        // which ties the power law to a fixed length whatever the units. K0 is carried over.
        case EFL: Set(fields, {{F::Alpha, 0.9F}, {F::Beta, 0.095F}, {F::AlphaPrime, centimetres(1)}}); break;
        case VED:
            // In N and mm the converted entries come to 173.6 for AlphaPrime, 100000 for the area
            // in Gamma and 1000 for the length in GammaPrime.
            Set(fields, {{F::Fc, 0.5F},
                         {F::Fy, 4},
                         {F::Alpha, 0},
                         {F::AlphaPrime, newtons(173.6)},
                         {F::BetaPrime, 0.4415F},
                         {F::Gamma, squareCentimetres(1000)},
                         {F::GammaPrime, centimetres(100)},
                         {F::P1, 0},
                         {F::P2, 0},
                         {F::P3, 0}});
            flags.Clear(HdRecordFlag::CrackDuctility);  // VED: the bit of "input temperature"
            break;
        case VH1:
            // P1 to P3 and P5 to P7 are two sets of A, B and C. In both, A + C = 1: 0.74 + 0.26
            // and 0.8 + 0.2. A change to one number of a pair calls for a change to the other.
            Set(fields, {{F::U, squareMillimetres(50000)},
                         {F::UPrime, millimetres(25)},
                         {F::FcPrime, newtonsPerSquareMillimetre(0.32)},
                         {F::Fy, 0.35F},
                         {F::FyPrime, 0.38F},
                         {F::Alpha, 0.001F},
                         {F::AlphaPrime, 0},
                         {F::Beta, 1.2F},
                         {F::BetaPrime, 0},
                         {F::P1, 0.74F},
                         {F::P2, 5},
                         {F::P3, 0.26F},
                         {F::P4, 0},
                         {F::P5, 0.8F},
                         {F::P6, 2},
                         {F::P7, 0.2F}});
            break;
        case VH2:
            // A + C = 1 holds here too, with a negative A: -2.5 + 3.5 and -3 + 4. Fy is converted
            // as a stress in this model, whereas VH1 stores a bare 0.35 in it.
            Set(fields, {{F::U, squareMillimetres(50000)},
                         {F::UPrime, millimetres(25)},
                         {F::FcPrime, newtonsPerSquareMillimetre(3.3)},
                         {F::Fy, newtonsPerSquareMillimetre(0.1)},
                         {F::FyPrime, 0.66F},
                         {F::Alpha, 0.005F},
                         {F::BetaPrime, 0},
                         {F::P1, -2.5F},
                         {F::P2, 0.4F},
                         {F::P3, 3.5F},
                         {F::P4, 0},
                         {F::P5, -3},
                         {F::P6, 0.8F},
                         {F::P7, 4}});
            break;
        case VH3:
            // Fy is not an entry of VH3 and keeps its value. The second set also sums to one, 0.85
            // + 0.15.
            Set(fields, {{F::U, squareMillimetres(50000)},
                         {F::UPrime, millimetres(25)},
                         {F::FcPrime, newtonsPerSquareMillimetre(0.052)},
                         {F::FyPrime, 0.25F},
                         {F::Alpha, 0.001F},
                         {F::BetaPrime, 0},
                         // A3 + C3 = 1, as the law of the small inner loops asks.
                         {F::P1, 1},
                         {F::P2, 0.5F},
                         {F::P3, 0},
                         {F::P4, 0},
                         {F::P5, 0.85F},
                         {F::P6, 0.35F},
                         {F::P7, 0.15F}});
            break;
        // A model without a case takes over the entries and the flags as they are.
        default: break;
    }
}

}  // namespace kovra
