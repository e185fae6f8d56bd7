#pragma once

#include <cstdint>

#include "kv3/channels/channel.h"

// The channels of all that is not a member.
namespace kovra::kv3 {

/// Of a structural node or a supernode.
Item NodeItem(const OutputContext& context, std::int32_t index);
Item FloorItem(const OutputContext& context, std::int32_t index);
Item StoryItem(const OutputContext& context, std::int32_t index);
Item StoryComponentItem(const OutputContext& context, std::int32_t index);
/// A text shows the balance of the energies; an extraction file holds the sums as the analysis keeps them.
Item EnergyItem(const OutputContext& context);

}  // namespace kovra::kv3
