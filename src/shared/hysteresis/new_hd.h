#pragma once

#include "formats/hd/hd_table.h"
#include "formats/hd/shear_spring_record.h"
#include "formats/units.h"

namespace kovra {

/// A record for the user to start from, named by its kind letter alone. `wanted` gives the kind and, for 'S', whether
/// it is strain-dependent or, for 'U', the components. It is a copy of `pattern` if that is of the same sort, else
/// of the table's first such record, else a CP3 skeleton, a ring of four CP3 springs or a lead-rubber bearing.
HdRecordBuffer InitNewHd(const HdRecord& wanted, const HdRecord* pattern, const HdTable& table, UnitPair units);

}  // namespace kovra
