#pragma once

#include <string>

#include "formats/data_kinds.h"
#include "formats/model.h"

namespace kovra::app {

/// The hysteresis data that the members of a table use, as the text output appends them to the table: the U-type
/// section; for columns and isolators the MSS-element sections; for columns and walls with multi-spring output the
/// MS-element section. Empty for other kinds, and for sections that have nothing to list. The records listed are
/// marked for the output alone: the model is not touched.
std::string HdSectionsText(const Model& model, DataKind kind);

}  // namespace kovra::app
