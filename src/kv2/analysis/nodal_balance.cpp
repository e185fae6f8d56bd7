/*
 * Works out, equation by equation, what force is left over and what the supports carry.
 * Independent equations come first and prescribed ones follow from `independentDofCount`, and the
 * loops rely on that order. `supportReactions` serves twice: it brings the prescribed
 * displacements in, and `ComputeSupportReactions` later overwrites it with forces, so
 * `PrescribeDisplacements` must run before that.
 */
#include "kv2/analysis/nodal_balance.h"

#include <algorithm>

#include "kv2/state/ground_motion.h"

namespace kovra::kv2 {

double InertiaForce(const RunContext& run, int equation) {
    const double mass = MassOf(run.model, equation);
    if (mass == 0.0) return 0.0;
    return -mass *
           (run.vectors.acceleration[equation] + GroundComponent(run.model, equation, run.Header().groundValues));
}

double NetForce(const RunContext& run, int equation) {
    const RunVectors& vectors = run.vectors;
    // Widening to double before subtracting keeps the small difference of two large, nearly equal
    // forces from being rounded to float.
    const double force = double{vectors.externalForce[equation]} - vectors.restoringForce[equation];
    if (!IsInMotion(run.Header())) return force;
    return force - vectors.dampingForce[equation] + InertiaForce(run, equation);
}

void SubtractSupportColumn(const RunContext& run, const SkylineMatrix& matrix, int equation, double movement) {
    if (movement == 0.0) return;
    // Rows from `independentDofCount` on are left out, because prescribed equations are not solved
    // for.
    for (int row = matrix.TopRow(equation); row < run.Header().independentDofCount; ++row) {
        if (!IsFixed(run.model, row)) run.vectors.unbalance[row] -= movement * matrix.At(row, equation);
    }
}

void PrescribeDisplacements(const RunContext& run) {
    int equation = run.Header().independentDofCount;
    for (float displacement : run.vectors.supportReactions) {
        run.vectors.increment[equation] = displacement;
        SubtractSupportColumn(run, run.memory.matrices.stiffness, equation++, displacement);
    }
}

void ClearPrescribedIncrement(const RunContext& run) {
    const ModelHeader& header = run.Header();
    std::ranges::fill(run.vectors.increment.subspan(header.independentDofCount, header.prescribedDofCount), 0.0);
}

void ComputeSupportReactions(const RunContext& run) {
    const RunVectors& vectors = run.vectors;
    const ModelHeader& header = run.Header();
    // The same balance as `NetForce` with the opposite sign: a restoring force of 12 against an
    // external force of 5 leaves 7 for the support.
    for (int equation = header.independentDofCount; equation < header.equationCount; ++equation) {
        double reaction = double{vectors.restoringForce[equation]} - vectors.externalForce[equation];
        if (IsInMotion(header)) {
            reaction += vectors.dampingForce[equation];
            if (header.HasSupportInput()) reaction += MassOf(run.model, equation) * vectors.acceleration[equation];
        }
        vectors.supportReactions[equation - header.independentDofCount] = static_cast<float>(reaction);
    }
}

}  // namespace kovra::kv2
