#include <fmt/core.h>

#include "formats/data_file.h"
#include "formats/source_keywords.h"
#include "main/model/unit_change.h"
#include "main/source_writer/source_sections.h"
#include "main/source_writer/source_text.h"
#include "platform/paths.h"
#include "shared/control/control_texts.h"
#include "shared/names/dof_names.h"
#include "shared/text/item_list.h"

namespace kovra::app {
namespace {

class EventWriter {
public:
    EventWriter(const SourceContent& content, const ModelHeader& header, const EventData& event)
        : model_(content.model),
          namedFrom_(content.savedAs.empty() ? content.basePath : content.savedAs),
          header_(header),
          event_(event) {}

    std::string WriteEventSection() const {
        const bool isStatic = header_.IsAutomaticLoading() || header_.IsExternalLoading();
        return (isStatic ? StaticTitle() : DynamicTitle() + TimeLines() + DampingLines()) +
               (header_.IsAutomaticLoading() ? DestinationLines() : InputLines()) + "\n//\n";
    }

private:
    bool IsSerial() const { return header_.ContinuesEvent() && header_.baseEventNumber + 1 == header_.eventNumber; }

    std::string StaticTitle() const {
        std::string text = IsSerial() ? "\n//Static serial event" : "\n//Static event";
        for (std::string_view direction : {"EL+X", "EL-X", "EL+Y", "EL-Y", "EL+Z", "EL-Z"}) {
            const bool named = header_.analysisText.View().find(direction) != std::string_view::npos;
            text += If(named && header_.IsExternalLoading(), Word(direction));
        }
        return text;
    }

    std::string DynamicTitle() const {
        const bool continual = header_.ContinuesEvent() && header_.Has(StatusFlag::ContinualInput);
        return "\n//Dynamic event" + If(IsSerial(), "\nSerial event") +
               If(continual, WrittenKeywords(kEventLinkKeywords, header_.statusWord, "\n"));
    }

    std::string TimeLines() const {
        const auto beta = static_cast<float>(header_.newmarkBeta);
        const auto gamma = static_cast<float>(header_.newmarkGamma);
        return If(header_.stepCount == 0,
                  UnlessZero("\nintegration time interval ", static_cast<float>(header_.timeStep))) +
               If(beta != 0.25F, UnlessZero("\nBeta-value ", beta)) +
               If(gamma != 0.5F, UnlessZero("\nGamma-value ", gamma)) +
               If(header_.recordTimeScale != 1, UnlessZero("\ntime scale ", header_.recordTimeScale)) +
               If(header_.endTime != 0,
                  FormatExactNumbers("\nstart time at {}\nend time at {}\n", {header_.startTime, header_.endTime}));
    }

    /// Values of a form of damping that is not in force are kept on a line marked off, which KV1 reads without
    /// switching the form on: so are the terms beside Rayleigh's damping, which takes their place. A static analysis,
    /// which has no damping, shows terms that are not in force as a comment.
    std::string MatrixDampingLines() const {
        using enum DampingFlag;
        const auto& [initialStiffness, stiffness, mass, h1, h2] = header_.dynamicControl;
        const bool hasTerms = stiffness != 0 || mass != 0 || initialStiffness != 0;
        const bool rayleigh = header_.Has(Rayleigh) || (header_.Has(Coefficients) && !hasTerms);
        const std::string off(kModeDampingOffKeyword.written);
        const bool termsInForce = header_.DampsByTerms();
        const bool termsKept = termsInForce || header_.IsTimeHistory();
        // A pseudo-dynamic analysis drops the coefficients' bit beside Rayleigh's damping when no [K] or [M] term is
        // given: the terms kept there are still coefficients.
        const bool coefficients = header_.dampingWord.HasAny(AnyRayleigh) && !header_.Has(Constants) && termsKept;
        const std::string termsKeyword(
            KeywordOf(kDampingTermKeywords, coefficients ? Coefficients : Constants).written);
        const std::string constantsKeyword(KeywordOf(kDampingTermKeywords, Constants).written);
        return If(hasTerms, (termsKept ? "\n" : "\n/*") + termsKeyword +
                                FormatExactNumbers(" {}[K]+{}[M]+{}[K0]", {stiffness, mass, initialStiffness}) +
                                If(!termsInForce && termsKept, off)) +
               If(h1 != 0 || h2 != 0,
                  "\n" + constantsKeyword + FormatExactNumbers(" {}, {}", {h1, h2}) + If(!rayleigh, off));
    }

    /// Modes 1 and 2 are those that the analysis takes when none are named, and what the dynamic control shows then.
    std::string DampingModeLine() const {
        if (header_.dampingMode1 <= 1 && header_.dampingMode2 == 2) return "";
        const std::string line = fmt::format("\ndamping mode {}", header_.dampingMode1);
        if (header_.dampingMode2 > 1) return fmt::format("{} {}", line, header_.dampingMode2);
        return If(header_.dampingMode1 > 1, line);
    }

    /// What the engineer set for mode damping while it is off is kept, each line marked so that KV1 reads it without
    /// switching mode damping on.
    std::string ModeDampingLines() const {
        using enum DampingFlag;
        const auto written = [this](DampingFlag flag, std::string_view lead) {
            return If(header_.Has(flag), std::string(lead).append(KeywordOf(kModeDampingKeywords, flag).written));
        };
        const std::string off = If(!header_.Has(ModeDamping), kModeDampingOffKeyword.written);
        std::string text = If(header_.Has(ModeDampingFullMatrix), written(ModeDampingFullMatrix, "\n") + off);
        if (header_.Has(ModeDampingFromElements)) {
            text += written(ModeDampingFromElements, "\n") + written(ModeDampingScaled, "") + off +
                    fmt::format("\nmode damping number {}", header_.modeCount) + off;
        }
        for (const std::string& ratios : ModeDampingTexts(event_.modeDampingRatios)) {
            text += "\nmode damping " + ratios + off;
        }
        return text;
    }

    std::string DampingLines() const {
        return MatrixDampingLines() + DampingModeLine() + ModeDampingLines() +
               WrittenKeywords(kDynamicOptionKeywords, header_.dampingWord, "\n") +
               If(!header_.Has(kMassedDofsOnlyKeyword.flag), Line(kMassedDofsOnlyKeyword.written));
    }

    /// Without a load pattern the floors are loaded anyway.
    std::string FloorLoadLine() const {
        return If(model_.loads.blocks[kLoadFactorSlot] && header_.Has(kFloorLateralLoadKeyword.flag),
                  Line(kFloorLateralLoadKeyword.written));
    }

    std::string DestinationLines() const {
        std::string text = FormatExactNumber("\nloading direction =", header_.loadingDirection) + FloorLoadLine();
        const bool beginsWithForces =
            header_.autoLoadCode == ControlLetter::BaseShear || header_.autoLoadCode == ControlLetter::Force;
        const int forceCount = beginsWithForces ? header_.forceDestinationWords / kWordsPerDestination : 0;
        for (int i = 0; i < std::ssize(event_.destinations); ++i) {
            const ControlLetter kind = i < forceCount ? header_.autoLoadCode : ControlLetter::Displacement;
            const auto [value, increment] = event_.destinations[i];
            text += fmt::format("\ndestination {}{}", KeywordOf(kDestinationKeywords, kind).written,
                                FormatExactNumbers("{} increment {}", {value, increment}));
        }
        return text;
    }

    std::string FileLine(InputFile file, bool withFactor = true) const {
        const std::string& name = event_.inputFileNames[file];
        if (name.empty()) return "";
        return fmt::format("\n{}{} file = {}",
                           If(withFactor, FormatExactNumber("factor \f ", header_.InputFactor(file))), InputKey(file),
                           ListItemRelative(name, 0, namedFrom_));
    }

    std::string PointLines(std::string_view keyword, std::span<const LoadingPointRecord> points) const {
        std::string text;
        for (const LoadingPointRecord& point : points) {
            // The file of an event may be older than the deletion of a node.
            if (point.node < 0 || point.node >= std::ssize(model_.nodes)) continue;
            text +=
                fmt::format("\n{} point: {} {}{}{}", keyword, NodeName(model_, point.node), DofText(point.kind.Dofs()),
                            If(point.kind.Has(PointFlag::Displacement), " displacement"),
                            If(point.kind.Has(PointFlag::MainLoad), ", main load"));
        }
        return text;
    }

    std::string InputLines() const {
        const std::string text = If(header_.UsesLoadPattern(), FloorLoadLine()) +
                                 fmt::format("\ncomputation step = {}", header_.stepCount) + FileLine(InputFile::LD) +
                                 PointLines("LD", event_.ldPoints);
        // A file of motion, left over from another kind of analysis, would make a static event dynamic.
        if (header_.IsExternalLoading()) return text;

        std::string motion;
        for (InputFile file : kSupportFiles) motion += FileLine(file, motion.empty());
        motion += PointLines("RI", event_.multiPoints);
        for (InputFile file : kGroundFiles) motion += FileLine(file);
        return text + motion;
    }

    const Model& model_;
    /// The base path from whose folder the input files are named.
    std::string_view namedFrom_;
    const ModelHeader& header_;
    const EventData& event_;
};

}  // namespace

std::optional<std::string> WriteEventSections(const SourceContent& content) {
    const Model& model = content.model;
    const bool hasEventFiles = model.header.IsMultiEvent() && !content.basePath.empty();
    std::string text;
    for (int number = 1; hasEventFiles && number <= kMaxEvents; ++number) {
        const std::string path = DataFilePath(content.basePath, number);
        if (!FileExists(path)) break;
        OtherKindData part;
        // KV1 pairs sections and files by their order, so no event can be left out.
        if (!ReadEventPartFile(path, part.header, part.event)) {
            content.messages("\nWarning!! cannot open file: " + path);
            return std::nullopt;
        }
        // A change of units reaches an event's file only when the project is saved.
        if (part.header.Units() != model.header.Units()) part = EventDataInUnits(part, model.header.Units());
        text += EventWriter(content, part.header, part.event).WriteEventSection();
        if (part.header.Has(StatusFlag::LastEvent)) break;
    }
    return text.empty() ? EventWriter(content, model.header, model).WriteEventSection() : text;
}

}  // namespace kovra::app
