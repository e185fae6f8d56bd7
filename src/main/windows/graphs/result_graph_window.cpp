/*
 * Carries the mouse handling, window layout and record-by-record animation that result graphs
 * share. The canvas turns mouse events into callbacks, and the window sets it beside a panel. An
 * animated window keeps its cursor itself but its running flag in the settings record. The ticker
 * steps the visible running windows in order and reports whether one still runs.
 */
#include "main/windows/graphs/result_graph_window.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <algorithm>

#include "main/app/extraction.h"
#include "main/graphs/record_animation.h"
#include "ui/fonts.h"
#include "ui/qt_types.h"

namespace kovra::app {
ui::GraphText AnimationStepLabel(const ModelHeader& header, std::uint32_t step) {
    QFont font(ui::FontFamily());
    font.setPixelSize(22);
    return {ui::ToQt(FormatStepLabel(header, step)), {0, 0}, QColor(255, 68, 68), font, true};
}

void PaintDraggedFrame(QPainter& painter, const ui::FrameDragger& dragger) {
    if (!dragger.Frame()) return;
    painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(*dragger.Frame());
}

GraphCanvas::GraphCanvas(QWidget* parent) : ui::Canvas(parent) {
    setMinimumSize(kLeastGraphSize, kLeastGraphSize);
    setMouseTracking(false);
}

// The drag flag is set before the callback, and moves and releases are passed on only while it
// stands, so a drag must begin on this canvas.
void GraphCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return onSettings();
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    onPress(event->position().toPoint());
}

void GraphCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && event->buttons().testFlag(Qt::LeftButton)) onDrag(event->position().toPoint());
}

void GraphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    onRelease();
}

ResultGraphWindow::ResultGraphWindow(std::string_view title, ScreenRect& savedRect, QWidget* parent)
    : ui::ToolWindow(title, savedRect, parent) {
    setWindowFlag(Qt::Window);
    Tools().hide();
}

void ResultGraphWindow::SetContent(QWidget* panel, GraphCanvas* graph) {
    graph_ = graph;
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(graph, 1);
    setCentralWidget(content);
}

RecordAnimatedWindow::RecordAnimatedWindow(std::string_view title, ScreenRect& savedRect, const CKovraApp& app,
                                           ResultGraphSettings& record, QWidget* parent)
    : ResultGraphWindow(title, savedRect, parent), animationApp_(app), animated_(record) {
    // The record belongs to the caller and may still carry the flag, while the cursor starts at 0.
    // Clearing it lets a new window begin at rest.
    animated_.flags.Clear(GraphOption::Animating);
}

bool RecordAnimatedWindow::IsAnimating() const {
    return animated_.flags.Has(GraphOption::Animating);
}

bool RecordAnimatedWindow::AnimateStep() {
    const std::vector<std::uint32_t>* steps = AnimatedSteps();
    if (!steps || !IsAnimating()) return false;
    const bool running = StepRecordAnimation(animated_, cursor_, steps->size(), animationApp_.graphStepInterval);
    Graph()->update();
    return running;
}

void RecordAnimatedWindow::OnAnimation() {
    const std::vector<std::uint32_t>* steps = AnimatedSteps();
    if (!steps) return;
    // The toggle changes flag and cursor first, so the repaint shows the new state. The callback
    // follows only on a start.
    const bool start = ToggleRecordAnimation(animated_, cursor_, steps->size());
    Graph()->update();
    if (start) onAnimationStart();
}

void RecordAnimatedWindow::AddGraphButtons(QBoxLayout& column, std::function<void()> onSetting) {
    auto* setting = new QPushButton("Setting");
    auto* animation = new QPushButton("Animation");
    setting->setObjectName("Setting");
    animation->setObjectName("Animation");
    connect(setting, &QPushButton::clicked, this, std::move(onSetting));
    connect(animation, &QPushButton::clicked, this, [this] { OnAnimation(); });
    column.addWidget(setting);
    column.addWidget(animation);
}

std::optional<std::size_t> RecordAnimatedWindow::SeriesCursor() const {
    if (!IsAnimating()) return std::nullopt;
    return cursor_;
}

void RecordAnimatedWindow::AddStepLabel(ui::GraphPainter& painter) const {
    const std::vector<std::uint32_t>* steps = AnimatedSteps();
    // The cursor counts drawn records, so a cursor of 4 labels the step at index 3. At 0 there is
    // no last record, and a cursor beyond a list that has become shorter would read past its end.
    if (!steps || !IsAnimating() || cursor_ == 0 || cursor_ > steps->size()) return;
    painter.AddText(AnimationStepLabel(animationApp_.Header(), (*steps)[cursor_ - 1]));
}

GraphTicker::GraphTicker(const CKovraApp& app) : app_(app), animator_([this] { return Tick(); }) {}

void GraphTicker::Start() {
    animator_.SetInterval(static_cast<int>(app_.graphTimeInterval));
    // Another graph may already keep the timer running; the new one then simply joins its next
    // tick.
    if (!animator_.IsRunning()) animator_.Start();
}

bool GraphTicker::Tick() {
    animator_.SetInterval(static_cast<int>(app_.graphTimeInterval));
    // Destroyed windows leave null pointers, which must go before the sort, because its projection
    // dereferences every entry.
    std::erase_if(windows_, [](const QPointer<ResultGraphWindow>& window) { return window.isNull(); });
    std::ranges::stable_sort(windows_, {},
                             [](const QPointer<ResultGraphWindow>& window) { return window->TickOrder(); });
    bool any = false;
    for (const QPointer<ResultGraphWindow>& window : windows_) {
        // A hidden window keeps its flag and cursor but is neither stepped nor counted as running.
        if (!window || !window->isVisible() || !window->IsAnimating()) continue;
        window->AnimateStep();
        // Asked again after the step, which may have ended this animation.
        any |= window->IsAnimating();
    }
    return any;
}

}  // namespace kovra::app
