#pragma once

#include <gmock/gmock.h>

#include "kv2/elements/frame_fixture.h"

// The corners of a wall or shear element: a rectangle that stands on the origin, with its base along local x.
namespace kovra::kv2 {

inline constexpr double kWidth = 2;
inline constexpr double kHeight = frames::kLength;

inline constexpr Axes kAlongX{};
inline constexpr Axes kAlongY{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
inline constexpr Axes kAgainstX{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
inline constexpr Axes kSkewed{{0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}};
inline constexpr Axes kLeaning{{0.6, 0.8, 0}, {-0.64, 0.48, -0.6}, {-0.48, 0.36, 0.8}};
inline constexpr std::array kUprightPlanes{kAlongX, kAlongY, kAgainstX, kSkewed, kLeaning};

/// Axes as a model turned by `turn` has them.
inline Axes TurnedAxes(const Axes& turn, const Axes& axes) {
    return {turn.ToLocal(axes.x), turn.ToLocal(axes.y), turn.ToLocal(axes.z)};
}

/// Its nodes have the indices of their corners, and lie on the two floors of a story whose centre is the origin.
struct Quadrilateral : TestStructure {
    static constexpr std::array<std::int32_t, 4> kNodes{kLowerLeft, kLowerRight, kUpperLeft, kUpperRight};

    explicit Quadrilateral(const Axes& axes) {
        AddStory(kHeight);
        for (int corner : kNodes) {
            const bool upper = corner >= kUpperLeft;
            AddNode(axes.ToGlobal({corner % 2 * kWidth, 0, upper * kHeight}), kTranslationSet);
            model.nodes[corner].floor = upper ? model.stories[0].upperFloor : model.stories[0].lowerFloor;
        }
    }
};

/// Moves the top side as a rigid bar: its middle by `sway` along the base and `rise` along the sides, and turning it
/// towards the base's direction.
inline std::vector<double> TopMotion(const TestRun& run, const Axes& axes, double sway, double rise, double turn = 0) {
    std::vector<double> motion = run.ZeroVector();
    for (int corner : {kUpperLeft, kUpperRight}) {
        const double lift = (corner == kUpperLeft ? turn : -turn) * kWidth / 2;
        const Vec3 global = axes.ToGlobal({sway, 0, rise + lift});
        for (Dof dof : kTranslations) motion[run.Equation(corner, dof)] = global[DofAxis(dof)];
    }
    return motion;
}

/// The resultant of the forces at the top corners, in the terms of `TopMotion`.
inline std::array<double, 3> OnTop(const TestRun& run, const Axes& axes, const std::vector<double>& forces) {
    const Vec3 left = axes.ToLocal(frames::VectorAt(run, forces, kUpperLeft, kTranslations));
    const Vec3 right = axes.ToLocal(frames::VectorAt(run, forces, kUpperRight, kTranslations));
    return {left.x + right.x, left.z + right.z, (left.z - right.z) * kWidth / 2};
}

inline auto IsResultant(double shear, double tension, double moment, double tolerance = 1e-4) {
    return ::testing::Pointwise(::testing::DoubleNear(tolerance), std::array{shear, tension, moment});
}

/// The story's shear and weight must be the resultant of the restoring forces at the top corners. So must the shear of
/// a pattern, after one elastic step.
inline void ExpectStoryCarriesTopForces(const TestRun& run) {
    Vec3 force;
    Vec3 moment;
    for (int corner : {kUpperLeft, kUpperRight}) {
        const Vec3 atCorner = frames::VectorAt(run, run.RestoringForces(), corner, kTranslations);
        force += atCorner;
        moment += CrossProduct(run.model.nodes[corner].position, atCorner);
    }
    for (auto pass : {&ElementGroup::CollectResponses, &ElementGroup::AddStoryShear}) {
        StoryShearSums sums(run.model, kHorizontalSet);
        (*run.groups[0].*pass)(sums);
        const StoryForce& total = sums.Totals()[0];
        EXPECT_THAT((std::array{total.x, total.y, total.torsion}), IsResultant(force.x, force.y, moment.z));
    }
    StoryWeightSums weights(run.model);
    run.groups[0]->AddStoryWeight(weights);
    EXPECT_NEAR(weights.Weights()[0].weight, -force.z, 1e-4);
}

}  // namespace kovra::kv2
