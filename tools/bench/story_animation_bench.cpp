// How many frames a second the floor/story animation can show of a frame of 20 stories and 6 x 6 bays, each frame
// drawn whole: four panels with their grid, names and scale row, the envelope and the current distribution, and two
// ground records of 2000 samples beneath them.

#include <fmt/format.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <memory>

#include "formats/material_table_file.h"
#include "main/model/frame_generator.h"
#include "main/windows/story_animation/animation_window.h"
#include "shared/units/unit_conversion.h"
#include "stopwatch.h"

namespace {

using namespace kovra;
using namespace kovra::app;

constexpr int kFrames = 60;
constexpr int kSamples = 2000;

std::vector<GroundWave> Waves() {
    std::vector<GroundWave> waves;
    for (Dof dof : {Dof::TX, Dof::TY}) {
        GroundWave wave{dof, "ElCentro.NS", {}, 1};
        for (int i = 0; i < kSamples; ++i) wave.samples.push_back(static_cast<float>(3 * std::sin(i * 0.05)));
        waves.push_back(std::move(wave));
    }
    return waves;
}

void Measure(const Model& model, std::uint32_t kind, QSize size) {
    StoryAnimationSettings settings;
    settings.flags = Flags<StoryAnimationFlag>::FromWord((settings.flags.ToWord() & ~anim::kKindBits) | kind);
    StoryAnimation animation(model, settings);
    animation.dataValid = true;
    animation.SetWaves(Waves());
    animation.SetRange();
    animation.ComputeLayout(size.width(), size.height(), 40);
    animation.ResetEnvelope();
    const std::string status;
    CStoryAnimationPane pane(animation, status, {});
    pane.resize(size);
    QImage screen(size, QImage::Format_RGB32);
    const double seconds = bench::BestSeconds(5, [&] {
        for (int frame = 0; frame < kFrames; ++frame) pane.render(&screen);
    });
    fmt::print("kind {}, {} x {} pixels: {:.0f} frames a second\n", kind, size.width(), size.height(),
               kFrames / seconds);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    Model model;
    const GeneratorParams params{.floors = 21, .xFrames = 7, .yFrames = 7};
    const auto table = std::make_unique<MT_table>(DefaultMaterialTable());
    ConvertMaterialTableUnits(*table, table->head.units, kFrameModelUnits);
    if (!BuildFrameModel(params, *table, model, [](std::string_view text) { fmt::print("{}\n", text); })) return 1;
    model.header.analysisWord.Set({AnalysisFlag::Dynamic, AnalysisFlag::DeformX, AnalysisFlag::DeformY});
    fmt::print("{} floors, {} stories\n", model.floors.size(), model.stories.size());
    Measure(model, 3, {1740, 1000});
    Measure(model, 160, {1740, 1000});
}
