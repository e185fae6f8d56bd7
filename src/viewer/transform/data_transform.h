#pragma once

#include <array>
#include <string>

#include "formats/viewer_settings.h"
#include "viewer/data/message_list.h"

// Makes one text data file of chosen channels of one or two others, scaled, and copied record for record or
// resampled to another time interval.
namespace kovra::viewer {

/// Shows the beginning of input 0 or 1, and takes its channel count and time interval from there.
void ScanInputFile(DataTransformState& state, std::size_t input, MessageList& messages);

/// Stores the two output lists; an empty text is every channel. With `messages` it reports what is wrong with them.
/// Returns whether the transform may run.
bool ParseOutputChannels(DataTransformState& state, const std::array<std::string, 2>& lists, MessageList* messages);

/// The extremes of the output also go to "VIRDA_extreme.tmp" in `reportFolder`.
void RunDataTransform(const DataTransformState& state, std::string_view reportFolder, MessageList& messages);

}  // namespace kovra::viewer
