#pragma once

#include <optional>

#include "main/graphs/element_graph_data.h"
#include "main/windows/graphs/result_graph_window.h"
#include "ui/frame_dragger.h"
#include "ui/graph_painter.h"

class QListWidget;
class QTabBar;
class QPushButton;

namespace kovra::app {

/// The element graph: one or two force-deformation loops, or time histories of energies, of one member.
class CElementGraphView final : public GraphCanvas {
public:
    CElementGraphView(CKovraApp& app, ResultGraphSettings& record);

    /// When an animation begins, for the timer of the graphs.
    std::function<void()> onAnimationStarted = [] {};

    /// Reads the member's records anew (extracting them first unless they are current); with `rescale` the axes
    /// are fitted to them. False with the reading message shown in the view and the box.
    bool ReadResults(bool rescale);
    /// After the view's size or the record's sizes changed.
    void Layout(bool resetMargins);
    void StartAnimation();
    void StopAnimation();
    /// One tick: the next records in colour. False at the end.
    bool AnimateStep();
    bool IsAnimating() const { return record_.flags.Has(GraphOption::Animating); }
    bool HasData() const { return data_.has_value(); }

    /// The picture as the view paints it.
    ui::GraphPainter Picture() const;

protected:
    void Paint(QPainter& painter) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BeginDrag(QPoint point);
    void DragTo(QPoint point);
    void EndDrag();
    QRectF SecondFrame() const;

    CKovraApp& app_;
    ResultGraphSettings& record_;
    std::optional<ElementGraphData> data_;
    QString message_;
    std::size_t cursor_ = 0;  ///< records of the window drawn in colour while animating
    ui::FramesDragger dragger_;
};

/// The element kinds with results, the members of one kind, and the components of the member shown.
class CElementGraphPanel final : public QWidget {
public:
    CElementGraphPanel(CKovraApp& app, ResultGraphSettings& record, CElementGraphView& view,
                       std::function<void()> captionChanged);

    /// Fills the tabs and lists for the record's member. False when no kind has results.
    bool Initialise();
    void OnSetting();
    void OnAnimation();

private:
    void FillElementList(DataKind kind);
    void OnKindTab(int tab);
    void OnElementSelect(int row);
    void OnComponentSelect(int row);
    /// This component, or the first that the member offers, into the record; the list of them.
    void ChooseComponent(ElementComponent chosen, std::uint32_t subElement);
    const Model& model() const { return app_.store.model; }

    CKovraApp& app_;
    ResultGraphSettings& record_;
    CElementGraphView& view_;
    std::function<void()> captionChanged_;
    QListWidget* components_;
    QTabBar* kinds_;
    QListWidget* elements_;
    std::vector<DataKind> tabKinds_;
    std::vector<int> listed_;  ///< record indices of the element list
    std::vector<ComponentEntry> entries_;
    DataKind listedKind_{};
    bool filling_ = false;
};

class CElementGraphWnd final : public ResultGraphWindow {
public:
    CElementGraphWnd(CKovraApp& app, QWidget* parent);

    /// Shows the graph of the record's member; false when no kind has results to show.
    bool Open();
    bool AnimateStep() override { return view_->AnimateStep(); }
    bool IsAnimating() const override { return view_->IsAnimating(); }
    int TickOrder() const override { return 2; }
    CElementGraphView& View() { return *view_; }
    CElementGraphPanel& Panel() { return *panel_; }

private:
    void UpdateCaption();

    CKovraApp& app_;
    ResultGraphSettings& record_;
    CElementGraphView* view_;
    CElementGraphPanel* panel_;
};

/// Before the element graph opens on a kind: the record takes the member that was shown last of that kind, or the
/// first when that is no longer there.
void PrepareElementGraph(CKovraApp& app, DataKind kind);

}  // namespace kovra::app
