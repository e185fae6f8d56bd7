#pragma once

#include <array>
#include <optional>
#include <span>

#include "kv2/elements/bending/bending_plane.h"

namespace kovra::kv2 {

/// The basic forces of a beam or column. Axial force and torque differ between the ends under a load along it.
struct FrameForces {
    std::array<EndPair, 2> moments{};  ///< by plane
    EndPair axial{};
    EndPair torsion{};
};

/// What the loads across a member do while its ends are held.
struct SpanLoads {
    std::span<const InitialBending> bending{};  ///< by plane; empty without loads
    std::array<Vec3, 2> endForces{};            ///< of the loads that no plane takes
};

/// The kinematics and statics that beams and columns share: a straight line between two member ends that shortens,
/// twists and bends in plane x, or in planes x and y.
class FrameLine {
public:
    static constexpr std::size_t kRowCount = ColumnBasicStiffness::kSize;
    static constexpr int kAxialRow = ColumnBasicStiffness::kAxial;
    static constexpr int RowOf(int plane, int end) { return ColumnBasicStiffness::RotationIndex(plane, end); }

    FrameLine(const MemberEnds& ends, const Vec3& axis, const BendingPlane& planeX,
              const std::optional<BendingPlane>& planeY = std::nullopt);

    const MemberEnds& Ends() const { return ends_; }
    const BendingPlane& Plane(int plane) const { return *planes_[plane]; }

    /// The end rotations of both planes, and the shortening.
    const Kinematics<kRowCount>& Rows() const { return rows_; }
    std::span<const Gradient> Rotations(int plane) const { return std::span(rows_).subspan(RowOf(plane, kEnd1), 2); }
    const Gradient& Shortening() const { return rows_[kAxialRow]; }
    const Gradient& Twist() const { return twist_; }

    /// Adds the nodal forces that hold the member in this state.
    void AddForces(NodalForces& nodal, const FrameForces& forces, const SpanLoads& loads = {}) const;

    int UpperEnd() const { return axis_.z >= 0.0 ? kEnd2 : kEnd1; }
    EndAction ActionAt(int end, const FrameForces& forces, const SpanLoads& loads = {}) const;

    Vec3 Middle() const { return MiddleOf(ends_); }
    /// The vertical compression at mid-span.
    double CarriedWeight(const FrameForces& forces, const SpanLoads& loads) const;
    /// Of the force that passes through the whole member, without the loads along it.
    double PDeltaCoefficient(const FrameForces& forces, const SpanLoads& loads) const;

private:
    template <typename Visit>
    void ForEachPlane(Visit visit) const {
        for (int plane : kBothPlanes) {
            if (planes_[plane]) visit(plane, *planes_[plane]);
        }
    }
    EndAction FixedEndAction(int end, const SpanLoads& loads) const;
    /// The force at end 1 of the mean axial force and of the shears that the ends' motion has caused.
    Vec3 ThroughForce(const FrameForces& forces, const SpanLoads& loads) const;

    Kinematics<kRowCount> rows_;
    Gradient twist_;
    std::array<std::optional<BendingPlane>, 2> planes_;
    MemberEnds ends_;
    Vec3 axis_;
};

/// Advances the torsion spring of a beam or column by the twist under the run's increment, with the initial torque in
/// the first iteration, and adds the change of its stiffness.
void AdvanceTorsion(const ElementContext& context, const FrameLine& line, const SeriesSpring& torsion,
                    const EndPair& initialTorque, double axialForce, const StiffnessOptions& options);

}  // namespace kovra::kv2
