#pragma once

#include <string_view>

#include "formats/screen.h"

namespace kovra::app {

/// The colour of a line of the log: the first rule that the line matches decides.
ScreenColor MessageLineColour(std::string_view line);

}  // namespace kovra::app
