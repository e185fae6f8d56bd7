#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "kv2/solver/dof_map.h"

namespace kovra::kv2 {

/// The matrix (B·T)ᵀ·D·(B·T) of one element, over the equations that it reaches. The object is reused from element
/// to element, and its memory stops growing once it has met the largest.
class EquationBlock {
public:
    explicit EquationBlock(const DofMap& dofs);

    /// Starts a matrix B of `rowCount` empty rows.
    void Begin(std::size_t rowCount);
    /// Adds a term to a row of B.
    void AddTerm(std::size_t row, DofTerm term);
    /// Completes the block with the symmetric matrix D, given by rows.
    void Finish(std::span<const double> d);

    /// The equations reached, even if only by a coefficient 0.
    std::span<const int> Equations() const { return equations_; }

    /// Calls `visit(row, column, value)` for each entry that is not zero and has row <= column.
    template <typename Visitor>
    void ForEachEntry(Visitor&& visit) const {
        for (std::size_t a = 0; a < equations_.size(); ++a) {
            for (std::size_t b = 0; b <= a; ++b) {
                double value = 0.0;
                for (std::size_t r = 0; r < rowCount_; ++r) value += b_[a * rowCount_ + r] * db_[b * rowCount_ + r];
                if (value == 0.0) continue;
                visit(std::min(equations_[a], equations_[b]), std::max(equations_[a], equations_[b]), value);
            }
        }
    }

private:
    static constexpr int kNotReached = -1;

    const DofMap& dofs_;
    std::size_t rowCount_ = 0;
    std::vector<int> equations_;
    std::vector<int> places_;  ///< of each equation in `equations_`
    std::vector<double> b_;    ///< B·T by columns
    std::vector<double> db_;   ///< D·B·T by columns
};

}  // namespace kovra::kv2
