#pragma once

#include <optional>

#include "kv2/elements/bending/flexural_springs.h"
#include "kv2/elements/column/biaxial_shear.h"
#include "kv2/elements/column/end_sections.h"

namespace kovra::kv2 {

/// A member that bends in two planes. Its ends are uniaxial springs, as a beam's, or multi-spring sections; its
/// shear is a spring in each plane or one ring for both. All these lie in series, so the column sums their
/// flexibilities on its five basic forces and inverts the sum. Torsion stands apart.
///
/// An update predicts the basic forces with the stored stiffness and drives the components by them. Those that pass a
/// corner miss their forces, and a correction -K·e, for the deformations e that are still owed, is left pending.
class Column {
public:
    /// The context must outlive the column.
    Column(const ElementContext& context, ColumnRecord& record, ColumnForceRecord& loads)
        : Column(context, record, loads, context.model.elementData.Read(record)) {}

    ColumnRecord& Record() const { return record_; }
    const FrameLine& Line() const { return line_; }

    /// Adds the whole tangent, which is also stored, or the whole secant stiffness. A failed column has none.
    void Form(StiffnessMode mode);
    /// Advances the components by the run's increment, and adds the change of stiffness. A column whose sections or
    /// ring become singular fails: its stiffness leaves [K], and its forces stay as they are from then on.
    void Update();

    bool ResistsAxialForce() const { return record_.flags.HasAny(ColumnFlag::AxialStiffness); }
    /// The axial stiffness that the initial force factor multiplies; 0 unless the column carries the load downwards.
    double InitialForceStiffness() const;

    SpanLoads Loads() const;
    /// What the nodes feel.
    FrameForces ActingForces() const;
    /// What the last update asked of the components; these are in equilibrium with the last solution.
    FrameForces PredictedForces() const;
    /// The forces that the run's increment would cause. Bending takes the stored stiffness, or else the secant.
    FrameForces PatternForces(StiffnessMode mode) const;
    bool HasCorrections() const;
    FrameForces Corrections() const;
    /// The nodal forces of the acting forces and the loads.
    void AddForces(NodalForces& forces) const { line_.AddForces(forces, ActingForces(), Loads()); }

    void AddStoryForce(StoryShearSums& sums, const Vec3& force) const;
    std::optional<StoryComponent> Component() const;
    void TrackResults(MemberForceStage stage);
    double Energy() const;

private:
    /// What the components reported in an update.
    struct Events {
        bool missed = false;  ///< one that is driven by its force changed its stiffness, or may have missed the force
        bool axialChanged = false;
        Flags<SectionEvent> sections{};
        Flags<IsolatorEvent> ring{};

        bool Fatal() const {
            return sections.Has(SectionEvent::SingularFlexibility) || ring.Has(IsolatorEvent::SingularStiffness);
        }
    };

    Column(const ElementContext& context, ColumnRecord& record, ColumnForceRecord& loads, const ColumnData& data);

    bool HasFailed() const { return record_.extraFlags.Has(ColumnExtraFlag::Failed); }
    bool IsCorrectionPending() const { return record_.extraFlags.Has(ColumnExtraFlag::CorrectionPending); }
    StiffnessOptions Options() const { return {record_.dampingCoeff, components_}; }
    /// Between sections an axial spring stands for the middle part. Sections in the moment-curvature relation span
    /// the whole length and carry its axial flexibility themselves; the spring then only follows their mean force.
    bool AxialSpringInSeries() const { return !record_.flags.Has(ColumnFlag::MomentCurvature); }

    /// By end: whether the plane's moment is taken there.
    std::array<bool, 2> Held(int plane) const {
        return {record_.HasFlexural(plane, kEnd1), record_.HasFlexural(plane, kEnd2)};
    }
    EndPair AtHeldEnds(int plane, const EndPair& values) const { return values.AtHeld(Held(plane)); }
    EndPair CarriedMoments(int plane) const;
    EndPair PredictedMoments(int plane) const { return AtHeldEnds(plane, record_.forces.Moment(plane)); }
    EndPair ActingMoments(int plane) const;

    ColumnMatrix Stiffness(StiffnessMode mode) const;
    ColumnMatrix Flexibility(StiffnessMode mode) const;
    ColumnMatrix StoredStiffness() const;
    void Store(const ColumnMatrix& stiffness);

    // column_update.cpp
    Events AdvanceComponents(const ColumnMatrix& stiffness);
    PlaneMoments PredictMoments(const ColumnVector& ofMotion);
    void AdvanceSprings(const PlaneMoments& increments, double shortening, Events& events);
    void AdvanceSections(const FrameForces& increments, Events& events);
    EndPair SectionAxialIncrements(double ofMotion, double shortening) const;
    void AdvanceShear(Events& events);
    bool NeedsCorrection() const;
    void LeaveCorrection(const ColumnMatrix& stiffness);
    void ReplaceStiffness(const ColumnMatrix& stored, const ColumnMatrix& stiffness);
    void Fail(const ColumnMatrix& stored, const Events& events);
    void Report(const Events& events) const;

    const ElementContext& context_;
    ColumnRecord& record_;
    ColumnForceRecord& loads_;
    DofSet components_;
    SeriesSpring axial_;  ///< between sections, its spring is driven by their mean force
    SeriesSpring torsion_;
    std::array<FlexuralSprings, 2> flexural_;  ///< by plane; absent with sections
    std::optional<BiaxialShear> ring_;
    FrameLine line_;
    std::optional<EndSections> sections_;
};

}  // namespace kovra::kv2
