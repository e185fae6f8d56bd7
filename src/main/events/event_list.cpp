/*
 * Keeps the project's events as an editable list in memory and applies the user's changes of kind,
 * parent, options and order. `Restore` fills the list from the event files, or with one new event
 * made from the open model. The edits end in `Settle`, which passes staleness down to dependent
 * events and sets the flag that `Commit` tests. An event's number is its place in the list, and
 * its parent is a lower number, or 0 for the beginning.
 */
#include "main/events/event_list.h"

#include <fmt/format.h>

#include "formats/data_file.h"
#include "platform/paths.h"

namespace kovra::app {
namespace {

std::string KindText(const ModelHeader& header) {
    return header.IsDynamic() ? "Dy" : header.IsExternalLoading() ? "St.EL" : "St.AL";
}

/// The analysis text of a static event names its direction behind the kind: "3D STATIC AL+X", "3D STATIC AL(30)".
std::string LabelOf(const ModelHeader& header) {
    // "3D STATIC AL" is 12 characters long, so "3D STATIC AL+X" leaves "+X" and the label becomes
    // "St.AL+X".
    constexpr std::size_t kKindLength = 12;
    constexpr std::size_t kLongestLabel = 23;
    std::string_view text = header.analysisText.View();
    text.remove_prefix(std::min(kKindLength, text.size()));
    std::string label = KindText(header);
    if (header.IsDynamic()) return label;
    if (text.starts_with('+') || text.starts_with('-')) label += text.substr(0, 2);
    // In "(30)" the bracket is found at 3, so four characters are taken. Without a closing bracket
    // `npos + 1` wraps to 0 and nothing is added.
    if (text.starts_with('(') && header.IsAutomaticLoading()) label += text.substr(0, text.find(')') + 1);
    return label.substr(0, kLongestLabel);
}

void SetKind(ModelHeader& header, AnalysisFlag kind) {
    if (header.Kind() == kind) return;
    header.SetKind(kind);
    // It lets KV2 assume that nothing unloads, which only the input check may find.
    header.analysisWord.Clear(AnalysisFlag::Monotonic);
}

const char* RunStateText(const ModelHeader& header) {
    if (header.IsCalculated()) return " calculated";
    if (header.IsRestartable()) return " restartable";
    return header.Has(StatusFlag::TerminatedForError) ? " KV2 failed" : "";
}

}  // namespace

void EventList::Restore() {
    events_.clear();
    changed_ = false;
    const ModelHeader& model = app_.Header();
    // Reading stops at the first missing file, after an event that carries LastEvent, or at
    // kMaxEvents. A file that exists but cannot be read still takes its place, so the numbers keep
    // matching the files.
    for (int number = 1; model.IsMultiEvent() && number <= kMaxEvents; ++number) {
        const std::string path = DataFilePath(app_.projectPath, number);
        if (!FileExists(path)) break;
        Event& event = events_.emplace_back(Event{.fileNumber = number});
        event.isReadable = static_cast<bool>(ReadEventPartFile(path, event.header, event.data));
        // A parent of 5 stored in event 3 becomes 2, and event 1 gets 0. Parents below their
        // children let `Settle` work in one pass and keep the lookup of a parent within the list.
        event.header.baseEventNumber = std::min<int>(event.header.baseEventNumber, number - 1);
        event.label = LabelOf(event.header);
        if (event.header.Has(StatusFlag::LastEvent)) break;
    }
    if (events_.empty()) {
        const AnalysisFlag nearestKind = model.IsTimeHistory() ? AnalysisFlag::Dynamic : AnalysisFlag::AutomaticLoading;
        events_.push_back(NewEvent(model.TakesEvents() ? model.Kind() : nearestKind, 0));
    }
    selected_ = app_.currentEvent >= 1 && app_.currentEvent <= Count() ? app_.currentEvent : 1;
}

std::string EventList::RowText(int number) const {
    if (Count() == 1) return "Single event";
    const Event& event = At(number);
    const ModelHeader& header = event.header;
    const int parent = header.baseEventNumber;
    const bool continuesInput = header.Has(StatusFlag::ContinualInput);
    const std::string kind = KindText(header);
    // The label dates from the reading of the file. After a change of kind it no longer begins
    // with the kind's text, so the plain kind is shown instead.
    std::string text = fmt::format("E{}:{} event {}", number,
                                   parent == 0        ? "Beginning"
                                   : IsSerial(number) ? "Serial"
                                                      : "Parallel",
                                   event.label.starts_with(kind) ? event.label : kind);
    if (parent != 0) text += fmt::format(" {}(E{})", continuesInput ? 'D' : 'S', parent);
    if (event.fileNumber == 0) return text + " new";
    if (header.Has(StatusFlag::Kv1Completed) && !event.isStale) return text + RunStateText(header);
    if (!continuesInput) return text;
    return text + (header.Has(StatusFlag::InheritDamping) ? " inh.damping" : " re.damping");
}

// The kinds go round from dynamic to external loading to automatic loading. The last is passed
// over if the model has neither floors nor a block in kLoadFactorSlot.
AnalysisFlag EventList::NextKind() const {
    const Model& model = app_.store.model;
    const bool hasLoadPattern = !model.floors.empty() || model.loads.blocks[kLoadFactorSlot].has_value();
    if (Header().IsDynamic()) return AnalysisFlag::ExternalLoading;
    return Header().IsExternalLoading() && hasLoadPattern ? AnalysisFlag::AutomaticLoading : AnalysisFlag::Dynamic;
}

void EventList::ChangeParent() {
    if (selected_ == 1 || !ConfirmChange("Changing status makes need of recalculating", "\nyou sure to change?"))
        return;
    // A serial E3 takes over the parent of E2, so that both start from the same event, or from the
    // beginning if that parent is 0.
    const int parent = IsSerial() ? ParentOf(selected_ - 1) : selected_ - 1;
    SetParent(selected_, parent);
    // The events up to the next serial one move to the same parent. A serial event ends the run
    // because it names its direct predecessor.
    for (int event = selected_ + 1; event <= Count() && !IsSerial(event); ++event) SetParent(event, parent);
    Settle();
}

void EventList::ChangeKind() {
    if (!ConfirmChange("Changing status makes need of recalculating", "\nyou sure to change?")) return;
    SetKind(At(selected_).header, NextKind());
    At(selected_).isStale = true;
    Settle();
}

void EventList::ToggleOption(StatusFlag option) {
    if (!MayContinueInput() || !ConfirmChange("Changing status makes recalculating", "\nAre you sure to change?"))
        return;
    At(selected_).header.statusWord.Toggle(option);
    At(selected_).isStale = true;
    Settle();
}

void EventList::Add() {
    if (!HasRoom() || !TakesMoreEvents()) return;
    events_.push_back(NewEvent(AnalysisFlag::Dynamic, Count()));
    Settle();
}

void EventList::Insert() {
    const std::string question = fmt::format(
        "Inserting new before current one makes need of\nrecalculating current event{}!\nAre you sure to insert?",
        selected_ < Count() ? " and all after-events" : "");
    if (!HasRoom() || !TakesMoreEvents() ||
        (HasResults(selected_) && !app_.prompter.Confirm(question, ui::Icon::Warning))) {
        return;
    }
    // Serves both as the vector index and as the new event's parent: inserting at E3 gives index 2
    // and parent 2. The new event takes the number E3 and so is the selected one.
    const int before = selected_ - 1;
    events_.insert(events_.begin() + before, NewEvent(Header().Kind(), before));
    for (int event = selected_ + 1; event <= Count(); ++event) {
        SetParent(event, ParentOf(event) < before ? before : ParentOf(event) + 1);
    }
    Settle();
}

void EventList::Delete() {
    if (Count() == 1) return;
    // `IsSerial` is false past the end of the list, and it is tested first so that `HasResults`
    // does not look up an event that is not there.
    if (IsSerial(selected_ + 1) && HasResults(selected_ + 1) &&
        !app_.prompter.Confirm(
            "Deleteing the event makes need of recalculating\nall events following it!\nAre you sure to delete?",
            ui::Icon::Warning)) {
        return;
    }
    events_.erase(events_.begin() + selected_ - 1);
    // The result files bear the old numbers, so the events that move up lose their results in any case.
    for (int event = selected_; event <= Count(); ++event) {
        // With E2 deleted, a child of E2 falls to E1, a child of E3 now names E2, and a child of
        // E1 stays.
        SetParent(event, ParentOf(event) < selected_ ? ParentOf(event) : ParentOf(event) - 1);
    }
    // This has to follow the loop: if the last event is deleted, an earlier clamp would mark its
    // predecessor stale.
    selected_ = std::min(selected_, Count());
    Settle();
}

bool EventList::MayContinueInput(int event) const {
    // Parent 0 is ruled out before the lookup, since `At(0)` throws.
    return At(event).header.IsDynamic() && ParentOf(event) != 0 && At(ParentOf(event)).header.IsDynamic();
}

bool EventList::HasResults(int event) const {
    return !At(event).isStale && At(event).header.statusWord.Has({StatusFlag::Kv1Completed, StatusFlag::Calculated});
}

// Copies the header and control data of the open model. The event is stale from the start, which
// makes `Commit` write a file for it.
EventList::Event EventList::NewEvent(AnalysisFlag kind, int parent) const {
    Event event{.header = app_.Header(), .data = app_.store.model, .isStale = true};
    event.header.statusWord.Clear({StatusFlag::ContinualInput, StatusFlag::InheritDamping});
    event.header.baseEventNumber = static_cast<std::uint16_t>(parent);
    SetKind(event.header, kind);
    return event;
}

bool EventList::HasRoom() const {
    if (Count() == kMaxEvents) app_.prompter.Tell("No more event can be added!", ui::Icon::None);
    return Count() < kMaxEvents;
}

bool EventList::TakesMoreEvents() const {
    // The events of a project of several are of the event kinds already.
    const bool takes = Count() > 1 || app_.Header().TakesEvents();
    if (!takes) app_.prompter.Tell(std::string(kNoEventsOfTheKind), ui::Icon::None);
    return takes;
}

bool EventList::ConfirmChange(std::string_view opening, std::string_view closing) const {
    const char* affected = IsSerial(selected_ + 1) ? "the event and all after-events!" : "the event!";
    return !HasResults(selected_) ||
           app_.prompter.Confirm(fmt::format("{}\n{}{}", opening, affected, closing), ui::Icon::Warning);
}

// Marks the event stale even if its parent's number stays the same. `Delete` depends on this for
// the events that it renumbers.
void EventList::SetParent(int event, int parent) {
    At(event).header.baseEventNumber = static_cast<std::uint16_t>(parent);
    At(event).isStale = true;
}

void EventList::Settle() {
    changed_ = true;
    // Ascending order carries staleness down a whole chain in one pass: a stale E1 marks E2, which
    // then marks E3.
    for (int number = 1; number <= Count(); ++number) {
        Event& event = At(number);
        Flags<StatusFlag>& status = event.header.statusWord;
        if (!MayContinueInput(number)) status.Clear(StatusFlag::ContinualInput);
        if (!status.Has(StatusFlag::ContinualInput)) status.Clear(StatusFlag::InheritDamping);
        if (ParentOf(number) != 0 && At(ParentOf(number)).isStale) event.isStale = true;
    }
}

}  // namespace kovra::app
