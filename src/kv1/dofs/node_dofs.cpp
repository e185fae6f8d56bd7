/*
 * Gives each node component its kind by running over the parsed lines of one section several
 * times, once per kind of specification. The shared state is the `dofWord` of the nodes: the
 * defaults put components into the free set, and the later passes take them out of it or turn them
 * into coupled, identical or prescribed ones. Equations go to the model's `coupledDofs`, and lines
 * that cannot be applied in full are mostly reported while the reading goes on. The passes depend
 * on each other, so moving one changes which components the next still finds free.
 */
#include "kv1/dofs/node_dofs.h"

#include <algorithm>
#include <cmath>

#include "kv1/dofs/coupling.h"
#include "kv1/dofs/dof_lines.h"
#include "kv1/dofs/explicit_equation.h"
#include "kv1/dofs/identical_dofs.h"
#include "kv1/dofs/limited_supports.h"
#include "kv1/dofs/rigid_relations.h"
#include "kv1/source/keywords.h"
#include "shared/geometry/directions.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "shared/text/keyword_search.h"

namespace kovra::kv1 {
namespace {

using DofLines = std::vector<DofLine>;

// Compared after each line and not after each record, so the line that reaches the limit is still
// taken in full.
constexpr std::size_t kMostCoupledRecords = 32'752;

// The last default line wins, and without one all six components are the default.
void ApplyDefaultDofs(Model& model, const DofLines& lines) {
    DofSet dofs = kSixDofSet;
    for (const DofLine& line : lines) {
        if (line.kind != DofKeyword::Default) continue;
        // The text for an empty set, standing behind the keyword, means no components at all. A
        // default line with neither that text nor any component falls back to all six.
        const bool saysNone = Contains(line.Behind(DofKeyword::Default), DofSetText({}));
        dofs = line.DofsOr(saysNone ? DofSet() : kSixDofSet);
    }
    // Masked after the choice, so that a component outside the deformations of the analysis drops
    // out even where a line names it.
    dofs &= model.header.DeformationDofs();
    model.header.defaultDofWord.Assign(ModelDofs::NodeDefault, dofs);
    for (NodeRecord& node : model.StructuralNodes()) node.dofWord.Add(DofKind::Free, dofs);
}

// Lines act in their order, so for the same node and component the later one wins. There is no
// fallback to all six here: a line without components changes nothing.
void AddOrEliminate(Model& model, const DofLine& line) {
    for (int node : line.nodes) {
        if (line.Has(DofKeyword::Eliminate)) {
            model.nodes[node].dofWord.Remove(DofKind::Free, line.dofs);
        } else if (line.Has(DofKeyword::Add)) {
            model.nodes[node].dofWord.Add(DofKind::Free, line.dofs);
        }
    }
}

// Only marks the nodes. The components stay free as well until `ApplySuperCoupling` compares the
// two sets at its end.
void SuperCouple(const StageContext& context, const DofLine& line) {
    const NodeSelection supernodes = SelectSupernodes(context.index, line.text);
    if (!supernodes || !line.nodes) return;
    const int supernode = supernodes.nodes.front();
    const DofSet dofs = SuperCoupledComponents(context.model.nodes[supernode].dofWord.Free(), line.DofsOr(kSixDofSet));

    // Several supernodes on one line count as a conflict, yet the first of them is still used.
    bool conflict = supernodes.nodes.size() > 1;
    // Without a usable component the loop gets an empty selection, so that no node receives a
    // supernode it does not follow.
    for (int index : dofs.Any() ? line.nodes : NodeSelection()) {
        NodeRecord& node = context.model.nodes[index];
        // A node follows one supernode. If it already has TX coupled to supernode 50, a line for
        // 51 leaves it at 50 and is reported, while a second line for 50 adds its components.
        if (node.dofWord.SuperCoupled().Any() && node.supernode != supernode) {
            conflict = true;
        } else {
            node.dofWord.Add(DofKind::SuperCoupled, dofs);
            node.supernode = supernode;
        }
    }
    ReportProblems(
        context.log, line,
        {{dofs.None(), Kv1Message::InvalidSuperCoupledDof}, {conflict, Kv1Message::CoupledToOtherSupernode}});
}

/// Only the components that a node has follow its supernode.
void ApplySuperCoupling(const StageContext& context, const DofLines& lines) {
    Model& model = context.model;
    // In line order, so a line that frees nodes undoes only the couplings before it, and a later
    // one may couple them again, even to another supernode once no coupled component is left.
    for (const DofLine& line : lines) {
        if (line.Has(DofKeyword::Free)) {
            for (int node : line.nodes)
                model.nodes[node].dofWord.Remove(DofKind::SuperCoupled, line.DofsOr(kSixDofSet));
        } else if (line.Has(DofKeyword::SuperCouple)) {
            SuperCouple(context, line);
        }
    }
    // Waits for the last line, because freeing takes away only the coupled mark and relies on the
    // component still being in the free set. With TX, TY and TZ free and TX, TY and RZ marked, TX
    // and TY end up coupled, TZ stays free and RZ is dropped.
    for (NodeRecord& node : model.StructuralNodes()) {
        const DofSet coupled = node.dofWord.SuperCoupled() & node.dofWord.Free();
        node.dofWord.Assign(DofKind::SuperCoupled, coupled);
        node.dofWord.Remove(DofKind::Free, coupled);
    }
}

// Takes its nodes from the text behind the keyword, not from the line's own selection. Both
// relations return the same set of problems and so share the messages.
void ApplyRigidRelation(const StageContext& context, const DofLine& line) {
    const bool collinear = line.Has(DofKeyword::Collinear);
    const std::vector<int> nodes =
        SelectNodes(context.index, line.Behind(collinear ? DofKeyword::Collinear : DofKeyword::Coplanar)).nodes;
    const RelationProblems problems =
        collinear ? CoupleCollinearNodes(context.model, nodes) : CoupleCoplanarNodes(context.model, nodes);
    ReportProblems(context.log, line,
                   {{problems.noIndependentDofs, Kv1Message::NoIndependentCollinearDofs},
                    {problems.improperDofs, Kv1Message::ImproperCollinearDofs},
                    {problems.poorLine, Kv1Message::PoorCollinearRelation},
                    {problems.tooFewNodes, Kv1Message::TooFewCollinearNodes}});
}

// Rigid relations and explicit equations share one pass, so each line meets the components that
// earlier lines have made multi-coupled. Only the explicit equations need the length scale; the
// rigid relations measure between nodes in the model.
void ApplyMultiCoupling(const StageContext& context, const DofLines& lines, UnitScale toModel) {
    for (const DofLine& line : lines) {
        if (line.Has(DofKeyword::Collinear) || line.Has(DofKeyword::Coplanar)) {
            ApplyRigidRelation(context, line);
        } else if (line.Has(DofKeyword::MultiCoupled)) {
            ReadExplicitEquation(context, line, toModel.length);
        }
        // Stops this pass only: the equations so far stay, and the caller goes on with the other
        // kinds.
        if (context.model.coupledDofs.size() >= kMostCoupledRecords) {
            context.log.PrintMessage(Kv1Message::TooManyMultiCoupled);
            return;
        }
    }
}

// Rotations are looked for first, so a line with words for both turns the rotations alone.
DofSet ComponentsToTurn(std::string_view line) {
    if (Contains(line, "rotation") || Contains(line, "RDOF")) return kRotationSet;
    return Contains(line, "translation") || Contains(line, "TDOF") ? kTranslationSet : kSixDofSet;
}

/// The components along the axes that a system turns away from the global ones.
DofSet TurnedComponents(const CoordSystemRecord& system) {
    constexpr float kParallel = 0.9999F;
    DofSet turned;
    // Compares the direction cosine of each axis with its global counterpart, and the absolute
    // value lets a reversed axis count as parallel. A system turned by 30° about Z has 0.866 for X
    // and Y and 1 for Z, which gives TX, TY, RX and RY.
    for (Dof dof : kSixDofs) turned.Set(dof, std::abs(system.axes[DofAxis(dof)][DofAxis(dof)]) < kParallel);
    return turned;
}

void RecommendDofs(const StageContext& context, int node, DofSet dofs) {
    if (dofs.None()) return;
    context.log.PrintMessage(Kv1Message::AddDofRecommended);
    for (Dof dof : kSixDofs) {
        if (dofs.Has(dof)) context.log.PrintText(' ' + DofText(dof));
    }
    context.log.PrintText(" to node " + NodeName(context.model, node));
}

// System 0 stands for no match: no component is then wanted, no node changes, and both problems
// below hold.
void ApplyLocalAxes(const StageContext& context, const DofLine& line) {
    Model& model = context.model;
    const auto system = static_cast<std::uint16_t>(FindLocalCoord(model, line.text).value_or(0));
    const DofSet wanted = system == 0 ? DofSet() : ComponentsToTurn(line.text);
    bool concernsAny = false;
    bool refused = false;
    for (int index : line.nodes) {
        NodeRecord& node = model.nodes[index];
        DofSet recommended;
        // A node keeps one system for its translations and one for its rotations, so each group
        // turns or is refused as a whole. One coupled component is enough to refuse its group, but
        // the other group may still turn.
        for (DofSet group : {kTranslationSet, kRotationSet}) {
            if (!node.dofWord.Free().HasAny(group & wanted)) continue;
            concernsAny = true;
            if ((node.dofWord.MultiCoupled() | node.dofWord.SuperCoupled()).HasAny(group)) {
                refused = true;
                continue;
            }
            (group == kTranslationSet ? node.translationSystem : node.rotationSystem) = system;
            // Motion along an inclined axis has parts in several global components. If the system
            // is turned by 30° about Z and only TX is free, TY is recommended; it is not added
            // here.
            recommended |= (TurnedComponents(model.coordSystems[system]) & group).Without(node.dofWord.Free());
        }
        RecommendDofs(context, index, recommended);
    }
    ReportProblems(context.log, line,
                   {{!concernsAny || refused, Kv1Message::LocalDofsRefused},
                    {system == 0, Kv1Message::InvalidCoordSystemReference}});
}

/// An identical component is prescribed at its master. Returns whether any component was prescribed.
bool Prescribe(const StageContext& context, int node, DofSet dofs) {
    Model& model = context.model;
    bool any = false;
    DofSet failed;
    for (Dof dof : kSixDofs) {
        if (!dofs.Has(dof)) continue;
        // From here on the kind is read and set at the holder, which may be another node, while
        // messages name the node that was asked for.
        const int holder = HolderOf(model, node, dof);
        NodeDofWord& word = model.nodes[holder].dofWord;
        if (word.MultiCoupled().Has(dof)) {
            failed.Set(dof);
        } else if (word.Free().Has(dof) || holder != node) {
            // On the node itself the component must be free; one that is absent or super-coupled
            // is passed over without a message. At another holder it is set even if an earlier
            // line has prescribed it already.
            word.SetKind(DofKind::Prescribed, dof);
            any = true;
        }
    }
    if (failed.Any())
        context.log.PrintMessage(Kv1Message::CannotBePrescribed, NodeName(model, node), DofSetText(failed));
    return any;
}

void ApplyPrescription(const StageContext& context, const DofLine& line) {
    if (line.dofs.None()) return;
    bool any = false;
    // The `|=` does not short-circuit, so every supernode and node is prescribed even after the
    // first success.
    for (int supernode : SelectSupernodes(context.index, line.text)) any |= Prescribe(context, supernode, line.dofs);
    for (int node : line.nodes) any |= Prescribe(context, node, line.dofs);
    if (!any) context.log.PrintMessageAt(line.text, Kv1Message::NothingToPrescribe);
}

// Takes the last floor record as the base. Nodes without a free component there are skipped
// quietly, since the result of `Prescribe` is not used.
void FixBase(const StageContext& context, DofSet dofs) {
    const Model& model = context.model;
    for (int index = 0; index < std::ssize(model.nodes); ++index) {
        const NodeRecord& node = model.nodes[index];
        if (node.IsOnFloor() && node.floor == std::ssize(model.floors) - 1) Prescribe(context, index, dofs);
    }
}

}  // namespace

// The kinds of specification apply in a fixed order, wherever their lines stand, and each sees what the earlier left.
Kv1Message ReadNodeDofs(const StageContext& context) {
    if (!context.sections.Has(SourceSection::NodeDof)) return Kv1Message::NoNodeDofs;
    Model& model = context.model;
    // Equations are only appended later on, so those of an earlier reading must go first.
    model.coupledDofs.clear();
    model.header.multiCoupledDofCount = model.header.coupledDofRecordCount = 0;
    const UnitScale toModel = context.BeginSection(SourceSection::NodeDof).ToModel();
    const DofLines lines = ReadDofLines(context);

    ApplyDefaultDofs(model, lines);
    for (const DofLine& line : lines) AddOrEliminate(model, line);
    ApplySuperCoupling(context, lines);
    ApplyMultiCoupling(context, lines, toModel);
    // After both couplings, because the refusal of a group looks at their marks.
    for (const DofLine& line : lines) {
        if (line.Has(DofKeyword::Local) && line.nodes) ApplyLocalAxes(context, line);
    }
    for (const DofLine& line : lines) {
        if (line.Has(DofKeyword::Identical) && line.nodes && !MakeDofsIdentical(model, line.nodes.nodes, line.dofs)) {
            context.log.PrintMessageAt(line.text, Kv1Message::IdenticalRelationFailed);
        }
    }
    // Collinear relations and the lines above have made their links by now, and the prescriptions
    // below look up the holder through them.
    ShortenIdenticalLinks(model);
    for (const DofLine& line : lines) {
        if (line.Has(DofKeyword::Prescribed)) {
            ApplyPrescription(context, line);
        } else if (line.Has(DofKeyword::BaseFixed)) {
            FixBase(context, line.DofsOr(kSixDofSet));
        }
    }
    ReadLimitedSupports(context, lines, toModel);
    return Kv1Message::None;
}

}  // namespace kovra::kv1
