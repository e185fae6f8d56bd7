#include "shared/section/section_summary.h"

namespace kovra {

Flags<SectionOption> SummaryOf(const BasicArea& area) {
    Flags<SectionOption> summary;
    if (area.Has(AreaFlag::Concrete)) summary.Set(SectionOption::HasConcrete);
    if (area.Has(AreaFlag::Bars)) summary.Set(SectionOption::HasRebar);
    if (area.IsSteelShape()) summary.Set(SectionOption::HasSteel);
    if (area.IsHollow()) summary.Set(SectionOption::HasHollow);
    return summary;
}

void UpdateSummary(Section& section) {
    section.options.Clear(kSectionSummary);
    for (const BasicArea& area : section.areas) section.options.Set(SummaryOf(area));
}

}  // namespace kovra
