#pragma once

#include <string_view>

#include "kv2/elements/column/column_basis.h"

namespace kovra::kv2 {

/// The flexural and axial part of a column or wall as two multi-spring sections, which couple both moments and the
/// axial force. Either they are hinges, with deformations for strains, at the ends of an elastic remainder; or, in the
/// moment-curvature relation, their flexibility varies linearly from one to the other.
///
/// A section's head holds the member's moments m, and curvatures that work with them. At end 1 these are the
/// negatives of the section's own, in which its flexibility is given.
class EndSections {
public:
    struct Layout {
        std::array<ComponentRef, 2> sections{};
        std::array<std::array<bool, 2>, 2> held{};  ///< by plane and end: whether it takes a moment
        double length = 0.0;                        ///< over which strains and curvatures are integrated
        double axialLength = 0.0;                   ///< of `InitialAxialStiffness`
        bool hinges = false;
        std::array<ElasticFlexibility, 2> elasticBending{};  ///< between hinges, by plane
        double elasticAxial = 0.0;
        /// Without hinges: the flexibility that the section has where the moment of plane x changes its sign. When it
        /// is not given, that point is of no account.
        std::optional<SectionFlexibilityBlock> atContraflexure{};
    };

    EndSections(HdStateManager& hysteresis, const Layout& layout);

    /// What the sections carry; at a pinned end the moment is only nearly 0.
    EndPair Moments(int plane) const;
    EndPair AxialForces() const;
    /// EA over the clear length.
    double InitialAxialStiffness() const;

    ColumnMatrix Flexibility(StiffnessMode mode) const;
    /// The tangent in the moment-curvature relation, with the point of contraflexure where the moments `ofPlaneX` put
    /// it, and the flexibility `elastic` there, whatever the layout says of that point.
    ColumnMatrix FlexibilityUnder(const EndPair& ofPlaneX, const SectionFlexibilityBlock& elastic) const;

    /// Deforms each section as its tangent predicts for the increments of its forces, and lets it respond.
    Flags<SectionEvent> Advance(const FrameForces& increments) const;
    /// The deformations by which hinges would still have to give to carry the forces, with the shortening that they
    /// took on their own to meet their axial force. In the moment-curvature relation the sections seek all their
    /// forces themselves, and there is none.
    ColumnVector Excess(const FrameForces& forces) const;

    double Energy() const;

    /// Prints the events of `Advance`; `axialForce` is what the section at end 1 was to carry.
    void Report(RunLog& log, Flags<SectionEvent> events, std::string_view name, float axialForce) const;

private:
    SectionComponent Section(int end) const { return hysteresis_.Section(layout_.sections[end].state); }
    /// The deformations of a head under increments of its forces, both as plane x, plane y, axial.
    SmallVector<3> Deformations(int end, const SmallVector<3>& forces) const;
    std::optional<EndPair> Reaches(const EndPair& ofPlaneX) const;
    /// `reaches` as from `Contraflexure`, empty when there is no such point; `atContraflexure` as in the layout.
    ColumnMatrix Flexibility(StiffnessMode mode, const std::optional<EndPair>& reaches,
                             const SectionFlexibilityBlock& atContraflexure) const;
    /// The same with `sections` the flexibilities of the two sections, as plane x, plane y, axial.
    ColumnMatrix Flexibility(const std::array<SmallMatrix<3>, 2>& sections, const std::optional<EndPair>& reaches,
                             const SectionFlexibilityBlock& atContraflexure) const;
    std::optional<double> CurvatureEnergy() const;

    HdStateManager& hysteresis_;
    Layout layout_;
    std::array<SectionHead*, 2> heads_;
};

}  // namespace kovra::kv2
