#pragma once

#include <cstdint>
#include <vector>

#include "formats/model_header.h"

namespace kovra {

/// KV2's work memory as it is stored behind the blocks of a binary data file.
///
/// A restart state is all of it. An event's end state is the floats without the input buffer and, after a dynamic
/// analysis, the doubles of the motion (`MotionDoubles`) and then those of [C], if there is one.
struct RunState {
    std::vector<float> floats;
    std::vector<double> doubles;
};

struct RunStateSize {
    std::int64_t floats{};
    std::int64_t doubles{};
};

/// KV2 reads a ground motion file this many values at a time.
inline constexpr int kGroundBlockValues = 30;

/// Floats of the values that KV2 has read ahead from the input record files.
std::int64_t InputBufferWords(const ModelHeader& header);

/// The unbalanced force (I), the damping force (E), the velocity and the acceleration (D + 1 each).
std::int64_t MotionDoubles(const ModelHeader& header);

RunStateSize RestartStateSize(const ModelHeader& header);
RunStateSize EventEndStateSize(const ModelHeader& header);

}  // namespace kovra
