#pragma once

#include "formats/member_forces.h"
#include "kv2/elements/bending/member_springs.h"
#include "kv2/elements/member_end.h"

namespace kovra::kv2 {

/// The force and the moment with which a member's end must be held, in global components.
struct EndAction {
    Vec3 force;
    Vec3 moment;

    EndAction& operator+=(const EndAction& other) {
        force += other.force;
        moment += other.moment;
        return *this;
    }
};

/// One plane in which a beam or column bends: its statics, and all that lies in series with its flexural part.
///
///     end 1 ===== Kb, Ks ----- m1 ~~~~~~~~~~~~~~~ m2 ----- Kb, Ks ===== end 2
///           rigid        elastic   inner length Li   elastic       rigid
///                 |<---------------- clear length L ------------->|
///
/// The basic forces are the moments m1 and m2 at the end springs or end sections. Both turn the same way, about the
/// member's axis crossed with the direction of deflection, so the shear is Q = -(m1 + m2) / Li. The basic
/// deformations are the rotations that do work with them, and every flexibility here is in these terms.
class BendingPlane {
public:
    struct Layout {
        Vec3 memberAxis;
        Vec3 deflection;
        double clearLength = 0.0;
        double innerLength = 0.0;
        EndPair rigidZones;  ///< ratios to the clear length
        ElasticZoneRecord elasticZones{};
        FlexuralFactors connections{};
        bool hasLinearParts = false;  ///< elastic zones or connections
    };

    BendingPlane(const Layout& layout, const MemberSpring& shearSpring);

    double InnerLength() const { return innerLength_; }
    const Vec3& Deflection() const { return deflection_; }
    bool HasLinearParts() const { return hasLinearParts_; }
    /// Whether anything lies in series with the flexural part, so that a force which that part misses must be shared
    /// out anew.
    bool HasSeriesParts() const { return hasLinearParts_ || shearSpring_.IsPresent(); }

    Kinematics<2> Rotations(const MemberEnds& ends) const;

    double Shear(const EndPair& moments) const { return -moments.Sum() / innerLength_; }
    /// The end rotations that a slip across the member amounts to.
    double RotationOfSlip(double slip) const { return -slip / innerLength_; }
    EndAction ActionAt(int end, const EndPair& moments) const;
    /// The action of a moment and a shear that are given at the end itself.
    EndAction ActionAt(int end, const MomentAndShear& given) const;

    /// Of the elastic zones, the connections and the shear spring.
    SmallMatrix<2> SeriesFlexibility(StiffnessMode mode) const;
    double SeriesEnergy(const EndPair& moments) const;

    /// Drives the shear spring, if there is one, to the shear of the moments. True when it may have missed it.
    bool AdvanceShearSpring(const EndPair& moments, double axialForce) const {
        return shearSpring_.IsPresent() && shearSpring_.MoveToForce(Shear(moments), axialForce);
    }
    /// The rotations by which the shear spring would still have to give to carry the shear of the moments.
    EndPair ShearExcess(const EndPair& moments) const;

    /// The shears at the springs, and the shear and moment at mid-span.
    void TrackResults(const EndPair& moments, const InitialBending& initial, BendingResults& results,
                      MemberForceStage stage) const;

private:
    /// Slip over shear force. The spring's state holds the rigidity times L, and a shear strain over L.
    double SlipFlexibility(StiffnessMode mode) const {
        return clearLength_ * clearLength_ * shearSpring_.Flexibility(mode);
    }

    MemberSpring shearSpring_;
    double clearLength_;
    double innerLength_;
    bool hasLinearParts_;
    Vec3 deflection_;
    Vec3 bendingAxis_;
    EndPair elasticLengths_;
    EndPair arms_;  ///< from each end of the member to its spring
    SmallMatrix<2> linearFlexibility_;
};

/// The fixed-end moments at the springs.
inline EndPair SpringMoments(const InitialBending& initial) {
    return {initial.spring1.moment, initial.spring2.moment};
}

/// The flexibility of something that yields alike to both moments, as all that deforms in shear does.
inline SmallMatrix<2> Uniform(double flexibility) {
    return {flexibility, flexibility, flexibility, flexibility};
}

}  // namespace kovra::kv2
