#pragma once

#include "main/project/kovra_app.h"

// The program works on one event of a multi-event project at a time. Each has a binary data file of its own, which
// begins with the event's control data and takes the rest from the end of the event that it continues.

namespace kovra::app {

/// Makes the model that of `currentEvent`. False, with the model as it was, when its files cannot be used.
bool OpenEventFile(CKovraApp& app);
/// Stores the open event if it was edited; it and the events that continue it must then be calculated again.
bool UpdateEventFile(CKovraApp& app);

}  // namespace kovra::app
