/*
 * Gives the DOFs their numbers, in a node order that is meant to keep the skyline matrix short.
 * RenumberNodes compares the given order with an improved one, numbers the free components and
 * then the prescribed ones along the chosen order, and derives the column pointers from it.
 * Dependent DOFs and global components are numbered behind the equations, and dofFlags and
 * dofNodes then describe each number. Throughout, the value dofCount stands for a component
 * without a number. MarkDeviceDofs works on the finished numbers and flags, so it has to come
 * after RenumberNodes.
 */
#include <algorithm>
#include <utility>

#include "formats/member_records.h"
#include "kv1/dofs/equation_stages.h"
#include "kv1/dofs/node_order.h"
#include "shared/names/node_names.h"

namespace kovra::kv1 {
namespace {

/// The words of one renumbering may not exceed this many bytes.
constexpr std::int64_t kRenumberingBytes = 512 * 1024;
/// Fewer connected nodes are left in their order.
constexpr int kFewestNodesToRenumber = 5;

bool FitsRenumbering(const ModelHeader& header, const NodeOrder& order) {
    // With 100000 equations, 10000 nodes and 500 supports this is 100001 + 30000 + 500 = 130501
    // words or 522004 bytes, below the limit of 524288. With 11000 nodes it would be 534004 bytes,
    // which is too many.
    const std::int64_t words = header.equationCount + 1 + 3 * std::ssize(order.nodes) + std::ssize(order.supports);
    return words * std::int64_t{sizeof(std::int32_t)} < kRenumberingBytes;
}

/// Gives the free components their equations and then the prescribed ones; all others get the DOF count.
void NumberInOrder(Model& model, const NodeOrder& order) {
    for (NodeRecord& node : model.nodes) node.dofNumbers.fill(model.header.dofCount);
    int next = 0;
    const auto number = [&](const std::vector<int>& nodes, DofKind kind) {
        for (int index : nodes) {
            NodeRecord& node = model.nodes[index];
            for (Dof dof : kEightDofs) {
                if (node.dofWord.Has(kind, dof)) node.dofNumbers[dof] = next++;
            }
        }
    };
    // Free equations come first, so that the independent part of the matrix is its leading block
    // and SetColumnPointers can read its length from a single pointer.
    number(order.nodes, DofKind::Free);
    number(order.supports, DofKind::Prescribed);
}

/// Where a node's equations lie in an order: those of its free components one after another at its place among all
/// nodes, then those of its prescribed ones at its place among the supports, as `NumberInOrder` numbers them. The
/// orders are compared on these few numbers alone, without the node records.
struct NodeEquations {
    std::int32_t freeStart = 0;
    std::int32_t prescribedStart = 0;
    std::uint8_t free = 0;
    std::uint8_t prescribed = 0;
};

class EquationLayout {
public:
    EquationLayout(const Model& model, const Adjacency& neighbours)
        : neighbours_(neighbours), noEquation_(model.header.dofCount) {
        nodes_.reserve(model.nodes.size());
        // Only the counts are copied, so the layout does not notice later changes to the DOF
        // words.
        for (const NodeRecord& node : model.nodes) {
            nodes_.push_back({.free = static_cast<std::uint8_t>(CountDofs(node.dofWord.Free())),
                              .prescribed = static_cast<std::uint8_t>(CountDofs(node.dofWord.Prescribed()))});
        }
    }

    /// Returns the number of equations.
    int Place(const NodeOrder& order) {
        // Walks the two lists just as NumberInOrder does. If they differed, the column heights
        // would belong to other equations.
        int next = 0;
        for (int index : order.nodes) {
            nodes_[index].freeStart = next;
            next += nodes_[index].free;
        }
        for (int index : order.supports) {
            nodes_[index].prescribedStart = next;
            next += nodes_[index].prescribed;
        }
        return next;
    }

    /// A column reaches up to the first equation of its node and of that node's neighbours: `visit(equation,
    /// height)` for each equation of the order placed last.
    template <typename Visit>
    void ForEachColumnHeight(Visit&& visit) const {
        // If a node has the free equations 10 to 12 and the lowest equation among its neighbours
        // is 4, the heights are 7, 8 and 9. If all its neighbours come later, its own equation 10
        // is the top, and the heights are 1, 2 and 3.
        for (std::size_t node = 0; node < neighbours_.size(); ++node) {
            int top = FirstEquation(node);
            for (int neighbour : neighbours_[node]) top = std::min(top, FirstEquation(neighbour));
            const NodeEquations& equations = nodes_[node];
            for (const auto& [start, count] : {std::pair{equations.freeStart, equations.free},
                                               std::pair{equations.prescribedStart, equations.prescribed}}) {
                for (int equation = start; equation < start + count; ++equation) visit(equation, equation - top + 1);
            }
        }
    }

    // Leaves the layout placed in this order, so Place must be called again before the heights of
    // a different order are read.
    std::int64_t SkylineLength(const NodeOrder& order) {
        Place(order);
        std::int64_t length = 0;
        ForEachColumnHeight([&length](int, std::int64_t height) { length += height; });
        return length;
    }

private:
    int FirstEquation(std::size_t node) const {
        const NodeEquations& equations = nodes_[node];
        // Free equations precede all prescribed ones, so the first free one is the node's lowest.
        // A node without equations yields the DOF count, which is too high to lower the top of a
        // neighbour's column.
        return equations.free != 0 ? equations.freeStart
                                   : (equations.prescribed != 0 ? equations.prescribedStart : noEquation_);
    }

    const Adjacency& neighbours_;
    int noEquation_;
    std::vector<NodeEquations> nodes_;
};

std::vector<std::int64_t> ColumnHeights(const EquationLayout& layout, int equationCount) {
    std::vector<std::int64_t> heights(equationCount);
    layout.ForEachColumnHeight([&](int equation, std::int64_t height) {
        if (equation < equationCount) heights[equation] = height;
    });
    return heights;
}

NodeOrder ChooseOrder(const StageContext& context, const NodeOrder& given, const Adjacency& neighbours,
                      EquationLayout& layout, int schemeCount) {
    context.report.Print("\nSkyline size in original node number system ={}", given.size);
    const auto connected = std::ranges::count_if(neighbours, [](const auto& list) { return !list.empty(); });
    // Nodes without neighbours do not count towards the minimum, and a scheme count of zero turns
    // the renumbering off.
    if (schemeCount == 0 || connected < kFewestNodesToRenumber) {
        context.log.Tell("\nNo auto-renumbering for not activated or too few nodes ......");
        return given;
    }
    context.log.Tell("\n...");
    NodeOrder best = ImproveNodeOrder(given, neighbours, schemeCount, context.log);
    // The size of an order counts nodes, and misleads where they differ much in their numbers of equations.
    if (layout.SkylineLength(best) > layout.SkylineLength(given)) {
        // Only a longer skyline brings the given order back; at equal length the improved one
        // stays.
        best = given;
    }
    context.report.Print("\nSkyline size in optimized number system ={}", best.size);
    if (schemeCount == kTrialAndError) context.report.Write(" (by trial and error)");
    return best;
}

/// False when the matrix has more entries than a pointer can count.
bool SetColumnPointers(Model& model, const std::vector<std::int64_t>& heights) {
    ModelHeader& header = model.header;
    const bool full = header.dampingWord.Has({DampingFlag::ModeDamping, DampingFlag::ModeDampingFullMatrix});
    // Pointer c is the start of column c, and one more pointer marks the end. Heights of 1, 2, 2
    // and 3 give the pointers 0, 1, 3, 5 and 8; a full matrix of the same size has 0, 1, 3, 6 and
    // 10.
    model.columnPointers.assign(1, 0);
    for (int column = 0; column < header.equationCount; ++column) {
        const std::int64_t end = model.columnPointers.back() + (full ? column + 1 : heights[column]);
        // The sum is kept in 64 bits so that an overflow shows here. A full matrix of 65535
        // equations has 2147450880 entries and still fits, while 65536 equations are too many.
        if (!std::in_range<std::int32_t>(end)) return false;
        model.columnPointers.push_back(static_cast<std::int32_t>(end));
    }
    header.skylineLength = model.columnPointers.back();
    // The column after the free ones starts where their entries end, so its pointer is the length
    // of the independent part.
    header.factorLength = model.columnPointers[header.independentDofCount];
    return true;
}

bool HasLocalEquation(const NodeRecord& node, Dof dof) {
    return !node.IsSupernode() && node.SystemOf(dof) != 0 && node.dofWord.FreeOrPrescribed().Has(dof);
}

/// Returns the number of DOFs.
int NumberDependentDofs(Model& model) {
    int next = model.header.equationCount;
    for (NodeRecord& node : model.StructuralNodes()) {
        // Identical components and super-coupled rotations are skipped, as they take the number of
        // another node later, through SharedNumber.
        for (DofSet dofs : {node.dofWord.MultiCoupled(), node.dofWord.SuperCoupled() & kTranslationSet}) {
            for (Dof dof : kSixDofs) {
                if (dofs.Has(dof)) node.dofNumbers[dof] = next++;
            }
        }
        for (Dof dof : kSixDofs) {
            // The equation moves to the local component, and the global one gets a number behind
            // the equations. If equation 40 is in local axes and the next number is 106,
            // LocalEquation becomes 40 and dofNumbers becomes 106.
            if (HasLocalEquation(node, dof)) node.LocalEquation(dof) = std::exchange(node.dofNumbers[dof], next++);
        }
    }
    return next;
}

/// The number that a component shares with another node's. A ring of identical DOFs has none.
int SharedNumber(const Model& model, const NodeRecord* node, Dof dof) {
    // A chain without a ring passes each node at most once, so it ends within this number of hops.
    for (std::size_t hops = 0; hops < model.nodes.size(); ++hops) {
        if (node->dofWord.Identical().Has(dof)) {
            node = &model.nodes.at(node->MasterNode(dof));
        } else if (IsRotation(dof) && node->dofWord.SuperCoupled().Has(dof)) {
            node = &model.nodes.at(node->supernode);
        } else {
            return node->dofNumbers[dof];
        }
    }
    return model.header.dofCount;
}

void DescribeOwnDofs(Model& model, int index) {
    const NodeRecord& node = model.nodes[index];
    const NodeDofWord word = node.dofWord;
    // Identical components and super-coupled rotations are left out, because their number belongs
    // to another node, which describes it.
    const DofSet own = word.FreeOrPrescribed() | word.MultiCoupled() | (word.SuperCoupled() & kTranslationSet);
    for (Dof dof : kEightDofs) {
        if (!own.Has(dof)) continue;
        DofFlags flags(dof, {});
        flags.Set(DofFlag::Supernode, node.IsSupernode());
        flags.Set(DofFlag::Prescribed, word.Prescribed().Has(dof));
        flags.Set(DofFlag::MultiCoupled, word.MultiCoupled().Has(dof));
        flags.Set(DofFlag::SuperCoupled, word.SuperCoupled().Has(dof));
        flags.Set(DofFlag::LocalAxes, HasLocalEquation(node, dof));
        const int number = node.dofNumbers[dof];
        // A DOF in local axes has two numbers, one for its global component and one for its
        // equation, and both get the same description. Any other DOF has its one entry written
        // twice.
        for (int described : {number, HasLocalEquation(node, dof) ? node.LocalEquation(dof) : number}) {
            model.dofFlags[described] = flags;
            model.dofNodes[described] = index;
        }
    }
}

void NumberLimitedSupports(Model& model, const NodeRecord& node) {
    for (Dof dof : kSixDofs) {
        if (!node.LimitedDofs().Has(dof)) continue;
        // In local axes the support refers to the equation and not to the number of the global
        // component.
        const int number = HasLocalEquation(node, dof) ? node.LocalEquation(dof) : node.dofNumbers[dof];
        model.limitedSupports.at(node.LimitedSupportIndex(dof)).dofNumber = number;
        model.dofFlags[number].Set(DofFlag::LimitedSupport);
    }
}

/// False when a support is limited in a component that its node lacks.
bool DescribeDofs(Model& model) {
    // The extra entry at the end takes the flag of a limited support whose component has no
    // number, as that number is dofCount. The return value tells whether this happened.
    model.dofFlags.assign(model.header.dofCount + 1, {});
    model.dofNodes.assign(model.header.dofCount, 0);
    for (int index = 0; index < std::ssize(model.nodes); ++index) DescribeOwnDofs(model, index);
    for (NodeRecord& node : model.StructuralNodes()) {
        // Nodes still to come are not disturbed by numbers replaced here: SharedNumber walks to
        // the end of each chain, and the number found there is not changed by this loop.
        for (Dof dof : kSixDofs) node.dofNumbers[dof] = SharedNumber(model, &node, dof);
        NumberLimitedSupports(model, node);
    }
    // Has to wait until the loop above is done, because a term may lie on a component that only
    // gets its shared number there.
    for (CoupledDofRecord& term : model.coupledDofs) {
        term.dofNumber = term.flags.HasOneComponent() ? model.nodes.at(term.node).dofNumbers[term.flags.Component()]
                                                      : model.header.dofCount;
    }
    return model.dofFlags.back().None();
}

void MarkDeviceDof(Model& model, const NodeRecord& node, Dof dof) {
    const auto mark = [&model](int number) {
        if (number < model.header.dofCount) model.dofFlags[number].Set(DofFlag::Device);
    };
    if (!node.dofWord.SuperCoupled().Has(dof)) {
        if ((node.dofWord.Free() | node.dofWord.Identical()).Has(dof)) mark(node.dofNumbers[dof]);
        return;
    }
    // A point of a rigid body is also moved by the rotations about the two other axes.
    const NodeRecord& supernode = model.nodes.at(node.supernode);
    const DofSet moved = IsTranslation(dof) ? kRotationSet.Without(kRotations[DofAxis(dof)]) | dof : DofSet(dof);
    // For TX the candidates are TX, RY and RZ of the supernode, whatever the offset of the node; a
    // rotation depends on the same rotation alone. Only those that are free are marked.
    for (Dof master : kSixDofs) {
        if ((moved & supernode.dofWord.Free()).Has(master)) mark(supernode.dofNumbers[master]);
    }
}

}  // namespace

Kv1Message RenumberNodes(const StageContext& context, int schemeCount) {
    Model& model = context.model;
    // A reference, so the lengths printed further down are those that SetColumnPointers has stored
    // by then.
    const ModelHeader& header = model.header;
    const Adjacency neighbours = CollectNodeNeighbours(model);
    for (int node = 0; node < std::ssize(neighbours); ++node) {
        // The only node of a model cannot have neighbours, so it is not reported.
        if (!neighbours[node].empty() || neighbours.size() == 1) continue;
        context.log.PrintMessage(Kv1Message::IsolatedNode, NodeName(model, node, NameStyle::Described));
    }
    const NodeOrder given = GivenNodeOrder(model.nodes, neighbours);
    if (!FitsRenumbering(header, given)) return Kv1Message::RenumberingMemoryOver;
    EquationLayout layout(model, neighbours);
    // The header's count must agree with the DOF words before anything is numbered, since the
    // columns and the dependent DOFs are laid out by it.
    if (layout.Place(given) != header.equationCount) return Kv1Message::DofNumberingFailed;
    const NodeOrder order = ChooseOrder(context, given, neighbours, layout, schemeCount);

    context.log.Tell("\nEstablishing internal numbering system ......");
    NumberInOrder(model, order);
    // Comparing orders may have left the layout placed in the given order, and the heights must
    // belong to the numbers just assigned.
    layout.Place(order);
    if (!SetColumnPointers(model, ColumnHeights(layout, header.equationCount))) return Kv1Message::InsufficientMemory;
    if (NumberDependentDofs(model) != header.dofCount) return Kv1Message::DofNumberingFailed;
    context.report.Print("\nTotal number of entries in overall stiffness matrix ={}", header.skylineLength);
    context.report.Print("\nTotal number of entries in LDU-matrix ={}", header.factorLength);
    return DescribeDofs(model) ? Kv1Message::None : Kv1Message::DofNumberingFailed;
}

void MarkDeviceDofs(Model& model) {
    const auto markDevice = [&model](const auto& device, DofSet dofs) {
        // Only active devices with the one-node flag count, and their DOFs are those of the node
        // at kEnd2.
        if (!IsActive(device) || !device.flags.Has(OptionFlag<decltype(device)>::OneNode)) return;
        for (Dof dof : kSixDofs) {
            if (dofs.Has(dof)) MarkDeviceDof(model, model.nodes.at(device.nodes[kEnd2]), dof);
        }
    };
    for (const IsolatorRecord& isolator : model.isolators) markDevice(isolator, kTranslationSet);
    for (const SpringRecord& spring : model.springs) markDevice(spring, spring.flags.Dofs());
}

}  // namespace kovra::kv1
