/*
 * Reads and edits a skyline matrix through a view, so the const methods still write the shared
 * values, and checks the column pointers that the index arithmetic relies on.
 */
#include "kv2/solver/skyline_matrix.h"

#include <algorithm>

namespace kovra::kv2 {

double SkylineMatrix::Entry(int a, int b) const {
    const auto [row, column] = std::minmax(a, b);
    return row >= TopRow(column) ? At(row, column) : 0.0;
}

void SkylineMatrix::Clear() const {
    std::ranges::fill(values_, 0.0);
}

void SkylineMatrix::CopyFrom(const SkylineMatrix& source, int first) const {
    int column = first;
    // Columns that reach above `first` are copied in part; a run of whole columns is one block.
    while (column < size_) {
        const int start = column;
        while (column + 1 < size_ && TopRow(column) >= first) ++column;
        // With first 5, column 7 and height 6 the minimum is 3: rows 7, 6 and 5 are copied, and
        // the column's tail above row 5 is left alone.
        const std::size_t end = pointers_[column] + std::min(Height(column), column - first + 1);
        std::copy(source.values_.data() + pointers_[start], source.values_.data() + end, &Diagonal(start));
        ++column;
    }
}

void SkylineMatrix::Decouple(int equation) const {
    std::ranges::fill(Column(equation), 0.0);
    Diagonal(equation) = 1.0;
    for (int column = equation + 1; column < size_; ++column) {
        if (TopRow(column) <= equation) At(equation, column) = 0.0;
    }
}

bool IsSkylineProfile(std::span<const std::int32_t> pointers) {
    if (pointers.empty() || pointers[0] != 0) return false;
    for (std::ptrdiff_t next = 1; next < std::ssize(pointers); ++next) {
        // Column next - 1 has at most next rows, so {0, 1, 3} passes and {0, 2} fails.
        if (pointers[next] <= pointers[next - 1] || pointers[next] - pointers[next - 1] > next) return false;
    }
    return true;
}

}  // namespace kovra::kv2
