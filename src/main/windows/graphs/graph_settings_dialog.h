#pragma once

#include "main/app/kovra_app.h"
#include "main/graphs/graph_settings_draft.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// "Graph scaling and settings" of the floor/story, node and element graphs. Accepted only when something changed;
/// `Outcome` then tells the graph what to do.
class CGraphSettingsDlg final : public ui::FormDialog {
public:
    CGraphSettingsDlg(CKovraApp& app, ResultGraphSettings& record, GraphOf graph, QWidget* parent);

    const GraphSettingsOutcome& Outcome() const { return outcome_; }

protected:
    ui::CommitResult Finish() override;

private:
    CKovraApp& app_;
    GraphSettingsDraft draft_;
    GraphSettingsOutcome outcome_;
};

}  // namespace kovra::app
