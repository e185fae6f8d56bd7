/*
 * Derives from the header how many floats and doubles each stored form of the work memory has.
 */
#include "formats/run_state.h"

namespace kovra {

std::int64_t InputBufferWords(const ModelHeader& header) {
    // The tests go from special to general: external loading and pseudo-dynamic runs have fixed
    // rules and never reach the sum over files.
    if (header.IsExternalLoading()) return 3 * std::int64_t{header.ldChannels};
    if (header.IsPseudoDynamic()) return kGroundBlockValues;
    if (!header.IsDynamic()) return 0;
    std::int64_t words = 0;
    for (InputFile file : kInputFiles) {
        // A ground file and another file of 4 channels give 30 + 8 = 38.
        if (header.HasInput(file))
            words += IsGroundFile(file) ? kGroundBlockValues : 2 * std::int64_t{header.Channels(file)};
    }
    return words;
}

std::int64_t MotionDoubles(const ModelHeader& header) {
    // With 10 DOFs, 8 independent ones and 7 equations: 2 · 11 + 8 + 7 = 37.
    return 2 * (header.dofCount + std::int64_t{1}) + header.independentDofCount + header.equationCount;
}

RunStateSize RestartStateSize(const ModelHeader& header) {
    return {header.singleWords + InputBufferWords(header), header.doubleWords};
}

RunStateSize EventEndStateSize(const ModelHeader& header) {
    const std::int64_t motion = header.IsDynamic() ? MotionDoubles(header) : 0;
    return {header.singleWords, motion + (header.HasDampingMatrix() ? header.skylineLength : 0)};
}

}  // namespace kovra
