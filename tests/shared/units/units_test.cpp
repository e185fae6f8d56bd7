/*
 * Checks that quantities keep their physical meaning when material tables, sections and HD records
 * move between unit systems. Three questions recur: whether each word gets the factor of its own
 * dimension, whether ratios and angles stay as they are, and whether a typed value comes back
 * unchanged. Factor tests compare through Close with a small relative tolerance, while the tests
 * of typed values demand exact float equality. The HD tests mostly fill a record with ones, so
 * that after a conversion each word shows the factor applied to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "formats/hd/damper_models.h"
#include "shared/units/exact_scale.h"
#include "shared/units/material_constants.h"
#include "shared/units/unit_conversion.h"
#include "shared/units/unit_text.h"

namespace kovra {
namespace {

constexpr UnitPair kTonCentimetre{6, kCentimetre};

// The tolerance is relative, two millionths of the expected value, which leaves room for a few
// float roundings. An expected 0 therefore needs an exact 0, and a NaN fails because its
// comparison is false.
testing::AssertionResult Close(double value, double expected) {
    if (std::abs(value - expected) <= 2e-6 * std::abs(expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << value << " is not " << expected;
}

/// The floats of a record from a byte offset to its end.
template <typename Record>
std::span<float> FloatsOf(Record& record, std::size_t offset, std::size_t length = sizeof(Record)) {
    // The span looks into the record itself, so writing through it changes the record and a later
    // conversion shows in it. Both offset and length count bytes from the start of the record;
    // length is where the range ends, not its size. From 24 to 40, for example, gives (40 - 24) /
    // 4 = 4 floats.
    return MutableRecordsAt<float>(std::as_writable_bytes(std::span(&record, 1)), offset, (length - offset) / 4);
}

/// A record whose parameters are all 1, so that a conversion leaves its factors in them.
UniaxialHdBuffer HdOfOnes(HdModel model, HdComponent component, Flags<HdRecordFlag> flags = {}) {
    UniaxialHdBuffer hd = UniaxialHdBuffer::Of(model);
    hd.SetComponents(component);
    hd.hdFlags = flags;
    // The fill starts behind the HdRecord header, which keeps the components and flags set above,
    // and ends at the length of this model's record instead of the end of the buffer.
    std::ranges::fill(FloatsOf(hd, sizeof(HdRecord), hd.length), 1.F);
    return hd;
}

// Lengths come out in metres and forces in kilonewtons, so MM gives 0.001 and N gives 0.001 as
// well. A kind that the text does not name stays empty. In "TONF/MM, ft" the millimetre comes
// first and the foot is ignored; (G) counts as a unit but a small g does not.
TEST(UnitText, TakesTheFirstUnitOfEachKind) {
    const ModelHeader header{.gravity = 9.8F};
    const std::tuple<const char*, std::optional<float>, std::optional<float>> cases[] = {
        {": gal", 0.01F, {}},      {"(G)", 9.8F, {}},    {"g", {}, {}}, {"TONF/MM, ft", 0.001F, 9.8F},
        {"Kine N", 0.01F, 0.001F}, {"kip", {}, 4.4452F}, {"", {}, {}},
    };
    for (const auto& [text, length, force] : cases) {
        EXPECT_EQ(ParseUnitText(text, header).length, length) << text;
        EXPECT_EQ(ParseUnitText(text, header).force, force) << text;
    }
}

TEST(MaterialConstants, AreTheSameInEveryUnitEvenAtTheirLimits) {
    // Each row holds strength, Young's modulus and unit weight, with the first two in N/mm² and
    // the weight in kN/m³. The rows at 36 and 48 sit on the edge of a weight class and must still
    // get the lower weight, also when the strength arrives as 36000 or 48000 kN/m².
    const std::array<double, 3> cases[] = {{24, 24683.01, 24},   {36, 28254.99, 24}, {40, 29874.63, 24.5},
                                           {48, 31746.54, 24.5}, {60, 34895.83, 25}, {61, 34900, 25}};
    for (auto [strength, modulus, weight] : cases) {
        EXPECT_TRUE(Close(ConcreteYoungModulus(kNewtonMillimetre, strength), modulus));
        EXPECT_TRUE(Close(ConcreteYoungModulus(kKilonewtonMetre, 1000 * strength), 1000 * modulus));
        EXPECT_TRUE(Close(ConcreteUnitWeight(kKilonewtonMetre, 1000 * strength), weight));
    }
    EXPECT_TRUE(Close(SteelUnitWeight(kKilonewtonMetre), 77));
    // One tonf/cm² is 9.8 kN on 100 mm², which makes 98 N/mm², hence the division.
    EXPECT_TRUE(Close(SteelYoungModulus(kTonCentimetre), 205000.0 / 98));
}

// The table as the program holds it, in the model's units, and as it shows it, in its own: every value of the file
// shows as it was, in every unit system, though a conversion there and back need not give each value back (300 N/mm²
// came back as 299.99997 from kN and m with the float ratios of the unit tables).
TEST(UnitConversion, OfTheMaterialTableShowsItsValuesAsTheyWere) {
    const auto table = std::make_unique<MT_table>();
    table->head = {.materialCount = 2, .rebarCount = 1, .steelShapeCount = 1};
    MaterialRecord& steel = table->materials[0] = {.name = {"S1"}, .youngModulus = 205000, .shearModulus = 78846};
    steel.steel.compression.strength = 300;
    steel.steel.tension.strength = -295;
    steel.steel.shearStrength = 173.2F;
    MaterialRecord& concrete = table->materials[1] = {.name = {"C1"}, .youngModulus = 25500};
    concrete.concrete = {.strength = 32.4F, .tensileStrength = -2.64F};
    table->rebars[0] = {.diameter = 10, .area = 490.9F, .unitWeight = 0.00617F};
    table->steelShapes[0] = {.B = 204, .H = 200, .unitWeight = 0.55566F, .area = 7228, .Ix = 5.03e7F, .Iy = 1.7e6F};
    // Collects the same fields in the same order from either table, so that equal indices below
    // refer to the same quantity.
    const auto values = [](const MT_table& t) {
        return std::vector<float>{t.materials[0].youngModulus,
                                  t.materials[0].shearModulus,
                                  t.materials[0].steel.compression.strength,
                                  t.materials[0].steel.tension.strength,
                                  t.materials[0].steel.shearStrength,
                                  t.materials[1].youngModulus,
                                  t.materials[1].concrete.strength,
                                  t.materials[1].concrete.tensileStrength};
    };

    const UnitPair kipInch{8, 3};
    for (const UnitPair units : {kKilonewtonMetre, UnitPair{kKilonewton, kMillimetre}, kTonCentimetre, kipInch}) {
        SCOPED_TRACE(fmt::format("{} {}", units.ForceName(), units.LengthName()));
        // Each unit system starts from a fresh copy of the file's table, so no rounding carries
        // over from the one before.
        auto held = std::make_unique<MT_table>(*table);
        ConvertMaterialTableExactly(*held, kNewtonMillimetre, units);
        if (units == kKilonewtonMetre) {
            EXPECT_EQ(held->materials[0].steel.compression.strength, 300000);
        }
        // ShownValue gets the factor to the shown units and also the one back. Both come from
        // ExactUnitScale, as the float ratios would not give every value back.
        const double toShown = ExactUnitScale::Between(units, kNewtonMillimetre).Stress();
        const double back = ExactUnitScale::Between(kNewtonMillimetre, units).Stress();
        const std::vector<float> file = values(*table), shown = values(*held);
        for (std::size_t i = 0; i < file.size(); ++i) EXPECT_EQ(ShownValue(shown[i], toShown, back), file[i]) << i;
        const double length = ExactUnitScale::Between(kNewtonMillimetre, units).length;
        // An area takes the square of the length factor. In centimetres the length factor is 0.1,
        // so the area is held as 4.909 and shown with 1 / 0.01.
        EXPECT_EQ(ShownValue(held->rebars[0].area, 1 / (length * length), length * length), 490.9F);
    }
}

TEST(UnitConversion, OfTheMaterialTable) {
    const auto table = std::make_unique<MT_table>();
    table->head = {.materialCount = 2, .rebarCount = 1, .steelShapeCount = 1};
    // The reference points into the table, so the checks below see the converted values without
    // fetching the record again.
    MaterialRecord& steel = table->materials[0] = {.name = {"S1"}, .youngModulus = 2e8F};
    steel.steel.shearStrength = 1e5F;
    MaterialRecord& concrete = table->materials[1] = {.name = {"C1"}};
    concrete.concrete = {.strength = 24000, .peakStrain = 0.002F, .unconfined = {0.2F, 3}};
    table->rebars[0] = {.diameter = 0.013F, .area = 127e-6F, .unitWeight = 0.01F};
    table->steelShapes[0] = {.Ix = 2e-4F, .centroidX = 0.02F};

    // Restricting the call to the rebars must leave the materials alone: the bar area goes from
    // 127e-6 m² to 127 mm², while the steel modulus is still 2e8.
    ConvertMaterialTableUnits(*table, kKilonewtonMetre, kNewtonMillimetre, MaterialList::Rebars);
    EXPECT_TRUE(Close(table->rebars[0].area, 127));
    EXPECT_EQ(steel.youngModulus, 2e8F);
    ConvertMaterialTableUnits(*table, kKilonewtonMetre, kNewtonMillimetre);
    EXPECT_TRUE(Close(steel.youngModulus, 2e5));
    EXPECT_TRUE(Close(steel.steel.shearStrength, 100));
    EXPECT_TRUE(Close(concrete.concrete.strength, 24));
    EXPECT_EQ(concrete.concrete.unconfined.mu, 3);
    // A second moment of area takes the fourth power of the length factor: 2e-4 m⁴ times 1000⁴ is
    // 2e8 mm⁴.
    EXPECT_TRUE(Close(table->steelShapes[0].Ix, 2e8));
    EXPECT_TRUE(Close(table->steelShapes[0].centroidX, 20));
}

TEST(UnitConversion, OfSections) {
    SectionDataBlock block{.sections = std::vector<Section>(2)};
    Section& section = block.sections[0];
    section.pz = block.sections[1].pz = 0.5F;
    // The two sections hold the same pz of 0.5, but with this option it is a ratio and must not be
    // scaled. The first becomes 50 cm, the second stays 0.5.
    block.sections[1].options = SectionOption::PzIsRatio;
    section.EIx = 3;
    section.areas = {{.areaFlags = AreaFlag::Hoops, .hoopSpacing = 0.1F, .dim1 = 0.4F, .x0 = 1, .angle = 30},
                     {.dim1 = 0.2F, .dim3 = 45}};
    section.areas[0].SetShape(AreaShape::Rectangle);
    // The shape decides which dimensions are lengths, so it has to be set before the conversion.
    // For this shape dim1 is scaled and dim3 is not.
    section.areas[1].SetShape(AreaShape::BarCircumference);

    ConvertSectionUnits(block, kKilonewtonMetre, kTonCentimetre);
    EXPECT_TRUE(Close(block.head.stressFactor, 98));
    EXPECT_TRUE(Close(section.pz, 50));
    EXPECT_EQ(block.sections[1].pz, 0.5F);
    // 3 kN·m² are 3e4 kN·cm², and dividing by 9.8 kN per tonf gives the expected stiffness.
    EXPECT_TRUE(Close(section.EIx, 3e4 / 9.8));
    EXPECT_TRUE(Close(section.areas[0].hoopSpacing, 10));
    EXPECT_TRUE(Close(section.areas[0].dim1, 40));
    EXPECT_TRUE(Close(section.areas[0].x0, 100));
    EXPECT_EQ(section.areas[0].angle, 30);
    EXPECT_TRUE(Close(section.areas[1].dim1, 20));
    EXPECT_EQ(section.areas[1].dim3, 45);
}

// A value typed in one pair of units, taken to another and back, is the value typed, and in the other units the
// float of the fewest digits that comes back: 60000 kN is 6122.4492 tonf, whose nearest float back would be
// 60000.004, and 9.80665 m/s² is 980.665 cm/s², not the nearest 980.66504.
TEST(UnitConversion, ATypedValueComesBackThroughOtherUnits) {
    const double force = ExactUnitScale::Between(kKilonewtonMetre, kTonCentimetre).force;
    const double back = ExactUnitScale::Between(kTonCentimetre, kKilonewtonMetre).force;
    const float there = ConvertedValue(60000, force, back);
    // Proves that plain multiplication really misses the typed value here; otherwise the next
    // check would show nothing about ConvertedValue.
    ASSERT_EQ(static_cast<float>(there * back), 60000.004F);
    EXPECT_EQ(ConvertedValue(there, back, force), 60000.0F);
    EXPECT_EQ(ConvertedValue(9.80665F, 100), 980.665F);

    const UnitPair pairs[] = {kKilonewtonMetre, kNewtonMillimetre, {kKilonewton, kMillimetre}, kTonCentimetre, {8, 3}};
    // The loops run 25 ordered pairs, equal units included, with 8 factors, 7 digit values and 5
    // scales, which makes 7000 cases. The digit values are 1, 10, 73, 514, 3601, 25210 and 176473.
    // The count checked at the end guards against loops that quietly shrink.
    int cases = 0;
    for (const UnitPair from : pairs) {
        for (const UnitPair to : pairs) {
            const ExactUnitScale s = ExactUnitScale::Between(from, to);
            const ExactUnitScale b = ExactUnitScale::Between(to, from);
            const std::pair<double, double> factors[] = {{s.force, b.force},
                                                         {s.length, b.length},
                                                         {s.Area(), b.Area()},
                                                         {s.Moment(), b.Moment()},
                                                         {s.Stress(), b.Stress()},
                                                         {s.ForcePerLength(), b.ForcePerLength()},
                                                         {s.ForceTimesArea(), b.ForceTimesArea()},
                                                         {s.SecondMoment(), b.SecondMoment()}};
            for (const auto& [toward, home] : factors) {
                // Values of up to six digits, as typed.
                for (int digits = 1; digits < 1000000; digits = digits * 7 + 3) {
                    for (const double scale : {1e-4, 0.01, 1.0, 100.0, 1e4}) {
                        const float typed = static_cast<float>(digits * scale);
                        ++cases;
                        // The two factors swap places on the way back, since ConvertedValue takes
                        // the factor to apply first and its inverse second.
                        ASSERT_EQ(ConvertedValue(ConvertedValue(typed, toward, home), home, toward), typed)
                            << std::setprecision(9) << typed << " by " << toward;
                    }
                }
            }
        }
    }
    EXPECT_GT(cases, 5000);
}

// A section in millimetres of a model in metres holds 400 mm as the preparation reads it, 400 times the float ratio
// 0.001; in a model in millimetres it is 400 again, where the float ratio from metres, 999.99994, would make it
// 399.99997. A bar area typed in mm² and held in m² by the decimal factor is 126.7 again.
TEST(UnitConversion, AValueGivenInUnitsOfItsOwnIsHeldAsItsReaderTakesIt) {
    const float read = 400 * LengthRatio(kMillimetre, kMetre);
    // Confirms that the float ratios alone lose the 400, so that the exact result below is down to
    // RereadValue.
    ASSERT_EQ(read * LengthRatio(kMetre, kMillimetre), 399.99997F);
    EXPECT_EQ(RereadValue(read, {LengthRatio(kMillimetre, kMetre), 1}), 400.0F);
    const double areas = ExactUnitScale::Between(kNewtonMillimetre, kKilonewtonMetre).Area();
    EXPECT_EQ(RereadValue(static_cast<float>(126.7F * areas), {areas, 1}), 126.7F);

    // The head names the units the section was given in, which differ from the model's pair passed
    // to the conversion. The dimensions are nevertheless held in the model's metres beforehand, as
    // 0.4 and 0.7.
    SectionDataBlock block{.head = {.units = kNewtonMillimetre}, .sections = std::vector<Section>(1)};
    block.sections[0].areas = {{.dim1 = read, .dim2 = 700 * LengthRatio(kMillimetre, kMetre)}};
    block.sections[0].areas[0].SetShape(AreaShape::Rectangle);
    ConvertSectionUnits(block, kKilonewtonMetre, {kKilonewton, kMillimetre});
    EXPECT_EQ(block.sections[0].areas[0].dim1, 400.0F);
    EXPECT_EQ(block.sections[0].areas[0].dim2, 700.0F);
}

TEST(UnitConversion, OfHdFollowsTheDimensionOfEachWord) {
    using enum HdModel;
    using enum HdComponent;
    // From kN and m to N and cm a force grows by 1000 and a length by 100.
    struct Case {
        HdModel model;
        HdComponent component;
        // Each pair is a byte offset from the start of the record and the factor expected there.
        // The factors spell out dimensions: 1e5 is force times length, 1e7 force times length
        // squared, 10 force per length, 0.1 force per area, and 1 a pure number.
        std::vector<std::pair<int, double>> factors;
        Flags<HdRecordFlag> flags{};
    };
    // The same word can change dimension with the component. In BL2 the word at 36 is a force for
    // ShearY but a moment for Panel, and without a component nothing is scaled. Flags act
    // likewise: the word at 60 of CP4 is a force unless UltimateAsRatio makes it a ratio.
    const Case cases[] = {
        {DT3, Bending, {{24, 1e7}, {28, 1e5}, {40, 1e5}, {44, 1}, {60, 1}}},
        {BL2, ShearY, {{24, 1e3}, {36, 1e3}}},
        {BL2, Panel, {{24, 1e3}, {36, 1e5}}},
        {BL2, Rotation, {{24, 1e5}, {36, 1e5}}},
        {BL2, HdComponent{}, {{24, 1}, {36, 1}}},
        {EL0, Translation, {{24, 10}, {28, 100}, {36, 1}}},
        {LY2, Translation, {{28, 1}, {36, 1e3}}},
        {CP4, Axial, {{60, 1}}, HdRecordFlag::UltimateAsRatio},
        {CP4, Axial, {{60, 1e3}}},
        {ST3, Axial, {{68, 1}, {72, 1e3}, {84, 1e3}}},
        {SD5, Axial, {{60, 1e3}, {76, 1e3}, {80, 1e3}, {84, 1}}},
        {RO4, Axial, {{28, 1e3}, {76, 1}}},
        {AF1, Shear, {{60, 1}, {68, 1e3}}},
        {AM1, Bending, {{28, 100}, {36, 1e5}, {60, 1e3}, {76, 0.1}, {84, 0.1}, {96, 1e3}, {104, 1e3}}},
        {AM2, Bending, {{28, 1e5}, {76, 100}, {84, 0.1}, {96, 100}, {108, 0.1}}, HdRecordFlag::LinearAboveBalance},
        {SHD, Shear, {{28, 1e3}, {36, 1}}},
        {EF2, TranslationalDamping, {{28, 10}, {32, 100}, {36, 1e3}, {40, 100}, {48, 1}}},
        {VED, Translation, {{24, 10}, {40, 0.1}, {48, 1e4}, {52, 0.1}, {72, 100}}},
        {VH2, Translation, {{24, 1e4}, {28, 100}, {32, 0.1}, {36, 1}, {52, 100}}},
    };
    for (const Case& c : cases) {
        UniaxialHdBuffer hd = HdOfOnes(c.model, c.component, c.flags);
        ConvertHdUnits(hd, kKilonewtonMetre, {kNewton, kCentimetre});
        for (auto [offset, factor] : c.factors) {
            // The word was 1 before the conversion, so its value now is the factor itself.
            EXPECT_TRUE(Close(FloatsOf(hd, offset)[0], factor)) << CatalogueEntry(c.model).code << ' ' << offset;
        }
    }
}

// A flexural stiffness of 3.62e13 N·mm² is 36200 kN·m² and a yield moment of 3e8 N·mm is 300 kN·m, each rounded
// once: the products of the float factors of the unit tables would give 36200.008.
TEST(UnitConversion, AnHdRecordIsConvertedWithTheDecimalFactors) {
    UniaxialHdBuffer hd = HdOfOnes(HdModel::BL2, HdComponent::BendingXz);
    // This is a typed view of the same buffer, so converting hd also changes what skeleton shows.
    auto& skeleton = HdAs<SkeletonHd>(static_cast<HdRecord&>(hd));
    skeleton.initialStiffness = 3.62e13F;
    skeleton.yieldForce = {3e8F, -3e8F};
    ConvertHdUnits(hd, kNewtonMillimetre, kKilonewtonMetre);
    EXPECT_EQ(skeleton.initialStiffness, 36200.0F);
    EXPECT_EQ(skeleton.yieldForce.positive, 300.0F);
    EXPECT_EQ(skeleton.yieldForce.negative, -300.0F);
}

TEST(UnitConversion, AnEflDamperGivesTheSameForceAtTheSameSpeed) {
    // F = 50 kN · √(speed in cm/s), which is 5 kN where the linear range ends.
    UniaxialHdBuffer buffer = HdOfOnes(HdModel::EFL, HdComponent::TranslationalDamping);
    auto& hd = HdAs<EflHd>(static_cast<HdRecord&>(buffer));
    hd.coefficient = 50;
    hd.exponent = 0.5F;
    // With no decay, the end of the linear range is easy to follow: 1e-4 m/s is 0.01 cm/s, its
    // root is 0.1, and 50 times that is 5 kN. The stiffness agrees, as 5e4 times 1e-4 is also 5.
    hd.exponentDecay = 0;
    hd.linearLimit = 1e-4F;
    hd.initialStiffness = 5e4F;
    ConvertHdUnits(hd, kKilonewtonMetre, kNewtonMillimetre);
    // The law takes its speed in centimetres whatever the record's length unit, so the coefficient
    // changes with the force unit alone, from 50 kN to 5e4 N.
    EXPECT_TRUE(Close(hd.coefficient, 5e4));
    // A millimetre has 0.1 centimetres. The field held 1 before, so it is set from the target
    // unit; scaling the old value by the length ratio would have left 0.001.
    EXPECT_TRUE(Close(hd.centimetresPerLength, 0.1));
    EXPECT_TRUE(Close(hd.linearLimit, 0.1));
    EXPECT_TRUE(Close(hd.initialStiffness * hd.linearLimit, 5e3));
}

TEST(UnitConversion, ThereAndBackRestoresEveryField) {
    const UnitPair kipInch{8, 3};
    // Every component group and every flag that changes which words carry a unit.
    const HdComponent components[] = {HdComponent::BendingYz,
                                      HdComponent::Shear,
                                      HdComponent::Axial,
                                      HdComponent::Torsion,
                                      HdComponent::Panel,
                                      HdComponent::Translation,
                                      HdComponent::Rotation,
                                      HdComponent::TranslationalDamping,
                                      HdComponent::RotationalDamping};
    const Flags<HdRecordFlag> flagSets[] = {
        {}, HdRecordFlag::CrackRatioGiven, HdRecordFlag::SoftDescent, HdRecordFlag::UltimateAsRatio};
    for (auto code = IndexOf(HdModel::EL0); code <= IndexOf(HdModel::VH3); ++code) {
        // A record of ones does not fit this model, whose linear range is tied to 0.01 cm, so it
        // gets consistent values of its own further down.
        if (static_cast<HdModel>(code) == HdModel::EFL) continue;
        for (HdComponent component : components) {
            for (Flags<HdRecordFlag> flags : flagSets) {
                UniaxialHdBuffer hd = HdOfOnes(static_cast<HdModel>(code), component, flags);
                ConvertHdUnits(hd, kTonCentimetre, kipInch);
                ConvertHdUnits(hd, kipInch, kTonCentimetre);
                // Reads only up to the length of the model's record, the same range that HdOfOnes
                // filled.
                for (float word : FloatsOf(hd, sizeof(HdRecord), hd.length)) {
                    EXPECT_TRUE(Close(word, 1)) << CatalogueEntry(static_cast<HdModel>(code)).code << ' '
                                                << static_cast<int>(component) << ' ' << flags.ToWord();
                }
            }
        }
    }

    // An EFL damper's linear range is 0.01 cm in the record's length unit, and its law keeps its exponent.
    for (float exponent : {1.0F, 0.4F}) {
        UniaxialHdBuffer buffer = HdOfOnes(HdModel::EFL, HdComponent::TranslationalDamping);
        auto& efl = HdAs<EflHd>(static_cast<HdRecord&>(buffer));
        // The first element copies the header part from the record itself, which keeps its model
        // and components while the parameters are replaced.
        efl = {efl, 0, 0.01F, exponent, 0, 30, 1};
        efl.initialStiffness = 200;
        // A copy, not a reference, since efl is converted in place.
        const EflHd before = efl;
        ConvertHdUnits(efl, kTonCentimetre, kipInch);
        ConvertHdUnits(efl, kipInch, kTonCentimetre);
        for (auto [value, expected] : {std::pair{efl.initialStiffness, before.initialStiffness},
                                       {efl.linearLimit, before.linearLimit},
                                       {efl.coefficient, before.coefficient},
                                       {efl.centimetresPerLength, before.centimetresPerLength},
                                       {efl.exponent, before.exponent}}) {
            EXPECT_TRUE(Close(value, expected)) << exponent;
        }
    }

    const auto table = std::make_unique<MT_table>();
    table->head = {.materialCount = 3, .rebarCount = 1, .steelShapeCount = 1};
    // Three different models are used because the model of a material determines how its
    // parameters are to be read.
    table->materials[0] = {.name = {"S1"}, .model = HdModel::SSC};
    table->materials[1] = {.name = {"S2"}, .model = HdModel::SST};
    table->materials[2] = {.name = {"C1"}, .model = HdModel::CS3};
    // Returns spans into the table's own records, so the words can be filled here and checked
    // after the conversions. Each span begins at the given field, which leaves the name and
    // whatever else lies ahead of it untouched.
    const auto fillRecords = [](auto records, std::size_t firstFloat) {
        std::vector<std::span<float>> words;
        for (auto& record : records) words.push_back(FloatsOf(record, firstFloat));
        for (std::span<float> recordWords : words) std::ranges::fill(recordWords, 1.F);
        return words;
    };
    std::vector<std::span<float>> tableWords = fillRecords(table->Materials(), offsetof(MaterialRecord, youngModulus));
    std::ranges::copy(fillRecords(table->Rebars(), offsetof(RebarRecord, diameter)), std::back_inserter(tableWords));
    std::ranges::copy(fillRecords(table->SteelShapes(), offsetof(SteelShapeRecord, B)), std::back_inserter(tableWords));
    ConvertMaterialTableUnits(*table, kTonCentimetre, kipInch);
    ConvertMaterialTableUnits(*table, kipInch, kTonCentimetre);
    for (std::span<float> recordWords : tableWords) {
        for (float word : recordWords) EXPECT_TRUE(Close(word, 1));
    }

    SectionDataBlock block{.sections = std::vector<Section>(1)};
    Section& section = block.sections[0];
    // The explicit SectionRecord limits the view to that part of the section. The last argument is
    // the byte offset where the range ends, so hdFlexural and what follows are neither filled nor
    // checked.
    const auto sectionWords =
        FloatsOf<SectionRecord>(section, offsetof(SectionRecord, concreteArea), offsetof(SectionRecord, hdFlexural));
    std::ranges::fill(sectionWords, 1.F);
    // Shapes are single bits, so doubling steps from one to the next up to BarCircumference,
    // giving one area for each.
    for (std::uint32_t shape = 1; shape <= static_cast<std::uint32_t>(AreaShape::BarCircumference); shape *= 2) {
        // The reference is used only within this pass, because the next emplace_back may move the
        // areas.
        BasicArea& area = section.areas.emplace_back(BasicArea{.areaFlags = AreaFlag::Hoops});
        area.SetShape(static_cast<AreaShape>(shape));
        std::ranges::fill(FloatsOf(area, offsetof(BasicArea, hoopConfinement)), 1.F);
    }
    ConvertSectionUnits(block, kTonCentimetre, kipInch);
    ConvertSectionUnits(block, kipInch, kTonCentimetre);
    for (float word : sectionWords) EXPECT_TRUE(Close(word, 1));
    for (BasicArea& area : section.areas) {
        for (float word : FloatsOf(area, offsetof(BasicArea, hoopConfinement))) EXPECT_TRUE(Close(word, 1));
    }
}

}  // namespace
}  // namespace kovra
