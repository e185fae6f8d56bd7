/*
 * Reads the lines of two models whose skeletons are given by factors and descending slopes. Both
 * parsers clear the deficient flag at the start, read a keyword group and bring it into range
 * before a later group or force relies on it. Descending slopes are written as positive numbers in
 * the text and stored as negative ones. Corrections and improper strengths are noted on the line,
 * and Finish gives the verdict.
 */
#include "formats/hd/slip_models.h"
#include "kv1/hysteresis/skeleton_checks.h"
#include "kv1/hysteresis/slip_parsers.h"
#include "shared/hysteresis/parameter_limits.h"

// The parsers of SBC and WP5, whose skeletons are their own.

namespace kovra::kv1 {
namespace {

using enum Kv1Message;

/// Replaces a value that is 0 by a default without a message, then keeps it within [least, greatest].
void DefaultAndLimit(HdLine& line, float& value, float fallback, float least, float greatest) {
    if (value == 0) value = fallback;
    line.LimitBelow(value, least, DefaultParametersApplied);
    line.LimitAbove(value, greatest, DefaultParametersApplied);
}

/// The softened stretches: each slope below 1, the second below the first, and the forces at their starts rising.
void LimitWp5Stretches(HdLine& line, Wp5Hd& hd) {
    float& r1 = hd.firstRatio;
    float& a1 = hd.firstForceFactor;
    float& r2 = hd.secondRatio;
    float& a2 = hd.secondForceFactor;
    // A slope of 0 stands for a stretch that is absent, so one that does not soften is switched
    // off.
    if (r1 >= 1) line.Replace(r1, 0, DefaultParametersApplied);
    if (r2 >= 1) line.Replace(r2, 0, DefaultParametersApplied);
    if (r1 != 0) {
        // The force factor matters only while the first stretch exists. 0, or a value of 1 or
        // more, becomes 0.5.
        if (a1 == 0 || a1 >= 1) line.Replace(a1, 0.5f, DefaultParametersApplied);
        if (r1 <= r2) {
            if (r1 >= 0.5f) {
                // A first slope of 0.5 or more is kept and the second gives way: 0.6 and 0.7
                // become 0.6 and 0.3.
                line.Replace(r2, r1 / 2, DefaultParametersApplied);
            } else {
                line.Replace(r1, 2 * r2, DefaultParametersApplied);
            }
        }
    }
    if (r2 != 0 && ((r1 != 0 && a2 <= a1) || a2 >= 1)) {
        line.Replace(a2, r1 <= 0.6f ? 0.8f : (a1 + 1) / 2, DefaultParametersApplied);
    }
}

}  // namespace

bool ReadHdSBC(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<SbcHd>(buffer);
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    ReadSoftDescent(line, hd);
    line.Read("+3Y(", hd.slideOffset, hd.yieldForce, hd.capFactor);
    // The second value of Y( is a factor and is only parked in the yield force, which is
    // overwritten below once the factors prove proper.
    hd.yieldFactor = hd.yieldForce;
    line.Read("+B(", hd.postYieldRatio);
    hd.postYieldRatio = -hd.postYieldRatio;
    // This also covers an absent B(, so leaving it out earns the message and gives -1, as B(1.5)
    // does.
    if (hd.postYieldRatio == 0 || hd.postYieldRatio < -1) line.Replace(hd.postYieldRatio, -1, DefaultParametersApplied);

    const float y1 = hd.slideOffset;
    const float f2 = hd.yieldFactor;
    const float f3 = hd.capFactor;
    // The factors must be nonzero, with the cap below the yield factor and that below 1. Y(100,
    // 0.5, 0.2) gives a yield force of 150 and a cap force of 120. Otherwise no force is derived
    // and the line is only noted.
    if (y1 != 0 && f2 != 0 && f3 != 0 && f3 < f2 && f2 < 1) {
        hd.yieldForce = y1 * (f2 + 1);
        hd.capForce = y1 * (f3 + 1);
    } else {
        line.Note(SbcImproperStrength);
    }
    return line.Finish({DefaultParametersApplied, SbcImproperStrength});
}

bool ReadHdWP5(HdLine& line, UniaxialHdBuffer& buffer) {
    auto& hd = HdAs<Wp5Hd>(buffer);
    hd.hdFlags.Clear(HdRecordFlag::Deficient);
    ReadSoftDescent(line, hd);
    // Each keyword holds two different quantities, so one value does not stand for both.
    line.Read("+2A(", hd.firstRatio, hd.firstForceFactor);
    line.Read("+2B(", hd.secondRatio, hd.secondForceFactor);
    LimitWp5Stretches(line, hd);

    line.Read("+2W(", hd.yieldForce, hd.postYieldRatio);
    if (hd.yieldForce == 0) line.Note(ZeroYieldStrength);
    hd.postYieldRatio = -hd.postYieldRatio;
    if (hd.postYieldRatio == 0) line.Replace(hd.postYieldRatio, -0.5f, DefaultParametersApplied);
    // The slope after yield must be final here, because the slope after the ultimate point is
    // limited against it below.
    line.LimitBelow(hd.postYieldRatio, -1, DefaultParametersApplied);

    line.Read("+2U(", hd.ultimateFactor, hd.ultimateRatio);
    // 0 means no ultimate point, and the ultimate ratio is then left unchecked.
    if (hd.ultimateFactor >= 1) line.Replace(hd.ultimateFactor, 0, DefaultParametersApplied);
    hd.ultimateRatio = -hd.ultimateRatio;
    if (hd.ultimateFactor != 0) {
        const float limited = LimitedWp5PostUltimateRatio(hd.ultimateRatio, hd.postYieldRatio);
        if (limited != hd.ultimateRatio) line.Replace(hd.ultimateRatio, limited, DefaultParametersApplied);
    }

    line.Read("+3P(", hd.unloadingRatio, hd.pinchForceRatio, hd.pinchOffsetRatio);
    // An absent ratio becomes 1 without a message, while 0.4 is raised to 0.7 with one. The next
    // two follow the same scheme with their own ranges.
    DefaultAndLimit(line, hd.unloadingRatio, 1, 0.7f, 1);
    DefaultAndLimit(line, hd.pinchForceRatio, 0.5f, 0.2f, 1);
    DefaultAndLimit(line, hd.pinchOffsetRatio, 1, 0.5f, 1);
    return line.Finish({DefaultParametersApplied, ZeroYieldStrength});
}

}  // namespace kovra::kv1
