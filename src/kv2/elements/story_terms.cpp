/*
 * Gathers story shear, torsion, weight and drift from single members and nodes. Contributions are
 * summed in double precision and reach the float result arrays only through the two methods that
 * add to the responses. Story numbers outside the model are ignored, so callers may pass members
 * that belong to no story.
 */
#include "kv2/elements/story_terms.h"

#include <algorithm>
#include <cmath>

namespace kovra::kv2 {
namespace {

template <typename Sum>
void AddMember(std::span<float> target, const std::vector<Sum>& sums, double Sum::*member) {
    // The target sets the length, so an empty result array takes nothing, while the sums must be
    // at least as long. Values are added to what the target already holds.
    for (std::size_t story = 0; story < target.size(); ++story) {
        target[story] = static_cast<float>(target[story] + sums[story].*member);
    }
}

}  // namespace

StoryShearSums::StoryShearSums(const Model& model, DofSet directions)
    : model_(model), directions_(directions), totals_(model.stories.size()) {
    for (std::vector<Vec3>& component : components_) component.resize(model.stories.size());
}

void StoryShearSums::Clear() {
    // Filling with zeros keeps the sizes, on which indexing by story relies.
    std::ranges::fill(totals_, StoryForce{});
    for (std::vector<Vec3>& component : components_) std::ranges::fill(component, Vec3{});
}

void StoryShearSums::Add(int story, const Vec3& force, const Vec3& position) {
    if (IsStory(model_, story)) AddFromCentre(story, force, position - OnPlan(model_.stories[story].centre));
}

void StoryShearSums::AddFromCentre(int story, const Vec3& force, const Vec3& arm) {
    if (!IsStory(model_, story)) return;
    const double x = directions_.Has(Dof::TX) ? force.x : 0.0;
    const double y = directions_.Has(Dof::TY) ? force.y : 0.0;
    totals_[story].x += x;
    totals_[story].y += y;
    // Uses the filtered components, so a direction left out gives no torsion either. Arm (3, 2)
    // with force (10, 20) gives 60 - 20 = 40, but -20 when only TX is active.
    totals_[story].torsion += arm.x * y - arm.y * x;
}

void StoryShearSums::AddTorsion(int story, double moment) {
    if (IsStory(model_, story)) totals_[story].torsion += moment;
}

void StoryShearSums::AddComponent(StoryComponent component, int story, const Vec3& force) {
    if (IsStory(model_, story)) components_[component][story] += force;
}

void StoryShearSums::AddTotalsTo(const StoryResponses& responses) const {
    AddMember(responses.x.storyShear, totals_, &StoryForce::x);
    AddMember(responses.y.storyShear, totals_, &StoryForce::y);
    AddMember(responses.torsion.storyMz, totals_, &StoryForce::torsion);
}

void StoryShearSums::AddComponentsTo(const StoryResponses& responses) const {
    for (StoryComponent component : kStoryComponents) {
        AddMember(responses.x.components[component], components_[component], &Vec3::x);
        AddMember(responses.y.components[component], components_[component], &Vec3::y);
    }
}

void StoryWeightSums::Add(int story, double weight, const Vec3& position) {
    if (!IsStory(model_, story)) return;
    // Weight times position is kept so that a centre can be had by division: 100 at x = 0 and 300
    // at x = 4 sum to 400 and 1200, which puts it at 3.
    weights_[story].weight += weight;
    weights_[story].timesX += weight * position.x;
    weights_[story].timesY += weight * position.y;
}

void StoryWeightSums::AddFromCentre(int story, double weight, const Vec3& arm) {
    if (IsStory(model_, story)) Add(story, weight, OnPlan(model_.stories[story].centre) + arm);
}

void StoryDriftExtremes::Measure(int story, const NodeRecord& upper, const NodeRecord& lower) {
    const auto measure = [&](std::span<float> drifts, Dof direction) {
        if (story < 0 || story >= std::ssize(drifts)) return;
        const float drift = displacement_[upper.dofNumbers[direction]] - displacement_[lower.dofNumbers[direction]];
        // Sizes are compared but the sign is stored: -0.02 replaces 0.01, and a later 0.02 changes
        // nothing because a tie keeps the earlier value.
        if (std::abs(drift) > std::abs(drifts[story])) drifts[story] = drift;
    };
    measure(x_, Dof::TX);
    measure(y_, Dof::TY);
}

}  // namespace kovra::kv2
