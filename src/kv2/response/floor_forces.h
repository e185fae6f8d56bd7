#pragma once

#include <span>
#include <vector>

#include "formats/model.h"
#include "kv2/elements/story_terms.h"

namespace kovra::kv2 {

/// The horizontal resultant on each floor of forces on the equations; its torsion is about the floor's centre.
class FloorResultants {
public:
    explicit FloorResultants(const Model& model);

    /// Adds to `floors`, which has an entry for each.
    template <typename Value>
    void Add(std::span<const Value> forces, std::span<StoryForce> floors) const {
        for (const Term& term : terms_) {
            const double force = forces[term.equation];
            floors[term.floor].x += force * term.unit.x;
            floors[term.floor].y += force * term.unit.y;
            floors[term.floor].torsion += force * term.unit.torsion;
        }
    }

private:
    struct Term {
        int equation;
        int floor;
        StoryForce unit;  ///< the resultant of a force of 1
    };

    std::vector<Term> terms_;
};

/// The stories that meet at a floor.
struct FloorStories {
    std::vector<int> above;
    std::vector<int> below;
};
std::vector<FloorStories> StoriesByFloor(const Model& model);

/// Statics from the roof down, where no floor stands on more than one story: a story carries its upper floor's force
/// and the stories above that. Adds to `stories`.
void CarryFloorForcesDown(const Model& model, std::span<const FloorStories> meeting, std::span<const StoryForce> floors,
                          std::span<StoryForce> stories);

}  // namespace kovra::kv2
