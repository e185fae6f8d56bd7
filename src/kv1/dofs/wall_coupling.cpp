/*
 * Runs the wall line search as one fixed sequence: list the wall sides, check and report, then
 * couple. One WallEquations object serves all coupling steps, so a later step meets the couplings
 * that earlier ones made. The steps differ in the walls they take: TZ along lines uses continued
 * and rigid walls, the rotations use rigid walls, and the in-plane translations use all active
 * walls.
 */
#include "kv1/dofs/wall_coupling.h"

#include <map>

#include "kv1/dofs/wall_in_plane.h"
#include "kv1/dofs/wall_vertical.h"
#include "shared/geometry/wall_dofs.h"
#include "shared/names/dof_names.h"
#include "shared/names/member_names.h"

namespace kovra::kv1 {
namespace {

/// The components by which a wall holds its nodes.
DofSet RequiredDofs(const WallSide& side) {
    // A wall along X gives TX and TZ, and also RY when it is rigid. An oblique rigid wall gives
    // TX, TY, TZ, RX and RY.
    DofSet dofs = side.heading.InPlaneDofs() | Dof::TZ;
    if (side.wall->flags.Has(WallFlag::Rigid)) {
        dofs.Set(Dof::RY, dofs.Has(Dof::TX));
        dofs.Set(Dof::RX, dofs.Has(Dof::TY));
    }
    return dofs;
}

/// False when some wall has a node that lacks a translation which the analysis moves it in.
bool CheckTranslations(const Model& model, std::span<const WallSide> sides, MessageLog& log) {
    // Keyed by wall, so that what its base and top nodes lack is merged into one message.
    std::map<const WallRecord*, DofSet> missing;
    for (const WallSide& side : sides) {
        const DofSet held = WallHeldTranslations(model.header, *side.wall, model.elementData.Read(*side.wall));
        for (int node : side.nodes) {
            const DofSet lacked = held.Without(model.nodes[node].dofWord.Present());
            if (lacked.Any()) missing[side.wall] |= lacked;
        }
    }
    for (const auto& [wall, dofs] : missing) {
        std::string text = MessageText(Kv1Message::WallNeedsTranslationalDofs, WallName(model, *wall));
        for (Dof dof : kTranslations) {
            if (dofs.Has(dof)) text += ' ' + DofText(dof);
        }
        log.PrintText(text);
        log.Tell(text);
    }
    return missing.empty();
}

// Has to run before the search makes equations of its own, since it cannot tell those from the
// ones already in the model.
void ListUserEquations(const Model& model, std::span<const WallSide> sides, MessageLog& log) {
    std::map<int, DofSet> coupled;
    for (const WallSide& side : sides) {
        for (int node : side.nodes) {
            const DofSet dofs = RequiredDofs(side) & model.nodes[node].dofWord.MultiCoupled();
            if (dofs.Any()) coupled[node] |= dofs;
        }
    }
    for (const auto& [node, dofs] : coupled) {
        log.PrintMessage(Kv1Message::WallDofsMultiCoupled);
        for (Dof dof : kSixDofs) {
            if (!dofs.Has(dof)) continue;
            log.PrintLine(DofText(dof) + NodeName(model, node, NameStyle::Parenthesised) +
                          FormatCoupledDofs(model, model.nodes[node].FirstCoupledRecord(dof), false));
        }
    }
}

// Takes the sides by value because it erases from them, while the caller needs the full list for
// later steps. The networks copy the node numbers and do not refer to the filtered list.
std::vector<WallNetwork> NetworksOfWalls(const Model& model, std::vector<WallSide> sides, Flags<WallFlag> anyOf) {
    std::erase_if(sides, [anyOf](const WallSide& side) { return !side.wall->flags.HasAny(anyOf); });
    return CollectWallLines(model, sides);
}

}  // namespace

Kv1Message SearchWallLineCoupling(const StageContext& context) {
    Model& model = context.model;
    const std::vector<WallSide> sides = ListWallSides(model);
    const bool complete = CheckTranslations(model, sides, context.log);
    ListUserEquations(model, sides, context.log);
    // Both reports are written by now, but nothing is coupled yet, so the model is still
    // unchanged.
    if (!complete) return Kv1Message::Incomplete;

    WallEquations equations(model, context.log);
    std::set<int> settledInTZ;
    for (const WallNetwork& network : NetworksOfWalls(model, sides, {WallFlag::Continued, WallFlag::Rigid})) {
        CoupleWallLineTZ(equations, network, settledInTZ);
    }
    for (int node : CoupleMidNodeTZ(equations, sides, settledInTZ)) {
        context.log.AnnounceMessage(Kv1Message::WallMidNodeNotCoupled, NodeName(model, node, NameStyle{' '}));
    }
    for (const WallNetwork& network : NetworksOfWalls(model, sides, WallFlag::Rigid)) {
        CoupleRigidWallRotations(equations, network);
    }
    for (const WallNetwork& network : CollectWallLines(model, sides)) ResolveCoupledDofs(equations, network);
    // Comes last because ResolveCoupledDofs can still add identical links through Follow.
    ShortenIdenticalLinks(model);
    return Kv1Message::None;
}

}  // namespace kovra::kv1
