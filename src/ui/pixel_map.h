#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

// The whole-pixel map of the painters that work in integer pixels: x = origin x + trunc(value · scale), and y grows
// downward. No header of Qt, so that the geometry of a graph can be computed and tested without a display.

namespace kovra::ui {

struct Pixel {
    int x = 0;
    int y = 0;

    friend bool operator==(Pixel, Pixel) = default;
};

/// Beyond this many pixels from its origin a point is drawn at this distance: far off the widget, and far inside
/// what an int and the painter's fixed-point coordinates hold.
inline constexpr double kPixelReach = 1 << 20;

/// The whole pixels of `value · scale` from an origin, truncated toward zero. None where the value or the scale is
/// not finite; a finite product too large for the screen is clamped to `kPixelReach`.
inline std::optional<int> PixelOffset(double value, double scale) {
    if (!std::isfinite(value) || !std::isfinite(scale)) return std::nullopt;
    return static_cast<int>(std::trunc(std::clamp(value * scale, -kPixelReach, kPixelReach)));
}

/// A distance in pixels rounded to the nearest whole one, clamped as `PixelOffset` clamps; 0 where it is not finite,
/// so that a layout without a usable scale leaves its origin where it was.
inline int RoundedPixels(double pixels) {
    return std::isfinite(pixels) ? static_cast<int>(std::lround(std::clamp(pixels, -kPixelReach, kPixelReach))) : 0;
}

/// A value pair (horizontal, vertical) to the pixel of a graph whose origin and scales are given.
struct PixelMap {
    int originX = 0;
    int originY = 0;
    double scaleX = 1;  ///< pixels per horizontal unit
    double scaleY = 1;  ///< pixels per vertical unit; y grows downward

    /// None for a point that is not finite: a curve breaks there.
    std::optional<Pixel> At(double horizontal, double vertical) const {
        const auto dx = PixelOffset(horizontal, scaleX);
        const auto dy = PixelOffset(vertical, scaleY);
        if (!dx || !dy) return std::nullopt;
        return Pixel{Clamped(originX + double(*dx)), Clamped(originY - double(*dy))};
    }
    /// The pixel column of a horizontal value.
    std::optional<int> X(double horizontal) const {
        const auto dx = PixelOffset(horizontal, scaleX);
        return dx ? std::optional(Clamped(originX + double(*dx))) : std::nullopt;
    }
    /// The pixel row of a vertical value.
    std::optional<int> Y(double vertical) const {
        const auto dy = PixelOffset(vertical, scaleY);
        return dy ? std::optional(Clamped(originY - double(*dy))) : std::nullopt;
    }
    /// The horizontal value at a pixel column; not finite without a usable scale.
    double HorizontalAt(double x) const { return (x - originX) / scaleX; }
    double VerticalAt(double y) const { return (originY - y) / scaleY; }

private:
    static int Clamped(double pixel) { return static_cast<int>(std::clamp(pixel, -2 * kPixelReach, 2 * kPixelReach)); }
};

}  // namespace kovra::ui
