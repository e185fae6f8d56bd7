#pragma once

#include <functional>
#include <span>
#include <vector>

#include "kv2/solver/skyline_matrix.h"

namespace kovra::kv2 {

/// The vector instructions that the kernel runs on, from the narrowest to the widest.
enum class InstructionSet { Baseline, Avx2, Avx512 };

/// The widest set that this processor has.
InstructionSet WidestInstructionSet();

/// A pivot between minus and plus this value, both excluded, counts as zero.
inline constexpr double kPivotTolerance = 1e-12;

/// Told of a pivot that is near zero or not finite, before its equation is decoupled.
using PivotObserver = std::function<void(int equation, double pivot)>;

/// The arithmetic on skyline matrices that decides the speed of a run. It owns its scratch memory, so that no
/// operation allocates, and serves any matrix that has the given profile or its leading columns.
class SkylineKernel {
public:
    explicit SkylineKernel(const SkylineMatrix& profile, InstructionSet instructions = WidestInstructionSet());

    /// Decomposes A = Uᵀ·D·U in place: the diagonal takes the pivots D, the entries above it the unit triangle U.
    /// The entries whose row and column are both `first` or later must hold A, all others an earlier decomposition
    /// of a matrix that equals A there. An equation whose pivot fails is decoupled, and the work goes on.
    void Decompose(const SkylineMatrix& matrix, int first, const PivotObserver& onFailedPivot);

    /// Replaces the first `factors.Size()` entries of `vector`, the right-hand side, by the solution.
    void Solve(const SkylineMatrix& factors, std::span<double> vector);

    /// y += scale·A·x over the first `x.size()` equations of a matrix that is not decomposed.
    void AddProduct(const SkylineMatrix& matrix, double scale, std::span<const double> x, std::span<double> y);

private:
    InstructionSet instructions_;
    std::vector<double> panelStorage_;  ///< room for the decomposition's panel and its quotients, and their alignment
    std::vector<double> scratch_;       ///< the reversed vectors of a solution or a product
};

}  // namespace kovra::kv2
