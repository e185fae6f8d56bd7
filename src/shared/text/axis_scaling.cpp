#include "shared/text/axis_scaling.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "shared/text/number_text.h"

namespace kovra {
namespace {

constexpr Flags<AxisOption> kWithoutFactor{AxisOption::Time, AxisOption::Steps, AxisOption::NoFactor};
/// An axis is symmetric only when each side of the data is more than this share of the other.
constexpr float kLeastSideShare = 0.275f;
constexpr float kSmallestRange = 1e-30f;
constexpr double kMostTicks = 1000;
constexpr float kAnyLarger = std::numeric_limits<float>::max();

struct IntervalRow {
    float bound;
    float interval;
};

// clang-format off
/// By the span, up to and including the bound.
constexpr IntervalRow kStepIntervals[] = {
    {10, 1}, {20, 2}, {50, 5}, {100, 10}, {200, 20}, {300, 30}, {400, 40}, {500, 50}, {600, 60}, {1000, 100},
    {3000, 200}, {5000, 500}, {10000, 1000}, {30000, 2000}, {50000, 5000}, {kAnyLarger, 10000}};
constexpr IntervalRow kTimeIntervals[] = {
    {1, 0.1f}, {2, 0.2f}, {4, 0.5f}, {20, 1}, {30, 2}, {50, 5}, {100, 10}, {200, 20}, {300, 30}, {400, 40},
    {500, 50}, {600, 60}, {800, 80}, {kAnyLarger, 100}};
/// By the raw interval, below the bound. An axis that is not fine rounds these up to whole numbers.
constexpr IntervalRow kRoundIntervals[] = {
    {0.012f, 0.01f}, {0.023f, 0.02f}, {0.043f, 0.04f}, {0.055f, 0.05f}, {0.065f, 0.06f}, {0.0875f, 0.08f},
    {0.12f, 0.1f}, {0.23f, 0.2f}, {0.44f, 0.4f}, {0.55f, 0.5f}, {0.66f, 0.6f}, {0.875f, 0.8f},
    {1.0625f, 1}, {1.5625f, 1.5f}, {2.125f, 2}, {2.5625f, 2.5f}, {3.5f, 3}, {4.5f, 4}, {5.5f, 5}, {6.5f, 6},
    {7.5625f, 7.5f}, {8.5f, 8}, {10.5f, 10}, {12.5f, 12}, {15.5f, 15}, {20.5f, 20}, {25.5f, 25}, {30.5f, 30},
    {40.5f, 40}, {50.5f, 50}, {60.5f, 60}, {75.5f, 75}, {80.5f, 80}, {105, 100}, {155, 150}, {205, 200},
    {255, 250}, {305, 300}, {405, 400}, {505, 500}, {605, 600}, {805, 800}, {kAnyLarger, 1000}};
// clang-format on

float FixedInterval(std::span<const IntervalRow> table, float span) {
    return std::ranges::lower_bound(table, span, {}, &IntervalRow::bound)->interval;
}

float RoundInterval(float raw, bool fine) {
    const float interval = std::ranges::upper_bound(kRoundIntervals, raw, {}, &IntervalRow::bound)->interval;
    return fine ? interval : std::ceil(interval);
}

/// The round interval of `raw`, or the next larger one while two of them fall short of `reach`: a symmetric axis
/// ends two intervals from zero, and the rounding of the interval may take it below the data.
float HoldingSymmetricInterval(float raw, bool fine, float reach) {
    const float tolerance = 1e-5f * reach;
    auto row = std::ranges::upper_bound(kRoundIntervals, raw, {}, &IntervalRow::bound);
    float interval = fine ? row->interval : std::ceil(row->interval);
    while (2 * interval < reach - tolerance && std::next(row) != std::end(kRoundIntervals)) {
        ++row;
        interval = fine ? row->interval : std::ceil(row->interval);
    }
    // Beyond the table's largest interval: whole multiples of it.
    if (2 * interval < reach - tolerance) interval *= std::ceil((reach - tolerance) / (2 * interval));
    return interval;
}

float Usable(float value) {
    return std::isfinite(value) ? std::clamp(value, -kLargestAxisValue, kLargestAxisValue) : 0;
}

/// A range written as value x 10^power.
struct ScaledRange {
    float value;
    int power = 0;

    void RaisePower(int step) {
        const auto factor = static_cast<float>(std::pow(10.0, std::abs(step)));
        value = step > 0 ? value / factor : value * factor;
        power += step;
    }
};

/// Takes a power of ten out of a span whose tick numbers would otherwise be very long or very small.
ScaledRange ScaleSpan(float span, bool fine) {
    ScaledRange range{span};
    const float least = fine ? 0.1f : 2.0f;
    if (span >= least) {
        while (range.value > 1e6f) range.RaisePower(4);
        while (range.value > 1e4f) range.RaisePower(3);
        if (range.value >= 1000) range.RaisePower(2);
        if (range.power != 0 && range.value >= 100) range.RaisePower(1);
    } else if (span >= kSmallestRange) {
        while (range.value < (fine ? 0.0001f : 0.002f)) range.RaisePower(-4);
        while (range.value < (fine ? 0.001f : 0.02f)) range.RaisePower(-3);
        if (range.value < (fine ? 0.01f : 0.2f)) range.RaisePower(-2);
        if (range.value < least) range.RaisePower(range.power != 0 ? -1 : -2);
    }
    return range;
}

/// The power of ten that brings the data's range just inside the axis's.
int PowerToFit(float dataRange, float axisRange) {
    if (dataRange < kSmallestRange || axisRange < kSmallestRange) return 0;
    ScaledRange range{dataRange};
    if (dataRange >= 0.1f * axisRange) {
        while (range.value > 1e5f * axisRange) range.RaisePower(5);
        while (range.value > 1000 * axisRange) range.RaisePower(3);
        while (range.value > 100 * axisRange) range.RaisePower(2);
        while (range.value > axisRange) range.RaisePower(1);
    } else {
        while (range.value < 1e-5f * axisRange) range.RaisePower(-5);
        while (range.value < 0.001f * axisRange) range.RaisePower(-3);
        while (range.value < 0.01f * axisRange) range.RaisePower(-2);
        while (range.value < 0.15f * axisRange) range.RaisePower(-1);
    }
    return std::clamp(range.power, -37, 37);
}

void SetFactor(AxisScale& axis, int power) {
    const double factor = std::pow(10.0, power);
    axis.scaleFactor = power == 0 ? 0 : static_cast<float>(factor);
    if (power == 0) {
        axis.scaleLabel = {};
    } else if (std::abs(power) <= 4) {
        axis.scaleLabel.Assign(fmt::format("{:.{}f}", factor, std::max(-power, 0)));
    } else {
        axis.scaleLabel.Assign(fmt::format("10e{:+}", power));
    }
}

/// How far values may pass the limits of the ticks that a user has set before another tick is counted.
double UserTolerance(double low, double high, Flags<AxisOption> options) {
    return options.Has(AxisOption::Steps)  ? 0.5
           : options.Has(AxisOption::Time) ? 0.05
                                           : 0.05 * std::max(high - low, 0.0);
}

/// How far the values may pass the limits of an automatic axis: rounding alone, such as that of a last step's time
/// in floats (2000 steps of 0.01 s), since an automatic axis holds every value of what it is drawn for. Step
/// numbers are whole, and so are the intervals of their axes.
double AutomaticTolerance(double low, double high, Flags<AxisOption> options) {
    return options.Has(AxisOption::Steps) ? 0.5 : 1e-5 * std::max(std::abs(low), std::abs(high));
}

/// The limits, in intervals from zero, that hold the values from `low` to `high` within `tolerance`.
struct TickRange {
    double lowest = 0;
    double highest = 0;

    TickRange(double low, double high, double interval, double tolerance) {
        if (high > tolerance) highest = std::ceil((high - tolerance) / interval);
        if (high < -tolerance) highest = 1 - std::ceil((tolerance - high) / interval);
        if (low > tolerance) lowest = std::ceil((low + tolerance) / interval) - 1;
        if (low < -tolerance) lowest = -std::ceil((-low - tolerance) / interval);
    }

    std::int32_t Count() const {
        return static_cast<std::int32_t>(std::clamp<double>(highest - lowest, 0, std::numeric_limits<int>::max()));
    }
};

void SetLimits(AxisScale& axis, double low, double high, Flags<AxisOption> options) {
    // The tables end at a largest interval, which the data of a diverged analysis can outgrow without bound.
    while ((high - low) / axis.tickInterval > kMostTicks) axis.tickInterval *= 10;
    const TickRange ticks(low, high, axis.tickInterval, AutomaticTolerance(low, high, options));
    axis.axisMax = static_cast<float>(ticks.highest * axis.tickInterval);
    axis.axisMin = static_cast<float>(ticks.lowest * axis.tickInterval);
    axis.tickCount = ticks.Count();
}

}  // namespace

void ComputeAxisScale(AxisScale& axis, Flags<AxisOption> options) {
    const float high = Usable(axis.dataMax);
    const float low = Usable(axis.dataMin);
    const bool fine = options.Has(AxisOption::Fine);
    const bool symmetric =
        options.Has(AxisOption::Symmetric) && low < -kLeastSideShare * high && high > -kLeastSideShare * low;
    const bool awayFromZero = high * 0.5f < low || low * 0.5f > high;
    if (symmetric) options.Clear(AxisOption::NoFactor);

    ScaledRange span{symmetric || awayFromZero ? std::max(high, -low) : high - low};
    if (!options.HasAny(kWithoutFactor)) span = ScaleSpan(span.value, fine);
    SetFactor(axis, span.power);

    const bool fixedIntervals = options.HasAny({AxisOption::Steps, AxisOption::Time});
    if (options.Has(AxisOption::Steps)) {
        axis.tickInterval = FixedInterval(kStepIntervals, span.value);
    } else if (options.Has(AxisOption::Time)) {
        axis.tickInterval = FixedInterval(kTimeIntervals, span.value);
    } else {
        const float shown = awayFromZero ? static_cast<float>(axis.ToAxisUnits(high - low)) : span.value;
        axis.tickInterval =
            symmetric ? HoldingSymmetricInterval(shown * 0.5f, fine, span.value) : RoundInterval(shown * 0.25f, fine);
    }

    if (symmetric && !fixedIntervals) {
        axis.axisMax = 2 * axis.tickInterval;
        axis.axisMin = -axis.axisMax;
        axis.tickCount = 4;
    } else {
        SetLimits(axis, axis.ToAxisUnits(low), axis.ToAxisUnits(high), options);
    }
    axis.decimals = axis.tickInterval != std::floor(axis.tickInterval);
}

void AdjustAxisScale(AxisScale& axis, Flags<AxisOption> options) {
    const float high = Usable(axis.axisMax);
    const float low = Usable(axis.axisMin);
    if (options.HasAny(kWithoutFactor)) {
        SetFactor(axis, 0);
    } else if (options.Has(AxisOption::Fine)) {
        SetFactor(axis, PowerToFit(Usable(axis.dataMax) - Usable(axis.dataMin), high - low));
    }
    const float interval = Usable(axis.tickInterval);
    axis.tickCount = interval > 0 ? TickRange(low, high, interval, UserTolerance(low, high, options)).Count() : 0;
}

void KeepAxisLength(AxisScale& axis) {
    if (axis.axisMax > axis.axisMin) return;
    if (!(axis.tickInterval > 0)) axis.tickInterval = 1;
    axis.axisMax = axis.axisMin + axis.tickInterval;
    axis.tickCount = 1;
}

std::string TickText(const AxisScale& axis, int decimals, double value) {
    if (std::abs(value) < 1e-4 * std::abs(double{axis.tickInterval})) value = 0;
    const std::string pattern = axis.decimals != 0 ? "%." + std::to_string(decimals) + "f" : "%.0f";
    return FormatNumber(pattern, static_cast<float>(value));
}

}  // namespace kovra
