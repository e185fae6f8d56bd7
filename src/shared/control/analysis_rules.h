#pragma once

#include <string>
#include <string_view>

#include "formats/model_header.h"

// What follows from the analysis kind of a model, the same for the general control, which shows it when the kind is
// chosen, and for the preparation, which settles it when it reads the model. Directions are in degrees from X.

namespace kovra {

/// The direction less whole periods: from 0 to just below `period`; 0 for a negative or non-finite one.
float ReduceDirection(float degrees, float period);

/// "+X", "+Y", "-X" or "-Y"; empty for a direction along no axis.
std::string_view AxisDirectionText(float degrees);

/// The loading direction that a pushover is pushed in: a plane model along its own axis, forwards up to 135 degrees
/// and backwards beyond; a mode-based pushover of a 3-D model along the axis nearest to its direction; any other
/// pushover in its direction.
float PushoverDirection(const ModelHeader& header);

/// Whether a pushover of the model stops at `kDefaultPushoverLimit`: it has no absolute or relative displacement
/// limit of its own, and no inter-story one that its stories (`hasStories`) measure.
bool TakesDefaultPushoverLimit(const ModelHeader& header, bool hasStories);

/// Whether a pushover of a prepared model would stop at `kDefaultPushoverLimit` but for the relative limit that it
/// holds: its relative limit left aside, it has none of its own.
bool TakesDefaultPushoverLimitBesideRelative(const ModelHeader& header);

/// Whether the relative limit of a prepared model is the default that its pushover was given, as far as the header
/// tells: a file may also state the same limit.
bool MayHoldDefaultPushoverLimit(const ModelHeader& header);

/// The one-line name of the analysis ("3D STATIC PUSHOVER in +X direction"), at most 79 characters. A pushover and
/// an automatic loading name their direction where they load the floors rather than a load pattern
/// (`AnalysisFlag::FloorLateralLoad`).
std::string AnalysisText(const ModelHeader& header);

}  // namespace kovra
