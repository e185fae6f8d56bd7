/*
 * Reduces forces on the equations to one horizontal resultant per floor, then passes those
 * resultants down from story to story. The constructor works out once what a unit force on each
 * contributing equation gives its floor, so that `Add` merely scales and sums. `StoriesByFloor`
 * supplies the adjacency that `CarryFloorForcesDown` walks.
 */
#include "kv2/response/floor_forces.h"

#include "kv2/response/plan_motion.h"

namespace kovra::kv2 {

namespace {

/// Adds a force whose torsion is about `from` to a sum whose torsion is about `to`.
void AddMoved(StoryForce& sum, const StoryForce& force, PlanPoint from, PlanPoint to) {
    sum.x += force.x;
    sum.y += force.y;
    // A y force of 10 at x = 3, moved to a centre at x = 1, adds a torsion of (3 - 1)·10 = 20.
    sum.torsion += force.torsion + (from.x - to.x) * force.y - (from.y - to.y) * force.x;
}

}  // namespace

FloorResultants::FloorResultants(const Model& model) {
    const CoordSystemRecord global = CoordSystemRecord::Global();
    for (int equation = 0; equation < model.header.equationCount; ++equation) {
        const DofFlags flags = model.dofFlags[equation];
        const Dof component = flags.Component();
        const NodeRecord& node = model.nodes[model.dofNodes[equation]];
        // The range check also protects `Add`, which indexes its floors without looking.
        if (kShearDofSet.Has(component) || node.floor < 0 || node.floor >= std::ssize(model.floors)) continue;

        // A local axis is split by its direction cosines: a translation along (0.6, 0.8, 0) gives
        // 0.6 in x and 0.8 in y, while a rotation leaves just its Z part as torsion.
        const auto& system = flags.Has(DofFlag::LocalAxes) ? model.coordSystems[node.SystemOf(component)] : global;
        const auto& axis = system.axes[DofAxis(component)];
        const StoryForce atNode =
            IsTranslation(component) ? StoryForce{axis[0], axis[1]} : StoryForce{.torsion = axis[2]};
        if (atNode.x == 0 && atNode.y == 0 && atNode.torsion == 0) continue;
        terms_.push_back({equation, node.floor, {}});
        AddMoved(terms_.back().unit, atNode, node.position, model.floors[node.floor].centre);
    }
}

std::vector<FloorStories> StoriesByFloor(const Model& model) {
    std::vector<FloorStories> floors(model.floors.size());
    for (int story = 0; story < std::ssize(model.stories); ++story) {
        floors[model.stories[story].lowerFloor].above.push_back(story);
        floors[model.stories[story].upperFloor].below.push_back(story);
    }
    return floors;
}

void CarryFloorForcesDown(const Model& model, std::span<const FloorStories> meeting, std::span<const StoryForce> floors,
                          std::span<StoryForce> stories) {
    // Relies on upper floors having the lower indices: the sum of a story must be complete before
    // its lower floor hands it on.
    for (std::size_t floor = 0; floor < floors.size(); ++floor) {
        // A floor with nothing below passes its force to no story, and `front()` needs an entry.
        if (meeting[floor].below.empty()) continue;
        const int below = meeting[floor].below.front();
        const PlanPoint centre = model.stories[below].centre;
        AddMoved(stories[below], floors[floor], model.floors[floor].centre, centre);
        for (int above : meeting[floor].above)
            AddMoved(stories[below], stories[above], model.stories[above].centre, centre);
    }
}

}  // namespace kovra::kv2
