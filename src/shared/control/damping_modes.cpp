/*
 * Settles which two damping modes a line of the file means.
 */
#include "shared/control/damping_modes.h"

#include <utility>

namespace kovra {

DampingModes DampingModesNamed(std::uint16_t first, std::optional<std::uint16_t> second, std::uint16_t held) {
    DampingModes modes{first, second.value_or(held)};
    // Modes 5 and 2 become 2 and 5; a second mode of 0 or 1 is not swapped.
    if (second && *second > 1 && *second < first) std::swap(modes.first, modes.second);
    return modes;
}

}  // namespace kovra
