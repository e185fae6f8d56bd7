#pragma once

#include "kv1/hysteresis/parser.h"

// The parsers of the axial models whose sides differ. Compression comes first in every pair.
namespace kovra::kv1 {

/// AE1, AS1, AS2: Y(yield forces) A(factor on K0, ratio in tension) B(ratio after closing, after tension yield)
/// P(closing force, target force; both over the tension yield force)
bool ReadHdAE1(HdLine& line, UniaxialHdBuffer& buffer);

/// Y(strengths) A(ductility at the strength, crack factor) U(ultimate ductility, residual factor)
/// T(tension ductility, gap factor, gap limit factor) P(unloading exponent, focal factor)
bool ReadHdAC2(HdLine& line, UniaxialHdBuffer& buffer);

/// STB, SSB: Y(yield force) A(slenderness, factor on K0) B(first buckling factor); SSB also S(slip force, play) or,
/// for a bolted connection, S(two factors of half the play) N(four factors and two divisors of the slip force).
bool ReadHdSTB(HdLine& line, UniaxialHdBuffer& buffer);

}  // namespace kovra::kv1
