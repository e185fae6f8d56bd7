#pragma once

#include <array>
#include <string>

#include "formats/material_table.h"
#include "formats/section_data.h"
#include "formats/units.h"

// The texts of the section editor's panel: a section's properties and one area's data, in the display units of
// the section data (records hold the model's units).
namespace kovra {

struct SectionProperty {
    std::string label;
    std::string value;  ///< empty: not shown
};

/// Four columns of four rows, column by column: A EA EIx EIy, x0 EA' EIx' EIy', y0 GAx' GAy' GJ', Ab b/A As w.
std::array<SectionProperty, 16> SectionProperties(const SectionRecord& section, UnitScale toDisplay);

/// "(kN,m)".
std::string DisplayUnitsText(UnitPair display);

struct AreaDataText {
    std::string shape;     ///< "Square", with " (hollow)" for a hollow
    std::string size;      ///< "D=700"
    std::string origin;    ///< "x0=..., y0=..., a0=..." when the area is moved or turned
    std::string steel;     ///< of a steel shape
    std::string concrete;  ///< the concrete's name, with " /c" and " /s"
    std::string rebar;     ///< the bars, or the plate thicknesses of a steel shape
    std::string hoop;
    bool rebarRowIsSize = false;  ///< a steel shape: the fourth row holds its thicknesses
};

AreaDataText DescribeArea(const BasicArea& area, const MT_table& table, UnitScale toDisplay);

}  // namespace kovra
