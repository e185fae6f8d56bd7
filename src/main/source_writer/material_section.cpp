#include <fmt/format.h>

#include <charconv>

#include "main/source_writer/source_sections.h"
#include "main/source_writer/source_text.h"
#include "shared/section/rebar_line.h"
#include "shared/units/exact_scale.h"

namespace kovra::app {
namespace {

using enum HdModel;

/// A tension strength as typed: the reader keeps it negated.
float TypedTension(float stored) {
    return stored != 0 ? -stored : 0;
}

/// The table is held in the model's units and converted to its own on writing, so its values keep the five digits
/// that give back those read from a file in its units; `Group` would write every digit of the conversion.
std::string TableGroup(std::string_view keyword, std::span<const float> values) {
    std::string numbers;
    for (float value : values) numbers += (numbers.empty() ? "" : " ") + FormatNumber(value);
    return fmt::format(" {}({})", keyword, numbers);
}

/// `last` is Beta, or h in the one-sided models.
std::string SteelSideGroup(std::string_view keyword, const SteelSide& side, float last, float stress) {
    const float strength = keyword == "T" ? TypedTension(side.strength) : side.strength;
    return TableGroup(keyword, std::array{strength * stress, side.nu, side.kappa, last});
}

std::string SteelGroups(HdModel model, const SteelParameters& steel, float stress) {
    const SteelSide& tension = steel.tension;
    const SteelSide& compression = steel.compression;
    if (IsOneOf(model, SSC, SST)) {
        return (model == SSC ? SteelSideGroup("C", compression, steel.hardeningCompression, stress)
                             : SteelSideGroup("T", tension, steel.hardeningTension, stress)) +
               FormatNumber(" P(\f)", steel.phi);
    }
    const bool mirrored = -tension.strength == compression.strength && tension.nu == compression.nu &&
                          tension.kappa == compression.kappa && tension.beta == compression.beta;
    return SteelSideGroup("T", tension, tension.beta, stress) +
           If(!mirrored, SteelSideGroup("C", compression, compression.beta, stress)) +
           If(model == SR4, TableGroup("U", std::array{steel.hardeningCompression, steel.hardeningTension})) +
           If(model == SR3, TableGroup("P", std::array{steel.phi, steel.gamma})) +
           If(IsOneOf(model, SS3, SR4), TableGroup("P", std::array{steel.phi, steel.gamma, steel.theta}));
}

std::string ConcreteGroups(const MaterialRecord& material, float stress) {
    const HdModel model = material.model;
    const ConcreteParameters& c = material.concrete;
    const bool keepsCracks = IsOneOf(model, CS3, CS4);
    const bool hasLoops = keepsCracks || model == CS2;
    const bool frozen = hasLoops && material.flags.Has(MaterialFlag::FrozenSoftening);
    return FormatNumbers(IsOneOf(model, CE3, CS3) ? " C({} {} {})" : " C({} {})",
                         {c.strength * stress, c.peakStrain, c.nu}) +
           If(c.tensileStrength != 0 || (keepsCracks && c.tu != 0),
              FormatNumbers(keepsCracks ? " T({} {} {} {})" : " T({} {})",
                            {TypedTension(c.tensileStrength) * stress, c.t0, c.tc, c.tu})) +
           FormatNumbers(" U({} {}) cc.U({} {})",
                         {c.unconfined.lambda, c.unconfined.mu, c.confined.lambda, c.confined.mu}) +
           If(hasLoops, TableGroup("P", std::array{c.phi, c.gamma})) +
           (frozen ? " /r" : If(!material.flags.Has(MaterialFlag::ZeroSofteningTangent), " /n"));
}

/// E, G and a steel's fs are known by their places; a G of 0 asks for the default.
std::string Moduli(const MaterialRecord& material, float stress) {
    const bool hasModulus = material.flags.Has(MaterialFlag::ShearModulusGiven);
    const bool hasStrength = material.IsSteel() && material.flags.Has(MaterialFlag::ShearStrengthGiven);
    std::string text = FormatNumber(" ", material.youngModulus * stress);
    if (hasModulus || hasStrength) text += FormatNumber(" ", hasModulus ? material.shearModulus * stress : 0);
    return hasStrength ? text + FormatNumber(" ", material.steel.shearStrength * stress) : text;
}

/// A blank and a bar's value in the table's units, with the fewest digits from five up that the reader takes back to
/// the value held: a bar's values are typed to any precision, and are few.
std::string BarNumber(float held, double toTable, double fromTable) {
    constexpr int kFloatDigits = 9;  // enough for any float
    std::string text;
    for (int digits = 5; digits <= kFloatDigits; ++digits) {
        text = FormatNumber(fmt::format(" %{}", digits), static_cast<float>(held * toTable));
        float read = 0;
        std::from_chars(text.data() + 1, text.data() + text.size(), read);
        if (static_cast<float>(read * fromTable) == held) break;
    }
    return text;
}

/// The area, and the diameter and the weight when the area does not give them.
std::string BarValues(const RebarRecord& bar, UnitPair modelUnits, UnitPair tableUnits) {
    const ExactUnitScale toTable = ExactUnitScale::Between(modelUnits, tableUnits);
    const ExactUnitScale fromTable = ExactUnitScale::Between(tableUnits, modelUnits);
    const std::string area = BarNumber(bar.area, toTable.Area(), fromTable.Area());
    const std::string diameter = BarNumber(bar.diameter, toTable.length, fromTable.length);
    const bool ownDiameter = !IsRoundBarDiameter(static_cast<float>(bar.area * toTable.Area()),
                                                 static_cast<float>(bar.diameter * toTable.length));
    return area + If(ownDiameter || bar.unitWeight != 0, diameter) +
           If(bar.unitWeight != 0, BarNumber(bar.unitWeight, toTable.ForcePerLength(), fromTable.ForcePerLength()));
}

}  // namespace

std::string WriteMaterialSection(const Model& model, const MT_table& table) {
    if (!model.header.Has(StatusFlag::MaterialPart)) return "";
    const UnitScale scale = UnitScale::Between(model.header.Units(), table.head.units);
    std::string text = SectionTitle("material property", table.head.units);
    for (const MaterialRecord& material : table.Materials()) {
        text += Line(material.name.View()) + Word(CatalogueEntry(material.model).code);
        text += Moduli(material, scale.Stress());
        text += material.IsConcrete() ? ConcreteGroups(material, scale.Stress())
                                      : SteelGroups(material.model, material.steel, scale.Stress());
    }
    for (const RebarRecord& bar : table.Rebars())
        text += Line(bar.name.View()) + BarValues(bar, model.header.Units(), table.head.units);
    return text.append(kSectionEnd);
}

}  // namespace kovra::app
