#pragma once

#include "kv1/hysteresis/parser.h"

// The parsers of the models that slip before they bear, and of the Masing models.
namespace kovra::kv1 {

/// ES2: S(slide force, slip displacement, slide ratio) for a slide force alike on both sides, else S(positive slide
/// force, negative slide force, slip displacement, slide ratio). For a bolted joint the three-value form takes two
/// factors of half the displacement, and N(four factors and two divisors) gives the slide force.
bool ReadHdES2(HdLine& line, UniaxialHdBuffer& buffer);

/// BS4: S() as for ES2, then Y(yield forces) B(post-yield ratios) P(exponent of the loss of elastic stiffness).
bool ReadHdBS4(HdLine& line, UniaxialHdBuffer& buffer);

/// SHD, SRO: P(memory threshold), then C(reference force) with, for SRO, A(alpha) B(exponent), or else A(reference
/// strain, largest damping ratio), from which the rest follows.
bool ReadHdSHD(HdLine& line, UniaxialHdBuffer& buffer);

}  // namespace kovra::kv1
