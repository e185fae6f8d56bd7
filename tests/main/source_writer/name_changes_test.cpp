#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/project/frame_draft.h"
#include "main/project/runs.h"
#include "main/source_writer/name_changes.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

// A name is changed where it stands as a name: in spans, chains and parentheses, but not within a longer name, nor in
// the head, comments or the sections that name no structure item.
TEST(NameChanges, ARenamedItemTakesItsNewNameWhereverALineNamesIt) {
    constexpr std::string_view kText = R"(Title=Frames X1 to X5
//frame, unit(kN m)
/* X5 is the last frame
X5 24
X5a 30
//
//node location, unit(kN m)
X1:X5 Y1:Y4 GF:RF /* X5 too
//
//beam, unit(kN m)
X4-X5 Y1 2F SG1
//material property, unit(N mm)
X5 steel
//
//analysis note
multi-coupled TX(N2)=-TX(X5)
)";
    constexpr std::string_view kRenamed = R"(Title=Frames X1 to X5
//frame, unit(kN m)
/* X5 is the last frame
XZ 24
X5a 30
//
//node location, unit(kN m)
X1:XZ Y1:Y4 GF:RF /* X5 too
//
//beam, unit(kN m)
X4-XZ Y1 2F SG1
//material property, unit(N mm)
X5 steel
//
//analysis note
multi-coupled TX(N2)=-TX(XZ)
)";
    EXPECT_EQ(Renamed(kText, {{"X5", "XZ"}}), kRenamed);
    // Two names change at once, not one after the other.
    EXPECT_EQ(Renamed("//beam\nX1-X2 Y1 2F", {{"X1", "X2"}, {"X2", "X3"}}), "//beam\nX2-X3 Y1 2F");
}

// "~" names what lies between its ends by name, so a rename may change what such a range names: nothing is renamed,
// and the lines are written anew. A range of other names is no matter.
TEST(NameChanges, ARangeByNameOfTheRenamedKindLeavesTheRenameToTheWriter) {
    EXPECT_EQ(Renamed("//node DOF\nnode N1~N5 prescribed TX", {{"N3", "NZ"}}), std::nullopt);
    EXPECT_EQ(Renamed("//node location\nX1~X3 Y1 1F~4F", {{"2F", "2Fa"}}), std::nullopt);
    EXPECT_EQ(Renamed("//beam\nB1~B4 N1 N3", {{"N3", "NZ"}}), "//beam\nB1~B4 N1 NZ");
}

TEST(NameChanges, OnlyAnItemThatKeepsItsPlaceUnderANameNewToItsKindIsRenamed) {
    const auto withFrames = [](std::initializer_list<const char*> names) {
        Model model;
        for (const char* name : names) model.frames.emplace_back().name.Assign(name);
        return model;
    };
    const Model read = withFrames({"X1", "X2", "Y1"});
    const auto changes = NameChangesOf(read, withFrames({"X1", "XB", "Y1"}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].from, "X2");
    EXPECT_EQ(changes[0].to, "XB");
    // X2 removed and X3 added; X1 and X2 swapped; one frame more.
    EXPECT_TRUE(NameChangesOf(read, withFrames({"X1", "Y1", "X3"})).empty());
    EXPECT_TRUE(NameChangesOf(read, withFrames({"X2", "X1", "Y1"})).empty());
    EXPECT_TRUE(NameChangesOf(read, withFrames({"X1", "XB", "Y1", "Y2"})).empty());
}

// Through a save: the frame that ends a range by name takes its nodes and members along under its new name.
TEST(NameChanges, AFrameRenamedAtTheEndOfARangeByNameKeepsItsNodes) {
    test::TestApp app;
    app.Open("P", kv1::test::kGridBuilding);
    const Model& model = app->store.model;
    const std::int32_t nodes = model.header.structuralNodeCount;
    const std::size_t beams = model.beams.size();
    FrameDraft draft(*app, 2);
    ASSERT_EQ(draft.name, "X3") << app.Log();
    draft.name = "XE";
    draft.changed = true;
    ASSERT_EQ(draft.Commit(), ui::CommitResult::Written);
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    EXPECT_EQ(model.header.structuralNodeCount, nodes);
    EXPECT_EQ(model.beams.size(), beams);
    EXPECT_EQ(std::ranges::count_if(model.StructuralNodes(), [](const NodeRecord& node) { return node.xFrame == 2; }),
              8);
}

}  // namespace
}  // namespace kovra::app
