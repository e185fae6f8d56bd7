/*
 * Turns an angle in plan into the cosine and sine kept in the header.
 */
#include "kv1/control/directions.h"

#include <cmath>
#include <numbers>

namespace kovra::kv1 {

void SetDirection(ModelHeader& header, float degrees) {
    if (std::fmod(degrees, 90.0F) == 0) {
        header.directionCos = degrees == 0 ? 1.0F : degrees == 180 ? -1.0F : 0.0F;
        header.directionSin = degrees == 90 ? 1.0F : degrees == 270 ? -1.0F : 0.0F;
        return;
    }
    const double angle = degrees * std::numbers::pi / 180;
    header.directionCos = static_cast<float>(std::cos(angle));
    header.directionSin = static_cast<float>(std::sin(angle));
    // Fractions of a degree are dropped and the normal wraps at 360: 300.5 gives 300 and 30.
    const auto whole = static_cast<std::uint16_t>(degrees);
    header.specificDir = {whole, static_cast<std::uint16_t>((whole + 90) % 360)};
}

}  // namespace kovra::kv1
