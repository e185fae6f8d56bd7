#pragma once

#include "kv2/analysis/nodal_balance.h"
#include "kv2/solver/mode_extractor.h"
#include "kv2/state/ground_motion.h"
#include "kv2/state/report_file.h"

// The lateral load of the mode-based pushover.

namespace kovra::kv2 {

/// TX or TY.
inline Dof ModeLoadDirection(const ModelHeader& header) {
    return header.loadingDirection == 0 || header.loadingDirection == 180 ? Dof::TX : Dof::TY;
}

/// Σ mass × shape in one global direction, over the independent DOFs that are not fixed.
template <typename Values>
double Participation(const Model& model, const Values& shape, Dof direction) {
    DofArray<float> unit{};
    unit[direction] = 1;
    double sum = 0.0;
    for (int i = 0; i < model.header.independentDofCount; ++i) {
        const double mass = IsFixed(model, i) ? 0.0 : MassOf(model, i);
        if (mass != 0.0) sum += mass * shape[i] * GroundComponent(model, i, unit);
    }
    return sum;
}

/// Makes the unit load mass × shape of the first mode that sways in the loading direction, lists it, and scales it so
/// that a load factor of 1 gives a base shear of the structure's weight. False when no mode does.
bool FormModeUnitLoadVector(const RunContext& run, const ModeExtractor& modes, ReportFile& report);

}  // namespace kovra::kv2
