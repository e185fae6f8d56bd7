#include "main/windows/loads/load_item_dialogs.h"

namespace kovra::app {

bool EditLoadItem(CKovraApp& /*app*/, StaticLoadTable& /*table*/, const LoadItem& /*item*/, QWidget* /*parent*/) {
    // The floor load and member load dialogs are still to come.
    return false;
}

}  // namespace kovra::app
