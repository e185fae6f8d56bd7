#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "formats/material_table.h"
#include "main/app/commands.h"
#include "main/app/extraction.h"
#include "main/app/model_files.h"
#include "main/app/source_files.h"
#include "main/model/frame_generator.h"
#include "main_support/limit_probes.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"

namespace kovra::test {
namespace {

// The usual frame: 9 floors on 3 × 2 frames, spans of 6 m, a story of 3 m and 12 kN/m² of floor. A floor carries
// (3 − 1) × (2 − 1) bays of 6 m × 6 m.
constexpr float kFloorWeight = 12.0F * 6 * 6 * 2 * 1;

TEST(FrameGenerator, AFirstStartBuildsTheTemplateWithMembersAndHdFromSections) {
    TestApp app;
    const Model& model = app->store.model;
    EXPECT_EQ(model.beams.size(), 9u * (2 * 2 + 3 * 1));
    EXPECT_EQ(model.columns.size(), 8u * 3 * 2);
    EXPECT_EQ(model.sectionData.sections.size(), 4u);
    EXPECT_NE(model.header.hdTableLength, 0);
    for (const ColumnRecord& column : model.columns) EXPECT_NE(column.Section(kEnd1).hd, 0);
    ASSERT_GE(model.Supernodes().size(), 1U);
    EXPECT_FLOAT_EQ(model.Supernodes()[0].weight[0], kFloorWeight);
}

// The parameters may be given in other units; the model is in kN and m whatever they are.
TEST(FrameGenerator, TheFrameIsTheSameWhateverTheUnitsOfItsParameters) {
    TestApp app;
    GeneratorParams inCentimetres;
    inCentimetres.units = {kKilonewton, kCentimetre};
    inCentimetres.xSpan = inCentimetres.ySpan = 600;
    inCentimetres.storyHeight = 300;
    inCentimetres.floorWeight = 12e-4F;
    constexpr std::int32_t kTonneForce = 6;  // of 9.8 kN
    GeneratorParams inTonnes;
    inTonnes.units = {kTonneForce, kMetre};
    inTonnes.floorWeight = 12 / 9.8F;

    for (const GeneratorParams& params : {inCentimetres, inTonnes}) {
        Model model;
        ASSERT_TRUE(app::BuildFrameModel(params, app->store.Table(), model, [](std::string_view) {}));
        EXPECT_EQ(model.header.Units(), (UnitPair{kKilonewton, kMetre}));
        ASSERT_GE(model.frames.size(), 2U);
        EXPECT_FLOAT_EQ(model.frames[1].position, 6);
        ASSERT_GE(model.floors.size(), 1U);
        EXPECT_FLOAT_EQ(model.floors[0].level, 24);
        ASSERT_GE(model.Supernodes().size(), 1U);
        EXPECT_NEAR(model.Supernodes()[0].weight[0], kFloorWeight, 1e-3);
    }
}

// Each field that keeps the frame from being built is named alone, by the words of the dialog.
TEST(FrameGenerator, AFrameThatCannotBeBuiltNamesTheFieldThatKeepsIt) {
    const struct {
        void (*spoil)(GeneratorParams&);
        std::string_view reason;
    } cases[] = {
        {[](GeneratorParams& p) { p.floors = 1; }, "Floor levels, the ground included, must be 2 or more."},
        {[](GeneratorParams& p) { p.xFrames = 0; }, "X frames must be 1 or more."},
        {[](GeneratorParams& p) { p.yFrames = 0; }, "Y frames must be 1 or more."},
        {[](GeneratorParams& p) { p.xSpan = 0; }, "X span must not be 0."},
        {[](GeneratorParams& p) { p.ySpan = 0; }, "Y span must not be 0."},
        {[](GeneratorParams& p) { p.storyHeight = 0; }, "Story height must not be 0."},
    };
    EXPECT_EQ(app::WhyFrameImpossible(GeneratorParams{}), "");
    EXPECT_TRUE(app::IsFramePossible(GeneratorParams{}));
    for (const auto& [spoil, reason] : cases) {
        GeneratorParams params;
        spoil(params);
        EXPECT_EQ(app::WhyFrameImpossible(params), reason);
        EXPECT_FALSE(app::IsFramePossible(params)) << reason;
    }
}

TEST(FrameGenerator, TheSizeOfAHugeFrameIsEstimatedWithoutWrappingAround) {
    GeneratorParams huge;
    huge.floors = huge.xFrames = huge.yFrames = kMaxGeneratedLines;
    EXPECT_GT(app::EstimateFrameModelBytes(huge), std::uint64_t{1} << 40);
}

/// A frame of `floors` floors on `x` × `y` frames, with the usual spans, story and floor weight.
Model Frame(std::uint32_t floors, std::uint32_t x, std::uint32_t y) {
    TestApp app;
    GeneratorParams params;
    params.floors = floors;
    params.xFrames = x;
    params.yFrames = y;
    Model model;
    EXPECT_TRUE(app::BuildFrameModel(params, app->store.Table(), model, [](std::string_view) {}));
    return model;
}

// 3 floors on 2 × 2 frames: 3 · (576 + 800 + 312) + 2 · (1440 + 16) + 32 + 12052 = 20,060 bytes. Each bay of
// 6 m × 6 m weighs 432 kN; a corner node carries a quarter of it, and the column below it a quarter for each floor
// above.
TEST(FrameGenerator, ASmallFrameHasTheNodesMembersWeightsAndForcesOfItsGrid) {
    GeneratorParams params;
    params.floors = 3;
    params.xFrames = params.yFrames = 2;
    EXPECT_EQ(app::EstimateFrameModelBytes(params), 20060u);

    const Model model = Frame(3, 2, 2);
    EXPECT_EQ(model.header.structuralNodeCount, 12);
    EXPECT_EQ(model.Supernodes().size(), 3u);
    EXPECT_EQ(model.beams.size(), 12u);
    EXPECT_EQ(model.columns.size(), 8u);
    constexpr float kBay = 12.0F * 6 * 6;
    ASSERT_GE(model.nodes.size(), 1U);
    EXPECT_FLOAT_EQ(model.nodes[0].weight[2], kBay / 4);
    ASSERT_GE(model.Supernodes().size(), 1U);
    EXPECT_FLOAT_EQ(model.Supernodes()[0].weight[0], kBay);
    EXPECT_FLOAT_EQ(model.Supernodes()[0].inertia[2], kBay * (6 * 6 + 6 * 6) / 12);
    ASSERT_GE(model.floors.size(), 2U);
    EXPECT_FLOAT_EQ(model.floors[0].carriedWeight, kBay);
    EXPECT_FLOAT_EQ(model.floors[1].carriedWeight, 2 * kBay);
    const LoadBlock& forces = *model.loads.blocks[kInitialForceSlot];
    ASSERT_EQ(forces.items.size(), 8u);
    // Columns of the top story first, then those of the second, each under a corner.
    EXPECT_FLOAT_EQ(forces.items[0].entries[0].As<ColumnInitialForce>().n1, kBay / 4);
    EXPECT_FLOAT_EQ(forces.items[7].entries[0].As<ColumnInitialForce>().n2, 2 * kBay / 4);
}

// A single X frame: every beam lies along Y, the floors move without turning, and a corner carries half a bay.
TEST(FrameGenerator, ASingleFrameHasItsBeamsAlongItAndFloorsThatDoNotTurn) {
    const Model model = Frame(3, 1, 3);
    ASSERT_EQ(model.beams.size(), 3u * 2);
    for (const BeamRecord& beam : model.beams) EXPECT_TRUE(beam.flags.Has(BeamFlag::AlongY));
    ASSERT_GE(model.Supernodes().size(), 1U);
    EXPECT_EQ(model.Supernodes()[0].dofWord.Free(), kHorizontalSet);
    EXPECT_EQ(model.Supernodes().back().dofWord.Prescribed(), kHorizontalSet);
    ASSERT_GE(model.nodes.size(), 1U);
    EXPECT_FLOAT_EQ(model.nodes[0].weight[0], 12.0F * 6 * 6 / 2);
}

// A single frame has no beam across it to hold its columns' ends, so in that direction its base is fixed; pinned, the
// floors could sway that way freely and the frame could not be calculated.
TEST(FrameGenerator, ASingleFrameIsFixedAtItsBaseAcrossItself) {
    const Model alongY = Frame(3, 1, 2);
    const Model alongX = Frame(3, 2, 1);
    constexpr DofSet kPinned{Dof::TZ};
    for (int node = 0; node < 6; ++node) {
        const bool base = node >= 4;
        const DofSet free = base ? DofSet{Dof::RX} : DofSet{Dof::TZ, Dof::RX, Dof::RY};
        EXPECT_EQ(alongY.nodes[node].dofWord.Prescribed(), base ? kPinned | Dof::RY : DofSet{}) << node;
        EXPECT_EQ(alongY.nodes[node].dofWord.Free(), free) << node;
        EXPECT_EQ(alongX.nodes[node].dofWord.Prescribed(), base ? kPinned | Dof::RX : DofSet{}) << node;
    }
    EXPECT_EQ(Frame(2, 1, 1).nodes[1].dofWord.Prescribed(), (DofSet{Dof::TZ, Dof::RX, Dof::RY}));
    // Frames in both directions keep their pinned base.
    EXPECT_EQ(Frame(2, 2, 2).nodes[4].dofWord.Prescribed(), kPinned);
}

// More than ten floors take beams of 500 × 800 with slabs of 150 and columns of 800 with 12 and 16 bars.
TEST(FrameGenerator, ATallFrameHasTheLargerMembers) {
    const Model model = Frame(11, 3, 2);
    const auto& sections = model.sectionData.sections;
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_FLOAT_EQ(sections[0].areas[0].dim1, 0.5F);
    EXPECT_FLOAT_EQ(sections[0].areas[0].dim2, 0.8F);
    EXPECT_FLOAT_EQ(sections[0].areas[1].dim2, 0.15F);
    EXPECT_FLOAT_EQ(sections[2].areas[0].dim2, 0.8F);
    EXPECT_EQ(sections[2].areas[0].barCount1, 12);
    EXPECT_EQ(sections[3].areas[0].barCount1, 16);
}

/// The period of a mode that the text results report gives.
double Period(const std::string& report, int mode = 1) {
    std::smatch match;
    const std::regex row(R"(\nMode No\.,(?:.*\n)*?)" + std::to_string(mode) + R"(, *[-+.\d]+, *([-+.\d]+))");
    return std::regex_search(report, match, row) ? std::stod(match[1]) : 0;
}

// KV1, KV2 and KV3 run on it. T ≈ 0.0466 · H^0.9 for a reinforced-concrete moment frame of height H in metres: 0.82 s
// for 24 m.
TEST(FrameGenerator, TheTemplateIsCalculatedWithAPlausiblePeriod) {
    TestApp app;
    app->Header().endTime = 0.5F;
    app->MarkEventChanged();
    app.user.files = {app.folder.Path("Frame.DAT")};
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    const double period = Period(app.folder.Read("Frame.TRF"));
    EXPECT_GT(period, 0.82 / 2);
    EXPECT_LT(period, 0.82 * 2);

    EXPECT_TRUE(app::RequestResultExtraction(*app, app::Extraction::FloorsAndStories));
    EXPECT_TRUE(app.folder.Has(std::string("Frame/") + std::string(kStoryExtraction)));

    // What was extracted from the results of the first run is no extraction of the second.
    app.user.answers = {ui::Answer::Yes};
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    app::MarkExistingExtractions(*app);
    EXPECT_FALSE(app->currentExtractions.Has(app::Extraction::FloorsAndStories));
}

// KV1 and KV2 calculate single frames to their normal end. A lone column, square and fixed at its base, sways along
// X and along Y with one period.
TEST(FrameGenerator, ASingleFrameIsCalculated) {
    for (const auto [floors, x, y] : {std::array{2u, 1u, 1u}, {3u, 1u, 2u}, {2u, 1u, 3u}, {3u, 2u, 1u}}) {
        SCOPED_TRACE(fmt::format("{} floors, {} x {} frames", floors, x, y));
        TestApp app;
        app->settings.generatorParams.floors = floors;
        app->settings.generatorParams.xFrames = x;
        app->settings.generatorParams.yFrames = y;
        ASSERT_TRUE(app::GenerateFrameModel(*app));
        app->Header().endTime = 0.2F;
        app.user.files = {app.folder.Path("Frame.DAT")};
        app::OnCalculation(*app);
        ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
        if (x == 1 && y == 1) {
            const std::string report = app.folder.Read("Frame.TRF");
            EXPECT_GT(Period(report, 1), 0);
            EXPECT_DOUBLE_EQ(Period(report, 2), Period(report, 1));
        }
    }
}

// The sections of a new frame are drawn in millimetres and held in metres: their lines give the sizes as a person
// types them (0.06, not 0.060000002), and a change of units and back writes the file again as it was.
TEST(FrameGenerator, ANewFrameWritesItsSizesAsTypedAndKeepsThemThroughAChangeOfUnits) {
    const struct {
        std::uint32_t floors;
        std::vector<std::string> lines;
    } frames[] = {
        {4,
         {"\nrectangle(0.4 0.6) S0-0300(5 5 Cd0025 0.06) S0-0240(Cd0010@0.2) C0-0050\n",
          "\nslab(0.8, 0.12, -0.6 0.24) S0-0240(4Cd0010@0.2, 0.04T) C0-0050\n",
          "\nsquare(0.6) S1-0300(8Cd0032, 0.06) S0-0240(Cd0010@0.1) C0-0050 /c /s\n"}},
        {11,
         {"\nrectangle(0.5 0.8) S0-0300(5 5 5 5 Cd0025 0.06 0.06) S0-0240(Cd0010@0.2) C0-0050\n",
          "\nslab(0.8, 0.15, 0.65 0.325) S0-0240(4Cd0010@0.2, 0.04T) C0-0050\n",
          "\nsquare(0.8) S1-0300(16Cd0032, 0.06) S0-0240(Cd0010@0.1) C0-0050 /c /s\n"}},
    };
    for (const auto& [floors, lines] : frames) {
        SCOPED_TRACE(fmt::format("{} floors", floors));
        TestApp app;
        app->settings.generatorParams.floors = floors;
        ASSERT_TRUE(app::GenerateFrameModel(*app));
        app.user.files = {app.folder.Path("Frame.DAT")};
        ASSERT_TRUE(app::SaveSourceDataAs(*app)) << app.Log();
        const std::string source = app.folder.Read("Frame.DAT");
        for (const std::string& line : lines) EXPECT_THAT(source, testing::HasSubstr(line));
        ASSERT_TRUE(SaveAndReopen(app)) << app.Log();
        ASSERT_TRUE(ChangeUnits(app, {kKilonewton, kMillimetre}));
        ASSERT_TRUE(SaveAndReopen(app)) << app.Log();
        const std::string inMillimetres = SavedSource(app);
        ASSERT_TRUE(ChangeUnits(app, kKilonewtonMetre));
        ASSERT_TRUE(SaveAndReopen(app)) << app.Log();
        const std::string back = SavedSource(app);
        EXPECT_TRUE(back == source) << "back:\n"
                                    << Differences(source, back) << "in between:\n"
                                    << Differences(source, inMillimetres);
    }
}

// The benchmarks' frame is File New's: the tool writes the file that File New and Save As write, byte for byte but
// for the time of its first line, and so no material part of its own whose values went through single precision.
TEST(FrameGenerator, TheBenchmarksToolWritesTheFileOfFileNew) {
    TestApp app;
    app->settings.generatorParams.floors = 8;
    app->settings.generatorParams.xFrames = 2;
    app->settings.generatorParams.yFrames = 3;
    ASSERT_TRUE(app::GenerateFrameModel(*app));
    app.user.files = {app.folder.Path("Frame.DAT")};
    ASSERT_TRUE(app::SaveSourceDataAs(*app)) << app.Log();

    const TempFolder bench;
    std::filesystem::copy(SourcePath("data/EQ"), bench.Path("EQ"), std::filesystem::copy_options::recursive);
    const std::string command =
        fmt::format("cd '{}' && '{}/generated_frame' 8 2 3 G8.DAT >/dev/null 2>&1", bench.Path(), BinFolder());
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto withoutFirstLine = [](const std::string& text) { return text.substr(text.find('\n')); };
    const std::string fileNew = withoutFirstLine(app.folder.Read("Frame.DAT"));
    const std::string written = withoutFirstLine(bench.Read("G8.DAT"));
    EXPECT_TRUE(written == fileNew) << Differences(fileNew, written);
    EXPECT_THAT(written, testing::Not(testing::HasSubstr("material property")));
}

}  // namespace
}  // namespace kovra::test
