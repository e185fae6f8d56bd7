#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/runs.h"
#include "main/app/source_files.h"
#include "main/elements/wall_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/limit_probes.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

using kv1::test::With;
using test::TestApp;
using test::WrittenSource;
using ::testing::HasSubstr;
using ::testing::Not;
using ui::CommitResult;

/// A cantilever wall 2 m wide and 3 m high on a fixed base, with a node 2 m beside its top.
const std::string kWall = R"(Unit system: kN m sec
//analysis control data
static analysis automatic loading
2D deformation in X-direction
master displacement TX at node N3
gravity acceleration = 10
//Static event
destination load 1 increment 1
//node DOF
default node DOFs: TXTZ
node N1 N2 prescribed TXTZ
//node location
N1 0 0 0
N2 2 0 0
N3 0 0 3
N4 2 0 3
N5 2 0 3.3
//wall
W1 N1 N2 N3 N4 BU1 TU1 SU2 AU3 /mc
//HD
U1 EL1 1000000
U2 EL1 90000
U3 EL1 5000000
//load factor
node N3 Px=50
//
)";

struct WallApp : TestApp {
    explicit WallApp(const std::string& source = kWall) { EXPECT_FALSE(Open("Wall", source).empty()) << Log(); }
    const WallRecord& Wall(int k) { return (**this).store.model.walls.at(k); }
};

TEST(WallDraft, UntouchedOkAndTheInputsItDoesNotShow) {
    WallApp app(With(kWall, "AU3 /mc", "AU3 Ce=0.02 /mc /w1"));
    ASSERT_FLOAT_EQ(app.Wall(0).dampingCoeff, 0.02F);
    ASSERT_TRUE(app.Wall(0).flags.Has(WallFlag::ClearSpanWeight));
    EXPECT_EQ(WallDraft(*app, RecordOpening::Edit(0)).Commit(app.user), CommitResult::Unchanged);
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));

    WallDraft draft(*app, RecordOpening::Edit(0));
    EXPECT_EQ(draft.nodes[kUpperRight], "N4");
    EXPECT_EQ(draft.flexuralHd[kEnd1], "U1");
    EXPECT_TRUE(draft.Has(WallFlag::MomentCurvature));
    draft.shearSpanFactor = 0;  // stored as the usual half
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    EXPECT_FLOAT_EQ(app.Wall(0).ssRatio, 0.5F);
    EXPECT_FLOAT_EQ(app.Wall(0).dampingCoeff, 0.02F);
    EXPECT_TRUE(app.Wall(0).flags.Has(WallFlag::ClearSpanWeight));
    const std::string written = WrittenSource(*app);
    EXPECT_THAT(written, HasSubstr("Ce=0.02"));
    EXPECT_THAT(written, HasSubstr("/w1"));
    EXPECT_THAT(written, Not(HasSubstr("/L2")));
}

TEST(WallDraft, LinearFlexibilityOfTheModelStaysWithTheWall) {
    // The option "LF" gives every wall linear flexibility unless its line says "/L2".
    WallApp app(With(kWall, "//wall\n", "//wall\nOption (in MC LF)\n"));
    ASSERT_TRUE(app.Wall(0).flags.Has(WallFlag::LinearFlexibility));
    WallDraft draft(*app, RecordOpening::Edit(0));
    draft.dampingRatio = 0.02F;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    EXPECT_TRUE(app.Wall(0).flags.Has(WallFlag::LinearFlexibility));
    EXPECT_THAT(WrittenSource(*app), Not(HasSubstr("/L2")));
}

// A new wall in a model with "LF" and the clear-span self-weight has both, as a line without "/L2" would.
TEST(WallDraft, NewWallsTakeTheModelsOptions) {
    WallApp app(With(kWall, "//wall\n", "//wall\nOption (clear-span selfweight, in MC LF)\n"));
    ASSERT_TRUE(app.Wall(0).flags.Has({WallFlag::LinearFlexibility, WallFlag::ClearSpanWeight}));
    WallDraft added(*app, RecordOpening::Add(1, 0));
    added.name = "W2";
    added.changed = true;
    ASSERT_EQ(added.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_TRUE(app.Wall(1).flags.Has({WallFlag::LinearFlexibility, WallFlag::ClearSpanWeight}));
    const std::string written = WrittenSource(*app);
    EXPECT_THAT(written, Not(HasSubstr("/L2")));
    EXPECT_THAT(written, HasSubstr("clear-span selfweight"));
}

// KV1 reads the marks of the MS results on MS walls alone, so the draft keeps them there alone.
TEST(WallDraft, MsResultsAreMarkedInTheMsModelAlone) {
    using enum WallFlag;
    WallApp app;
    WallDraft beamModel(*app, RecordOpening::Edit(0));
    beamModel.options.Set({OutputSection1, OutputSection2});
    EXPECT_EQ(beamModel.Commit(app.user), CommitResult::Unchanged);
    // Nor does it ignore the rigid zones of a wall in the moment-curvature relation.
    WallDraft fullSpan(*app, RecordOpening::Edit(0));
    fullSpan.options.Set(FullSpan);
    EXPECT_EQ(fullSpan.Commit(app.user), CommitResult::Unchanged);

    WallDraft multiSpring(*app, RecordOpening::Edit(0));
    multiSpring.options.Set({MultiSpring, OutputSection1, OutputSection2});
    multiSpring.sections[0] = "SW1";
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(multiSpring.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_TRUE(app.Wall(0).flags.Has({MultiSpring, OutputSection1, OutputSection2}));
    EXPECT_THAT(WrittenSource(*app), HasSubstr(" /ms /mc /o1 /o2"));
}

// The section's default cosine may not be the usual one, so a new wall of the usual 0.99 says so on its line.
TEST(WallDraft, MidNodeCosineOfANewWallOutlastsTheSectionsDefault) {
    WallApp app(With(kWall, "//wall\nW1 N1 N2 N3 N4 BU1 TU1 SU2 AU3 /mc",
                     "//wall, unit(kN m)\nOption (midnode 0.95)\nW1 N1 N2 N3 N4 BU1 TU1 SU2 AU3 /mc midnode 0.99"));
    ASSERT_FLOAT_EQ(app.Wall(0).midNodeRatio, 0.99F);
    WallDraft added(*app, RecordOpening::Add(1, 0));
    added.name = "W2";
    added.changed = true;
    ASSERT_EQ(added.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_THAT(WrittenSource(*app), HasSubstr("Option (midnode 0.95)"));
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    EXPECT_FLOAT_EQ(app.Wall(1).midNodeRatio, 0.99F);
}

TEST(WallDraft, GeometryFindings) {
    WallApp app;
    struct Case {
        std::string_view what;
        std::array<std::string, 4> nodes;
        float axialOffset;
        std::string_view line;
    };
    const std::array<Case, 2> cases{{
        {"top side first", {"N3", "N4", "N1", "N2"}, 0, "\nTop and base sides overturned!"},
        {"L0 at the base's end", {"N1", "N2", "N3", "N4"}, 1, "\nWall axial line offset too much!"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WallDraft draft(*app, RecordOpening::Edit(0));
        draft.nodes = c.nodes;
        draft.axialOffset = c.axialOffset;
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);  // discarded
        EXPECT_THAT(app.LastQuestion(), HasSubstr(std::string(c.line) + "\nThe data not accepted!"));
    }
    // Just below half the base is accepted.
    WallDraft inside(*app, RecordOpening::Edit(0));
    inside.axialOffset = 0.99F;
    inside.changed = true;
    EXPECT_EQ(inside.Commit(app.user), CommitResult::Written);

    // The base from the larger to the smaller X: local axes in its entry.
    WallDraft reversed(*app, RecordOpening::Edit(0));
    reversed.nodes = {"N2", "N1", "N4", "N3"};
    reversed.axialOffset = 0;
    reversed.changed = true;
    ASSERT_EQ(reversed.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_TRUE(app.Wall(0).flags.Has(WallFlag::LocalAxes));
    EXPECT_EQ(ElementDataLength(app.Wall(0)), 52);
    const WallData data = app->store.model.elementData.Read(app.Wall(0));
    EXPECT_FLOAT_EQ(data.localAxes.axes[0][0], -1);
}

TEST(WallDraft, RigidZonesReopenAsTyped) {
    WallApp app;
    WallDraft draft(*app, RecordOpening::Edit(0));
    draft.rigidZone = {0.3F, -0.2F};
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    const WallRecord& wall = app.Wall(0);
    EXPECT_FLOAT_EQ(wall.clearHeight, 2.5F);
    EXPECT_FLOAT_EQ(wall.inverseWidths[kEnd1], 0.5F);
    EXPECT_FLOAT_EQ(wall.rigidZones[kEnd1], 0.3F / (2 * 2.5F));
    WallDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_FLOAT_EQ(reopened.rigidZone[kEnd1], 0.3F);
    EXPECT_FLOAT_EQ(reopened.rigidZone[kEnd2], 0.2F);
}

TEST(WallDraft, HdAndSectionFindingsMayBeKept) {
    WallApp app;
    // MS idealization without any section: kept, stored incomplete with its zones as lengths.
    WallDraft ms(*app, RecordOpening::Edit(0));
    ms.options.Set(WallFlag::MultiSpring);
    ms.rigidZone = {0.3F, 0};
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(ms.Commit(app.user), CommitResult::Written);
    EXPECT_EQ(app.LastQuestion(),
              "The wall data is found:\nHD or section name is required!\nYou answer Yes to keep the data,\nor click "
              "No back to editing.");
    EXPECT_TRUE(app.Wall(0).flags.Has(WallFlag::Faulty));
    EXPECT_FLOAT_EQ(app.Wall(0).rigidZones[kEnd1], 0.3F);
    EXPECT_FLOAT_EQ(app.Wall(0).widths[kEnd1], 2);

    // An HD that is not U-type, one unknown, and the axial HD as the shear HD of another component is accepted.
    WallDraft hds(*app, RecordOpening::Edit(0));
    EXPECT_TRUE(hds.Has(WallFlag::MultiSpring));
    hds.options.Clear(WallFlag::MultiSpring);
    hds.flexuralHd = {"X1", "U9"};
    hds.shearHd = "U2";
    hds.axialHd = "U3";
    hds.changed = true;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(hds.Commit(app.user), CommitResult::Stay);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("\nInvalid/undefined HD name!\nInvalid base HD!\nYou answer"));

    // "Symmetrical moment" with the base pin is not stored.
    WallDraft pinned(*app, RecordOpening::Edit(0));
    pinned.options.Clear(WallFlag::MultiSpring);
    pinned.options.Clear(WallFlag::MomentCurvature);
    pinned.options.Set({WallFlag::Symmetric, WallFlag::BasePin});
    pinned.flexuralHd = {"U1", "U1"};
    pinned.shearHd = "U2";
    pinned.axialHd = "U3";
    EXPECT_FALSE(pinned.Computed().Has(WallFlag::Symmetric));
    ASSERT_EQ(pinned.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_FALSE(app.Wall(0).flags.Has(WallFlag::Symmetric));
    EXPECT_FALSE(app.Wall(0).flags.Has(WallFlag::Faulty));
}

// A name kept though it names no HD is written as typed, so that KV1 leaves the wall out, and shown again after the
// project is opened again.
TEST(WallDraft, AnUndeclaredHdKeptByTheUserStaysInTheFileAndShowsAgain) {
    // A frame beside the wall carries the load while the wall is left out.
    WallApp app(With(kWall, "//HD\n", "//beam\nB1 N3 N5 LU1 RU1 AU3\n//column\nC1 N2 N5 BU1 TU1 AU3\n//HD\n"));
    // A name that KV1 would not read as one cannot be kept: the wall would be taken without it.
    for (const std::string typed : {"U 98", "U-98"}) {
        WallDraft refused(*app, RecordOpening::Edit(0));
        refused.flexuralHd[kEnd2] = typed;
        refused.changed = true;
        app.user.answers = {ui::Answer::Yes};
        EXPECT_EQ(refused.Commit(app.user), CommitResult::Unchanged) << typed;
        EXPECT_THAT(app.LastQuestion(), HasSubstr("\nInvalid/undefined HD name!\nThe data not accepted!")) << typed;
    }
    WallDraft draft(*app, RecordOpening::Edit(0));
    draft.flexuralHd[kEnd2] = "U98";
    draft.shearHd = "U97";
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_TRUE(app.Wall(0).flags.Has(WallFlag::Faulty));
    EXPECT_THAT(WrittenSource(*app), HasSubstr("\nW1 N1 N2 N3 N4 BU1 TU98 SU97 AU3"));

    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    EXPECT_THAT(app.Log(), HasSubstr("326 Error!! U98: undeclared HD referred by"));
    ASSERT_EQ(app->store.model.walls.size(), 1U) << app.Log();
    ASSERT_TRUE(app.Wall(0).flags.Has(WallFlag::Faulty));
    const WallDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_EQ(reopened.flexuralHd[kEnd1], "U1");
    EXPECT_EQ(reopened.flexuralHd[kEnd2], "U98");
    EXPECT_EQ(reopened.shearHd, "U97");
    EXPECT_EQ(reopened.axialHd, "U3");
}

TEST(WallDraft, InsertedWallNeedsAnUnusedName) {
    WallApp app;
    WallDraft draft(*app, RecordOpening::Insert(0));
    EXPECT_EQ(draft.Caption(), "KOVRA - New Wall-element Data to Insert before 1");
    draft.name = "W1";
    EXPECT_EQ(draft.CheckName(), "The element name is in use already!");
    draft.name = "WX";
    EXPECT_EQ(draft.CheckName(), "");
}

/// The index of the wall of Sample_S12 whose corner fields show these names.
std::int32_t WallAt(CKovraApp& app, const std::array<std::string, 4>& corners) {
    for (std::int32_t k = 0; k < std::ssize(app.store.model.walls); ++k) {
        if (WallDraft(app, RecordOpening::Edit(k)).nodes == corners) return k;
    }
    return -1;
}

// A wall's line in a frame model names its place by the grid points of N1 and N4, and KV1 makes of it the wall between
// them: a corner moved alone cannot be written, and a wall moved with both corners of a side can. (A top corner moved
// alone leaves a wall of sound shape, which the line would lose or widen.)
TEST(WallDraft, InAFrameModelTheCornersAreTheCellThatTheLineNames) {
    TestApp app;
    test::OpenModelCopy(app, test::SourcePath("data/Sample/Sample_S12.DAT"));
    const std::array<std::string, 4> top = {"X2 Y1 12F", "X3 Y1 12F", "X2 Y1 RF", "X3 Y1 RF"};
    const std::int32_t index = WallAt(*app, top);
    ASSERT_GE(index, 0);
    const Bytes before = test::ModelBytes(app->store.model);
    const std::pair<int, std::string> alone[] = {
        {kLowerLeft, "X1 Y1 12F"}, {kLowerRight, "X4 Y1 12F"}, {kUpperLeft, "X1 Y1 RF"}, {kUpperRight, "X4 Y1 RF"}};
    for (const auto& [corner, node] : alone) {
        WallDraft draft(*app, RecordOpening::Edit(index));
        draft.nodes[corner] = node;
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged) << node;  // discarded
        EXPECT_THAT(app.LastQuestion(), HasSubstr("found:\nInvalid element location!\n")) << node;
        EXPECT_THAT(app.LastQuestion(), HasSubstr("\nThe data not accepted!")) << node;
    }
    EXPECT_TRUE(test::ModelBytes(app->store.model) == before);

    // Both corners of the right side moved a frame on: the line names the wider wall, which KV1 reads back.
    WallDraft wider(*app, RecordOpening::Edit(index));
    wider.nodes[kLowerRight] = "X4 Y1 12F";
    wider.nodes[kUpperRight] = "X4 Y1 RF";
    wider.changed = true;
    ASSERT_EQ(wider.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    const std::vector<WallRecord> edited = app->store.model.walls;
    ASSERT_TRUE(test::SaveAndReopen(app));
    ASSERT_EQ(app->store.model.walls.size(), edited.size());
    for (std::size_t k = 0; k < edited.size(); ++k) EXPECT_EQ(app->store.model.walls[k].nodes, edited[k].nodes) << k;
    EXPECT_EQ(WallAt(*app, {"X2 Y1 12F", "X4 Y1 12F", "X2 Y1 RF", "X4 Y1 RF"}), index);
}

}  // namespace
}  // namespace kovra::app
