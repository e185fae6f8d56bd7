#include "main/windows/loads/load_item_dialogs.h"

#include "main/windows/loads/floor_load_dialog.h"
#include "main/windows/loads/member_load_dialog.h"

namespace kovra::app {

bool EditLoadItem(CKovraApp& app, StaticLoadTable& table, const LoadItem& item, std::optional<int> row,
                  QWidget* parent) {
    if (item.IsFloorLoad()) return CFloorLoadDlg(app, table, item, row, parent).Run();
    // The loads that Prior, Next, Add new and Delete stored stay after Escape too.
    CMemberLoadDlg dialog(app, table, item, row, parent);
    return dialog.Run() || dialog.HasStored();
}

}  // namespace kovra::app
