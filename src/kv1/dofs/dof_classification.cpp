/*
 * Checks how the components of the nodes are coupled and counts them by kind, which fixes the size
 * of the equation system before the equations get their numbers. Links to identical components are
 * followed first, so that the checks see the real masters. The checks log messages and gather the
 * DOFs in use in the header, but do not stop the stage. The counts then go into the header and the
 * report, and the stage returns an error only when no independent DOF is left.
 */
#include <algorithm>

#include "kv1/dofs/connectivity.h"
#include "kv1/dofs/equation_stages.h"
#include "shared/geometry/independent_dofs.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"

namespace kovra::kv1 {
namespace {

// Follows a single link, which reaches the holder if the links have been shortened with
// ShortenIdenticalLinks beforehand. Without this step, CheckNodes would report a term on an
// identical component as a master that is not independent.
void RedirectIdenticalMasters(Model& model) {
    for (CoupledDofRecord& term : model.coupledDofs) {
        if (!term.flags.HasOneComponent()) continue;
        const NodeRecord& master = model.nodes.at(term.node);
        const Dof dof = term.flags.Component();
        if (master.dofWord.Identical().Has(dof)) term.node = master.MasterNode(dof);
    }
}

/// The components that are given in the node's own axes.
DofSet InLocalAxes(const NodeRecord& node) {
    DofSet dofs;
    dofs.Set(kTranslationSet, node.translationSystem != 0);
    dofs.Set(kRotationSet, node.rotationSystem != 0);
    return dofs;
}

// The terms of an equation must lie on DOFs that are free or prescribed, as the other kinds have
// no equation of their own.
bool HasInvalidCoupledMaster(const Model& model, std::int32_t firstRecord) {
    return std::ranges::any_of(model.CoupledGroup(firstRecord), [&model](const CoupledDofRecord& term) {
        return !model.nodes.at(term.node).dofWord.FreeOrPrescribed().Has(term.flags.Dofs());
    });
}

void CheckComponent(const Model& model, int index, Dof dof, DofSet connected, MessageLog& log) {
    const NodeRecord& node = model.nodes[index];
    const auto text = [&] { return DofText(dof) + NodeName(model, index, NameStyle::Parenthesised); };
    if (node.dofWord.FreeOrPrescribed().Has(dof)) {
        if (!connected.Has(dof)) log.PrintMessage(Kv1Message::SingularDof, text());
    } else if (node.dofWord.Identical().Has(dof)) {
        const NodeDofWord master = model.nodes.at(node.MasterNode(dof)).dofWord;
        // The master may be free, prescribed, multi-coupled or super-coupled, but it must be
        // present and not identical to yet another node.
        if (master.Present().Without(master.Identical()).Has(dof)) return;
        log.PrintMessage(Kv1Message::IdenticalMasterNotIndependent, text(),
                         NodeName(model, node.MasterNode(dof), NameStyle::Equals));
    } else if (node.dofWord.MultiCoupled().Has(dof) && HasInvalidCoupledMaster(model, node.FirstCoupledRecord(dof))) {
        log.PrintMessage(Kv1Message::CoupledMasterNotIndependent, text(),
                         FormatCoupledDofs(model, node.FirstCoupledRecord(dof), false));
    }
}

void CheckNodes(Model& model, MessageLog& log) {
    const std::vector<DofSet> connected = ConnectedDofs(model);
    for (int index = 0; index < model.header.structuralNodeCount; ++index) {
        const NodeRecord& node = model.nodes[index];
        const NodeDofWord word = node.dofWord;
        model.header.defaultDofWord.Add(ModelDofs::AtNodes, word.Present());
        // A limited support counts as a support here even where its component is not prescribed.
        model.header.defaultDofWord.Add(ModelDofs::AtSupports, word.Prescribed() | node.LimitedDofs());
        if (word.Present().None()) {
            log.PrintMessage(Kv1Message::SingularNode, NodeName(model, index, NameStyle::Parenthesised));
            continue;
        }
        // The test goes by component: a node with only its translations in local axes may have
        // multi-coupled rotations, but not multi-coupled translations.
        if (InLocalAxes(node).HasAny(word.MultiCoupled() | word.SuperCoupled())) {
            log.PrintMessage(Kv1Message::InvalidLocalDofs, NodeName(model, index, NameStyle::Parenthesised));
        }
        for (Dof dof : kSixDofs) CheckComponent(model, index, dof, connected[index], log);
    }
}

struct DofCounts {
    int independent = 0;
    int shear = 0;  ///< among the independent ones
    int prescribed = 0;
    int identical = 0;
    int multiCoupled = 0;
    int superCoupled = 0;    ///< translations
    int superIdentical = 0;  ///< rotations, which are those of the supernode
    int globalComponents = 0;
    int ofSupernodes = 0;
    int ofOutputNodes = 0;
    int supportNodes = 0;

    void Add(const NodeRecord& node) {
        const NodeDofWord word = node.dofWord;
        if (!word.Present().HasAny(kSixDofSet)) return;
        // Supernodes share the counts up to the branch below with the structural nodes. The counts
        // after it describe structural nodes only.
        independent += IndependentDofCount(node);
        prescribed += CountDofs(word.Prescribed());
        // Adds one for the node, however many of its components are prescribed.
        supportNodes += word.Prescribed().Any();
        if (node.IsSupernode()) {
            ofSupernodes += CountDofs(word.FreeOrPrescribed());
            return;
        }
        shear += CountDofs(word.Free() & kShearDofSet);
        identical += CountDofs(word.Identical());
        multiCoupled += CountDofs(word.MultiCoupled());
        // Each super-coupled translation needs a number of its own, while the rotations take over
        // those of the supernode and are counted for the report only.
        superCoupled += CountDofs(word.SuperCoupled() & kTranslationSet);
        superIdentical += CountDofs(word.SuperCoupled() & kRotationSet);
        // A DOF in local axes has its equation there, so its component in global axes needs a
        // further number.
        globalComponents += CountDofs(word.FreeOrPrescribed() & InLocalAxes(node));
        if (node.flags.Has(NodeFlag::Output)) ofOutputNodes += CountDofs(word.Present());
    }
};

void StoreCounts(const DofCounts& counts, ModelHeader& header) {
    header.independentDofCount = counts.independent;
    header.prescribedDofCount = counts.prescribed;
    header.supernodeDofCount = counts.ofSupernodes;
    header.outputNodeDofCount = counts.ofOutputNodes;
    header.multiCoupledDofCount = counts.multiCoupled;
    header.equationCount = counts.independent + counts.prescribed;
    // With 100 independent, 6 prescribed, 4 multi-coupled and 3 super-coupled DOFs and 2 global
    // components, there are 106 equations and 106 + 4 + 3 + 2 = 115 DOFs. RenumberNodes fails if
    // its numbering does not arrive at the same total.
    header.dofCount = header.equationCount + counts.multiCoupled + counts.superCoupled + counts.globalComponents;
    // Without a prescribed DOF or a limited support there are no reactions to put out.
    if (counts.prescribed == 0 && header.limitedSupportCount == 0) header.outputWord.Clear(OutputFlag::Reactions);
    header.dampingWord.Set(DampingFlag::LocalDofs, counts.globalComponents != 0);
}

void EchoCounts(const DofCounts& counts, const ModelHeader& header, ReportWriter& report) {
    // The format is checked at compile time against int&, because count is passed on as an lvalue.
    const auto printUnlessZero = [&report](fmt::format_string<int&> format, int count) {
        if (count != 0) report.Print(format, count);
    };
    report.BeginChapter("SKYLINE MATRIX DIMENSION");
    report.Print("\nTotal number of structural nodes ={}", header.structuralNodeCount);
    report.Print("\nTotal number of supernodes ={}", header.supernodeCount);
    report.Print("\nTotal number of nodes with prescribed DOFs ={}", counts.supportNodes);
    report.Print("\nTotal number of DOFs ={}, ", header.dofCount);
    // Equal numbers mean that there are no prescribed DOFs, coupled DOFs or global components, so
    // the breakdown is left out.
    if (counts.independent == header.dofCount) {
        report.Write("all independent DOFs");
        printUnlessZero(" (including {} shear DOFs)", counts.shear);
    } else {
        report.Print("including \n\t{} independent DOFs", counts.independent);
        printUnlessZero(" ({} shear DOFs)", counts.shear);
        printUnlessZero("\n\t{} prescribed DOFs", counts.prescribed);
        printUnlessZero("\n\t{} multi-coupled DOFs", counts.multiCoupled);
        printUnlessZero("\n\t{} super-coupled DOFs", counts.superCoupled);
        printUnlessZero("\n\t{} global components for local coordinate DOFs", counts.globalComponents);
    }
    printUnlessZero("\nTotal number of supernode DOFs ={}", counts.ofSupernodes);
    printUnlessZero("\nTotal number of super-coupled identical DOFs ={}", counts.superIdentical);
    printUnlessZero("\nTotal number of user-specified identical DOFs ={}", counts.identical);
    printUnlessZero("\nTotal number of limited support DOFs ={}", header.limitedSupportCount);
}

}  // namespace

Kv1Message NumberEquations(const StageContext& context) {
    Model& model = context.model;
    UpdateCounts(model);
    RedirectIdenticalMasters(model);
    CheckNodes(model, context.log);
    DofCounts counts;
    // Goes over the supernodes too, whereas CheckNodes looks at the structural nodes only.
    for (const NodeRecord& node : model.nodes) counts.Add(node);
    StoreCounts(counts, model.header);
    EchoCounts(counts, model.header, context.report);
    // The counts are already in the report, so they can be read there even when the stage fails.
    return counts.independent == 0 ? Kv1Message::NoIndependentDofs : Kv1Message::None;
}

}  // namespace kovra::kv1
