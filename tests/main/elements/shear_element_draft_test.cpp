/*
 * Drives ShearElementDraft as its dialog would and checks what the model and the written source
 * hold afterwards. A test opens a source text, takes a draft of a record by Edit or Add, sets its
 * fields and calls Commit, which puts its findings to the user as a question. The reply has to be
 * in app.user.answers before Commit runs. Results are then read from the store's model, from
 * WrittenSource, or from the project opened again. Drafts in one test share the app, so each
 * starts from what the last accepted Commit left.
 */
#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/elements/shear_element_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"
#include "shared/geometry/plane_member_places.h"

namespace kovra::app {
namespace {

using kv1::test::With;
using test::TestApp;
using test::WrittenSource;
using ::testing::HasSubstr;
using ui::CommitResult;
using enum ShearElementFlag;

/// A shear panel 4 m wide and 3 m high, and a slab of 4 by 2 m at its top.
const std::string kShear = R"(Unit system: kN m sec
//analysis control data
static analysis automatic loading
2D deformation in X-direction
master displacement TX at node N3
gravity acceleration = 10
//Static event
destination load 1 increment 1
//node DOF
default node DOFs: TX
node N1 N2 prescribed TX
//node location
N1 0 0 0
N2 4 0 0
N3 0 0 3
N4 4 0 3
N5 0 2 3
N6 4 2 3
//shear element
SE1 N1 N2 N3 N4 x(U1)
//HD
U1 EL1 50000
U2 EL1 1e9
//load factor
node N3 Px=1
//
)";

// A source that does not open fails here with the program's log. The check is an EXPECT because
// gtest's ASSERT macros return from the function, which a constructor does not allow.
struct ShearApp : TestApp {
    explicit ShearApp(const std::string& source = kShear) { EXPECT_FALSE(Open("Shear", source).empty()) << Log(); }
    // Looks the record up in the store at each call, so a check after Commit sees the current
    // record. An index past the end throws instead of reading beyond the elements.
    const ShearElementRecord& Element(int k) { return (**this).store.model.shearElements.at(k); }
};

TEST(ShearElementDraft, KeepsTheShearSpanRatioAndCe) {
    ShearApp app(With(kShear, "x(U1)", "x(U1) ss=0.8 Ce=0.02"));
    ASSERT_FLOAT_EQ(app.Element(0).ssRatio, 0.8F);
    // The control case: a draft opened and committed untouched must write nothing, so the result
    // Written further down is due to the option alone.
    EXPECT_EQ(ShearElementDraft(*app, RecordOpening::Edit(0)).Commit(app.user), CommitResult::Unchanged);
    ShearElementDraft draft(*app, RecordOpening::Edit(0));
    EXPECT_EQ(draft.shearHd[kPairX], "U1");
    // The ratio given as ss=0.8 does not appear as a spring height; the field stays empty, and
    // Commit must not take that as a wish to reset the ratio.
    EXPECT_FALSE(draft.springHeight.has_value());
    // The draft's changed mark is not set here: an altered option is enough for Commit to write.
    draft.options.Set(Output);
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_FLOAT_EQ(app.Element(0).ssRatio, 0.8F);
    EXPECT_FLOAT_EQ(app.Element(0).dampingCoeff, 0.02F);
    const std::string written = WrittenSource(*app);
    EXPECT_THAT(written, HasSubstr("ss=0.8"));
    EXPECT_THAT(written, HasSubstr("Ce=0.02"));
}

// An edited element has no story until KV1 finds it again: a wrong one would be shown meanwhile.
TEST(ShearElementDraft, EditedElementHasNoStory) {
    // Two floors, 1F at Z=0 and 2F at Z=3, enclose one story, and each node line gets the floor
    // that matches its height.
    const std::string floors = With(With(kShear, "//node DOF", "//floor\n2F Z=3\n1F Z=0\n//node DOF"),
                                    "N1 0 0 0\nN2 4 0 0\nN3 0 0 3\nN4 4 0 3\nN5 0 2 3\nN6 4 2 3",
                                    "N1 0 0 0 1F\nN2 4 0 0 1F\nN3 0 0 3 2F\nN4 4 0 3 2F\nN5 0 2 3 2F\nN6 4 2 3 2F");
    ShearApp app(floors);
    const std::int32_t storyCount = app->store.model.header.storyCount;
    ASSERT_EQ(storyCount, 1);
    ASSERT_EQ(app.Element(0).stories, (std::array{0, 0}));
    ShearElementDraft draft(*app, RecordOpening::Edit(0));
    draft.options.Set(Output);
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    // The story count serves as the mark for "no story": with one story the only valid index is 0,
    // so 1 is one past the end.
    EXPECT_EQ(app.Element(0).stories, (std::array{storyCount, storyCount}));
}

TEST(ShearElementDraft, DampingConstant) {
    ShearApp app;
    ShearElementDraft draft(*app, RecordOpening::Edit(0));
    // The sign is dropped on storing: -0.3 becomes 0.3, and the next draft shows the stored value,
    // not the typed one.
    draft.dampingConstant = -0.3F;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    EXPECT_FLOAT_EQ(app.Element(0).dampingRatio, 0.3F);

    ShearElementDraft large(*app, RecordOpening::Edit(0));
    EXPECT_EQ(large.dampingConstant, 0.3F);
    // A value of 1 raises a finding that the user may overrule, so with Yes it is stored as typed.
    large.dampingConstant = 1;
    large.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(large.Commit(app.user), CommitResult::Written);
    EXPECT_EQ(app.LastQuestion(),
              "The shear-element data is found:\ntoo large damping factor!\nYou answer Yes to keep the data,\nor "
              "click No back to editing.");
    EXPECT_FLOAT_EQ(app.Element(0).dampingRatio, 1);
}

TEST(ShearElementDraft, CornersAndPlanes) {
    ShearApp app;
    // N1 and N3 exchanged cannot be stored.
    ShearElementDraft disorder(*app, RecordOpening::Edit(0));
    // The order is lower left, lower right, upper left, upper right. The left side now runs
    // downwards from Z=3 to 0 while the right still runs upwards, so the outline crosses itself.
    disorder.nodes = {"N3", "N2", "N1", "N4"};
    disorder.changed = true;
    app.user.answers = {ui::Answer::Yes};
    // Yes does not help with this kind of finding: the edit is dropped and the lower left corner
    // is still node 0, N1.
    EXPECT_EQ(disorder.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("\nCorner node disorder!\nThe data not accepted!"));
    EXPECT_EQ(app.Element(0).nodes[kLowerLeft], 0);

    // A slab: non-relevant to story with the box clear, and no wall-group contribution.
    ShearElementDraft slab(*app, RecordOpening::Add(1, 0));
    slab.name = "SE2";
    // All four nodes lie at Z=3, so the panel is horizontal. Commit itself adds NoStory and takes
    // away the CountsAsWall set below.
    slab.nodes = {"N3", "N4", "N5", "N6"};
    slab.options.Set(CountsAsWall);
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(slab.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("\nNo shear contribution to wall-group!"));
    EXPECT_TRUE(app.Element(1).flags.Has(NoStory));
    EXPECT_FALSE(app.Element(1).flags.Has(CountsAsWall));
}

TEST(ShearElementDraft, SpringsFromSectionsOrHds) {
    ShearApp app;
    ShearElementDraft draft(*app, RecordOpening::Edit(0));
    EXPECT_TRUE(draft.noAxial);  // the element has no axial spring
    EXPECT_FALSE(draft.AxialHdEnabled(kPairX));
    draft.noAxial = false;
    EXPECT_TRUE(draft.AxialHdEnabled(kPairX));
    // A section name in a direction locks both HD fields of that direction, even though axial
    // springs are allowed at this point.
    draft.sections[kPairX] = "S1";
    EXPECT_FALSE(draft.ShearHdEnabled(kPairX));
    EXPECT_FALSE(draft.AxialHdEnabled(kPairX));

    // No spring at all may be kept; the element is then marked.
    ShearElementDraft none(*app, RecordOpening::Edit(0));
    none.shearHd[kPairX] = "";
    none.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(none.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("\nAt least one shear HD or section name is required!"));
    EXPECT_TRUE(app.Element(0).flags.Has(Faulty));

    // An axial HD with the x shear, and a shear HD in z that does not exist.
    ShearElementDraft axial(*app, RecordOpening::Edit(0));
    // U1 has to be typed again because the commit before left the element without a spring. U2 is
    // declared in the source, U7 is not.
    axial.shearHd = {"U1", "U7"};
    axial.axialHd[kPairX] = "U2";
    axial.noAxial = false;
    axial.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(axial.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("\nInvalid/undefined Shear-z HD name!"));
    EXPECT_TRUE(app.Element(0).HasAxial(kPairX));
    EXPECT_FALSE(app.Element(0).flags.Has(AxialOfPairZ));
    // The record holds an index into the HD table, so the name is looked up there.
    EXPECT_EQ(app->store.model.hdTable.At(app.Element(0).Axial(kPairX).hd).name.View(), "U2");
}

TEST(ShearElementDraft, AnUndeclaredShearHdKeptByTheUserStaysInTheFileAndShowsAgain) {
    ShearApp app;
    // A name that KV1 would not read as one cannot be kept: the element would run without it in silence.
    for (const std::string typed : {"U 98", "U-98"}) {
        ShearElementDraft refused(*app, RecordOpening::Edit(0));
        refused.shearHd[kPairZ] = typed;
        refused.changed = true;
        app.user.answers = {ui::Answer::Yes};
        // The finding is the same as for U97 below, but a malformed name makes it final, whatever
        // the answer.
        EXPECT_EQ(refused.Commit(app.user), CommitResult::Unchanged) << typed;
        EXPECT_THAT(app.LastQuestion(), HasSubstr("\nInvalid/undefined Shear-z HD name!\nThe data not accepted!"))
            << typed;
    }
    ShearElementDraft draft(*app, RecordOpening::Edit(0));
    draft.shearHd[kPairZ] = "U97";
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_THAT(app.LastQuestion(), HasSubstr("\nInvalid/undefined Shear-z HD name!\nYou answer Yes"));
    // The record cannot point to an HD that does not exist, so it holds kNoHd, yet the typed name
    // must still reach the element's line.
    EXPECT_EQ(app.Element(0).shear[kPairZ].hd, kNoHd);
    EXPECT_THAT(WrittenSource(*app), HasSubstr("\nSE1 N1 N2 N3 N4 x(U1) z(U97)"));

    // KV1 reports the name and runs the element on its x spring alone.
    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    // Opens the project's own source again, so that what follows comes from reading the file and
    // not from the edited model.
    OnFileOpen(*app);
    EXPECT_THAT(app.Log(), HasSubstr("326 Error!! U97: undeclared HD referred by"));
    ASSERT_EQ(app->store.model.shearElements.size(), 1U) << app.Log();
    EXPECT_FALSE(app.Element(0).flags.Has(Faulty));
    EXPECT_NE(app.Element(0).shear[kPairX].hd, kNoHd);
    EXPECT_EQ(app.Element(0).shear[kPairZ].hd, kNoHd);
    const ShearElementDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_EQ(reopened.shearHd[kPairX], "U1");
    // The name shows although the record's z HD is kNoHd, so committing this draft later need not
    // lose it.
    EXPECT_EQ(reopened.shearHd[kPairZ], "U97");

    // The x direction's name, with the z part first on the line, is read from its own part.
    ShearApp swapped(With(kShear, "x(U1)", "z(U1) x(U96)"));
    // Only U96 is undeclared. Taking the names by their order on the line would put U1 in x.
    EXPECT_THAT(swapped.Log(), HasSubstr("326 Error!! U96: undeclared HD referred by"));
    const ShearElementDraft fromFile(*swapped, RecordOpening::Edit(0));
    EXPECT_EQ(fromFile.shearHd[kPairX], "U96");
    EXPECT_EQ(fromFile.shearHd[kPairZ], "U1");
}

// As for walls: the element's line in a frame model names its place by the grid points of N1 and N4, so a corner
// moved alone cannot be written, and both corners of a side moved together can.
TEST(ShearElementDraft, InAFrameModelTheCornersAreTheCellThatTheLineNames) {
    TestApp app;
    // Adds a shear-element section behind the last wall line, with one element between X2 and X3
    // on Y2, from 12F to RF.
    const std::string source =
        With(test::SourceFileText("data/Sample/Sample_S12.DAT"), "X3-X4 Y4 GF:RF SW1\n//\n",
             "X3-X4 Y4 GF:RF SW1\n//\n//shear element, unit(kN m)\nSE1 X2-X3 Y2 12F-RF x(SW1) /4w\n//\n");
    ASSERT_FALSE(app.Open("S12", source).empty()) << app.Log();
    ASSERT_EQ(app->store.model.shearElements.size(), 1U) << app.Log();
    const Bytes before = test::ModelBytes(app->store.model);
    // Each pass moves one top corner by a grid line, X2 to X1 or X3 to X4, while the base stays at
    // X2-X3. One X range on the line cannot describe both.
    for (const auto& [corner, node] : {std::pair{kUpperLeft, "X1 Y2 RF"}, std::pair{kUpperRight, "X4 Y2 RF"}}) {
        ShearElementDraft draft(*app, RecordOpening::Edit(0));
        ASSERT_EQ(draft.nodes[kUpperRight], "X3 Y2 RF");
        draft.nodes[corner] = node;
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged) << node;  // discarded
        EXPECT_THAT(app.LastQuestion(), HasSubstr("\nInvalid element location!\nThe data not accepted!")) << node;
    }
    // Refused edits must leave no trace anywhere in the model, not just in the element's corners.
    EXPECT_TRUE(test::ModelBytes(app->store.model) == before);

    ShearElementDraft wider(*app, RecordOpening::Edit(0));
    // Base and top now both span X2 to X4, which a single range can name.
    wider.nodes[kLowerRight] = "X4 Y2 12F";
    wider.nodes[kUpperRight] = "X4 Y2 RF";
    wider.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(wider.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    // A copy, since reopening replaces the model that holds the record.
    const PlaneCorners edited = app->store.model.shearElements.at(0).nodes;
    ASSERT_TRUE(test::SaveAndReopen(app));
    ASSERT_EQ(app->store.model.shearElements.size(), 1U);
    EXPECT_EQ(app->store.model.shearElements[0].nodes, edited);
    EXPECT_EQ(ShearElementDraft(*app, RecordOpening::Edit(0)).nodes[kLowerRight], "X4 Y2 12F");
}

}  // namespace
}  // namespace kovra::app
