#pragma once

#include <vector>

#include "formats/section_data.h"

// What a section is made of, as its option word sums it up for the reader, the editor and the analysis.
namespace kovra {

inline constexpr Flags<SectionOption> kSectionSummary{SectionOption::HasSteel, SectionOption::HasRebar,
                                                      SectionOption::HasConcrete, SectionOption::HasHollow};

/// The summary bits that one area brings: steel, bars, concrete, or a hollow.
Flags<SectionOption> SummaryOf(const BasicArea& area);

/// Sets the section's summary bits from its areas, and leaves its other options as they are.
void UpdateSummary(Section& section);

/// The symmetry that a section of one area lying unturned at the origin has by that area's shape; none for other
/// sections, whose symmetry only their source can state.
Flags<SectionOption> DerivedSymmetry(const Section& section);

}  // namespace kovra
