/*
 * Fills in what the input left open for each supernode from the nodes that follow it: weights,
 * centre, rotational inertias and floor, then the offset of each follower from that centre. A
 * weight or inertia of zero counts as not given, whereas a coordinate counts as given by its flag.
 * The order of steps is binding, because inertias and offsets are measured from the centre and
 * must wait until it is settled. The model's size and total weights are set last, even when there
 * is no supernode.
 */
#include <algorithm>

#include "kv1/structure/node_groups.h"
#include "kv1/structure/weights.h"
#include "shared/geometry/seismic_weight.h"
#include "shared/geometry/vec3.h"

namespace kovra::kv1 {
namespace {

/// The nodes that follow a supernode in any of the components.
NodeGroup CoupledIn(const Model& model, const NodeGroup& followers, DofSet dofs) {
    return NodesWhere(model, followers,
                      [=](const NodeRecord& node) { return node.dofWord.SuperCoupled().HasAny(dofs); });
}

// Only a weight still at zero is summed, so a value from the input wins. Each sum takes just the
// followers coupled in that same translation.
void CollectWeights(const Model& model, NodeRecord& supernode, const NodeGroup& followers) {
    for (Dof dof : kTranslations) {
        float& weight = supernode.weight[DofAxis(dof)];
        if (weight != 0 || !supernode.dofWord.FreeOrPrescribed().Has(dof)) continue;
        weight = static_cast<float>(TotalWeight(model, CoupledIn(model, followers, dof), DofAxis(dof)));
    }
}

/// Each coordinate that was not given is the centre of the nodes that follow in the translation along it, or in a
/// rotation that it is a lever of. False when a free component needs a coordinate that no node gives.
bool LocateCentre(const Model& model, NodeRecord& supernode, const NodeGroup& followers) {
    bool located = true;
    for (int axis = 0; axis < 3; ++axis) {
        // One flag covers both plan coordinates and the other the level, so x and y are either
        // both kept or both computed.
        if (supernode.flags.Has(axis == 2 ? NodeFlag::LevelGiven : NodeFlag::PlanGiven)) continue;
        // For x these are the translation along x and the rotations about y and z. The rotation
        // about x itself has no lever along x and is left out.
        const DofSet concerned = kRotationSet.Without(kRotations[axis]) | kTranslations[axis];
        const NodeGroup nodes = CoupledIn(model, followers, concerned);
        if (const auto mean = MeanCoordinate(model, nodes, axis)) {
            // The plain mean stands in where no weighted coordinate can be had.
            supernode.position[axis] = static_cast<float>(WeightedCoordinate(model, nodes, axis, axis).value_or(*mean));
        } else if (supernode.dofWord.Free().HasAny(concerned)) {
            located = false;
        }
    }
    return located;
}

/// J = Σ W r², each weight with its lever across both its own direction and the axis of rotation.
void CollectInertias(const Model& model, NodeRecord& supernode, const NodeGroup& followers) {
    for (Dof rotation : kRotations) {
        const int axis = DofAxis(rotation);
        if (supernode.inertia[axis] != 0 || !supernode.dofWord.FreeOrPrescribed().Has(rotation)) continue;
        double inertia = 0;
        for (int direction : {(axis + 1) % 3, (axis + 2) % 3}) {
            // The axis indices 0, 1 and 2 add up to 3, which yields the remaining one. About z,
            // weight acting along x has its lever along y and the reverse, so a node of weight 10
            // at distances 3 and 4 adds 10 * 16 + 10 * 9 = 250.
            const int across = 3 - axis - direction;
            for (int index : CoupledIn(model, followers, kTranslations[direction])) {
                const NodeRecord& node = model.nodes[index];
                const double lever = double{node.position[across]} - supernode.position[across];
                inertia += node.weight[direction] * lever * lever;
            }
        }
        supernode.inertia[axis] = static_cast<float>(inertia);
    }
}

// Has a meaning only after weights and inertias are collected, since before that a zero may just
// mean "not given".
bool HasMasslessComponent(const NodeRecord& supernode) {
    return std::ranges::any_of(kSixDofs, [&](Dof dof) {
        const Float3& values = IsTranslation(dof) ? supernode.weight : supernode.inertia;
        return supernode.dofWord.FreeOrPrescribed().Has(dof) && values[DofAxis(dof)] == 0;
    });
}

void SettleFloor(const Model& model, NodeRecord& supernode, const NodeGroup& followers,
                 const std::vector<NodeGroup>& floorNodes) {
    const int none = static_cast<int>(model.floors.size());
    // A floor index equal to the number of floors stands for "no floor".
    if (supernode.flags.Has(NodeFlag::WholeFloor) || supernode.floor == none || followers.empty()) return;
    const int floor = model.nodes[followers.front()].floor;
    const auto isOnThatFloor = [&](int node) { return model.nodes[node].floor == floor; };
    if (floor == none || !std::ranges::all_of(followers, isOnThatFloor)) return;
    supernode.floor = floor;
    // All followers are on this floor here, so equal counts mean that none of its nodes is left
    // out.
    supernode.flags.Set(NodeFlag::WholeFloor, followers.size() == floorNodes[floor].size());
}

void SetSizeAndTotalWeight(Model& model) {
    model.header.totalWeight = SeismicWeights(model.nodes);
    for (Dof dof : kTranslations) {
        const int axis = DofAxis(dof);
        // Without nodes there is no lowest or highest to dereference, and the size stays as it
        // was.
        if (model.StructuralNodes().empty()) continue;
        const auto coordinate = [axis](const NodeRecord& node) { return node.position[axis]; };
        const auto [lowest, highest] = std::ranges::minmax_element(model.StructuralNodes(), {}, coordinate);
        model.header.modelSize[axis] = coordinate(*highest) - coordinate(*lowest);
    }
}

}  // namespace

void ComputeSupernodeWeights(const StageContext& context) {
    Model& model = context.model;
    const std::vector<NodeGroup> followersOf = NodesBySupernode(model);
    const std::vector<NodeGroup> floorNodes = NodesByFloor(model);
    for (std::size_t i = 0; i < followersOf.size(); ++i) {
        NodeRecord& supernode = model.Supernodes()[i];
        const NodeGroup& followers = followersOf[i];
        model.header.defaultDofWord.Add(ModelDofs::AtSupports, supernode.dofWord.Prescribed());

        CollectWeights(model, supernode, followers);
        const bool located = LocateCentre(model, supernode, followers);
        CollectInertias(model, supernode, followers);
        if (model.header.IsTimeHistory() && HasMasslessComponent(supernode)) {
            context.log.PrintMessage(Kv1Message::SupernodeZeroWeight, supernode.Name());
        }
        if (!located) context.log.PrintMessage(Kv1Message::SupernodeCenterUnknown, supernode.Name());

        SettleFloor(model, supernode, followers, floorNodes);
        for (int node : followers) {
            model.nodes[node].offset = Narrow(Vec3(model.nodes[node].position) - supernode.position);
        }
    }
    SetSizeAndTotalWeight(model);
}

}  // namespace kovra::kv1
