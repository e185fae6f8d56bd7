#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/event_data.h"
#include "main/app/kovra_app.h"

namespace kovra::app {

/// Told where a project of one event is of a kind that events are not: a fixed load, a pushover or a pseudo-dynamic
/// analysis.
inline constexpr std::string_view kNoEventsOfTheKind =
    "Multi-event takes dynamic, St.EL and St.AL events only!\nThe analysis function remains a single event.";

/// The events of a project while the user rearranges them. No file changes before `Commit`.
class EventList {
public:
    enum class Outcome { Failed, Unchanged, Changed };

    explicit EventList(CKovraApp& app) : app_(app) { Restore(); }

    /// Reads the events from their files, and so discards all edits.
    void Restore();

    int Count() const { return static_cast<int>(events_.size()); }
    /// Events are numbered from 1.
    int Selected() const { return selected_; }
    void Select(int event) { selected_ = event; }
    std::string RowText(int event) const;

    // The selected event.
    const ModelHeader& Header() const { return At(selected_).header; }
    bool IsSerial() const { return IsSerial(selected_); }
    /// The kind that `ChangeKind` gives it.
    AnalysisFlag NextKind() const;
    /// Whether it is dynamic and continues a dynamic event.
    bool MayContinueInput() const { return MayContinueInput(selected_); }

    // These ask before they discard results.
    /// Makes a serial event parallel to the one before it, and any other serial.
    void ChangeParent();
    void ChangeKind();
    /// `option` is `ContinualInput` or `InheritDamping`.
    void ToggleOption(StatusFlag option);
    void Add();
    void Insert();
    void Delete();

    /// Writes the event files, and makes the selected event the current one. A failure is told to the user.
    Outcome Commit();

private:
    struct Event {
        ModelHeader header;
        EventData data;
        int fileNumber = 0;  ///< 0: there is no file yet
        bool isReadable = true;
        bool isStale = false;  ///< what its file holds beyond its control data is no longer valid
        std::string label{};   ///< of a static event as it was read: its kind and its direction
    };

    Event& At(int event) { return events_.at(event - 1); }
    const Event& At(int event) const { return events_.at(event - 1); }
    int ParentOf(int event) const { return At(event).header.baseEventNumber; }
    bool IsSerial(int event) const { return event > 1 && event <= Count() && ParentOf(event) == event - 1; }
    bool MayContinueInput(int event) const;
    bool HasResults(int event) const;
    Event NewEvent(AnalysisFlag kind, int parent) const;
    bool HasRoom() const;
    /// Whether another event may join: not to the one event of a kind that events are not, whose kind it would lose.
    /// Where it may not, the user is told so (`kNoEventsOfTheKind`).
    bool TakesMoreEvents() const;
    bool ConfirmChange(std::string_view opening, std::string_view closing) const;
    void SetParent(int event, int parent);
    /// Drops the options that no longer apply, and marks stale what continues a stale event.
    void Settle();

    bool WriteEvents();
    bool BecomeMultiEvent();
    bool BecomeSingleEvent();
    void RemoveFilesFrom(int event) const;
    bool Refuse(const std::string& path) const;

    CKovraApp& app_;
    std::vector<Event> events_;
    int selected_ = 1;
    bool changed_ = false;
};

}  // namespace kovra::app
