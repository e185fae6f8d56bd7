#include "main/app/event_files.h"

#include <vector>

#include "formats/data_file.h"
#include "main/app/input_check.h"
#include "main/app/model_files.h"
#include "main/model/unit_change.h"
#include "platform/paths.h"
#include "shared/control/event_opening.h"

namespace kovra::app {
namespace {

/// Takes the results from every event that starts, directly or through others, from the end of `changed`.
bool InvalidateFollowers(std::string_view basePath, int changed) {
    std::vector<bool> stale(kMaxEvents + 1);
    stale.at(changed) = true;
    for (int event = changed + 1; event <= kMaxEvents && FileExists(DataFilePath(basePath, event)); ++event) {
        const std::string path = DataFilePath(basePath, event);
        ModelHeader header;
        if (!ReadDataFileHeader(path, header)) continue;
        stale[event] = header.baseEventNumber < event && stale[header.baseEventNumber];
        if (stale[event]) {
            header.statusWord.Clear({StatusFlag::Kv1Completed, StatusFlag::Outcome});
            if (!RewriteDataFileHeader(path, header)) return false;
        }
        if (header.Has(StatusFlag::LastEvent)) break;
    }
    return true;
}

/// The source data file has one title and one subtitle, which every event shows: an edit in one event is made in all.
bool ShareTitles(const CKovraApp& app) {
    const ModelHeader& edited = app.Header();
    for (int event = 1; event <= kMaxEvents; ++event) {
        const std::string path = DataFilePath(app.projectPath, event);
        if (!FileExists(path)) break;
        ModelHeader header;
        if (!ReadDataFileHeader(path, header)) continue;
        if (ShareTitleAndSubtitle(header, edited) && !RewriteDataFileHeader(path, header)) return false;
        if (header.Has(StatusFlag::LastEvent)) break;
    }
    return true;
}

/// Whether the open event's file holds the event in memory but for its titles, and so its results, and those of the
/// events that continue it, still stand.
bool EventDiffersInTitlesAlone(const CKovraApp& app) {
    if (app.store.changes.Has(Change::ModelData)) return false;
    ModelHeader stored;
    EventData event;
    if (!ReadEventPartFile(DataFilePath(app.projectPath, app.currentEvent), stored, event)) return false;
    TakeTitles(stored, app.Header());
    const auto bytes = [&app](const ModelHeader& header, const EventData& part) {
        return WrittenBytes(
            app, [&](const std::string& path) { return static_cast<bool>(WriteEventPartFile(path, header, part)); });
    };
    const std::optional<std::string> ours = bytes(app.Header(), app.store.model);
    return ours && ours == bytes(stored, event);
}

/// An event's control data in the units `units`, which a change of units gives the model alone; calculated, the event
/// is so no longer.
OtherKindData InModelUnits(const OtherKindData& part, UnitPair units) {
    if (part.header.Units() == units) return part;
    OtherKindData converted = EventDataInUnits(part, units);
    converted.header.ResetResultState();
    return converted;
}

bool StoreEvent(CKovraApp& app) {
    Model& model = app.store.model;
    if (!app.store.changes.Has(Change::ModelData)) {
        Model restarted = model;
        if (CompleteEvent(app.projectPath, restarted)) {
            model = std::move(restarted);
            return true;
        }
    }
    model.header.ResetResultState();
    return static_cast<bool>(WriteEventPartFile(DataFilePath(app.projectPath, app.currentEvent), model.header, model));
}

}  // namespace

bool OpenEventFile(CKovraApp& app) {
    if (!kovra::OpenEventFile(app.projectPath, app.currentEvent, app.store.model)) return false;
    app.ResetGraphicWindows();
    app.store.NotifyChanged();
    return true;
}

bool UpdateEventFile(CKovraApp& app) {
    Flags<Change>& changes = app.store.changes;
    if (!changes.Has(Change::EventControl) || app.currentEvent == 0) return true;
    if (EventDiffersInTitlesAlone(app)) {
        if (!ShareTitles(app)) return false;
        changes.Clear(Change::EventControl);
        changes.Set(Change::ControlNotInSource);
        return true;
    }
    app.ResetGraphicWindows();
    // The check needs the positions in the input files, but a refusal must leave the results of the event alone.
    const ModelHeader edited = app.Header();
    PrepareHeaderForWrite(app.store.model);
    const bool stored = CheckLoadInputFiles(app) && StoreEvent(app);
    if (!stored) app.Header() = edited;
    if (!stored || (!edited.Has(StatusFlag::LastEvent) && !InvalidateFollowers(app.projectPath, app.currentEvent))) {
        return false;
    }
    if (!ShareTitles(app)) return false;
    changes.Clear(Change::EventControl);
    changes.Set(Change::ControlNotInSource);
    return true;
}

bool StoreEventsInModelUnits(CKovraApp& app) {
    if (!app.Header().IsMultiEvent() || !app.IsNamed()) return true;
    for (int event = 1; event <= kMaxEvents; ++event) {
        const std::string path = DataFilePath(app.projectPath, event);
        if (!FileExists(path)) break;
        OtherKindData part;
        if (!ReadEventPartFile(path, part.header, part.event)) continue;
        if (part.header.Units() != app.Header().Units()) {
            part = InModelUnits(part, app.Header().Units());
            if (!WriteEventPartFile(path, part.header, part.event)) {
                app.ReportMessagePair("\nWarning!! file access error: ", path);
                return false;
            }
        }
        if (part.header.Has(StatusFlag::LastEvent)) break;
    }
    return true;
}

bool CopyEventFiles(CKovraApp& app, std::string_view basePath) {
    if (!app.Header().IsMultiEvent()) return true;
    for (int event = 1; event <= kMaxEvents; ++event) {
        OtherKindData part;
        std::string path = DataFilePath(app.projectPath, event);
        bool copied = static_cast<bool>(ReadEventPartFile(path, part.header, part.event));
        if (copied) {
            // The copy goes with the source file that the model is saved in.
            part = InModelUnits(part, app.Header().Units());
            part.header.ResetResultState();
            path = DataFilePath(basePath, event);
            copied = static_cast<bool>(WriteEventPartFile(path, part.header, part.event));
        }
        if (!copied) {
            app.ReportMessagePair("\nWarning!! file access error: ", path);
            return false;
        }
        if (part.header.Has(StatusFlag::LastEvent)) break;
    }
    return true;
}

}  // namespace kovra::app
