#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "kv2/solver/small_matrix.h"
#include "shared/geometry/dof_term.h"

namespace kovra::kv2 {

/// A deformation as a linear combination of node DOFs, δ = g·u: one row of an element's matrix B. The same row
/// turns the force f that works on δ into the nodal forces f·g, and its stiffness k into k·g·gᵀ.
///
/// Gradients are combined as the deformations are (`chord = (swayI - swayJ) / length`). That allocates, so an
/// element group makes its gradients once, in its constructor. Each DOF appears once, and never with coefficient 0.
class Gradient {
public:
    Gradient() = default;
    explicit Gradient(int dof, double coefficient = 1.0) { Add(dof, coefficient); }

    std::span<const DofTerm> Terms() const { return terms_; }
    bool Empty() const { return terms_.empty(); }

    /// The deformation under the given values of all DOFs: increments, displacements or velocities.
    template <typename Values>
    double Of(const Values& values) const {
        double sum = 0.0;
        for (const DofTerm& term : terms_) sum += term.coefficient * values[term.dof];
        return sum;
    }

    void Add(int dof, double coefficient);
    Gradient& operator+=(const Gradient& other);
    Gradient& operator-=(const Gradient& other) { return *this += -other; }

    friend Gradient operator*(double scale, const Gradient& gradient);
    friend Gradient operator/(const Gradient& gradient, double divisor) { return (1.0 / divisor) * gradient; }
    friend Gradient operator-(const Gradient& gradient) { return -1.0 * gradient; }
    friend Gradient operator+(Gradient a, const Gradient& b) { return a += b; }
    friend Gradient operator-(Gradient a, const Gradient& b) { return a -= b; }

private:
    std::vector<DofTerm> terms_;
};

/// An element's matrix B: one gradient for each of its basic deformations.
template <std::size_t N>
using Kinematics = std::array<Gradient, N>;

/// B·u
template <std::size_t N, typename Values>
SmallVector<N> Deformations(const Kinematics<N>& b, const Values& values) {
    SmallVector<N> deformations;
    for (std::size_t row = 0; row < N; ++row) deformations[row] = b[row].Of(values);
    return deformations;
}

}  // namespace kovra::kv2
