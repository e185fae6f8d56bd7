/*
 * Maps two nodes to the story between them: each node is turned into a floor, and the pair of
 * floors is looked up in an index built when the finder is made. The story count is the mark for
 * no story. Stories added after that are not found.
 */
#include "kv1/structure/story_finder.h"

#include <algorithm>

#include "shared/geometry/length_tolerance.h"

namespace kovra::kv1 {

std::optional<int> UpperFloorOf(const Model& model, int node) {
    const NodeRecord& record = model.nodes[node];
    // The master floor goes first, so a node of a false floor stands for the real one.
    if (record.flags.Has(NodeFlag::HasMasterFloor)) return model.floors[record.floor].masterFloor;
    if (record.IsOnFloor()) return record.floor;
    return std::nullopt;
}

std::optional<int> LowerFloorOf(const Model& model, int node) {
    const NodeRecord& record = model.nodes[node];
    if (record.flags.Has(NodeFlag::AboveFloorNode)) return model.nodes[record.floorNodeBelow].floor;
    return UpperFloorOf(model, node);
}

StoryFinder::StoryFinder(const Model& model) : model_(model) {
    for (std::int32_t story = 0; story < std::ssize(model.stories); ++story) {
        byFloors_.emplace(std::pair(model.stories[story].upperFloor, model.stories[story].lowerFloor), story);
    }
}

std::int32_t StoryFinder::StoryBetween(int upperNode, int lowerNode) const {
    const auto upper = UpperFloorOf(model_, upperNode);
    const auto lower = LowerFloorOf(model_, lowerNode);
    const auto found = upper && lower ? byFloors_.find({*upper, *lower}) : byFloors_.end();
    return found == byFloors_.end() ? static_cast<std::int32_t>(model_.stories.size()) : found->second;
}

std::int32_t StoryFinder::StoryIndexOf(int nodeA, int nodeB) const {
    // Both orders of the nodes are tried. The mark for no story is larger than any index, so the
    // minimum picks the hit: with 5 stories, 5 and 2 give 2.
    return std::min(StoryBetween(nodeA, nodeB), StoryBetween(nodeB, nodeA));
}

bool StoryFinder::SpansStory(int nodeA, int nodeB) const {
    if (model_.stories.empty() || model_.header.Has(AnalysisFlag::PDeltaInElement)) {
        const NodeRecord& a = model_.nodes[nodeA];
        const NodeRecord& b = model_.nodes[nodeB];
        const double rise = b.position[2] - a.position[2];
        const double tolerance = CoarseLengthTolerance(model_.header);
        return rise > tolerance || (rise < -tolerance && a.HasHorizontalDof() && b.HasHorizontalDof());
    }
    const std::int32_t story = StoryIndexOf(nodeA, nodeB);
    // The range test comes first, as the index may be the story count.
    return story < std::ssize(model_.stories) && !model_.stories[story].flags.Has(StoryFlag::PDeltaSpring);
}

}  // namespace kovra::kv1
