#include "kv2/elements/bending/flexural_springs.h"

namespace kovra::kv2 {
namespace {

/// The bending flexibility, per unit of length, of a wedge of height 1.
SmallMatrix<2> Wedge(int end, double reach) {
    const SmallMatrix<3> weights = WedgeWeights(end, reach);
    return {weights(0, 0), weights(0, 1), weights(1, 0), weights(1, 1)};
}

/// The same for a flexibility of 1 all along.
constexpr SmallMatrix<2> kPrismatic{1.0 / 3.0, -1.0 / 6.0, -1.0 / 6.0, 1.0 / 3.0};

SmallMatrix<2> Diagonal(const EndPair& values) {
    return {values[kEnd1], 0.0, 0.0, values[kEnd2]};
}

}  // namespace

FlexuralSprings::FlexuralSprings(const std::array<MemberSpring, 2>& springs, SpringDefinition definition,
                                 bool shearRoller, double innerLength, WedgeReach reach)
    : springs_(springs), innerLength_(innerLength), definition_(definition), shearRoller_(shearRoller), reach_(reach) {}

EndPair FlexuralSprings::SpringFlexibilities(StiffnessMode mode) const {
    return {springs_[kEnd1].Flexibility(mode), springs_[kEnd2].Flexibility(mode)};
}

EndPair FlexuralSprings::InitialFlexibilities() const {
    return {1.0 / springs_[kEnd1].State().initialStiffness, 1.0 / springs_[kEnd2].State().initialStiffness};
}

/// The elastic member less the springs' initial flexibility. It vanishes under the moments that define the springs.
SmallMatrix<2> FlexuralSprings::ElasticRemainder() const {
    if (!HoldsBothEnds()) return {};
    const EndPair initial = InitialFlexibilities();
    if (definition_ == SpringDefinition::Symmetric) {
        return (-1.0 / 3.0) * SmallMatrix<2>{initial[kEnd1], initial.Mean(), initial.Mean(), initial[kEnd2]};
    }
    return {initial[kEnd1], -initial.Mean(), -initial.Mean(), initial[kEnd2]};
}

/// The sections' flexibility varies linearly from end to end or, where the moment changes its sign, from each end to
/// the elastic value at that point. Beside a pin it is that of the other end throughout.
SmallMatrix<2> FlexuralSprings::CurvatureFlexibility(StiffnessMode mode) const {
    return CurvatureFlexibility(SpringFlexibilities(mode));
}

SmallMatrix<2> FlexuralSprings::CurvatureFlexibility(const EndPair& ends) const {
    if (!HoldsBothEnds()) return innerLength_ * ends.Sum() * kPrismatic;

    const std::optional<EndPair> reaches = Contraflexure(Moments());
    if (!reaches || reach_ == WedgeReach::OtherEnd) {
        return innerLength_ * (ends[kEnd1] * Wedge(kEnd1, 1.0) + ends[kEnd2] * Wedge(kEnd2, 1.0));
    }
    const double elastic =
        2.0 / (double{springs_[kEnd1].State().initialStiffness} + springs_[kEnd2].State().initialStiffness);
    return innerLength_ * (elastic * kPrismatic + (ends[kEnd1] - elastic) * Wedge(kEnd1, (*reaches)[kEnd1]) +
                           (ends[kEnd2] - elastic) * Wedge(kEnd2, (*reaches)[kEnd2]));
}

SmallMatrix<2> FlexuralSprings::Flexibility(StiffnessMode mode) const {
    if (definition_ == SpringDefinition::Curvature) return CurvatureFlexibility(mode);
    return Diagonal(SpringFlexibilities(mode)) + ElasticRemainder();
}

/// The rotation of one end against the other under a uniform moment, by the mean stiffness of the two springs.
double FlexuralSprings::RollerFlexibility(StiffnessMode mode) const {
    const EndPair ends = SpringFlexibilities(mode);
    const double ofMeanStiffness = 2.0 / (1.0 / ends[kEnd1] + 1.0 / ends[kEnd2]);
    return definition_ == SpringDefinition::Curvature ? innerLength_ * ofMeanStiffness : ofMeanStiffness;
}

SmallMatrix<2> FlexuralSprings::Stiffness(const BendingPlane& plane, StiffnessMode mode) const {
    const SmallMatrix<2> series = plane.SeriesFlexibility(mode);
    if (!shearRoller_) {
        return InverseOn(Flexibility(mode) + series, {springs_[kEnd1].IsPresent(), springs_[kEnd2].IsPresent()});
    }
    if (!HoldsBothEnds()) return {};
    // Only m1 = -m2 can act, and the same moment passes through each connection and zone in series with the springs.
    const double flexibility = RollerFlexibility(mode) + series(0, 0) - 2.0 * series(0, 1) + series(1, 1);
    return (1.0 / flexibility) * SmallMatrix<2>{1.0, -1.0, -1.0, 1.0};
}

bool FlexuralSprings::Advance(const EndPair& momentIncrements, double axialForce) const {
    bool missed = false;
    if (springs_[kEnd1].IsPresent()) missed |= springs_[kEnd1].AddForce(-momentIncrements[kEnd1], axialForce);
    if (springs_[kEnd2].IsPresent()) missed |= springs_[kEnd2].AddForce(momentIncrements[kEnd2], axialForce);
    return missed;
}

EndPair FlexuralSprings::Excess(const EndPair& moments) const {
    constexpr StiffnessMode kTangent = StiffnessMode::Tangent;
    const EndPair missing = AtHeldEnds(moments - Moments());
    if (shearRoller_) return HoldsBothEnds() ? RollerFlexibility(kTangent) / 2.0 * missing : EndPair();
    if (definition_ == SpringDefinition::Curvature) return CurvatureFlexibility(kTangent) * missing;
    return Diagonal(SpringFlexibilities(kTangent)) * missing;
}

double FlexuralSprings::Energy() const {
    if (definition_ == SpringDefinition::Curvature) return CurvatureEnergy();
    const double ofSprings = springs_[kEnd1].Energy() + springs_[kEnd2].Energy();
    if (shearRoller_) return ofSprings / 2.0 + RollerRemainder();
    return ofSprings + HalfQuadraticForm<2>(ElasticRemainder(), Moments());
}

/// The end sections hold energy per length, and only they are known. What they hold elastically is counted as the
/// member's own elastic flexibility spreads it, so that an elastic member holds the work of its end moments: under a
/// moment that falls linearly to 0 that is a third of the length times the end's value, not a half. What they hold
/// beyond it, the work of their inelastic curvature, is spread over half the length from each end.
double FlexuralSprings::CurvatureEnergy() const {
    EndPair elastic;
    double inelastic = 0.0;
    for (int end : kBothEnds) {
        const MemberSpring& spring = springs_[end];
        if (!spring.IsPresent()) continue;
        elastic[end] = 1.0 / spring.State().initialStiffness;
        inelastic += spring.Energy() - spring.Force() * spring.Force() * elastic[end] / 2.0;
    }
    return HalfQuadraticForm<2>(CurvatureFlexibility(elastic), Moments()) + innerLength_ * inelastic / 2.0;
}

/// The roller turns by the mean stiffness of its springs, but their energies hold the mean of their flexibilities:
/// m²/2 · (2/(k01 + k02) − (1/k01 + 1/k02)/2), with m the moment that both carry. It is 0 for equal springs.
double FlexuralSprings::RollerRemainder() const {
    if (!HoldsBothEnds()) return 0.0;
    const double moment = (springs_[kEnd1].Force() + springs_[kEnd2].Force()) / 2.0;
    const double ofMeanStiffness =
        2.0 / (double{springs_[kEnd1].State().initialStiffness} + springs_[kEnd2].State().initialStiffness);
    return moment * moment / 2.0 * (ofMeanStiffness - InitialFlexibilities().Mean());
}

}  // namespace kovra::kv2
