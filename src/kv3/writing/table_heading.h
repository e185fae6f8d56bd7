#pragma once

#include <string>
#include <vector>

#include "kv3/channels/channel.h"

namespace kovra::kv3 {

/// What stands above the rows of a table of channels: title, counts, legends, and the lines of the items, groups and
/// labels. None of its lines begins with a number, which is how readers find the first row.
std::string TableHeading(const OutputContext& context, const std::vector<Item>& items);

}  // namespace kovra::kv3
