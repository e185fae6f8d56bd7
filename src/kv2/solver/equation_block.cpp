/*
 * Gathers the rows of an element's B as columns over independent equations, then multiplies them
 * by D for the triple product formed in `ForEachEntry`. Each element needs `Begin`, all its
 * `AddTerm` calls, then `Finish`.
 */
#include "kv2/solver/equation_block.h"

namespace kovra::kv2 {

EquationBlock::EquationBlock(const DofMap& dofs) : dofs_(dofs), places_(dofs.EquationCount(), kNotReached) {
    constexpr std::size_t kUsualEquations = 64;
    constexpr std::size_t kUsualRows = 8;
    equations_.reserve(kUsualEquations);
    b_.reserve(kUsualEquations * kUsualRows);
    db_.reserve(kUsualEquations * kUsualRows);
}

void EquationBlock::Begin(std::size_t rowCount) {
    // Resets only the places the last element used, so it must run before `equations_` is cleared.
    for (int equation : equations_) places_[equation] = kNotReached;
    equations_.clear();
    b_.clear();
    rowCount_ = rowCount;
}

void EquationBlock::AddTerm(std::size_t row, DofTerm term) {
    for (const auto& [equation, coefficient] : dofs_.Equations(term.dof)) {
        int& place = places_[equation];
        if (place == kNotReached) {
            place = static_cast<int>(equations_.size());
            equations_.push_back(equation);
            b_.resize(b_.size() + rowCount_);
        }
        // Adds up, since several DOFs may depend on one equation; with 3 rows, place 2 and row 1
        // give index 7.
        b_[place * rowCount_ + row] += term.coefficient * coefficient;
    }
}

void EquationBlock::Finish(std::span<const double> d) {
    db_.resize(b_.size());
    for (std::size_t column = 0; column < b_.size(); column += rowCount_) {
        for (std::size_t row = 0; row < rowCount_; ++row) {
            double sum = 0.0;
            for (std::size_t k = 0; k < rowCount_; ++k) sum += d[row * rowCount_ + k] * b_[column + k];
            db_[column + row] = sum;
        }
    }
}

}  // namespace kovra::kv2
