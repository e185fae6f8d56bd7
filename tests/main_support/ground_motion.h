#pragma once

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <string>

#include "support/files.h"

namespace kovra::test {

/// The generated models calculate the response to the two ground motions of the working folder `workFolder`, a
/// path in `folder`: here 20 s of a steady sine of 1 Hz and 50 cm/s² each.
inline void WriteGroundMotions(const TempFolder& folder, const std::string& workFolder) {
    std::string text = "A sine for the tests\ntime interval = 0.02 sec\nunit: cm/sec2\n";
    for (int step = 0; step <= 1000; ++step) {
        text += fmt::format("{:.3f}\n", 50 * std::sin(2 * std::numbers::pi * 0.02 * step));
    }
    for (const char* component : {"NS", "EW"}) {
        folder.Write(fmt::format("{}/EQ/ElCentro1940/ElCentro.{}", workFolder, component), text);
    }
}

}  // namespace kovra::test
