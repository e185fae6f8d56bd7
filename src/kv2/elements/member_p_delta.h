#pragma once

#include <span>
#include <vector>

#include "kv2/elements/element_groups.h"

namespace kovra::kv2 {

/// A lateral spring between two nodes, alike in each direction in which the model deforms: the form that the P-delta
/// effect of a member, or of a whole story, takes. Its coefficient is negative under compression.
class SwaySpring {
public:
    SwaySpring(const ElementContext& context, const SwayPair& pair);

    /// Into the refilled part of the factor matrix; [K] never holds it.
    void AddStiffness(SkylineAssembler& assembler, double coefficient) const;
    /// The load that the sway under `increment` adds: minus the spring's force, so it pushes the sway on.
    void AddLoads(NodalForces& loads, double coefficient, std::span<const double> increment) const;

private:
    Kinematics<2> sway_;  ///< in X and in Y
    double share_;
};

/// The members' share of the P-delta effect in its equilibrium form.
class MemberPDelta {
public:
    /// `coefficients` keeps one value for each contributor; `RunError` is thrown when it has too few.
    MemberPDelta(const ElementContext& context, const ElementGroups& groups, std::span<float> coefficients);

    /// Takes the coefficients from the current axial forces: in each step's first decomposition or, with
    /// `AnalysisFlag::PDeltaInitialAxial`, once before the steps.
    void UpdateCoefficients();
    /// Adds the springs of the stored coefficients to the factor matrix.
    void AddPDeltaStiffness() const;
    /// Adds their loads under the current `increment`; the driver adds the sum to the external force.
    void AddPDeltaForces(NodalForces& loads) const;

private:
    struct Contributor {
        const ElementGroup* group;
        PDeltaMember member;
        std::vector<SwaySpring> springs;
    };

    ElementContext context_;
    std::span<float> coefficients_;
    std::vector<Contributor> contributors_;
};

}  // namespace kovra::kv2
