#pragma once

#include "formats/model.h"

// The event data of an analysis kind that the preparation of another kind leaves out of the model.

namespace kovra::app {

/// The motions, damping and integration of a time history, the loading points of an external loading and the
/// destinations of an automatic loading, as a model of that kind held them.
struct OtherKindData {
    ModelHeader header;
    EventData event;
};

/// How a mode-based pushover loads its model, which KV1 reads for that kind alone.
struct ModePushoverControl {
    ControlLetter mode{};
    float be{}, dBe{}, dB{};

    static ModePushoverControl Of(const ModelHeader& header) {
        return {header.pushoverMode, header.pushoverBe, header.pushoverDBe, header.pushoverDB};
    }
    void GiveTo(ModelHeader& header) const {
        header.pushoverMode = mode;
        header.pushoverBe = be;
        header.pushoverDBe = dBe;
        header.pushoverDB = dB;
    }
};

/// Whether KV1 reads the data of the event section for the header's analysis kind.
bool ReadsEventData(const ModelHeader& header);

/// Gives a model, in which a kind has just been chosen again, the event data that it had when it was last of that
/// kind. Those of other kinds, and the rest of the model, stay as they are.
void TakeEventDataBack(Model& model, const OtherKindData& data);

/// Gives a model, in which the kind that its file was read in (`asRead`) has just been chosen again, the event data
/// that it was read with, where that kind reads none: the file's event lines are then its own again, as the reading
/// left them.
void TakeEventDataAsRead(Model& model, const Model& asRead);

}  // namespace kovra::app
