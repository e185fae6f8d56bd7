#pragma once

#include <span>

#include "formats/model.h"
#include "kv2/solver/equation_block.h"
#include "kv2/solver/skyline_matrix.h"

namespace kovra::kv2 {

/// Where `SkylineAssembler::Add` puts an element's matrix. Code that is written against this interface serves the
/// left-hand side and both products of the right-hand side alike.
class TermSink {
public:
    virtual void Add(const EquationBlock& block) const = 0;

protected:
    ~TermSink() = default;
};

[[noreturn]] void ThrowDefectiveNumbering();

/// Adds to an entry, row <= column. Throws `RunError` when the profile has no room for it.
inline void AddToEntry(const SkylineMatrix& matrix, int row, int column, double value) {
    if (row < matrix.TopRow(column)) [[unlikely]]
        ThrowDefectiveNumbering();
    matrix.At(row, column) += value;
}

/// The part of the factor matrix that has just been refilled: the equations from the header's first changed one on
/// that are independent and not fixed. The rest of the matrix still holds the terms that it was given before.
class EffectiveSink final : public TermSink {
public:
    EffectiveSink(const Model& model, const SkylineMatrix& factor) : model_(model), factor_(factor) {}
    void Add(const EquationBlock& block) const override;

private:
    const Model& model_;
    SkylineMatrix factor_;
};

/// force += A·values, over the equations that are independent and not fixed.
class ProductSink final : public TermSink {
public:
    ProductSink(const Model& model, std::span<const double> values, std::span<double> force)
        : model_(model), values_(values), force_(force) {}
    void Add(const EquationBlock& block) const override;

private:
    const Model& model_;
    std::span<const double> values_;
    std::span<double> force_;
};

/// force(m) -= Σ A(m, p)·values(p) over the prescribed equations p, for each m that is independent and not fixed.
class SupportProductSink final : public TermSink {
public:
    /// `values` is indexed by equation.
    SupportProductSink(const Model& model, std::span<const double> values, std::span<double> force)
        : model_(model), values_(values), force_(force) {}
    void Add(const EquationBlock& block) const override;

private:
    const Model& model_;
    std::span<const double> values_;
    std::span<double> force_;
};

}  // namespace kovra::kv2
