/*
 * Reduces members of different kinds to a `StoryMember`, the node pairs it joins and the ways
 * along it that may lead down, so that the rest of the story search needs no record types.
 * `FindFloorNodesBelow` follows those ways from nodes between floors to a floor and stores the
 * result in the nodes. `CrossesFloors` reads that result, so it must be called after the search
 * has run.
 */
#include "kv1/structure/story_members.h"

#include <algorithm>
#include <optional>

#include "shared/geometry/length_tolerance.h"

namespace kovra::kv1 {
namespace {

template <typename Member>
StoryMember LineMember(const Member& member, bool rises) {
    const auto [a, b] = member.nodes;
    StoryMember line{.kind = KindOf(member), .pairs = {{a, b}}};
    // Either node may be the lower one, so both directions are listed and the search drops the one
    // that climbs. Without `descents` the member neither guides the search nor makes a story.
    if (rises && !OptionFlags(member).Has(OptionFlag<Member>::NoStory)) line.descents = {{a, b}, {b, a}};
    return line;
}

/// The left and the right side of a wall or shear element.
template <typename Member>
StoryMember SidesOf(const Member& member) {
    const auto [lowerLeft, lowerRight, upperLeft, upperRight] = member.nodes;
    return {.kind = KindOf(member),
            .pairs = {{lowerLeft, upperLeft}, {lowerRight, upperRight}},
            .descents = {{upperLeft, lowerLeft}, {upperRight, lowerRight}}};
}

/// Which corners are the upper ones is known only of an element that lies along the global axes.
StoryMember ShearMember(const ShearElementRecord& element) {
    StoryMember member = SidesOf(element);
    if (element.flags.Has(ShearElementFlag::LocalAxes)) {
        const auto [lowerLeft, lowerRight, upperLeft, upperRight] = element.nodes;
        // Together with the two sides these make all six pairs of the four corners.
        member.pairs.insert(
            member.pairs.end(),
            {{lowerLeft, lowerRight}, {lowerLeft, upperRight}, {lowerRight, upperLeft}, {upperLeft, upperRight}});
        for (int from : element.nodes) {
            for (int to : element.nodes) {
                // Any corner may be the lowest, so each one leads to every other; the test keeps
                // out a node that appears at two corners.
                if (to != from) member.descents.push_back({from, to});
            }
        }
    }
    // Comes last so that it also removes the descents added for local axes; the pairs stay and can
    // still tie a false floor.
    if (element.flags.Has(ShearElementFlag::NoStory) || !element.flags.HasAny(ShearElementFlag::Upright)) {
        member.descents.clear();
    }
    return member;
}

StoryMember LinkMember(const LinkRecord& link) {
    StoryMember member = LineMember(link, link.flags.Has(LinkFlag::AlongZ));
    // A link along Z alone still guides the search down through its descents, but `CrossesFloors`
    // turns it away.
    member.resistsSway = link.flags.HasAny({LinkFlag::AlongX, LinkFlag::AlongY});
    return member;
}

StoryMember IsolatorMember(const IsolatorRecord& isolator) {
    const auto [lower, upper] = isolator.nodes;
    StoryMember member{.kind = MemberKind::Isolator, .pairs = {{lower, upper}}};
    if (!isolator.flags.Has(IsolatorFlag::NoStory)) member.descents = {{upper, lower}};
    return member;
}

/// A depth-first search that never climbs. It keeps its own stack, as a chain of members may be of any length.
class FloorNodeSearch {
public:
    // Sorts the descents of the members by starting node. `found_` and `visited_` last for all the
    // calls, so a later search uses what an earlier one has learned.
    FloorNodeSearch(const Model& model, const std::vector<StoryMember>& members)
        : nodes_(model.nodes),
          tolerance_(CoarseLengthTolerance(model.header)),
          descents_(nodes_.size()),
          found_(nodes_.size()),
          visited_(nodes_.size()) {
        for (const StoryMember& member : members) {
            for (const auto& [from, to] : member.descents) descents_[from].push_back(to);
        }
    }

    std::optional<int> FindFloorNodeBelow(int start) {
        std::vector<std::pair<int, std::size_t>> path{{start, 0}};  // each node with the next descent to try
        visited_[start] = true;
        while (!path.empty()) {
            const int node = path.back().first;
            const std::size_t next = path.back().second++;
            if (next == descents_[node].size()) {
                path.pop_back();
                continue;
            }
            const int end = descents_[node][next];
            const double drop = nodes_[node].position[2] - nodes_[end].position[2];
            // A way that climbs by the tolerance or more is dropped; level ways are followed.
            if (drop <= -tolerance_) continue;
            // A floor node counts only if it lies lower by more than the tolerance; otherwise an
            // answer found earlier for that node will do. Going from node 9 to 8 and from there
            // down to floor node 3 gives 3 to both 9 and 8, and a later start at 12 that leads to
            // 8 stops there with 3.
            if (const auto floorNode = nodes_[end].IsOnFloor() && drop > tolerance_ ? end : found_[end]) {
                for (const auto& step : path) found_[step.first] = floorNode;
                break;
            }
            // The visited mark keeps a loop of level members from running for ever.
            if (visited_[end] || nodes_[end].flags.Has(NodeFlag::HasMasterFloor)) continue;
            visited_[end] = true;
            path.emplace_back(end, 0);
        }
        return found_[start];
    }

private:
    const std::vector<NodeRecord>& nodes_;
    double tolerance_;
    std::vector<std::vector<int>> descents_;
    std::vector<std::optional<int>> found_;
    std::vector<bool> visited_;
};

/// Whether `a` lies on a floor and `b` belongs to another.
bool BelongsToOtherFloor(const Model& model, const NodeRecord& a, const NodeRecord& b) {
    // Not symmetric, so the caller tests both orders. With `a` on a floor at 6 and `b` at 4 above
    // a node of another floor at 3 the answer is yes; if `a` lies below such a `b`, it is no.
    if (!a.IsOnFloor()) return false;
    if (b.IsOnFloor()) return b.floor != a.floor;
    if (b.flags.Has(NodeFlag::HasMasterFloor)) return model.floors[b.floor].masterFloor != a.floor;
    return b.flags.Has(NodeFlag::AboveFloorNode) && model.nodes[b.floorNodeBelow].floor != a.floor &&
           a.position[2] > b.position[2];
}

bool NodesOnDifferentFloors(const Model& model, NodePair pair) {
    const NodeRecord& a = model.nodes[pair[0]];
    const NodeRecord& b = model.nodes[pair[1]];
    return BelongsToOtherFloor(model, a, b) || BelongsToOtherFloor(model, b, a);
}

}  // namespace

std::vector<StoryMember> ListStoryMembers(const Model& model) {
    std::vector<StoryMember> members;
    members.reserve(model.beams.size() + model.columns.size() + model.walls.size() + model.shearElements.size() +
                    model.links.size() + model.springs.size() + model.isolators.size());
    for (const BeamRecord& beam : model.beams) {
        if (IsActive(beam)) members.push_back(LineMember(beam, beam.flags.Has(BeamFlag::AlongZ)));
    }
    for (const ColumnRecord& column : model.columns) {
        if (IsActive(column)) members.push_back(LineMember(column, column.flags.Has(ColumnFlag::AlongZ)));
    }
    for (const WallRecord& wall : model.walls) {
        if (IsActive(wall)) members.push_back(SidesOf(wall));
    }
    for (const ShearElementRecord& element : model.shearElements) {
        if (IsActive(element)) members.push_back(ShearMember(element));
    }
    for (const LinkRecord& link : model.links) {
        if (IsActive(link)) members.push_back(LinkMember(link));
    }
    for (const SpringRecord& spring : model.springs) {
        if (!IsActive(spring) || spring.flags.Has(DeviceFlag::OneNode)) continue;
        members.push_back(LineMember(spring, spring.flags.HasAny(DeviceFlag::Translations)));
    }
    for (const IsolatorRecord& isolator : model.isolators) {
        if (IsActive(isolator) && !isolator.flags.Has(IsolatorFlag::OneNode))
            members.push_back(IsolatorMember(isolator));
    }
    return members;
}

void FindFloorNodesBelow(Model& model, const std::vector<StoryMember>& members) {
    FloorNodeSearch search(model, members);
    for (int index = 0; index < model.header.structuralNodeCount; ++index) {
        NodeRecord& node = model.nodes[index];
        if (node.flags.HasAny({NodeFlag::OnFloor, NodeFlag::HasMasterFloor})) continue;
        if (const auto floorNode = search.FindFloorNodeBelow(index)) {
            node.flags.Set(NodeFlag::AboveFloorNode);
            node.floorNodeBelow = *floorNode;
        }
    }
}

bool CrossesFloors(const Model& model, const StoryMember& member) {
    if (member.descents.empty() || !member.resistsSway) return false;
    // For a wall the left side decides. The two floors are not compared here; `FindJunctions`
    // still drops a pair that does not lead to a lower level.
    if (member.kind == MemberKind::Wall || member.kind == MemberKind::Isolator) {
        const auto [lower, upper] = member.pairs.front();
        return model.nodes[upper].IsOnFloor() &&
               model.nodes[lower].flags.HasAny({NodeFlag::OnFloor, NodeFlag::AboveFloorNode});
    }
    return std::ranges::any_of(member.pairs, [&](NodePair pair) { return NodesOnDifferentFloors(model, pair); });
}

}  // namespace kovra::kv1
