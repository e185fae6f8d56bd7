#pragma once

#include <span>

#include "formats/model.h"
#include "kv2/solver/dof_map.h"
#include "kv2/solver/equation_block.h"
#include "kv2/solver/gradient.h"
#include "kv2/solver/term_sinks.h"
#include "kv2/state/run_vectors.h"

namespace kovra::kv2 {

inline constexpr DofSet kAllComponents = kSixDofSet | kShearDofSet;

/// All components, less TX, RY and SX when the model does not deform in X, and TY, RX and SY when not in Y.
DofSet ActiveComponents(const ModelHeader& header);

struct StiffnessOptions {
    /// The element's damping coefficient. While the header has `AnalysisFlag::FormDamping`, the same terms times
    /// this go into [C]; the element need not test the flag.
    double damping = 0.0;
    /// Terms on DOFs of other components are left out, and those DOFs are not marked.
    DofSet components = kAllComponents;
};

/// Carries element matrices, given on node DOFs, to the equations. Elements never resolve constraints themselves.
///
/// Every addition to [K] gives `DofFlag::Changed` to all equations that the DOFs of its gradients stand for, even
/// where the stiffness added is 0. The marks decide where the next decomposition starts and at which equations the
/// unbalanced force is carried over. So an element passes just the rows whose stiffness it has formed anew, and
/// calls `MarkDofs` for any further DOF that must count as changed although its coefficient happens to be 0.
class SkylineAssembler {
public:
    SkylineAssembler(Model& model, const DofMap& dofs, const RunMatrices& matrices);

    /// [K] += k·g·gᵀ
    void AddStiffness(const Gradient& g, double k, const StiffnessOptions& options = {}) {
        AddStiffness(std::span(&g, 1), std::span(&k, 1), options);
    }
    /// [K] += Bᵀ·D·B with a symmetric D.
    template <std::size_t N>
    void AddStiffness(const Kinematics<N>& b, const SmallMatrix<N>& d, const StiffnessOptions& options = {}) {
        AddStiffness(std::span<const Gradient>(b), std::span<const double>(d.entries), options);
    }
    /// The same for any rows, with D given by rows.
    void AddStiffness(std::span<const Gradient> b, std::span<const double> d, const StiffnessOptions& options = {});

    /// Hands k·g·gᵀ, or Bᵀ·D·B, to a sink. No marks are set.
    void Add(const TermSink& sink, const Gradient& g, double k) { Add(sink, std::span(&g, 1), std::span(&k, 1)); }
    template <std::size_t N>
    void Add(const TermSink& sink, const Kinematics<N>& b, const SmallMatrix<N>& d) {
        Add(sink, std::span<const Gradient>(b), std::span<const double>(d.entries));
    }
    void Add(const TermSink& sink, std::span<const Gradient> b, std::span<const double> d);

    /// The sink for terms that go straight into the factor matrix, after it is refilled and before it is decomposed.
    const EffectiveSink& Effective() const { return effective_; }

    /// Gives the mark to the equations that a DOF stands for: `DofFlag::Changed`, or `DofFlag::ElementMark`, which
    /// carries the unbalanced force over without asking for a decomposition.
    void MarkDof(int dof, DofFlag mark);
    void MarkDofs(const NodeRecord& node, DofSet components, DofFlag mark);
    void MarkDofs(const Gradient& g, DofFlag mark);

    /// Sends stiffness terms to another matrix: the factor matrix for a secant formation, afterwards [K] again.
    /// Equations beyond the size of the target take neither terms nor marks, and [C] follows only [K].
    void SetStiffnessTarget(const SkylineMatrix& target) { target_ = target; }
    void ClearStiffness() const { target_.Clear(); }

private:
    /// Starts the block with the terms of B whose DOFs have one of the components; `Finish` completes it.
    void BeginBlock(std::span<const Gradient> b, DofSet components);
    bool FormsDamping() const;

    Model& model_;
    const DofMap& dofs_;
    RunMatrices matrices_;
    SkylineMatrix target_;
    EffectiveSink effective_;
    EquationBlock block_;
};

}  // namespace kovra::kv2
