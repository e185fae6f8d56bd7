/*
 * Holds the arithmetic of automatic loading: which way an increment points, how long each step is
 * and how many steps lead to a destination. `CountLoadingSteps` replays the reduced steps through
 * `ReducedStepShare` and `StepTowards` and counts the full ones by formula, so a change to either
 * rule changes the count too.
 */
#include "shared/control/loading_steps.h"

#include <algorithm>
#include <cmath>

namespace kovra {

bool HasReached(double value, Destination destination) {
    // The tolerance takes the sign of the increment: with destination 10 and increment 2, 9.9999
    // has reached it; with -2, 10.0001 has.
    const double beyond = value - destination.value + kDestinationRoundOff * destination.increment;
    return destination.increment >= 0 ? beyond >= 0 : beyond <= 0;
}

double ReducedStepShare(int reductions) {
    // The fifth fraction, 0.844, is not given out here: from 5 on the share is 1.
    if (reductions <= 0 || reductions > kReducedLoadingSteps) return 1.0;
    return kReversalFractions[reductions - 1];
}

double StepTowards(double remaining, double step) {
    // With a step of 1, 1.005 remaining is taken whole, but of 1.5 only 1 is taken.
    return std::abs(remaining) < (1 + kDestinationStretch) * std::abs(step) ? remaining : step;
}

// From 0 to 10 by 3 takes 4 steps: three full ones and a last one of 1. After a reversal the four
// reduced steps cover 0.468, and 4 more follow, 8 in all.
double CountLoadingSteps(double from, Destination destination, bool afterReversal) {
    const double step = std::abs(double{destination.increment});
    // Measured along the increment.
    double remaining = (destination.value - from) * (destination.increment < 0 ? -1 : 1);
    if (step == 0 || remaining <= kDestinationRoundOff * step) return 0;

    double steps = 0;
    for (int reductions = 1; afterReversal && reductions <= kReducedLoadingSteps; ++reductions) {
        const double reduced = ReducedStepShare(reductions) * step;
        ++steps;
        if (StepTowards(remaining, reduced) == remaining) return steps;
        remaining -= reduced;
    }
    // A full step is taken while a stretched step or more remains, r = remaining / step ≥ 1 + s, s the stretch:
    // n = ⌊r − 1 − s⌋ + 1 of them, none where r < 1 + s; then the last one, to the destination.
    return steps + std::max(0.0, std::floor(remaining / step - 1 - kDestinationStretch) + 1) + 1;
}

float IncrementTowards(float from, Destination next) {
    return std::copysign(next.increment, next.value - from);
}

bool LeadsNowhere(float from, Destination next) {
    return next.value == from;
}

namespace {

bool StartsDisplacements(std::size_t index, std::size_t switchAt) {
    return index != 0 && index == switchAt;
}

}  // namespace

std::optional<std::size_t> FirstStepLeadingNowhere(std::span<const Destination> steps, std::size_t switchAt) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float from = i == 0 ? 0.0F : steps[i - 1].value;
        if (!StartsDisplacements(i, switchAt) && LeadsNowhere(from, steps[i])) return i;
    }
    return std::nullopt;
}

std::vector<Destination> DestinationsAsFollowed(std::vector<Destination> steps, std::size_t switchAt) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float from = i == 0 ? 0.0F : steps[i - 1].value;
        // At the switch the value before is a load, so its difference from a displacement gives no
        // direction.
        if (LeadsNowhere(from, steps[i]) || StartsDisplacements(i, switchAt)) continue;
        steps[i].increment = IncrementTowards(from, steps[i]);
    }
    return steps;
}

}  // namespace kovra
