#pragma once

#include <span>
#include <vector>

#include "formats/model.h"
#include "kv2/solver/skyline_kernel.h"
#include "kv2/state/run_log.h"
#include "kv2/state/run_vectors.h"

namespace kovra::kv2 {

/// Solves the equations of the independent DOFs. Only the part of the factor matrix from the header's
/// `firstChangedEquation` on is refilled and decomposed again; set that word to 0 for a complete decomposition.
///
/// The order of calls: `FindFirstChangedEquation`; when `NeedsDecomposition`, `CopyStiffnessToFactor`, then any
/// further terms of the effective matrix, then `DecomposeLdu`; `SolveLdu` as often as needed.
class LduSolver {
public:
    LduSolver(Model& model, const RunMatrices& matrices, const RunLog& log);

    /// Stores and returns the lowest equation marked `Changed`, or the equation count; clears all changed and element
    /// marks.
    int FindFirstChangedEquation();
    bool NeedsDecomposition() const { return model_.header.firstChangedEquation < factor_.Size(); }

    /// Checks the diagonal of a newly formed [K]: marks and reports entries near zero as singular, and returns
    /// `NotPositiveDefinite` when one is negative.
    Kv2Message CheckPivots() { return CheckPivots(stiffness_); }
    /// The same for a stiffness matrix that has been formed elsewhere.
    Kv2Message CheckPivots(const SkylineMatrix& matrix);

    /// May lower `firstChangedEquation`, so read that word afterwards when adding further terms.
    void CopyStiffnessToFactor();

    /// Decouples the singular and the fixed equations, then decomposes. A pivot near zero is reported and its equation
    /// decoupled too; a negative pivot is accepted. Returns `LduFailure` when a pivot is not finite.
    Kv2Message DecomposeLdu();

    /// Both use the first entries of their vectors, one for each independent DOF. A singular equation solves to 0;
    /// a fixed one, and one whose pivot failed, to its right-hand side.
    void SolveLdu(std::span<const double> rightHandSide, std::span<double> solution);
    void SolveLduInPlace(std::span<double> vector);

    /// y += scale·A·x for [K] or [C], over the first `x.size()` equations.
    void AddProduct(const SkylineMatrix& matrix, double scale, std::span<const double> x, std::span<double> y) {
        kernel_.AddProduct(matrix, scale, x, y);
    }

private:
    bool WasDecoupled(int equation) const;
    void DecoupleSkippedEquations();

    Model& model_;
    SkylineMatrix stiffness_;
    SkylineMatrix factor_;
    const RunLog& log_;
    SkylineKernel kernel_;
    std::vector<int> skipped_;
};

}  // namespace kovra::kv2
