#pragma once

#include "kv1/hysteresis/parser.h"

// The parsers of the models whose loops are Ramberg-Osgood curves.
namespace kovra::kv1 {

/// RO2: Y(yield force) C(crack force) A(crack ratio) or a(secant factor), B(yield ratio) P(P1, n, P3), "/s". One
/// skeleton serves both sides; its negative half is the positive one mirrored.
bool ReadHdRO2(HdLine& line, UniaxialHdBuffer& hd);

/// RO3: the shared skeleton keywords, B() again with its sign, and P(P1, n, P3), "/s".
bool ReadHdRO3(HdLine& line, UniaxialHdBuffer& hd);

/// RO4: Y(yield forces) B(beta) H(eta) U(ultimate force over yield force) G(mu) P(P1, n, P3, m), "/s".
bool ReadHdRO4(HdLine& line, UniaxialHdBuffer& buffer);

}  // namespace kovra::kv1
