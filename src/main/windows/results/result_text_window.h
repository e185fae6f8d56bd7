#pragma once

#include <optional>

#include "main/app/kovra_app.h"
#include "main/results/report_rows.h"
#include "main/results/result_text.h"
#include "ui/record_table.h"
#include "ui/tool_window.h"

class QComboBox;
class QLabel;

namespace kovra::app {

/// One table of the text results report: a kind of result in one section of the report, page after page.
class CResultTextWnd final : public ui::ToolWindow {
public:
    CResultTextWnd(CKovraApp& app, QWidget* parent);
    ~CResultTextWnd() override;

    /// Shows the table of the kind (a `ResultTextKind` or a `DataKind` of members), and remembers the kind.
    void ShowKind(std::uint32_t kind);
    /// Writes the table on screen to a file that the user names. False when nothing was written.
    bool WriteListFile();

    const ReportTable& Text() const { return *text_; }
    /// The text of the label, or of the outcome of the last output.
    QString LabelText() const;
    ui::RecordTable& Table() { return *table_; }

    void ShowState() override;

private:
    void AddTools();
    void FillKindList();
    void OnKindChosen(int position);
    void GoTo(app::Move move);
    void NextFilter();
    /// After the table changed: a failure has its message box, and the grid is empty.
    void Refresh(bool shown);
    /// The rows of the table from the top, the columns measured again.
    void ShowRows();

    CKovraApp& app_;
    std::optional<ReportTable> text_;
    ReportRows rows_;
    QComboBox* kinds_;
    QLabel* label_;
    ui::RecordTable* table_;
    QAction* maxMinTool_ = nullptr;
    QAction* damageTool_ = nullptr;
    std::vector<TextKind> listed_;
    std::string outcome_;  ///< of the last output, shown in place of the label until the table changes
};

}  // namespace kovra::app
