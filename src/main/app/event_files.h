#pragma once

#include <string_view>

#include "main/app/kovra_app.h"

// The program works on one event of a multi-event project at a time; see shared/control/event_opening.h.

namespace kovra::app {

/// Makes the model that of `currentEvent`. False, with the model as it was, when its files cannot be used.
bool OpenEventFile(CKovraApp& app);
/// Stores the open event if it was edited; it and the events that continue it must then be calculated again.
bool UpdateEventFile(CKovraApp& app);
/// Stores the events of the project in the units of the model, which a change of units converts alone: KV1 takes
/// an event's control data from its file as they are. The files so stored wait for the preparation.
[[nodiscard]] bool StoreEventsInModelUnits(CKovraApp& app);
/// Gives the project at `basePath` the events of the open project, as they are before they are prepared, in the
/// units of the model.
[[nodiscard]] bool CopyEventFiles(CKovraApp& app, std::string_view basePath);

}  // namespace kovra::app
