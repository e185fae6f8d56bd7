#pragma once

#include <array>
#include <optional>

#include "main/node_graph/node_graph_draft.h"
#include "main/windows/graphs/result_graph_window.h"
#include "ui/frame_dragger.h"
#include "ui/graph_painter.h"

class QCheckBox;
class QListWidget;
class QTabBar;

namespace kovra::app {

/// The history of one structural node or supernode: its displacement, acceleration, velocity, support reaction or
/// unbalanced force, one frame for each component.
class CNodeGraphWnd final : public RecordAnimatedWindow {
public:
    CNodeGraphWnd(CKovraApp& app, QWidget* parent);

    /// Shows the record's node, reading its results unless they are in hand. False when the window cannot be shown.
    bool Open();
    int TickOrder() const override { return 1; }

    /// Another node, `kind` 8 structural or 4 supernode, at `index` in its list; `kind` 0 shows the record's own.
    /// False when the node offers no result, or there is no list.
    bool SelectNode(std::uint32_t kind, int index);

    /// The picture as it is now, as the window paints it.
    ui::GraphPainter Painter(QSize size) const;
    const std::optional<NodeGraphPlot>& Plot() const { return plot_; }
    const std::string& Message() const { return message_; }

    void OnSetting();

protected:
    const std::vector<std::uint32_t>* AnimatedSteps() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Canvas;

    /// The lists and the caption follow an edit of the model; the graph stays until another node or kind is chosen.
    void ModelChanged();
    void FillTabs();
    void FillList(std::uint32_t kind);
    void FillKinds();
    void ShowComponents();
    /// The frames and the file: false when the node has nothing to draw, or the file cannot be read.
    bool Prepare(bool scan);
    bool ReadResults(bool scan);
    void ComputeScales();
    void Relayout(bool reset);
    void OnTab(int tab);
    void OnNode(int row);
    void OnKind(int row);
    void OnComponents();
    void BeginDrag(QPoint at);
    void DragTo(QPoint at);
    void EndDrag();
    QRect FrameRect(int frame) const;

    CKovraApp& app_;
    ResultGraphSettings& record_;
    QTabBar* tabs_;
    QListWidget* nodes_;
    QListWidget* kinds_;
    std::array<QCheckBox*, 8> boxes_{};
    Canvas* canvas_;
    std::vector<std::uint32_t> tabLists_;  ///< the list kind of each tab
    std::uint32_t listKind_ = 0;           ///< of the node list: 8, 4, or 0 before it was filled
    int rowBeforePress_ = -1;              ///< the node list's choice when the mouse was last pressed on it
    std::vector<std::uint32_t> offered_;
    int frames_ = 0;
    std::optional<NodeGraphPlot> plot_;
    std::string message_;
    ui::FramesDragger dragger_;
    ModelStore::Subscription modelChanges_;
};

/// Before the node graph opens on structural nodes or supernodes: the record takes the kind, and a node beyond the
/// list gives way to the one shown last of that kind, or to the first.
void PrepareNodeGraphRecord(CKovraApp& app, DataKind kind);

}  // namespace kovra::app
