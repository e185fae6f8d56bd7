#pragma once

#include <string_view>
#include <vector>

#include "formats/model.h"

namespace kovra::app {

/// The HD names that the lines of a source data file give members of the model read from it for HDs that its table
/// does not have: the preparation keeps such a member incomplete, with no HD, and the binary data file has no place
/// for the name, which the member's dialog shows again from here. Found as the preparation reads the lines.
std::vector<UndeclaredHd> UndeclaredHdsInFile(const Model& model, std::string_view fileText);

}  // namespace kovra::app
