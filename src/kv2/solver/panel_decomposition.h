#pragma once

#include <algorithm>
#include <cmath>

#include "kv2/solver/skyline_kernel.h"

namespace kovra::kv2 {

/// The active-column decomposition, done for a panel of neighbouring columns at once.
///
/// With l the finished multipliers and d the pivots, column j is reduced and scaled by
///     g(i, j) = a(i, j) - Σ l(r, i)·g(r, j)   over r < i,      l(i, j) = g(i, j) / d(i),      d(j) = g(j, j).
/// The panel is copied row by row into scratch memory and padded with zeros to a rectangle. A term of the sum is then
/// one number l(r, i) times a whole panel row, which the processor multiplies and adds as vectors; four rows i are
/// reduced together, so that twelve sums stay in registers and each panel row is loaded once for all four.
///
/// `Vector` is a vector of doubles of the width of one register.
template <typename Vector>
class PanelDecomposition {
    static constexpr int kLanes = sizeof(Vector) / sizeof(double);
    static constexpr int kVectors = 3;
    static constexpr int kRowsAtOnce = 4;

public:
    static constexpr int kWidth = kLanes * kVectors;

    /// `panel` has room for `kVectors` vectors times (the tallest column + `kWidth`).
    PanelDecomposition(const SkylineMatrix& matrix, int first, Vector* panel, const PivotObserver& onFailedPivot)
        : matrix_(matrix), first_(first), panel_(panel), onFailedPivot_(onFailedPivot) {}

    void Run() {
        for (begin_ = first_; begin_ < matrix_.Size(); begin_ = end_) {
            end_ = std::min(begin_ + kWidth, matrix_.Size());
            LoadPanel();
            ReduceRows(std::max(top_, first_), begin_);
            StoreMultipliers();
            ReduceRows(begin_, end_);
            FinishDiagonalBlock();
        }
    }

private:
    Vector* Vectors(int row) const { return panel_ + static_cast<std::ptrdiff_t>(row - top_) * kVectors; }
    double Entry(int row, int lane) const { return Vectors(row)[lane / kLanes][lane % kLanes]; }

    void LoadPanel() {
        top_ = begin_;
        for (int column = begin_; column < end_; ++column) top_ = std::min(top_, matrix_.TopRow(column));
        std::fill(Vectors(top_), Vectors(end_), Vector{});
        for (int column = begin_; column < end_; ++column) {
            // Held in locals: a store into the panel may alias the members, which would then be read again each time.
            const std::span<const double> source = matrix_.Column(column);
            const int lane = column - begin_;
            const int element = lane % kLanes;
            Vector* const diagonal = Vectors(column) + lane / kLanes;
            for (std::ptrdiff_t k = 0; k < std::ssize(source); ++k) diagonal[-k * kVectors][element] = source[k];
        }
        // The rows above the first changed equation hold the multipliers of the last decomposition: g = l·d.
        for (int row = top_; row < first_; ++row) {
            for (int v = 0; v < kVectors; ++v) Vectors(row)[v] *= matrix_.Diagonal(row);
        }
    }

    /// Subtracts from each of the rows its terms with the rows above the panel's diagonal block.
    void ReduceRows(int from, int to) {
        int row = from;
        for (; row + kRowsAtOnce <= to; row += kRowsAtOnce) ReduceTogether(row);
        for (; row < to; ++row) Subtract<1>(row, FirstTerm(row), std::min(row, begin_));
    }

    int FirstTerm(int row) const { return std::max(matrix_.TopRow(row), top_); }

    void ReduceTogether(int row) {
        const int sharedEnd = std::min(row, begin_);
        int sharedBegin = top_;
        for (int k = 0; k < kRowsAtOnce; ++k) sharedBegin = std::max(sharedBegin, FirstTerm(row + k));
        sharedBegin = std::min(sharedBegin, sharedEnd);

        for (int k = 0; k < kRowsAtOnce; ++k) Subtract<1>(row + k, FirstTerm(row + k), sharedBegin);
        Subtract<kRowsAtOnce>(row, sharedBegin, sharedEnd);
        for (int k = 1; k < kRowsAtOnce; ++k) {
            Subtract<1>(row + k, std::max(FirstTerm(row + k), sharedEnd), std::min(row + k, begin_));
        }
    }

    /// g(i, ·) -= Σ l(r, i)·g(r, ·) over from <= r < to, for `Count` rows i from `row` on.
    template <int Count>
    void Subtract(int row, int from, int to) {
        if (from >= to) return;
        Vector sums[Count][kVectors];
        const double* multipliers[Count];
        for (int k = 0; k < Count; ++k) {
            multipliers[k] = &matrix_.At(from, row + k);
            for (int v = 0; v < kVectors; ++v) sums[k][v] = Vectors(row + k)[v];
        }
        const Vector* reduced = Vectors(from);
        for (std::ptrdiff_t r = 0; r < to - from; ++r, reduced += kVectors) {
            for (int k = 0; k < Count; ++k) {
                for (int v = 0; v < kVectors; ++v) sums[k][v] -= multipliers[k][-r] * reduced[v];
            }
        }
        Vector* target = Vectors(row);
        for (int k = 0; k < Count; ++k) {
            for (int v = 0; v < kVectors; ++v) target[k * kVectors + v] = sums[k][v];
        }
    }

    /// Writes l = g / d of the rows above the diagonal block into the matrix. A true division, unlike a product with
    /// 1 / d, leaves the pivot of a free body at exactly zero.
    void StoreMultipliers() {
        constexpr int kChunk = 32;
        for (int from = std::max(top_, first_); from < begin_; from += kChunk) {
            const int to = std::min(from + kChunk, begin_);
            Vector quotients[kChunk][kVectors];
            for (int row = from; row < to; ++row) {
                for (int v = 0; v < kVectors; ++v) quotients[row - from][v] = Vectors(row)[v] / matrix_.Diagonal(row);
            }
            for (int column = begin_; column < end_; ++column) {
                const int lane = column - begin_;
                double* target = &matrix_.Diagonal(column) + (column - from);
                for (int k = std::max(matrix_.TopRow(column) - from, 0); k < to - from; ++k) {
                    target[-k] = quotients[k][lane / kLanes][lane % kLanes];
                }
            }
        }
    }

    /// Eliminates the panel's own equations one after the other.
    void FinishDiagonalBlock() {
        for (int row = begin_; row < end_; ++row) {
            const double pivot = Entry(row, row - begin_);
            if (std::abs(pivot) < kPivotTolerance || !std::isfinite(pivot)) {
                onFailedPivot_(row, pivot);
                matrix_.Decouple(row);
                continue;
            }
            matrix_.Diagonal(row) = pivot;
            Vector reduced[kVectors];
            Vector quotients[kVectors];
            for (int v = 0; v < kVectors; ++v) {
                reduced[v] = Vectors(row)[v];
                quotients[v] = reduced[v] / pivot;
            }
            for (int column = row + 1; column < end_; ++column) {
                if (matrix_.TopRow(column) > row) continue;
                const int lane = column - begin_;
                const double multiplier = quotients[lane / kLanes][lane % kLanes];
                matrix_.At(row, column) = multiplier;
                for (int v = 0; v < kVectors; ++v) Vectors(column)[v] -= multiplier * reduced[v];
            }
        }
    }

    const SkylineMatrix matrix_;
    const int first_;
    Vector* const panel_;
    const PivotObserver& onFailedPivot_;
    int begin_ = 0;  ///< the panel's first column
    int end_ = 0;    ///< the column after its last
    int top_ = 0;    ///< the highest row that any of its columns reaches
};

}  // namespace kovra::kv2
