/*
 * Sorts hand-made models and a whole sample building, then checks that the records come out in
 * canonical order and that the indices pointing at them were renumbered to match. The small models
 * list their records out of order and call UpdateCounts before the sort. The building is compared
 * through a snapshot taken before sorting.
 */
#include <gmock/gmock.h>

#include <ranges>

#include "formats/model_check.h"
#include "main/model/canonical_order.h"
#include "main/model/model_snapshot.h"

namespace kovra::app {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> FloorNames(const Model& model) {
    std::vector<std::string> names;
    for (const FloorRecord& floor : model.floors) names.push_back(floor.name.Text());
    return names;
}

std::vector<std::string> FrameNames(const Model& model) {
    std::vector<std::string> names;
    for (const FrameRecord& frame : model.frames) names.push_back(frame.name.Text());
    return names;
}

TEST(CanonicalOrder, FloorsGoFromTheHighestDownAndTheStoriesFollowThem) {
    Model model;
    // Old indices 0, 1, 2 are 1F, 3F, 2F; sorted they become 2, 0, 1, which gives the references
    // expected below.
    for (const auto& [name, level] : {std::pair{"1F", 3.0F}, {"3F", 9.0F}, {"2F", 6.0F}}) {
        model.floors.push_back({.name = {name}, .level = level});
    }
    model.floors[2].flags.Set({FloorFlag::False, FloorFlag::HasMasterFloor});
    // 2F hangs on 3F, so its own record moves from 2 to 1 while its reference changes from 1 to 0.
    model.floors[2].masterFloor = 1;
    model.stories.push_back({.upperFloor = 1, .lowerFloor = 0});
    model.nodes.push_back({.floor = 2});
    model.nodes.push_back({.floor = 3});  // on no floor
    UpdateCounts(model);

    SortFloorsByLevel(model);
    EXPECT_THAT(FloorNames(model), ElementsAre("3F", "2F", "1F"));
    EXPECT_EQ(model.stories[0].upperFloor, 0);
    EXPECT_EQ(model.stories[0].lowerFloor, 2);
    EXPECT_EQ(model.floors[1].masterFloor, 0);
    EXPECT_EQ(model.nodes[0].floor, 1);
    // An index equal to the number of floors refers to none and must come through unchanged.
    EXPECT_EQ(model.nodes[1].floor, 3);
}

TEST(CanonicalOrder, XFramesComeFirstAndEachGroupByPosition) {
    Model model;
    // X1 and Y1 share position 0, so position alone cannot order them. Old indices 0, 1, 2 become
    // 2, 1, 0.
    for (const auto& [name, position] : {std::pair{"Y1", 0.0F}, {"X2", 6.0F}, {"X1", 0.0F}}) {
        model.frames.push_back({.name = {name}, .position = position});
    }
    model.floors.push_back({.name = {"1F"}});
    model.nodes.push_back({.floor = 0, .xFrame = 1, .yFrame = 0});
    model.nodes.push_back({.floor = 0, .xFrame = 2, .yFrame = 0});
    NodeRecord named{.flags = NodeFlag::OwnName, .floor = 0};
    named.SetName("N1");
    model.nodes.push_back(named);
    UpdateCounts(model);

    SortFrames(model);
    EXPECT_THAT(FrameNames(model), ElementsAre("X1", "X2", "Y1"));
    EXPECT_EQ(model.header.xFrameCount, 2);
    EXPECT_EQ(model.nodes[0].xFrame, 1);
    EXPECT_EQ(model.nodes[1].xFrame, 0);
    EXPECT_EQ(model.nodes[0].yFrame, 2);
    EXPECT_EQ(model.nodes[2].Name(), "N1");  // a name, not frame references
}

TEST(CanonicalOrder, SortingCarriesEveryReferenceOfABuilding) {
    // The snapshot must match although levels or positions change sign and indices move, so it can
    // compare only what neither affects.
    const std::vector<std::string> before = test::Snapshot(test::Building());
    {
        SCOPED_TRACE("floors");
        // Turned upside down, the floors must come in the opposite order.
        Model model = test::Building();
        for (FloorRecord& floor : model.floors) floor.level = -floor.level;
        // Taken before the sort; the reversed list fits only if the building already stores its
        // floors from the highest down.
        const std::vector<std::string> names = FloorNames(model);
        SortFloorsByLevel(model);
        EXPECT_THAT(FloorNames(model), ::testing::ElementsAreArray(names | std::views::reverse));
        EXPECT_EQ(FindModelFault(model), std::nullopt);
        EXPECT_THAT(test::Snapshot(model), ::testing::ElementsAreArray(before));
    }
    {
        SCOPED_TRACE("frames");
        Model model = test::Building();
        for (FrameRecord& frame : model.frames) frame.position = -frame.position;
        SortFrames(model);
        // Negated positions reverse each group by itself; X frames still precede Y frames.
        EXPECT_THAT(FrameNames(model), ElementsAre("X3", "X2", "X1", "Y2", "Y1"));
        EXPECT_EQ(FindModelFault(model), std::nullopt);
        EXPECT_THAT(test::Snapshot(model), ::testing::ElementsAreArray(before));
        for (const auto& block : model.loads.blocks) {
            if (!block) continue;
            for (const LoadItem& item : block->items) {
                if (!item.IsFloorLoad() || item.floorLoad.IsByCornerNodes()) continue;
                // Reversing the frames turns a range from X1 to X2, at 0 and 1, into 2 and 1, so
                // the sort must also swap its ends.
                EXPECT_LE(item.floorLoad.firstXFrame, item.floorLoad.lastXFrame);
                EXPECT_LE(item.floorLoad.firstYFrame, item.floorLoad.lastYFrame);
            }
        }
    }
}

}  // namespace
}  // namespace kovra::app
