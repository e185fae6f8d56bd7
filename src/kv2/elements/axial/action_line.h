#pragma once

#include <array>

#include "kv2/elements/element_context.h"
#include "kv2/elements/member_end.h"

namespace kovra::kv2 {

/// What a unit force of an element amounts to at its ends. With t and θ the motion of an end, the deformation is
///     δ = force·(t1 - t2) + moments[0]·θ1 + moments[1]·θ2.
struct LineAxis {
    Vec3 force{};
    std::array<Vec3, 2> moments{};
    bool oblique = false;  ///< given by a vector, not as one global component
};

/// The one deformation of a link, spring or damper between two ends, or between end 1 and the ground.
class ActionLine {
public:
    ActionLine(const ElementContext& context, const MemberEnds& ends, const LineAxis& axis, bool grounded = false);

    const Gradient& Deformation() const { return deformation_; }
    /// The part of `Deformation` that one end contributes.
    const Gradient& AtEnd(int end) const { return atEnd_[end]; }
    const MemberEnds& Ends() const { return ends_; }
    Vec3 Middle() const { return MiddleOf(ends_); }
    bool IsGrounded() const { return grounded_; }

    /// End 2 when both lie level.
    int UpperEnd() const;
    /// The restoring force at the upper end, which is the element's share of a story's forces.
    Vec3 UpperForce(double force) const;
    /// The restoring moment about Z that goes with `UpperForce` when that is taken to act at `Middle`.
    double UpperTorsion(double force) const;
    /// -N/h, with N the vertical part of the force and h the height between the nodes.
    double PDeltaCoefficient(double force) const;

    void AddStiffness(double stiffness, double dampingCoefficient = 0.0) const;
    /// Marks the components in which the element acts, at both nodes.
    void Mark(DofFlag mark) const;

private:
    SkylineAssembler* assembler_;
    MemberEnds ends_;
    LineAxis axis_;
    bool grounded_;
    std::array<Gradient, 2> atEnd_;
    Gradient deformation_;
    DofSet assembled_ = kAllComponents;
    DofSet marked_;
};

/// The ends of a spring or damper on their rigid arms.
MemberEnds EndsOfDevice(const ElementContext& context, const std::array<std::int32_t, 2>& nodes,
                        const DeviceData& data);

/// The line of a spring or of a damper that acts in one direction. `scale` enlarges its deformation.
ActionLine LineOfDevice(const ElementContext& context, DeviceFlags flags, const std::array<std::int32_t, 2>& nodes,
                        const DeviceData& data, double scale = 1.0);

}  // namespace kovra::kv2
