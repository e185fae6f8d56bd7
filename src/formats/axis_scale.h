#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/fixed_text.h"

namespace kovra {

/// The scale of one graph axis, as the graph file and the settings files store it. Axis units are data units
/// divided by `scaleFactor`.
struct AxisScale {
    float dataMax{};
    float dataMin{};
    float dataScale{};  ///< pixels per data unit
    float axisScale{};  ///< pixels per axis unit
    float axisMax{};
    float axisMin{};
    float tickInterval{};       ///< 0: the axis has not been scaled yet
    float scaleFactor{};        ///< a power of ten; 0: none
    FixedText<8> scaleLabel{};  ///< its text, shown behind the axis title
    std::int32_t tickCount{};   ///< intervals between the limits
    float marginLow{};          ///< left or top, as a share of the window
    float marginHigh{};         ///< right or bottom
    std::int32_t decimals{};    ///< not 0: the tick numbers need decimal places

    double ToAxisUnits(double value) const { return scaleFactor != 0 ? value / scaleFactor : value; }
};
static_assert(sizeof(AxisScale) == 56 && offsetof(AxisScale, scaleLabel) == 32);

}  // namespace kovra
