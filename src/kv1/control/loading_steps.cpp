/*
 * Reads the targets of automatic loading, each a value and an increment, and reports them.
 * `ReadLoadingSteps` hands each line to a `DestinationList`, which refuses or drops a target that
 * cannot follow the ones before it and then stores the rest in the model in model units. When the
 * analysis loads automatically and has targets, the header is then prepared for it.
 * `EchoLoadingSteps` has to run afterwards, as it works out the kind of each target from the
 * counts and the code that were stored.
 */
#include "kv1/control/loading_steps.h"

#include <algorithm>
#include <cmath>

#include "kv1/control/control_line.h"
#include "kv1/control/directions.h"
#include "shared/control/loading_steps.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {
namespace {

// Zero counts as positive: -5 and 0 have opposite signs, 5 and 0 do not.
bool HaveOppositeSigns(float a, float b) {
    return (a < 0) != (b < 0);
}

/// `None` unless the line names exactly one kind.
ControlLetter DestinationKind(std::string_view line) {
    ControlLetter kind = ControlLetter::None;
    for (const auto& keyword : kDestinationKeywords) {
        if (!Contains(line, keyword.sought)) continue;
        if (kind != ControlLetter::None) return ControlLetter::None;
        kind = keyword.flag;
    }
    return kind;
}

/// Loads or base shears, then displacements; either part may be missing.
class DestinationList {
public:
    /// Returns why the destination is refused. One that leads nowhere is dropped without a word.
    Kv1Message Add(ControlLetter kind, Destination next) {
        if (kind == ControlLetter::None) return Kv1Message::ConfusingKeyword;
        // An increment missing from the line arrives here as 0 and is refused too.
        if (next.increment == 0) return Kv1Message::ImproperIncrement;
        if (!destinations_.empty() && kind != kind_) {
            if (const Kv1Message refusal = CheckSwitch(kind, next); refusal != Kv1Message::None) return refusal;
        } else {
            // A target is judged from the one before it of the same kind, and the first from 0. At
            // a change of kind there is no common starting value, so the increment stays as
            // written and only its sign is checked.
            const float from = destinations_.empty() ? 0 : destinations_.back().value;
            if (LeadsNowhere(from, next)) return Kv1Message::None;
            next.increment = IncrementTowards(from, next);
        }
        if (destinations_.empty()) firstKind_ = kind;
        // `CheckSwitch` lets no force follow a displacement, so the forces are the first
        // `forceCount_` entries. `Store` and `EchoLoadingSteps` rely on this to tell the two kinds
        // apart.
        if (kind != ControlLetter::Displacement) ++forceCount_;
        kind_ = kind;
        destinations_.push_back(next);
        return Kv1Message::None;
    }

    void Store(Model& model, UnitScale toModel) const {
        model.destinations = destinations_;
        // Only targets of kind `Force` are scaled as forces; any other kind ahead of the
        // displacements keeps its numbers.
        const float forceScale = firstKind_ == ControlLetter::Force ? toModel.force : 1;
        for (int i = 0; i < std::ssize(destinations_); ++i) {
            const float scale = i < forceCount_ ? forceScale : toModel.length;
            model.destinations[i].value *= scale;
            model.destinations[i].increment *= scale;
        }
        if (!destinations_.empty()) model.header.autoLoadCode = firstKind_;
        model.header.forceDestinationWords = kWordsPerDestination * forceCount_;
        UpdateEventCounts(model.header, model);
    }

private:
    // Called only when the kind changes. Once a displacement before and a force after are ruled
    // out, what remains is the step from forces to displacements, which must go on in the same
    // sense: after a force increment of 5, a displacement increment of 0.1 passes and one of -0.1
    // is refused.
    Kv1Message CheckSwitch(ControlLetter kind, Destination next) const {
        if (kind_ == ControlLetter::Displacement) return Kv1Message::LoadAfterDisplacementControl;
        if (kind != ControlLetter::Displacement) return Kv1Message::MixedLoadControl;
        const bool reverses = HaveOppositeSigns(next.increment, destinations_.back().increment);
        return reverses ? Kv1Message::ReversalAtDisplacementControl : Kv1Message::None;
    }

    std::vector<Destination> destinations_;
    ControlLetter firstKind_ = ControlLetter::None;
    ControlLetter kind_ = ControlLetter::None;
    int forceCount_ = 0;
};

void ReadLoadingLine(std::string_view line, DestinationList& list, ModelHeader& header, MessageLog& log) {
    if (const auto value = ReadField(line, "\adestination")) {
        const Kv1Message refusal =
            list.Add(DestinationKind(line), {*value, ReadField(line, "\aincrement").value_or(0)});
        if (refusal == Kv1Message::None) return;
        // These messages end in a line break of their own.
        log.PrintMessage(refusal);
        log.PrintText(line);
    } else if (Names(line, kFloorLateralLoadKeyword)) {
        header.analysisWord.Set(AnalysisFlag::FloorLateralLoad);
    } else {
        ReadFieldPattern(line, "+\aloading direction", {&header.loadingDirection});
    }
}

void PrepareAutomaticLoading(ModelHeader& header, const std::vector<Destination>& destinations) {
    if (header.outputInterval == 0) header.outputInterval = 1;
    // A plane model can only be loaded along its own axis, so a direction that was read is
    // overwritten there. In 3D it is kept, reduced by 180 degrees.
    if (header.Is3D()) {
        header.loadingDirection = ReduceDirection(header.loadingDirection, 180);
    } else {
        header.loadingDirection = header.DeformsInX() ? 0 : 90;
    }
    if (header.Has(AnalysisFlag::FloorLateralLoad)) SetDirection(header, header.loadingDirection);
    header.integrationConstants.MasterValue() = 0;
    header.controlOptionByte = header.autoLoadCode;
    // Loading is monotonic when no two neighbouring increments differ in sign: 2, 3, 1 is
    // monotonic, 2, 3, -1 is not.
    const auto reverses = [](Destination a, Destination b) { return HaveOppositeSigns(a.increment, b.increment); };
    header.analysisWord.Set(AnalysisFlag::Monotonic,
                            std::ranges::adjacent_find(destinations, reverses) == destinations.end());
}

void EchoLoadingDirection(float degrees, ReportWriter& report) {
    if (degrees == 0 || degrees == 90) {
        report.Print("\nloading in {}-direction", degrees == 0 ? 'X' : 'Y');
    } else {
        report.WriteNumber("\nloading in \f degrees from X-direction", degrees);
    }
}

}  // namespace

void ReadLoadingSteps(const StageContext& context) {
    Model& model = context.model;
    ModelHeader& header = model.header;
    // This default must be set before the lines are read, since a line with the floor load keyword
    // may switch the flag on even where there is a load pattern.
    header.analysisWord.Set(AnalysisFlag::FloorLateralLoad, !context.sections.HasLoadPattern());

    const auto& events = context.sections.Events();
    SectionReader section = header.IsMultiEvent() || events.empty() ? context.BeginSection(SourceSection::Control)
                                                                    : context.BeginSection(events.front());
    DestinationList list;
    while (const auto line = ReadControlLine(section)) ReadLoadingLine(line->text, list, header, context.log);
    list.Store(model, section.ToModel());

    // For other kinds of analysis the targets are stored as well, but the header is not prepared
    // and their absence is not reported.
    if (!header.IsAutomaticLoading()) return;
    if (!model.destinations.empty()) {
        PrepareAutomaticLoading(header, model.destinations);
    } else if (!header.IsMultiEvent()) {
        context.log.AnnounceMessage(Kv1Message::NoLoadControl);
    }
}

void EchoLoadingSteps(const StageContext& context) {
    const ModelHeader& header = context.model.header;
    const std::vector<Destination>& destinations = context.model.destinations;
    ReportWriter& report = context.report;
    if (!context.sections.HasLoadPattern()) EchoLoadingDirection(header.loadingDirection, report);
    if (!header.IsAutomaticLoading() || destinations.empty()) return;

    report.Write("\n");
    // Undoes the multiplication in `Store`.
    const int forceCount = header.forceDestinationWords / kWordsPerDestination;
    double steps = 0;
    for (int i = 0; i < std::ssize(destinations); ++i) {
        const auto [value, increment] = destinations[i];
        const ControlLetter kind = i < forceCount ? header.autoLoadCode : ControlLetter::Displacement;
        report.Print("\ndestination {}{} by increment {}", KeywordOf(kDestinationKeywords, kind).reported,
                     FormatNumber(value), FormatNumber(increment));
        // Displacements after loads are counted from no displacement.
        const bool fromStart = i == 0 || i == forceCount;
        // With forces of 10 and 30 and then a displacement of 5, the three starting values are 0,
        // 10 and 0. For the same reason the first displacement never counts as a reversal.
        const float from = fromStart ? 0 : destinations[i - 1].value;
        const bool reverses = !fromStart && HaveOppositeSigns(increment, destinations[i - 1].increment);
        steps += CountLoadingSteps(from, destinations[i], reverses && !header.IsMonotonic());
    }
    report.Print("\nestimated total loading steps = {:.0f}", steps);
    report.Print("\nAnticipated {} loading", header.IsMonotonic() ? "monotonic" : "cyclic");
}

}  // namespace kovra::kv1
