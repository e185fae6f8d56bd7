#pragma once

#include <string>
#include <string_view>

#include "formats/app_settings.h"

namespace kovra::app {

/// What is wrong with the file as one of the chosen format, for the message line of the dialog; empty: nothing.
std::string CheckConvertedFile(std::string_view fileName, Flags<ImportOption> options);

}  // namespace kovra::app
