/*
 * Decides which active members take part in the P-Delta effect, flags them, counts them in the
 * model header and passes their nodes' equations on for tracking. The pass first resets the header
 * values, then hands each active member to the Mark overload for its type. An overload applies the
 * tests that suit its type, such as axial stiffness, spanning a story and a steep axis. Members
 * that pass go to Add, which does the writing.
 */
#include <cmath>

#include "formats/member_kinds.h"
#include "kv1/dofs/p_delta_equation.h"
#include "kv1/members/member_stages.h"
#include "kv1/structure/story_finder.h"

namespace kovra::kv1 {
namespace {

/// A member whose axis has a smaller Z component carries too little of the weight above.
constexpr float kMinSteepness = 0.25F;

// The sign is dropped because an axis may point up or down: -0.3 passes, 0.2 does not, and exactly
// 0.25 does.
bool IsSteep(float steepness) {
    return std::abs(steepness) >= kMinSteepness;
}

class PDeltaMarker {
public:
    explicit PDeltaMarker(Model& model) : model_(model), stories_(model) {}

    void Mark(BeamRecord& beam) {
        if (beam.flags.Has(BeamFlag::Axial) && StandsInStory(beam)) Add(beam.extraFlags, BeamExtraFlag::PDelta, beam);
    }

    void Mark(ColumnRecord& column) {
        if (!column.flags.HasAny(ColumnFlag::AxialStiffness) || !StandsInStory(column)) return;
        Add(column.extraFlags, ColumnExtraFlag::PDelta, column);
    }

    void Mark(WallRecord& wall) {
        // The left side stands for the whole wall; the right side is not tested.
        if (Spans(wall, kLowerLeft, kUpperLeft)) Add(wall.flags, WallFlag::PDelta, wall);
    }

    /// The axial spring of the x pair runs along the left and right sides, that of the z pair along base and top.
    void Mark(ShearElementRecord& element) {
        if (!element.flags.HasAny(ShearElementFlag::Upright)) return;
        const ShearElementAxes axes = model_.elementData.Read(element).localAxes;
        for (int pair : kBothPairs) {
            const auto spans = [&](int side) {
                const auto [from, to] = kShearElementSides[side].corners;
                return Spans(element, from, to);
            };
            // One side that spans a story is enough, so the two sides are joined by "or".
            const bool inStory =
                pair == kPairX ? spans(kSideLeft) || spans(kSideRight) : spans(kSideTop) || spans(kSideBase);
            // The x pair's axial spring acts along local z and the z pair's along local x, hence
            // the crossed choice. An element without the LocalAxes flag skips the steepness test.
            const Float3& axis = pair == kPairX ? axes.z : axes.x;
            const bool steep = !element.flags.Has(ShearElementFlag::LocalAxes) || IsSteep(axis[2]);
            if (element.flags.Has(AxialSpringFlag(pair)) && inStory && steep)
                Add(element.flags, PDeltaFlag(pair), element);
        }
    }

    void Mark(LinkRecord& link) {
        if (std::abs(link.axisVector[2]) > kMinSteepness && Spans(link)) Add(link.flags, LinkFlag::PDelta, link);
    }

    template <DeviceRecord Device>
    void Mark(Device& device) {
        using enum DeviceFlag;
        // These devices are left out before their two nodes are compared or their direction is
        // read.
        if (device.flags.HasAny({SubElement, MultiDirection, OneNode, AboutLine, AcrossLine})) return;
        if (device.flags.HasAny(Translations) && IsSteep(Steepness(device)) && Spans(device)) {
            Add(device.flags, PDelta, device);
        }
    }

    void Mark(IsolatorRecord& isolator) {
        // A one-node isolator has no second node to span a story with, so it qualifies without
        // that test.
        if (isolator.flags.Has(IsolatorFlag::OneNode) || Spans(isolator)) {
            Add(isolator.flags, IsolatorFlag::PDelta, isolator);
        }
    }

    void Mark(ToggleRecord& toggle) {
        if (Spans(toggle)) Add(toggle.flags, ToggleFlag::PDelta, toggle);
    }

    // The pass calls Mark on members of whatever type it visits, so cables and panels need an
    // overload too, though they are not marked.
    void Mark(MemberOfKind<CableRecord, PanelRecord> auto&) {}

private:
    template <MemberRecord Member>
    bool Spans(const Member& member, int from = kEnd1, int to = kEnd2) const {
        return stories_.SpansStory(member.nodes[from], member.nodes[to]);
    }

    template <MemberOfKind<BeamRecord, ColumnRecord> Member>
    bool StandsInStory(const Member& member) const {
        if (!member.flags.Has(Member::Flag::AlongZ) || !Spans(member)) return false;
        return !member.flags.Has(Member::Flag::LocalAxes) ||
               IsSteep(model_.elementData.Read(member).localAxes.Steepness());
    }

    // The Z component of the device's direction. A line direction takes precedence, then an axis
    // of the device's coordinate system; in system 0 a TZ device gives 1 and the others 0, which
    // fails the test.
    template <DeviceRecord Device>
    float Steepness(const Device& device) const {
        const DeviceData data = model_.elementData.Read(device);
        if (device.flags.Has(DeviceFlag::AlongLine)) return data.direction[2];
        if (data.coordSystem != 0) return model_.coordSystems[data.coordSystem].axes[DeviceSystemAxis(device.flags)][2];
        return device.flags.Has(DeviceFlag::TZ) ? 1 : 0;
    }

    template <typename Word, typename Flag, MemberRecord Member>
    void Add(Word& flags, Flag mark, const Member& member) {
        // The flag word comes as its own argument because beams and columns keep the mark in
        // extraFlags, the other types in flags.
        flags.Set(mark);
        ++model_.header.pDeltaMemberCount;
        for (std::int32_t node : member.nodes) {
            if (model_.header.DeformsInX()) Track(model_.nodes[node], Dof::TX);
            if (model_.header.DeformsInY()) Track(model_.nodes[node], Dof::TY);
        }
    }

    /// A node on an inclined roller moves in a global direction that has no number.
    void Track(const NodeRecord& node, Dof direction) {
        TrackFirstPDeltaEquation(model_, node.dofNumbers[direction]);
        for (Dof dof : kTranslations) {
            if (node.translationSystem == 0 || !node.dofWord.FreeOrPrescribed().Has(dof)) continue;
            TrackFirstPDeltaEquation(model_, node.LocalEquation(dof));
        }
    }

    Model& model_;
    StoryFinder stories_;
};

}  // namespace

void MarkPDeltaMembers(Model& model) {
    // Add only increments the count, so it must start from 0. When no member is marked, the first
    // equation stays at equationCount, one past the last zero-based equation.
    model.header.pDeltaMemberCount = 0;
    model.header.firstPDeltaEquation = model.header.equationCount;
    PDeltaMarker marker(model);
    ForEachMember(model, [&](auto& member) {
        if (IsActive(member)) marker.Mark(member);
    });
}

}  // namespace kovra::kv1
