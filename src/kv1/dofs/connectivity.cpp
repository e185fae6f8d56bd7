/*
 * Works out from the active members which degrees of freedom of each node are connected, and which
 * nodes are coupled to one another in the equations. For `ConnectedDofs`, `DofReach` lets members
 * mark the directions in which they act at their nodes and then passes these marks on to master
 * nodes. For `CollectNodeNeighbours`, `CliqueCollector` gathers the nodes that belong together,
 * and the function turns these groups into one neighbour list per node. Both only read the model,
 * so its members, couplings and supernodes must be complete by then.
 */
#include "kv1/dofs/connectivity.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <span>
#include <utility>

#include "formats/member_kinds.h"
#include "shared/geometry/directions.h"

namespace kovra::kv1 {
namespace {

/// Whether a damper has terms in the matrices of a dynamic analysis. One with a dashpot in series acts as a load.
bool EntersMatrices(const DamperRecord& damper) {
    using enum DeviceFlag;
    if (damper.flags.HasAny({SubElement, Maxwell})) return false;
    // A composite damper with neither a Maxwell nor a dashpot part enters like a plain one. With
    // such a part it enters only if its spring has `hd` 0 and it has a dashpot or spring part, so
    // one with a Maxwell part alone stays out.
    if (!damper.flags.Has(Composite) || !damper.flags.HasAny({HasMaxwellPart, HasDashpotPart})) return true;
    return damper.spring.hd == 0 && damper.flags.HasAny({HasDashpotPart, HasSpringPart});
}

/// The events of a project share one numbering, and any of them may be dynamic.
bool HasDamperTerms(const ModelHeader& header) {
    return header.IsDynamic() || header.IsMultiEvent();
}

DofSet TranslationsOf(bool x, bool y, bool z) {
    DofSet dofs;
    dofs.Set(Dof::TX, x);
    dofs.Set(Dof::TY, y);
    dofs.Set(Dof::TZ, z);
    return dofs;
}

// Turns each translation into the rotation about the same axis: TX and TZ become the rotations
// about X and Z.
DofSet AsRotations(DofSet translations) {
    DofSet rotations;
    for (Dof dof : kTranslations) rotations.Set(kRotations[DofAxis(dof)], translations.Has(dof));
    return rotations;
}

/// The global translations in which each local axis of a beam or column has a part.
struct AxisParts {
    DofSet x, y, z;
};

// Takes the stored axis vectors of a member in local axes, which may have parts in several global
// directions. Any other member lies along a global axis, and its flags are enough.
template <typename Member>
AxisParts AxisPartsOf(const Member& member, const ElementDataBlock& elementData) {
    using Flag = typename Member::Flag;
    if (member.flags.Has(Flag::LocalAxes)) {
        const auto axes = elementData.Read(member).localAxes.axes;
        return {TranslationsAlong(axes[0]), TranslationsAlong(axes[1]), TranslationsAlong(axes[2])};
    }
    const bool x = member.flags.Has(Flag::AlongX);
    const bool y = member.flags.Has(Flag::AlongY);
    const bool z = member.flags.Has(Flag::AlongZ);
    // Local z runs along the member. For one along Z the local axes x, y, z are global X, Y, Z;
    // for one along X they are Z, Y, X; for one along Y they are Z, X, Y.
    return {TranslationsOf(z, false, x || y), TranslationsOf(y, x || z, false), TranslationsOf(x, y, z)};
}

/// The end conditions of one bending plane.
struct BendingPlane {
    std::array<bool, 2> flexural;
    std::array<bool, 2> roller;
    DofSet deflection;  ///< the parts of the axis along which it deflects
    DofSet normal;      ///< and of the one about which it turns

    DofSet DofsAt(int end) const {
        const int other = 1 - end;
        DofSet dofs;
        // Deflection needs bending stiffness at one end at least and shear carried through the
        // member, so a roller at either end removes it from both.
        if ((flexural[end] || flexural[other]) && !roller[end] && !roller[other]) dofs |= deflection;
        // With only end 1 flexural and no rollers, end 1 gets deflection and rotation and end 2
        // deflection alone. If end 2 also has a roller, neither end gets anything.
        if (flexural[end] && (flexural[other] || !roller[other])) dofs |= AsRotations(normal);
        return dofs;
    }
};

class DofReach {
public:
    // Each node starts with an empty set. Masters come last, because the marks passed on to them
    // are those that the members have made.
    explicit DofReach(const Model& model) : model_(model), reached_(model.nodes.size()) {
        ForEachMember(model, [this](const auto& member) {
            if (IsActive(member)) Add(member);
        });
        PassOnToMasters();
    }

    // Moves the result out, so it can be taken only once.
    std::vector<DofSet> Take() { return std::move(reached_); }

private:
    void AddAtAllNodes(const auto& member, DofSet dofs) {
        ForEachNodeRef(member, model_.elementData, [&](int node) { reached_.at(node) |= dofs; });
    }

    void AddPlane(const auto& member, const BendingPlane& plane) {
        // The two ends may differ, so each is marked by itself, unlike axial force and torsion,
        // which mark all nodes of a member alike.
        for (int end : kBothEnds) reached_.at(member.nodes[end]) |= plane.DofsAt(end);
    }

    void Add(const BeamRecord& beam) {
        const AxisParts axes = AxisPartsOf(beam, model_.elementData);
        if (beam.flags.Has(BeamFlag::Axial)) AddAtAllNodes(beam, axes.z);
        if (beam.flags.Has(BeamFlag::Torsion)) AddAtAllNodes(beam, AsRotations(axes.z));
        // A beam bends in one plane only: it deflects along its local x and turns about its local
        // y.
        AddPlane(beam, {{beam.HasFlexural(kEnd1), beam.HasFlexural(kEnd2)},
                        {beam.flags.Has(BeamFlag::ShearRoller1), beam.flags.Has(BeamFlag::ShearRoller2)},
                        axes.x,
                        axes.y});
    }

    void Add(const ColumnRecord& column) {
        const AxisParts axes = AxisPartsOf(column, model_.elementData);
        if (column.flags.HasAny(ColumnFlag::AxialStiffness)) AddAtAllNodes(column, axes.z);
        if (column.flags.Has(ColumnFlag::Torsion)) AddAtAllNodes(column, AsRotations(axes.z));
        // The two planes of a column swap roles: plane X deflects along local x and turns about y,
        // the other deflects along y and turns about x.
        for (int plane : kBothPlanes) {
            const auto& rollers = kColumnPlaneFlags[plane].shearRoller;
            AddPlane(column, {{column.HasFlexural(plane, kEnd1), column.HasFlexural(plane, kEnd2)},
                              {column.flags.Has(rollers[kEnd1]), column.flags.Has(rollers[kEnd2])},
                              plane == kPlaneX ? axes.x : axes.y,
                              plane == kPlaneX ? axes.y : axes.x});
        }
    }

    void Add(const WallRecord& wall) {
        using enum WallFlag;
        // A skewed wall has parts in both horizontal directions. The vertical one is marked for
        // every wall.
        const bool x = wall.flags.HasAny({AlongX, SkewedX, SkewedY});
        const bool y = wall.flags.HasAny({AlongY, SkewedX, SkewedY});
        AddAtAllNodes(wall, TranslationsOf(x, y, true));
        // The arguments are swapped on purpose: a wall along X turns about Y, and one along Y
        // about X.
        if (wall.flags.Has(Rigid)) AddAtAllNodes(wall, AsRotations(TranslationsOf(y, x, false)));
    }

    void Add(const ShearElementRecord& element) {
        using enum ShearElementFlag;
        const auto flags = element.flags;
        // The element acts within its own plane, so a normal along Z marks X and Y.
        AddAtAllNodes(element, TranslationsOf(flags.HasAny({NormalY, NormalZ}), flags.HasAny({NormalX, NormalZ}),
                                              flags.HasAny({NormalX, NormalY})));
    }

    void Add(const LinkRecord& link) {
        using enum LinkFlag;
        AddAtAllNodes(link, TranslationsOf(link.flags.Has(AlongX), link.flags.Has(AlongY), link.flags.Has(AlongZ)));
    }

    void Add(const CableRecord& cable) {
        const CableData data = model_.elementData.Read(cable);
        // Each node of a cable has its own direction vector, so the nodes may be marked
        // differently.
        for (std::size_t i = 0; i < data.nodes.size(); ++i) {
            reached_.at(data.nodes[i]) |= TranslationsAlong(data.coefficients[i]);
        }
    }

    DofSet DeviceDofs(const DeviceRecord auto& device) const {
        if (!device.flags.Has(DeviceFlag::LocalSystem)) return device.flags.Dofs();
        const auto& axes = model_.coordSystems.at(model_.elementData.CoordSystem(device)).axes;
        // The flags choose one axis of the local system. Its global parts are marked as
        // translations when the device has any translation flag, and as rotations otherwise.
        const DofSet parts = TranslationsAlong(axes[DeviceSystemAxis(device.flags)]);
        return device.flags.HasAny(DeviceFlag::Translations) ? parts : AsRotations(parts);
    }

    void Add(const SpringRecord& spring) { AddAtAllNodes(spring, DeviceDofs(spring)); }
    void Add(const IsolatorRecord& isolator) { AddAtAllNodes(isolator, kTranslationSet); }

    void Add(const DamperRecord& damper) {
        if (!HasDamperTerms(model_.header) || !EntersMatrices(damper)) return;
        if (damper.Type() == DamperType::MultiDirection) {
            const bool turns = damper.flags.Has(DeviceFlag::WithRotation);
            // Rotation flags count only when the device is marked as having rotation; otherwise
            // they are masked out.
            AddAtAllNodes(damper, damper.flags.Dofs() & (turns ? kSixDofSet : kTranslationSet));
        } else if (damper.Type() != DamperType::Mass || damper.dashpot.hd != 0) {
            AddAtAllNodes(damper, DeviceDofs(damper));
        }
    }

    /// Toggles act as loads, and panels on the shear DOFs alone.
    void Add(const MemberOfKind<ToggleRecord, PanelRecord> auto&) {}

    // A master may itself depend on further masters, so the marks are passed on through a list of
    // pending work until nothing new turns up.
    void PassOnToMasters() {
        std::vector<std::pair<int, Dof>> pending;
        const auto reach = [&](int node, Dof dof) {
            // Only a mark that is new becomes pending, and it is set at once. Each pair of node
            // and direction is thus handled at most once, and the loop ends even if masters refer
            // back to one another.
            if (!reached_.at(node).Has(dof)) pending.emplace_back(node, dof);
            reached_[node].Set(dof);
        };
        for (int node = 0; node < std::ssize(reached_); ++node) {
            for (Dof dof : kSixDofs) {
                if (reached_[node].Has(dof)) pending.emplace_back(node, dof);
            }
        }
        while (!pending.empty()) {
            const auto [index, dof] = pending.back();
            pending.pop_back();
            const NodeRecord& node = model_.nodes[index];
            if (node.dofWord.Identical().Has(dof)) reach(node.MasterNode(dof), dof);
            if (!node.dofWord.MultiCoupled().Has(dof)) continue;
            // A term marks its own component at its own node, which may be another direction than
            // the one that depends on it. Terms without exactly one component are passed over.
            for (const CoupledDofRecord& term : model_.CoupledGroup(node.FirstCoupledRecord(dof))) {
                if (term.flags.HasOneComponent()) reach(term.node, term.flags.Component());
            }
        }
    }

    const Model& model_;
    std::vector<DofSet> reached_;
};

/// Nodes whose equations all share terms with one another: one clique for each member and each story's P-Delta
/// spring, in their order, kept one after another in one array.
class CliqueCollector {
public:
    explicit CliqueCollector(const Model& model) : model_(model) {
        const auto addAll = [this](const auto& members) {
            for (const auto& member : members) AddMember(member);
        };
        // The order of these calls fixes the order of the cliques, and through it the order in
        // which `CollectNodeNeighbours` lists neighbours.
        addAll(model.beams);
        addAll(model.columns);
        addAll(model.walls);
        addAll(model.shearElements);
        addAll(model.links);
        addAll(model.cables);
        addAll(model.isolators);
        addAll(model.springs);
        const ModelHeader& header = model.header;
        const bool pDelta = header.Has(AnalysisFlag::PDeltaEquilibrium) && !header.IsFixedLoad();
        for (const DamperRecord& damper : model.dampers) {
            // With P-Delta every active damper joins, even one that has no terms of its own in the
            // matrices.
            if (pDelta || (HasDamperTerms(header) && EntersMatrices(damper))) AddMember(damper);
        }
        if (!pDelta) return;
        // What has no stiffness may still have a P-Delta spring.
        addAll(model.toggles);
        for (const StoryRecord& story : model.stories) {
            if (story.flags.Has(StoryFlag::PDeltaSpring)) AddClique({story.lowerMasterNode, story.upperMasterNode});
        }
    }

    int CliqueCount() const { return static_cast<int>(starts_.size()) - 1; }
    // The view points into `nodes_` and stays valid because all cliques are added in the
    // constructor.
    std::span<const int> Clique(int clique) const {
        return std::span(nodes_).subspan(starts_[clique], starts_[clique + 1] - starts_[clique]);
    }

private:
    template <typename Member>
    void AddMember(const Member& member) {
        if (!IsActive(member)) return;
        const std::size_t first = nodes_.size();
        ForEachNodeRef(member, model_.elementData, [this](int node) { nodes_.push_back(node); });
        // Which nodes belong to the clique is unaffected; only their order, and so that of the
        // neighbour lists, changes.
        if (MemberOfKind<Member, IsolatorRecord>) std::reverse(nodes_.begin() + first, nodes_.end());
        CloseClique(first);
    }

    void AddClique(std::initializer_list<int> nodes) {
        const std::size_t first = nodes_.size();
        nodes_.insert(nodes_.end(), nodes);
        CloseClique(first);
    }

    /// Adds the supernodes and masters of the clique's own nodes, which begin at `first`.
    void CloseClique(std::size_t first) {
        followed_.clear();
        // The end is fixed before the loop, since the calls below append to `nodes_` and the added
        // nodes must not be treated as the member's own. Indices are used because appending may
        // move the array. A node may be entered more than once; `CollectNodeNeighbours` removes
        // the repeats.
        const std::size_t own = nodes_.size();
        for (std::size_t i = first; i < own; ++i) {
            const int node = nodes_[i];
            AddSupernodeOf(node, kSixDofSet);
            for (DofKind kind : {DofKind::Identical, DofKind::MultiCoupled}) {
                AddMastersOf(node, model_.nodes.at(node).dofWord.Of(kind));
            }
        }
        starts_.push_back(static_cast<int>(nodes_.size()));
    }

    void AddSupernodeOf(int index, DofSet dofs) {
        const NodeRecord& node = model_.nodes.at(index);
        if (node.dofWord.SuperCoupled().HasAny(dofs)) nodes_.push_back(node.supernode);
    }

    void AddMastersOf(int index, DofSet dofs) {
        const NodeRecord& node = model_.nodes.at(index);
        for (Dof dof : kSixDofs) {
            if (!dofs.Has(dof)) continue;
            if (node.dofWord.Identical().Has(dof)) AddMaster(node.MasterNode(dof), dof);
            if (!node.dofWord.MultiCoupled().Has(dof)) continue;
            for (const CoupledDofRecord& term : model_.CoupledGroup(node.FirstCoupledRecord(dof))) {
                if (term.flags.HasOneComponent()) AddMaster(term.node, term.flags.Component());
            }
        }
    }

    /// A master DOF may depend on others in turn; in local axes it stands for all three of its kind.
    void AddMaster(int node, Dof dof) {
        // Stops chains that lead back to a master already followed, which would otherwise recurse
        // without end.
        if (std::ranges::count(followed_, std::pair(node, dof)) != 0) return;
        followed_.emplace_back(node, dof);
        nodes_.push_back(node);
        const DofSet group = IsTranslation(dof) ? kTranslationSet : kRotationSet;
        // A master TX at a node with its own axes leads on to TX, TY and TZ, as its local
        // direction may have parts in all three; without such axes it leads on to TX alone.
        const DofSet dofs = model_.nodes.at(node).SystemOf(dof) != 0 ? group : DofSet(dof);
        AddSupernodeOf(node, dofs);
        AddMastersOf(node, dofs);
    }

    const Model& model_;
    std::vector<int> nodes_;
    std::vector<int> starts_{0};                 ///< where each clique begins in `nodes_`, and where the last ends
    std::vector<std::pair<int, Dof>> followed_;  ///< the master DOFs that the last clique holds
};

}  // namespace

std::vector<DofSet> ConnectedDofs(const Model& model) {
    return DofReach(model).Take();
}

// Lists for each node the others that share a clique with it, each once and without the node
// itself, in order of first appearance and not sorted. A node in no clique gets an empty list.
Adjacency CollectNodeNeighbours(const Model& model) {
    const CliqueCollector collector(model);
    const std::size_t nodeCount = model.nodes.size();
    // The cliques at each node, in their order and each once, one node after another: counted, then listed.
    std::vector<int> starts(nodeCount + 1);
    std::vector<int> lastSeenIn(nodeCount, -1);
    const auto forEachNodeOnce = [&](auto&& visit) {
        // The marks of the first pass must go before the second: a node found only in clique 4
        // would still hold 4 and be skipped there.
        std::ranges::fill(lastSeenIn, -1);
        for (int clique = 0; clique < collector.CliqueCount(); ++clique) {
            for (int node : collector.Clique(clique)) {
                if (std::exchange(lastSeenIn.at(node), clique) != clique) visit(node, clique);
            }
        }
    };
    // Counts are stored one place further on, so that the running sum turns them into starts.
    // Nodes in 2, 0 and 3 cliques give 0, 2, 0, 3 and then 0, 2, 2, 5; node 1 has the empty range
    // from 2 to 2.
    forEachNodeOnce([&](int node, int) { ++starts[node + 1]; });
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<int> cliquesAt(starts.back());
    // The next free place for each node. It is a copy because `starts` is still needed unchanged
    // below.
    std::vector<int> filled(starts.begin(), starts.end() - 1);
    forEachNodeOnce([&](int node, int clique) { cliquesAt[filled[node]++] = clique; });

    Adjacency neighbours(nodeCount);
    std::vector<int> lastListedFor(nodeCount, -1);
    std::vector<int> listed;
    for (int node = 0; node < std::ssize(neighbours); ++node) {
        // Marking the node as already listed for itself keeps it out of its own list.
        lastListedFor[node] = node;
        listed.clear();
        for (int at = starts[node]; at < starts[node + 1]; ++at) {
            for (int other : collector.Clique(cliquesAt[at])) {
                // The mark is the number of the current node, so marks left from earlier nodes do
                // not count and the array need not be cleared in between.
                if (std::exchange(lastListedFor[other], node) != node) listed.push_back(other);
            }
        }
        neighbours[node].assign(listed.begin(), listed.end());
    }
    return neighbours;
}

}  // namespace kovra::kv1
