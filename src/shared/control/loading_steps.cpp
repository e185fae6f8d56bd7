#include "shared/control/loading_steps.h"

#include <algorithm>
#include <cmath>

namespace kovra {

bool HasReached(double value, Destination destination) {
    const double beyond = value - destination.value + kDestinationRoundOff * destination.increment;
    return destination.increment >= 0 ? beyond >= 0 : beyond <= 0;
}

double ReducedStepShare(int reductions) {
    if (reductions <= 0 || reductions > kReducedLoadingSteps) return 1.0;
    return kReversalFractions[reductions - 1];
}

double StepTowards(double remaining, double step) {
    return std::abs(remaining) < (1 + kDestinationStretch) * std::abs(step) ? remaining : step;
}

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

}  // namespace kovra
