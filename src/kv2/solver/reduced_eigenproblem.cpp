/*
 * Solves K·x = λ·M·x for a small dense symmetric pair by Jacobi rotations that bring both matrices
 * to diagonal form together. Each sweep rotates the pairs of rows still coupled above a falling
 * threshold, and the same rotations build up the eigenvectors, kept as rows, from the identity.
 * The quotients of the diagonals are then the eigenvalues, which are finally sorted in ascending
 * order with their vectors. Both matrices are overwritten on the way, so they must be filled again
 * before another solution.
 */
#include "kv2/solver/reduced_eigenproblem.h"

#include <algorithm>
#include <cmath>

namespace kovra::kv2 {
namespace {

constexpr int kSweepLimit = 40;
constexpr double kThresholdFallPerSweep = 1e-4;
constexpr double kEigenvalueTolerance = 1e-12;
constexpr double kCouplingTolerance = 1e-24;

/// The change of basis xᵢ ← xᵢ + γ·xⱼ, xⱼ ← xⱼ + α·xᵢ.
struct Rotation {
    double alpha = 0.0;
    double gamma = 0.0;

    void Apply(double& xi, double& xj) const {
        const double oldXi = xi;
        xi += gamma * xj;
        xj += alpha * oldXi;
    }
};

}  // namespace

ReducedEigenproblem::ReducedEigenproblem(int size)
    : size_(size), stiffness_(Index(size, 0)), mass_(Index(size, 0)), vectors_(Index(size, 0)), eigenvalues_(size) {}

bool ReducedEigenproblem::SolveReducedProblem() {
    if (!HasPositiveDiagonals()) return false;
    std::ranges::fill(vectors_, 0.0);
    for (int i = 0; i < size_; ++i) vectors_[Index(i, i)] = 1.0;
    // The result is ignored here: this call only gives the first sweep eigenvalues to be compared
    // with.
    UpdateEigenvalues();

    double threshold = 1.0;
    for (int sweep = 0; sweep < kSweepLimit; ++sweep) {
        threshold *= kThresholdFallPerSweep;
        if (!Sweep(threshold) || !HasPositiveDiagonals()) return false;
        if (UpdateEigenvalues()) break;
    }
    NormaliseAndSort();
    return true;
}

bool ReducedEigenproblem::HasPositiveDiagonals() const {
    for (int i = 0; i < size_; ++i) {
        // Written as a negation so that a NaN on a diagonal fails too.
        if (!(stiffness_[Index(i, i)] > 0.0 && mass_[Index(i, i)] > 0.0)) return false;
    }
    return true;
}

// The larger of kij² / (kii·kjj) and the same for the masses, so 1e-4 means an off-diagonal term
// of a hundredth of the diagonals' geometric mean. A positive definite pair stays below 1.
double ReducedEigenproblem::Coupling(int i, int j) const {
    const auto ratio = [&](const std::vector<double>& a) {
        return (a[Index(i, j)] / a[Index(i, i)]) * (a[Index(i, j)] / a[Index(j, j)]);
    };
    return std::max(ratio(stiffness_), ratio(mass_));
}

bool ReducedEigenproblem::Sweep(double threshold) {
    for (int i = 0; i < size_; ++i) {
        for (int j = i + 1; j < size_; ++j) {
            if (Coupling(i, j) >= threshold && !Rotate(i, j)) return false;
        }
    }
    return true;
}

// Makes kij and mij zero at once. With kii = kjj = 2, kij = 1 and unit masses, a = b = -1 and c =
// 0, so alpha = -1 and gamma = 1; the diagonals become 6 and 2 over masses of 2, giving 3 and 1.
bool ReducedEigenproblem::Rotate(int i, int j) {
    const double kii = stiffness_[Index(i, i)], kij = stiffness_[Index(i, j)], kjj = stiffness_[Index(j, j)];
    const double mii = mass_[Index(i, i)], mij = mass_[Index(i, j)], mjj = mass_[Index(j, j)];
    const double a = kii * mij - mii * kij;
    const double b = kjj * mij - mjj * kij;
    const double c = (mjj * kii - kjj * mii) / 2.0;
    const double discriminant = c * c + a * b;
    // For positive definite pairs only rounding makes the discriminant negative, and only at a double eigenvalue,
    // as every symmetric building has: there the two matrices are proportional and one elimination serves both.
    if (discriminant < 0.0 && Coupling(i, j) >= 1.0) return false;
    // The root takes the sign of c, so the two parts cannot cancel and the rotation stays small.
    const double denominator = discriminant < 0.0 ? 0.0 : c + (c >= 0.0 ? 1.0 : -1.0) * std::sqrt(discriminant);
    const Rotation rotation =
        denominator == 0.0 ? Rotation{0.0, -kij / kjj} : Rotation{b / denominator, -a / denominator};

    for (std::vector<double>* matrix : {&stiffness_, &mass_}) {
        for (int k = 0; k < size_; ++k) rotation.Apply((*matrix)[Index(i, k)], (*matrix)[Index(j, k)]);
        for (int k = 0; k < size_; ++k) rotation.Apply((*matrix)[Index(k, i)], (*matrix)[Index(k, j)]);
        (*matrix)[Index(j, i)] = (*matrix)[Index(i, j)];
    }
    for (int k = 0; k < size_; ++k) rotation.Apply(vectors_[Index(i, k)], vectors_[Index(j, k)]);
    return true;
}

bool ReducedEigenproblem::UpdateEigenvalues() {
    bool settled = true;
    for (int i = 0; i < size_; ++i) {
        const double eigenvalue = stiffness_[Index(i, i)] / mass_[Index(i, i)];
        // The test comes before the old value is overwritten, and the loop runs on after a failure
        // so that every eigenvalue is renewed.
        settled = settled && std::abs(eigenvalue - eigenvalues_[i]) <= kEigenvalueTolerance * eigenvalues_[i];
        eigenvalues_[i] = eigenvalue;
        for (int j = i + 1; j < size_; ++j) settled = settled && Coupling(i, j) < kCouplingTolerance;
    }
    return settled;
}

void ReducedEigenproblem::NormaliseAndSort() {
    const auto row = [&](int i) { return std::span(vectors_).subspan(Index(i, 0), size_); };
    for (int i = 0; i < size_; ++i) {
        // The diagonal mass is xᵀ·M·x of its row. It must be used before the sorting, which does
        // not reorder `mass_`.
        const double length = std::sqrt(mass_[Index(i, i)]);
        for (double& component : row(i)) component /= length;
    }
    for (int i = 0; i < size_; ++i) {
        const auto lowest = std::min_element(eigenvalues_.begin() + i, eigenvalues_.end());
        const int from = static_cast<int>(lowest - eigenvalues_.begin());
        if (from == i) continue;
        std::swap(eigenvalues_[i], *lowest);
        std::ranges::swap_ranges(row(i), row(from));
    }
}

}  // namespace kovra::kv2
