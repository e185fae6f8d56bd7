/*
 * Corrects the ratios of one skeleton side in place, in an order where later limits rest on
 * earlier results: the segment's end, its slope, then the hardening curve.
 */
#include "kv1/hysteresis/hardening_limits.h"

#include <algorithm>

#include "shared/hysteresis/parameter_limits.h"

namespace kovra::kv1 {

void LimitHardeningSide(HardeningSide side, const HardeningMessages& messages, Findings& findings) {
    findings.LimitBelow(side.segmentEnd, kSegmentEndRange.least, messages.segmentEnd);
    findings.LimitAbove(side.segmentEnd, kSegmentEndRange.most, messages.segmentEnd);
    const float span = side.segmentEnd - 1;
    // With an end of 11 the span is 10 and the least ratio is max(-0.2, -0.1) = -0.1. The end is
    // already at least 1.1, so the span cannot be zero.
    findings.LimitBelow(side.segmentRatio, std::max(-kMostSegmentRatio, -1 / span), messages.segmentRatio);
    findings.LimitAbove(side.segmentRatio, kMostSegmentRatio, messages.segmentRatio);
    float& hardeningEnd = side.hardeningEnd;
    if (hardeningEnd != 0 && hardeningEnd <= side.segmentEnd)
        findings.Replace(hardeningEnd, 0, messages.hardeningDropped);
    findings.LimitAbove(hardeningEnd, kMostHardeningEnd, messages.hardeningEnd);
    if (hardeningEnd != 0 &&
        !HardeningCurveStands(hardeningEnd, side.ultimateRatio, side.segmentEnd, side.segmentRatio)) {
        findings.Replace(hardeningEnd, 0, messages.hardeningDropped);
    }
    if (hardeningEnd == 0) side.ultimateRatio = SegmentEndForceRatio(side.segmentEnd, side.segmentRatio);
}

}  // namespace kovra::kv1
