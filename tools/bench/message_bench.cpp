// What painting the message window costs a running module: the time of a paint, and the share of the run that
// paints take at the pace that the window keeps during a run.

#include <fmt/format.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "main/windows/main_window/message_window.h"
#include "stopwatch.h"

namespace {

using namespace kovra;

constexpr int kPaints = 100;

void Measure(QSize size, double pixelRatio) {
    app::MessageText text;
    for (int line = 0; line < 2000; ++line) text.AppendText(fmt::format("\n{}, C{} Y{} U{}", line, line % 40, 3, 1));
    app::CMessageWnd window(text);
    window.resize(size);
    QImage screen(size * pixelRatio, QImage::Format_RGB32);
    screen.setDevicePixelRatio(pixelRatio);
    int step = 2000;
    const double seconds = bench::BestSeconds(5, [&] {
        for (int paint = 0; paint < kPaints; ++paint) {
            text.AppendText(fmt::format("\n{}, C12 Y4 U1 Warning!! step", ++step));
            window.render(&screen);
        }
    });
    const double perPaint = seconds / kPaints;
    const double interval =
        1e-9 * static_cast<double>(app::CMessageWnd::RunPaintInterval(std::llround(1e9 * perPaint)));
    fmt::print("{} x {} pixels, {} lines shown: {:.2f} ms a paint, {:.0f} paints a second, {:.1f} % of a run\n",
               screen.width(), screen.height(), window.VisibleLines(), 1000 * perPaint, 1 / interval,
               100 * perPaint / (interval + perPaint));
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    Measure({800, 600}, 1);
    Measure({1740, 1000}, 1);
    Measure({1740, 1000}, 2);
}
