#pragma once

#include <optional>

#include "mc/backbone.h"
#include "mc/layered_section.h"

namespace kovra::mc {

/// Moment against positive curvature under a constant axial force, compression positive.
///
/// - Crack: the extreme concrete fibre reaches its tensile strength; without concrete, the first fibre yields.
/// - Yield: the share `sr` of the steel has yielded, or the moment peaks, whichever comes first.
/// - Ultimate: the largest moment after that.
///
/// Nothing is returned when the section cannot carry the axial force, or carries no moment beside it.
std::optional<Backbone> AnalyseFlexure(const LayeredSection& section, double axialForce);

/// The top of the curve of yield moment over axial force.
struct BalancePoint {
    double axialForce;
    Backbone backbone;
};

/// Sought between 20 % and 80 % of the way from the tension capacity to the squash load: in steps, then between
/// the neighbours of the best step.
std::optional<BalancePoint> FindBalancePoint(const LayeredSection& section);

}  // namespace kovra::mc
