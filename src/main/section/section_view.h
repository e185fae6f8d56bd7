#pragma once

#include <optional>
#include <vector>

#include "formats/material_table.h"
#include "formats/section_data.h"
#include "formats/units.h"
#include "shared/section/area_outline.h"
#include "ui/pixel_map.h"

// The geometry of the section drawing, without a display: the scale common to every section, the grid, the
// pixels of a section and the drag of one of its areas. Pixels grow right and down; the model's y grows up.
namespace kovra::app {

struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    void Add(ui::Pixel pixel);

    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

/// Where the drawing may lie in a panel of this size: it keeps room for the axes and their labels.
PixelBox DrawingFrame(int width, int height);

/// The width and height of the widest and of the highest section; 1000 by 800 mm when there is none to scale.
struct SectionExtents {
    double width = 0;
    double height = 0;
};
SectionExtents LargestExtents(const SectionDataBlock& block, const MT_table& table, UnitPair modelUnits);

/// The grid spacing in millimetres, a step of 10, 20, 50, 100, 200, 500, … near 5 % of the larger extent.
int GridSpacingFor(SectionExtents largest, UnitPair modelUnits);

struct SectionView {
    ui::PixelMap map{};  ///< of section coordinates, in the model's length unit
    double scale = 1;

    /// Every section at the scale of the largest, this one centred, its left edge never left of the frame.
    static SectionView Fit(const SectionBounds& bounds, SectionExtents largest, double zoomPercent,
                           const PixelBox& frame);

    ui::Pixel PixelOf(SectionPoint point) const;
    /// The pixel step of the grid; none when it would be below one pixel.
    std::optional<int> GridStep(int spacingMillimetres, UnitPair modelUnits) const;
};

/// The pixel box of an area as drawn, which the user takes hold of to move or resize it.
PixelBox DragBounds(const BasicArea& area, const MT_table& table, const SectionView& view);

enum class AreaDrag { Move, Resize };

/// Applies a drag of the box `bounds` to `frame`: a move of any area, or a resize of a concrete shape, which keeps
/// the place of its origin within the box. Returns whether the area changed: a frame where the box was changes
/// nothing, whatever the area's angle.
bool ApplyAreaDrag(BasicArea& area, AreaDrag drag, const PixelBox& bounds, const PixelBox& frame,
                   const SectionView& view);

}  // namespace kovra::app
