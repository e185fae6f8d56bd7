#include "ui/placement.h"

#include <QScreen>
#include <algorithm>

#include "ui/qt_types.h"

namespace kovra::ui {

// The left and top of a saved rectangle are those of the window's frame, and its size is that of the window inside
// the frame: a window placed at the top of the screen keeps its title bar on the screen.
void RestorePlacement(QWidget& window, const ScreenRect& saved) {
    constexpr std::int64_t kLeastSize = 240;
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

void StorePlacement(const QWidget& window, ScreenRect& saved) {
    if (window.isVisible() && !window.isMinimized() && !window.isMaximized()) {
        saved = FromQt({window.pos(), window.size()});
    }
}

}  // namespace kovra::ui
