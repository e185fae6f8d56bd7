/*
 * Fills the story and floor results of one step from the current vectors and element groups. The
 * collectors run in order of need: motions yield the drifts, floor forces yield the shears by
 * statics, and the moments and shear angles are then built on those stored results. Quantities
 * that a run does not keep have empty spans, which `Store` skips. Where values are carried from
 * floor to floor, the loops run down the building and read what they stored for the stories above.
 */
#include "kv2/response/step_responses.h"

#include <algorithm>

namespace kovra::kv2 {

namespace {

/// Stores a result if the run has that quantity.
void Store(std::span<float> results, std::size_t index, double value) {
    if (!results.empty()) results[index] = static_cast<float>(value);
}

/// The part of what a floor passes down that one of the stories below it takes.
double ShareOf(const Model& model, int story, int axis) {
    const StoryRecord& record = model.stories[story];
    return model.floors[record.upperFloor].flags.Has(FloorFlag::OneStoryBelow) ? 1.0 : record.share[axis];
}

}  // namespace

// The work arrays get their sizes here and are refilled in each step, so the numbers of floors and
// stories must not change afterwards.
StepResponses::StepResponses(const RunContext& run)
    : run_(run),
      model_(run.model),
      results_(run.memory.stories),
      kinematics_(model_),
      resultants_(model_),
      meeting_(StoriesByFloor(model_)),
      reactions_(run.dofs),
      memberShears_(model_, model_.header.DeformationDofs() & kHorizontalSet),
      floorForces_(model_.floors.size()),
      storyForces_(model_.stories.size()),
      floorSlopes_(model_.floors.size()) {}

void StepResponses::CollectStepResponses() {
    if (results_.all.empty()) return;
    // Some collectors pass over floors or stories; without this those slots would still show the
    // previous step.
    std::ranges::fill(results_.all, 0.0F);
    CollectMotions();
    CollectFloorForces();
    CollectStoryShears();
    // A fixed-load run ends with motions, floor forces and shears.
    if (model_.header.IsFixedLoad()) return;

    if (model_.header.Has(OutputFlag::Emd)) CollectMemberDrifts();
    for (int axis : {0, 1}) {
        // `CollectOverturningMoments` indexes the direction's shears without a check, so an
        // inactive direction must not reach it.
        if (!Along(axis).IsActive()) continue;
        CollectPDeltaShears(axis);
        CollectOverturningMoments(axis);
    }
    // Needs the drifts that `CollectMotions` has stored.
    CollectRotations();
    if (model_.header.IsDynamic()) CollectFloorDynamics();
}

void StepResponses::CollectMotions() const {
    const std::span<const float> displacement = run_.vectors.displacement;
    for (int floor = 0; floor < std::ssize(model_.floors); ++floor) {
        const PlanMotion motion = kinematics_.OfFloor(floor, displacement);
        Store(results_.x.floorDisplacement, floor, motion.x);
        Store(results_.y.floorDisplacement, floor, motion.y);
        Store(results_.torsion.floorRz, floor, motion.rz);
    }
    for (int story = 0; story < std::ssize(model_.stories); ++story) {
        const StoryRecord& record = model_.stories[story];
        const StoryMotion motion = kinematics_.OfStory(story, displacement);
        const PlanMotion drift = motion.Drift();
        // Both ends are moved to the gravity centre before they are subtracted, so the story's
        // rotation enters this drift.
        const PlanMotion atGravityCentre = motion.DriftAt(record.gravityCentre);
        // A drift of 12 over a height of 3000 is stored as 0.004. A story without height gets 0 in
        // place of a division by zero.
        const double perHeight = record.height != 0 ? 1.0 / record.height : 0.0;
        Store(results_.x.storyDrift, story, drift.x * perHeight);
        Store(results_.y.storyDrift, story, drift.y * perHeight);
        Store(results_.torsion.storyRz, story, drift.rz);
        Store(results_.x.memberDrift, story, drift.x);
        Store(results_.y.memberDrift, story, drift.y);
        Store(results_.x.centreDrift, story, atGravityCentre.x);
        Store(results_.y.centreDrift, story, atGravityCentre.y);
    }
}

void StepResponses::CollectFloorForces() {
    std::ranges::fill(floorForces_, StoryForce{});
    resultants_.Add<float>(run_.vectors.restoringForce, floorForces_);
    if (model_.header.Has(RunOption::BaseDevices)) {
        // The groups add to `reactions_`, so it is emptied first. Its resultants then come on top
        // of those of the restoring force, in the same floor sums.
        reactions_.Clear();
        for (const auto& group : run_.groups) group->AddReactions(reactions_);
        resultants_.Add(reactions_.OnEquations(), std::span(floorForces_));
    }
    for (std::size_t floor = 0; floor < floorForces_.size(); ++floor) {
        StoryForce& force = floorForces_[floor];
        Store(results_.x.floorForce, floor, force.x);
        Store(results_.y.floorForce, floor, force.y);
        Store(results_.torsion.floorMz, floor, force.torsion);
    }
}

void StepResponses::CollectStoryShears() {
    const ModelHeader& header = model_.header;
    const bool byStatics = header.Has(DampingFlag::SimpleStories) && !run_.Has(Kv2Option::StoryShearFromMembers);
    const bool withComponents = !header.IsFixedLoad() && header.Has(OutputFlag::Sfc);
    // The elements are asked when they supply the totals or when components are wanted. A run by
    // statics without components skips this pass.
    if (!byStatics || withComponents) {
        memberShears_.Clear();
        for (const auto& group : run_.groups) {
            // In an analysis that is not dynamic, elements that act only in motion are left out.
            if (header.IsDynamic() || !ActsOnlyInMotion(group->Kind())) group->CollectResponses(memberShears_);
        }
        if (withComponents) memberShears_.AddComponentsTo(results_);
    }
    if (!byStatics) return memberShears_.AddTotalsTo(results_);

    // `CarryFloorForcesDown` adds to its output, so last step's shears must go first. It reads the
    // `floorForces_` that `CollectFloorForces` has just summed.
    std::ranges::fill(storyForces_, StoryForce{});
    CarryFloorForcesDown(model_, meeting_, floorForces_, storyForces_);
    for (std::size_t story = 0; story < storyForces_.size(); ++story) {
        Store(results_.x.storyShear, story, storyForces_[story].x);
        Store(results_.y.storyShear, story, storyForces_[story].y);
        Store(results_.torsion.storyMz, story, storyForces_[story].torsion);
    }
}

void StepResponses::CollectMemberDrifts() const {
    StoryDriftExtremes extremes(results_, run_.vectors.displacement);
    for (const auto& group : run_.groups) group->UpdateDriftExtremes(extremes);
}

void StepResponses::CollectPDeltaShears(int axis) const {
    const std::span<float> shears = Along(axis).components[StoryComponent::PDelta];
    const std::span<const float> loads = axis == 0 ? run_.memory.pDelta.floorLoadsX : run_.memory.pDelta.floorLoadsY;
    if (shears.empty()) return;
    // Floor loads of 2 and then 3, with one story under each floor, give shears of 2 and 5. If two
    // stories with shares of 0.4 and 0.6 stood below the second floor, they would take 2 and 3.
    // The shears above must already be stored, so the floors have to come from the top down.
    for (std::size_t floor = 0; floor < loads.size(); ++floor) {
        double carried = loads[floor];
        for (int story : meeting_[floor].above) carried += shears[story];
        for (int story : meeting_[floor].below) Store(shears, story, carried * ShareOf(model_, story, axis));
    }
}

void StepResponses::CollectOverturningMoments(int axis) const {
    const DirectionResponses& results = Along(axis);
    // With no offsets, heights of 3 and shears of 10 and 25 from the top, the moments at the feet
    // of the stories are 3·10 = 30 and 3·25 + 30 = 105. As with the P-delta shears, the upper
    // floors must come first.
    for (std::size_t floor = 0; floor < meeting_.size(); ++floor) {
        const FloorRecord& record = model_.floors[floor];
        double moment = 0.0;
        for (int story : meeting_[floor].above) {
            // `upOffset` extends the lever of the shear above, from the foot of that story to the
            // level at which the floor's moment is taken; `downOffset` does the same for the story
            // below.
            moment += double{results.storyShear[story]} * record.upOffset + results.overturningMoment[story];
        }
        Store(results.floorMoment, floor, moment);
        for (int story : meeting_[floor].below) {
            const double lever = double{model_.stories[story].height} + record.downOffset;
            Store(results.overturningMoment, story,
                  lever * results.storyShear[story] + moment * ShareOf(model_, story, axis));
        }
    }
}

/// A floor's mean rotation tilts the members on it towards +X by RY, and towards +Y by -RX.
void StepResponses::CollectRotations() {
    const std::span<const float> displacement = run_.vectors.displacement;
    for (int floor = 0; floor < std::ssize(model_.floors); ++floor) {
        const FloorRecord& record = model_.floors[floor];
        // Reset before the test below, so a floor without nodes counts as level and does not keep
        // the slope of an earlier step.
        PlanPoint& slope = floorSlopes_[floor] = {};
        if (record.horizontalNodeCount == 0 || record.nodeCount == 0) continue;
        for (int node : kinematics_.StructuralNodesOf(floor)) {
            slope.x += displacement[model_.nodes[node].dofNumbers[Dof::RY]];
            slope.y -= displacement[model_.nodes[node].dofNumbers[Dof::RX]];
        }
        slope = {slope.x / record.nodeCount, slope.y / record.nodeCount};
    }
    for (int axis : {0, 1}) {
        const DirectionResponses& results = Along(axis);
        const double PlanPoint::*component = axis == 0 ? &PlanPoint::x : &PlanPoint::y;
        for (std::size_t story = 0; story < results.storyDrift.size(); ++story) {
            const double upper = floorSlopes_[model_.stories[story].upperFloor].*component;
            const double lower = floorSlopes_[model_.stories[story].lowerFloor].*component;
            // A drift of 0.004 between floors that slope by 0.001 above and 0.002 below leaves a
            // shear angle of 0.004 - 0.0015 = 0.0025, and a rotation of -0.001.
            Store(results.storyShearAngle, story, results.storyDrift[story] - (upper + lower) / 2);
            Store(results.storyRotation, story, upper - lower);
        }
    }
}

void StepResponses::CollectFloorDynamics() const {
    const DofArray<float>& ground = model_.header.groundValues;
    for (int floor = 0; floor < std::ssize(model_.floors); ++floor) {
        // `OfFloor` returns zero for such a floor, and the ground's acceleration would then be
        // stored as if it were the floor's own. Its slots stay 0.
        if (model_.floors[floor].flags.Has(FloorFlag::NoHorizontalDof)) continue;
        const PlanMotion acceleration = kinematics_.OfFloor<double>(floor, run_.vectors.acceleration);
        const PlanMotion velocity = kinematics_.OfFloor<double>(floor, run_.vectors.velocity);
        // The ground's part makes the acceleration absolute, while the velocity below stays
        // relative to the ground.
        Store(results_.x.floorAcceleration, floor, acceleration.x + ground[Dof::TX]);
        Store(results_.y.floorAcceleration, floor, acceleration.y + ground[Dof::TY]);
        Store(results_.x.floorVelocity, floor, velocity.x);
        Store(results_.y.floorVelocity, floor, velocity.y);
    }
}

}  // namespace kovra::kv2
