/*
 * Weighs the floors, places their centres and completes their load and displacement factors.
 * ComputeFloorWeights sets the master nodes, groups the structural nodes by floor and hands each
 * non-empty group to WeighFloor. CompleteFactors comes after that loop, because its fallback
 * multiplies by the weights found there. The results go into the floor records and the supernode
 * offsets of the shared Model.
 */
#include "kv1/structure/floor_factors.h"
#include "kv1/structure/node_groups.h"
#include "kv1/structure/weights.h"
#include "shared/geometry/floor_masters.h"

namespace kovra::kv1 {
namespace {

/// The nodes and supernodes that carry a floor's weight in X and in Y. A super-coupled node has handed its weight to
/// its supernode.
std::array<NodeGroup, 2> WeightCarriers(const Model& model, int floor, NodeGroup nodes) {
    // Supernodes stand behind the structural nodes, so appending them keeps the group ascending.
    for (int index = model.header.structuralNodeCount; index < std::ssize(model.nodes); ++index) {
        if (model.nodes[index].floor == floor) nodes.push_back(index);
    }
    // The test is made per direction: a node super-coupled in X alone still carries its own weight
    // in Y.
    const auto carriers = [&](Dof dof) {
        return NodesWhere(model, nodes,
                          [dof](const NodeRecord& node) { return !node.dofWord.SuperCoupled().Has(dof); });
    };
    return {carriers(Dof::TX), carriers(Dof::TY)};
}

void WeighFloor(Model& model, int index, const NodeGroup& nodes) {
    FloorRecord& floor = model.floors[index];
    const std::array<NodeGroup, 2> carriers = WeightCarriers(model, index, nodes);
    const double inX = TotalWeight(model, carriers[0], 0);
    const double inY = TotalWeight(model, carriers[1], 1);
    // Two non-zero sums are averaged, so 100 and 80 give 90. If one is zero, adding returns the
    // other unchanged: 100 and 0 give 100, not 50.
    floor.weight = static_cast<float>(inX != 0 && inY != 0 ? (inX + inY) / 2 : inX + inY);

    const bool hasSupernode = floor.flags.Has(FloorFlag::HasSupernode);
    for (int axis : {0, 1}) {
        float& centre = floor.centre[axis];
        if (hasSupernode && floor.flags.Has(FloorFlag::CentreAtSupernode)) {
            centre = model.nodes[floor.masterNode].position[axis];
        } else if (!floor.flags.Has(FloorFlag::CentreGiven)) {
            // x is where the inertia forces in Y act, and y where those in X do.
            const int across = 1 - axis;
            const auto weighted = WeightedCoordinate(model, carriers[across], axis, across);
            // The argument of value_or is evaluated even when a weighted value exists, so `nodes`
            // must not be empty here; the caller sees to that.
            centre = static_cast<float>(weighted.value_or(*MeanCoordinate(model, nodes, axis)));
        }
        if (hasSupernode) {
            NodeRecord& supernode = model.nodes[floor.masterNode];
            // Follows the choice of the centre, whichever branch made it; with the centre at the
            // supernode the offset is zero.
            supernode.offset[axis] = centre - supernode.position[axis];
        }
    }
    if (!floor.flags.HasAny({FloorFlag::NoHorizontalDof, FloorFlag::MovesWithMaster})) {
        floor.fit = FitAbout(model, NodesWithHorizontalDof(model, nodes), floor.centre);
    }
}

/// Where no floor gives the factor, it follows an inverted triangle: level times weight, above the basements.
bool CompleteFactors(std::span<FloorRecord> floors, FloorFactor factor) {
    if (NormalizeFloorFactors(floors, factor)) return true;
    for (FloorRecord& floor : floors) {
        // A weightless floor counts by its level alone. With weights of 100 at levels 6 and 3 the
        // factors become 600 and 300 before they are normalised.
        if (!floor.IsBasement()) floor.*factor = floor.weight != 0 ? floor.level * floor.weight : floor.level;
    }
    return NormalizeFloorFactors(floors, factor);
}

}  // namespace

Kv1Message ComputeFloorWeights(const StageContext& context) {
    Model& model = context.model;
    SetFloorMasterNodes(model);
    const std::vector<NodeGroup> floorNodes = NodesByFloor(model);
    for (int floor = 0; floor < std::ssize(floorNodes); ++floor) {
        if (floorNodes[floor].empty()) {
            context.log.PrintMessage(Kv1Message::IsolatedFloor, model.floors[floor].name.View());
        } else {
            WeighFloor(model, floor, floorNodes[floor]);
        }
    }

    Kv1Message result = Kv1Message::None;
    const bool pseudoDynamic = model.header.IsPseudoDynamic();
    // The order of the operands matters: CompleteFactors also fills in the factors, so it has to
    // run even when a load pattern section would excuse its failure.
    if (model.header.UsesLoadPattern() && !CompleteFactors(model.floors, &FloorRecord::loadFactor) &&
        (pseudoDynamic || !context.sections.HasLoadPattern())) {
        result = Kv1Message::FaultyLateralLoadMode;
        context.log.PrintMessage(result);
    }
    if (pseudoDynamic && !CompleteFactors(model.floors, &FloorRecord::dispFactor)) {
        // Replaces an earlier load fault as the return value; both messages are in the log by
        // then.
        result = Kv1Message::FaultyDisplacementMode;
        context.log.PrintMessage(result);
    }
    return result;
}

}  // namespace kovra::kv1
