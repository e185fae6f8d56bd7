// How many frames a second the 3D view can show of a frame of 20 stories and 6 x 6 bays.

#include <fmt/format.h>
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <memory>

#include "formats/material_table_file.h"
#include "main/model/frame_generator.h"
#include "main/windows/view3d/view3d_panes.h"
#include "shared/units/unit_conversion.h"
#include "stopwatch.h"
#include "ui/fonts.h"

namespace {

using namespace kovra;
using namespace kovra::app;

// The number of frames drawn in one timed try. The rate printed is this over the best try's
// seconds, so 0.5 s gives 60 frames a second.
constexpr int kFrames = 30;

/// A sway along the diagonal.
ModeShape Sway(const Model& model) {
    // Each node gets one motion, in the order of StructuralNodes(): its third coordinate in both X
    // and Y, and none in Z. A node at 3000 moves by (3000, 3000, 0), one at 0 stays still.
    ModeShape shape;
    for (const NodeRecord& node : model.StructuralNodes())
        shape.motions.emplace_back(node.position[2], node.position[2], 0);
    return shape;
}

void Measure(const Model& model, QSize size, double pixelRatio) {
    View3DSettings settings;
    settings.flags.Set({View3DFlag::ModeShapeMode, View3DFlag::Animating});
    std::optional<ViewScene> scene(std::in_place, model, settings);
    scene->Select(size.width(), size.height());
    scene->mode = Sway(model);

    CView3DDrawPane pane(scene, settings, [] {});
    pane.resize(size);
    QImage screen(size * pixelRatio, QImage::Format_RGB32);
    // The pane keeps its size in logical pixels while the image holds size times ratio: 1740 x
    // 1000 at 2 is 3480 x 2000. Without the ratio set here, the pane would cover only the upper
    // left quarter of the image.
    screen.setDevicePixelRatio(pixelRatio);
    const double seconds = bench::BestSeconds(5, [&] {
        for (int frame = 0; frame < kFrames; ++frame) {
            // The frame number is taken as radians, so neighbouring frames differ clearly (0,
            // 0.84, 0.91, 0.14) and every try draws the same series.
            scene->BuildShownCoordinates(std::sin(frame));
            pane.render(&screen);
        }
    });
    fmt::print("{} x {} pixels: {:.0f} frames a second\n", screen.width(), screen.height(), kFrames / seconds);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Set before the application is constructed, for Qt chooses its platform plugin then; this one
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    if (!kovra::ui::AddBuiltInFonts()) std::fprintf(stderr, "The built-in fonts could not be read.\n");
    Model model;
    // Floors bound stories and frames bound bays, so each count is one more than what it encloses:
    // 21 floors for 20 stories, 7 frames for 6 bays.
    const GeneratorParams params{.floors = 21, .xFrames = 7, .yFrames = 7};
    // The table is in N and mm; the model takes it in its own units.
    const auto table = std::make_unique<MT_table>(DefaultMaterialTable());
    ConvertMaterialTableUnits(*table, table->head.units, kFrameModelUnits);
    if (!BuildFrameModel(params, *table, model, [](std::string_view text) { fmt::print("{}\n", text); })) return 1;
    fmt::print("{} nodes, {} beams, {} columns\n", model.nodes.size(), model.beams.size(), model.columns.size());
    Measure(model, {800, 630}, 1);
    Measure(model, {1740, 1000}, 1);
    Measure(model, {1740, 1000}, 2);
}
