/*
 * The three sinks walk the same block entries, each given once with row <= column, and differ in
 * which equations they let through and what they write.
 */
#include "kv2/solver/term_sinks.h"

#include "kv2/state/messages.h"

namespace kovra::kv2 {
namespace {

bool IsFreeToMove(const Model& model, int equation) {
    return equation < model.header.independentDofCount && !model.dofFlags[equation].Has(DofFlag::Fixed);
}

}  // namespace

void ThrowDefectiveNumbering() {
    throw RunError(Kv2Message::DefectiveNumbering);
}

void EffectiveSink::Add(const EquationBlock& block) const {
    block.ForEachEntry([&](int row, int column, double value) {
        // Row is the smaller number, so testing it covers the column too: with a first changed
        // equation of 10, (8, 12) is dropped.
        if (row >= model_.header.firstChangedEquation && IsFreeToMove(model_, row) && IsFreeToMove(model_, column)) {
            AddToEntry(factor_, row, column, value);
        }
    });
}

void ProductSink::Add(const EquationBlock& block) const {
    block.ForEachEntry([&](int row, int column, double value) {
        if (!IsFreeToMove(model_, row) || !IsFreeToMove(model_, column)) return;
        force_[row] += value * values_[column];
        // An off-diagonal entry also stands for its mirror image; a diagonal one would count
        // twice.
        if (row != column) force_[column] += value * values_[row];
    });
}

void SupportProductSink::Add(const EquationBlock& block) const {
    block.ForEachEntry([&](int row, int column, double value) {
        // Prescribed equations are numbered after the independent ones, so here they can only be
        // the column.
        if (IsFreeToMove(model_, row) && column >= model_.header.independentDofCount) {
            force_[row] -= value * values_[column];
        }
    });
}

}  // namespace kovra::kv2
