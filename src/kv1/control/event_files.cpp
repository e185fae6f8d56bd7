#include "kv1/control/event_files.h"

#include <algorithm>
#include <utility>

#include "formats/data_file.h"
#include "formats/header_fields.h"
#include "kv1/control/damping_lines.h"
#include "kv1/control/events.h"
#include "kv1/control/input_files.h"
#include "kv1/dofs/loading_points.h"
#include "kv1/report/memory_sizes.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "shared/control/event_opening.h"
#include "shared/control/input_head.h"
#include "shared/text/item_list.h"
#include "shared/text/number_text.h"
#include "shared/text/text_edit.h"

namespace kovra::kv1 {
namespace {

/// The model may have lost nodes since the file was written.
void DropStrayPoints(EventData& event, std::size_t nodeCount) {
    for (auto* points : {&event.ldPoints, &event.multiPoints}) {
        std::erase_if(*points, [nodeCount](const LoadingPointRecord& point) {
            return static_cast<std::size_t>(point.node) >= nodeCount || !point.kind.HasOneComponent();
        });
    }
}

/// Whether a name of the source data file and one of the event file lead to one record: the file that the run finds
/// by each, or, where there is none, the place where each would be.
bool NamesSameRecord(std::string_view typed, const std::string& stored, std::string_view projectPath) {
    if (typed.empty() || stored.empty()) return typed.empty() && stored.empty();
    auto found = LocateInputFile(typed, projectPath);
    if (!found && !WithoutComment(typed).empty()) found = LocateInputFile(WithoutComment(typed), projectPath);
    if (found && (IsSameFile(*found, stored) || AbsolutePath(*found) == AbsolutePath(stored))) return true;
    // The stored name is a full path, which the name typed relative to the project's folder is compared with.
    return !found && NamesStoredFile(typed, stored, AbsolutePath(projectPath));
}

/// A multi-event project runs each event on the control data of its file, which the source data file's event section
/// is written from. Where a hand edit of the section, or a copy of the project, has made the two differ, the run says
/// so rather than follow the file silently.
void ReportDifferentInputs(const StageContext& context, SectionOffset section, int number, const ModelHeader& header,
                           const EventData& data) {
    const SectionInputs typed = ReadSectionInputs(context, section);
    const std::string eventFile = DataFilePath(context.projectPath, number);
    const auto report = [&](std::string_view what, std::string_view inSource, std::string_view inEvent) {
        // The caller is shown every warning of the message file at the end of the run.
        context.log.PrintText(
            fmt::format("\nWarning!! Event E{}: {} {} in the source data file, {} in its event file {}, which is used",
                        number, what, inSource, inEvent, eventFile));
    };
    for (InputFile file : kInputFiles) {
        const std::string& stored = data.inputFileNames[file];
        const std::string key = fmt::format("{} file", InputKey(file));
        if (!NamesSameRecord(typed.names[file], stored, context.projectPath)) {
            report(key, typed.names[file].empty() ? "not named" : typed.names[file],
                   stored.empty() ? "not named" : stored);
            continue;
        }
        const auto factor = typed.factors[file];
        const float storedFactor = header.InputFactor(file);
        if (!stored.empty() && factor && *factor != storedFactor) {
            report("factor of the " + key, FormatNumber("\f", *factor), FormatNumber("\f", storedFactor));
        }
    }
}

/// The ground motions of a dynamic event are read by the analysis alone: a record that cannot be opened is named
/// here, before the event is run. The load and support records are read by the check of the loading points.
void ReportMissingRecords(const StageContext& context, int number, const ModelHeader& header, const EventData& data) {
    if (!header.IsDynamic()) return;
    for (InputFile file : kGroundFiles) {
        const std::string& path = data.inputFileNames[file];
        if (!header.HasInput(file) || File(path, File::Mode::Read).IsOpen()) continue;
        context.log.PrintText(fmt::format("{}: event E{}", MessageText(Kv1Message::CannotOpenInputFile, path), number));
    }
}

/// The event's records are read only when its analysis comes to them: a value there that cannot be read is refused
/// now, before the first event runs.
void CheckEventRecords(const StageContext& context, const ModelHeader& header, const EventData& data) {
    for (InputFile file : kInputFiles) {
        if (header.HasInput(file)) CheckRecordData(context, data.inputFileNames[file], header.inputPositions[file]);
    }
}

/// Why the event cannot be analysed for want of a loading: no input file, no destination, or nothing to spread the
/// lateral load by; `None` when it has its loading.
Kv1Message MissingLoading(const ModelHeader& event, const EventData& data, const StageContext& context) {
    if (event.UsesLoadingPoints() && !event.HasAnyInput()) {
        return event.IsDynamic() ? Kv1Message::NoValidInputFile : Kv1Message::NoExternalLoadFile;
    }
    if (!event.IsAutomaticLoading()) return Kv1Message::None;
    if (data.destinations.empty()) return Kv1Message::NoLoadControl;
    if (context.model.floors.empty() && !context.sections.HasLoadPattern()) return Kv1Message::NoLoadDistribution;
    return Kv1Message::None;
}

/// What KV1 finds out about the model is the same in all its events, and so are the titles: the source data file
/// has one pair of "Title=" lines.
void TakeModelFindings(const ModelHeader& model, ModelHeader& event) {
    using H = ModelHeader;
    event.title = model.title;
    event.subtitle = model.subtitle;
    CopyHeaderFields(model, event, &H::supernodeCount, &H::modeVectorCount);
    CopyHeaderFields(model, event, &H::memberSectionUnits, &H::hdTimeUnit);
    CopyHeaderFields(model, event, &H::defaultDofWord, &H::runOptionWord);
    CopyHeaderFields(model, event, &H::structuralNodeCount, &H::firstPDeltaEquation);
    CopyHeaderFields(model, event, &H::skylineLength, &H::factorLength);
    CopyHeaderFields(model, event, &H::unbalancedForceTol, &H::totalWeight);
    event.dispLimit = model.dispLimit;
    event.statusWord.Assign(StatusFlag::MaterialPart, model.statusWord);
    event.outputWord.Assign(OutputFlag::Reactions, model.outputWord);
    event.analysisWord.Assign({AnalysisFlag::StaticLoads, AnalysisFlag::LoadBlocks, AnalysisFlag::InitialForce,
                               AnalysisFlag::AutomaticHd, AnalysisFlag::HasI0Elements, AnalysisFlag::MemberStageMark},
                              model.analysisWord);
    event.dampingWord.Assign({DampingFlag::Nonlinear, DampingFlag::SimpleStories, DampingFlag::LocalDofs,
                              DampingFlag::HasElementDamping, DampingFlag::HasElementRatios},
                             model.dampingWord);
}

/// "3D DYNAMIC A(TX,TY)"
std::string DynamicText(const ModelHeader& event) {
    std::string text = "3D DYNAMIC A(";
    for (InputFile file : kInputFiles) {
        if (event.HasInput(file)) text.append(InputKey(file)) += ',';
    }
    text.back() = ')';
    return text;
}

std::string LoadingDirectionText(const ModelHeader& event, const EventData& data) {
    if (!event.Has(AnalysisFlag::FloorLateralLoad)) return {};
    const float degrees = event.loadingDirection;
    if (degrees != 0 && degrees != 90) return FormatNumber("(\b\f)", degrees);
    const char axis = degrees == 0 ? 'X' : 'Y';
    if (!event.IsMonotonic() || data.destinations.empty()) return fmt::format("({})", axis);
    return fmt::format("{}{}", data.destinations.front().value < 0 ? '-' : '+', axis);
}

constexpr std::string_view kBeginningEvent = " Beginning event";

std::string ChainText(const ModelHeader& event) {
    if (event.baseEventNumber == 0) return std::string(kBeginningEvent);
    const char* damping = event.Has(StatusFlag::InheritDamping) ? ", Inherit damping" : ", re-damping";
    return fmt::format(" {}.inherit(E{}){}", event.Has(StatusFlag::ContinualInput) ? 'D' : 'S', event.baseEventNumber,
                       event.IsDynamic() ? damping : "");
}

/// The text that the event has, without what an earlier run said of its place in the chain.
std::string OwnText(const ModelHeader& event) {
    std::string_view text = event.analysisText.View();
    for (std::string_view ending : {kBeginningEvent, {" D.inherit("}, {" S.inherit("}}) {
        text = text.substr(0, text.find(ending));
    }
    return std::string(text);
}

void NameEvent(ModelHeader& event, const EventData& data, bool modelIs3D) {
    std::string text = event.IsDynamic()           ? DynamicText(event)
                       : event.IsExternalLoading() ? OwnText(event)
                                                   : "3D STATIC AL" + LoadingDirectionText(event, data);
    if (!modelIs3D && !text.empty()) text.front() = '2';
    event.analysisText.Assign(text + ChainText(event), sizeof event.analysisText - 1);
}

}  // namespace

Kv1Message EventFiles::ReadEventLoadingPoints() {
    const Model& model = context_.model;
    Kv1Message result = Kv1Message::None;
    int number = 0;
    for (SectionOffset section : context_.sections.Events()) {
        Event event{.number = ++number, .header = {}, .data = {}};
        const std::string path = DataFilePath(context_.projectPath, event.number);
        if (!ReadEventPartFile(path, event.header, event.data)) {
            context_.log.PrintText(MessageText(Kv1Message::FileAccess) + path);
            result = model.header.UsesLoadingPoints() ? Kv1Message::Incomplete : Kv1Message::DataFileAccess;
            continue;
        }
        ReportDifferentInputs(context_, section, event.number, event.header, event.data);
        ReportMissingRecords(context_, event.number, event.header, event.data);
        CheckEventRecords(context_, event.header, event.data);
        DropStrayPoints(event.data, model.nodes.size());
        if (event.header.UsesLoadingPoints()) kv1::ReadEventLoadingPoints(context_, section, event.header, event.data);
        events_.push_back(std::move(event));
    }
    return result;
}

Kv1Message EventFiles::PatchEventBdfs() {
    Kv1Message result = Kv1Message::None;
    for (Event& event : events_) {
        if (!CheckLoadingPoints(context_.model, event.header, event.data, context_.log))
            result = Kv1Message::Incomplete;
    }
    return result;
}

void EventFiles::MarkEventsAfterCyclicLoading() {
    CyclicChain chain;
    for (Event& event : events_) {
        const bool marked = chain.FollowsCyclicLoading(event.header);
        event.header.statusWord.Set(StatusFlag::AfterCyclicEvent, marked);
        if (marked) context_.log.PrintMessage(Kv1Message::ContinualEventAfterCyclic, event.number);
    }
}

/// The sizes follow from the event's own kind of analysis and output requests.
bool EventFiles::ComputeSizes(Event& event) const {
    Model& model = context_.model;
    UpdateEventCounts(event.header, event.data);
    const std::int64_t length = model.header.dataLength - EventPartLength(model.header) + EventPartLength(event.header);
    event.header.dataLength = static_cast<std::int32_t>(length);
    std::swap(model.header, event.header);
    const bool fits = ComputeMemorySizes(model);
    std::swap(model.header, event.header);
    return fits;
}

Kv1Message EventFiles::UpdateEventBdfs() {
    const ModelHeader& model = context_.model.header;
    bool complete = true;
    for (const Event& event : events_) {
        const Kv1Message missing = MissingLoading(event.header, event.data, context_);
        if (missing == Kv1Message::None) continue;
        // On the message's own line, so that the failure's summary names the event too.
        context_.log.PrintText(fmt::format("{}: event E{}", MessageText(missing), event.number));
        complete = false;
    }
    if (!complete) return Kv1Message::Incomplete;
    MarkEventsAfterCyclicLoading();
    for (Event& event : events_) {
        TakeModelFindings(model, event.header);
        SettleElementDamping(event.header);
        if (event.header.UsesLoadingPoints()) event.data.destinations.clear();
        if (!ComputeSizes(event)) return Kv1Message::InsufficientMemory;
        NameEvent(event.header, event.data, model.Is3D());
        event.header.ResetResultState();
        const std::string path = DataFilePath(context_.projectPath, event.number);
        if (!WriteEventPartFile(path, event.header, event.data)) {
            const std::string text = MessageText(Kv1Message::FileAccess) + path;
            context_.log.PrintText(text);
            context_.log.Tell(text);
            return Kv1Message::DataFileAccess;
        }
    }
    return Kv1Message::None;
}

}  // namespace kovra::kv1
