#pragma once

#include <string>
#include <vector>

#include "formats/model.h"

namespace kovra::app::test {

/// Each reference of the model written down as what it names (a node by its place, a floor, frame, section or HD by
/// its name), so that an edit that renumbers correctly leaves the list as it was.
std::vector<std::string> Snapshot(const Model& model);

/// The model that KV1 prepares of a building of three storeys with every kind of member, and with loads on its
/// floors and on a supernode.
const Model& Building();

}  // namespace kovra::app::test
