#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "main/app/kovra_app.h"
#include "main/section/section_editor.h"
#include "ui/row_source.h"
#include "ui/tool_window.h"

namespace kovra::ui {
class RecordTable;
}

namespace kovra::app {

class CSectionDrawPanel;
class CSectionGraphPanel;

/// The dialogs that the window opens. One that is not given leaves its button disabled.
struct SectionDialogs {
    /// Fills a new section, which starts as a copy of the selected section's head without its areas.
    std::function<std::optional<Section>(const Section& draft)> newSection;
    /// The head of the whole block: shear code, display units, confinement, yielding ratios.
    std::function<bool(SectionDataHead& head)> options;
    /// One section's head; its areas for reference.
    std::function<std::optional<SectionRecord>(const Section& section)> parameters;
    /// One area of a section: the area to put in its place, and the host of a hollow area.
    std::function<std::optional<AreaEdit>(const Section& section, std::size_t area)> area;
};

/// The sections of the model: their list, their properties or an area's data, and their drawing to scale.
class CSectionWnd final : public ui::ToolWindow, private ui::RowSource {
public:
    CSectionWnd(CKovraApp& app, std::string& rememberedName, SectionDialogs dialogs, QWidget* parent);
    ~CSectionWnd() override;

    const SectionEditor& Editor() const { return editor_; }
    CSectionGraphPanel& Graph() { return *graph_; }
    CSectionDrawPanel& Text() { return *text_; }

    void AddSection();
    void DeleteSection();
    void AddArea();
    void DeleteArea();
    void EditArea();
    void EditOptions();
    void EditParameters();
    void ToggleGrid();
    void ShowState() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const std::vector<ui::TableHead>& Heads() const override;
    int RowCount() const override;
    std::vector<std::string> Cells(int row) const override;
    std::optional<ui::Rgb> Background(int row, int column) const override;
    std::optional<ui::Rgb> Foreground(int row, int column) const override;

    void Select(int row);
    void ShowSelection();
    bool AreaKey(int key);
    void Warn(std::string_view text);
    void Redraw();

    CKovraApp& app_;
    std::string& rememberedName_;
    SectionDialogs dialogs_;
    SectionEditor editor_;
    ui::RecordTable* list_;
    CSectionDrawPanel* text_;
    CSectionGraphPanel* graph_;
    bool sized_ = false;  ///< whether the first showing has fitted the window to the screen
    QAction* prior_ = nullptr;
    QAction* next_ = nullptr;
    QAction* grid_ = nullptr;
    ModelStore::Subscription subscription_;
    bool editing_ = false;
};

}  // namespace kovra::app
