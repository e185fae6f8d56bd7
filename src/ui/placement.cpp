#include "ui/placement.h"

#include <QMainWindow>
#include <QScreen>
#include <algorithm>

#include "ui/qt_types.h"

namespace kovra::ui {

namespace {

constexpr int kLeastSize = 240;

}  // namespace

// The left and top of a saved rectangle are those of the window's frame, and its size is that of the window inside
// the frame: a window placed at the top of the screen keeps its title bar on the screen.
void RestorePlacement(QWidget& window, const ScreenRect& saved) {
    const QRect screen = window.screen()->availableVirtualGeometry();
    const auto held = [](std::int64_t value, std::int64_t least, std::int64_t most) {
        return static_cast<int>(std::min(std::max(value, least), most));
    };
    const int width = held(std::int64_t{saved.right} - saved.left, kLeastSize, screen.width());
    const int height = held(std::int64_t{saved.bottom} - saved.top, kLeastSize, screen.height());
    window.resize(width, height);
    window.move(held(saved.left, screen.left(), screen.right() + 1 - width),
                held(saved.top, screen.top(), screen.bottom() + 1 - height));
}

void KeepClearOfBars(QWidget& window, const QWidget* owner) {
    const auto* frame = qobject_cast<const QMainWindow*>(owner);
    if (!frame || !frame->isVisible() || !frame->centralWidget()) return;
    const QRect outer = frame->frameGeometry();
    const int barsBottom = frame->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
    const QRect bars(outer.left(), outer.top(), outer.width(), barsBottom - outer.top());
    // The window's frame is taken to have a title bar as high as the owner's.
    const int title = frame->geometry().top() - outer.top();
    if (!QRect(window.pos(), window.size() + QSize(0, title)).intersects(bars)) return;
    const QRect screen = window.screen()->availableVirtualGeometry();
    const int height = std::min(window.height(), screen.bottom() + 1 - barsBottom - title);
    if (height < std::min(window.height(), kLeastSize)) return;
    window.resize(window.width(), height);
    window.move(window.pos().x(), barsBottom);
}

int TitleWidth(const QWidget& window) {
    // Room for the icon and the buttons of a title bar, which the window system draws in a font of its own.
    constexpr int kButtonsWidth = 160;
    constexpr double kTitleFontRatio = 1.2;
    return static_cast<int>(kTitleFontRatio * window.fontMetrics().horizontalAdvance(window.windowTitle())) +
           kButtonsWidth;
}

void StorePlacement(const QWidget& window, ScreenRect& saved) {
    if (window.isVisible() && !window.isMinimized() && !window.isMaximized()) {
        saved = FromQt({window.pos(), window.size()});
    }
}

}  // namespace kovra::ui
