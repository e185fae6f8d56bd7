#pragma once

#include "formats/viewer_settings.h"
#include "viewer/data/message_list.h"

// Integrates one acceleration channel into a file of acceleration, velocity and displacement.
namespace kovra::viewer {

/// Shows the beginning of the input, and takes its channel count and time interval from there.
void ScanInputFile(AvdTransformState& state, MessageList& messages);

/// Completes the state's `methodFlags` and holds its acceleration channel to the channel count, then runs.
void RunAvdTransform(AvdTransformState& state, MessageList& messages);

}  // namespace kovra::viewer
