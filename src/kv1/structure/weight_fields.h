#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kovra::kv1 {

/// The magnitudes that a line gives for one kind of value, such as "W", "Wx", "Wy" and "Wz".
struct WeightFields {
    std::optional<float> common;
    std::array<std::optional<float>, 3> byAxis;
};

/// `letter` is 'W' for weights and 'J' for inertias. Names of nodes, frames and floors in the text are passed over.
WeightFields ReadWeightFields(std::string_view text, char letter);

}  // namespace kovra::kv1
