/*
 * Checks when a file extracted from the results may be reused instead of being made again.
 * Currency hangs on three things here: the file's write time against that of the results, the
 * model being calculated, and the node a file was made for. The first test fakes the files and
 * their times; the second runs a real calculation and counts module runs to tell reuse from a new
 * extraction.
 */
#include "main/app/extraction.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using app::Extraction;

// Extraction files that a new run has not replaced show the results of the run before it.
TEST(Extraction, OnlyFilesExtractedAfterTheResultsAreCurrent) {
    TestApp app;
    app->projectPath = app.folder.Path("p");
    app->Header().statusWord.Set({StatusFlag::Kv1Completed, StatusFlag::Calculated});
    // Every time below is an offset from this file's own write time, so the outcome does not
    // depend on how fast the test runs.
    const auto results = std::filesystem::last_write_time(app.folder.Write("p.BRF", "results"));
    const auto extract = [&](std::string_view file, std::chrono::seconds after) {
        const std::string path = app.folder.Write(fmt::format("p/{}", file), "extracted");
        std::filesystem::last_write_time(path, results + after);
    };
    extract(kAnimationExtraction, std::chrono::seconds(-5));
    extract(kEnergyExtraction, std::chrono::seconds(5));
    // A newer floor file beside an older story file is not enough: the expected set holds neither.
    extract(kFloorExtraction, std::chrono::seconds(5));
    extract(kStoryExtraction, std::chrono::seconds(-5));
    extract(kModeExtraction, std::chrono::seconds(5));

    app::MarkExistingExtractions(*app);
    EXPECT_EQ(app->currentExtractions, Flags<Extraction>({Extraction::Energy, Extraction::Modes}));

    // Emptied first, so that the flags of the first call cannot pass for a result of the second.
    app->currentExtractions = {};
    app->Header().statusWord.Clear(StatusFlag::Calculated);
    app::MarkExistingExtractions(*app);
    EXPECT_EQ(app->currentExtractions, Flags<Extraction>{});
}

// The file of the node graph holds one node: that of another is still to be made.
TEST(Extraction, AFileOfOneNodeIsNotCurrentForAnother) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    app::OnCalculation(*app);
    ASSERT_TRUE(app->Header().IsCalculated()) << app.Log();
    const auto extract = [&](int node) {
        const int runs = app.windows.moduleRuns;
        EXPECT_TRUE(app::RequestResultExtraction(*app, Extraction::Node, node)) << app.Log();
        return app.windows.moduleRuns - runs;
    };
    EXPECT_EQ(extract(0), 1);
    EXPECT_EQ(extract(0), 0);
    EXPECT_EQ(extract(1), 1);
    // Node 1 has replaced the file of node 0, so going back costs another run.
    EXPECT_EQ(extract(0), 1);
}

TEST(Extraction, TheStepLabelGivesTheTimeOfATimeHistory) {
    ModelHeader header;
    header.SetKind(AnalysisFlag::AutomaticLoading);
    EXPECT_EQ(app::FormatStepLabel(header, 12), "Step 12");
    header.SetKind(AnalysisFlag::Dynamic);
    // 12 steps of 0.005 s give 0.060; the trailing space belongs to the label.
    header.timeStep = 0.005F;
    EXPECT_EQ(app::FormatStepLabel(header, 12), "Step 12(0.060sec) ");
}

}  // namespace
}  // namespace kovra::test
