/*
 * Writes the report chapter that lists the DOF numbers of the structural nodes and supernodes,
 * with brackets that tell how a component is held or coupled. It only reads the model, and the
 * numbers mean something once RenumberNodes has filled the DOF numbers, the local equations and
 * the numbers of the limited supports. A structural node takes one line for its components, local
 * equations and shear DOFs, and a further line for each multi-coupled component.
 */
#include "kv1/dofs/equation_stages.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

namespace kovra::kv1 {
namespace {

constexpr DofArray<std::string_view> kLocalAxisTexts{{"tx", "ty", "tz", "rx", "ry", "rz"}};

/// " |TX(-5.0<F<5.0)|12"
void EchoLimitedSupport(Dof dof, const LimitedSupportRecord& support, ReportWriter& report) {
    const bool gap = support.IsGap();
    report.Print(" |{}(", DofText(dof));
    // Either limit may be missing. With neither, the bracket opens with the bare letter, D for a
    // gap or F for a force.
    if (support.flags.Has(SupportFlag::LowerLimit))
        report.WriteNumber("\f<", gap ? support.lowerGap : support.lowerForce);
    report.Write(gap ? "D" : "F");
    if (support.flags.Has(SupportFlag::UpperLimit))
        report.WriteNumber("<", gap ? support.upperGap : support.upperForce);
    if (gap && support.stiffness != 0) report.WriteNumber(", K0=", support.stiffness);
    report.Print(")|{}", support.dofNumber);
}

void EchoComponent(const Model& model, const NodeRecord& node, Dof dof, ReportWriter& report) {
    // A limited support takes precedence over the kind of the component, which is then not shown.
    if (node.LimitedDofs().Has(dof)) {
        return EchoLimitedSupport(dof, model.limitedSupports.at(node.LimitedSupportIndex(dof)), report);
    }
    const auto kind = node.dofWord.KindOf(dof);
    if (!kind) return;
    const std::string text = DofText(dof);
    const int number = node.dofNumbers[dof];
    switch (*kind) {
        case DofKind::Free: return report.Print(" {}{}", text, number);
        case DofKind::Prescribed: return report.Print(" [{}]{}", text, number);
        case DofKind::SuperCoupled: return report.Print(" {{{}}}{}", text, number);
        case DofKind::MultiCoupled: return report.Print(" ({}){}", text, number);
        case DofKind::Identical:
            return report.Print(" {}{}{}", text, number,
                                NodeName(model, node.MasterNode(dof), NameStyle::Parenthesised));
    }
}

/// " T(LC1: tx3 ty4)"
void EchoLocalDofs(const Model& model, const NodeRecord& node, std::span<const Dof> dofs, ReportWriter& report) {
    // The first component stands for its group, as the translations of a node share one coordinate
    // system and so do its rotations. In system 0 the numbers already listed are the equations, so
    // there is nothing to add.
    const int system = node.SystemOf(dofs[0]);
    if (system == 0) return;
    report.Print(" {}({}:", IsTranslation(dofs[0]) ? 'T' : 'R', model.coordSystems.at(system).name.View());
    for (Dof dof : dofs) {
        if (node.dofWord.FreeOrPrescribed().Has(dof)) {
            // For a component in local axes, the list before this one shows the number of its
            // global component; the equation is kept apart and appears only here.
            report.Print(" {}{}", kLocalAxisTexts[dof], node.LocalEquation(dof));
        } else if (node.dofWord.Identical().Has(dof)) {
            const NodeRecord& master = model.nodes.at(node.MasterNode(dof));
            // The master need not have local axes itself, and its plain number is then its
            // equation.
            const int equation = master.SystemOf(dof) != 0 ? master.LocalEquation(dof) : master.dofNumbers[dof];
            report.Print(" {}{}{}", kLocalAxisTexts[dof], equation,
                         NodeName(model, node.MasterNode(dof), NameStyle::Parenthesised));
        }
    }
    report.Write(")");
}

void EchoStructuralNode(const Model& model, int index, ReportWriter& report) {
    const NodeRecord& node = model.nodes[index];
    report.Write(NodeName(model, index, NameStyle::Listing));
    if (node.dofWord.SuperCoupled().Any()) report.Print(" {}", model.nodes.at(node.supernode).Name());
    report.Write(":");
    for (Dof dof : kSixDofs) EchoComponent(model, node, dof, report);
    EchoLocalDofs(model, node, kTranslations, report);
    EchoLocalDofs(model, node, kRotations, report);
    if (node.HasDof(Dof::SX)) report.Print(" SX{}", node.dofNumbers[Dof::SX]);
    if (node.HasDof(Dof::SY)) report.Print(" SY{}", node.dofNumbers[Dof::SY]);
    // A separate pass, so that the equations follow on lines of their own after all the numbers of
    // the node.
    for (Dof dof : kSixDofs) {
        if (!node.dofWord.MultiCoupled().Has(dof)) continue;
        report.Print("\n\t{}{}{}", DofText(dof), node.dofNumbers[dof],
                     FormatCoupledDofs(model, node.FirstCoupledRecord(dof), true));
    }
}

}  // namespace

void EchoNodeDofs(const Model& model, ReportWriter& report) {
    report.BeginChapter("NODE DOFs");
    report.Write(
        "\nNo,location(supernode): [prescribed]|limit-support|(multi-coupled){super-coupled} T(LC-DOFs) R(LC-DOFs)");
    for (int index = 0; index < model.header.structuralNodeCount; ++index) EchoStructuralNode(model, index, report);
    for (const NodeRecord& supernode : model.Supernodes()) {
        report.Print("\n{}", supernode.Name());
        // A floor index past the last floor is allowed, and the supernode is then listed by its
        // name alone.
        if (supernode.floor < std::ssize(model.floors)) report.Print("({})", model.floors[supernode.floor].name.View());
        for (Dof dof : kSixDofs) EchoComponent(model, supernode, dof, report);
    }
}

}  // namespace kovra::kv1
