#pragma once

#include <array>
#include <optional>

#include "formats/load_entries.h"
#include "formats/member_forces.h"
#include "kv1/loads/span_load.h"

namespace kovra::kv1 {

/// What the fixed-end forces of one bending plane depend on. Pairs are by end.
struct BendingSpan {
    double clearLength{};
    std::array<double, 2> rigidZones{};    ///< lengths from the member's ends to the faces of the clear length
    std::array<double, 2> elasticZones{};  ///< lengths from the faces to the sections where springs or pins sit
    std::array<double, 2> rigidity{};      ///< EI
    double shearRatio{};                   ///< φ = 12 EI / (GA ℓ²)
    std::array<bool, 2> pinned{};
    std::optional<int> shearRoller{};            ///< the end that slides
    std::array<double, 2> bendingFlexibility{};  ///< of the linear springs in series at the faces
    std::array<double, 2> shearFlexibility{};
};

/// The forces in one plane of a Timoshenko beam whose ends are held. Loads are added with both faces clamped, and the
/// releases follow. Loads inside a rigid zone go straight to its end.
///
/// Positions are measured from end 1. A uniform load w gives the moments M1 = -wℓ²/12, M0 = wℓ²/24, M2 = +wℓ²/12 (the
/// sagging moment, but at end 2 its opposite) and the shears Q1 = wℓ/2, Q2 = -wℓ/2.
class BendingPlane {
public:
    explicit BendingPlane(const BendingSpan& span) : span_(span) {}

    void AddLoad(const SpanLoad& load, double factor);
    /// A positive couple turns the member's axis towards the direction of positive loads.
    void AddCouple(double at, double couple);
    /// Forces that are given for the faces and the middle.
    void AddEndForces(const PlaneEndLoad& forces);
    /// The forces that take out imposed end rotations (`m1`, `m2`) and sways (`q1`, `q2`).
    void AddEndDeformations(const PlaneEndLoad& deformations);
    /// A shear that passes from one end of the member to the other, and has no moment at `freeEnd`.
    void AddThroughShear(double shear, int freeEnd);

    void ReleasePinsAndRollers();
    /// Comes after the pins and rollers.
    void RelaxEndSprings();

    /// At the member's end, behind the rigid zone.
    double EndMoment(int end) const { return ends_[end].moment; }
    double EndShear(int end) const { return ends_[end].shear; }

    void AddTo(InitialBending& stored) const;

private:
    struct Forces {
        double moment{};
        double shear{};
    };
    /// Moments at the two faces.
    using MomentPair = std::array<double, 2>;

    void AddForce(double at, double force);
    void AddAtFaces(const Forces& face1, const Forces& face2);
    void AddAtMiddle(double position, const Forces& face1, const Forces& face2);
    void AddFaceMoments(const MomentPair& moments);
    /// Where a position lies in the clear length: 0 at face 1, 1 at face 2.
    double Relative(double at) const { return (at - span_.rigidZones[kEnd1]) / span_.clearLength; }
    double HingeMoment(int end) const;
    std::vector<MomentPair> AdmissibleMoments() const;

    BendingSpan span_;
    std::array<Forces, 2> ends_{};
    std::array<Forces, 2> faces_{};
    Forces middle_{};
    std::array<double, 2> hingeTerms_{};  ///< the moment about each hinge section of the loads in its elastic zone
};

}  // namespace kovra::kv1
