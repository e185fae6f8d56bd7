#pragma once

#include <optional>

#include "kv2/elements/bending/flexural_springs.h"
#include "kv2/elements/column/end_sections.h"
#include "kv2/elements/wall/wall_line.h"

namespace kovra::kv2 {

/// A wall of one story, which works as a column that bends in its plane x alone. It has two flexural springs and an
/// axial spring, or two multi-spring sections, in series with a shear spring.
///
/// An update predicts the basic forces with the stored stiffness and drives the components by them. Those that pass a
/// corner miss their forces, and a correction -K·e, for the deformations e that are still owed, is left pending.
class Wall {
public:
    /// The context must outlive the wall.
    Wall(const ElementContext& context, WallRecord& wall, WallForceRecord& loads)
        : Wall(context, wall, loads, context.model.elementData.Read(wall)) {}

    const WallLine& Line() const { return line_; }

    /// Adds the whole tangent, which is also stored, or the whole secant stiffness. A failed wall has none.
    void Form(StiffnessMode mode) const;
    /// Advances the components by the run's increment, and adds the change of stiffness. A wall whose sections become
    /// singular fails: its stiffness leaves [K], and its forces stay as they are from then on.
    void Update() const;
    void AddInitialForceStiffness(double factor) const;

    void AddForces(NodalForces& forces) const;
    void AddCorrections(NodalForces& forces) const;
    /// What the sections were last asked to carry, or what the springs carry.
    WallForces StoryForces() const;
    /// The forces that the run's increment would cause with the stored stiffness, or else the secant.
    WallForces PatternForces(StiffnessMode mode) const;

    void TrackResults(MemberForceStage stage) const;
    double Energy() const;

    WallRecord& record;

private:
    /// On the rows of the `WallLine`.
    using Vector = SmallVector<3>;
    using Matrix = SmallMatrix<3>;

    /// What the components reported in an update.
    struct Events {
        bool missed = false;  ///< one that is driven by its force changed its stiffness, or may have missed the force
        bool axialChanged = false;
        Flags<SectionEvent> sections{};
    };

    Wall(const ElementContext& context, WallRecord& wall, WallForceRecord& loads, const WallData& data);

    bool HasFailed() const { return record.flags.Has(WallFlag::Failed); }
    bool IsCorrectionPending() const { return record.flags.Has(WallFlag::CorrectionPending); }
    double InitialAxialStiffness() const;

    /// The values with 0 at a pinned base.
    EndPair AtHeldEnds(const EndPair& values) const;
    EndPair CarriedMoments() const;
    /// What the nodes feel.
    EndPair ActingMoments() const;
    EndPair AxialForces() const;
    /// The shears that go with the moments, the wall's own load included.
    EndPair Shears(const EndPair& moments) const;

    Matrix Stiffness(StiffnessMode mode) const;
    /// Of the sections in series with the shear spring.
    Matrix SectionStiffness(const ColumnMatrix& ofSections, StiffnessMode mode) const;
    /// That by which the correction shares out what the components owe.
    Matrix CorrectingStiffness(const Matrix& stiffness) const;
    Matrix StoredStiffness() const;
    void Store(const Matrix& stiffness) const;
    void Assemble(const Matrix& stiffness) const;

    EndPair MomentIncrements(const Vector& ofMotion) const;
    Events AdvanceSprings(const EndPair& momentIncrements, double shortening) const;
    Events AdvanceSections(const EndPair& momentIncrements, double axialIncrement) const;
    void LeaveCorrection(const Matrix& stiffness) const;

    const ElementContext& context_;
    WallForceRecord& loads_;
    DofSet components_;
    WallLine line_;
    BendingPlane plane_;
    FlexuralSprings flexural_;  ///< absent with sections, as is the next
    MemberSpring axial_;
    std::optional<EndSections> sections_;
    WallMsBlock* targets_ = nullptr;  ///< with sections
};

}  // namespace kovra::kv2
