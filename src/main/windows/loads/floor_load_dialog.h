#pragma once

#include "main/app/kovra_app.h"
#include "main/loads/floor_load_draft.h"
#include "ui/form_dialog.h"

namespace kovra::app {

/// One floor load of the open load block, or a new one: its floors, frames, secondary beams, floor space or load
/// offset, and unit-area load. OK stores it in the model when it changed and its area is accepted; Delete removes it.
class CFloorLoadDlg final : public ui::FormDialog {
public:
    CFloorLoadDlg(CKovraApp& app, StaticLoadTable& table, const LoadItem& item, std::optional<int> row,
                  QWidget* parent);

    FloorLoadDraft& Draft() { return draft_; }
    /// "Delete", after its question.
    void DeleteLoad();

protected:
    ui::CommitResult Finish() override;
    /// The close box, and Escape, ask before they drop a change.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// After every change: the message line says whether the area is accepted.
    void ShowAcceptance();

    CKovraApp& app_;
    StaticLoadTable& table_;
    FloorLoadDraft draft_;
};

}  // namespace kovra::app
