#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "formats/model.h"

namespace kovra::app {

/// How the model in memory differs from the project's files.
enum class Change : std::uint32_t {
    ModelData = 0x1,     ///< the structure or its loads were edited
    ControlData = 0x2,   ///< the control data were edited; the model need not be prepared again
    EventControl = 0x4,  ///< those of the open event of a multi-event project were
    SourceSaved = 0x8,   ///< the source data file was written since KV1 last read it
    NewData = 0x10,      ///< there is no source data file yet
    /// The binary data file has the edited control data, but the source data file does not.
    ControlNotInSource = 0x20,

    Edited = ModelData | ControlData | EventControl,
    NotInSource = Edited | ControlNotInSource,
    NeedsKv1 = ModelData | SourceSaved | NewData,
};

/// The model that the program works on, with the materials that it uses.
class ModelStore {
public:
    Model model;
    Flags<Change> changes = Change::NewData;
    /// Called after an edit, and after another model has taken the place of this one.
    std::function<void()> onModelChanged;

    /// In the model's units.
    MT_table& Table() { return *table_; }
    const MT_table& Table() const { return *table_; }

    /// To be called after every edit.
    void MarkChanged(Change change) {
        changes.Set(change);
        NotifyChanged();
    }
    void NotifyChanged() const {
        if (onModelChanged) onModelChanged();
    }

private:
    std::unique_ptr<MT_table> table_ = std::make_unique<MT_table>();
};

}  // namespace kovra::app
