#pragma once

#include "formats/members/column_record.h"

namespace kovra {

/// Whether the analysis took the column out because a section failed. A data file written before the cause of a
/// failure was kept has a failed column with neither cause, whose sections are then read as what failed.
constexpr bool SectionsFailed(const ColumnRecord& column) {
    using enum ColumnExtraFlag;
    if (!column.flags.Has(ColumnFlag::MultiSpring)) return false;
    return column.extraFlags.Has(SectionsFailed) ||
           (column.extraFlags.Has(Failed) && !column.extraFlags.HasAny({SectionsFailed, ShearFailed}));
}

/// ... because its ring of shear springs failed.
constexpr bool RingFailed(const ColumnRecord& column) {
    return column.flags.Has(ColumnFlag::BiaxialShear) && column.extraFlags.Has(ColumnExtraFlag::ShearFailed);
}

}  // namespace kovra
