#pragma once

#include "kv1/report/findings.h"

// One side of a steel-like skeleton, in ratios to its yield point: beyond yield a straight segment with the stiffness
// ratio `segmentRatio` runs to `segmentEnd` times the yield deformation, and a hardening curve may go on from there
// to `hardeningEnd` times it, where it reaches `ultimateRatio` times the yield force. RO4 and the steel SR4 have it.

namespace kovra::kv1 {

struct HardeningSide {
    float& segmentEnd;     ///< 1.1 to 100
    float& segmentRatio;   ///< -0.2 to 0.2, and at least -1/(segmentEnd - 1): the segment ends above zero force
    float& hardeningEnd;   ///< 0 for none; else beyond `segmentEnd` and at most 1000, and the curve rises
    float& ultimateRatio;  ///< without a hardening curve, that of the segment's end
};

/// What each correction is noted as.
struct HardeningMessages {
    Kv1Message segmentEnd;
    Kv1Message segmentRatio;
    Kv1Message hardeningDropped;
    Kv1Message hardeningEnd;
};

void LimitHardeningSide(HardeningSide side, const HardeningMessages& messages, Findings& findings);

}  // namespace kovra::kv1
