#pragma once

#include <cstdint>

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
/// The data may pass a limit by a twentieth of their range. An extreme that is not finite counts as 0, and one
/// beyond `kLargestAxisValue` as that.
void ComputeAxisScale(AxisScale& axis, Flags<AxisOption> options);

/// For limits and an interval that the user has set: counts the ticks and, with AxisOption::Fine, chooses the
/// factor that brings the data's range to that of the axis.
void AdjustAxisScale(AxisScale& axis, Flags<AxisOption> options);

/// An axis of steps or seconds whose data lie within the tolerance of one limit, such as those of a run of one step,
/// comes out of the scaling without length: it gets one tick interval (1 when it has none).
void KeepAxisLength(AxisScale& axis);

}  // namespace kovra
