#pragma once

#include "main/loads/static_load_table.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// The factors, units and construction-load options of the open load block, and the model's axial stiffness factor.
/// Accepted only when the block changed; the axial stiffness factor is stored either way.
class CLoadFactorDlg final : public ui::FormDialog {
public:
    CLoadFactorDlg(StaticLoadTable& table, bool selfweightElsewhere, float initialForceFactor, QWidget* parent);

    const LoadFactorDraft& Draft() const { return draft_; }

protected:
    ui::CommitResult Finish() override;

private:
    StaticLoadTable& table_;
    LoadFactorDraft draft_;
};

}  // namespace kovra::app
