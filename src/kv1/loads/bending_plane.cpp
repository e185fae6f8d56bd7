#include "kv1/loads/bending_plane.h"

#include "kv1/loads/load_vector.h"

namespace kovra::kv1 {
namespace {

/// A load that stands at a face, but for the rounding of the stored lengths, belongs to the rigid zone.
constexpr double kAtFace = 1e-6;

}  // namespace

void BendingPlane::AddLoad(const SpanLoad& load, double factor) {
    const double face1 = span_.rigidZones[kEnd1];
    const double face2 = face1 + span_.clearLength;
    const std::array breaks{face1, face1 + span_.elasticZones[kEnd1], (face1 + face2) / 2,
                            face2 - span_.elasticZones[kEnd2], face2};
    for (const auto& [at, force] : load.AsForces(breaks)) AddForce(at, factor * force);
}

void BendingPlane::AddForce(double at, double force) {
    const double length = span_.clearLength;
    const double xi = Relative(at);
    const double eta = 1 - xi;
    if (xi < kAtFace) {
        ends_[kEnd1].shear += force;
        ends_[kEnd1].moment -= at * force;
        return;
    }
    if (eta < kAtFace) {
        ends_[kEnd2].shear -= force;
        ends_[kEnd2].moment += (eta * length + span_.rigidZones[kEnd2]) * force;
        return;
    }
    hingeTerms_[kEnd1] -= std::max(span_.elasticZones[kEnd1] - xi * length, 0.0) * force;
    hingeTerms_[kEnd2] += std::max(span_.elasticZones[kEnd2] - eta * length, 0.0) * force;

    const double phi = span_.shearRatio;
    const double moment1 = -force * length * xi * eta * (eta + phi / 2) / (1 + phi);
    const double moment2 = force * length * xi * eta * (xi + phi / 2) / (1 + phi);
    const double shear1 = eta * force - (moment1 + moment2) / length;
    AddAtFaces({moment1, shear1}, {moment2, shear1 - force});
    AddAtMiddle(xi, {moment1, shear1}, {moment2, shear1 - force});
}

void BendingPlane::AddCouple(double at, double couple) {
    const double length = span_.clearLength;
    const double xi = Relative(at);
    const double eta = 1 - xi;
    if (xi < kAtFace || eta < kAtFace) {
        ends_[xi < kAtFace ? kEnd1 : kEnd2].moment -= couple;
        return;
    }
    if (xi * length < span_.elasticZones[kEnd1]) hingeTerms_[kEnd1] += couple;
    if (eta * length < span_.elasticZones[kEnd2]) hingeTerms_[kEnd2] += couple;

    const double phi = span_.shearRatio;
    const double moment1 = couple * eta * (2 * xi - eta - phi) / (1 + phi);
    const double moment2 = couple * xi * (2 * eta - xi - phi) / (1 + phi);
    const double shear = -(moment1 + couple + moment2) / length;
    AddAtFaces({moment1, shear}, {moment2, shear});
    AddAtMiddle(xi, {moment1, shear}, {moment2, shear});
}

void BendingPlane::AddEndForces(const PlaneEndLoad& forces) {
    AddAtFaces({forces.m1, forces.q1}, {forces.m2, forces.q2});
    middle_.moment += forces.m0;
    middle_.shear += forces.q0;
}

/// The slope-deflection equations: M1 = EI/ℓ · ((4 + φ) θ1 + (2 - φ) θ2 - 6 ψ) / (1 + φ), and likewise M2.
void BendingPlane::AddEndDeformations(const PlaneEndLoad& deformations) {
    const double phi = span_.shearRatio;
    const double chord = (double{deformations.q1} + deformations.q2) / span_.clearLength;
    const auto moment = [&](int end, double near, double far) {
        return span_.rigidity[end] / span_.clearLength * ((4 + phi) * near + (2 - phi) * far - 6 * chord) / (1 + phi);
    };
    AddFaceMoments(
        {-moment(kEnd1, deformations.m1, deformations.m2), -moment(kEnd2, deformations.m2, deformations.m1)});
}

void BendingPlane::AddThroughShear(double shear, int freeEnd) {
    const double toFace1 = freeEnd == kEnd1 ? span_.rigidZones[kEnd1] : -span_.clearLength - span_.rigidZones[kEnd2];
    AddFaceMoments({shear * toFace1, -shear * (toFace1 + span_.clearLength)});
}

void BendingPlane::AddAtFaces(const Forces& face1, const Forces& face2) {
    for (int end : kBothEnds) {
        const Forces& added = end == kEnd1 ? face1 : face2;
        faces_[end].moment += added.moment;
        faces_[end].shear += added.shear;
        ends_[end].moment += added.moment - span_.rigidZones[end] * added.shear;
        ends_[end].shear += added.shear;
    }
}

/// The middle is reached from the face on the side away from the load, which stands at `position`.
void BendingPlane::AddAtMiddle(double position, const Forces& face1, const Forces& face2) {
    const bool fromFace1 = position >= 0.5;
    const Forces& face = fromFace1 ? face1 : face2;
    middle_.shear += face.shear;
    middle_.moment += (fromFace1 ? 1 : -1) * (face.moment + face.shear * span_.clearLength / 2);
}

/// Moments at the faces, with the constant shear that balances them.
void BendingPlane::AddFaceMoments(const MomentPair& moments) {
    const double shear = -(moments[kEnd1] + moments[kEnd2]) / span_.clearLength;
    AddAtFaces({moments[kEnd1], shear}, {moments[kEnd2], shear});
    middle_.shear += shear;
    middle_.moment += (moments[kEnd1] - moments[kEnd2]) / 2;
}

double BendingPlane::HingeMoment(int end) const {
    return faces_[end].moment + span_.elasticZones[end] * faces_[end].shear + hingeTerms_[end];
}

void BendingPlane::ReleasePinsAndRollers() {
    const auto [pinned1, pinned2] = span_.pinned;
    if (pinned1 && pinned2) return AddFaceMoments({-faces_[kEnd1].moment, -faces_[kEnd2].moment});

    // A roller's shear is taken by the two faces alike, or so that the pin stays free of moment.
    MomentPair rollerShares{0.5, 0.5};
    if (pinned1 || pinned2) {
        // A kink at s·ℓ from a face puts moments in the ratio (4 + φ - 6s) : (2 - φ - 6s) on it and on the other.
        const int near = pinned1 ? kEnd1 : kEnd2;
        const double s = span_.elasticZones[near] / span_.clearLength;
        const double phi = span_.shearRatio;
        const double kink = -HingeMoment(near) / (4 + phi - 12 * s * (1 - s));
        MomentPair moments;
        moments[near] = kink * (4 + phi - 6 * s);
        moments[1 - near] = kink * (2 - phi - 6 * s);
        AddFaceMoments(moments);
        rollerShares[near] = s;
        rollerShares[1 - near] = 1 - s;
    }
    if (!span_.shearRoller) return;
    const double sum = faces_[*span_.shearRoller].shear * span_.clearLength;
    AddFaceMoments({rollerShares[kEnd1] * sum, rollerShares[kEnd2] * sum});
}

/// A basis of the changes of the face moments that leave the pins without moment and the roller without shear.
std::vector<BendingPlane::MomentPair> BendingPlane::AdmissibleMoments() const {
    const auto [pinned1, pinned2] = span_.pinned;
    const int releases = pinned1 + pinned2 + span_.shearRoller.has_value();
    if (releases == 0) return {{1, 0}, {0, 1}};
    if (releases > 1) return {};
    if (span_.shearRoller) return {{1, -1}};
    const double s = span_.elasticZones[pinned1 ? kEnd1 : kEnd2] / span_.clearLength;
    return {pinned1 ? MomentPair{s, 1 - s} : MomentPair{1 - s, s}};
}

/// The force method: the change of the face moments is the one that makes the complementary energy of the span and
/// its springs least.
void BendingPlane::RelaxEndSprings() {
    const auto [bending1, bending2] = span_.bendingFlexibility;
    const auto [sliding1, sliding2] = span_.shearFlexibility;
    const std::vector<MomentPair> basis = AdmissibleMoments();
    if (basis.empty() || (bending1 == 0 && bending2 == 0 && sliding1 == 0 && sliding2 == 0)) return;
    if (span_.rigidity[kEnd1] == 0 || span_.rigidity[kEnd2] == 0) return;

    const double length = span_.clearLength;
    const double phi = span_.shearRatio;
    const double f1 = length / (3 * span_.rigidity[kEnd1]);
    const double f2 = length / (3 * span_.rigidity[kEnd2]);
    const double sliding = (sliding1 + sliding2) / (length * length);
    const double f11 = f1 * (1 + phi / 4) + bending1 + sliding;
    const double f22 = f2 * (1 + phi / 4) + bending2 + sliding;
    const double f12 = -(f1 + f2) / 4 * (1 - phi / 2) + sliding;

    // The rotations by which the springs, under the present forces, open the faces.
    const double chord = (sliding1 * faces_[kEnd1].shear + sliding2 * faces_[kEnd2].shear) / length;
    const double gap1 = bending1 * faces_[kEnd1].moment - chord;
    const double gap2 = bending2 * faces_[kEnd2].moment - chord;
    if (basis.size() == 2) {
        const double determinant = f11 * f22 - f12 * f12;
        return AddFaceMoments({(f12 * gap2 - f22 * gap1) / determinant, (f12 * gap1 - f11 * gap2) / determinant});
    }
    const auto [a, b] = basis.front();
    const double amount = -(a * gap1 + b * gap2) / (a * a * f11 + 2 * a * b * f12 + b * b * f22);
    AddFaceMoments({amount * a, amount * b});
}

void BendingPlane::AddTo(InitialBending& stored) const {
    const auto add = [](MomentAndShear& sum, const Forces& forces) {
        Accumulate(sum.moment, forces.moment);
        Accumulate(sum.shear, forces.shear);
    };
    const auto atSpring = [&](int end) { return Forces{span_.pinned[end] ? 0 : HingeMoment(end), faces_[end].shear}; };
    add(stored.node1, ends_[kEnd1]);
    add(stored.spring1, atSpring(kEnd1));
    add(stored.middle, middle_);
    add(stored.spring2, atSpring(kEnd2));
    add(stored.node2, ends_[kEnd2]);
}

}  // namespace kovra::kv1
