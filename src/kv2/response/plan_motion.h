#pragma once

#include <array>
#include <span>
#include <vector>

#include "formats/model.h"

namespace kovra::kv2 {

struct PlanPoint {
    double x = 0.0;
    double y = 0.0;

    PlanPoint() = default;
    PlanPoint(double pointX, double pointY) : x(pointX), y(pointY) {}
    /// From a stored position, of which Z does not count.
    template <std::size_t N>
    PlanPoint(const std::array<float, N>& stored) : x(stored[0]), y(stored[1]) {}
};

/// A rigid motion in plan: the translation of the point `at`, and the rotation about Z.
struct PlanMotion {
    double x = 0.0;
    double y = 0.0;
    double rz = 0.0;
    PlanPoint at{};

    /// The same motion, told by the translation of another point.
    PlanMotion At(PlanPoint point) const { return {x - (point.y - at.y) * rz, y + (point.x - at.x) * rz, rz, point}; }
};

/// The two ends of a story.
struct StoryMotion {
    PlanMotion upper;
    PlanMotion lower;

    PlanMotion Drift() const { return {upper.x - lower.x, upper.y - lower.y, upper.rz - lower.rz}; }
    PlanMotion DriftAt(PlanPoint point) const { return StoryMotion{upper.At(point), lower.At(point)}.Drift(); }
};

/// For each floor, the indices of those of the first `nodeCount` nodes that lie on it.
std::vector<std::vector<int>> NodesByFloor(const Model& model, std::size_t nodeCount);

/// The motion of floors and stories under a vector by DOF: displacements, velocities or accelerations. A floor
/// moves with its master node or, without one, by the rigid motion that fits its nodes best.
class PlanKinematics {
public:
    explicit PlanKinematics(const Model& model);

    /// At the floor's centre.
    template <typename Value>
    PlanMotion OfFloor(int floor, std::span<const Value> values) const;
    template <typename Value>
    StoryMotion OfStory(int story, std::span<const Value> values) const;

    std::span<const int> StructuralNodesOf(int floor) const { return floorNodes_[floor]; }

private:
    /// The part of a floor that one end of a story joins.
    struct StoryEnd {
        int floor;
        int masterNode;
        bool wholeFloor;
        std::vector<int> nodes;
        int nodeCount;
        RigidFit fit;
    };

    template <typename Value>
    PlanMotion OfStoryEnd(const StoryEnd& end, PlanPoint centre, std::span<const Value> values) const;

    const Model& model_;
    std::vector<std::vector<int>> floorNodes_;
    std::vector<std::array<StoryEnd, 2>> storyEnds_;  ///< upper, lower
};

}  // namespace kovra::kv2
