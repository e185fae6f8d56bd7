#include "main/windows/loads/load_item_dialogs.h"

#include "main/windows/loads/floor_load_dialog.h"

namespace kovra::app {

bool EditLoadItem(CKovraApp& app, StaticLoadTable& table, const LoadItem& item, std::optional<int> row,
                  QWidget* parent) {
    if (item.IsFloorLoad()) return CFloorLoadDlg(app, table, item, row, parent).Run();
    // The member load dialog of nodes and members is still to come.
    return false;
}

}  // namespace kovra::app
