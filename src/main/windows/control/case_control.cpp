#include "main/windows/control/case_control.h"

#include "main/windows/control/dynamic_control_dialog.h"

namespace kovra::app {

bool RunCaseControl(CKovraApp& app, QWidget* parent) {
    return CDynamicControlDlg(app, parent).Run();
}

}  // namespace kovra::app
