#pragma once

#include <cstdint>
#include <string>

#include "formats/axis_scale.h"
#include "formats/flags.h"

namespace kovra {

enum class AxisOption : std::uint8_t {
    Time = 0x1,        ///< seconds: fixed intervals, no factor
    Steps = 0x2,       ///< step numbers: fixed whole intervals, no factor; wins over Time
    NoFactor = 0x8,    ///< ignored by an axis that comes out symmetric
    Fine = 0x40,       ///< allows intervals below 1 and such as 2.5, and so needs a factor less often
    Symmetric = 0x80,  ///< equal limits about zero, when the data reach well to both sides
};

/// The largest magnitude that an axis reaches; beyond it, ranges and their powers of ten would leave the floats.
inline constexpr float kLargestAxisValue = 1e37f;

/// Chooses the factor, a round tick interval, and limits that are multiples of it, from `dataMin` and `dataMax`.
/// The limits hold the data (but for rounding): a graph drawn on them cuts none of its values. An extreme that is
/// not finite counts as 0, and one beyond `kLargestAxisValue` as that.
void ComputeAxisScale(AxisScale& axis, Flags<AxisOption> options);

/// For limits and an interval that the user has set: counts the ticks and, with AxisOption::Fine, chooses the
/// factor that brings the data's range to that of the axis.
void AdjustAxisScale(AxisScale& axis, Flags<AxisOption> options);

/// An axis of steps or seconds whose data lie within the tolerance of one limit, such as those of a run of one step,
/// comes out of the scaling without length: it gets one tick interval (1 when it has none).
void KeepAxisLength(AxisScale& axis);

/// A tick number as the graphs write it: with `decimals` places when the axis needs them, else whole; a tick that lies
/// on zero but for rounding is 0, not "-0".
std::string TickText(const AxisScale& axis, int decimals, double value);

/// Calls `take` with each tick value that gets a number, from the axis's minimum, at most 500 intervals.
template <typename Take>
void ForEachTickValue(const AxisScale& axis, Take take) {
    if (!(axis.tickInterval > 0)) return;
    const int count = axis.tickCount < 0 ? 0 : (axis.tickCount > 500 ? 500 : axis.tickCount);
    for (int i = 0; i <= count; ++i) {
        const double offset = i * double{axis.tickInterval};
        if (axis.axisMin + offset > axis.axisMax + 0.01 * axis.tickInterval) break;
        take(axis.axisMin + offset);
    }
}

}  // namespace kovra
