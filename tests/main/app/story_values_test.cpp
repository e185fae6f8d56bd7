#include <gtest/gtest.h>

#include <fmt/format.h>

#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/model/model_edits.h"
#include "main/tables/data_table.h"
#include "main_support/test_app.h"
#include "support/files.h"

// The story table shows the weights and centres that a preparation worked out. An edit leaves them as they were,
// and so does whatever forgets that the model was prepared: they are the last preparation's until the next.

namespace kovra::test {
namespace {

std::string StoryStatus(app::CKovraApp& app) {
    return app::DataTable(app.store, DataKind::Story).StatusText();
}

TEST(StoryValues, AnAddedNodeLeavesTheLastPreparationsValuesNamedAsSuch) {
    TestApp app;
    app.Open("S12", SourceFileText("data/Sample/Sample_S12.DAT"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    const Model& model = app->store.model;
    ASSERT_FALSE(model.stories.empty());
    const float weight = model.stories[0].weightAbove;
    ASSERT_GT(weight, 0.0F);
    const std::string total = fmt::format("Total {} elements, unit ({}, {})", model.stories.size(),
                                          model.header.Units().ForceName(), model.header.Units().LengthName());
    EXPECT_EQ(StoryStatus(*app), total);

    app::EditModel(app->store, [](Model& m) {
        NodeRecord node{.floor = static_cast<std::int32_t>(m.floors.size()), .position = {50, 50, 50}};
        node.SetName("N99");
        node.flags.Set(NodeFlag::OwnName);
        ASSERT_TRUE(app::InsertNode(m, 0, node));
    });
    const std::string stale = total + "; values of the last preparation, before the latest edits";
    EXPECT_EQ(StoryStatus(*app), stale);
    ASSERT_TRUE(app::SaveSourceData(*app)) << app.Log();
    ASSERT_FALSE(app->Header().Has(StatusFlag::Kv1Completed));
    EXPECT_EQ(model.stories[0].weightAbove, weight);
    EXPECT_EQ(StoryStatus(*app), stale);
}

}  // namespace
}  // namespace kovra::test
