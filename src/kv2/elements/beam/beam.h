#pragma once

#include <optional>

#include "kv2/elements/bending/flexural_springs.h"
#include "kv2/elements/bending/frame_line.h"

namespace kovra::kv2 {

/// A member that bends in its local x-z plane only, with a flexural spring at each end and a shear, an axial and a
/// torsion spring, each of which may be absent.
///
/// An update predicts the end moments with the stored stiffness and drives the springs by them. A spring that passes
/// a corner misses its moment. With nothing linear in series the nodes then simply feel the spring's own; otherwise
/// they feel the predicted one, and a correction -K·e, for the rotations e that are still owed, is left pending.
class Beam {
public:
    /// The context must outlive the beam.
    Beam(const ElementContext& context, BeamRecord& record, BeamForceRecord& loads)
        : Beam(context, record, loads, context.model.elementData.Read(record)) {}

    BeamRecord& Record() const { return record_; }
    const FrameLine& Line() const { return line_; }

    /// Adds the whole tangent, which is also stored, or the whole secant stiffness.
    void Form(StiffnessMode mode);
    /// Advances the springs by the run's increment, and adds the change of stiffness.
    void Update();

    bool ResistsAxialForce() const { return axial_.IsPresent(); }
    /// The axial stiffness that the initial force factor multiplies; 0 unless the beam carries the load downwards.
    double InitialForceStiffness() const;

    SpanLoads Loads() const;
    /// What the nodes feel.
    FrameForces ActingForces() const;
    /// What the last update asked of the springs; these are in equilibrium with the last solution.
    FrameForces PredictedForces() const;
    /// The forces that the run's increment would cause. Bending takes the stored stiffness, or else the secant.
    FrameForces PatternForces(StiffnessMode mode) const;
    bool HasCorrections() const;
    FrameForces Corrections() const;
    /// The nodal forces of the acting forces and the loads.
    void AddForces(NodalForces& forces) const { line_.AddForces(forces, ActingForces(), Loads()); }

    void AddStoryForce(StoryShearSums& sums, const Vec3& force) const;
    std::optional<StoryComponent> Component() const { return std::nullopt; }
    void TrackResults(MemberForceStage stage);
    double Energy() const;

private:
    Beam(const ElementContext& context, BeamRecord& record, BeamForceRecord& loads, const BeamData& data);

    const BendingPlane& Plane() const { return line_.Plane(kPlaneX); }
    bool IsCorrectionPending() const { return record_.flags.Has(BeamFlag::CorrectionPending); }
    EndPair ActingMoments() const;
    EndPair RotationIncrements() const;
    SmallMatrix<2> StoredStiffness() const;
    void Store(const SmallMatrix<2>& stiffness);
    StiffnessOptions Options() const { return {record_.dampingCoeff, components_}; }

    void UpdateAxial();
    void UpdateBending();
    void LeaveCorrection(const SmallMatrix<2>& stiffness);

    const ElementContext& context_;
    BeamRecord& record_;
    BeamForceRecord& loads_;
    DofSet components_;
    SeriesSpring axial_;
    SeriesSpring torsion_;
    FlexuralSprings flexural_;
    FrameLine line_;
};

}  // namespace kovra::kv2
