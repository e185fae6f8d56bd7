/*
 * Writes the material chapter of the report: the completed values of materials, the areas of bars
 * and the properties of steel shapes. EchoMaterialData walks the three lists of the table and
 * leaves the model-dependent part of a material's line to SteelText or ConcreteText. The groups
 * come out in a notation like that of the source lines, but with limits and defaults already
 * applied. Which entries appear depends on the section data, so those must be complete before the
 * chapter is written.
 */
#include "kv1/sections/section_stages.h"
#include "shared/section/material_lookup.h"

namespace kovra::kv1 {
namespace {

using enum HdModel;

// SSC and SST return early with their one side, C or T. The others show tension first, and
// compression only when it differs, that is, without the Symmetric flag.
std::string SteelText(const MaterialRecord& material) {
    const SteelParameters& steel = material.steel;
    const SteelSide& t = steel.tension;
    const SteelSide& c = steel.compression;
    std::string text = FormatNumber(" fs=", steel.shearStrength);
    if (material.model == SSC) {
        return text + FormatNumbers(" C({} {} {}, {}) P({})",
                                    {c.strength, c.nu, c.kappa, steel.hardeningCompression, steel.phi});
    }
    if (material.model == SST) {
        return text +
               FormatNumbers(" T({} {} {}, {}) P({})", {t.strength, t.nu, t.kappa, steel.hardeningTension, steel.phi});
    }
    text += FormatNumbers(" T({} {} {} {})", {t.strength, t.nu, t.kappa, t.beta});
    if (!material.flags.Has(MaterialFlag::Symmetric)) {
        text += FormatNumbers(" C({} {} {} {})", {c.strength, c.nu, c.kappa, c.beta});
    }
    if (material.model == SR4) text += FormatNumbers(" U({} {})", {steel.hardeningCompression, steel.hardeningTension});
    if (material.model == SE3) return text;
    // SR3 has two places for the three values, so theta does not appear.
    return text +
           FormatNumbers(material.model == SR3 ? " P({} {})" : " P({} {} {})", {steel.phi, steel.gamma, steel.theta});
}

std::string ConcreteText(const MaterialRecord& material) {
    const ConcreteParameters& c = material.concrete;
    const bool keepsCracks = IsOneOf(material.model, CS3, CS4);
    std::string text = FormatNumbers(IsOneOf(material.model, CE3, CS3) ? " C({} {} {})" : " C({} {})",
                                     {c.strength, c.peakStrain, c.nu});
    // CS3 and CS4 show the group even without tensile strength when tu is set. The strength
    // appears negative, as ReadConcreteModel stores it.
    if (c.tensileStrength != 0 || (keepsCracks && c.tu != 0)) {
        text += FormatNumbers(keepsCracks ? " T({} {} {} {})" : " T({} {})", {c.tensileStrength, c.t0, c.tc, c.tu});
    }
    text += FormatNumbers(" U({} {}) cc.U({} {})",
                          {c.unconfined.lambda, c.unconfined.mu, c.confined.lambda, c.confined.mu});
    if (!IsOneOf(material.model, CS2, CS3, CS4)) return text;
    text += FormatNumbers(" P({} {})", {c.phi, c.gamma});
    // The marks mirror the reading: the frozen flag gives "/r", and "/n" appears only when neither
    // flag is set. Models without loops have returned by now.
    if (material.flags.Has(MaterialFlag::FrozenSoftening)) return text + " /r";
    return material.flags.Has(MaterialFlag::ZeroSofteningTangent) ? text : text + " /n";
}

}  // namespace

void EchoMaterialData(const StageContext& context, const MT_table& table) {
    ReportWriter& report = context.report;
    const SectionDataBlock& sections = context.model.sectionData;
    const bool listsAll = context.sections.Has(SourceSection::Material);
    report.BeginChapter("MATERIAL PROPERTIES");

    for (int i = 0; i < table.head.materialCount; ++i) {
        // An entry that no section uses is listed only when the source has a material section of
        // its own.
        if (!listsAll && !MaterialInUse(sections, i)) continue;
        const MaterialRecord& material = table.materials[i];
        report.Print("\n{} {}", material.name.View(), CatalogueEntry(material.model).code);
        report.Write(FormatNumbers(" E={} G={}", {material.youngModulus, material.shearModulus}));
        report.Write(material.IsSteel() ? SteelText(material) : ConcreteText(material));
    }
    for (int i = 0; i < table.head.rebarCount; ++i) {
        if (!listsAll && !RebarInUse(sections, i)) continue;
        report.WriteNumber("\n%s ", table.rebars[i].area, table.rebars[i].name.View());
    }
    for (int i = 0; i < table.head.steelShapeCount; ++i) {
        // Steel shapes are held to use in a section even when everything else is listed.
        if (!SteelShapeInUse(sections, i)) continue;
        const SteelShapeRecord& shape = table.steelShapes[i];
        report.Print("\n{}{}", shape.name.View(), FormatNumbers(" A={} Ix={} Iy={}", {shape.area, shape.Ix, shape.Iy}));
    }
}

}  // namespace kovra::kv1
