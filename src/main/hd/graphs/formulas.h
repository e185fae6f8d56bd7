#pragma once

#include "formats/hd/hd_record.h"

// The skeleton quantities that both the layout and the painters of the HD graphs compute.

namespace kovra::app {

/// The yield deformation of a trilinear side: (Fc + (Fy − Fc)/A)/K0, with the side's own A unless one is given.
inline double TrilinearYieldDeformation(const SkeletonHd& hd, Side side) {
    return (hd.crackForce[side] + (double(hd.yieldForce[side]) - hd.crackForce[side]) / hd.postCrackRatio[side]) /
           hd.initialStiffness;
}
inline double TrilinearYieldDeformation(const SkeletonHd& hd, Side side, double ratio) {
    return (hd.crackForce[side] + (double(hd.yieldForce[side]) - hd.crackForce[side]) / ratio) / hd.initialStiffness;
}

/// The force of one spring pair of a strain-dependent S-type record (LRB to HTG) at a shear strain, by the empirical
/// curve of its model; 0 for other models. High-damping rubber is scaled as its rule scales it: the modulus factor
/// in the model's units times the area of one spring.
double BearingCurveForce(const HdRecord& record, double strain);
/// The force at a strain by which the layout fits a bearing's curve into the panel: the curve of the model beyond
/// its first range, as the fit takes it.
double BearingFitForce(const HdRecord& record, double strain);

}  // namespace kovra::app
