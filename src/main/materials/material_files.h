#pragma once

#include <optional>

#include "main/app/kovra_app.h"

// The material table file of the working folder. The user is asked to retry whatever fails.

namespace kovra::app {

/// Reads the file into `table`, converted to `units` if any are given. A file that cannot be used is replaced by the
/// default table.
bool ReadMaterialTable(CKovraApp& app, MT_table& table, std::optional<UnitPair> units);
bool CreateDefaultMaterialTable(CKovraApp& app);
/// Stores the store's table. Of a model with its own materials and bars only the rolled shapes belong in the file,
/// which keeps its own materials and bars and its own units, or takes `fileUnits` when they are given.
bool WriteMaterialTable(CKovraApp& app, std::optional<UnitPair> fileUnits = std::nullopt);
/// The units of the file as it is stored; the table's when it cannot be read.
UnitPair MaterialTableFileUnits(const CKovraApp& app);

}  // namespace kovra::app
