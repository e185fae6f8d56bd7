#include <fmt/format.h>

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

/// The table is held in the model's units and written in its own: a stress takes the digits that KV1's conversion
/// takes back to the stress held, which are those typed where it was typed in the table's units.
struct TableStress {
    double toTable = 1;
    double fromTable = 1;

    std::string operator()(std::string_view pattern, float held) const {
        return FormatConvertedNumber(pattern, held, toTable, fromTable);
    }
};

/// The ratios and factors of a record, which no unit changes.
std::string TableGroup(std::string_view keyword, std::span<const float> values) {
    std::string numbers;
    for (float value : values) numbers += (numbers.empty() ? "" : " ") + FormatNumber(value);
    return fmt::format(" {}({})", keyword, numbers);
}

/// `last` is Beta, or h in the one-sided models.
std::string SteelSideGroup(std::string_view keyword, const SteelSide& side, float last, const TableStress& stress) {
    const float strength = keyword == "T" ? TypedTension(side.strength) : side.strength;
    return fmt::format(" {}({}", keyword, stress("", strength)) +
           FormatNumbers(" {} {} {})", {side.nu, side.kappa, last});
}

std::string SteelGroups(HdModel model, const SteelParameters& steel, const TableStress& stress) {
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

std::string ConcreteGroups(const MaterialRecord& material, const TableStress& stress) {
    const HdModel model = material.model;
    const ConcreteParameters& c = material.concrete;
    const bool keepsCracks = IsOneOf(model, CS3, CS4);
    const bool hasLoops = keepsCracks || model == CS2;
    const bool frozen = hasLoops && material.flags.Has(MaterialFlag::FrozenSoftening);
    return stress(" C(", c.strength) +
           FormatNumbers(IsOneOf(model, CE3, CS3) ? " {} {})" : " {})", {c.peakStrain, c.nu}) +
           If(c.tensileStrength != 0 || (keepsCracks && c.tu != 0),
              stress(" T(", TypedTension(c.tensileStrength)) +
                  FormatNumbers(keepsCracks ? " {} {} {})" : " {})", {c.t0, c.tc, c.tu})) +
           FormatNumbers(" U({} {}) cc.U({} {})",
                         {c.unconfined.lambda, c.unconfined.mu, c.confined.lambda, c.confined.mu}) +
           If(hasLoops, TableGroup("P", std::array{c.phi, c.gamma})) +
           (frozen ? " /r" : If(!material.flags.Has(MaterialFlag::ZeroSofteningTangent), " /n"));
}

/// E, G and a steel's fs are known by their places; a G of 0 asks for the default.
std::string Moduli(const MaterialRecord& material, const TableStress& stress) {
    const bool hasModulus = material.flags.Has(MaterialFlag::ShearModulusGiven);
    const bool hasStrength = material.IsSteel() && material.flags.Has(MaterialFlag::ShearStrengthGiven);
    std::string text = stress(" ", material.youngModulus);
    if (hasModulus || hasStrength) text += stress(" ", hasModulus ? material.shearModulus : 0);
    return hasStrength ? text + stress(" ", material.steel.shearStrength) : text;
}

/// A blank and a bar's value in the table's units.
std::string BarNumber(float held, double toTable, double fromTable) {
    return FormatConvertedNumber(" ", held, toTable, fromTable);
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
    const TableStress stress{ExactUnitScale::Between(model.header.Units(), table.head.units).Stress(),
                             ExactUnitScale::Between(table.head.units, model.header.Units()).Stress()};
    std::string text = SectionTitle("material property", table.head.units);
    for (const MaterialRecord& material : table.Materials()) {
        text += Line(material.name.View()) + Word(CatalogueEntry(material.model).code);
        text += Moduli(material, stress);
        text += material.IsConcrete() ? ConcreteGroups(material, stress)
                                      : SteelGroups(material.model, material.steel, stress);
    }
    for (const RebarRecord& bar : table.Rebars())
        text += Line(bar.name.View()) + BarValues(bar, model.header.Units(), table.head.units);
    return text.append(kSectionEnd);
}

}  // namespace kovra::app
