// How long a result graph of 4000 records takes to paint, against a bare polyline of the same points with the same
// pen into the same image. The graph adds its frame, ticks, grid, numbers and titles.

#include <fmt/format.h>
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "shared/text/axis_scaling.h"
#include "stopwatch.h"
#include "ui/fonts.h"
#include "ui/graph_painter.h"

namespace {

using namespace kovra;

constexpr int kRecords = 4000;
constexpr int kRepeats = 20;

/// A loop that widens as it goes, like the force-deformation of a member that yields more with every cycle.
std::vector<QPointF> Loops() {
    std::vector<QPointF> points;
    for (int i = 0; i < kRecords; ++i) {
        // A cycle takes 200 records, so the 4000 records trace 20 loops.
        const double t = 2 * std::numbers::pi * i / 200.0;
        // Grows from 0.2 to just under 1. The product with 0.8 comes first, so the division by the
        // integer count is not truncated.
        const double amplitude = 0.2 + 0.8 * i / kRecords;
        // The phase lead of 0.6 opens the curve into a loop; in phase, the points would fall on
        // one line. The clamp starts to flatten the peaks once the amplitude passes 180 / 250 =
        // 0.72, at record 2600.
        points.emplace_back(amplitude * std::sin(t) * 0.03,
                            std::clamp(amplitude * std::sin(t + 0.6) * 250, -180.0, 180.0));
    }
    return points;
}

AxisScale Scaled(double low, double high) {
    AxisScale axis;
    axis.dataMin = static_cast<float>(low);
    axis.dataMax = static_cast<float>(high);
    ComputeAxisScale(axis, {AxisOption::Fine, AxisOption::Symmetric});
    return axis;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Has to precede the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    if (!kovra::ui::AddBuiltInFonts()) std::fprintf(stderr, "The built-in fonts could not be read.\n");
    const QSize size(1740, 1000);
    const std::vector<QPointF> points = Loops();

    ui::GraphStyle style;
    style.font = QFont(ui::FontFamily());
    style.font.setPixelSize(24);
    style.grid = true;
    ui::GraphPainter graph(style);
    ui::GraphFrame frame;
    frame.rect = QRectF(120, 40, 1560, 860);
    // These ranges are the bounds of what Loops() yields: 0.03 times an amplitude below 1, and the
    // clamp at 180.
    frame.x.scale = Scaled(-0.03, 0.03);
    frame.y.scale = Scaled(-180, 180);
    frame.xTitle = "Initial-end rotation (rad)";
    frame.yTitle = "Initial-end moment (kN*m)";
    graph.AddFrame(frame);
    const QPen pen(QColor(32, 32, 224), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    graph.AddSeries({.points = points, .colour = pen.color(), .width = pen.widthF()});

    QPolygonF mapped;
    // Converted once ahead of the timing, so the polyline's figure holds drawing alone.
    for (QPointF point : points) mapped.push_back(frame.Map(point.x(), point.y()));
    QImage image(size, QImage::Format_RGB32);
    // Returns the seconds of one paint. Both figures include the fill and the painter's setup,
    // which draws their ratio a little towards 1.
    const auto paint = [&](auto draw) {
        return bench::BestSeconds(5,
                                  [&] {
                                      for (int i = 0; i < kRepeats; ++i) {
                                          image.fill(Qt::white);
                                          // Ends with each pass, so no painter is active on the
                                          // image when the next fill comes.
                                          QPainter painter(&image);
                                          painter.setRenderHint(QPainter::Antialiasing);
                                          draw(painter);
                                      }
                                  }) /
               kRepeats;
    };
    const double polyline = paint([&](QPainter& painter) {
        painter.setPen(pen);
        painter.drawPolyline(mapped);
    });
    const double whole = paint([&](QPainter& painter) { graph.Paint(painter); });
    fmt::print("{} records at {} x {} pixels: polyline {:.2f} ms, graph {:.2f} ms, ratio {:.2f}\n", kRecords,
               size.width(), size.height(), 1000 * polyline, 1000 * whole, whole / polyline);
    // The exit code carries the verdict: with a polyline of 3 ms, a graph of up to 6 ms passes.
    return whole <= 2 * polyline ? 0 : 1;
}
