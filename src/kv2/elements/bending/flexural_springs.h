#pragma once

#include <array>

#include "kv2/elements/bending/bending_plane.h"
#include "kv2/elements/bending/flexibility_wedge.h"

namespace kovra::kv2 {

/// What the deformation of an end spring stands for.
enum class SpringDefinition {
    Antisymmetric,  ///< the end rotation under equal moments, so k0 = 6EI/Li; with one end pinned, 3EI/Li
    Symmetric,      ///< the end rotation under opposite moments: k0 = 2EI/Li
    Curvature,      ///< the curvature of the end section: k0 = EI
};

/// The flexural part of one bending plane as two uniaxial springs, which are driven by the moments that the
/// member's stiffness predicts. An end without a spring is pinned.
///
/// A spring's force is the bending moment of its section: -m1 at end 1 and +m2 at end 2.
class FlexuralSprings {
public:
    FlexuralSprings() = default;
    /// With a shear roller the moment is uniform, and each spring stands for the whole length: k0 = EI/Li.
    FlexuralSprings(const std::array<MemberSpring, 2>& springs, SpringDefinition definition, bool shearRoller,
                    double innerLength, WedgeReach reach = WedgeReach::Contraflexure);

    /// The moments m that the springs carry.
    EndPair Moments() const { return {-springs_[kEnd1].Force(), springs_[kEnd2].Force()}; }
    /// The values with 0 at a pinned end.
    EndPair AtHeldEnds(const EndPair& values) const {
        return values.AtHeld({springs_[kEnd1].IsPresent(), springs_[kEnd2].IsPresent()});
    }

    /// Of the inner length alone. It has no meaning at a pinned end, or with a shear roller.
    SmallMatrix<2> Flexibility(StiffnessMode mode) const;
    /// Of the springs in series with the rest of their plane.
    SmallMatrix<2> Stiffness(const BendingPlane& plane, StiffnessMode mode) const;

    /// True when a spring may have missed its moment.
    bool Advance(const EndPair& momentIncrements, double axialForce) const;
    /// The rotations by which the springs would still have to give to carry the moments.
    EndPair Excess(const EndPair& moments) const;

    double Energy() const;

private:
    bool HoldsBothEnds() const { return springs_[kEnd1].IsPresent() && springs_[kEnd2].IsPresent(); }
    EndPair SpringFlexibilities(StiffnessMode mode) const;
    EndPair InitialFlexibilities() const;
    SmallMatrix<2> ElasticRemainder() const;
    SmallMatrix<2> CurvatureFlexibility(StiffnessMode mode) const;
    /// With `ends` the flexibilities of the two end sections.
    SmallMatrix<2> CurvatureFlexibility(const EndPair& ends) const;
    double CurvatureEnergy() const;
    double RollerFlexibility(StiffnessMode mode) const;
    double RollerRemainder() const;

    std::array<MemberSpring, 2> springs_;
    double innerLength_ = 0.0;
    SpringDefinition definition_ = SpringDefinition::Antisymmetric;
    bool shearRoller_ = false;
    WedgeReach reach_ = WedgeReach::Contraflexure;
};

}  // namespace kovra::kv2
