/*
 * Feeds the shear elements' forces into the story sums and lists their P-delta springs. The three
 * story methods share ForEachUpperCorner, which picks one corner for each side that rises through
 * a story, and differ in what they take there: the current force, the force under the pattern
 * increment, or the downward part. Switched-off elements with side results are kept in a list
 * apart, which only UpdateMemberForces visits.
 */
#include "kv2/elements/shear_element/shear_element_group.h"

#include <optional>

namespace kovra::kv2 {
namespace {

/// The corner at which a side meets the upper floor of its story. With axes of its own an element may be upside down.
std::optional<int> UpperCorner(const Model& model, const ShearElementRecord& element, int side) {
    const int story = element.stories[side];
    if (!element.flags.HasAny(ShearElementFlag::Upright) || !IsStory(model, story)) return std::nullopt;
    const auto [lower, upper] = kShearElementSides[side].corners;
    // Without axes of its own, an element has the second corner of the side on top. Otherwise the
    // floor numbers decide, and a side with neither corner on the story's upper floor is left out
    // of the sums.
    if (!element.flags.Has(ShearElementFlag::LocalAxes)) return upper;
    for (int corner : {upper, lower}) {
        if (model.nodes[element.nodes[corner]].floor == model.stories[story].upperFloor) return corner;
    }
    return std::nullopt;
}

/// Calls `visit(element, story, corner, position)` for the upper corner of each side that rises through a story.
template <typename Visit>
void ForEachUpperCorner(const Model& model, std::span<const ShearElement> elements, Visit visit) {
    for (const ShearElement& element : elements) {
        const ShearElementRecord& record = element.record;
        for (int side : {kSideLeft, kSideRight}) {
            const std::optional<int> corner = UpperCorner(model, record, side);
            if (corner)
                visit(element, record.stories[side], *corner, Vec3(model.nodes[record.nodes[*corner]].position));
        }
    }
}

// Callers pass the same shares with which the element weighs its flanks, so the two sways together
// stand for the motion at the springs' point.
SwayPair SwayOf(const ShearElementRecord& element, int side, double share) {
    const auto [first, second] = kShearElementSides[side].corners;
    return {element.nodes[second], element.nodes[first], share};
}

}  // namespace

ShearElementGroup::ShearElementGroup(const ElementContext& context)
    : MemberGroup(context, context.model.shearElements, context.memberForces.shearElements) {
    const std::span<const float> initialForces = context.memberForces.shearElements;
    for (std::size_t index = 0; index < Records().size(); ++index) {
        const ShearElementRecord& record = Records()[index];
        // The new element refers to the float in the member forces, not to a copy, so that storage
        // must outlive this group. The index is that of the record, which keeps forces and records
        // in step.
        if (IsSwitchedOff(record) && !IsFaulty(record) && record.flags.Has(ShearElementFlag::MemberResults))
            switchedOffWithResults_.emplace_back(Context(), record, initialForces[index]);
    }
}

void ShearElementGroup::AddInitialForceStiffness(double factor) {
    for (const ShearElement& element : Elements()) {
        if (TakesInitialForceStiffness(Context().Header(), element.record)) element.AddInitialForceStiffness(factor);
    }
}

void ShearElementGroup::CollectResponses(StoryShearSums& sums) const {
    ForEachUpperCorner(Context().model, Elements(), [&](const ShearElement& element, int story, int corner, Vec3 at) {
        const Vec3 force = element.CornerForce(corner);
        sums.Add(story, force, at);
        if (element.record.flags.Has(ShearElementFlag::CountsAsWall))
            sums.AddComponent(StoryComponent::Wall, story, force);
    });
}

void ShearElementGroup::AddStoryShear(StoryShearSums& sums) const {
    ForEachUpperCorner(Context().model, Elements(), [&](const ShearElement& element, int story, int corner, Vec3 at) {
        sums.Add(story, element.PatternForce(corner), at);
    });
}

void ShearElementGroup::AddStoryWeight(StoryWeightSums& sums) const {
    ForEachUpperCorner(Context().model, Elements(), [&](const ShearElement& element, int story, int corner, Vec3 at) {
        // Compression pushes the upper corners down, hence the minus. An upright element with an
        // axial force of 100, no shear and a share of 0.4 on this side has z = -40 at the corner
        // and adds a weight of 40.
        sums.Add(story, -element.CornerForce(corner).z, at);
    });
}

std::vector<PDeltaMember> ShearElementGroup::PDeltaMembers() const {
    std::vector<PDeltaMember> members;
    // Goes through the records, switched-off ones included, so index counts records and the list
    // depends on the flags alone.
    for (std::size_t index = 0; index < Records().size(); ++index) {
        const ShearElementRecord& element = Records()[index];
        const ShearElementCoefficients& c = element.coefficients;
        if (element.flags.Has(PDeltaFlag(kPairX))) {
            members.push_back(
                {index, kPairX, {SwayOf(element, kSideLeft, c.oneMinusM), SwayOf(element, kSideRight, c.m)}});
        }
        if (element.flags.Has(PDeltaFlag(kPairZ))) {
            members.push_back(
                {index, kPairZ, {SwayOf(element, kSideBase, c.oneMinusG), SwayOf(element, kSideTop, c.g)}});
        }
    }
    return members;
}

double ShearElementGroup::PDeltaCoefficient(const PDeltaMember& member) const {
    const ShearElement* element = ElementOf(member);
    // A member for which the group has no element gets 0, and its sway springs then add nothing.
    return element ? element->PDeltaCoefficient(member.part) : 0.0;
}

void ShearElementGroup::UpdateMemberForces(MemberForceStage stage) {
    // Each combination has extremes of its own.
    if (stage == MemberForceStage::Combination) stage = MemberForceStage::InitialLoad;
    for (const ShearElement& element : Elements()) {
        if (element.record.flags.Has(ShearElementFlag::MemberResults)) element.TrackResults(stage);
    }
    // No test of the flag is needed here, as the constructor admits only elements that have it.
    for (const ShearElement& element : switchedOffWithResults_) element.TrackResults(stage);
}

}  // namespace kovra::kv2
