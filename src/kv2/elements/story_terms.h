#pragma once

#include <array>
#include <span>
#include <vector>

#include "formats/model.h"
#include "kv2/state/responses.h"
#include "shared/geometry/vec3.h"

// What the elements add up story by story. Each class ignores an index that is not below the story count, which is
// how a record says "no story". Forces and positions are `Vec3`s of which only X and Y count.
namespace kovra::kv2 {

inline bool IsStory(const Model& model, int story) {
    return story >= 0 && story < std::ssize(model.stories);
}

/// A point or an arm of the plan as the records hold it: X and Y.
inline Vec3 OnPlan(const std::array<float, 2>& xy) {
    return {xy[0], xy[1], 0.0};
}

/// The force that a story's members carry. It is the sum of their restoring forces at their upper ends, so it is
/// positive when the upper floor has moved, or turned, the positive way against the lower one.
struct StoryForce {
    double x = 0.0;
    double y = 0.0;
    double torsion = 0.0;  ///< about the story's centre
};

class StoryShearSums {
public:
    /// Forces in a direction that is not in `directions` (of TX and TY) are dropped, with their torsion. The responses
    /// of a step take the model's active directions, the shears of a displacement pattern both.
    StoryShearSums(const Model& model, DofSet directions);

    void Clear();

    /// Adds to the story's total a force that acts at a point of the plan.
    void Add(int story, const Vec3& force, const Vec3& position);
    /// The same for a point that is given from the story's centre, as the records' `planPosition` is.
    void AddFromCentre(int story, const Vec3& force, const Vec3& arm);
    void AddTorsion(int story, double moment);
    /// Adds to one part of the story shear. The total is not touched: a member that counts in both calls both.
    void AddComponent(StoryComponent component, int story, const Vec3& force);

    std::span<const StoryForce> Totals() const { return totals_; }
    /// These two add to the step's results, as far as the run has them.
    void AddTotalsTo(const StoryResponses& responses) const;
    void AddComponentsTo(const StoryResponses& responses) const;

private:
    const Model& model_;
    DofSet directions_;
    std::vector<StoryForce> totals_;
    EnumArray<StoryComponent, std::vector<Vec3>, kStoryComponents.size()> components_;
};

/// The vertical force that a story's members carry, compression positive, and its first moments about the origin.
struct StoryWeight {
    double weight = 0.0;
    double timesX = 0.0;
    double timesY = 0.0;
};

class StoryWeightSums {
public:
    explicit StoryWeightSums(const Model& model) : model_(model), weights_(model.stories.size()) {}

    void Add(int story, double weight, const Vec3& position);
    void AddFromCentre(int story, double weight, const Vec3& arm);

    std::span<const StoryWeight> Weights() const { return weights_; }

private:
    const Model& model_;
    std::vector<StoryWeight> weights_;
};

/// Raises the `memberDrift` of the step's results to the largest drift across a single member.
class StoryDriftExtremes {
public:
    StoryDriftExtremes(const StoryResponses& responses, std::span<const float> displacement)
        : x_(responses.x.memberDrift), y_(responses.y.memberDrift), displacement_(displacement) {}

    /// In each active direction, upper less lower replaces the story's value when it is larger in magnitude.
    void Measure(int story, const NodeRecord& upper, const NodeRecord& lower);

private:
    std::span<float> x_;
    std::span<float> y_;
    std::span<const float> displacement_;
};

}  // namespace kovra::kv2
