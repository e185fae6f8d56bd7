#pragma once

#include <vector>

#include "formats/material_table.h"
#include "formats/section_data.h"
#include "shared/section/area_geometry.h"

// What the section drawing shows of each area, in section axes (the area's origin and angle applied) and in the
// model's length unit, y upwards. The bars are those of LayOutBars, so that the drawing is what the analysis uses.
namespace kovra {

using Polyline = std::vector<SectionPoint>;

/// A circle or ellipse, never turned.
struct OutlineEllipse {
    SectionPoint centre;
    double radiusX = 0;
    double radiusY = 0;

    friend bool operator==(const OutlineEllipse&, const OutlineEllipse&) = default;
};

struct AreaOutline {
    std::vector<Polyline> faces;           ///< closed polygons of the material (steel or concrete)
    std::vector<OutlineEllipse> ellipses;  ///< a circle, or a pipe's outer then inner face
    std::vector<Polyline> filling;         ///< the concrete inside a box
    std::vector<Polyline> hoops;           ///< open polylines, drawn as they stand
    std::vector<OutlineEllipse> hoopCircles;

    bool Empty() const { return faces.empty() && ellipses.empty(); }
    /// Every point of the faces, and the boxes of the ellipses.
    std::vector<SectionPoint> Points() const;
};

/// The outline of a concrete shape. The hoops lie inside the faces by the cover less half the hoop and main bar
/// diameters as drawn, magnified by `barScalePercent`.
AreaOutline ConcreteOutline(const BasicArea& area, const MT_table& table, double barScalePercent, bool withHoops);

/// The outline of a steel shape; a rolled shape by the letter of its table record.
AreaOutline SteelOutline(const BasicArea& area, const MT_table& table);

struct SectionBounds {
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;

    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }
    /// No width or no height: nothing can be drawn to scale.
    bool Empty() const { return !(Width() > 0 && Height() > 0); }
    void Add(SectionPoint point);

    friend bool operator==(const SectionBounds&, const SectionBounds&) = default;
};

/// The box of the areas of a section, and of its origin. Bar layouts add nothing.
SectionBounds ComputeBounds(const std::vector<BasicArea>& areas, const MT_table& table);

}  // namespace kovra
