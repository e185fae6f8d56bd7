#include "ui/placement.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>

#include "ui/qt_types.h"

namespace kovra::ui {

namespace {

constexpr int kLeastSize = 240;
/// How far a window steps aside from one that it would cover: about the height of a title bar.
constexpr int kCascadeStep = 28;

QMargins FrameMarginsOf(const QWidget& shown) {
    const QRect outer = shown.frameGeometry();
    const QRect inner = shown.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

/// What the window system's frame adds around the window. A window that has not been shown has no frame yet; the
/// frame of another shown window, such as the program's main window, stands in for its own.
QMargins FrameMargins(const QWidget& window) {
    if (window.isVisible()) return FrameMarginsOf(window);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || other->isMinimized()) continue;
        if (const QMargins margins = FrameMarginsOf(*other); !margins.isNull()) return margins;
    }
    return {};
}

/// Whether another shown window has the corner of its frame at `corner`, so that the one would hide the other.
bool IsTakenCorner(const QWidget& window, QPoint corner) {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](const QWidget* other) {
        return other != &window && other->isVisible() &&
               (other->frameGeometry().topLeft() - corner).manhattanLength() < kCascadeStep / 2;
    });
}

}  // namespace

// The left and top of a saved rectangle are those of the window's frame, and its size is that of the window inside
// the frame: the whole frame, title bar and borders, is kept on the screen.
void RestorePlacement(QWidget& window, const ScreenRect& saved) {
    const QRect screen = window.screen()->availableVirtualGeometry();
    const QMargins frame = FrameMargins(window);
    const auto held = [](std::int64_t value, std::int64_t least, std::int64_t most) {
        return static_cast<int>(std::min(std::max(value, least), most));
    };
    const int width =
        held(std::int64_t{saved.right} - saved.left, kLeastSize, screen.width() - frame.left() - frame.right());
    const int height =
        held(std::int64_t{saved.bottom} - saved.top, kLeastSize, screen.height() - frame.top() - frame.bottom());
    const int mostLeft = screen.right() + 1 - width - frame.left() - frame.right();
    const int mostTop = screen.bottom() + 1 - height - frame.top() - frame.bottom();
    QPoint corner(held(saved.left, screen.left(), mostLeft), held(saved.top, screen.top(), mostTop));
    // Windows that keep the first place of all, as the graph windows do, would open one right over the other.
    while (IsTakenCorner(window, corner) && corner.x() + kCascadeStep <= mostLeft &&
           corner.y() + kCascadeStep <= mostTop) {
        corner += QPoint(kCascadeStep, kCascadeStep);
    }
    window.resize(width, height);
    window.move(corner);
}

void GrowOnScreen(QWidget& window, QSize least) {
    RestorePlacement(window, FromQt(QRect(window.pos(), window.size().expandedTo(least))));
}

void KeepOnScreen(QWidget& window) {
    if (!window.isVisible() || window.isMinimized() || window.isMaximized() || window.isFullScreen()) return;
    const QRect screen = window.screen()->availableVirtualGeometry();
    const QSize outer = window.size().grownBy(FrameMarginsOf(window));
    // A window larger than the screen keeps its title bar and its left edge on it.
    const auto held = [](int value, int least, int most) { return std::max(least, std::min(value, most)); };
    const QPoint corner = window.frameGeometry().topLeft();
    const QPoint kept(held(corner.x(), screen.left(), screen.right() + 1 - outer.width()),
                      held(corner.y(), screen.top(), screen.bottom() + 1 - outer.height()));
    if (kept != corner) window.move(kept);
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
