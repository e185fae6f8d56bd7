#pragma once

// A frame is a plane: an X frame at position P holds the points whose x, in the frame's coordinate system, is P.
// There is no crossing where two frames are parallel in plan.

#include <cstdint>
#include <optional>

#include "formats/model.h"
#include "shared/geometry/vec3.h"

namespace kovra {

std::optional<Vec3> IntersectFrames(const Model& model, double elevation, const FrameRecord& xFrame,
                                    const FrameRecord& yFrame);

/// Whether an X frame and a Y frame, given by index, cross.
bool FramesIntersect(const Model& model, std::int32_t xFrame, std::int32_t yFrame);

/// The crossing of a grid node's frames at its floor's level.
std::optional<Vec3> FrameNodePosition(const Model& model, const NodeRecord& node);
std::optional<Vec3> FrameNodePositionAt(const Model& model, const NodeRecord& node, double elevation);

/// As `FrameNodePosition`, were the node's frame in the direction of `frame` at this position in this system.
std::optional<Vec3> FrameOffsetPosition(const Model& model, const NodeRecord& node, std::int32_t frame, float position,
                                        std::uint16_t coordSystem);

}  // namespace kovra
