#include "ui/placement.h"

#include <QScreen>
#include <algorithm>

#include "ui/qt_types.h"

namespace kovra::ui {

void RestorePlacement(QWidget& window, const ScreenRect& saved) {
    constexpr std::int64_t kLeastSize = 240;
    const QRect screen = window.screen()->availableVirtualGeometry();
    const auto held = [](std::int64_t value, std::int64_t least, std::int64_t most) {
        return static_cast<int>(std::min(std::max(value, least), most));
    };
    const int width = held(std::int64_t{saved.right} - saved.left, kLeastSize, screen.width());
    const int height = held(std::int64_t{saved.bottom} - saved.top, kLeastSize, screen.height());
    window.setGeometry(held(saved.left, screen.left(), screen.right() + 1 - width),
                       held(saved.top, screen.top(), screen.bottom() + 1 - height), width, height);
}

int TitleWidth(const QWidget& window) {
    // Room for the icon and the buttons of a title bar, which the window system draws in a font of its own.
    constexpr int kButtonsWidth = 160;
    constexpr double kTitleFontRatio = 1.2;
    return static_cast<int>(kTitleFontRatio * window.fontMetrics().horizontalAdvance(window.windowTitle())) +
           kButtonsWidth;
}

void StorePlacement(const QWidget& window, ScreenRect& saved) {
    if (window.isVisible() && !window.isMinimized() && !window.isMaximized()) saved = FromQt(window.geometry());
}

}  // namespace kovra::ui
