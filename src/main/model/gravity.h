#pragma once

#include "formats/model_header.h"

namespace kovra::app {

/// 980.5 cm/s².
inline constexpr double kDefaultGravityInMetres = 9.805;

/// 980.5 cm/s² in the length unit.
inline float DefaultGravity(UnitPair units) {
    return static_cast<float>(kDefaultGravityInMetres / units.Metres());
}

/// The gravity by which a weight becomes a mass: the model's, or the default one while a new model has none.
inline float EffectiveGravity(const ModelHeader& header) {
    return header.gravity > 0 ? header.gravity : DefaultGravity(header.Units());
}

}  // namespace kovra::app
