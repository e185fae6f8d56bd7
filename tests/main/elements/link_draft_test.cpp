#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/elements/link_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

using kv1::test::With;
using test::TestApp;
using test::WrittenSource;
using ::testing::HasSubstr;
using ui::CommitResult;
using enum LinkFlag;

/// A bar 3 m long along X between a fixed node and a free one, and a node at the fixed one's place.
const std::string kLink = R"(Unit system: kN m sec
//analysis control data
static analysis automatic loading
3D deformation
master displacement TX at node N2
gravity acceleration = 10
//Static event
destination load 1 increment 1
//node DOF
default node DOFs: TXTYTZ
node N1 N3 prescribed TXTYTZ
//node location
N1 0 0 0
N2 3 0 0
N3 0 0 0
//link
L1 N1 N2 U1 Ce=0.02
//HD
U1 EL1 1000
//load factor
node N2 Px=1
//
)";

struct LinkApp : TestApp {
    explicit LinkApp(const std::string& source = kLink) { EXPECT_FALSE(Open("Link", source).empty()) << Log(); }
    const LinkRecord& Link(int k) { return (**this).store.model.links.at(k); }
};

TEST(LinkDraft, NegativeRigidZoneIsRefused) {
    LinkApp app;
    const Bytes before = test::ModelBytes(app->store.model);
    LinkDraft draft(*app, RecordOpening::Edit(0));
    draft.rigidZone = {-0.2F, 0};
    draft.changed = true;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Stay);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("Found\nnegative rigid zone!\nThe data not accepted!"));
    EXPECT_TRUE(test::ModelBytes(app->store.model) == before);
}

TEST(LinkDraft, DampingEditKeepsZonesOffsetsAndCe) {
    LinkApp app(With(kLink, "L1 N1 N2 U1 Ce=0.02", "L1 N1 N2 U1 Ce=0.02 r(0.2 0.3)"));
    ASSERT_FLOAT_EQ(app.Link(0).dampingCoeff, 0.02F);
    EXPECT_EQ(LinkDraft(*app, RecordOpening::Edit(0)).Commit(app.user), CommitResult::Unchanged);
    LinkDraft draft(*app, RecordOpening::Edit(0));
    EXPECT_EQ(draft.HdEntries().at(draft.HdChoice()), "U1 EL1");
    draft.offsets[kEnd2] = {0, 0, 0.5F};
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << app.LastQuestion();

    LinkDraft damped(*app, RecordOpening::Edit(0));
    EXPECT_FLOAT_EQ(damped.offsets[kEnd2][2], 0.5F);
    damped.dampingRatio = 0.0F;
    damped.changed = true;
    ASSERT_EQ(damped.Commit(app.user), CommitResult::Written);
    const LinkRecord& link = app.Link(0);
    EXPECT_FLOAT_EQ(link.dampingCoeff, 0.02F);
    EXPECT_FLOAT_EQ(link.rigidZones[kEnd1], 0.2F);
    EXPECT_FLOAT_EQ(link.rigidZones[kEnd2], 0.3F);
    EXPECT_TRUE(link.flags.Has(EndOffsets));
    EXPECT_FLOAT_EQ(app->store.model.elementData.Read(link).endOffsets.offsets[kEnd2][2], 0.5F);
    EXPECT_THAT(WrittenSource(*app), HasSubstr("Ce=0.02"));
}

TEST(LinkDraft, Geometry) {
    LinkApp app;
    // Two nodes at one point: no length, unless an offset gives one.
    LinkDraft zero(*app, RecordOpening::Edit(0));
    zero.nodes[kEnd2] = "N3";
    zero.changed = true;
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(zero.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("Found\nelement zero size!\nThe data not accepted!"));
    zero.offsets[kEnd2] = {1, 0, 0};
    ASSERT_EQ(zero.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_FLOAT_EQ(app.Link(0).clearLength, 1);
    EXPECT_TRUE(app.Link(0).flags.Has(AlongX));
    EXPECT_FALSE(app.Link(0).flags.Has(Skew));

    // Rigid zones that take up the length.
    LinkDraft zones(*app, RecordOpening::Edit(0));
    zones.rigidZone = {0.5F, 0.5F};
    zones.changed = true;
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(zones.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("\nelement zero size!"));
    LinkDraft shorter(*app, RecordOpening::Edit(0));
    shorter.rigidZone = {0.2F, 0.3F};
    shorter.changed = true;
    ASSERT_EQ(shorter.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_EQ(app.Link(0).rigidZones, (std::array{0.2F, 0.3F}));
    EXPECT_FLOAT_EQ(app.Link(0).clearLength, 1 - 0.5F);

    // Towards the smaller X: may be kept, and is stored as of a general direction.
    LinkDraft reversed(*app, RecordOpening::Edit(0));
    reversed.nodes = {"N2", "N1"};
    reversed.offsets = {};
    reversed.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(reversed.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("\nparallel to global axis in minus direction!\nYou answer Yes"));
    EXPECT_TRUE(app.Link(0).flags.Has(Skew));
}

TEST(LinkDraft, StiffnessProblemsAreFatal) {
    LinkApp app(With(kLink, "//HD\n", "//HD\nU2 EL1 1000\n"));
    LinkDraft none(*app, RecordOpening::Edit(0));
    none.ChooseHd(0);  // "No selection"
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(none.Commit(app.user), CommitResult::Stay);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("Found\nsection name or HD is required!\nThe data not accepted!"));
    none.section = "S9";
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(none.Commit(app.user), CommitResult::Stay);
    // A section that is not there gives the link no stiffness either.
    EXPECT_THAT(app.LastQuestion(), HasSubstr("Found\ninvalid/undefined section name!\nsection name or HD is "
                                              "required!\nThe data not accepted!"));

    // Another HD of the list is stored, and stamped with the axial component.
    LinkDraft other(*app, RecordOpening::Edit(0));
    ASSERT_EQ(other.HdEntries().size(), 3U);
    const auto u2 = std::ranges::find(other.HdEntries(), "U2 EL1");
    ASSERT_NE(u2, other.HdEntries().end());
    other.ChooseHd(static_cast<int>(u2 - other.HdEntries().begin()));
    ASSERT_EQ(other.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    const HdRecord& hd = app->store.model.hdTable.At(app.Link(0).axial.hd);
    EXPECT_EQ(hd.name.View(), "U2");
    EXPECT_TRUE(hd.Components().Has(HdComponent::Axial));
}

// A link of a section stiffens by the HD that KV1 builds from that section, which no line of the file names: the
// HD belongs to the section, so a link opened on it keeps it only as long as it keeps the section.
TEST(LinkDraft, AnHdBuiltFromTheSectionGoesWithIt) {
    TestApp app;
    const std::string source = With(test::SourceFileText("data/Sample/Sample_S12.DAT"), "//column, unit(kN m)",
                                    "//link\nL1 X1 Y1 2F-3F SG1\n//\n//column, unit(kN m)");
    ASSERT_FALSE(app.Open("S12", source).empty()) << app.Log();
    const std::vector<LinkRecord>& links = app->store.model.links;
    ASSERT_EQ(links.size(), 1U);
    const std::int32_t built = links[0].axial.hd;
    ASSERT_NE(built, kNoHd);
    ASSERT_FALSE(app->store.model.hdTable.At(built).IsUserDefined());

    // A new link opened on it, its section cleared, has no stiffness.
    LinkDraft added(*app, RecordOpening::Add(1, 0));
    added.name = "L2";
    added.nodes = {"X2 Y1 2F", "X2 Y1 3F"};
    added.section.clear();
    added.changed = true;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(added.Commit(app.user), CommitResult::Stay);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("Found\nsection name or HD is required!\nThe data not accepted!"));
    // With the section it is stored without the other link's HD: KV1 builds its own.
    added.section = "SG1";
    ASSERT_EQ(added.Commit(app.user), CommitResult::Written) << added.message;
    EXPECT_EQ(links.at(1).axial.hd, kNoHd);
    EXPECT_THAT(WrittenSource(*app), HasSubstr("\nL2 X2 Y1 2F-3F SG1"));

    // The link edited keeps the HD with its section, and loses it with the section.
    LinkDraft damped(*app, RecordOpening::Edit(0));
    damped.dampingRatio = 0.03F;
    damped.changed = true;
    ASSERT_EQ(damped.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_EQ(links[0].axial.hd, built);
    LinkDraft cleared(*app, RecordOpening::Edit(0));
    cleared.section.clear();
    cleared.changed = true;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(cleared.Commit(app.user), CommitResult::Stay);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("Found\nsection name or HD is required!"));
}

}  // namespace
}  // namespace kovra::app
