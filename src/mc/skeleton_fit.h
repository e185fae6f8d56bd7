#pragma once

#include "formats/hd/axial_models.h"
#include "formats/hd/hd_record.h"
#include "mc/backbone.h"
#include "mc/flexure.h"

// From the curves of a section to the parameters of a hysteresis model, within the limits that a user's HD line
// must keep. What `AdjustHdParameters` derives is left raw.
namespace kovra::mc {

struct TwoSidedBackbone {
    Backbone positive;
    Backbone negative;

    const Backbone& operator[](Side side) const { return side == Side::Positive ? positive : negative; }
};

/// Sets the crack and yield points, the slopes that the user has not given and, in the models that hold one, the
/// ultimate force. The record's stiffness must be set.
void FitSkeleton(SkeletonHd& hd, const TwoSidedBackbone& backbones);

/// Sets the yield forces alone, for the models whose other words mean something else.
void FitYieldForces(SkeletonHd& hd, const TwoSidedBackbone& backbones);

/// What the N-M curves of AM1 and AM2 are drawn through.
struct InteractionCurves {
    BalancePoint positive;
    BalancePoint negative;
    double tensionCapacity;  ///< magnitudes
    double squashLoad;
    double crackingTension;
};

void FitInteraction(InteractionHd& hd, const InteractionCurves& curves);

}  // namespace kovra::mc
