#pragma once

#include <vector>

#include "formats/member_kinds.h"
#include "formats/model.h"
#include "shared/geometry/location_selector.h"

namespace kovra::kv1 {

/// A member, as the search for stories sees it.
struct StoryMember {
    MemberKind kind{};
    std::vector<NodePair> pairs;  ///< the nodes that it joins; of a wall, shear element or isolator the lower first
    /// The ways along it that may lead down to a floor, each from a node to another. A member without any does not
    /// make a story.
    std::vector<NodePair> descents;
    bool resistsSway = true;  ///< false for a vertical link
};

/// The members that join two nodes and take part in the calculation, by kind; not cables, dampers and toggles.
std::vector<StoryMember> ListStoryMembers(const Model& model);

/// Gives each node that lies on no floor, but has members leading down to one, its `floorNodeBelow`.
void FindFloorNodesBelow(Model& model, const std::vector<StoryMember>& members);

/// Whether a member runs from one floor to another, and so may make a story.
bool CrossesFloors(const Model& model, const StoryMember& member);

/// Gives each member its story, and columns, links and springs their place in it.
void AssignMemberStories(Model& model);

}  // namespace kovra::kv1
