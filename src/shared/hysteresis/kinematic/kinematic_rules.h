#pragma once

#include "formats/hd/kinematic_models.h"
#include "shared/hysteresis/rule.h"

// The models whose elastic range moves with the loop. Each is described at the head of its own source file.

namespace kovra {

void Rule_BL2(const DegradingBilinearHd& hd, Bl2State& state, const RuleInput& input);

HdInitBits Init_TL3(const SkeletonHd& hd, Tl3State& state);
void Rule_TL3(const SkeletonHd& hd, Tl3State& state, const RuleInput& input);

HdInitBits Init_DTN(const SkeletonHd& hd, DtnState& state);
void Rule_DTN(const SkeletonHd& hd, DtnState& state, const RuleInput& input);
/// A loop of DTN closes only while both crack lines are flatter than the secant between the yield points,
///     s = (Fy+ - Fy-) / (dy+ - dy-),  dy = Fc + (Fy - Fc)/A   (in units of k0).
/// When s < 1.05·max(A+, A-), both crack ratios A become their mean, and the result is true.
bool EvenOutCrackRatios(SkeletonHd& hd);

/// Serves LY3 too.
HdInitBits Init_LY2(const Ly2Hd& hd, BoundedState& state);
void Rule_LY2(const Ly2Hd& hd, Ly2State& state, const RuleInput& input);
void Rule_LY3(const Ly3Hd& hd, Ly3State& state, const RuleInput& input);

void Rule_SB2(const Sb2Hd& hd, Sb2State& state, const RuleInput& input);

}  // namespace kovra
