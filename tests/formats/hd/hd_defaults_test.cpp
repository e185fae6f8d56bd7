/*
 * Checks the values that ApplyModelDefaults puts into the fields of a record when a model is
 * chosen. The call takes the new model, the one before it, the fields, the flags and the unit
 * system; it changes fields and flags in place, and what they already hold can steer the result.
 * Several tests therefore pass the same fields through a chain of calls, where the order matters,
 * while the table of units and the sweep over the models start afresh for each case.
 */
#include "formats/hd/hd_defaults.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/unit_pairs.h"

namespace kovra {
namespace {

using F = HdField;
using enum HdModel;

// Gives every field the same recognisable value, so that a field the defaults leave alone can be
// told from one they set.
HdFieldValues Filled(float value) {
    HdFieldValues fields;
    fields.values.fill(value);
    return fields;
}

TEST(HdDefaults, ConvertTheGivenUnitsToTheModels) {
    HdFieldValues fields = Filled(7);
    Flags<HdRecordFlag> flags{};
    // BD3's forces are given in newtons: 24,500 N becomes 24.5 in kilonewtons. GammaPrime comes
    // out as a plain 3.
    ApplyModelDefaults(BD3, CP3, fields, flags, kKilonewtonMetre);
    EXPECT_FLOAT_EQ(fields[F::Fc], 9.8F);
    EXPECT_FLOAT_EQ(fields[F::Fy], 24.5F);
    EXPECT_FLOAT_EQ(fields[F::U], 30.38F);
    EXPECT_FLOAT_EQ(fields[F::GammaPrime], 3);
    EXPECT_FLOAT_EQ(fields[F::K0], 7);  // not named: kept

    // The fields still hold BD3's values here; the new model must overwrite those it has defaults
    // for. In millimetres 1,000 cm² is 1,000 · 100 = 100,000.
    ApplyModelDefaults(VED, CP3, fields, flags, kNewtonMillimetre);
    EXPECT_FLOAT_EQ(fields[F::AlphaPrime], 173.6F);
    EXPECT_FLOAT_EQ(fields[F::Gamma], 100000);  // 1,000 cm²
    EXPECT_FLOAT_EQ(fields[F::GammaPrime], 1000);

    ApplyModelDefaults(SGA, CP3, fields, flags, kKilonewtonMetre);
    EXPECT_FLOAT_EQ(fields[F::F0], 100);  // 0.1 N/mm² in kN/m²
    EXPECT_FLOAT_EQ(fields[F::FcPrime], 20);
    // The flag is an input: with the same model and units, it alone turns the default of FcPrime
    // from 20 into 0.25.
    flags.Set(HdRecordFlag::SoilSlip);
    ApplyModelDefaults(SGA, CP3, fields, flags, kKilonewtonMetre);
    EXPECT_FLOAT_EQ(fields[F::FcPrime], 0.25F);

    ApplyModelDefaults(VH1, CP3, fields, flags, kKilonewtonMetre);
    EXPECT_FLOAT_EQ(fields[F::U], 0.05F);  // 50,000 mm²
    EXPECT_FLOAT_EQ(fields[F::UPrime], 0.025F);
    EXPECT_FLOAT_EQ(fields[F::FcPrime], 320);  // 0.32 N/mm²
    ApplyModelDefaults(EFL, CP3, fields, flags, kKilonewtonMetre);
    EXPECT_FLOAT_EQ(fields[F::AlphaPrime], 0.01F);  // 1 cm
}

// A default given in N, mm, cm or N/mm² is its decimal in the model's units, to the nearest float: 0.1 N/mm² is
// 100 kN/m², not the 99.999992 that a product of the tables' float ratios makes of it.
TEST(HdDefaults, AreTheirDecimalsInEveryUnitSystem) {
    // The expected numbers are worked out by hand from the value in the remark. For example, 0.1
    // N/mm² is 10 N/cm², so 0.01 in kilonewtons and centimetres; in tons it is the 100 kN/m²
    // divided by 9.8.
    const test::DecimalInUnits<HdModel, F> cases[]{
        {SGA, F::F0, kKilonewtonMetre, 100},                      // 0.1 N/mm²
        {SGA, F::F0, test::kKilonewtonCentimetre, 0.01},          //
        {SGA, F::F0, test::kTonMetre, 100 / 9.8},                 //
        {VH1, F::U, kKilonewtonMetre, 0.05},                      // 50,000 mm²
        {VH1, F::U, test::kKilonewtonCentimetre, 500},            //
        {VH1, F::UPrime, test::kKilonewtonCentimetre, 2.5},       // 25 mm
        {VH1, F::FcPrime, kKilonewtonMetre, 320},                 // 0.32 N/mm²
        {VH1, F::FcPrime, test::kNewtonMetre, 320000},            //
        {VH1, F::FcPrime, test::kTonMetre, 320 / 9.8},            //
        {VH2, F::FcPrime, test::kKilonewtonCentimetre, 0.33},     // 3.3 N/mm²
        {VH2, F::FcPrime, kKilonewtonMetre, 3300},                //
        {VH2, F::Fy, test::kNewtonMetre, 100000},                 // 0.1 N/mm²
        {VH3, F::FcPrime, kKilonewtonMetre, 52},                  // 0.052 N/mm²
        {BD3, F::Fy, kKilonewtonMetre, 24.5},                     // 24,500 N
        {BD4, F::U, test::kKilonewtonMillimetre, 30.38},          // 30,380 N
        {VED, F::AlphaPrime, kKilonewtonMetre, 0.1736},           // 173.6 N
        {VED, F::Gamma, kKilonewtonMetre, 0.1},                   // 1,000 cm²
        {VED, F::Gamma, kNewtonMillimetre, 100000},               //
        {VED, F::GammaPrime, test::kKilonewtonMillimetre, 1000},  // 100 cm
        {EFL, F::AlphaPrime, kNewtonMillimetre, 10},              // 1 cm
    };
    for (const auto& c : cases) {
        // Fresh fields and flags for each case keep a value of the case before from passing for a
        // default.
        HdFieldValues fields{};
        Flags<HdRecordFlag> flags{};
        ApplyModelDefaults(c.kind, CP3, fields, flags, c.units);
        EXPECT_TRUE(test::IsTheDecimal(fields[c.field], c.expected, c.units))
            << HdModelCatalogue[IndexOf(c.kind)].code << " field " << static_cast<int>(c.field);
    }
}

TEST(HdDefaults, FollowTheSignAndFlagRules) {
    // A negative start shows the sign rules: Fc is turned to 3, while FcPrime stays at -3.
    HdFieldValues fields = Filled(-3);
    Flags<HdRecordFlag> flags{};
    ApplyModelDefaults(EL0, CP3, fields, flags, kKilonewtonMetre);
    EXPECT_EQ(fields[F::Fc], 3);
    EXPECT_EQ(fields[F::FcPrime], -3);
    EXPECT_EQ(fields[F::Alpha], 0);
    EXPECT_EQ(fields[F::AlphaPrime], 1);

    // Started from 5 instead, EM0 must clear P1 to P8 and make UPrime negative.
    fields = Filled(5);
    ApplyModelDefaults(EM0, CP3, fields, flags, kKilonewtonMetre);
    for (F p : {F::P1, F::P2, F::P3, F::P4, F::P5, F::P6, F::P7, F::P8}) EXPECT_EQ(fields[p], 0);
    EXPECT_EQ(fields[F::UPrime], -5);

    ApplyModelDefaults(AM1, CP3, fields, flags, kKilonewtonMetre);
    // Flags are an output too: AM1 switches on two of them by itself and leaves the third off.
    EXPECT_TRUE(flags.Has(HdRecordFlag::HasCrackPoint));
    EXPECT_TRUE(flags.Has(HdRecordFlag::LinearCurves));
    EXPECT_FALSE(flags.Has(HdRecordFlag::LinearAboveBalance));

    // SRO without strain input, then with it.
    flags = {};
    ApplyModelDefaults(SRO, CP3, fields, flags, kKilonewtonMetre);
    EXPECT_EQ(fields[F::Alpha], 128);
    EXPECT_EQ(fields[F::FyPrime], 0);
    // Set by the caller before the call, this flag makes SRO fill Fy and FyPrime with its strain
    // defaults; without it FyPrime was 0.
    flags.Set(HdRecordFlag::StrainInput);
    ApplyModelDefaults(SRO, CP3, fields, flags, kKilonewtonMetre);
    EXPECT_FLOAT_EQ(fields[F::Fy], 0.002F);
    EXPECT_FLOAT_EQ(fields[F::FyPrime], 0.5F);
}

// Coming from another model, EF1 gets α = 2 and Vy = 25. Above α = 1 its Fy lies over the linear force K0·Vy,
// below it under that force.
TEST(HdDefaults, KeepTheDampingForceAboveItsLinearPart) {
    // With all fields zero, what is read after the first call can only come from the defaults.
    HdFieldValues fields{};
    Flags<HdRecordFlag> flags{};
    ApplyModelDefaults(EF1, CP3, fields, flags, kKilonewtonMetre);
    EXPECT_EQ(fields[F::Alpha], 2);
    EXPECT_EQ(fields[F::FyPrime], 25);
    EXPECT_EQ(fields[F::K0], 2);
    EXPECT_EQ(fields[F::Fy], 100);  // 25·2 is below 100
    // The linear force is now 10 · 25 = 250, which the old Fy of 100 no longer exceeds. Fy is
    // raised to twice that force, 500.
    fields[F::K0] = 10;
    ApplyModelDefaults(EF1, EF2, fields, flags, kKilonewtonMetre);
    EXPECT_EQ(fields[F::Fy], 500);
    fields[F::Alpha] = 0.5F;
    // Here the model before is EF1 itself, so the α of 0.5 just set is kept and not put back to 2.
    // The Fy of 500 now lies on the wrong side of 250 and is replaced.
    ApplyModelDefaults(EF1, EF1, fields, flags, kKilonewtonMetre);
    EXPECT_EQ(fields[F::Fy], 125);  // below α = 1 it lies under K0·Vy = 250: half of that
    EXPECT_EQ(fields[F::FyPrime], 25);
}

TEST(HdDefaults, GiveEveryModelFiniteValues) {
    // Runs over the codes from EL0 to VH3, both included, and so relies on the models between them
    // being numbered without gaps.
    for (std::size_t code = IndexOf(EL0); code <= IndexOf(VH3); ++code) {
        // Zero fields are the hardest start: a default that divided by a stiffness or force not
        // yet given would come out infinite or not a number.
        HdFieldValues fields{};
        Flags<HdRecordFlag> flags{};
        ApplyModelDefaults(static_cast<HdModel>(code), CP3, fields, flags, kNewtonMillimetre);
        for (float value : fields.values) EXPECT_TRUE(std::isfinite(value)) << HdModelCatalogue[code].code;
    }
}

}  // namespace
}  // namespace kovra
