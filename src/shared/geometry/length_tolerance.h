#pragma once

#include "formats/model_header.h"

namespace kovra {

/// One centimetre in the model's length unit: levels closer than this count as one. The fine tolerance, one
/// millimetre, is the header's `LengthTolerance`.
inline double CoarseLengthTolerance(const ModelHeader& header) {
    return 10 * header.LengthTolerance();
}

}  // namespace kovra
