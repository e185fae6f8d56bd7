#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "formats/model.h"

namespace kovra::kv1 {

/// The floor that a node stands for at the top of a story: its own, or the master of its false floor.
std::optional<int> UpperFloorOf(const Model& model, int node);

/// Likewise at the bottom of a story, where a node between floors stands for the floor that members lead down to.
std::optional<int> LowerFloorOf(const Model& model, int node);

/// Finds the story between two nodes, among the stories that the model has when the finder is made.
class StoryFinder {
public:
    explicit StoryFinder(const Model& model);

    /// The first story with one of the nodes at its top and the other at its bottom; the story count for none.
    std::int32_t StoryIndexOf(int nodeA, int nodeB) const;

    /// Whether a member between the nodes has a P-Delta effect of its own: it spans a story that has no P-Delta
    /// spring or, where stories do not count, its ends lie at different levels.
    bool SpansStory(int nodeA, int nodeB) const;

private:
    std::int32_t StoryBetween(int upperNode, int lowerNode) const;

    const Model& model_;
    std::map<std::pair<int, int>, std::int32_t> byFloors_;  ///< by upper and lower floor
};

}  // namespace kovra::kv1
