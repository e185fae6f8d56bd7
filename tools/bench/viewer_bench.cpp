// How long the viewer takes to open and to redraw a file of a million rows and ten channels.

#include <fmt/os.h>
#include <cstdio>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cmath>

#include "stopwatch.h"
#include "ui/fonts.h"
#include "viewer/data/graph_data_draft.h"
#include "viewer/windows/graph_view.h"

namespace {

using namespace kovra;
using namespace kovra::viewer;

constexpr int kRows = 1'000'000;
constexpr int kChannels = 10;

void WriteData(const std::string& path) {
    // The file is flushed and closed when this object goes out of scope, so it is complete once
    // the function returns.
    auto file = fmt::output_file(path);
    for (int row = 0; row < kRows; ++row) {
        for (int channel = 1; channel <= kChannels; ++channel) {
            // The channel number scales both height and frequency: channel 10 stays within -10 and
            // 10 and repeats about every 628 rows. The cosine varies slowly, through 11 radians
            // over the whole file.
            const double value = channel * std::sin(row * 1e-3 * channel) * std::cos(row * 1.1e-5);
            file.print("{:.5g}{}", value, channel < kChannels ? ',' : '\n');
        }
    }
}

// Takes the place of the message list that the draft needs and drops whatever it is told, so a
// complaint about the data does not show in the output.
struct NoMessages final : MessageList {
    void Clear() override {}
    void AddLine(std::string_view) override {}
    void Beep(ui::Sound) override {}
};

void Measure(const char* name, const std::string& path, GraphKind kind, const char* yList, const char* xList) {
    Graph graph;
    InitGraphRecord(graph.record, '1', {});
    NoMessages messages;
    GraphDataDraft draft(graph.record, messages);
    draft.fields = {{path, ""}, {kChannels, 1}, 0.01f, kind, yList, xList};
    // A try covers both the commit of the draft and the loading of the data. With the shortest of
    // three kept, the figure tends to be that of a file already in the system's cache.
    const double open = bench::BestSeconds(3, [&] {
        draft.Commit();
        graph.LoadGraphData();
    });
    CGraphView view(graph, [] {});
    view.resize(1200, 800);
    // Grabbing paints the whole widget into a pixmap, so the drawing is timed without a screen.
    const double redraw = bench::BestSeconds(3, [&] { view.grab(); });
    fmt::print("{:28} {} rows, open {:.2f} s, redraw {:.0f} ms\n", name, graph.record.recordCount, open, redraw * 1e3);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!kovra::ui::AddBuiltInFonts()) std::fprintf(stderr, "The built-in fonts could not be read.\n");
    // This has to follow the construction of the application, which on Unix sets the locale from
    // the environment. A decimal comma there would change how C functions such as strtod read
    // numbers.
    std::setlocale(LC_NUMERIC, "C");
    const QTemporaryDir folder;
    const std::string path = folder.filePath("large.txt").toStdString();
    WriteData(path);
    Measure("time history of 10 channels", path, GraphKind::TimeHistory, "1~10", "");
    Measure("X-Y chart", path, GraphKind::XyChart, "2", "3");
}
