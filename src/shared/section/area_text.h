#pragma once

#include <string>

#include "formats/basic_area.h"
#include "formats/material_table.h"

namespace kovra {

/// The report says in words what the source data file says by a letter, or by leaving something out.
enum class AreaTextStyle { Source, Report };

/// The factor on the lengths of an area where they are written in units other than those held, and the one by which
/// the reader takes them back.
struct AreaLengthScale {
    double toWritten = 1;
    double back = 1;

    AreaLengthScale() = default;
    /// A factor alone is undone by its inverse, as a float like the ratios of the unit tables.
    AreaLengthScale(double factor) : toWritten(factor), back(static_cast<float>(1 / factor)) {}
    AreaLengthScale(double factor, double reading) : toWritten(factor), back(reading) {}
};

/// The line of an area, with its line break in front. Its lengths are multiplied by the scale's factor; in the source
/// data file's style they take the digits that the reader needs to take them back to the lengths held.
std::string AreaText(const BasicArea& area, const MT_table& table, AreaTextStyle style, AreaLengthScale lengths = {});

}  // namespace kovra
