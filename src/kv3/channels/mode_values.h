#pragma once

#include <vector>

#include "formats/results/extraction_file.h"
#include "kv3/channels/channel.h"

// The values of mode and eccentricity records, which a text shows as tables of their own.
namespace kovra::kv3 {

struct ModeValues {
    ModeHead head{};
    /// Node after node, supernodes included, or floor after floor; scaled to a largest value of 1.
    std::vector<float> shape{};
};

/// The values of each node or floor in the shape that the output asks for; 0 when it asks for none.
std::size_t ShapeComponents(const OutputDescriptor& output);

ModeValues ValuesOfMode(const OutputContext& context, std::int32_t mode);

inline constexpr std::size_t kFrameStatusValues = 12;
inline constexpr std::size_t kLoadCaseValues = 18;

/// QX, QY, DX, DY, SX, SY, RX, RY, MX, MY, MZ, RZ of a story when its eccentricity was computed.
std::vector<float> FrameStatusValues(const Results& results, std::int32_t story);
/// QX, QY, MZ, DX, DY, RZ of a story under each of the loads in X, in Y and about Z.
std::vector<float> LoadCaseValues(const Results& results, std::int32_t story);

}  // namespace kovra::kv3
