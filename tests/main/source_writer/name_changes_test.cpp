#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/app/runs.h"
#include "main/source_writer/name_changes.h"
#include "main/structure/frame_draft.h"
#include "main/structure/node_draft.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

/// Frames by name, X frames first, and floors by name, from the top: the orders that ranges by position follow.
Model Grid(std::initializer_list<const char*> frames, std::initializer_list<const char*> floors = {}) {
    Model model;
    for (const char* name : frames) {
        model.frames.emplace_back().name.Assign(name);
        if (name[0] == 'X') ++model.header.xFrameCount;
    }
    for (const char* name : floors) model.floors.emplace_back().name.Assign(name);
    return model;
}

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
    EXPECT_EQ(Renamed(kText, {{"X5", "XZ"}}, Model{}), kRenamed);
    // Two names change at once, not one after the other.
    EXPECT_EQ(Renamed("//beam\nX1-X2 Y1 2F", {{"X1", "X2"}, {"X2", "X3"}}, Model{}), "//beam\nX2-X3 Y1 2F");
}

// "~" names what lies between its ends by name, so a rename may change what such a range names. Where the floors or
// frames that it names by name are those between its ends by position, it is written by position; otherwise nothing is
// renamed, and the lines are written anew. A range of other names is no matter.
TEST(NameChanges, ARangeByNameOfTheRenamedKindIsWrittenByPositionOrLeftToTheWriter) {
    const Model grid = Grid({"X1", "X2", "X3", "Y1", "Y2"}, {"4F", "3F", "2F", "1F"});
    EXPECT_EQ(Renamed("//node location\nX1~X3 Y1~Y2 1F~4F", {{"2F", "2Fa"}}, grid),
              "//node location\nX1~X3 Y1~Y2 1F:4F");
    EXPECT_EQ(Renamed("//beam\nX1~X3 Y1 2F", {{"X3", "XE"}}, grid), "//beam\nX1:XE Y1 2F");
    // X5 stands between X1 and X2: by position the range would name it too.
    EXPECT_EQ(Renamed("//beam\nX1~X2 Y1 2F", {{"X2", "XB"}}, Grid({"X1", "X5", "X2", "Y1"})), std::nullopt);
    EXPECT_EQ(Renamed("//node DOF\nnode N1~N5 prescribed TX", {{"N3", "NZ"}}, grid), std::nullopt);
    EXPECT_EQ(Renamed("//beam\nB1~B4 N1 N3", {{"N3", "NZ"}}, grid), "//beam\nB1~B4 N1 NZ");
}

// Where the lines of the records are written anew, the control data and the events, which name one item a line, are
// still renamed; every other section stays, and so does a control line that a rename could not reach.
TEST(NameChanges, TheControlAndEventLinesAreRenamedAlone) {
    const Model grid = Grid({"X1", "X2", "X3", "Y1"}, {"1F"});
    constexpr std::string_view kText =
        "//analysis control data\nmaster displacement TZ at X2 Y1 1F\n//Static event\ndestination load 1 at X2 Y1 "
        "1F\nX1|X3 Y1 1F\n//node location\nX1|X3 Y1 1F\nX2 Y1 1F\n//";
    EXPECT_EQ(
        RenamedInControl(kText, {{"X2", "X9"}}, grid),
        "//analysis control data\nmaster displacement TZ at X9 Y1 1F\n//Static event\ndestination load 1 at X9 Y1 "
        "1F\nX1|X3 Y1 1F\n//node location\nX1|X3 Y1 1F\nX2 Y1 1F\n//");
}

TEST(NameChanges, OnlyAnItemThatKeepsItsPlaceUnderANameNewToItsKindIsRenamed) {
    const Model read = Grid({"X1", "X2", "Y1"});
    const auto changes = NameChangesOf(read, Grid({"X1", "XB", "Y1"}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].from, "X2");
    EXPECT_EQ(changes[0].to, "XB");
    // X2 removed and X3 added; X1 and X2 swapped; one frame more.
    EXPECT_TRUE(NameChangesOf(read, Grid({"X1", "Y1", "X3"})).empty());
    EXPECT_TRUE(NameChangesOf(read, Grid({"X2", "X1", "Y1"})).empty());
    EXPECT_TRUE(NameChangesOf(read, Grid({"X1", "XB", "Y1", "Y2"})).empty());
}

// Through a save and the preparation: a frame renamed at the end of ranges by name takes its nodes and members along.
// Where the ranges can be written by position, the lines that name it change in its name and their ranges alone;
// "X1|X3", which has no such form, gives way to the lines of its records.
TEST(NameChanges, AFrameRenamedAtTheEndOfARangeByNameKeepsItsNodesAndMembers) {
    const std::string each = kv1::test::kGridBuilding;
    std::string both = kv1::test::kGridBuilding;
    for (std::size_t at; (at = both.find('|')) != std::string::npos;) both[at] = '&';
    for (const std::string* source : {&each, static_cast<const std::string*>(&both)}) {
        test::TestApp app;
        app.Open("P", *source);
        const Model& model = app->store.model;
        const std::int32_t nodes = model.header.structuralNodeCount;
        const std::size_t beams = model.beams.size();
        FrameDraft draft(*app, 2);
        ASSERT_EQ(draft.name, "X3") << app.Log();
        draft.name = "XE";
        draft.changed = true;
        ASSERT_EQ(draft.Commit(), ui::CommitResult::Written);
        const std::string after = test::WrittenSource(*app);
        for (const test::LineHunk& hunk :
             source == &both ? test::LineHunks(*source, after) : std::vector<test::LineHunk>{}) {
            ASSERT_EQ(hunk.removed.size(), hunk.added.size()) << after;
            for (std::size_t k = 0; k < hunk.removed.size(); ++k) {
                std::string expected = hunk.removed[k];
                for (std::size_t at; (at = expected.find("X1~X3")) != std::string::npos;)
                    expected.replace(at, 5, "X1:XE");
                for (std::size_t at; (at = expected.find("X3")) != std::string::npos;) expected.replace(at, 2, "XE");
                EXPECT_EQ(hunk.added[k], expected);
            }
        }
        ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
        EXPECT_EQ(model.header.structuralNodeCount, nodes) << after;
        EXPECT_EQ(model.beams.size(), beams) << after;
        EXPECT_EQ(
            std::ranges::count_if(model.StructuralNodes(), [](const NodeRecord& node) { return node.xFrame == 2; }), 8);
    }
}

// A node renamed and another put before it: their places no longer pair them, the renamed node's own place does. Its
// lines change by its name alone, and the new node gets lines of its own.
TEST(NameChanges, ANodeRenamedKeepsItsLinesWhenANodeIsInsertedBeforeIt) {
    test::TestApp app;
    app.Open("P", kv1::test::kPortal);
    {
        NodeDraft renamed(*app, RecordOpening::Edit(2));
        renamed.name = "N7";
        renamed.NameTyped();
        renamed.dataChanged = true;
        ASSERT_EQ(renamed.Commit(), ui::CommitResult::Written) << app.LastQuestion();
    }
    NodeDraft inserted(*app, RecordOpening::Insert(2));
    inserted.name = "N5";
    inserted.NameTyped();
    inserted.coordinates = {3, 0, 4};
    inserted.weight = {0, 0, 0};
    inserted.dataChanged = true;
    ASSERT_EQ(inserted.Commit(), ui::CommitResult::Written) << app.LastQuestion();
    const test::LineHunk changed = test::LineChanges(kv1::test::kPortal, test::WrittenSource(*app));
    EXPECT_THAT(changed.removed, testing::ElementsAre("master displacement TX at node N3", "N3 0 0 4", "N3 W=200",
                                                      "B1 N3 N4 LU1 RU1 AU2", "C1 N1 N3 BU1 TU1 AU2", "node N3 Px=1"));
    EXPECT_THAT(changed.added,
                testing::ElementsAre("master displacement TX at node N7", "N5 3.0 0 4.0", "N7 0 0 4", "N7 W=200",
                                     "B1 N7 N4 LU1 RU1 AU2", "C1 N1 N7 BU1 TU1 AU2", "node N7 Px=1"));
}

}  // namespace
}  // namespace kovra::app
