/*
 * Checks the caption, the list texts, the offered result items and the choice of floors behind the
 * floor graph, on small models built in memory. The tests fit a FloorGraphMarks to a model, set
 * its floor or story marks, and pass it to free functions together with the list that is meant.
 * Marks are positions in the model's floors or stories, so position 0 is the top. The chosen item
 * and entries are kept in a ResultGraphSettings record, which may not suit the present model or
 * marks.
 */
#include "main/floor_graph/floor_graph_draft.h"

#include <gmock/gmock.h>

namespace kovra::test {
namespace {

using namespace app::floor_item;
using app::FloorGraphMarks;

// Three floors are 3F, 2F and 1F at levels 6, 3 and 0. Story i joins floor i to the one below it,
// so there is one story fewer than floors.
Model Floors(int count) {
    Model model;
    for (int i = 0; i < count; ++i) {
        FloorRecord floor;
        floor.name.Assign(std::to_string(count - i) + "F", 7);
        floor.level = 3.0F * (count - 1 - i);
        model.floors.push_back(floor);
    }
    for (int i = 0; i + 1 < count; ++i) {
        StoryRecord story;
        story.upperFloor = i;
        story.lowerFloor = i + 1;
        story.height = 3;
        model.stories.push_back(story);
    }
    UpdateCounts(model);
    return model;
}

TEST(FloorGraphPanel, TheCaptionNamesFourFloorsOrThreeStoriesAtMost) {
    const Model model = Floors(6);
    FloorGraphMarks marks;
    marks.Fit(model);
    // Five floors are marked, 4F is not: four are named, and the dots stand for 1F.
    marks.floors = {true, true, false, true, true, true};
    EXPECT_EQ(app::FloorGraphCaption(model, app::kFloorList, marks),
              "KOVRRA - Graphic presenting results of floor 6F,5F,3F,2F,......");
    // All of a model's floors are named as such only when the list of names did not stop.
    const Model four = Floors(4);
    FloorGraphMarks all;
    all.Fit(four);
    all.floors.assign(4, true);
    EXPECT_EQ(app::FloorGraphCaption(four, app::kFloorList, all), "KOVRRA - Graphic presentation of all-floor results");
    // Four of the five stories are marked; the dots stand for 2F-1F.
    marks.stories = {true, false, true, true, true};
    EXPECT_EQ(app::FloorGraphCaption(model, app::kStoryList, marks),
              "KOVRRA - Graphic presenting results of story 6F-5F,4F-3F,3F-2F,......");
    EXPECT_EQ(app::ListText(model, app::kStoryList, 1), "5F-4F (h=3.0)");
    EXPECT_EQ(app::ListText(model, app::kFloorList, 5), "1F (Z=0)");
}

// The floors are stored from the top down: the top floor has nothing above it to overturn.
TEST(FloorGraphPanel, TheOverturningMomentIsOfferedOnceAFloorBelowTheTopIsMarked) {
    const Model model = Floors(3);
    FloorGraphMarks marks;
    marks.Fit(model);
    ModelHeader dynamic = model.header;
    dynamic.analysisWord.Set(AnalysisFlag::Dynamic);
    // Holds the marks by reference, so each call sees those assigned just before it.
    const auto texts = [&](const ModelHeader& header) {
        std::vector<std::string> all;
        for (const auto& item : app::OfferedItems(header, app::kFloorList, marks)) all.emplace_back(item.text);
        return all;
    };
    marks.floors = {true, false, false};
    EXPECT_THAT(texts(model.header), testing::ElementsAre("Floor lateral force", "Floor average D"));
    marks.floors = {false, false, true};
    EXPECT_THAT(texts(dynamic), testing::ElementsAre("Floor lateral force", "Overtuning moment", "Floor average D",
                                                     "Floor average A", "Floor average V"));

    ResultGraphSettings record;
    // The recorded item is not offered with the top floor alone marked, so the choice falls back
    // to the lateral force.
    record.flags = Flags<GraphOption>::FromWord(kOverturningMoment);
    marks.floors = {true, false, false};
    app::ChooseItem(record, app::OfferedItems(model.header, app::kFloorList, marks));
    EXPECT_EQ(record.flags.ToWord() & kItemBits, kLateralForce);
}

TEST(FloorGraphPanel, ClearingTheListKeepsTheChoiceBefore) {
    const Model model = Floors(4);
    FloorGraphMarks marks;
    marks.Fit(model);
    ResultGraphSettings record;
    record.itemIndex = 9;  // from a taller model
    // Position 9 lies beyond four floors, so the top floor is marked instead.
    app::MarkDefault(record, marks, app::kFloorList);
    EXPECT_THAT(marks.floors, testing::ElementsAre(true, false, false, false));
    EXPECT_TRUE(app::ChooseEntries(record, marks, app::kFloorList, {1, 3}));
    EXPECT_EQ(record.itemIndex, 1U);
    EXPECT_EQ(record.itemAux, 3U);
    // An empty selection is refused, and the marks of 1 and 3 stay.
    EXPECT_FALSE(app::ChooseEntries(record, marks, app::kFloorList, {}));
    EXPECT_THAT(marks.floors, testing::ElementsAre(false, true, false, true));
}

}  // namespace
}  // namespace kovra::test
