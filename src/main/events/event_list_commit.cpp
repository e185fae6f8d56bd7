/*
 * Puts the edited event list on disk and makes the selected event the current one. `Commit` first
 * decides whether files need writing at all, then either writes the numbered event files or folds
 * the one event left back into the model. A project that becomes multi-event gets its event files
 * first and is marked as such afterwards. Failures are reported through `Refuse`.
 */
#include <algorithm>

#include "formats/data_file.h"
#include "main/events/event_list.h"
#include "platform/paths.h"
#include "shared/control/event_opening.h"

namespace kovra::app {
namespace {

std::string DraftOf(const std::string& path) {
    return path + ".draft";
}

}  // namespace

EventList::Outcome EventList::Commit() {
    // 0 stands for a project without numbered events; `Restore` turns it into a selection of 1.
    const int chosen = Count() == 1 ? 0 : selected_;
    const bool wasMultiEvent = app_.Header().IsMultiEvent();
    // With no edits, or a project that was and stays single, no event file is written. Choosing
    // another event of an unedited list still falls through to the new `currentEvent`.
    if (!changed_ || (Count() == 1 && !wasMultiEvent)) {
        if (Count() == 1 || chosen == app_.currentEvent) return Outcome::Unchanged;
    } else {
        // Checked before any file is touched. The message uses `fileNumber`, as edits may have
        // given the event another number in the list.
        const auto unreadable = std::ranges::find(events_, false, &Event::isReadable);
        if (unreadable != events_.end()) {
            Refuse(DataFilePath(app_.projectPath, unreadable->fileNumber));
            return Outcome::Failed;
        }
        const bool stored = Count() == 1 ? BecomeSingleEvent() : WriteEvents() && (wasMultiEvent || BecomeMultiEvent());
        if (!stored) return Outcome::Failed;
        app_.store.MarkChanged(Change::ControlNotInSource);
    }
    app_.currentEvent = chosen;
    return Outcome::Changed;
}

/// A stale event keeps only its control data. Those files are all written before the first takes its place.
bool EventList::WriteEvents() {
    CyclicChain chain;
    bool written = true;
    for (int number = 1; number <= Count() && written; ++number) {
        ModelHeader& header = At(number).header;
        header.eventNumber = static_cast<std::uint16_t>(number);
        header.statusWord.Set(StatusFlag::MultiEvent);
        header.statusWord.Set(StatusFlag::LastEvent, number == Count());
        header.statusWord.Set(StatusFlag::AfterCyclicEvent, chain.FollowsCyclicLoading(header));
        const std::string path = DataFilePath(app_.projectPath, number);
        if (At(number).isStale) header.statusWord.Clear({StatusFlag::Kv1Completed, StatusFlag::LastRun});
        // An event that is not stale has kept its number, so the file at this path is its own. It
        // is only tested here, so that a locked file shows up before any other is replaced.
        written = At(number).isStale ? static_cast<bool>(WriteEventPartFile(DraftOf(path), header, At(number).data))
                                     : IsWritable(path);
        if (!written) Refuse(path);
    }
    // After a failure the loop replaces nothing more but runs on to remove the drafts.
    for (int number = 1; number <= Count(); ++number) {
        const std::string path = DataFilePath(app_.projectPath, number);
        if (written) {
            written = At(number).isStale ? RenameFile(DraftOf(path), path)
                                         : static_cast<bool>(RewriteDataFileHeader(path, At(number).header));
            if (!written) Refuse(path);
        }
        RemoveFile(DraftOf(path));
    }
    if (!written) return false;
    RemoveFilesFrom(Count() + 1);

    // The model in memory stays the open event only if that is still the same.
    const int open = app_.currentEvent;
    const bool isSame = open != 0 && open <= Count() && !At(open).isStale;
    if (isSame) {
        app_.Header().statusWord = At(open).header.statusWord;
    } else if (open != 0) {
        app_.Header().ResetResultState();
    }
    return true;
}

bool EventList::BecomeMultiEvent() {
    const std::string path = DataFilePath(app_.projectPath);
    ModelHeader& header = app_.Header();
    // Events start from the project's file, which must be unused, and prepared for an analysis of their sort.
    const bool serves = header.Has(StatusFlag::Kv1Completed) && !HasLeftInitialState(header) && header.TakesEvents();
    if (serves) {
        ModelHeader stored;
        // The stored header is read back and given the one flag, so that differences in the header
        // in memory do not reach the file.
        if (!ReadDataFileHeader(path, stored)) return Refuse(path);
        stored.statusWord.Set(StatusFlag::MultiEvent);
        if (!RewriteDataFileHeader(path, stored)) return Refuse(path);
    } else {
        app_.store.changes.Set(Change::ModelData);
    }
    header.SetKind(At(selected_).header.Kind());
    header.statusWord.Set(StatusFlag::MultiEvent);
    header.eventNumber = static_cast<std::uint16_t>(selected_);
    return true;
}

/// The control data of the event that is left become those of the model.
bool EventList::BecomeSingleEvent() {
    using enum StatusFlag;
    Model& model = app_.store.model;
    model.header = At(1).header;
    static_cast<EventData&>(model) = At(1).data;
    // The header was taken whole from the event, so its counts are matched to the model again.
    UpdateCounts(model);
    model.header.statusWord.Clear({MultiEvent, LastEvent, InheritDamping, ContinualInput, AfterCyclicEvent});
    model.header.eventNumber = model.header.baseEventNumber = 0;
    app_.ResetResultState();
    app_.store.changes.Set(Change::ModelData);
    RemoveFilesFrom(1);
    return true;
}

// Event files are numbered without gaps, so the first missing number ends the removal.
void EventList::RemoveFilesFrom(int event) const {
    for (; FileExists(DataFilePath(app_.projectPath, event)); ++event)
        RemoveFile(DataFilePath(app_.projectPath, event));
}

bool EventList::Refuse(const std::string& path) const {
    app_.prompter.Tell(path + " file access error!");
    return false;
}

}  // namespace kovra::app
