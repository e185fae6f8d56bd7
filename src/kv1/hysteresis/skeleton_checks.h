#pragma once

#include "kv1/hysteresis/parser.h"

// The defaults, limits and strength checks that the parsers of the piecewise linear skeletons share. A limit applies
// only to a group that is given or has taken its default; defaults and strength checks pass over a deficient record.

namespace kovra::kv1 {

inline constexpr float kLeastStiffnessRatio = 0.0001f;
inline constexpr float kDefaultYieldRatio = 0.001f;

/// Gives A and B their defaults where they are missing, and marks both as given.
void DefaultRatios(HdLine& line, SkeletonHd& hd, float defaultCrackRatio = 1);

/// 0.0001 <= A <= `greatest`.
void LimitCrackRatio(HdLine& line, SkeletonHd& hd, float greatest = 1);
/// B <= 0.2.
void CapYieldRatio(HdLine& line, SkeletonHd& hd);
/// A B that is not below its A becomes half of it.
void KeepYieldRatioBelowCrackRatio(HdLine& line, SkeletonHd& hd);
/// No line descends more steeply than the elastic line rises.
void LimitDescent(HdLine& line, Sided& ratio);

/// Both sides must have a yield force, beyond their crack force.
void CheckTwoSidedStrength(HdLine& line, const SkeletonHd& hd);
/// One side may lack its yield force, and then loses its corners. A yield force that is not beyond its crack force
/// earns `crackError`.
void CheckOneSidedStrength(HdLine& line, SkeletonHd& hd, Kv1Message crackError = Kv1Message::BadCrackStrength);

/// The option "/s".
void ReadSoftDescent(const HdLine& line, HdRecord& hd);

}  // namespace kovra::kv1
