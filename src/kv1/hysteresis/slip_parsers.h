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

/// SD4, SD5: the shared C, Y, A and B, then U(ultimate forces) G(slopes beyond them, signed), and P(unloading
/// factor, target factor, negative stiffness factor, slip end or reload factor, slip force ratios).
bool ReadHdSD4(HdLine& line, UniaxialHdBuffer& buffer);

/// BD3, BD4: F(crack, yield, ultimate force) K(their slopes over K0, signed) P(six factors).
bool ReadHdBD3(HdLine& line, UniaxialHdBuffer& buffer);

/// SBC: Y(slide offset Y1, f2, f3) gives the yield force Y1·(1 + f2) and the cap Y1·(1 + f3), with f3 < f2 < 1;
/// B(falling slope of the yield line over K0), 1 when not given.
bool ReadHdSBC(HdLine& line, UniaxialHdBuffer& buffer);

/// WP5: A(first slope, force at its start) B(second slope, force at its start) W(yield force, post-yield slope)
/// U(ultimate force, ultimate slope), the forces over the yield force and the slopes over K0 and falling, then
/// P(unloading ratio, pinch force ratio, pinch offset ratio).
bool ReadHdWP5(HdLine& line, UniaxialHdBuffer& buffer);

}  // namespace kovra::kv1
