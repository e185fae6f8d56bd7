#pragma once

#include <optional>
#include <span>
#include <vector>

#include "formats/model.h"
#include "kv2/solver/ldu_solver.h"
#include "kv2/solver/reduced_eigenproblem.h"
#include "platform/messages.h"

namespace kovra::kv2 {

/// The lowest natural modes, K·φ = ω²·M·φ with the current [K] and the lumped masses, by subspace iteration with a
/// Sturm sequence check. Each extraction after a successful one starts from its shapes.
class ModeExtractor {
public:
    /// Takes the numbers of modes and of iteration vectors from the header.
    ModeExtractor(Model& model, const RunMatrices& matrices, LduSolver& solver, const RunLog& log);

    /// Sends the iteration counts, the Sturm check and the mode table to `report`; during the steps pass none.
    /// There are modes after `NormalEnd` and `ModesNotConverged`, and none after `LduFailure` and
    /// `ModesNotPositiveDefinite`. The factor matrix is used up, and `firstChangedEquation` is left at 0.
    Kv2Message ExtractModes(const MessageSink& report = {});

    int ModeCount() const { return static_cast<int>(frequencies_.size()); }
    /// ω of each mode in rad/s, ascending.
    std::span<const double> CircularFrequencies() const { return frequencies_; }
    /// 2π/ω in seconds; 0 when ω is 0.
    float Period(int mode) const;
    /// One value for each independent DOF, with φᵀ·M·φ = 1. The sign is arbitrary.
    std::span<const double> ModeShape(int mode) const { return std::span(vectors_).subspan(mode * size_, size_); }

private:
    struct Iterations {
        int performed = 0;
        bool converged = true;
        bool positiveDefinite = true;
    };
    /// The negative pivots of K - μ·M, against the eigenvalues below μ that the vectors have found.
    struct SturmCount {
        int expected = 0;
        int negative = 0;
        bool MissesEigenvalues() const { return negative > expected; }
    };

    std::span<double> Vector(int index) { return std::span(vectors_).subspan(index * size_, size_); }
    std::span<double> Solution(int index) { return std::span(solutions_).subspan(index * size_, size_); }
    int VectorCount() const { return static_cast<int>(errors_.size()); }

    bool IsHeld(int equation) const;
    void FillFactorMatrix();
    /// Returns whether the equations that take part are those of the last extraction.
    bool CollectMasses();
    void MakeStartVectors();
    void WeighVectors();
    /// Gives the vectors beyond the modes asked for a share of every mode, to start them again from.
    void SpreadUpperVectors();
    void Iterate(Iterations& iterations);
    bool IterateOnce();
    int ConvergedEigenvalues() const;
    /// Leaves the factor matrix with the decomposition of K - μ·M. Empty when that fails.
    std::optional<SturmCount> CountSturmSequence(int expected);
    void PrintModeTable(const MessageSink& report) const;

    Model& model_;
    SkylineMatrix factor_;
    LduSolver& solver_;
    const RunLog& log_;
    std::size_t size_;
    std::vector<double> mass_;       ///< 0 at the equations that take no part
    std::vector<double> vectors_;    ///< M·X between the iterations, the shapes X after the last
    std::vector<double> solutions_;  ///< K⁻¹·M·X
    std::vector<double> errors_;     ///< of each vector
    std::vector<double> frequencies_;
    ReducedEigenproblem reduced_;
    bool haveModes_ = false;
};

}  // namespace kovra::kv2
