#pragma once

#include "kv2/elements/column/column_basis.h"

namespace kovra::kv2 {

/// The flexural and axial part of a column as two multi-spring sections, which couple both moments and the axial
/// force. Either they are hinges, with deformations for strains, at the ends of an elastic remainder; or, in the
/// moment-curvature relation, their flexibility varies linearly from one to the other.
///
/// A section's head holds the member's moments m, and curvatures that work with them. At end 1 these are the
/// negatives of the section's own, in which its flexibility is given.
class EndSections {
public:
    /// The middle part of a column with hinges has no axial flexibility here when an axial spring stands for it.
    EndSections(HdStateManager& hysteresis, const ColumnRecord& column, const ColumnMsArea& constants);

    /// What the sections carry; at a pinned end the moment is only nearly 0.
    EndPair Moments(int plane) const;
    EndPair AxialForces() const;
    /// EA over the clear length.
    double InitialAxialStiffness() const;

    ColumnMatrix Flexibility(StiffnessMode mode) const;

    /// Deforms each section as its tangent predicts for the increments of its forces, and lets it respond.
    Flags<SectionEvent> Advance(const FrameForces& increments) const;
    /// The deformations by which hinges would still have to give to carry the forces, with the shortening that they
    /// took on their own to meet their axial force. In the moment-curvature relation the sections seek all their
    /// forces themselves, and there is none.
    ColumnVector Excess(const FrameForces& forces) const;

    double Energy() const;

private:
    SectionComponent Section(int end) const { return hysteresis_.Section(column_.Section(end).state); }
    bool AreHinges() const { return !column_.flags.Has(ColumnFlag::MomentCurvature); }
    /// The deformations of a head under increments of its forces, both as plane x, plane y, axial.
    SmallVector<3> Deformations(int end, const SmallVector<3>& forces) const;

    HdStateManager& hysteresis_;
    const ColumnRecord& column_;
    std::array<SectionHead*, 2> heads_;
    std::array<SmallMatrix<2>, 2> elasticBending_{};  ///< by plane
    double elasticAxial_ = 0.0;
};

}  // namespace kovra::kv2
