/*
 * Brings the second-order effect of vertical load into the equations in either of two forms that
 * the header selects. The equilibrium form changes the stiffness through story springs and
 * members, and adds their loads for the step's increment. The equivalent form turns story drifts
 * into lateral floor loads and spreads these over the nodes by fixed shares. Both record what has
 * been applied per floor in `run_.memory.pDelta`, which the equivalent form reads back to add no
 * more than the change.
 */
#include "kv2/response/p_delta.h"

#include <algorithm>

#include "kv2/response/plan_motion.h"

namespace kovra::kv2 {

PDelta::PDelta(const RunContext& run)
    : run_(run),
      resultants_(run.model),
      loads_(run.dofs),
      floorLoads_(run.model.floors.size()),
      newLoads_(run.model.floors.size()) {
    const Model& model = run.model;
    if (model.header.IsFixedLoad()) return;
    if (model.header.Has(AnalysisFlag::PDeltaEquivalent)) {
        for (Dof direction : {Dof::TX, Dof::TY}) loadShares_[direction] = ShareByWeight(model, direction);
    }
    if (!model.header.Has(AnalysisFlag::PDeltaEquilibrium)) return;
    if (model.header.pDeltaMemberCount != 0) members_.emplace(run, run.groups, run.memory.pDelta.coefficients);
    for (const StoryRecord& story : model.stories) {
        if (!story.flags.Has(StoryFlag::PDeltaSpring) || model.header.Has(AnalysisFlag::PDeltaInElement)) continue;
        const SwayPair masters{model.floors[story.upperFloor].masterNode, model.floors[story.lowerFloor].masterNode};
        // The entry refers to the story record instead of copying it, so `model.stories` must stay
        // in place as long as this object lives.
        storySprings_.push_back({story, SwaySpring(run, masters)});
    }
}

/// A super-coupled node is stood for by its supernode. On a floor without weight the nodes share alike.
std::vector<PDelta::LoadShare> PDelta::ShareByWeight(const Model& model, Dof direction) {
    std::vector<LoadShare> shares;
    // Takes all nodes, not just the structural ones, because a supernode must be in the list to
    // stand for the nodes erased below.
    auto floors = NodesByFloor(model, model.nodes.size());
    for (int floor = 0; floor < std::ssize(floors); ++floor) {
        std::vector<int>& nodes = floors[floor];
        std::erase_if(nodes, [&](int node) {
            const NodeRecord& record = model.nodes[node];
            return !record.HasDof(direction) || record.dofWord.Has(DofKind::SuperCoupled, direction);
        });
        const auto weightOf = [&](int node) { return double{model.nodes[node].weight[DofAxis(direction)]}; };
        double weight = 0.0;
        // Weights of 30 and 10 give shares of 0.75 and 0.25. A floor left with no nodes yields no
        // share, and so never reaches the division by the node count.
        for (int node : nodes) weight += weightOf(node);
        for (int node : nodes)
            shares.push_back({floor, node, weight != 0 ? weightOf(node) / weight : 1.0 / nodes.size()});
    }
    return shares;
}

// With `PDeltaInitialAxial` the stiffness pass leaves the coefficients alone, so this has to run
// before the first such pass.
void PDelta::StoreInitialCoefficients() {
    if (members_ && run_.Header().Has(AnalysisFlag::PDeltaInitialAxial)) members_->UpdateCoefficients();
}

void PDelta::AssemblePDeltaStiffness(PDeltaCoefficients coefficients) {
    // The sign is negative because a positive coefficient takes stiffness away from the sway
    // between the two masters.
    for (const auto& [story, spring] : storySprings_) spring.AddStiffness(run_.assembler, -story.pDeltaCoefficient);
    if (!members_) return;
    if (coefficients == PDeltaCoefficients::Current && !run_.Header().Has(AnalysisFlag::PDeltaInitialAxial)) {
        members_->UpdateCoefficients();
    }
    members_->AddPDeltaStiffness();
}

void PDelta::AssemblePDeltaForces() {
    // Without springs and members the external force and the floor sums stay as they are.
    if (!members_ && storySprings_.empty()) return;
    loads_.Clear();
    for (const auto& [story, spring] : storySprings_) {
        // The increment gives the loads that this step adds, with the same negated coefficient as
        // in the stiffness. They are therefore accumulated below, not stored over the earlier
        // ones.
        spring.AddLoads(loads_, -story.pDeltaCoefficient, run_.vectors.increment);
    }
    if (members_) members_->AddPDeltaForces(loads_);
    loads_.AddTo(run_.vectors.externalForce);

    // `Add` accumulates, so the scratch sums start from zero for each call. The loops below are
    // bounded by the stored spans, and an empty one is passed over.
    std::ranges::fill(floorLoads_, StoryForce{});
    resultants_.Add(loads_.OnEquations(), std::span(floorLoads_));
    const PDeltaValues& sums = run_.memory.pDelta;
    for (std::size_t floor = 0; floor < sums.floorLoadsX.size(); ++floor)
        sums.floorLoadsX[floor] += floorLoads_[floor].x;
    for (std::size_t floor = 0; floor < sums.floorLoadsY.size(); ++floor)
        sums.floorLoadsY[floor] += floorLoads_[floor].y;
}

// Works from the story drifts stored last, so these must belong to the current displacement before
// the call.
void PDelta::AddPDeltaFloorLoads() {
    const Model& model = run_.model;
    if (!model.header.Has(AnalysisFlag::PDeltaEquivalent) || model.floors.empty()) return;
    loads_.Clear();
    AddFloorLoads(Dof::TX, run_.memory.stories.x.storyDrift, run_.memory.pDelta.floorLoadsX);
    AddFloorLoads(Dof::TY, run_.memory.stories.y.storyDrift, run_.memory.pDelta.floorLoadsY);
    loads_.AddTo(run_.vectors.externalForce);

    // The right-hand side of a DOF that a limited support holds is a displacement, not a force.
    const std::span<const double> loads = loads_.OnEquations();
    for (std::size_t equation = 0; equation < run_.vectors.unbalance.size(); ++equation) {
        if (!model.dofFlags[equation].Has(DofFlag::Fixed)) run_.vectors.unbalance[equation] += loads[equation];
    }
}

/// A story of weight W and drift angle R pushes its upper floor on by W·R, and its lower floor back.
void PDelta::AddFloorLoads(Dof direction, std::span<const float> drift, std::span<float> applied) {
    if (applied.empty()) return;
    const Model& model = run_.model;
    std::ranges::fill(newLoads_, 0.0);
    for (std::size_t index = 0; index < drift.size(); ++index) {
        const StoryRecord& story = model.stories[index];
        // A floor between a story with W = 100, R = 0.01 above it and one with W = 250, R = 0.004
        // below it gets -1 + 1 = 0. Over all floors the loads cancel.
        newLoads_[story.upperFloor] += double{drift[index]} * story.weightAbove;
        newLoads_[story.lowerFloor] -= double{drift[index]} * story.weightAbove;
    }
    // `applied` still holds the previous loads here: with 5 now, 3 before and a share of 0.75, the
    // node gets 1.5. The new load is rounded to float first, as the stored one was, so that an
    // unchanged load gives exactly 0.
    for (const auto& [floor, node, share] : loadShares_[direction]) {
        loads_.AddNodeLoad(model.nodes[node], direction,
                           share * (static_cast<float>(newLoads_[floor]) - applied[floor]));
    }
    // Must follow the loop above, which needs the old values.
    std::ranges::copy(newLoads_, applied.begin());
}

}  // namespace kovra::kv2
