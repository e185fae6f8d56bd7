#pragma once

#include "formats/hd/kinematic_models.h"
#include "formats/hd/multi_spring_record.h"
#include "formats/hd/peak_models.h"
#include "shared/hysteresis/rule.h"

// The models that reload towards an earlier peak or through the origin. Each is described at the head of its own
// source file.

namespace kovra {

HdInitBits Init_CL2(const DegradingBilinearHd& hd, Cl2State& state);
void Rule_CL2(const DegradingBilinearHd& hd, Cl2State& state, const RuleInput& input);

void Rule_DT3(const Dt3Hd& hd, Dt3State& state, const RuleInput& input);
void Rule_DT7(const Dt7Hd& hd, Dt7State& state, const RuleInput& input);

void Rule_KV3(const Kv3Hd& hd, Kv3State& state, const RuleInput& input);
HdInitBits Init_KV4(const Kv4Hd& hd, Kv4State& state);
void Rule_KV4(const Kv4Hd& hd, Kv4State& state, const RuleInput& input);
void Rule_KV7(const Kv7Hd& hd, Kv7State& state, const RuleInput& input);

void Rule_OO3(const SkeletonHd& hd, OrientedState& state, const RuleInput& input);
void Rule_PO3(const SkeletonHd& hd, OrientedState& state, const RuleInput& input);
/// Serves PO4 too.
HdInitBits Init_OO4(const QuadrilinearHd& hd, OrientedUltimateState& state);
void Rule_OO4(const QuadrilinearHd& hd, OrientedUltimateState& state, const RuleInput& input);
void Rule_PO4(const QuadrilinearHd& hd, OrientedUltimateState& state, const RuleInput& input);

void Rule_ST3(const St3Hd& hd, St3State& state, const RuleInput& input);
void Rule_SS3(const SpringGroup& group, Ss3State& state, const RuleInput& input);

}  // namespace kovra
