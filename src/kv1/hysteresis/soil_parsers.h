#pragma once

#include "kv1/hysteresis/parser.h"

// The parsers of the soil springs. Their records are never deficient.
namespace kovra::kv1 {

/// C(crack force, lower limit) Y(yield force, initial force over it) A(ratio) B(ratio) P(pivot)
bool ReadHdSG3(HdLine& line, UniaxialHdBuffer& buffer);

/// C and Y as for SG3; A(ratio, unloading ratio, or third its cyclic bound) B(ratio, ultimate force over the yield
/// force) P(pivot, gap stiffness ratio, gap recovery) N(S-N slope, ratio at one cycle, reference ratio, counting
/// force, cycle factor) E(limit and shape of the stiffness degradation, and of the strength degradation)
bool ReadHdSGA(HdLine& line, UniaxialHdBuffer& buffer);

}  // namespace kovra::kv1
