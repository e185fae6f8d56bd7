#pragma once

#include <QPointer>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "main/app/kovra_app.h"
#include "ui/animator.h"
#include "ui/canvas.h"
#include "ui/frame_dragger.h"
#include "ui/graph_painter.h"
#include "ui/tool_window.h"

class QBoxLayout;

// What the windows of the result graphs share: a selection panel on the left, the graph on the right, the graph's
// own mouse handling, the animation of the node and floor/story graphs, and one animation timer for all of them.

namespace kovra::app {

/// The picture of a result graph. The left button drags its frames; the right button asks for its settings.
class GraphCanvas : public ui::Canvas {
public:
    explicit GraphCanvas(QWidget* parent = nullptr);

    std::function<void(QPoint)> onPress = [](QPoint) {};
    std::function<void(QPoint)> onDrag = [](QPoint) {};
    std::function<void()> onRelease = [] {};
    std::function<void()> onSettings = [] {};

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
};

/// The least side of a graph; below it, a resize leaves the frames as they are.
inline constexpr int kLeastGraphSize = 256;
/// The least side of a frame that the user drags.
inline constexpr int kLeastFrame = 80;

/// The step of the record that a running animation drew last, at the graph's top-left corner on white.
ui::GraphText AnimationStepLabel(const ModelHeader& header, std::uint32_t step);
/// The frame that the user drags, over the graph.
void PaintDraggedFrame(QPainter& painter, const ui::FrameDragger& dragger);

/// A result graph's window. Closing it hides it; its owner keeps it for the next opening.
class ResultGraphWindow : public ui::ToolWindow {
public:
    ResultGraphWindow(std::string_view title, ScreenRect& savedRect, QWidget* parent);

    /// One tick of a running animation; false once its last record is drawn.
    virtual bool AnimateStep() = 0;
    virtual bool IsAnimating() const = 0;
    /// Where the common timer steps the graph: the floor/story graph (0), the node graph (1), the element graph (2).
    virtual int TickOrder() const { return 0; }

protected:
    /// The panel at the left, as wide as it asks to be, and the graph in the rest, at least 256 pixels each way.
    void SetContent(QWidget* panel, GraphCanvas* graph);

    GraphCanvas* Graph() const { return graph_; }

private:
    GraphCanvas* graph_ = nullptr;
};

/// A result graph that animates its records, the node graph and the floor/story graph: "Animation" draws them all
/// thin and black, and each tick of the common timer the next `CKovraApp::graphStepInterval` of them in colour, with
/// the step of the last one drawn, until the tick after the last record ends it. The settings record says whether
/// it runs, so that the settings dialog sees it.
class RecordAnimatedWindow : public ResultGraphWindow {
public:
    RecordAnimatedWindow(std::string_view title, ScreenRect& savedRect, const CKovraApp& app,
                         ResultGraphSettings& record, QWidget* parent);

    bool AnimateStep() final;
    bool IsAnimating() const final;
    /// The records drawn in colour while it animates.
    std::size_t Cursor() const { return cursor_; }
    /// Starts the animation, or stops a running one with every record drawn.
    void OnAnimation();

    /// Starts the graphs' common timer.
    std::function<void()> onAnimationStart = [] {};

protected:
    /// The first buttons of the graph's panel: "Setting", which calls `onSetting`, and "Animation".
    void AddGraphButtons(QBoxLayout& column, std::function<void()> onSetting);
    /// The steps of the records that the graph shows; null while it shows none.
    virtual const std::vector<std::uint32_t>* AnimatedSteps() const = 0;
    /// How far a series is drawn in colour: all of it unless the animation runs.
    std::optional<std::size_t> SeriesCursor() const;
    /// The step of the record drawn last, at the graph's corner, while the animation runs.
    void AddStepLabel(ui::GraphPainter& painter) const;

    std::size_t cursor_ = 0;

private:
    const CKovraApp& animationApp_;
    ResultGraphSettings& animated_;
};

/// The one timer of the result graphs: each tick steps every graph that animates, by their `TickOrder`, every
/// `CKovraApp::graphTimeInterval` milliseconds.
class GraphTicker {
public:
    explicit GraphTicker(const CKovraApp& app);

    void Add(ResultGraphWindow* window) { windows_.emplace_back(window); }
    /// When a graph has begun to animate.
    void Start();
    /// What the timer does; tests call it in its place.
    void Step() { animator_.Step(); }
    bool IsRunning() const { return animator_.IsRunning(); }

private:
    bool Tick();

    const CKovraApp& app_;
    std::vector<QPointer<ResultGraphWindow>> windows_;
    ui::Animator animator_;
};

}  // namespace kovra::app
