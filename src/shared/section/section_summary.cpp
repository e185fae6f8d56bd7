/*
 * Derives a section's option bits from its areas. The summary joins the bits of all areas, while
 * symmetry is read from the shape and bar counts of a single area and is returned without being
 * stored.
 */
#include "shared/section/section_summary.h"

namespace kovra {
namespace {

Flags<SectionOption> SymmetryOf(const BasicArea& area) {
    constexpr Flags<SectionOption> kAboutBoth{SectionOption::SymmetricAboutX, SectionOption::SymmetricAboutY};
    const auto sameIf = [&](bool same) { return same ? kAboutBoth | SectionOption::SameBothAxes : kAboutBoth; };
    const bool isSquare = area.dim1 == area.dim2;
    switch (area.Shape()) {
        case AreaShape::Square:
        case AreaShape::Circle:
        case AreaShape::Pipe: return sameIf(true);
        case AreaShape::Oval:
        case AreaShape::HSteel: return kAboutBoth;
        case AreaShape::Box: return sameIf(isSquare && !area.Has(AreaFlag::SquareCorners));
        case AreaShape::Rectangle:
            if (area.Has(AreaFlag::FourSideBars)) {
                // With bars on four sides, both axes are the same if the counts differ by exactly
                // 2, as 5 and 3 do, or if barCount2 is 0.
                return sameIf(isSquare && (area.barCount2 == 0 || area.barCount1 == area.barCount2 + 2));
            }
            // Unequal counts within either pair break the symmetry about X but leave that about Y.
            return area.barCount1 == area.barCount2 && area.barCount3 == area.barCount4
                       ? kAboutBoth
                       : Flags<SectionOption>{SectionOption::SymmetricAboutY};
        default: return {};
    }
}

}  // namespace

Flags<SectionOption> SummaryOf(const BasicArea& area) {
    Flags<SectionOption> summary;
    if (area.Has(AreaFlag::Concrete)) summary.Set(SectionOption::HasConcrete);
    if (area.Has(AreaFlag::Bars)) summary.Set(SectionOption::HasRebar);
    if (area.IsSteelShape()) summary.Set(SectionOption::HasSteel);
    if (area.IsHollow()) summary.Set(SectionOption::HasHollow);
    return summary;
}

void UpdateSummary(Section& section) {
    // Setting only adds bits, so those of an area since removed or changed would linger without
    // this.
    section.options.Clear(kSectionSummary);
    for (const BasicArea& area : section.areas) section.options.Set(SummaryOf(area));
}

}  // namespace kovra

namespace kovra {

Flags<SectionOption> DerivedSymmetry(const Section& section) {
    // This also turns away a section without areas, for which front() would be undefined.
    if (section.areas.size() != 1) return {};
    const BasicArea& area = section.areas.front();
    if (area.x0 != 0 || area.y0 != 0 || area.angle != 0) return {};
    return SymmetryOf(area);
}

}  // namespace kovra
