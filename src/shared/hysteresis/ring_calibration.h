#pragma once

#include <algorithm>
#include <span>

#include "formats/hd/shear_spring_record.h"

// From the stiffness and strength of a whole ring of shear springs to those of its springs.

namespace kovra {

/// The number of springs that a ring takes for the number given: 2 to 20, and even, since the ring is calibrated on
/// its halves; an odd number is raised by one.
inline int RingSpringCount(int given) {
    const int limited = std::clamp(given, kMinShearSprings, kMaxShearSprings);
    return limited + limited % 2;
}

/// Fills in the directions of n springs at the angles i·π/n.
void FillSpringAngleTable(std::span<SpringDirection> directions);

/// Σ sin(i·π/n): the strength of a ring along an axis, over that of one spring.
double SumOfSpringSines(int springCount);

/// Turns Kx, Ky and the strengths in x and y into the base and sine terms of the springs. False when that would
/// give a spring a stiffness or a strength of the wrong sign; the terms found up to there stay.
bool CalibrateMultiSpring(ShearSpringHd& hd);

}  // namespace kovra
