/*
 * Turns a model into lines of text about its degrees of freedom. The constructor of DofFormat
 * walks the nodes once to fix the rows and picks the columns; RowText later finds the number of a
 * row's component and writes the cells in the order, and under the conditions, of those columns.
 * That number is the key to the flags, matrix pointers, masses and loads, and is checked against
 * the length of each of these arrays before it is used. DofLoadsOf prepares the load vectors that
 * DofTable hands to the format.
 */
#include <fmt/format.h>

#include "formats/load_vectors.h"
#include "main/tables/row_text.h"
#include "main/tables/table_format.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

// The DOF table: one row for each component that a node has, with its number in the equations, its place in the
// matrix, its mass, its initial load and what ties it to other DOFs.

namespace kovra::app {
namespace {

// A row keeps the index of its node and the component, not the number in the equations, which
// RowText looks up. firstOfNode marks the row that shows the node's name and location; the node's
// further rows leave them empty.
struct DofRow {
    std::int32_t node;
    Dof dof;
    bool firstOfNode;
};

class DofFormat final : public TableFormat {
public:
    DofFormat(const Model& model, const DofLoads& loads) : TableFormat(model), loads_(loads) {
        for (std::int32_t node = 0; node < std::ssize(model.nodes); ++node) {
            const DofSet present = model.nodes[node].dofWord.Present();
            bool first = true;
            // The order of kEightDofs is the order of a node's rows. The mark goes to the first
            // component present: a node with TY and RZ alone has its name in the TY row. A node
            // without components gets no row.
            for (const Dof dof : kEightDofs) {
                if (!present.Has(dof)) continue;
                rows_.push_back({node, dof, first});
                first = false;
            }
        }
        // The flags may be fewer than the DOFs in the header, so the scan below stops at the
        // smaller of the two counts: with 120 DOFs and 100 flags it reads 0 to 99.
        const std::int32_t numbered =
            std::min<std::int32_t>(DofCount(), static_cast<std::int32_t>(model.dofFlags.size()));
        // The relations column appears when some DOF has one of the four flags that RelationText
        // tests. The two lists have to agree, or relations would be written without a head.
        bool related = false;
        for (std::int32_t v = 0; v < numbered && !related; ++v)
            related = model.dofFlags[v].HasAny(
                {DofFlag::LocalAxes, DofFlag::MultiCoupled, DofFlag::SuperCoupled, DofFlag::LimitedSupport});
        layout_.Single("Node");
        if (!model.floors.empty()) layout_.Single("Location");
        layout_.TwoLines("DOF", "name");
        layout_.TwoLines("DOF", "type");
        layout_.TwoLines("DOF", "entry");
        layout_.TwoLines("Matrix", "entry");
        layout_.TwoLines("Skyline", "height");
        layout_.Single("Mass");
        // Two columns, for which RowText writes two numbers or two empty cells. Both places ask
        // IsRead of the same loads_, so heads and cells stay in step.
        if (loads_.IsRead()) layout_.Group("Initial load", {"Node load", "{DF}"});
        if (related) layout_.Single("Coupled DOF relations", true);
    }

    int RowCount() const override { return static_cast<int>(rows_.size()); }

    std::string RowText(int index) const override {
        const DofRow& row = rows_.at(static_cast<std::size_t>(index));
        const NodeRecord& node = model_.nodes[row.node];
        const std::int32_t v = DofNumber(node, row.dof);
        // A model that was edited or never prepared has components without a number, or with one of another
        // numbering: those rows show the node and the component alone.
        const bool numbered = v >= 0 && v < DofCount() && v < std::ssize(model_.dofFlags);
        // Without a number the flags stay empty and the component comes from the row itself; the
        // tests on `numbered` and `solved` below then leave the other cells empty.
        const DofFlags flags = numbered ? model_.dofFlags[v] : DofFlags{};

        RowCells text(row.firstOfNode ? NodeText(row.node) : std::string());
        if (!model_.floors.empty()) text.Cell(row.firstOfNode ? LocationText(row.node) : std::string());
        text.Cell(DofText(numbered ? flags.Dofs() : DofSet(row.dof)));
        text.Cell(numbered ? TypeText(node, flags) : std::string());
        text.Cell(numbered ? std::to_string(v) : std::string());
        // Numbers from equationCount up belong to DOFs without an equation of their own. With 90
        // equations, DOF 95 still shows its type and number, but no matrix entry, mass or load.
        const bool solved = numbered && v < model_.header.equationCount;
        // The height is the difference of two neighbouring pointers, so the one after v must exist
        // too. Pointers 40 and 46 give entry 40 and height 6.
        const bool inMatrix = solved && v + 1 < std::ssize(model_.columnPointers);
        if (inMatrix) {
            text.Cell(std::to_string(model_.columnPointers[v]));
            text.Cell(std::to_string(model_.columnPointers[v + 1] - model_.columnPointers[v]));
        } else {
            text.Empty(2);
        }
        // This test comes before the one for a value: under a fixed load the cell holds the word,
        // even where equationMass has a number for the DOF.
        if (solved && flags.Has(DofFlag::Mass) && model_.header.IsFixedLoad()) {
            text.Cell("mass");
        } else if (solved && flags.Has(DofFlag::Mass) && v < std::ssize(model_.equationMass)) {
            text.Number(model_.equationMass[v]);
        } else {
            text.Empty();
        }
        if (loads_.IsRead()) {
            if (solved && v < std::ssize(loads_.nodeLoad) && v < std::ssize(loads_.totalLoad)) {
                text.Number(loads_.nodeLoad[v]).Number(loads_.totalLoad[v]);
            } else {
                text.Empty(2);
            }
        }
        // The relation text opens with its own comma, which is why it is appended and not given as
        // a cell. A DOF without a relation adds nothing to the row.
        if (numbered) text.Append(RelationText(node, row.dof, v, flags));
        return std::move(text).Text();
    }

private:
    std::int32_t DofCount() const { return model_.header.dofCount; }

    /// The number of a component: the local one of a node with local axes, taken from the node whose DOF an
    /// identical component shares.
    std::int32_t DofNumber(const NodeRecord& node, Dof dof) const {
        // System 0 means that the component follows the global axes, so the node's plain number
        // holds. SX and SY take this way whatever the systems of the node are.
        if (dof == Dof::SX || dof == Dof::SY || node.SystemOf(dof) == 0) return node.dofNumbers[dof];
        // An identical component has its local number in the dofLinks of its master. If the master
        // index is no node of the model, -1 makes RowText treat the row as one without a number.
        if (node.dofWord.Identical().Has(dof)) {
            const std::int32_t master = node.MasterNode(dof);
            return IsNode(model_, master) ? model_.nodes[master].dofLinks[dof] : -1;
        }
        return node.LocalEquation(dof);
    }

    /// A node's own name where it has one; a node on the frame grid by its number.
    std::string NodeText(std::int32_t index) const {
        const NodeRecord& node = model_.nodes[index];
        // LocationText makes the same test, so a node shown by its grid number also shows its two
        // frames and its floor. Index 0 becomes "N1".
        if (index >= StructuralNodeCount(model_) || model_.frames.empty() || node.HasOwnName()) return node.Name();
        return fmt::format("N{}", index + 1);
    }

    std::string LocationText(std::int32_t index) const {
        const NodeRecord& node = model_.nodes[index];
        const std::string floor = node.IsTiedToFloor() ? NameOf(model_.floors, node.floor) : std::string();
        if (index >= StructuralNodeCount(model_) || model_.frames.empty() || node.HasOwnName()) return floor;
        return fmt::format("{} {} {}", NameOf(model_.frames, node.xFrame), NameOf(model_.frames, node.yFrame),
                           NameOf(model_.floors, node.floor));
    }

    static std::string TypeText(const NodeRecord& node, DofFlags flags) {
        std::string text;
        // Tags are parted by a space, since a comma would start a new cell: a prescribed DOF on
        // local axes gives "PreD LCS".
        const auto tag = [&](bool applies, std::string_view name) {
            if (!applies) return;
            if (!text.empty()) text += ' ';
            text += name;
        };
        tag(node.dofWord.Identical().HasAny(flags.Dofs() & kSixDofSet), "IdD");
        tag(flags.Has(DofFlag::Prescribed), "PreD");
        tag(flags.Has(DofFlag::LimitedSupport), "LmtS");
        tag(flags.Has(DofFlag::SuperCoupled), "ScD");
        tag(flags.Has(DofFlag::MultiCoupled), "McD");
        tag(flags.Has(DofFlag::LocalAxes), "LCS");
        tag(flags.Has(DofFlag::MemberLoadTag), "MLD");
        tag(flags.Has(DofFlag::LoadTag), "LD");
        tag(flags.Has(DofFlag::PDeltaTag), "PD");
        return text;
    }

    // A DOF with several of these flags shows one relation, and the order of the tests decides
    // which: local axes come before a limited support, then the supernode, then the coupling
    // equation.
    std::string RelationText(const NodeRecord& node, Dof dof, std::int32_t v, DofFlags flags) const {
        if (flags.Has(DofFlag::LocalAxes)) return LocalRelation(node, v, flags);
        if (flags.Has(DofFlag::LimitedSupport)) return SupportRelation(node, dof);
        if (flags.Has(DofFlag::SuperCoupled)) return SuperRelation(node, dof, v);
        if (flags.Has(DofFlag::MultiCoupled)) return CoupledRelation(node, dof, v);
        return {};
    }

    /// The local DOF through the node's global ones: "LC1 TX5=+0.70710677TX1+0.70710677TY2".
    std::string LocalRelation(const NodeRecord& node, std::int32_t v, DofFlags flags) const {
        const DofSet component = flags.Dofs();
        const bool translation = component.HasAny(kTranslationSet);
        const std::uint16_t system = translation ? node.translationSystem : node.rotationSystem;
        if (system >= model_.coordSystems.size()) return {};
        // Picks the row of the axes matrix for the local direction: 0 for X, 1 for Y, 2 for Z. The
        // same index serves translations and rotations.
        const int axis = component.HasAny({Dof::TY, Dof::RY}) ? 1 : component.HasAny({Dof::TZ, Dof::RZ}) ? 2 : 0;
        std::string text = fmt::format(",{} {}{}=", NameOf(model_.coordSystems, system), DofText(component), v);
        const auto& dofs = translation ? kTranslations : kRotations;
        for (std::size_t k = 0; k < dofs.size(); ++k) {
            // Global components that the node lacks have no number to show, so their terms drop
            // out. The forced sign in the number format also joins the terms.
            if (!node.dofWord.Present().Has(dofs[k])) continue;
            text += FormatNumber("%+.8f", model_.coordSystems[system].axes[axis][k]);
            text += DofText(dofs[k]) + std::to_string(node.dofNumbers[dofs[k]]);
        }
        return text;
    }

    /// "-0.01<D<0.02 K0=1000", or the force limits "-50<F".
    std::string SupportRelation(const NodeRecord& node, Dof dof) const {
        const std::int32_t index = node.LimitedSupportIndex(dof);
        if (!node.LimitedDofs().Has(dof) || index < 0 || index >= std::ssize(model_.limitedSupports)) return {};
        const LimitedSupportRecord& support = model_.limitedSupports[index];
        const bool lower = support.flags.Has(SupportFlag::LowerLimit);
        const bool upper = support.flags.Has(SupportFlag::UpperLimit);
        std::string text = ",";
        if (support.IsGap()) {
            // A limit that is not set leaves out its side of the inequality: a lower gap of -0.01
            // alone gives "-0.01<D".
            if (lower) text += FormatNumber(support.lowerGap) + "<";
            text += "D";
            if (upper) text += "<" + FormatNumber(support.upperGap);
            if (support.stiffness != 0) text += " K0=" + FormatNumber(support.stiffness);
        } else {
            if (lower) text += FormatNumber(support.lowerForce) + "<";
            text += "F";
            if (upper) text += "<" + FormatNumber(support.upperForce);
        }
        return text;
    }

    /// The translation through the supernode's motion as a rigid body: "TX3=R1(TX40-2.00000000RZ45)".
    std::string SuperRelation(const NodeRecord& node, Dof dof, std::int32_t v) const {
        if (!IsNode(model_, node.supernode)) return {};
        const NodeRecord& super = model_.nodes[node.supernode];
        std::string text =
            fmt::format(",{}{}={}({}{}", DofText(dof), v, super.Name(), DofText(dof), super.dofNumbers[dof]);
        const auto term = [&](Dof rotation, float coefficient) {
            // A zero offset gives no term, and neither does a rotation that the supernode has
            // neither free nor prescribed. A negated zero also equals 0 here.
            if (coefficient == 0 || !super.dofWord.FreeOrPrescribed().Has(rotation)) return;
            text += FormatNumber("%+.8f", coefficient) + DofText(rotation) + std::to_string(super.dofNumbers[rotation]);
        };
        // The terms are the cross product of the supernode's rotation and the node's offset. With
        // dy = 2, TX gets -2 times RZ. A rotation DOF gets no terms and depends on the supernode's
        // same rotation alone.
        const auto [dx, dy, dz] = node.offset;
        if (dof == Dof::TX) {
            term(Dof::RZ, -dy);
            term(Dof::RY, dz);
        } else if (dof == Dof::TY) {
            term(Dof::RZ, dx);
            term(Dof::RX, -dz);
        } else if (dof == Dof::TZ) {
            term(Dof::RX, dy);
            term(Dof::RY, -dx);
        }
        return text + ")";
    }

    std::string CoupledRelation(const NodeRecord& node, Dof dof, std::int32_t v) const {
        std::int32_t first = node.FirstCoupledRecord(dof);
        // An identical component has its equation at the master, so the list starts from the
        // master's first record, while the text keeps the number v of this row.
        if (node.dofWord.Identical().Has(dof)) {
            if (!IsNode(model_, node.MasterNode(dof))) return {};
            first = model_.nodes[node.MasterNode(dof)].FirstCoupledRecord(dof);
        }
        if (!IsWholeEquation(first)) return {};
        return fmt::format(",{}{}", DofText(dof), v) + FormatCoupledDofs(model_, first, true);
    }

    // An equation is a run of records that ends at one marked as the last term. A negative start,
    // a start past the end or a run without that mark yields false, and the relation is left out.
    bool IsWholeEquation(std::int32_t first) const {
        if (first < 0) return false;
        for (std::int32_t i = first; i < std::ssize(model_.coupledDofs); ++i) {
            if (model_.coupledDofs[i].IsLastTerm()) return true;
        }
        return false;
    }

    DofLoads loads_;
    std::vector<DofRow> rows_;
};

}  // namespace

DofLoads DofLoadsOf(const Model& model, bool changedSinceKv1) {
    const ModelHeader& header = model.header;
    // Loads are given only while they match the model: the step has completed, nothing changed
    // since, and load blocks exist. A restartable analysis qualifies only when it is multi-event.
    if (changedSinceKv1 || !header.Has(StatusFlag::Kv1Completed) || !header.Has(AnalysisFlag::LoadBlocks) ||
        (header.IsRestartable() && !header.IsMultiEvent()))
        return {};
    const auto load = LoadVectorAt(header, model.loadVectors);
    if (load.externalForce.empty()) return {};
    const std::size_t equations = static_cast<std::size_t>(header.equationCount);
    // The second span skips one block of equationCount values and takes the next: with 300
    // equations it covers elements 300 to 599 of loadVectors.
    return {load.externalForce, std::span(model.loadVectors).subspan(equations, equations)};
}

std::unique_ptr<TableFormat> DofTable(const Model& model, const DofLoads& loads) {
    return std::make_unique<DofFormat>(model, loads);
}

}  // namespace kovra::app
