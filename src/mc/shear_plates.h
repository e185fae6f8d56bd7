#pragma once

#include <vector>

#include "formats/basic_area.h"
#include "formats/material_table.h"

namespace kovra::mc {

/// A flat plate of a steel shape, which lies along one of the area's own axes.
struct ShearPlate {
    bool alongX;
    double length;
    double thickness;
    double shearStrength;
};

/// The plates of a steel shape; none for other areas. A pipe counts as the square tube whose shear area, 2·D·t,
/// is that of the fully plastic pipe.
std::vector<ShearPlate> ShearPlatesOf(const BasicArea& area, const MT_table& table);

}  // namespace kovra::mc
