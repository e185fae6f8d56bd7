#include "main/windows/graphs/result_graph_window.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolBar>
#include <algorithm>

#include "main/app/extraction.h"
#include "ui/qt_types.h"

namespace kovra::app {
ui::GraphText AnimationStepLabel(const ModelHeader& header, std::uint32_t step) {
    QFont font(QStringLiteral("Liberation Sans"));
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
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(graph, 1);
    setCentralWidget(content);
}

GraphTicker::GraphTicker(const CKovraApp& app) : app_(app), animator_([this] { return Tick(); }) {}

void GraphTicker::Start() {
    animator_.SetInterval(static_cast<int>(app_.graphTimeInterval));
    if (!animator_.IsRunning()) animator_.Start();
}

bool GraphTicker::Tick() {
    animator_.SetInterval(static_cast<int>(app_.graphTimeInterval));
    std::erase_if(windows_, [](const QPointer<ResultGraphWindow>& window) { return window.isNull(); });
    std::ranges::stable_sort(windows_, {},
                             [](const QPointer<ResultGraphWindow>& window) { return window->TickOrder(); });
    bool any = false;
    for (const QPointer<ResultGraphWindow>& window : windows_) {
        if (!window || !window->isVisible() || !window->IsAnimating()) continue;
        window->AnimateStep();
        any |= window->IsAnimating();
    }
    return any;
}

}  // namespace kovra::app
