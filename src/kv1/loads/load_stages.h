#pragma once

#include "kv1/source/stage_context.h"

// The stages that prepare the static loads, in the order in which they run. Each tells the caller of its progress.
// The load data and the load vectors are held in the model, which stores them with its other blocks.

namespace kovra::kv1 {

/// Reads the load sections into `model.loads`, sets the header's flags for what they hold, and collects the node
/// weights from the dead load where that is called for. Bad lines are warned of, and never end the run.
///
/// Comes after the members are loaded, while their rigid zones are still lengths, and before the weights are summed.
void BuildLoadDataFile(const StageContext& context);

/// For a header that `HasInitialForces`: writes the initial forces, and the node weights where they count as such,
/// into the states of the members. Comes after the states are set up, and before they are checked.
void ApplyInitialForces(const StageContext& context);

/// For a header that `HasStaticLoads`: makes `model.loadVectors` the initial load, or the load combinations of a
/// static analysis of fixed load, and reports the fixed-end forces of each load case. Sets `loadVectorPart`.
/// Comes after the equations are numbered and the members initialised.
void BuildInitialLoadVector(const StageContext& context);

/// Appends the unit load to `model.loadVectors`, chooses or checks the master displacements, and sets the load scale
/// of automatic loading. Fails with `NoCombinations` or `ImproperMasterDisplacement`.
///
/// `NoLoadDistribution` need not end the run: there is neither a load pattern nor a floor, the message has been
/// written, and the unit load is zero.
Kv1Message BuildUnitLoadVector(const StageContext& context);

}  // namespace kovra::kv1
