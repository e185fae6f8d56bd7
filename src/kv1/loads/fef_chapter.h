#pragma once

#include "formats/member_forces.h"
#include "formats/model.h"
#include "kv1/report/report_writer.h"

namespace kovra::kv1 {

/// Writes the chapter that lists the fixed-end forces of the members under one load case.
void ReportElementFef(const Model& model, LoadCaseSlot slot, const MemberForceAreas& forces, ReportWriter& report);

}  // namespace kovra::kv1
