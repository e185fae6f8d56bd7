/*
 * Writes into each member record the index of its story, and for columns, links and springs also a
 * plan position relative to that story's centre. `ForEachMember` hands the members to one
 * `StoryAssigner`, whose overload for the record type decides whether the member qualifies;
 * `Assign` then asks the finder for the story between its two nodes. The story count stands for no
 * story. The finder indexes the stories when it is made, so the story list and the centres must be
 * complete before that.
 */
#include "kv1/structure/story_finder.h"
#include "kv1/structure/story_members.h"
#include "shared/geometry/vec3.h"

namespace kovra::kv1 {
namespace {

/// Whether a spring resists a story's sway, twist or shortening.
bool ActsInStory(const SpringRecord& spring) {
    // Rotations other than RZ count only in a local system, whose axes may be turned against the
    // global ones. A spring with such a rotation alone acts in a story if it has local axes, and
    // does not otherwise.
    const auto& flags = spring.flags;
    return !flags.Has(DeviceFlag::OneNode) &&
           (flags.HasAny({DeviceFlag::Translations, DeviceFlag::RZ}) ||
            (flags.Has(DeviceFlag::LocalSystem) && flags.HasAny(DeviceFlag::Rotations)));
}

/// Whether a damper resists a story's sway.
bool ActsInStory(const DamperRecord& damper) {
    const auto& flags = damper.flags;
    return !flags.HasAny({DeviceFlag::OneNode, DeviceFlag::SubElement}) &&
           (flags.HasAny({DeviceFlag::TX, DeviceFlag::TY}) || flags.Has({DeviceFlag::LocalSystem, DeviceFlag::TZ}));
}

class StoryAssigner {
public:
    explicit StoryAssigner(const Model& model)
        : model_(model), finder_(model), none_(static_cast<std::int32_t>(model.stories.size())) {}

    void operator()(BeamRecord& beam) const { Assign(beam, beam.flags.Has(BeamFlag::AlongZ)); }

    void operator()(ColumnRecord& column) const {
        if (Assign(column, column.flags.Has(ColumnFlag::AlongZ))) PlaceUpperEnd(column);
    }

    void operator()(WallRecord& wall) const {
        wall.story = IsActive(wall) ? finder_.StoryIndexOf(wall.nodes[kLowerLeft], wall.nodes[kUpperLeft]) : none_;
    }

    void operator()(ShearElementRecord& element) const {
        // Both sides start without a story, so that an inactive or non-upright element keeps no
        // index from before.
        element.stories = {none_, none_};
        if (!IsActive(element) || !element.flags.HasAny(ShearElementFlag::Upright)) return;
        const auto [lowerLeft, lowerRight, upperLeft, upperRight] = element.nodes;
        // The left side comes first, then the right; each gets the other side as its fallback.
        element.stories = {StoryOfSide(element, {lowerLeft, upperLeft}, {lowerRight, upperRight}),
                           StoryOfSide(element, {lowerRight, upperRight}, {lowerLeft, upperLeft})};
    }

    void operator()(LinkRecord& link) const {
        if (Assign(link, link.flags.Has(LinkFlag::AlongZ))) PlaceUpperEnd(link);
    }

    void operator()(SpringRecord& spring) const {
        // A spring with rotations alone gets its story but no plan position; one with translations
        // is placed midway between its two offset ends.
        if (!Assign(spring, ActsInStory(spring)) || !spring.flags.HasAny(DeviceFlag::Translations)) return;
        const auto offsets = model_.elementData.Read(spring).endOffsets.offsets;
        Place(spring, (EndPoint(spring, kEnd1, offsets) + EndPoint(spring, kEnd2, offsets)) / 2);
    }

    void operator()(IsolatorRecord& isolator) const { Assign(isolator, !isolator.flags.Has(IsolatorFlag::OneNode)); }
    void operator()(DamperRecord& damper) const { Assign(damper, ActsInStory(damper)); }
    void operator()(ToggleRecord& toggle) const { Assign(toggle, true); }
    void operator()(MemberOfKind<CableRecord, PanelRecord> auto&) const {}

private:
    /// Whether the member has a story afterwards.
    template <typename Member>
    bool Assign(Member& member, bool qualifies) const {
        member.story = qualifies && IsActive(member) ? finder_.StoryIndexOf(member.nodes[0], member.nodes[1]) : none_;
        return member.story != none_;
    }

    /// A side of a turned element that spans no story takes the story from the opposite side to one of its nodes.
    std::int32_t StoryOfSide(const ShearElementRecord& element, NodePair side, NodePair opposite) const {
        // For a turned element with the left side 1-3 and the right side 2-4, the pairs tried for
        // the left are 1-3, 2-3, 4-3, 2-1 and 4-1, and the first one that spans a story decides.
        std::int32_t story = finder_.StoryIndexOf(side[0], side[1]);
        if (!element.flags.Has(ShearElementFlag::LocalAxes)) return story;
        for (int own : {side[1], side[0]}) {
            for (int other : opposite) {
                if (story == none_) story = finder_.StoryIndexOf(other, own);
            }
        }
        return story;
    }

    template <typename Member>
    Vec3 EndPoint(const Member& member, int end, const std::array<Float3, 2>& offsets) const {
        return Vec3(model_.nodes[member.nodes[end]].position) + offsets[end];
    }

    template <typename Member>
    void PlaceUpperEnd(Member& member) const {
        // Levels are compared without the end offsets; ends at the same level give the first end.
        const auto level = [&](int end) { return model_.nodes[member.nodes[end]].position[2]; };
        const ElementDataOf<Member> data = model_.elementData.Read(member);
        Place(member, EndPoint(member, level(kEnd2) > level(kEnd1) ? kEnd2 : kEnd1, EffectiveOffsets(member, data)));
    }

    template <typename Member>
    void Place(Member& member, const Vec3& point) const {
        // The member must already have a story, as `story` serves as an index here; callers test
        // the result of `Assign` first.
        const auto [x, y] = model_.stories[member.story].centre;
        member.planPosition = {static_cast<float>(point.x - x), static_cast<float>(point.y - y)};
    }

    const Model& model_;
    StoryFinder finder_;
    std::int32_t none_;
};

}  // namespace

void AssignMemberStories(Model& model) {
    ForEachMember(model, StoryAssigner(model));
}

}  // namespace kovra::kv1
