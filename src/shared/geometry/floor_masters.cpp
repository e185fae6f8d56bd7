/*
 * Finds the node that represents each floor's motion in plan. One pass over the structural nodes
 * gathers a census for each floor, and a second pass over the floors writes counts, flags and
 * master node back to the model. A supernode is searched for only when the number of nodes with a
 * horizontal DOF is not exactly one. Nodes below `structuralNodeCount` are counted, and those from
 * there on are the candidates for supernode.
 */
#include "shared/geometry/floor_masters.h"

#include <map>
#include <vector>

namespace kovra {
namespace {

constexpr int kMasterPercent = 60;

struct FloorCensus {
    std::int32_t nodes = 0;
    std::int32_t horizontalNodes = 0;
    std::int32_t lastHorizontalNode = 0;
    bool hasIndependentNode = false;
    std::map<std::int32_t, std::int32_t> followers;  ///< by supernode: the nodes that move in plan only with it
};

bool IsIndependent(const Model& model, const NodeRecord& node) {
    // A free or identical horizontal DOF is enough. Otherwise the node counts as independent
    // through a supernode that is itself free in plan.
    if ((node.dofWord.Free() | node.dofWord.Identical()).HasAny(kHorizontalSet)) return true;
    return node.dofWord.SuperCoupled().HasAny(kHorizontalSet) &&
           model.nodes[node.supernode].dofWord.Free().HasAny(kHorizontalSet);
}

bool FollowsSupernode(const NodeRecord& node) {
    const DofSet horizontal = node.dofWord.Present() & kHorizontalSet;
    // All horizontal DOFs the node has must be super-coupled; one with X coupled and Y free is not
    // a follower.
    return horizontal.Any() && node.dofWord.SuperCoupled().Has(horizontal);
}

std::vector<FloorCensus> TakeCensus(const Model& model) {
    std::vector<FloorCensus> floors(model.floors.size());
    for (std::int32_t index = 0; index < model.header.structuralNodeCount; ++index) {
        const NodeRecord& node = model.nodes[index];
        // The cast turns a negative floor number into a huge one, so this single test skips nodes
        // without a valid floor.
        if (static_cast<std::size_t>(node.floor) >= floors.size()) continue;
        FloorCensus& census = floors[node.floor];
        ++census.nodes;
        if (!node.HasHorizontalDof()) continue;
        ++census.horizontalNodes;
        census.lastHorizontalNode = index;
        census.hasIndependentNode |= IsIndependent(model, node);
        if (FollowsSupernode(node)) ++census.followers[node.supernode];
    }
    return floors;
}

void ChooseSupernode(Model& model, std::int32_t floorIndex, const FloorCensus& census) {
    FloorRecord& floor = model.floors[floorIndex];
    std::int32_t best = 0;
    // Starting at -1 lets a supernode without followers be chosen, and on a floor with no
    // horizontal nodes its count of 0 covers all. If no candidate is found, -1 fails both tests
    // below.
    std::int32_t bestCount = -1;
    for (std::int32_t index = model.header.structuralNodeCount; index < std::ssize(model.nodes); ++index) {
        const NodeRecord& supernode = model.nodes[index];
        if (!supernode.IsOnFloor() || supernode.floor != floorIndex) continue;
        if (!supernode.dofWord.FreeOrPrescribed().HasAny(kHorizontalSet)) continue;
        const auto found = census.followers.find(index);
        const std::int32_t count = found == census.followers.end() ? 0 : found->second;
        // The strict comparison keeps the earlier of two supernodes with equal counts.
        if (count > bestCount) {
            best = index;
            bestCount = count;
        }
    }
    const bool coversAll = bestCount == census.horizontalNodes;
    // Whole numbers avoid rounding at the limit: of 10 nodes, 6 followers give 600 >= 600 and
    // pass, while 5 give 500 and fail. The floor is marked rigid only when all of them follow.
    const bool coversMost = 100 * bestCount >= kMasterPercent * census.horizontalNodes;
    if (coversAll || (coversMost && floor.flags.Has(FloorFlag::CentreAtSupernode))) {
        floor.masterNode = best;
        floor.flags.Set(FloorFlag::HasSupernode);
        floor.flags.Set(FloorFlag::Rigid, coversAll);
    }
}

}  // namespace

void SetFloorMasterNodes(Model& model) {
    const std::vector<FloorCensus> censuses = TakeCensus(model);
    for (std::int32_t index = 0; index < std::ssize(censuses); ++index) {
        const FloorCensus& census = censuses[index];
        FloorRecord& floor = model.floors[index];
        floor.nodeCount = census.nodes;
        floor.horizontalNodeCount = census.horizontalNodes;
        // Clearing first removes marks of an earlier call, since ChooseSupernode sets them but
        // never resets HasSupernode.
        floor.flags.Clear({FloorFlag::HasSupernode, FloorFlag::Rigid, FloorFlag::OneNode});
        floor.flags.Set(FloorFlag::NoHorizontalDof, !census.hasIndependentNode);
        if (census.horizontalNodes == 1) {
            // With a count of one, the last horizontal node is the only one. It becomes the master
            // even if it follows a supernode.
            floor.masterNode = census.lastHorizontalNode;
            floor.flags.Set(FloorFlag::OneNode);
        } else {
            ChooseSupernode(model, index, census);
        }
    }
}

}  // namespace kovra
