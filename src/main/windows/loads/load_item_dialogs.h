#pragma once

#include "main/project/kovra_app.h"
#include "main/tables/static_load_table.h"

class QWidget;

namespace kovra::app {

/// The dialog of one item of the open block, which may be a new item that the block does not hold yet. True when
/// the dialog stored something in the model; false after Cancel, and for the kinds whose dialog is still to come.
bool EditLoadItem(CKovraApp& app, StaticLoadTable& table, const LoadItem& item, QWidget* parent);

}  // namespace kovra::app
