#pragma once

#include <vector>

#include "kv1/source/stage_context.h"

namespace kovra::kv1 {

/// The files of the events of a multi-event project, which the main program has made: each holds the control data,
/// input files and loading points of its event. They are changed in memory, and written only when the run completes.
class EventFiles {
public:
    explicit EventFiles(const StageContext& context) : context_(context) {}

    /// Reads the file of each event section, and gives the event its loading points. Needs the nodes.
    Kv1Message ReadEventLoadingPoints();

    /// Numbers and checks the loading points of every event. Needs the DOF numbers.
    Kv1Message PatchEventBdfs();

    /// Completes each header from the prepared model, and writes it with the event's own blocks. The rest of a file,
    /// which belongs to the model as it was before, is dropped. `Incomplete` when an event lacks its loading, each such
    /// event named with the reason.
    Kv1Message UpdateEventBdfs();

private:
    struct Event {
        int number{};
        ModelHeader header;
        EventData data;
    };

    void MarkEventsAfterCyclicLoading();
    bool ComputeSizes(Event& event) const;

    const StageContext& context_;
    std::vector<Event> events_;
};

}  // namespace kovra::kv1
