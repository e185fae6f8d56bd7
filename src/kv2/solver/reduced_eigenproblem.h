#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace kovra::kv2 {

/// The small, full eigenproblem K*·q = λ·M*·q of a subspace iteration, solved by generalized Jacobi rotations.
class ReducedEigenproblem {
public:
    explicit ReducedEigenproblem(int size = 0);

    /// Both set the entries (i, j) and (j, i).
    void SetStiffness(int i, int j, double value) { stiffness_[Index(i, j)] = stiffness_[Index(j, i)] = value; }
    void SetMass(int i, int j, double value) { mass_[Index(i, j)] = mass_[Index(j, i)] = value; }

    /// Finds all eigenpairs and consumes the matrices. False when they are not positive definite.
    [[nodiscard]] bool SolveReducedProblem();

    /// In ascending order.
    std::span<const double> Eigenvalues() const { return eigenvalues_; }
    /// Normalised to qᵀ·M*·q = 1.
    std::span<const double> Eigenvector(int i) const { return std::span(vectors_).subspan(Index(i, 0), size_); }

private:
    std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i) * size_ + j; }
    bool HasPositiveDiagonals() const;
    /// The larger of the two matrices' ratios a(i, j)² / (a(i, i)·a(j, j)).
    double Coupling(int i, int j) const;
    bool Sweep(double threshold);
    bool Rotate(int i, int j);
    /// Takes the eigenvalues from the diagonals; true when they have settled and no coupling is left.
    bool UpdateEigenvalues();
    void NormaliseAndSort();

    int size_;
    std::vector<double> stiffness_;
    std::vector<double> mass_;
    std::vector<double> vectors_;  ///< one eigenvector a row
    std::vector<double> eigenvalues_;
};

}  // namespace kovra::kv2
