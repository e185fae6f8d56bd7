#pragma once

#include "formats/material_table.h"
#include "formats/section_data.h"

namespace kovra {

/// Fills in a section's areas, weight, centroid and stiffnesses, except those that its options mark as given.
/// `units` are the model's, in which the section and the table are held.
///
/// Concrete always counts in EA, EIx, EIy, GJ and the centroid; bars do with SectionOption::CountRebar, and
/// structural steel with SectionOption::CountSteel or when there is no concrete. GJ is G times the polar moment.
void AnalyzeSection(Section& section, const MT_table& table, UnitPair units);

/// Whether the bars and structural steel of an analysed section with concrete take as much area as its concrete:
/// such a section is not taken.
bool SteelFillsConcrete(const Section& section);

enum class ShearDirection { X, Y };

/// GAx or GAy, before the factor `ks`.
float SectionShearStiffness(const Section& section, const MT_table& table, ShearDirection direction);

/// The share of an analysed section's concrete that an opening of the given width takes out of its walls, at
/// their mean thickness; of a section that is one wall, the share of its length. 1 for a section without walls or
/// without concrete.
float MultiSpringStiffnessRatio(const Section& section, float openingWidth);

}  // namespace kovra
