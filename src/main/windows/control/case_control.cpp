/*
 * Picks the control dialog that fits the model's analysis flags, runs it and passes on its result.
 */
#include "main/windows/control/case_control.h"

#include "main/windows/control/automatic_loading_dialog.h"
#include "main/windows/control/dynamic_control_dialog.h"
#include "main/windows/control/external_load_dialog.h"
#include "main/windows/control/load_combination_dialog.h"
#include "main/windows/control/pushover_dialogs.h"

namespace kovra::app {

bool RunCaseControl(CKovraApp& app, QWidget* parent) {
    const ModelHeader& header = app.Header();
    // The first flag that is set wins, so the order matters if several are. The last dialog tests
    // no flag and takes whatever remains. Each dialog is a temporary that lives until its Run
    // returns.
    if (header.Has(AnalysisFlag::FixedLoad)) return CLoadCombinationDlg(app, parent).Run();
    if (header.Has(AnalysisFlag::Pushover)) return CPushoverDlg(app, parent).Run();
    if (header.Has(AnalysisFlag::ModePushover)) return CModeLoadPushoverDlg(app, parent).Run();
    if (header.Has(AnalysisFlag::AutomaticLoading)) return CAutoLoadingDlg(app, parent).Run();
    if (header.Has(AnalysisFlag::ExternalLoading)) return CExternalLoadDlg(app, parent).Run();
    return CDynamicControlDlg(app, parent).Run();
}

}  // namespace kovra::app
