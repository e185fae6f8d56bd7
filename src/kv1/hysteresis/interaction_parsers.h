#pragma once

#include "kv1/hysteresis/parser.h"

// The parsers of the models whose strength depends on the axial force.
namespace kovra::kv1 {

/// Y, C, A and B as usual, X(shift per compression, per tension) P(tolerance, over the range of the yield forces).
bool ReadHdAF1(HdLine& line, UniaxialHdBuffer& buffer);

/// AM1 and AM2: Y(tension limit, compression limit, balance force, peak moment, and these two for the negative
/// side), or the same under L( or V( for straight curves; C(crack moments, AM1: the tension at which they vanish);
/// A and B as usual; P(tolerance, over the axial range).
bool ReadHdAM1(HdLine& line, UniaxialHdBuffer& buffer);

}  // namespace kovra::kv1
