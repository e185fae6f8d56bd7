#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kovra::kv2 {

/// A view of a symmetric matrix stored by columns, each from its diagonal upwards to the column's top row.
/// With the column pointers P, the entry (i, j), i <= j, lies at P[j] + (j - i). [K], [C] and the factor matrix
/// share one array of pointers; the factor matrix has the columns of the independent DOFs only.
class SkylineMatrix {
public:
    SkylineMatrix() = default;
    /// `pointers` has one entry more than the matrix has columns; `values` has `pointers.back()` entries.
    SkylineMatrix(std::span<const std::int32_t> pointers, std::span<double> values)
        : pointers_(pointers.data()), values_(values), size_(static_cast<int>(pointers.size()) - 1) {}

    /// The number of equations; 0 for a matrix that the run does not have.
    int Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    std::span<double> Values() const { return values_; }

    /// The index of a column's diagonal in `Values()`.
    std::size_t DiagonalIndex(int column) const { return pointers_[column]; }
    /// The stored entries of a column, the diagonal included.
    int Height(int column) const { return pointers_[column + 1] - pointers_[column]; }
    int TopRow(int column) const { return column - Height(column) + 1; }

    /// Element k of the result is the entry (column - k, column).
    std::span<double> Column(int column) const {
        return {values_.data() + pointers_[column], static_cast<std::size_t>(Height(column))};
    }
    double& Diagonal(int column) const { return values_[pointers_[column]]; }
    /// The entry of a row from `TopRow(column)` to `column`.
    double& At(int row, int column) const { return values_[pointers_[column] + (column - row)]; }
    /// The entry of any two equations, in either order; 0 outside the profile.
    double Entry(int a, int b) const;

    void Clear() const;
    /// Takes from `source`, which has the same profile, the entries whose row and column are both `first` or later.
    void CopyFrom(const SkylineMatrix& source, int first = 0) const;
    /// Cuts an equation off from all others: zeroes its row and its column and sets its diagonal to 1.
    void Decouple(int equation) const;

private:
    const std::int32_t* pointers_ = nullptr;
    std::span<double> values_;
    int size_ = 0;
};

/// Whether the pointers start at 0 and give every column a diagonal and no row above the first.
bool IsSkylineProfile(std::span<const std::int32_t> pointers);

}  // namespace kovra::kv2
