/*
 * Converts between the motions and forces at a member's ends and the two basic moments at its
 * springs, and gathers the flexibility in series with them. `Rotations` and `ActionAt` share the
 * same arms and signs and must change together, or forces and stiffness no longer agree.
 */
#include "kv2/elements/bending/bending_plane.h"

namespace kovra::kv2 {
namespace {

/// The connections lie at the ends of the clear length, where the moments are M = G·m: m plus the zone's length
/// times (m1 + m2) / Li.
SmallMatrix<2> LinearFlexibility(const BendingPlane::Layout& layout) {
    const ElasticZoneRecord& zones = layout.elasticZones;
    const FlexuralFactors& connections = layout.connections;
    const double innerLength = layout.innerLength;
    const EndPair growth = (1.0 / innerLength) * EndPair(zones.lengths);
    // With zones of 0.5 and 0, Li = 5 and m = (10, 10), the first row gives M1 = 1.1·10 + 0.1·10 =
    // 12.
    const SmallMatrix<2> g{1.0 + growth[kEnd1], growth[kEnd1], growth[kEnd2], 1.0 + growth[kEnd2]};
    const SmallMatrix<2> ofRotation{connections.bending[kEnd1], 0.0, 0.0, connections.bending[kEnd2]};
    const SmallMatrix<2> ofZones{zones.endFlexibilities[kEnd1], zones.couplingFlexibility, zones.couplingFlexibility,
                                 zones.endFlexibilities[kEnd2]};
    // The transpose brings the connections' rotations back to those that do work with m.
    return ofZones + Transposed(g) * ofRotation * g +
           Uniform(connections.shearFlexibility / (innerLength * innerLength));
}

}  // namespace

BendingPlane::BendingPlane(const Layout& layout, const MemberSpring& shearSpring)
    : shearSpring_(shearSpring),
      clearLength_(layout.clearLength),
      innerLength_(layout.innerLength),
      hasLinearParts_(layout.hasLinearParts),
      deflection_(layout.deflection),
      bendingAxis_(CrossProduct(layout.memberAxis, layout.deflection)),
      elasticLengths_(layout.elasticZones.lengths),
      arms_(layout.clearLength * layout.rigidZones + elasticLengths_),
      linearFlexibility_(LinearFlexibility(layout)) {}

Kinematics<2> BendingPlane::Rotations(const MemberEnds& ends) const {
    const Gradient turn1 = ends[kEnd1].Rotation(bendingAxis_);
    const Gradient turn2 = ends[kEnd2].Rotation(bendingAxis_);
    // Minus the rotation of the chord between the two springs, were the arms that lead to them rigid.
    const Gradient chord =
        (RelativeTranslation(ends, deflection_) + arms_[kEnd1] * turn1 + arms_[kEnd2] * turn2) / innerLength_;
    // A rigid turn of the whole member must cancel: a turn of 0.01 meets a chord term of -0.01.
    return {turn1 + chord, turn2 + chord};
}

EndAction BendingPlane::ActionAt(int end, const EndPair& moments) const {
    const double shear = Shear(moments);
    // Moments of 10 and 10 over Li = 5 give a shear of -4, so an arm of 0.5 raises the end moment
    // to 12.
    return {(end == kEnd1 ? -shear : shear) * deflection_, (moments[end] - arms_[end] * shear) * bendingAxis_};
}

EndAction BendingPlane::ActionAt(int end, const MomentAndShear& given) const {
    return {(end == kEnd1 ? -given.shear : given.shear) * deflection_, given.moment * bendingAxis_};
}

SmallMatrix<2> BendingPlane::SeriesFlexibility(StiffnessMode mode) const {
    return linearFlexibility_ + Uniform(SlipFlexibility(mode) / (innerLength_ * innerLength_));
}

double BendingPlane::SeriesEnergy(const EndPair& moments) const {
    // The spring's deformation is strain over L while the slip is strain times L, hence the factor
    // L².
    return HalfQuadraticForm<2>(linearFlexibility_, moments) + clearLength_ * clearLength_ * shearSpring_.Energy();
}

EndPair BendingPlane::ShearExcess(const EndPair& moments) const {
    const double missing = Shear(moments) - shearSpring_.Force();
    return EndPair::Both(RotationOfSlip(SlipFlexibility(StiffnessMode::Tangent) * missing));
}

void BendingPlane::TrackResults(const EndPair& moments, const InitialBending& initial, BendingResults& results,
                                MemberForceStage stage) const {
    const EndPair ofMotion = moments - SpringMoments(initial);
    const double shear = Shear(ofMotion);
    // Carried out to the clear ends, because with unequal zones the middle of the inner length is
    // not mid-span.
    const EndPair atClearEnds = ofMotion - shear * elasticLengths_;
    for (int end : kBothEnds) Track(results.endShear[end], initial.AtSpring(end).shear + shear, stage);
    Track(results.middleShear, initial.middle.shear + shear, stage);
    // Both moments turn the same way, so equal ones cancel at mid-span, while 12 and 8 leave 2.
    Track(results.middleMoment, initial.middle.moment + atClearEnds.HalfDifference(), stage);
}

}  // namespace kovra::kv2
