#pragma once

#include <optional>

#include "formats/hd/brace_models.h"

// What the slenderness of a brace (STB, SSB) makes of its curves.
namespace kovra {

/// Sets the Euler ratio nE = K0·π²/(slenderness²·Fy) and the curves that go with it. Without a slenderness nE is 1,
/// and the slenderness is derived from that. Beyond nE = 10 a brace does not buckle before it yields: its buckling
/// ratio is 1. Returns whether nE lies in the range for which the curves hold; if not they are those of its edge.
bool SetBraceCurves(StbHd& hd, float yieldForce);

/// nE = K0·π²/(slenderness²·Fy).
float EulerRatio(float initialStiffness, float slenderness, float yieldForce);

/// The y at which the buckled curve meets the elastic line: the root of slope·y³ + constant·y² = 1.
std::optional<float> SolveBucklingRatio(const BraceCurves& curves);

/// Sets the first buckling ratio and the buckling force from the buckling ratio. A first-buckling factor that would
/// lift them above yield is lowered; returns whether it was.
bool SetFirstBuckling(StbHd& hd, float yieldForce);

}  // namespace kovra
