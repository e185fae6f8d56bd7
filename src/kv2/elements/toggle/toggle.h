#pragma once

#include <optional>

#include "formats/hd/device_blocks.h"
#include "kv2/elements/damper/damper_unit.h"

namespace kovra::kv2 {

/// A brace that enlarges the motion of its damper. Arm 1 from point 1, the damper from point 2 and arm 2 from point 3
/// meet at a pivot without mass, all in one vertical plane; forces are positive in compression.
///
/// The pivot has no DOF. Every update finds its motion from its equilibrium, and the forces on the three points become
/// loads of the following step.
class Toggle {
public:
    Toggle(const ElementContext& context, ToggleRecord& record);

    const ToggleRecord& Record() const { return record_; }

    void UpdateStates(const StepClock& clock);
    /// Also lets the directions follow the motion so far.
    void AddStepDamperForces(NodalForces& loads);
    void UpdateExtremes();
    /// Adds the step's work of the dashpot and returns the whole energy.
    double AccumulateEnergy();

    /// The restoring force at the upper floor.
    Vec3 UpperForce() const;
    double PDeltaCoefficient() const;

private:
    static constexpr std::size_t kArm1 = 0, kDamper = 1, kArm2 = 2, kJoint = 3;
    /// A value for each of these components.
    using Components = SmallVector<4>;
    /// Horizontal and vertical, for each of the three points.
    using PointValues = SmallVector<6>;

    /// A component deforms by  inner·(pivot's motion, joint rotation) - outward·(motion of its point).
    struct Row {
        SmallVector<3> inner;
        std::size_t point;
        SmallVector<2> outward;
    };

    /// The motions summed over the run, as `ToggleMotions` holds them.
    using Motions = std::array<double, std::tuple_size_v<ToggleMotions>>;
    /// Where the mechanism stands: the vectors from the pivot to points 1 and 3, from the damper's tip to point 2,
    /// and from the pivot to the tip.
    struct Shape {
        Vec3 arm1;
        Vec3 damper;
        Vec3 arm2;
        Vec3 lever;
    };

    /// The unit directions of the arms and the damper, outwards from the pivot and the tip, and the lever.
    struct Frame {
        Vec3 arm1;
        Vec3 damper;
        Vec3 arm2;
        Vec3 lever;
    };

    /// The components' deformations for a motion of the pivot and a rotation of the joint, and how they change with
    /// that motion and rotation.
    struct Trial {
        Components deformations;
        std::array<SmallVector<3>, 4> gradients;
        /// Of the arms and the damper, from the pivot and the tip to their points.
        Components lengths;
    };

    Frame StoredFrame() const;
    /// The frame of the mechanism as it has moved so far.
    Frame FollowedFrame() const;
    std::array<Row, 4> Rows(const Frame& frame) const;
    Shape ShapeAfter(const Motions& motions) const;
    /// The pivot's motion and the joint's rotation that balance the pivot, and the deformations that they give.
    SmallVector<3> BalanceLinearly(const PointValues& motions, const std::array<ForceLine, 4>& lines,
                                   Components& deformations) const;
    std::optional<SmallVector<3>> BalanceOnTheGeometry(const PointValues& motions,
                                                       const std::array<ForceLine, 4>& lines,
                                                       Components& deformations) const;
    Trial Try(const PointValues& motions, const SmallVector<3>& inner) const;
    static void AddTensionAcross(const Trial& trial, const std::array<ForceLine, 4>& lines, SmallMatrix<3>& stiffness);
    Components Forces() const;
    /// The forces that the structure has been given as loads so far.
    Components AppliedForces() const;
    /// What component forces exert on the points, with the current directions.
    PointValues Loads(const Components& forces) const;
    /// What the toggle exerts on the floor of point 1.
    SmallVector<2> LoadOnFirstFloor() const;
    void FollowGeometry();

    const ElementContext& context_;
    ToggleRecord& record_;
    ToggleBlock& block_;
    MemberSpring arm1_;
    MemberSpring arm2_;
    MemberSpring joint_;
    DamperUnit damper_;
    Kinematics<6> points_;
};

}  // namespace kovra::kv2
