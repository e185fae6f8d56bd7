/*
 * Condenses a vector by DOF into rigid plan motions of floors and of the two ends of each story.
 * Where a floor moves with a master node, that node's motion is used; elsewhere a least-squares
 * fit over the nodes gives it. The constructor settles which nodes belong to each floor and story
 * end, so the queries just read and can be repeated for any vector. Each result carries its
 * reference point, which lets it be moved to another one.
 */
#include "kv2/response/plan_motion.h"

namespace kovra::kv2 {

namespace {

// Does not ask whether the node has these DOFs, so all three numbers must be valid indices into
// `values`.
template <typename Value>
PlanMotion MotionOf(const NodeRecord& node, std::span<const Value> values) {
    return {values[node.dofNumbers[Dof::TX]], values[node.dofNumbers[Dof::TY]], values[node.dofNumbers[Dof::RZ]],
            node.position};
}

/// Least squares: with the means u of the translations and R of their moments about the centre, and the nodes'
/// centroid at e from it, the rotation is (R + ux·ey - uy·ex) / J.
template <typename Value>
PlanMotion FitRigidMotion(const Model& model, std::span<const int> nodes, int count, const RigidFit& fit,
                          PlanPoint centre, std::span<const Value> values) {
    // Nothing to fit: the motion is zero, and the divisions by `count` below are avoided.
    if (count <= 0) return {.at = centre};
    PlanMotion sum;
    for (int index : nodes) {
        const PlanMotion node = MotionOf(model.nodes[index], values);
        sum.x += node.x;
        sum.y += node.y;
        sum.rz += (node.at.x - centre.x) * node.y - (node.at.y - centre.y) * node.x;
    }
    // Two nodes at x = 1 and 3 move by y = 2 and 6, with the centre at 0, `ex` = 2 and
    // `polarSpread` = 1. The moment is 20 - 8·2 = 4, hence rz = 4 / 2 / 1 = 2. The mean y of 4
    // holds at the centroid; moved to the centre it is 4 - 2·2 = 0.
    const double moment = sum.rz + sum.x * fit.ey - sum.y * fit.ex;
    // Without spread about the centroid the nodes determine no rotation, and it stays 0.
    const double rz = fit.polarSpread > 0 ? moment / count / fit.polarSpread : 0.0;
    return PlanMotion{sum.x / count, sum.y / count, rz, {centre.x + fit.ex, centre.y + fit.ey}}.At(centre);
}

}  // namespace

std::vector<std::vector<int>> NodesByFloor(const Model& model, std::size_t nodeCount) {
    std::vector<std::vector<int>> nodes(model.floors.size());
    for (std::size_t index = 0; index < nodeCount; ++index) {
        // A negative floor becomes a huge unsigned number, so the single comparison below rejects
        // it too.
        const auto floor = static_cast<std::size_t>(model.nodes[index].floor);
        if (floor < nodes.size()) nodes[floor].push_back(static_cast<int>(index));
    }
    return nodes;
}

PlanKinematics::PlanKinematics(const Model& model)
    : model_(model), floorNodes_(NodesByFloor(model, model.StructuralNodes().size())) {
    for (const StoryRecord& story : model.stories) {
        const auto joined = [&](int floor, std::uint16_t StoryBits::*role) {
            std::vector<int> nodes = floorNodes_[floor];
            // A node joins this end if it shares a bit with the story: node bits 0b011 and story
            // bits 0b010 have 0b010 in common. Nodes of the same floor that serve other stories
            // drop out.
            std::erase_if(nodes,
                          [&](int node) { return (model.nodes[node].storyBits.*role & story.nodeBits.*role) == 0; });
            return nodes;
        };
        // `OfStory` relies on this order, upper end first.
        storyEnds_.push_back({
            StoryEnd{story.upperFloor, story.upperMasterNode, story.flags.Has(StoryFlag::WholeUpperFloor),
                     joined(story.upperFloor, &StoryBits::asUpper), story.upperNodeCount, story.upperFit},
            StoryEnd{story.lowerFloor, story.lowerMasterNode, story.flags.Has(StoryFlag::WholeLowerFloor),
                     joined(story.lowerFloor, &StoryBits::asLower), story.lowerNodeCount, story.lowerFit},
        });
    }
}

template <typename Value>
PlanMotion PlanKinematics::OfFloor(int floor, std::span<const Value> values) const {
    const FloorRecord& record = model_.floors[floor];
    if (record.flags.Has(FloorFlag::NoHorizontalDof)) return {};
    if (!record.flags.HasAny(FloorFlag::MovesWithMaster)) {
        return FitRigidMotion(model_, floorNodes_[floor], record.horizontalNodeCount, record.fit, record.centre,
                              values);
    }
    const NodeRecord& master = model_.nodes[record.masterNode];
    const PlanMotion motion = MotionOf(master, values);
    if (!record.flags.Has(FloorFlag::HasSupernode) || record.flags.Has(FloorFlag::CentreAtSupernode)) return motion;
    // The offset leads from the supernode to the floor's centre, and the rotation changes the
    // translation on the way.
    return motion.At({motion.at.x + master.offset[0], motion.at.y + master.offset[1]});
}

template <typename Value>
PlanMotion PlanKinematics::OfStoryEnd(const StoryEnd& end, PlanPoint centre, std::span<const Value> values) const {
    const Flags<FloorFlag> flags = model_.floors[end.floor].flags;
    if (flags.Has(FloorFlag::NoHorizontalDof)) return {};
    if (flags.HasAny(FloorFlag::MovesWithMaster)) {
        const PlanMotion motion = MotionOf(model_.nodes[end.masterNode], values);
        // Brings a supernode's motion to the story's centre; that of another master keeps the
        // node's own position as its point.
        return flags.Has(FloorFlag::HasSupernode) ? motion.At(centre) : motion;
    }
    // The result is then told at the floor's centre, not at `centre`.
    if (end.wholeFloor) return OfFloor(end.floor, values);
    return FitRigidMotion(model_, end.nodes, end.nodeCount, end.fit, centre, values);
}

template <typename Value>
StoryMotion PlanKinematics::OfStory(int story, std::span<const Value> values) const {
    const PlanPoint centre = model_.stories[story].centre;
    return {OfStoryEnd(storyEnds_[story][0], centre, values), OfStoryEnd(storyEnds_[story][1], centre, values)};
}

// The template bodies are visible just here, so a further value type needs its own instantiation
// or the callers will not link.
template PlanMotion PlanKinematics::OfFloor(int, std::span<const float>) const;
template PlanMotion PlanKinematics::OfFloor(int, std::span<const double>) const;
template StoryMotion PlanKinematics::OfStory(int, std::span<const float>) const;
template StoryMotion PlanKinematics::OfStory(int, std::span<const double>) const;

}  // namespace kovra::kv2
