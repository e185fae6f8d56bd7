#pragma once

#include <cstdint>
#include <vector>

#include "formats/basic_area.h"

// The geometry that the section analysis, the fibre layout and the confinement share. An area's own axes have
// their origin at (x0, y0) and are turned by its angle.
namespace kovra {

struct SectionPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(SectionPoint, SectionPoint) = default;
};

/// The angle by which an area is turned. Circles, pipes and bar layouts never are.
double TurnInRadians(const BasicArea& area);

SectionPoint ToSectionAxes(const BasicArea& area, SectionPoint own);
SectionPoint ToAreaAxes(const BasicArea& area, SectionPoint point);

/// Whether a point, in section axes, lies strictly inside the outline of a concrete shape (solid or hollow) or
/// inside the walls of a box or pipe. Never for any other shape.
bool AreaContains(const BasicArea& area, SectionPoint point);

/// Equal flat plates of a steel shape, in the area's own axes.
struct SteelPlates {
    std::uint16_t materialId = 0;
    bool alongX = true;  ///< the direction of their length
    double length = 0;
    double thickness = 0;
    std::vector<SectionPoint> centres;

    double Width() const { return alongX ? length : thickness; }
    double Height() const { return alongX ? thickness : length; }
};

/// The flanges, then the webs, of an H, I, L, channel, plate or box; a box's round corners are not among them.
std::vector<SteelPlates> PlatesOf(const BasicArea& area);

/// Whether a steel box of width `b` and depth `d` has room inside for its plates: flanges `tf` and webs `tw`, or,
/// bent from one plate, the thickness `tf` and the inner corner radius `tw`. A bent plate's corner radius is at most
/// three times its thickness (with a margin for the rounding of units), and its corner arcs end where its flat sides
/// begin. The dimensions are in one unit.
bool SteelBoxFits(bool roundCorners, float b, float d, float tf, float tw);

/// A box seen as four plates around its filling. With square corners the radius is 0.
struct BoxGeometry {
    explicit BoxGeometry(const BasicArea& box);

    bool roundCorners;
    double flangeThickness;
    double webThickness;
    double innerRadius;
    double innerWidth;
    double innerHeight;
    SectionPoint cornerCentre;  ///< of the arcs in the first quadrant

    double InnerArea() const;
    double SteelArea() const;
};

}  // namespace kovra
