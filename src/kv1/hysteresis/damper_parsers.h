#pragma once

#include "kv1/hysteresis/parser.h"

// The parsers of the damper models. Their records are never deficient.
namespace kovra::kv1 {

/// Y(a force, the velocity at which it acts) P(exponent); K0 is the coefficient near rest.
bool ReadHdEF1(HdLine& line, UniaxialHdBuffer& buffer);
/// Y(relief force, relief velocity) P(exponent); K0 is the coefficient beyond relief.
bool ReadHdEF2(HdLine& line, UniaxialHdBuffer& buffer);
/// P(exponent, its decay); K0 is the force at 1 cm/s.
bool ReadHdEFL(HdLine& line, UniaxialHdBuffer& buffer);
/// A(area, thickness) B(the modulus law) H(strain limits) T(temperature factor, or coefficient and two temperatures)
bool ReadHdVED(HdLine& line, UniaxialHdBuffer& buffer);
/// VH1, VH2, VH3: area and thickness, H(the law) P(first-loop factor or linear limit, multiplier, threshold strain)
/// A( and B( the reductions below and above the threshold; VH1 also E(linear strain, inner deformation ratio).
bool ReadHdVH1(HdLine& line, UniaxialHdBuffer& buffer);

}  // namespace kovra::kv1
