#pragma once

#include <optional>

#include "main/floor_graph/floor_graph_draft.h"
#include "main/windows/graphs/result_graph_window.h"
#include "ui/frame_dragger.h"
#include "ui/graph_painter.h"

class QCheckBox;
class QListWidget;
class QTabBar;

namespace kovra::app {

/// The floor or story results of any number of floors or stories, in X and Y: their histories, or story shear
/// against drift.
class CFloorGraphWnd final : public RecordAnimatedWindow {
public:
    CFloorGraphWnd(CKovraApp& app, FloorGraphMarks& marks, QWidget* parent);

    /// Shows the record's list and item, reading the results anew.
    void Open();

    /// The picture as it is now, as the window paints it.
    ui::GraphPainter Painter(QSize size) const;
    const std::optional<FloorGraphPlot>& Plot() const { return plot_; }
    const std::string& Message() const { return message_; }

    void OnSetting();

protected:
    const std::vector<std::uint32_t>* AnimatedSteps() const override;

private:
    class Canvas;

    void FillList();
    void FillItems();
    void ShowCaption();
    /// Reads the file of the record's list and builds the curves.
    void ReadResults();
    void Relayout(bool reset);
    void OnTab(int tab);
    void OnEntries();
    void OnItem(int row);
    void OnComponents();
    std::uint32_t List() const { return ListOf(app_.store.model, record_); }

    CKovraApp& app_;
    ResultGraphSettings& record_;
    FloorGraphMarks& marks_;
    QTabBar* tabs_;
    QListWidget* entries_;
    QListWidget* items_;
    QCheckBox* xBox_;
    QCheckBox* yBox_;
    Canvas* canvas_;
    std::vector<FloorGraphItem> offered_;
    std::optional<FloorGraphPlot> plot_;
    std::string message_;
    ui::FramesDragger dragger_;
};

}  // namespace kovra::app
