#include "main/app/model_files.h"

#include <gmock/gmock.h>

#include <cstring>

#include "formats/data_file.h"
#include "kv1/run/sample_sources.h"
#include "main_support/test_app.h"

namespace kovra::test {
namespace {

using testing::HasSubstr;

// A project's binary data file that cannot be used leaves the model as it was; only a damaged one is worth a word,
// and none is changed.
TEST(ModelFiles, AnUnusableBinaryDataFileIsNotTaken) {
    TestApp app;
    const std::string project = app.Open("P", kv1::test::kPortal);
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    const std::string prepared = app.folder.Read("P.BDF");
    const std::size_t nodes = app->store.model.nodes.size();

    std::string foreign = prepared;
    foreign.replace(0, 15, "KOVRA.DATA.V071");
    std::string unprepared = prepared;
    ModelHeader header;
    std::memcpy(&header, unprepared.data(), sizeof header);
    header.statusWord.Clear(StatusFlag::PreparedData);
    std::memcpy(unprepared.data(), &header, sizeof header);
    const std::string truncated = prepared.substr(0, sizeof(ModelHeader) + 100);

    for (const auto& [bytes, reported] :
         {std::pair{foreign, false}, std::pair{unprepared, false}, std::pair{truncated, true}}) {
        app.folder.Write("P.BDF", bytes);
        app->messageText = {};
        app->store.model.nodes.resize(nodes);
        EXPECT_FALSE(app::ReadBinaryDataFile(*app));
        EXPECT_EQ(app->store.model.nodes.size(), nodes);
        EXPECT_EQ(app.folder.Read("P.BDF"), bytes);
        EXPECT_EQ(app.Log().find("Warning") != std::string::npos, reported) << app.Log();
        if (reported) {
            EXPECT_THAT(app.Log(), HasSubstr("\nWarning!! file access error: " + project + ".BDF"));
        }
    }
}

// The HD record edited last belongs to its model: opening another one forgets it.
TEST(ModelFiles, OpeningAModelForgetsTheEditedHdRecord) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    app->currentHdName = "U1";
    app.Open("Q", kv1::test::kPortal);
    EXPECT_EQ(app->currentHdName, "");
    app->currentHdName = "U1";
    app->ResetResultState();
    EXPECT_EQ(app->currentHdName, "");
}

// A step window belongs to the results it was chosen on; another project's graphs begin with their whole run.
TEST(ModelFiles, OpeningAModelShowsItsGraphsFromTheFirstStep) {
    TestApp app;
    app.Open("P", kv1::test::kPortal);
    ResultGraphs& graphs = app->settings.graphSettings;
    for (ResultGraphSettings* graph : {&graphs.floor, &graphs.node, &graphs.element, &graphs.energy}) {
        graph->firstStep = 1000;
        graph->lastStep = 2000;
    }
    app.Open("Q", kv1::test::kPortal);
    for (const ResultGraphSettings* graph : {&graphs.floor, &graphs.node, &graphs.element, &graphs.energy}) {
        EXPECT_EQ(graph->firstStep, 0u);
        EXPECT_EQ(graph->lastStep, 0u);
    }
}

// A model without a name lives in the template, which the next start reads back.
TEST(ModelFiles, AModelWithoutANameIsKeptInTheTemplate) {
    TestApp app;
    ASSERT_FALSE(app->IsNamed());
    app->Header().title.Assign("MINE");
    ASSERT_TRUE(app::WriteBinaryDataFile(*app));
    app.Start();
    EXPECT_FALSE(app->IsNamed());
    EXPECT_EQ(app->Header().title.View(), "MINE");

    // A template too short to hold a model gives way to the default frame, which is then the template.
    app.folder.Write("KOVRA/Kovra_New.BDF", std::string(sizeof(ModelHeader), '\0'));
    EXPECT_FALSE(app::ReadTemplateModel(*app));
    EXPECT_EQ(app->Header().title.View(), "NEW DATA FILE");
    EXPECT_FALSE(app->store.model.columns.empty());
    EXPECT_GT(app.folder.Read("KOVRA/Kovra_New.BDF").size(), sizeof(ModelHeader));
}

}  // namespace
}  // namespace kovra::test
