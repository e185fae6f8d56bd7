/*
 * Turns the floors and the members between them into story records, then works out the weight each
 * story carries. `BuildStories` runs the steps: members are reduced to node pairs, nodes between
 * floors are tied to the floor below, pairs of floors are collected as junctions, and `StoryMaker`
 * turns each junction into a story. The later steps read what the earlier ones left in the model,
 * namely the story order, the member count in `share` and the `carriedWeight` that gathers on the
 * floors. Last, the base floors lose their lateral factors.
 */
#include "kv1/structure/story_builder.h"

#include <map>
#include <optional>
#include <set>

#include "kv1/structure/floor_factors.h"
#include "kv1/structure/node_groups.h"
#include "kv1/structure/story_finder.h"
#include "kv1/structure/story_members.h"
#include "shared/geometry/floor_factors.h"
#include "shared/geometry/story_height.h"

namespace kovra::kv1 {
namespace {

using FloorPair = std::pair<int, int>;

/// What joins an upper floor to a lower one.
struct Junction {
    int memberCount = 0;
    std::set<int> nodes;  ///< on either floor, or on the false floors that follow them
};

/// By upper and then by lower floor, which is the order of the stories.
std::map<FloorPair, Junction> FindJunctions(const Model& model, const std::vector<StoryMember>& members) {
    std::map<FloorPair, Junction> junctions;
    for (const StoryMember& member : members) {
        if (!CrossesFloors(model, member)) continue;
        std::set<FloorPair> joined;
        for (const auto& [a, b] : member.pairs) {
            for (const auto& [top, bottom] : {NodePair{a, b}, NodePair{b, a}}) {
                const auto upper = UpperFloorOf(model, top);
                const auto lower = LowerFloorOf(model, bottom);
                if (!upper || !lower || model.floors[*upper].level <= model.floors[*lower].level) continue;
                const NodeRecord& foot = model.nodes[bottom];
                Junction& junction = junctions[{*upper, *lower}];
                // A foot between floors is replaced by the floor node under it, so that the lower
                // floor later finds a node of its own in the junction.
                junction.nodes.insert({top, foot.flags.Has(NodeFlag::AboveFloorNode) ? foot.floorNodeBelow : bottom});
                // `insert` reports true only the first time, so a wall whose two sides both join
                // floors 4 and 3 adds 1 to that junction, not 2.
                junction.memberCount += joined.insert({*upper, *lower}).second;
            }
        }
    }
    return junctions;
}

/// How the members tie the false floors to the real ones.
struct FalseFloorTies {
    std::multimap<int, int> masterFloorNodes;  ///< from a node of a false floor to its neighbours on the master floor
    std::map<int, std::map<int, int>> memberCounts;  ///< by false floor and by real floor
};

FalseFloorTies FindFalseFloorTies(const Model& model, const std::vector<StoryMember>& members) {
    FalseFloorTies ties;
    for (const StoryMember& member : members) {
        if (member.kind == MemberKind::Beam && CrossesFloors(model, member)) continue;
        std::set<FloorPair> joined;
        for (const auto& [a, b] : member.pairs) {
            for (const auto& [own, other] : {NodePair{a, b}, NodePair{b, a}}) {
                const NodeRecord& node = model.nodes[own];
                const auto realFloor = UpperFloorOf(model, other);
                if (!node.flags.Has(NodeFlag::OnFalseFloor) || !realFloor) continue;
                if (joined.insert({node.floor, *realFloor}).second) ++ties.memberCounts[node.floor][*realFloor];
                // The neighbour is kept only if it lies on the very floor that is master of the
                // node's own; `JoinedNodes` uses it to get from the false floor to nodes of the
                // master floor.
                if (model.nodes[other].IsOnFloor() && UpperFloorOf(model, own) == realFloor) {
                    ties.masterFloorNodes.emplace(own, other);
                }
            }
        }
    }
    return ties;
}

/// Makes the record of each story, and marks its floors and nodes.
class StoryMaker {
public:
    // The ties are held by reference and must outlive the maker. Each floor starts with bit 1 for
    // its first story below and its first story above.
    StoryMaker(Model& model, MessageLog& log, const FalseFloorTies& ties)
        : model_(model), log_(log), ties_(ties), nextBits_(model.floors.size(), {.asLower = 1, .asUpper = 1}) {}

    StoryRecord Make(FloorPair floors, const Junction& junction) {
        StoryRecord story{.upperFloor = floors.first, .lowerFloor = floors.second};
        // The member count is parked in `share` until `CarryWeightsDown` has summed it over the
        // stories of the floor.
        story.share.fill(static_cast<float>(junction.memberCount));
        story.upperBit = story.nodeBits.asUpper = TakeBit(nextBits_[story.upperFloor].asUpper);
        model_.floors[story.upperFloor].flags.Set(FloorFlag::StoryBelow);
        model_.floors[story.lowerFloor].flags.Set(FloorFlag::StoryAbove);
        SetHeight(story);
        // The upper side comes first because it sets `centre`, about which the lower side is
        // fitted.
        SetUpperSide(story, JoinedNodes(junction, story.upperFloor));
        SetLowerSide(story, JoinedNodes(junction, story.lowerFloor));
        return story;
    }

private:
    static std::uint16_t TakeBit(std::uint16_t& next) {
        // Hands out the current bit and doubles the next: successive stories of a floor get 1, 2,
        // 4 and so on.
        return std::exchange(next, static_cast<std::uint16_t>(2 * next));
    }

    void Warn(Kv1Message message, const StoryRecord& story) const {
        log_.PrintMessage(message, model_.floors[story.lowerFloor].name.View(),
                          model_.floors[story.upperFloor].name.View());
    }

    /// The nodes of a floor that the story reaches, directly or by way of a false floor.
    NodeGroup JoinedNodes(const Junction& junction, int floor) const {
        // The neighbours go into a copy while the loop runs over the original, so the search takes
        // one step from a false floor and no further. The set holds a node once, which the later
        // comparison with `nodeCount` relies on.
        std::set<int> nodes = junction.nodes;
        for (int node : junction.nodes) {
            const auto [first, last] = ties_.masterFloorNodes.equal_range(node);
            for (auto tie = first; tie != last; ++tie) nodes.insert(tie->second);
        }
        return NodesWhere(model_, {nodes.begin(), nodes.end()},
                          [floor](const NodeRecord& node) { return node.floor == floor; });
    }

    void SetHeight(StoryRecord& story) const {
        const FloorRecord& upper = model_.floors[story.upperFloor];
        const FloorRecord& lower = model_.floors[story.lowerFloor];
        const std::optional<float> clear = ClearStoryHeight(upper, lower, model_.header);
        if (!clear) Warn(Kv1Message::StoryHeightUnknown, story);
        // Without a clear height the distance of the levels is used, which is above zero because
        // `FindJunctions` accepts only an upper floor that lies higher.
        story.height = clear.value_or(upper.level - lower.level);
    }

    /// The centre of gravity of the part of the upper floor that the story carries.
    std::array<float, 2> CentreOfPart(const StoryRecord& story, const NodeGroup& nodes) const {
        auto x = WeightedCoordinate(model_, nodes, 0, 1);
        auto y = WeightedCoordinate(model_, nodes, 1, 0);
        if (!x || !y) {
            Warn(Kv1Message::StoryCenterUnknown, story);
            if (nodes.empty()) return model_.floors[story.upperFloor].centre;
            x = MeanCoordinate(model_, nodes, 0);
            y = MeanCoordinate(model_, nodes, 1);
        }
        return {static_cast<float>(*x), static_cast<float>(*y)};
    }

    void SetUpperSide(StoryRecord& story, const NodeGroup& nodes) {
        const FloorRecord& floor = model_.floors[story.upperFloor];
        if (floor.flags.HasAny(FloorFlag::MovesWithMaster)) story.upperMasterNode = floor.masterNode;
        if (floor.flags.Has(FloorFlag::OneNode)) {
            const Float3& position = model_.nodes[floor.masterNode].position;
            story.flags.Set(StoryFlag::WholeUpperFloor);
            story.centre = {position[0], position[1]};
            return;
        }
        for (int node : nodes) model_.nodes[node].storyBits.asUpper |= story.upperBit;
        const bool whole = std::ssize(nodes) == floor.nodeCount;
        story.flags.Set(StoryFlag::WholeUpperFloor, whole);
        story.centre = whole ? floor.centre : CentreOfPart(story, nodes);

        const NodeGroup moving = NodesWithHorizontalDof(model_, nodes);
        story.upperNodeCount = static_cast<std::int32_t>(moving.size());
        story.upperFit = FitAbout(model_, moving, story.centre);
    }

    void SetLowerSide(StoryRecord& story, const NodeGroup& nodes) {
        const FloorRecord& floor = model_.floors[story.lowerFloor];
        if (floor.flags.HasAny(FloorFlag::MovesWithMaster)) story.lowerMasterNode = floor.masterNode;
        if (floor.flags.Has(FloorFlag::OneNode)) {
            story.flags.Set(StoryFlag::WholeLowerFloor);
            return;
        }
        const NodeGroup moving = NodesWithHorizontalDof(model_, nodes);
        story.lowerNodeCount = static_cast<std::int32_t>(moving.size());
        story.flags.Set(StoryFlag::WholeLowerFloor, story.lowerNodeCount == floor.nodeCount);
        // With no node able to move horizontally the story takes no lower bit, which stays free
        // for the next story above this floor.
        if (moving.empty()) return;
        story.nodeBits.asLower = TakeBit(nextBits_[story.lowerFloor].asLower);
        for (int node : nodes) model_.nodes[node].storyBits.asLower |= story.nodeBits.asLower;
        story.lowerFit = FitAbout(model_, moving, story.centre);
    }

    Model& model_;
    MessageLog& log_;
    const FalseFloorTies& ties_;
    std::vector<StoryBits> nextBits_;  ///< by floor: the bits of its next story above and below
};

/// Stories are in the order of their upper floors.
std::span<StoryRecord> StoriesBelow(Model& model, int floor) {
    // A binary search, which works only because `FindJunctions` orders the stories by upper floor.
    // The span points into `model.stories` and is empty for a floor without a story below.
    const auto range = std::ranges::equal_range(model.stories, floor, {}, &StoryRecord::upperFloor);
    return {range.begin(), range.end()};
}

void ClassifyStories(Model& model) {
    bool simple = true;
    for (int floor = 0; floor < std::ssize(model.floors); ++floor) {
        // A floor with stories down to two different floors has a count of 2: it clears `simple`,
        // and its stories get no P-Delta spring. A count of 0 leaves `simple` as it is.
        const std::size_t count = StoriesBelow(model, floor).size();
        model.floors[floor].flags.Set(FloorFlag::OneStoryBelow, count == 1);
        simple &= count <= 1;
    }
    model.header.dampingWord.Set(DampingFlag::SimpleStories, simple);
    // Runs after the loop above, as it reads the `OneStoryBelow` flag of the floors.
    for (StoryRecord& story : model.stories) {
        const auto upper = model.floors[story.upperFloor].flags;
        const auto lower = model.floors[story.lowerFloor].flags;
        story.flags.Set(StoryFlag::PDeltaSpring, upper.Has(FloorFlag::OneStoryBelow) &&
                                                     upper.HasAny(FloorFlag::MovesAsOne) &&
                                                     lower.HasAny(FloorFlag::MovesAsOne));
    }
}

/// Each real floor takes a share in proportion to the members that lead to it, and inversely to its distance.
void ShareWeight(std::span<FloorRecord> floors, const FloorRecord& falseFloor, const std::map<int, int>& memberCounts) {
    std::map<int, double> shares;
    double sum = 0;
    for (const auto& [real, count] : memberCounts) {
        const double distance = std::abs(floors[real].level - falseFloor.level);
        // A real floor at the same level is left out, which avoids a division by zero. Say the
        // false floor weighs 120, with 4 members to a floor 2 away and 1 member to a floor 1 away:
        // the shares are 2 and 1, their sum is 3, and the floors receive 80 and 40. If no share is
        // left, the second loop does nothing.
        if (distance > 0) sum += shares[real] = count / distance;
    }
    for (const auto& [real, share] : shares) {
        floors[real].carriedWeight += static_cast<float>(falseFloor.weight * share / sum);
    }
}

void HandOverFalseFloorWeights(std::span<FloorRecord> floors, const FalseFloorTies& ties) {
    for (int index = 0; index < std::ssize(floors); ++index) {
        const FloorRecord& floor = floors[index];
        if (floor.flags.Has(FloorFlag::HasMasterFloor)) {
            floors[floor.masterFloor].carriedWeight += floor.weight;
        } else if (const auto counts = ties.memberCounts.find(index); counts != ties.memberCounts.end()) {
            ShareWeight(floors, floor, counts->second);
        }
    }
}

// Passes weight to lower floors while it goes through the list by index, so a floor must come
// before the ones under it. `carriedWeight` must already hold what the false floors handed over.
void CarryWeightsDown(Model& model) {
    for (int index = 0; index < std::ssize(model.floors); ++index) {
        FloorRecord& floor = model.floors[index];
        if (floor.IsFalse()) continue;
        floor.carriedWeight += floor.weight;

        const std::span<StoryRecord> stories = StoriesBelow(model, index);
        float memberCount = 0;
        // Summed before the next loop starts to overwrite `share`. The sum is at least 1 where
        // there are stories, since a junction exists only with a member.
        for (const StoryRecord& story : stories) memberCount += story.share[0];
        for (StoryRecord& story : stories) {
            // With 400 carried and stories of 3 and 1 members the fractions are 0.75 and 0.25, so
            // they take 300 and 100 down to their lower floors. A lone story has the fraction 1
            // and keeps the member count in `share`.
            const float fraction = story.share[0] / memberCount;
            if (stories.size() > 1) story.share.fill(fraction);
            story.weightAbove = fraction * floor.carriedWeight;
            model.floors[story.lowerFloor].carriedWeight += story.weightAbove;
        }
    }
}

void SetPDeltaCoefficients(Model& model, MessageLog& log) {
    for (StoryRecord& story : model.stories) {
        // Taken before the weight is replaced below, so a story without weight keeps the
        // coefficient 0.
        story.pDeltaCoefficient = story.weightAbove / story.height;
        if (story.weightAbove != 0) continue;
        log.PrintMessage(Kv1Message::StoryWithoutWeight, model.floors[story.lowerFloor].name.View(),
                         model.floors[story.upperFloor].name.View());
        story.weightAbove = 1;  // the story shear factor is divided by it
    }
}

/// A floor at or below the ground with no story below it takes no lateral load, and does not move.
void ClearBaseFactors(std::span<FloorRecord> floors, FloorFactor factor) {
    constexpr float kRounding = 1e-6F;
    bool heldLargest = false;
    for (FloorRecord& floor : floors) {
        if (TakesLateralFactors(floor)) continue;
        // A factor of 1 is the largest of a normalized set; when a floor with it is cleared, the
        // remaining factors must be normalized again.
        heldLargest |= std::abs(floor.*factor - 1) < kRounding;
        floor.*factor = 0;
    }
    if (heldLargest) NormalizeFloorFactors(floors, factor);
}

}  // namespace

void BuildStories(const StageContext& context) {
    Model& model = context.model;
    const std::vector<StoryMember> members = ListStoryMembers(model);
    // Must come before the ties and the junctions, which look up the floor below through the
    // nodes.
    FindFloorNodesBelow(model, members);
    const FalseFloorTies ties = FindFalseFloorTies(model, members);

    model.stories.clear();
    StoryMaker maker(model, context.log, ties);
    for (const auto& [floors, junction] : FindJunctions(model, members)) {
        context.log.TellProgress(
            fmt::format("Establishing story information: {} ......", model.floors[floors.first].name.View()));
        model.stories.push_back(maker.Make(floors, junction));
    }
    model.header.storyCount = static_cast<std::uint16_t>(model.stories.size());

    if (!model.stories.empty()) {
        // The list has to be complete here: the story count serves as the index for no story, and
        // would shift if stories were added later.
        AssignMemberStories(model);
        ClassifyStories(model);
        // The false floors hand over first, so that their weight travels down with that of the
        // real floors.
        HandOverFalseFloorWeights(model.floors, ties);
        CarryWeightsDown(model);
        SetPDeltaCoefficients(model, context.log);
    }
    if (model.header.UsesLoadPattern()) ClearBaseFactors(model.floors, &FloorRecord::loadFactor);
    if (model.header.IsPseudoDynamic()) ClearBaseFactors(model.floors, &FloorRecord::dispFactor);
}

}  // namespace kovra::kv1
