#include <gmock/gmock.h>

#include <cmath>
#include <regex>

#include "formats/material_table.h"
#include "main/model/frame_generator.h"
#include "main/project/commands.h"
#include "main/project/extraction.h"
#include "main_support/test_app.h"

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
        EXPECT_FLOAT_EQ(model.frames[1].position, 6);
        EXPECT_FLOAT_EQ(model.floors[0].level, 24);
        EXPECT_NEAR(model.Supernodes()[0].weight[0], kFloorWeight, 1e-3);
    }
}

TEST(FrameGenerator, TheSizeOfAHugeFrameIsEstimatedWithoutWrappingAround) {
    GeneratorParams huge;
    huge.floors = huge.xFrames = huge.yFrames = kMaxGeneratedLines;
    EXPECT_GT(app::EstimateFrameModelBytes(huge), std::uint64_t{1} << 40);
}

/// The first period that the text results report gives.
double FirstPeriod(const std::string& report) {
    std::smatch match;
    const std::regex row(R"(\nMode No\.,.*\n1, *[-+.\d]+, *([-+.\d]+))");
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
    const double period = FirstPeriod(app.folder.Read("Frame.TRF"));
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

}  // namespace
}  // namespace kovra::test
