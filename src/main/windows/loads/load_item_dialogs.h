#pragma once

#include <optional>

#include "main/app/kovra_app.h"
#include "main/loads/static_load_table.h"

class QWidget;

namespace kovra::app {

/// The dialog of the item in a row of the open block, or of a new item (no row) that the block does not hold yet.
/// True when the dialog stored something in the model.
bool EditLoadItem(CKovraApp& app, StaticLoadTable& table, const LoadItem& item, std::optional<int> row,
                  QWidget* parent);

}  // namespace kovra::app
