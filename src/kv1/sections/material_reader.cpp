// The material section: "C24 CS3 E G C(...) ...", "SM345 SS3 E G fs T(...) ..." and bars with their area, "CD25 507",
// and their diameter and weight per length where they are given, "CD25 507 25.4 0.0398".

#include <algorithm>

#include "kv1/sections/material_ids.h"
#include "kv1/sections/material_parameters.h"
#include "kv1/sections/section_stages.h"
#include "kv1/source/keywords.h"
#include "shared/section/rebar_line.h"
#include "shared/text/field_pattern.h"
#include "shared/units/unit_conversion.h"

namespace kovra::kv1 {
namespace {

// Callers pass the name as it is stored, after Assign with the length limit, not the ID as the
// line has it.
template <typename Record>
bool HasName(const std::vector<Record>& records, std::string_view name) {
    return std::ranges::any_of(records, [&](const Record& record) { return record.name == name; });
}

// The messages come first and the source line once behind them, however many conditions there are.
// With no condition nothing is printed.
void ReportLine(std::string_view line, const std::vector<Kv1Message>& conditions, MessageLog& log) {
    for (Kv1Message condition : conditions) log.PrintMessage(condition);
    if (!conditions.empty()) log.PrintLine(line);
}

/// Reads all behind the ID into a material that has its name. Returns why the line is dropped, if it is.
Kv1Message ReadParameters(std::string_view text, UnitPair units, MaterialRecord& material, MessageLog& log) {
    // Without a value the text becomes empty, which the cuts below can take.
    text = SkipToValue(text, "\t").value_or("");
    const std::string_view code = text.substr(0, 3);
    const auto model = FindHdModel(code);
    // Only the name is set so far, so it must settle whether this is a steel. A steel needs a
    // model up to SR4 and any other material one beyond it, so the order of HdModel matters here.
    if (!model || !IsMaterialModel(*model) || material.IsSteel() != (*model <= HdModel::SR4)) {
        return Kv1Message::BadMaterialModel;
    }
    material.model = *model;
    // Cuts by the size of the code and not by 3, as the text may be shorter than that.
    text.remove_prefix(code.size());

    // Held in a local until the kind is settled: only a steel keeps it.
    float shearStrength = 0;
    ReadFieldPattern(text, "+3\f", {&material.youngModulus, &material.shearModulus, &shearStrength});
    // A shear modulus that is written as 0 counts as not given.
    material.flags.Set(MaterialFlag::ShearModulusGiven, material.shearModulus != 0);
    if (material.IsSteel()) {
        material.steel.shearStrength = shearStrength;
    } else {
        material.concrete = {};
    }

    Findings findings;
    // Both readers have the same signature, so the kind picks the function and the arguments are
    // written once. The findings are printed whether or not the material is complete.
    const bool complete = (material.IsSteel() ? ReadSteelModel : ReadConcreteModel)(text, units, material, findings);
    for (Kv1Message message : findings.Messages()) log.PrintMessage(message, material.name.View());
    return complete ? Kv1Message::None : Kv1Message::BadMaterialData;
}

// Takes the reader by value, as ReadRebars does, so each of them goes through the whole section on
// a copy of its own. Materials and bars may therefore be mixed in any order.
std::vector<MaterialRecord> ReadMaterials(SectionReader section, MessageLog& log) {
    std::vector<MaterialRecord> materials;
    const UnitPair units = section.Units();
    while (const auto line = section.ReadDataLine()) {
        // Passed over in silence, since ReadRebars goes over the same lines and reports those that
        // belong to neither list.
        if (!StartsWithMaterialId(*line)) continue;
        const std::string_view id = LeadingName(*line);
        MaterialRecord material;
        material.name.Assign(id, kMaterialIdLength);

        const Kv1Message refusal = ReadParameters(line->substr(id.size()), units, material, log);
        // One line can meet all three conditions, and they are reported together. Only the refusal
        // drops the material: with a coincident or an overlong ID it is still added.
        std::vector<Kv1Message> conditions;
        if (refusal != Kv1Message::None) conditions.push_back(refusal);
        if (HasName(materials, material.name.View())) conditions.push_back(Kv1Message::CoincidentMaterialId);
        if (id.size() > kMaterialIdLength) conditions.push_back(Kv1Message::BadMaterialId);
        ReportLine(*line, conditions, log);

        if (refusal != Kv1Message::None) continue;
        // Tested behind the reports, so the line that exceeds the limit still gets its own
        // messages. The lines after it are not read as materials.
        if (materials.size() == kMaxMaterials) {
            log.PrintMessage(Kv1Message::TooManyMaterials);
            break;
        }
        materials.push_back(material);
    }
    return materials;
}

/// Also reports the lines that are neither a bar's nor a material's.
std::vector<RebarRecord> ReadRebars(SectionReader section, MessageLog& log) {
    std::vector<RebarRecord> bars;
    while (const auto line = section.ReadDataLine()) {
        const std::string_view id = LeadingRebarId(*line);
        if (id.empty()) {
            if (!StartsWithMaterialId(*line)) log.PrintMessageAt(*line, Kv1Message::BadMaterialId);
            continue;
        }
        RebarRecord bar;
        bar.name.Assign(id, kRebarIdLength);
        float diameter = 0;
        ReadFieldPattern(line->substr(id.size()), "+3\t", {&bar.area, &diameter, &bar.unitWeight});
        // A diameter that is missing or 0 is derived from the area. For "CD25 507" that of a full
        // circle is the root of 4 * 507 / pi, about 25.4.
        bar.diameter = diameter != 0 ? diameter : RoundBarDiameter(bar.area);

        std::vector<Kv1Message> conditions;
        if (id.size() > kRebarIdLength) conditions.push_back(Kv1Message::BadMaterialId);
        if (bar.area == 0) conditions.push_back(Kv1Message::RebarAreaMissing);
        if (HasName(bars, bar.name.View())) conditions.push_back(Kv1Message::CoincidentRebarId);
        ReportLine(*line, conditions, log);

        // Only a missing area drops the bar; the other conditions are just reported.
        if (bar.area == 0) continue;
        if (bars.size() == kMaxRebars) {
            log.PrintMessage(Kv1Message::TooManyMaterials);
            break;
        }
        bars.push_back(bar);
    }
    return bars;
}

}  // namespace

// The records go into the table, are converted there and are then taken back as the model's part.
// When the section gives neither materials nor bars, the table and the header stay as they are.
void ReadMaterialData(const StageContext& context, MT_table& table) {
    const SectionReader section = context.BeginSection(SourceSection::Material);
    MaterialPart given{.materials = ReadMaterials(section, context.log), .rebars = ReadRebars(section, context.log)};
    if (given.materials.empty() && given.rebars.empty()) return;
    given.head.steelCount = static_cast<std::int32_t>(std::ranges::count_if(given.materials, &MaterialRecord::IsSteel));
    given.CopyInto(table);

    Model& model = context.model;
    const auto convert = [&](MaterialList list) {
        ConvertMaterialTableExactly(table, section.Units(), model.header.Units(), list);
    };
    // Only a list that was just given is in the units of the section. The other one holds the
    // table's earlier records, which are in the model's units already and would be scaled twice.
    if (!given.materials.empty()) convert(MaterialList::Materials);
    if (!given.rebars.empty()) convert(MaterialList::Rebars);

    // Taken from the table behind the conversion, so that the model carries converted values. The
    // length in the header is that of this part and must be set after it.
    model.materialPart = MaterialPart::Of(table);
    model.header.statusWord.Set(StatusFlag::MaterialPart);
    model.header.materialDataLength = model.materialPart.Length();
}

}  // namespace kovra::kv1
