#pragma once

#include "formats/material_table.h"
#include "formats/model.h"
#include "main/model/other_kind_data.h"

namespace kovra::app {

/// Converts every stored value of the model and of its material table from the header's units to `to`, so that the
/// model describes the same structure in other units. The static-load blocks carry units of their own and stay as
/// they are; so do the header's unit indices, which the caller sets afterwards.
void ConvertModelUnits(Model& model, MT_table& table, UnitPair to);

/// The event data of another analysis kind, which the model keeps for the kind's return, in the units `to`: as a
/// model of that kind converts them.
OtherKindData EventDataInUnits(const OtherKindData& data, UnitPair to);

/// Converts the records of an HD table; a uniaxial record that no member uses stays in the units of its HD section.
void ConvertHdTable(HdTable& table, UnitPair from, UnitPair to);

}  // namespace kovra::app
