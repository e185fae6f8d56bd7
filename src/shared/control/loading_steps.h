#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "formats/event_data.h"

// Automatic loading moves the master from one destination to the next by the pair's increment, and the last step of
// a pair stops at its destination. After a reversal the first steps are `kReversalFractions` of the increment, so
// that the members find their unloading stiffness before they move far; the full steps follow.
// KV1 counts the steps that KV2 will take, so both read these rules.

namespace kovra {

/// The shares of a step that the steps after a reversal of the loading take: four reduced steps, each five times the
/// one before, then the rest (external loading splits one record interval so; automatic loading goes on in full
/// steps after the fourth).
inline constexpr std::array kReversalFractions{0.001, 0.005, 0.025, 0.125, 0.844};
inline constexpr int kReducedLoadingSteps = static_cast<int>(kReversalFractions.size()) - 1;

/// The share of a step by which rounding may leave the master short of a destination that it has reached.
inline constexpr double kDestinationRoundOff = 1e-4;

/// A last step up to this share longer than the increment lands on the destination, rather than leave a sliver of a
/// step that the rounding of the displacements would make.
inline constexpr double kDestinationStretch = 0.01;

/// Whether a destination lies where the loading already stands: `from`, 0 before the first, else the destination
/// before it, of the same kind. The analysis passes over such a destination, increment and all.
bool LeadsNowhere(float from, Destination next);

/// The first of the steps that leads nowhere, if any; `switchAt` is the index of the first displacement after loads
/// (0: none), which starts from a load and so leads somewhere.
std::optional<std::size_t> FirstStepLeadingNowhere(std::span<const Destination> steps, std::size_t switchAt);

/// The increment of a destination reached from `from` (0 before the first): it points towards the destination,
/// whatever sign it was given. At a switch from loads to displacements the increment keeps its own sign.
float IncrementTowards(float from, Destination next);

/// The destinations as the analysis follows them, their increments pointing as `IncrementTowards` has them; `switchAt`
/// is the index of the first displacement after loads (0: none).
std::vector<Destination> DestinationsAsFollowed(std::vector<Destination> steps, std::size_t switchAt);

/// Whether `value` has come as far as the destination, in the direction of its increment.
bool HasReached(double value, Destination destination);

/// The share of the increment that a step takes after `reductions` reduced steps of a reversal (0: the full step).
double ReducedStepShare(int reductions);

/// The step to take, of `step` or less, when the destination lies `remaining` ahead.
double StepTowards(double remaining, double step);

/// The steps from `from` to the destination; `afterReversal` when its increment turns against the previous pair's.
/// A double, as a mistaken increment may ask for more steps than an int holds.
double CountLoadingSteps(double from, Destination destination, bool afterReversal);

}  // namespace kovra
