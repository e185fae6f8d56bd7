/*
 * Flags a master displacement that turns back beyond the largest peak so far, and raises that peak
 * to it.
 */
#include "kv2/analysis/step_control.h"

#include <cmath>

namespace kovra::kv2 {

void DetectPeak(ModelHeader& header, float displacementBefore, double increment, double& lastIncrement) {
    if (header.peakDispCopy == 0) return;
    const bool turnsBack = displacementBefore * lastIncrement > 0 && displacementBefore * increment < 0;
    if (turnsBack && std::abs(displacementBefore) > header.peakDispCopy) {
        header.controlOptionByte = ControlLetter::Peak;
        header.peakDispCopy = std::abs(displacementBefore);
    }
    // A step without movement keeps the earlier direction, so a reversal after a pause still
    // shows.
    if (increment != 0.0) lastIncrement = increment;
}

}  // namespace kovra::kv2
