#pragma once

#include <array>

#include "kv2/elements/bending/member_springs.h"
#include "kv2/elements/member_end.h"

namespace kovra::kv2 {

/// A quadrilateral that works in its own plane, on the translations of its corners. Each of its two pairs of springs
/// joins two opposite sides, taken as rigid bars, at one point inside it: a shear spring along the sides and perhaps an
/// axial spring across them. The x pair joins base and top, the z pair the left and the right side.
class ShearElement {
public:
    /// What a unit force of a spring amounts to at each corner.
    using CornerVectors = std::array<Vec3, 4>;

    /// The context must outlive the element.
    ShearElement(const ElementContext& context, const ShearElementRecord& element, const float& initialForce);

    void Form(StiffnessMode mode) const;
    void Update() const;
    void AddInitialForceStiffness(double factor) const;
    void AddForces(NodalForces& forces) const;

    /// The restoring force at a corner.
    Vec3 CornerForce(int corner) const;
    /// The same for the deformations that the run's increment would cause, with the springs' secants.
    Vec3 PatternForce(int corner) const;
    /// -N/h of one pair's axial spring.
    double PDeltaCoefficient(int pair) const;

    /// The moments on the sides that each pair joins, with the members along the other two sides, and the rotations of
    /// those sides.
    void TrackResults(MemberForceStage stage) const;

    const ShearElementRecord& record;

private:
    struct Spring {
        MemberSpring component;
        CornerVectors atCorners;
        Gradient deformation;
    };

    struct Pair {
        Spring shear;
        Spring axial;
        /// Of the two sides that the pair joins, each times its distance from the springs.
        std::array<Gradient, 2> sideTurns;
    };

    Pair MakePair(int pair) const;
    Gradient GradientOf(const CornerVectors& atCorners) const;
    void AddShearStiffness(const Pair& pair, double stiffness) const;
    void AddAxialStiffness(const Pair& pair, double stiffness, double dampingCoefficient) const;
    /// Returns the force that the tangent predicts for the spring.
    double UpdateAxialSpring(int pair) const;
    double BoundaryForce(int side) const;

    const ElementContext& context_;
    const float& initialForce_;
    Axes axes_;
    std::array<Pair, 2> pairs_;
};

}  // namespace kovra::kv2
