// The HD section: one record a line, "U1 BL2 2000 Y(30) B(0.01)".

#include <unordered_map>

#include "kv1/hysteresis/hd_stages.h"
#include "kv1/hysteresis/hd_usage.h"
#include "kv1/hysteresis/shear_spring_line.h"
#include "kv1/hysteresis/uniaxial_line.h"
#include "kv1/source/keywords.h"
#include "shared/text/scanner.h"
#include "shared/units/unit_conversion.h"

namespace kovra::kv1 {
namespace {

constexpr std::size_t kModelCodeLength = 3;

// Reads one line at a time, appends accepted records to the table and logs the messages of each
// line. The keys of usage_ are views, so the names they point to must outlive the reader.
class UserHdReader {
public:
    UserHdReader(Model& model, const HdNameList& hdNames, MessageLog& log)
        : table_(model.hdTable), log_(log), hdUnits_(model.header.hdUnits), modelUnits_(model.header.Units()) {
        // Several references may carry the same name; their components are merged, so a record is
        // checked against every use of its name.
        for (const auto& [reference, components] : CollectHdUsage(model)) usage_[hdNames.Name(reference)] |= components;
    }

    void ReadLine(std::string_view text) {
        Scanner scanner(text);
        const std::string_view given = scanner.TakeWhile([](char c) { return IsLetterOrDigit(c) || c == '-'; });
        const auto modelWord = SkipToValue(scanner.Rest(), "\t");
        // A name starts with S or U in either case, followed by a digit, and a model word has to
        // come after it.
        if (!IsOneOf(CharAt(given, 0), "SsUu") || !IsDigit(CharAt(given, 1)) || !modelWord) {
            return log_.PrintMessageAt(text, Kv1Message::InvalidHdData);
        }
        std::string name(given.substr(0, kMaxHdNameLength));
        // The first letter is raised so that "u1" is found in usage_ as "U1"; the rest of the name
        // keeps its case.
        name[0] = ToUpper(name[0]);
        const bool uniaxial = name.starts_with('U');

        const std::string_view code = modelWord->substr(0, kModelCodeLength);
        const auto model = FindHdModel(code);
        // The first letter and the model must agree: U takes uniaxial models, S takes shear
        // springs and bearings.
        if (!model || !(uniaxial ? IsUniaxialModel(*model) : IsShearSpringModel(*model) || IsBearingModel(*model))) {
            return log_.PrintMessage(Kv1Message::BadHdModel, uniaxial ? std::string_view(name) : given);
        }

        HdLine line(text, modelWord->substr(kModelCodeLength),
                    {hdUnits_.Kilonewtons(), hdUnits_.Metres(), modelUnits_.Kilonewtons(), modelUnits_.Metres()});
        if (uniaxial) {
            ReadUniaxial(line, name, *model);
        } else if (const auto hd = ParseShearSpringHd(line, name, *model)) {
            table_.Append(*hd);
        }
        // Messages are collected while parsing and logged here, so a line whose record was refused
        // still reports its reasons.
        for (Kv1Message message : line.Messages()) log_.PrintMessage(message, name, code);
    }

private:
    /// What a stiffness or a strength measures depends on the component, so only a record in use can be converted.
    void ReadUniaxial(HdLine& line, std::string_view name, HdModel model) {
        auto [hd, accepted] = ParseUniaxialHd(line, name, model);
        const auto use = usage_.find(name);
        // A name that nothing refers to is checked with an empty set of components.
        const bool fits = CheckHdUsage(line, hd, use != usage_.end() ? use->second : Flags<HdComponent>{});
        // The stiffness check depends on the components of the record, which parsing leaves empty,
        // so the usage check comes before it. It stands first in the condition so that its message
        // appears even when the record fails for another reason.
        if (!CheckHdStiffness(line, hd) || !fits || !accepted) return;
        ConvertHdUnits(hd, hdUnits_, modelUnits_);
        table_.Append(hd);
    }

    HdTable& table_;
    MessageLog& log_;
    UnitPair hdUnits_;
    UnitPair modelUnits_;
    std::unordered_map<std::string_view, Flags<HdComponent>> usage_;
};

}  // namespace

void ReadUserHd(const StageContext& context, const HdNameList& hdNames) {
    Model& model = context.model;
    model.hdTable = HdTable::WithMark();
    SectionReader section = context.BeginSection(SourceSection::Hd);
    // Must be set before the reader is built, since its constructor copies the units of the HD
    // section.
    model.header.hdUnits = section.Units();
    if (context.sections.Has(SourceSection::Hd)) {
        context.log.Tell("\nReading user-defined HD ......");
        UserHdReader reader(model, hdNames, context.log);
        while (const auto line = section.ReadDataLine()) reader.ReadLine(*line);
    }
    // Set even when there is no HD section, so the header agrees with a table that holds nothing
    // but its mark.
    model.header.hdTableLength = model.hdTable.Length();
}

}  // namespace kovra::kv1
