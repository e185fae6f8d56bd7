// How many frames a second the floor/story animation can show of a frame of 20 stories and 6 x 6 bays, each frame
// drawn whole: four panels with their grid, names and scale row, the envelope and the current distribution, and two
// ground records of 2000 samples beneath them. The floor and story files hold 2000 records of a sway that grows with
// the height and swings with time, written as the extraction writes them, and the animation steps through them while
// it is measured.

#include <fmt/format.h>
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "formats/material_table_file.h"
#include "formats/results/output_kinds.h"
#include "main/model/frame_generator.h"
#include "main/results/graph_results.h"
#include "main/windows/story_animation/animation_window.h"
#include "shared/units/unit_conversion.h"
#include "stopwatch.h"
#include "ui/fonts.h"

namespace {

using namespace kovra;
using namespace kovra::app;

constexpr int kFrames = 60;
constexpr int kSamples = 2000;
constexpr int kRecords = 2000;
constexpr int kDirections = 2;

template <typename T>
void Put(std::FILE* file, const T& value) {
    std::fwrite(&value, sizeof value, 1, file);
}

/// A file of `items` floors or stories with `quantities` values each in X and Y: the item words, then records whose
/// values grow from the top item down to 1 in X and 0.5 in Y at the first quantity, each further one ten times less.
void WriteLevels(const std::string& path, OutputKind kind, OutputOptions options, int items, int quantities,
                 const std::function<void(std::FILE*)>& itemWords) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const int values = items * quantities * kDirections;
    Put(file, ExtractionHead{OutputKindWord{kind, options, false, false, true}.ToWord(), kRecords, values + 1, items});
    itemWords(file);
    for (int record = 0; record < kRecords; ++record) {
        Put(file, static_cast<std::uint32_t>(record + 1));
        const double swing = std::sin(record * 0.02) * (0.2 + 0.8 * record / kRecords);
        for (int item = 0; item < items; ++item) {
            for (int q = 0; q < quantities; ++q) {
                const double value = swing * (items - item) / items * std::pow(0.1, q);
                Put(file, static_cast<float>(value));
                Put(file, static_cast<float>(0.5 * value));
            }
        }
    }
    std::fclose(file);
}

std::optional<std::string_view> PrepareSway(StoryAnimation& animation, const Model& model) {
    using enum OutputOption;
    const QTemporaryDir folder;
    const std::string floors = folder.filePath("R_FloorFM.KV0").toStdString();
    const std::string stories = folder.filePath("R_StoryFD.KV0").toStdString();
    WriteLevels(floors, OutputKind::Floor,
                {FloorLoad, FloorMoment, FloorDisplacement, FloorAcceleration, FloorVelocity},
                static_cast<int>(model.floors.size()), 5, [&](std::FILE* file) {
                    for (const FloorRecord& floor : model.floors) Put(file, floor.name);
                });
    WriteLevels(stories, OutputKind::Story,
                {StoryShear, ShearOverWeightAbove, StoryDrift, StoryShearAngle, StoryRotation},
                static_cast<int>(model.stories.size()), 5, [&](std::FILE* file) {
                    // The names of both floors of every story, then the centres of every story.
                    for (const StoryRecord& story : model.stories) {
                        Put(file, StoryNames{model.floors[story.upperFloor].name, model.floors[story.lowerFloor].name});
                    }
                    for (std::size_t i = 0; i < model.stories.size(); ++i) Put(file, StoryCentres{});
                });
    return animation.PrepareResults(ReadFloorHistory(floors, model), ReadStoryHistory(stories, model));
}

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
    if (const auto refusal = PrepareSway(animation, model)) {
        fmt::print("{}\n", *refusal);
        return;
    }
    animation.dataValid = true;
    animation.SetWaves(Waves());
    animation.SetRange();
    animation.ReadHead();
    animation.ComputeLayout(size.width(), size.height(), 40);
    animation.ResetEnvelope();
    const std::string status;
    CStoryAnimationPane pane(animation, status, {});
    pane.resize(size);
    QImage screen(size, QImage::Format_RGB32);
    const double seconds = bench::BestSeconds(5, [&] {
        for (int frame = 0; frame < kFrames; ++frame) {
            animation.ReadStep(1);
            animation.ComputePoints(true);
            pane.render(&screen);
        }
    });
    fmt::print("kind {}, {} x {} pixels: {:.0f} frames a second\n", kind, size.width(), size.height(),
               kFrames / seconds);
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    if (!kovra::ui::AddBuiltInFonts()) std::fprintf(stderr, "The built-in fonts could not be read.\n");
    Model model;
    const GeneratorParams params{.floors = 21, .xFrames = 7, .yFrames = 7};
    const auto table = std::make_unique<MT_table>(DefaultMaterialTable());
    ConvertMaterialTableUnits(*table, table->head.units, kFrameModelUnits);
    if (!BuildFrameModel(params, *table, model, [](std::string_view text) { fmt::print("{}\n", text); })) return 1;
    model.header.analysisWord.Set({AnalysisFlag::Dynamic, AnalysisFlag::DeformX, AnalysisFlag::DeformY});
    model.header.currentStep = kRecords;
    model.header.timeStep = 0.01F;
    fmt::print("{} floors, {} stories\n", model.floors.size(), model.stories.size());
    Measure(model, 3, {1740, 1000});
    Measure(model, 160, {1740, 1000});
}
