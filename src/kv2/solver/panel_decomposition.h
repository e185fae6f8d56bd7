#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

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
    static constexpr std::size_t kCacheLine = 64 / sizeof(double);

public:
    static constexpr int kWidth = kLanes * kVectors;

    /// `panel` and `quotients` each have room for `kVectors` vectors times (the tallest column + `kWidth`).
    PanelDecomposition(const SkylineMatrix& matrix, int first, Vector* panel, Vector* quotients,
                       const PivotObserver& onFailedPivot)
        : matrix_(matrix), first_(first), panel_(panel), quotients_(quotients), onFailedPivot_(onFailedPivot) {}

    void Run() {
        for (begin_ = first_; begin_ < matrix_.Size(); begin_ = end_) {
            end_ = std::min(begin_ + kWidth, matrix_.Size());
            LoadPanel();
            PlanFetch();
            ReduceRows(std::max(top_, first_), begin_);
            StoreMultipliers();
            ReduceDiagonalBlock();
            FinishDiagonalBlock();
        }
    }

private:
    Vector* Vectors(int row) const { return panel_ + static_cast<std::ptrdiff_t>(row - top_) * kVectors; }
    Vector* Quotients(int row) const { return quotients_ + static_cast<std::ptrdiff_t>(row - top_) * kVectors; }
    double Entry(int row, int lane) const { return Vectors(row)[lane / kLanes][lane % kLanes]; }

    void LoadPanel() {
        top_ = begin_;
        fullFrom_ = end_ - begin_ == kWidth ? 0 : std::numeric_limits<int>::max();
        for (int column = begin_; column < end_; ++column) {
            top_ = std::min(top_, matrix_.TopRow(column));
            fullFrom_ = std::max(fullFrom_, matrix_.TopRow(column));
            diagonals_[column - begin_] = &matrix_.Diagonal(column);
            tops_[column - begin_] = matrix_.TopRow(column);
        }
        // Where every column has its entries, four rows of four columns at a time are turned into four vectors of
        // the panel; the others are copied one by one.
        int squaresFrom = top_, squaresTo = top_;
        squaredFrom_ = squaredTo_ = begin_;
        if constexpr (kLanes == 4 && kRowsAtOnce == kLanes) {
            if (fullFrom_ < begin_) {
                squaresFrom = fullFrom_;
                squaresTo = fullFrom_ + (begin_ - fullFrom_) / kLanes * kLanes;
                // The groups of rows to be reduced together that lie there divide into the columns at once.
                const int from = std::max(top_, first_);
                const int groupsTo = from + (begin_ - from) / kRowsAtOnce * kRowsAtOnce;
                const int groupsFrom =
                    from + std::max(fullFrom_ - from + kRowsAtOnce - 1, 0) / kRowsAtOnce * kRowsAtOnce;
                if (groupsFrom < groupsTo) squaredFrom_ = groupsFrom, squaredTo_ = groupsTo;
            }
        }
        // The rows that they fill are written whole; the others hold zeros where the columns have no entries.
        std::fill(Vectors(top_), Vectors(squaresFrom), Vector{});
        std::fill(Vectors(squaresTo), Vectors(end_), Vector{});
        if constexpr (kLanes == 4) {
            for (int v = 0; v < kVectors; ++v) {
                // Held in locals, as below. Each column is read from the group's last row up.
                const int lane = v * kLanes;
                const double* const columns[] = {diagonals_[lane], diagonals_[lane + 1], diagonals_[lane + 2],
                                                 diagonals_[lane + 3]};
                Vector* const first = Vectors(squaresFrom) + v;
                const int count = squaresTo - squaresFrom;
                const std::ptrdiff_t offset = begin_ + lane - squaresFrom - (kLanes - 1);
                for (std::ptrdiff_t k = 0; k < count; k += kLanes) {
                    Vector a, b, c, d;
                    LoadVector(a, columns[0] + (offset - k));
                    LoadVector(b, columns[1] + (offset - k + 1));
                    LoadVector(c, columns[2] + (offset - k + 2));
                    LoadVector(d, columns[3] + (offset - k + 3));
                    Transpose(a, b, c, d);
                    first[(k + 3) * kVectors] = a;
                    first[(k + 2) * kVectors] = b;
                    first[(k + 1) * kVectors] = c;
                    first[k * kVectors] = d;
                }
            }
        }
        for (int column = begin_; column < end_; ++column) {
            // Held in locals: a store into the panel may alias the members, which would then be read again each time.
            const std::span<const double> source = matrix_.Column(column);
            const int lane = column - begin_;
            const int element = lane % kLanes;
            Vector* const diagonal = Vectors(column) + lane / kLanes;
            const std::ptrdiff_t squaresBegin = std::min<std::ptrdiff_t>(column - squaresTo + 1, std::ssize(source));
            for (std::ptrdiff_t k = 0; k < squaresBegin; ++k) diagonal[-k * kVectors][element] = source[k];
            for (std::ptrdiff_t k = column - squaresFrom + 1; k < std::ssize(source); ++k) {
                diagonal[-k * kVectors][element] = source[k];
            }
        }
        // The rows above the first changed equation hold the multipliers of the last decomposition: g = l·d.
        for (int row = top_; row < first_; ++row) {
            for (int v = 0; v < kVectors; ++v) Vectors(row)[v] *= matrix_.Diagonal(row);
        }
    }

    /// Subtracts from each of the rows its terms with the rows above the panel's diagonal block. A row above the
    /// block is then finished, and is divided by its pivot at once, while the next rows keep the multipliers busy.
    void ReduceRows(int from, int to) {
        int row = from;
        for (; row + kRowsAtOnce <= to; row += kRowsAtOnce) {
            ReduceTogether(row);
            if (row < begin_) {
                Divide(row, row + kRowsAtOnce);
                FetchAhead();
            }
        }
        for (; row < to; ++row) {
            Subtract<1>(row, FirstTerm(row), std::min(row, begin_));
            if (row < begin_) Divide(row, row + 1);
        }
    }

    /// Subtracts from the rows of the diagonal block their terms with the rows above it.
    void ReduceDiagonalBlock() {
        if constexpr (kLanes == 4 && kVectors == 3 && kRowsAtOnce == 4) {
            if (end_ - begin_ == kWidth) {
                ReduceTogether(begin_);
                ReduceStaircase(begin_ + kRowsAtOnce);
                return;
            }
        }
        ReduceRows(begin_, end_);
    }

    /// The last eight rows of a full diagonal block of three vectors of four, reduced together: the first four need
    /// only the last two vectors, the others only the last one, so that all twelve sums stay in registers. Alone,
    /// the four sums of the last rows would wait for one another.
    void ReduceStaircase(int row) {
        constexpr int kRows = 2 * kRowsAtOnce;
        int firstTerms[kRows];
        const int sharedBegin = FirstTerms(row, firstTerms, begin_);
        for (int k = 0; k < kRows; ++k) Subtract<1>(row + k, firstTerms[k], sharedBegin);
        if (sharedBegin == begin_) return;

        const double* multipliers[kRows];
        for (int k = 0; k < kRows; ++k) multipliers[k] = &matrix_.At(sharedBegin, row + k);
        Vector upper[kRowsAtOnce][2];
        Vector lower[kRowsAtOnce];
        for (int k = 0; k < kRowsAtOnce; ++k) {
            upper[k][0] = Vectors(row + k)[1];
            upper[k][1] = Vectors(row + k)[2];
            lower[k] = Vectors(row + kRowsAtOnce + k)[2];
        }
        const Vector* reduced = Vectors(sharedBegin);
        for (std::ptrdiff_t r = 0; r < begin_ - sharedBegin; ++r, reduced += kVectors) {
            for (int k = 0; k < kRowsAtOnce; ++k) {
                upper[k][0] -= multipliers[k][-r] * reduced[1];
                upper[k][1] -= multipliers[k][-r] * reduced[2];
            }
            for (int k = 0; k < kRowsAtOnce; ++k) lower[k] -= multipliers[kRowsAtOnce + k][-r] * reduced[2];
        }
        for (int k = 0; k < kRowsAtOnce; ++k) {
            Vectors(row + k)[1] = upper[k][0];
            Vectors(row + k)[2] = upper[k][1];
            Vectors(row + kRowsAtOnce + k)[2] = lower[k];
        }
    }

    /// The columns of the next panel come from memory that nothing has touched since the matrix was built. They are
    /// fetched into the cache in even parts while the rows above this panel's diagonal block are reduced.
    void PlanFetch() {
        fetched_ = fetchEnd_ = 0;
        if (end_ == matrix_.Size()) return;
        const int last = std::min(end_ + kWidth, matrix_.Size()) - 1;
        fetched_ = matrix_.DiagonalIndex(end_);
        fetchEnd_ = matrix_.DiagonalIndex(last) + matrix_.Height(last);
        const std::size_t groups = std::max((begin_ - std::max(top_, first_)) / kRowsAtOnce, 1);
        const std::size_t lines = (fetchEnd_ - fetched_ + kCacheLine - 1) / kCacheLine;
        fetchStep_ = (lines + groups - 1) / groups * kCacheLine;
    }

    void FetchAhead() {
        const std::size_t end = std::min(fetched_ + fetchStep_, fetchEnd_);
        for (; fetched_ < end; fetched_ += kCacheLine) __builtin_prefetch(matrix_.Values().data() + fetched_, 0, 2);
    }

    /// l = g / d of finished rows above the diagonal block, laid out as the panel or, for a group of rows that every
    /// column reaches, written into the columns at once. A true division, unlike a product with 1 / d, leaves the
    /// pivot of a free body at exactly zero.
    void Divide(int from, int to) const {
        if constexpr (kLanes == 4 && kRowsAtOnce == kLanes) {
            if (to - from == kRowsAtOnce && from >= squaredFrom_ && to <= squaredTo_) {
                // Four rows of quotients become four entries of each column.
                const double pivots[] = {matrix_.Diagonal(from), matrix_.Diagonal(from + 1), matrix_.Diagonal(from + 2),
                                         matrix_.Diagonal(from + 3)};
                for (int v = 0; v < kVectors; ++v) {
                    // From the last row up.
                    Vector a = Vectors(from + 3)[v] / pivots[3], b = Vectors(from + 2)[v] / pivots[2];
                    Vector c = Vectors(from + 1)[v] / pivots[1], d = Vectors(from)[v] / pivots[0];
                    Transpose(a, b, c, d);
                    const int lane = v * kLanes;
                    const int offset = begin_ + lane - (to - 1);
                    StoreVector(diagonals_[lane] + offset, a);
                    StoreVector(diagonals_[lane + 1] + offset + 1, b);
                    StoreVector(diagonals_[lane + 2] + offset + 2, c);
                    StoreVector(diagonals_[lane + 3] + offset + 3, d);
                }
                return;
            }
        }
        for (int row = from; row < to; ++row) {
            const double pivot = matrix_.Diagonal(row);
            for (int v = 0; v < kVectors; ++v) Quotients(row)[v] = Vectors(row)[v] / pivot;
        }
    }

    /// Transposes four vectors of four: the k-th vector becomes the k-th elements of the four.
    static void Transpose(Vector& a, Vector& b, Vector& c, Vector& d) {
        if constexpr (kLanes == 4) {
            const Vector evensAb = __builtin_shufflevector(a, b, 0, 4, 2, 6);
            const Vector oddsAb = __builtin_shufflevector(a, b, 1, 5, 3, 7);
            const Vector evensCd = __builtin_shufflevector(c, d, 0, 4, 2, 6);
            const Vector oddsCd = __builtin_shufflevector(c, d, 1, 5, 3, 7);
            a = __builtin_shufflevector(evensAb, evensCd, 0, 1, 4, 5);
            b = __builtin_shufflevector(oddsAb, oddsCd, 0, 1, 4, 5);
            c = __builtin_shufflevector(evensAb, evensCd, 2, 3, 6, 7);
            d = __builtin_shufflevector(oddsAb, oddsCd, 2, 3, 6, 7);
        }
    }

    static void LoadVector(Vector& vector, const double* source) { std::memcpy(&vector, source, sizeof vector); }

    static void StoreVector(double* target, const Vector& vector) { std::memcpy(target, &vector, sizeof vector); }

    int FirstTerm(int row) const { return std::max(matrix_.TopRow(row), top_); }

    /// The first term of each of the `Rows` rows from `row` on, and the first term from which all of them have one,
    /// at most `limit`.
    template <int Rows>
    int FirstTerms(int row, int (&firstTerms)[Rows], int limit) const {
        int shared = top_;
        for (int k = 0; k < Rows; ++k) {
            firstTerms[k] = FirstTerm(row + k);
            shared = std::max(shared, firstTerms[k]);
        }
        return std::min(shared, limit);
    }

    void ReduceTogether(int row) {
        const int sharedEnd = std::min(row, begin_);
        int firstTerms[kRowsAtOnce];
        const int sharedBegin = FirstTerms(row, firstTerms, sharedEnd);

        for (int k = 0; k < kRowsAtOnce; ++k) Subtract<1>(row + k, firstTerms[k], sharedBegin);
        if (row + kRowsAtOnce <= begin_ && sharedBegin < sharedEnd && *std::ranges::max_element(firstTerms) <= row) {
            // Rows above the diagonal block whose terms among themselves all exist: those follow in registers.
            SubtractFrom<kRowsAtOnce, 0, true>(row, sharedBegin, sharedEnd);
            return;
        }
        Subtract<kRowsAtOnce>(row, sharedBegin, sharedEnd);
        for (int k = 1; k < kRowsAtOnce; ++k) {
            Subtract<1>(row + k, std::max(firstTerms[k], sharedEnd), std::min(row + k, begin_));
        }
    }

    /// g(i, ·) -= Σ l(r, i)·g(r, ·) over from <= r < to, for `Count` rows i from `row` on.
    template <int Count>
    void Subtract(int row, int from, int to) {
        if (from >= to) return;
        // A row of the diagonal block is needed only from its own column on, and no later step reads the lanes left
        // of it into one that is needed: the vectors that hold only those lanes are left as they are.
        const int unused = row > begin_ ? (row - begin_) / kLanes : 0;
        [&]<int... First>(std::integer_sequence<int, First...>) {
            ((unused == First ? SubtractFrom<Count, First>(row, from, to) : void()), ...);
        }
        (std::make_integer_sequence<int, kVectors>{});
    }

    /// `Subtract` on the vectors from `First` on; with `AmongThemselves`, then the terms of the rows with the ones
    /// before them, up to the last.
    template <int Count, int First, bool AmongThemselves = false>
    void SubtractFrom(int row, int from, int to) {
        Vector sums[Count][kVectors];
        const double* multipliers[Count];
        for (int k = 0; k < Count; ++k) {
            multipliers[k] = &matrix_.At(from, row + k);
            for (int v = First; v < kVectors; ++v) sums[k][v] = Vectors(row + k)[v];
        }
        const Vector* reduced = Vectors(from);
        for (std::ptrdiff_t r = 0; r < to - from; ++r, reduced += kVectors) {
            for (int k = 0; k < Count; ++k) {
                for (int v = First; v < kVectors; ++v) sums[k][v] -= multipliers[k][-r] * reduced[v];
            }
        }
        if constexpr (AmongThemselves) {
            for (int r = 0; r + 1 < Count; ++r) {
                for (int k = r + 1; k < Count; ++k) {
                    const double multiplier = matrix_.At(row + r, row + k);
                    for (int v = First; v < kVectors; ++v) sums[k][v] -= multiplier * sums[r][v];
                }
            }
        }
        Vector* target = Vectors(row);
        for (int k = 0; k < Count; ++k) {
            for (int v = First; v < kVectors; ++v) target[k * kVectors + v] = sums[k][v];
        }
    }

    /// Writes the multipliers of the rows above the diagonal block that are not in the columns yet into the matrix.
    void StoreMultipliers() {
        const int from = std::max(top_, first_);
        for (int column = begin_; column < end_; ++column) {
            const int count = begin_ - std::max(matrix_.TopRow(column), from);
            if (count <= 0) continue;
            const int lane = column - begin_;
            const int element = lane % kLanes;
            const Vector* const source = Quotients(begin_ - 1) + lane / kLanes;
            double* const target = &matrix_.At(begin_ - 1, column);
            // Rows begin_ - 1 - k, skipping those from squaredFrom_ to squaredTo_.
            const std::ptrdiff_t squaredBegin = std::min(count, begin_ - squaredTo_);
            for (std::ptrdiff_t k = 0; k < squaredBegin; ++k) target[k] = source[-k * kVectors][element];
            for (std::ptrdiff_t k = begin_ - squaredFrom_; k < count; ++k) target[k] = source[-k * kVectors][element];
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
            [&]<int... First>(std::integer_sequence<int, First...>) {
                (((row - begin_) / kLanes == First ? EliminateWith<First>(row, pivot) : void()), ...);
            }
            (std::make_integer_sequence<int, kVectors>{});
        }
    }

    /// Subtracts a row of the diagonal block from the later ones, on the vectors from `First`, which holds the
    /// row's own column, on. A later row, too, is needed only from its own column on.
    template <int First>
    void EliminateWith(int row, double pivot) {
        Vector reduced[kVectors];
        Vector quotients[kVectors];
        for (int v = First; v < kVectors; ++v) {
            reduced[v] = Vectors(row)[v];
            quotients[v] = reduced[v] / pivot;
        }
        for (int column = row + 1; column < end_; ++column) {
            const int lane = column - begin_;
            if (tops_[lane] > row) continue;
            const double multiplier = quotients[lane / kLanes][lane % kLanes];
            diagonals_[lane][column - row] = multiplier;
            for (int v = First; v < kVectors; ++v) {
                if (v >= lane / kLanes) Vectors(column)[v] -= multiplier * reduced[v];
            }
        }
    }

    const SkylineMatrix matrix_;
    const int first_;
    Vector* const panel_;
    Vector* const quotients_;  ///< l = g / d of the rows above the diagonal block not divided into the columns at once
    const PivotObserver& onFailedPivot_;
    int begin_ = 0;                ///< the panel's first column
    int end_ = 0;                  ///< the column after its last
    int top_ = 0;                  ///< the highest row that any of its columns reaches
    int fullFrom_ = 0;             ///< the highest row that all of its columns reach, if it has all of them
    int squaredFrom_ = 0;          ///< the first of the rows whose multipliers are divided into the columns at once
    int squaredTo_ = 0;            ///< the row after them
    double* diagonals_[kWidth]{};  ///< the diagonal entries of its columns
    int tops_[kWidth]{};           ///< the top rows of its columns
    std::size_t fetched_ = 0;      ///< the next entry of the next panel's columns to be fetched
    std::size_t fetchEnd_ = 0;     ///< the entry after them
    std::size_t fetchStep_ = 0;    ///< the entries to be fetched after each group of rows
};

}  // namespace kovra::kv2
