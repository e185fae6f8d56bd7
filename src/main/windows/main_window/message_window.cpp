/*
 * Shows the lines of a `MessageText` in a scrolling view, one text line per scroll bar step. The
 * text calls back on each change: the view first moves its scroll bar, then paints. Outside a run
 * the paint is left to Qt's event loop; during a run it is done at once, but only when enough time
 * has passed since the last one. A change that comes too early stays pending until a later change
 * or `SetRunning` paints it.
 */
#include "main/windows/main_window/message_window.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "main/main_window/message_colours.h"
#include "ui/fonts.h"
#include "ui/qt_types.h"

namespace kovra::app {
namespace {

/// The least time between two paints while a module runs, in nanoseconds.
constexpr qint64 kRunPaintNanoseconds = 40'000'000;
/// A paint may take at most 1 / (1 + this) of a run.
constexpr qint64 kRunPerPaint = 19;
constexpr int kLeftMargin = 8;
constexpr int kMessageFont = 20;

}  // namespace

CMessageWnd::CMessageWnd(MessageText& text, QWidget* parent) : QAbstractScrollArea(parent), text_(text) {
    setObjectName("messages");
    QFont font(ui::FontFamily());
    font.setPixelSize(kMessageFont);
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // `update()` only schedules a paint, which needs the event loop; a run therefore takes the
    // path that ends in a direct `repaint()`.
    text_.onChanged = [this] {
        Follow();
        if (!running_) return viewport()->update();
        pending_ = true;
        PaintWhenDue();
    };
    sincePaint_.start();
    Follow();
}

// The callback holds `this`, so it must not outlive the window.
CMessageWnd::~CMessageWnd() {
    text_.onChanged = nullptr;
}

// Painting here shows the last changes of a run, which may have come before the interval was over.
void CMessageWnd::SetRunning(bool running) {
    running_ = running;
    PaintPending();
}

// A paint of 10 ms gives a wait of 190 ms; one of 1 ms would give 19 ms, so the minimum of 40 ms
// holds.
qint64 CMessageWnd::RunPaintInterval(qint64 paintNanoseconds) {
    return std::max(kRunPaintNanoseconds, kRunPerPaint * paintNanoseconds);
}

void CMessageWnd::PaintWhenDue() {
    if (sincePaint_.nsecsElapsed() >= paintInterval_) PaintPending();
}

void CMessageWnd::PaintPending() {
    if (!pending_) return;
    pending_ = false;
    QElapsedTimer paint;
    paint.start();
    viewport()->repaint();
    // The wait counts from the end of the paint, so slow painting thins out the paints that
    // follow.
    paintInterval_ = RunPaintInterval(paint.nsecsElapsed());
    sincePaint_.restart();
}

int CMessageWnd::LineHeight() const {
    return fontMetrics().lineSpacing();
}

int CMessageWnd::VisibleLines() const {
    return std::max(1, viewport()->height() / LineHeight());
}

// With 100 lines and 16 visible the range is 0 to 84, so the last page is full; a text that fits
// gives 0 to 0.
void CMessageWnd::FitScrollRange() {
    QScrollBar& bar = *verticalScrollBar();
    bar.setRange(0, std::max(0, static_cast<int>(text_.Lines().size()) - VisibleLines()));
    bar.setPageStep(VisibleLines());
}

void CMessageWnd::Follow() {
    FitScrollRange();
    QScrollBar& bar = *verticalScrollBar();
    const auto top = text_.TopLine();
    bar.setValue(top ? static_cast<int>(*top) : bar.maximum());
}

void CMessageWnd::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const std::vector<std::string>& lines = text_.Lines();
    const int height = LineHeight();
    const int ascent = fontMetrics().ascent();
    const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
    int y = 0;
    for (std::size_t index = first; index < lines.size() && y < viewport()->height(); ++index, y += height) {
        const std::string& line = lines[index];
        // The loop header still advances `y`, so an empty line keeps its height.
        if (line.empty()) continue;
        const ScreenColor colour = MessageLineColour(line);
        painter.setPen(colour == ScreenColor{} ? palette().color(QPalette::Text) : ui::ToQt(colour));
        painter.drawText(kLeftMargin, y + ascent, ui::ToQt(line));
    }
}

void CMessageWnd::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    QScrollBar& bar = *verticalScrollBar();
    // Read before the range changes, because a smaller maximum would clamp the value.
    const bool atEnd = bar.value() == bar.maximum();
    const int value = bar.value();
    FitScrollRange();
    bar.setValue(atEnd ? bar.maximum() : value);
}

void CMessageWnd::keyPressEvent(QKeyEvent* event) {
    QScrollBar& bar = *verticalScrollBar();
    switch (event->key()) {
        case Qt::Key_PageUp: return bar.triggerAction(QAbstractSlider::SliderPageStepSub);
        case Qt::Key_PageDown: return bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
        case Qt::Key_Up: return bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
        case Qt::Key_Down: return bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        case Qt::Key_Home: return bar.triggerAction(QAbstractSlider::SliderToMinimum);
        case Qt::Key_End: return bar.triggerAction(QAbstractSlider::SliderToMaximum);
        default: QAbstractScrollArea::keyPressEvent(event);
    }
}

}  // namespace kovra::app
