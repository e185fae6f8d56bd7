/*
 * Keeps the factor matrix in step with the stiffness and solves with it, redoing only the columns
 * from the header's `firstChangedEquation` on. The DOF flags steer this: `Changed` marks set that
 * first equation, and the `Skipped` flags choose the equations that become unit equations before
 * the decomposition. The decomposition works in place on the copied stiffness, so each one needs a
 * fresh copy.
 */
#include "kv2/solver/ldu_solver.h"

#include <algorithm>
#include <cmath>

namespace kovra::kv2 {

LduSolver::LduSolver(Model& model, const RunMatrices& matrices, const RunLog& log)
    : model_(model), stiffness_(matrices.stiffness), factor_(matrices.factor), log_(log), kernel_(matrices.stiffness) {
    skipped_.reserve(factor_.Size());
}

int LduSolver::FindFirstChangedEquation() {
    int first = stiffness_.Size();
    // Runs downwards, so the last assignment leaves the lowest marked equation.
    for (int equation = stiffness_.Size() - 1; equation >= 0; --equation) {
        DofFlags& flags = model_.dofFlags[equation];
        if (flags.Has(DofFlag::Changed)) first = equation;
        flags.Clear({DofFlag::Changed, DofFlag::ElementMark});
    }
    model_.header.firstChangedEquation = first;
    return first;
}

Kv2Message LduSolver::CheckPivots(const SkylineMatrix& matrix) {
    Kv2Message result = Kv2Message::NormalEnd;
    model_.header.analysisWord.Clear(AnalysisFlag::SingularTreated);
    for (int equation = 0; equation < factor_.Size(); ++equation) {
        DofFlags& flags = model_.dofFlags[equation];
        const double diagonal = matrix.Diagonal(equation);
        // A small negative diagonal counts as singular, not as negative, because the tolerance
        // test on its absolute value comes first.
        flags.Clear(DofFlag::Singular);
        // A diagonal that is not a number is left to the decomposition, which ends the run on it: taken as singular,
        // its equation would solve to 0 and pass for a result.
        if (std::abs(diagonal) < kPivotTolerance) {
            flags.Set({DofFlag::Singular, DofFlag::Changed});
            model_.header.analysisWord.Set(AnalysisFlag::SingularTreated);
            log_.PrintDofMessage(Kv2Message::SingularDof, equation);
        } else if (diagonal < 0.0) {
            log_.PrintDofMessage(Kv2Message::NegativePivot, equation);
            result = Kv2Message::NotPositiveDefinite;
        }
    }
    return result;
}

void LduSolver::CopyStiffnessToFactor() {
    // A column that was cleared for a failed pivot has lost its upper rows too, so it must be refilled whole.
    std::int32_t& first = model_.header.firstChangedEquation;
    // Lowering `first` also lengthens the loop. With `first` = 10, a decoupled column 12 whose top
    // row is 7 sets it to 7, and columns down to 7 are then checked as well.
    for (int column = factor_.Size() - 1; column >= first && first > 0; --column) {
        if (factor_.TopRow(column) < first && WasDecoupled(column)) first = factor_.TopRow(column);
    }
    factor_.CopyFrom(stiffness_, first);
}

// Recognises a failed pivot by its traces, a unit diagonal over zeros. Skipped equations look the
// same but are decoupled anew anyway.
bool LduSolver::WasDecoupled(int equation) const {
    return factor_.Diagonal(equation) == 1.0 && !model_.dofFlags[equation].HasAny(DofFlag::Skipped) &&
           std::ranges::all_of(factor_.Column(equation).subspan(1), [](double entry) { return entry == 0.0; });
}

/// As `SkylineMatrix::Decouple` for each of them, but in one pass: a model may have thousands.
void LduSolver::DecoupleSkippedEquations() {
    skipped_.clear();
    for (int column = model_.header.firstChangedEquation; column < factor_.Size(); ++column) {
        if (model_.dofFlags[column].HasAny(DofFlag::Skipped)) {
            std::ranges::fill(factor_.Column(column), 0.0);
            factor_.Diagonal(column) = 1.0;
            skipped_.push_back(column);
            continue;
        }
        // `skipped_` ascends, so the walk back can stop at the skyline: with {3, 8, 11} and top
        // row 7, rows 11 and 8 are cleared and 3 is outside the column.
        for (auto row = skipped_.rbegin(); row != skipped_.rend() && *row >= factor_.TopRow(column); ++row) {
            factor_.At(*row, column) = 0.0;
        }
    }
}

Kv2Message LduSolver::DecomposeLdu() {
    DecoupleSkippedEquations();
    Kv2Message result = Kv2Message::NormalEnd;
    kernel_.Decompose(factor_, model_.header.firstChangedEquation, [this, &result](int equation, double pivot) {
        // After the first pivot that is not finite, later ones go unreported.
        if (result != Kv2Message::NormalEnd) return;
        log_.PrintDofMessage(Kv2Message::Mechanism, equation, pivot);
        if (!std::isfinite(pivot)) result = Kv2Message::LduFailure;
    });
    return result;
}

void LduSolver::SolveLdu(std::span<const double> rightHandSide, std::span<double> solution) {
    // Copies one entry per equation, so values of constrained DOFs further on in `solution` stay
    // as they were.
    std::copy_n(rightHandSide.begin(), factor_.Size(), solution.begin());
    SolveLduInPlace(solution);
}

void LduSolver::SolveLduInPlace(std::span<double> vector) {
    for (int equation = 0; equation < factor_.Size(); ++equation) {
        // A decoupled equation returns its right-hand side, so this must be zeroed before the
        // solve.
        if (model_.dofFlags[equation].Has(DofFlag::Singular)) vector[equation] = 0.0;
    }
    kernel_.Solve(factor_, vector);
}

}  // namespace kovra::kv2
