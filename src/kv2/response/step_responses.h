#pragma once

#include <vector>

#include "kv2/response/floor_forces.h"
#include "kv2/response/plan_motion.h"
#include "kv2/run_context.h"

namespace kovra::kv2 {

/// Turns the current displacements and forces into the floor and story results of `WorkMemory::stories`.
class StepResponses {
public:
    explicit StepResponses(const RunContext& run);

    /// Does nothing in a model without floors.
    void CollectStepResponses();

private:
    void CollectMotions() const;
    void CollectFloorForces();
    void CollectStoryShears();
    void CollectMemberDrifts() const;
    void CollectPDeltaShears(int axis) const;
    void CollectOverturningMoments(int axis) const;
    void CollectRotations();
    void CollectFloorDynamics() const;
    /// Axis 0 is X and axis 1 is Y.
    const DirectionResponses& Along(int axis) const { return axis == 0 ? results_.x : results_.y; }

    RunContext run_;
    const Model& model_;
    const StoryResponses& results_;
    PlanKinematics kinematics_;
    FloorResultants resultants_;
    std::vector<FloorStories> meeting_;
    NodalForces reactions_;
    StoryShearSums memberShears_;
    std::vector<StoryForce> floorForces_;
    std::vector<StoryForce> storyForces_;
    std::vector<PlanPoint> floorSlopes_;
};

}  // namespace kovra::kv2
