/*
 * Finds where an X frame and a Y frame cross at a given elevation. TraceOf turns each frame's
 * plane into a line in plan, and IntersectFrames solves the two lines by Cramer's rule. The other
 * functions pick the frames and the elevation and pass on its result, which is empty for parallel
 * frames.
 */
#include "shared/geometry/frame_grid.h"

namespace kovra {
namespace {

/// The sine of the plan angle below which frames are parallel. It has no unit, unlike the length tolerance.
constexpr double kParallelSine = 0.001;

/// a·x + b·y = c
struct PlanLine {
    double a;
    double b;
    double c;
};

// A point p of the frame satisfies normal·p = normal·origin + position. With z fixed at the
// elevation, the z term is a constant and moves to the right side, so a tilted system shifts the
// line from level to level.
PlanLine TraceOf(const Model& model, const FrameRecord& frame, int axis, double elevation) {
    const CoordSystemRecord system =
        frame.coordSystem == 0 ? CoordSystemRecord::Global() : model.coordSystems[frame.coordSystem];
    const Vec3 normal = system.axes[axis];
    return {normal.x, normal.y, Dot(normal, system.origin) + frame.position - normal.z * elevation};
}

}  // namespace

std::optional<Vec3> IntersectFrames(const Model& model, double elevation, const FrameRecord& xFrame,
                                    const FrameRecord& yFrame) {
    const PlanLine p = TraceOf(model, xFrame, 0, elevation);
    const PlanLine q = TraceOf(model, yFrame, 1, elevation);
    const double determinant = p.a * q.b - p.b * q.a;
    // Tested before the division below. For global frames at x = 6 and y = 4 the determinant is 1
    // and the crossing is (6, 4).
    if (std::abs(determinant) < kParallelSine) return std::nullopt;
    return Vec3((p.c * q.b - p.b * q.c) / determinant, (p.a * q.c - p.c * q.a) / determinant, elevation);
}

bool FramesIntersect(const Model& model, std::int32_t xFrame, std::int32_t yFrame) {
    return IntersectFrames(model, 0, model.frames[xFrame], model.frames[yFrame]).has_value();
}

std::optional<Vec3> FrameNodePosition(const Model& model, const NodeRecord& node) {
    return FrameNodePositionAt(model, node, model.floors[node.floor].level);
}

std::optional<Vec3> FrameNodePositionAt(const Model& model, const NodeRecord& node, double elevation) {
    return IntersectFrames(model, elevation, model.frames[node.xFrame], model.frames[node.yFrame]);
}

std::optional<Vec3> FrameOffsetPosition(const Model& model, const NodeRecord& node, std::int32_t frame, float position,
                                        std::uint16_t coordSystem) {
    // System and position are enough here, for TraceOf reads nothing else of a frame.
    const FrameRecord moved{.coordSystem = coordSystem, .position = position};
    const double level = model.floors[node.floor].level;
    if (model.frames[frame].IsXFrame()) return IntersectFrames(model, level, moved, model.frames[node.yFrame]);
    return IntersectFrames(model, level, model.frames[node.xFrame], moved);
}

}  // namespace kovra
