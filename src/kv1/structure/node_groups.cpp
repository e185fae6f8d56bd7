/*
 * Collects node indices by floor or by supernode and computes sums, means and spreads over such
 * groups. The groups refer to positions in the model's node array, so they hold only as long as
 * its order does. Sums run in double, though the records store floats.
 */
#include "kv1/structure/node_groups.h"

namespace kovra::kv1 {

std::vector<NodeGroup> NodesByFloor(const Model& model) {
    std::vector<NodeGroup> groups(model.floors.size());
    for (int index = 0; index < model.header.structuralNodeCount; ++index) {
        const int floor = model.nodes[index].floor;
        // A floor number equal to the floor count stands for no floor; such nodes enter no group.
        if (floor < std::ssize(groups)) groups[floor].push_back(index);
    }
    return groups;
}

std::vector<NodeGroup> NodesBySupernode(const Model& model) {
    const int firstSupernode = model.header.structuralNodeCount;
    std::vector<NodeGroup> groups(model.Supernodes().size());
    for (int index = 0; index < firstSupernode; ++index) {
        const NodeRecord& node = model.nodes[index];
        // `supernode` counts within the whole node array: with 10 structural nodes, supernode 12
        // belongs to group 2. It is used only for nodes with a coupled component.
        if (node.dofWord.SuperCoupled().Any()) groups[node.supernode - firstSupernode].push_back(index);
    }
    return groups;
}

std::optional<double> MeanCoordinate(const Model& model, const NodeGroup& nodes, int axis) {
    if (nodes.empty()) return std::nullopt;
    double sum = 0;
    for (int node : nodes) sum += model.nodes[node].position[axis];
    return sum / nodes.size();
}

std::optional<double> WeightedCoordinate(const Model& model, const NodeGroup& nodes, int axis, int weightAxis) {
    const double total = TotalWeight(model, nodes, weightAxis);
    // Covers an empty group as well as a weightless one, and guards the division. Weights 10 and
    // 30 at 0 and 8 give 240 / 40 = 6.
    if (total == 0) return std::nullopt;
    double moment = 0;
    for (int node : nodes) moment += double{model.nodes[node].weight[weightAxis]} * model.nodes[node].position[axis];
    return moment / total;
}

double TotalWeight(const Model& model, const NodeGroup& nodes, int weightAxis) {
    double sum = 0;
    for (int node : nodes) sum += model.nodes[node].weight[weightAxis];
    return sum;
}

RigidFit FitAbout(const Model& model, const NodeGroup& nodes, const std::array<float, 2>& centre) {
    if (nodes.empty()) return {};
    const double meanX = *MeanCoordinate(model, nodes, 0);
    const double meanY = *MeanCoordinate(model, nodes, 1);
    double spread = 0;
    for (int node : nodes) {
        const double dx = model.nodes[node].position[0] - meanX;
        const double dy = model.nodes[node].position[1] - meanY;
        // Measured from the nodes' own mean, not from `centre`. For nodes at (0, 0) and (6, 0)
        // about (2, 0), the result is the offset (1, 0) and the mean square 9.
        spread += dx * dx + dy * dy;
    }
    return {static_cast<float>(meanX - centre[0]), static_cast<float>(meanY - centre[1]),
            static_cast<float>(spread / nodes.size())};
}

}  // namespace kovra::kv1
