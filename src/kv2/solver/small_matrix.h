#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace kovra::kv2 {

/// The few basic deformations or basic forces of an element.
template <std::size_t N>
using SmallVector = std::array<double, N>;

/// A square matrix of an element's size, stored by rows: `SmallMatrix<2> k{k11, k12, k12, k22}`.
template <std::size_t N>
struct SmallMatrix {
    std::array<double, N * N> entries{};

    double& operator()(std::size_t row, std::size_t column) { return entries[row * N + column]; }
    double operator()(std::size_t row, std::size_t column) const { return entries[row * N + column]; }
    void SetSymmetric(std::size_t row, std::size_t column, double value) {
        (*this)(row, column) = (*this)(column, row) = value;
    }

    friend SmallMatrix operator+(SmallMatrix a, const SmallMatrix& b) {
        for (std::size_t i = 0; i < N * N; ++i) a.entries[i] += b.entries[i];
        return a;
    }
    friend SmallMatrix operator*(double scale, SmallMatrix a) {
        for (double& entry : a.entries) entry *= scale;
        return a;
    }
    friend SmallMatrix operator-(const SmallMatrix& a, const SmallMatrix& b) { return a + -1.0 * b; }
    friend SmallVector<N> operator*(const SmallMatrix& a, const SmallVector<N>& x) {
        SmallVector<N> product{};
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = 0; j < N; ++j) product[i] += a(i, j) * x[j];
        }
        return product;
    }
    friend SmallMatrix operator*(const SmallMatrix& a, const SmallMatrix& b) {
        SmallMatrix product;
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t k = 0; k < N; ++k) {
                for (std::size_t j = 0; j < N; ++j) product(i, j) += a(i, k) * b(k, j);
            }
        }
        return product;
    }
};

template <std::size_t N>
SmallMatrix<N> Transposed(SmallMatrix<N> a) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = 0; j < i; ++j) std::swap(a(i, j), a(j, i));
    }
    return a;
}

/// The inverse by Gauss-Jordan elimination with row exchanges; nothing when a pivot is zero or not finite.
template <std::size_t N>
std::optional<SmallMatrix<N>> Inverse(SmallMatrix<N> a) {
    SmallMatrix<N> inverse;
    for (std::size_t i = 0; i < N; ++i) inverse(i, i) = 1.0;
    for (std::size_t k = 0; k < N; ++k) {
        std::size_t largest = k;
        for (std::size_t i = k + 1; i < N; ++i) {
            if (std::abs(a(i, k)) > std::abs(a(largest, k))) largest = i;
        }
        const double pivot = a(largest, k);
        if (pivot == 0.0 || !std::isfinite(pivot)) return std::nullopt;
        for (std::size_t j = 0; j < N; ++j) {
            std::swap(a(k, j), a(largest, j));
            std::swap(inverse(k, j), inverse(largest, j));
            a(k, j) /= pivot;
            inverse(k, j) /= pivot;
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (i == k) continue;
            const double multiplier = a(i, k);
            for (std::size_t j = 0; j < N; ++j) {
                a(i, j) -= multiplier * a(k, j);
                inverse(i, j) -= multiplier * inverse(k, j);
            }
        }
    }
    return inverse;
}

/// The inverse of the rows and columns that are `active`, with zeros in the others: the stiffness of a flexibility
/// some of whose forces are released. All zeros when that part is singular.
template <std::size_t N>
SmallMatrix<N> InverseOn(SmallMatrix<N> a, const std::array<bool, N>& active) {
    for (std::size_t i = 0; i < N; ++i) {
        if (active[i]) continue;
        for (std::size_t j = 0; j < N; ++j) a.SetSymmetric(i, j, i == j ? 1.0 : 0.0);
    }
    SmallMatrix<N> inverse = Inverse(a).value_or(SmallMatrix<N>{});
    for (std::size_t i = 0; i < N; ++i) {
        if (!active[i]) inverse(i, i) = 0.0;
    }
    return inverse;
}

/// ½·xᵀ·A·x: the energy of a flexibility A under the forces x.
template <std::size_t N>
double HalfQuadraticForm(const SmallMatrix<N>& a, const SmallVector<N>& x) {
    const SmallVector<N> product = a * x;
    double sum = 0.0;
    for (std::size_t i = 0; i < N; ++i) sum += x[i] * product[i];
    return sum / 2.0;
}

}  // namespace kovra::kv2
