#pragma once

#include "viewer/data/graph_data_draft.h"
#include "viewer/data/graph_settings_draft.h"
#include "viewer/windows/file_list_dialog.h"

namespace kovra::viewer {

/// Chooses the files, the kind and the channels of a graph.
class COpenGraphDataDlg final : public FileListDialog {
public:
    COpenGraphDataDlg(GraphRecord& record, ui::Prompter& prompter, const std::string& sampleFolder, QWidget* parent);

    GraphDataDraft::Outcome Outcome() const { return outcome_; }

private:
    bool Commit() override;

    GraphDataDraft draft_;
    GraphDataDraft::Outcome outcome_ = GraphDataDraft::Outcome::Refused;
};

/// Sets how a graph is drawn.
class CGraphWindowSettingsDlg final : public ui::FormDialog {
public:
    CGraphWindowSettingsDlg(Graph& graph, QWidget* parent);

private:
    void AddAxes(ui::Form form);
    void AddOptions(ui::Form form);
    void AddSteps(ui::Form form);
    void AddPens(ui::Form form);
    bool Commit() override { return Accepted(draft_.Commit()); }

    GraphSettingsDraft draft_;
};

}  // namespace kovra::viewer
