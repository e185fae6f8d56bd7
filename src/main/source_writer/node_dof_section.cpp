/*
 * Composes the text of the "node DOF" section from a model: a default set of DOFs first, then for
 * each structural node the lines by which it departs from that default or is coupled, turned,
 * tied, limited or prescribed. The default is either given by the caller or derived from the sets
 * that the nodes share. The writer holds it once and uses it both for the default line and for the
 * exceptions, so the two have to agree for the text to give back the model's DOFs. Lines go out
 * kind by kind over the structural nodes, and the prescribed DOFs of supernodes come last.
 */
#include <fmt/core.h>

#include <map>
#include <optional>

#include "main/source_writer/source_sections.h"
#include "main/source_writer/source_text.h"
#include "shared/names/dof_names.h"

namespace kovra::app {
namespace {

/// The DOFs that the file gives a node: a joint panel brings SX and SY itself.
DofSet TypedDofs(const NodeRecord& node) {
    return node.dofWord.Present().Without(kShearDofSet);
}

/// The first set that half of the nodes share, else that of the last node.
DofSet DefaultDofs(std::span<const NodeRecord> nodes) {
    std::map<int, std::size_t> counts;
    // The counts must be complete before the next loop, which stops at a set by its total.
    for (const NodeRecord& node : nodes) ++counts[TypedDofs(node).ToWord()];
    DofSet dofs;
    for (const NodeRecord& node : nodes) {
        dofs = TypedDofs(node);
        // Integer division rounds the half down: of five nodes, two with the same set are enough.
        // With no nodes the loop never runs and the set stays as constructed.
        if (counts[dofs.ToWord()] >= nodes.size() / 2) break;
    }
    return dofs;
}

std::string LimitText(const LimitedSupportRecord& support) {
    const bool lower = support.flags.Has(SupportFlag::LowerLimit);
    const bool upper = support.flags.Has(SupportFlag::UpperLimit);
    if (support.IsGap()) {
        return "limited gap" + If(lower, FormatExactNumber(", ", support.lowerGap)) +
               If(upper, FormatExactNumber(", ", support.upperGap)) + UnlessZero(", K0= ", support.stiffness);
    }
    // With both limits both forces are written, zero or not, since their order tells lower from
    // upper; a single limit leaves out a zero force.
    if (lower && upper) return FormatExactNumbers("limited support {}, {}", {support.lowerForce, support.upperForce});
    return lower ? "lower limited support" + UnlessZero(" ", support.lowerForce)
                 : "upper limited support" + UnlessZero(" ", support.upperForce);
}

/// Each function gives the lines of one kind for one node.
class DofWriter {
public:
    DofWriter(const Model& model, DofSet defaults) : model_(model), default_(defaults) {
        // Supernodes stand behind the structural nodes in `nodes`, so an index found here also
        // serves as a node's `supernode` value. Where supernodes 12 and 15 both name floor 3, the
        // entry ends as 15.
        for (int index = model.header.structuralNodeCount; index < std::ssize(model.nodes); ++index) {
            const NodeRecord& supernode = model.nodes[index];
            if (supernode.flags.Has(NodeFlag::WholeFloor) && supernode.floor < std::ssize(model.floors)) {
                floorSupernodes_[supernode.floor] = index;
            }
        }
    }

    std::string Lines() const {
        const int count = model_.header.structuralNodeCount;
        std::string text = "\ndefault node DOFs: " + If(count > 0, DofSetText(default_));
        // All nodes are done for one kind before the next kind begins, so the order of this list
        // is the order of the section.
        for (auto lines :
             {&DofWriter::Exceptions, &DofWriter::SuperCoupling, &DofWriter::Equations, &DofWriter::LocalSystems,
              &DofWriter::Identities, &DofWriter::LimitedSupports, &DofWriter::Prescription}) {
            for (int index = 0; index < count; ++index) text += (this->*lines)(index, model_.nodes[index]);
        }
        for (const NodeRecord& supernode : model_.Supernodes()) {
            const DofSet prescribed = supernode.dofWord.Prescribed();
            if (prescribed.Any()) text += fmt::format("\n{} prescribed {}", supernode.Name(), DofSetText(prescribed));
        }
        return text;
    }

private:
    std::string NameLine(int index) const { return NodeName(model_, index, NameStyle::SourceLine); }

    std::string SetLine(int index, std::string_view keyword, DofSet dofs) const {
        // An empty set gives no text at all, so callers join the results without testing them.
        return dofs.Any() ? fmt::format("{} {} {}", NameLine(index), keyword, DofSetText(dofs)) : "";
    }

    std::string Exceptions(int index, const NodeRecord& node) const {
        const DofSet present = TypedDofs(node);
        // With default A B C and a node of A B D, this gives "add D" and "eliminate C"; a node
        // that matches the default gets no line.
        return SetLine(index, "add", present.Without(default_)) +
               SetLine(index, "eliminate", default_.Without(present));
    }

    std::string FreeLine(int index, DofSet dofs) const {
        std::string components;
        // Only the six DOFs of `kSixDofs` can be set free, so a set holding none of them gives no
        // line.
        for (Dof dof : kSixDofs) components += If(dofs.Has(dof), Word(DofText(dof)));
        return components.empty() ? "" : NameLine(index) + " free" + components;
    }

    DofSet OwnDofs(int supernode) const { return model_.nodes.at(supernode).dofWord.FreeOrPrescribed(); }

    /// A supernode that names a floor takes all its nodes, so those that do not follow it are set free first.
    std::string SuperCoupling(int index, const NodeRecord& node) const {
        const DofSet coupled = node.dofWord.SuperCoupled();
        std::string text;
        if (const auto ofFloor = floorSupernodes_.find(node.floor); ofFloor != floorSupernodes_.end()) {
            const DofSet taken = OwnDofs(ofFloor->second);
            // The node follows its floor's supernode or none, so no "super-coupled" line is
            // needed. If the supernode takes A B C and the node has all three but is coupled in A
            // B, only C is set free.
            if (coupled.None() || node.supernode == ofFloor->second) {
                return FreeLine(index, (taken & node.dofWord.Present()).Without(coupled));
            }
            // The node follows another supernode: all that the floor's one took is released before
            // the line below couples it anew.
            text = FreeLine(index, taken);
        }
        if (coupled.None()) return text;
        // The components are named only where they differ from the supernode's own DOFs; without
        // them the line stands for all of those.
        return text + NameLine(index) + " super-coupled " + model_.nodes.at(node.supernode).Name() +
               If(coupled != OwnDofs(node.supernode), Word(DofSetText(coupled)));
    }

    std::string Equations(int index, const NodeRecord& node) const {
        std::string text;
        for (Dof dof : kSixDofs) {
            if (!node.dofWord.MultiCoupled().Has(dof)) continue;
            const std::int32_t first = node.FirstCoupledRecord(dof);
            // The flag of the first record decides for the whole equation, which then gets no line
            // here.
            if (model_.coupledDofs.at(first).flags.Has(CoupledFlag::FromWallLine)) continue;
            text += "\nmulti-coupled " + DofText(dof) + NodeName(model_, index, NameStyle::Parenthesised) +
                    FormatCoupledDofs(model_, first, false);
        }
        return text;
    }

    /// An identical component must have the system of its master.
    std::string LocalSystems(int index, const NodeRecord& node) const {
        std::string text;
        for (const auto& [group, system] :
             {std::pair(kTranslationSet, node.translationSystem), std::pair(kRotationSet, node.rotationSystem)}) {
            // System 0 means no local system. A group is written whole as soon as one of its
            // components is free, prescribed or identical; one that is merely coupled does not
            // count.
            if (system == 0 || !(node.dofWord.FreeOrPrescribed() | node.dofWord.Identical()).HasAny(group)) continue;
            text += fmt::format("{} {} local {}", NameLine(index), DofSetText(group),
                                model_.coordSystems.at(system).name.View());
        }
        return text;
    }

    std::string Identities(int index, const NodeRecord& node) const {
        std::string text;
        for (Dof dof : kSixDofs) {
            if (!node.dofWord.Identical().Has(dof)) continue;
            // Each component has its own master, so a node tied in two components gets two lines,
            // possibly to different nodes.
            text += fmt::format("\nnode{}{} identical {}", NodeName(model_, index, kListedNodeStyle),
                                NodeName(model_, node.MasterNode(dof), kListedNodeStyle), DofText(dof));
        }
        return text;
    }

    std::string LimitedSupports(int index, const NodeRecord& node) const {
        std::string text;
        for (Dof dof : kSixDofs) {
            if (!node.LimitedDofs().Has(dof)) continue;
            text += fmt::format("{} {} {}", NameLine(index), DofText(dof),
                                LimitText(model_.limitedSupports.at(node.LimitedSupportIndex(dof))));
        }
        return text;
    }

    std::string Prescription(int index, const NodeRecord& node) const {
        return SetLine(index, "prescribed", node.dofWord.Prescribed());
    }

    // Held by reference, so the model must outlive the writer.
    const Model& model_;
    DofSet default_;
    std::map<int, int> floorSupernodes_;  ///< by floor, the last supernode that names it
};

}  // namespace

// KV1 keeps of the default only what the analysis deforms, so a component beyond that is written as an exception.
DofSet DefaultNodeDofsOf(const Model& model) {
    return DefaultDofs(model.StructuralNodes()) & model.header.DeformationDofs();
}

std::string WriteNodeDofSection(const Model& model, std::optional<DofSet> defaults) {
    // A given default replaces the derived one, and the exceptions are then measured against it.
    const DofWriter writer(model, defaults.value_or(DefaultNodeDofsOf(model)));
    return SectionTitle("node DOF", model.header.Units()).append(writer.Lines()).append(kSectionEnd);
}

}  // namespace kovra::app
