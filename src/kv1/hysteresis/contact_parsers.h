#pragma once

#include "kv1/hysteresis/parser.h"

// The parsers of the elastic springs with a gap or a one-sided contact.
namespace kovra::kv1 {

/// A(ratio for negative deformation)
bool ReadHdEC1(HdLine& line, UniaxialHdBuffer& buffer);
/// D(ends of the gap) A(ratio inside the gap, ratio beyond its negative end)
bool ReadHdEL0(HdLine& line, UniaxialHdBuffer& buffer);
/// D(ends of the gap) A(first ratios), and F1( to F4( with the force and the ratio beyond it, for each side.
bool ReadHdEM0(HdLine& line, UniaxialHdBuffer& buffer);

}  // namespace kovra::kv1
