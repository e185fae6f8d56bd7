#pragma once

#include "formats/model_header.h"
#include "shared/geometry/story_height.h"

namespace kovra::kv1 {

/// One centimetre in the model's unit: levels closer than this count as the same. The fine tolerance is the header's
/// `LengthTolerance`.
inline double CoarseTolerance(const ModelHeader& header) {
    return CoarseLengthTolerance(header);
}

}  // namespace kovra::kv1
