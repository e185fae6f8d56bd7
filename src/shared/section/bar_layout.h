#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "formats/material_table.h"
#include "shared/section/area_geometry.h"

namespace kovra {

/// Longitudinal bars of one size; their steel is the area's `steelId`.
struct BarGroup {
    std::uint16_t barId = 0;
    std::vector<SectionPoint> positions;
};

/// The bars of a concrete shape or of a bar layout, mirrored copies included, in section axes.
/// No group is empty; an area without bars has none.
std::vector<BarGroup> LayOutBars(const BasicArea& area);

/// The area of all those bars.
double BarAreaOf(const BasicArea& area, const MT_table& table);

/// (1 - 1/√2)/2 of the diameter: at a smaller cover the corners of a square of bars lie outside their circle.
inline constexpr float kLeastCoverOfSquareInCircle = 0.14645f;

/// Bars that just fit must do so in every unit of length: a row of bars may overrun its side by this factor.
inline constexpr double kBarFitTolerance = 1.0001;

/// Whether a row of bars, its cover at both ends and `spacings` spacings between, fits in a side.
inline bool BarRowFits(float cover, int spacings, float spacing, float side) {
    return 2 * cover + static_cast<float>(spacings) * spacing <= side * kBarFitTolerance;
}

/// The source file gives the spacing of a square's or rectangle's bars only behind a cover other than 0: bars that
/// need a spacing (from the corners, or a rectangle's inner rows) need a cover.
inline bool CoverCarriesSpacing(float cover) {
    return cover != 0;
}

/// The most bars that a layer of a slab or wall holds at its spacing: one at each end, one a spacing between.
inline double LayerRoom(double width, double spacing) {
    return std::floor(kBarFitTolerance * std::abs(width) / spacing) + 1;
}

}  // namespace kovra
