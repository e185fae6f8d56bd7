/*
 * Opens a small frame with one joint panel, edits it through drafts and checks the result of each
 * commit against the model. The steps of a test build on each other: a written commit changes the
 * records and node DOFs that the next draft starts from, while a refused one leaves them alone.
 * Where a commit is expected to ask, the answer is queued just before it. Nodes are checked by
 * their index in the model, so N1, N2 and N3 are 0, 1 and 2.
 */
#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/app/runs.h"
#include "main/elements/panel_draft.h"
#include "main_support/test_app.h"
#include "shared/geometry/joint_panels.h"

namespace kovra::app {
namespace {

using kv1::test::With;
using test::TestApp;
using test::WrittenSource;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ui::CommitResult;
using enum PanelFlag;

/// A column and a cantilever beam with a joint panel at the node between them.
const std::string kPanel = R"(Unit system: kN m sec
//analysis control data
static analysis automatic loading
2D deformation in X-direction
master displacement TZ at node N3
gravity acceleration = 10
//Static event
destination load 1 increment 1
//node DOF
default node DOFs: TXTZRY
node N1 prescribed TXTZRY
//node location
N1 0 0 0
N2 0 0 3
N3 4 0 3
//beam
B1 N2 N3 LU2 RU2 AU3
//column
C1 N1 N2 BU1 TU1 AU3
//panel
N2 D(0.5, 0.5, 0.6) SxU4 Ce=0.02
//HD
U1 EL1 50000
U2 EL1 30000
U3 EL1 1e9
U4 EL1 20000
//load factor
node N3 Pz=-10
//
)";

struct PanelApp : TestApp {
    // EXPECT is used because the ASSERT macros cannot return from a constructor. A source that
    // fails to open is reported with the log, but the test body still runs.
    explicit PanelApp(const std::string& source = kPanel) { EXPECT_FALSE(Open("Panel", source).empty()) << Log(); }
    // Fetched anew for each check, since a commit that adds a panel may move the records and leave
    // an older reference dangling.
    const PanelRecord& Panel(int k) { return (**this).store.model.panels.at(k); }
    bool HasShearDofs(int node) { return HasPanelDofs((**this).store.model.nodes.at(node)); }
};

TEST(PanelDraft, NodesWithoutAnotherPanel) {
    PanelApp app;
    ASSERT_TRUE(app.HasShearDofs(1));
    PanelDraft edited(*app, RecordOpening::Edit(0));
    EXPECT_THAT(edited.NodeEntries(), ElementsAre("N1", "N2", "N3"));
    EXPECT_EQ(edited.NodeChoice(), 1);
    EXPECT_EQ(edited.Commit(app.user), CommitResult::Unchanged);

    // N2 has a panel already, so it is missing from the list of a new one, whereas the edited
    // panel above still lists its own node.
    PanelDraft added(*app, RecordOpening::Add(1, 0));
    EXPECT_THAT(added.NodeEntries(), ElementsAre("N1", "N3"));
    // The choice is a place in the list offered and not a node index: entry 1 of N1 and N3 is N3,
    // which is node 2 of the model.
    added.ChooseNode(1);
    ASSERT_EQ(added.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_EQ(app.Panel(1).node, 2);
    EXPECT_TRUE(app.HasShearDofs(2));

    PanelDraft third(*app, RecordOpening::Add(2, 0));
    third.ChooseNode(0);
    ASSERT_EQ(third.Commit(app.user), CommitResult::Written);
    // All three nodes have panels by now, so the list holds just a placeholder and the draft has
    // no node to commit.
    PanelDraft none(*app, RecordOpening::Add(3, 0));
    EXPECT_THAT(none.NodeEntries(), ElementsAre("Unavailable"));
    none.changed = true;
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(none.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("The element data is found:\nnode required!\nThe data not accepted!"));
}

TEST(PanelDraft, MovingThePanelMovesItsDofsAndKeepsCe) {
    PanelApp app;
    ASSERT_FLOAT_EQ(app.Panel(0).dampingCoeff, 0.02F);
    PanelDraft draft(*app, RecordOpening::Edit(0));
    EXPECT_EQ(draft.HdEntries(kPlaneX).at(draft.HdChoice(kPlaneX)), "U4 EL1");
    EXPECT_EQ(draft.HdChoice(kPlaneY), 0);  // "No selection"
    // No flag is set by hand here: choosing another node is enough for the commit to write.
    draft.ChooseNode(2);
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    // The DOFs must leave the old node as well as reach the new one, or N2 would keep shear DOFs
    // with no panel to use them.
    EXPECT_FALSE(app.HasShearDofs(1));
    EXPECT_TRUE(app.HasShearDofs(2));
    EXPECT_FLOAT_EQ(app.Panel(0).dampingCoeff, 0.02F);
    EXPECT_EQ(app->store.model.hdTable.At(app.Panel(0).shear[kPlaneX].hd).name.View(), "U4");
    EXPECT_THAT(WrittenSource(*app), HasSubstr("Ce=0.02"));
}

TEST(PanelDraft, SizesAndPlanes) {
    PanelApp app;
    PanelDraft negative(*app, RecordOpening::Edit(0));
    // The sign is dropped and not refused: -0.5 is stored as 0.5, with no answer queued.
    negative.size[0] = -0.5F;
    negative.changed = true;
    ASSERT_EQ(negative.Commit(app.user), CommitResult::Written);
    EXPECT_FLOAT_EQ(app.Panel(0).size[0], 0.5F);

    PanelDraft zero(*app, RecordOpening::Edit(0));
    zero.size[0] = 0;
    zero.changed = true;
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(zero.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("\nzero size!\nThe data not accepted!"));

    // The node stays inside its panel, 0.25 from the centre each way, or KV1 drops the offset.
    PanelDraft outside(*app, RecordOpening::Edit(0));
    // Half of the 0.5 size is 0.25, so 0.3 falls outside and the 0.2 tried next stays inside.
    outside.offset = {0.3F, 0, 0};
    outside.changed = true;
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(outside.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("\npanel offset too much!\nThe data not accepted!"));
    PanelDraft inside(*app, RecordOpening::Edit(0));
    inside.offset = {0.2F, 0, -0.1F};
    inside.changed = true;
    ASSERT_EQ(inside.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    EXPECT_THAT(WrittenSource(*app), HasSubstr("offset(0.2, 0, -0.1)"));
    // The flag and offset are checked after this run, so they show what data preparation leaves of
    // the offset and not just what the commit stored.
    ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
    EXPECT_TRUE(app.Panel(0).flags.Has(OffsetGiven));
    EXPECT_FLOAT_EQ(app.Panel(0).offset[0], 0.2F);

    // Without HD or section: kept without stiffness, and its node loses the panel's DOFs.
    PanelDraft none(*app, RecordOpening::Edit(0));
    // Entry 0 is "No selection". Plane Y never had an HD, so clearing plane X leaves the panel
    // with none.
    none.ChooseHd(kPlaneX, 0);
    // Yes stores the panel here, marked as faulty. For the zero size and the excessive offset
    // above, the same answer gave up the edit, as those data are not accepted at all.
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(none.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.LastQuestion(), HasSubstr("found:\nat least one HD required!\nYou answer Yes"));
    EXPECT_TRUE(app.Panel(0).flags.Has(Faulty));
    EXPECT_FALSE(app.Panel(0).flags.HasAny(Shear));
    EXPECT_FALSE(app.HasShearDofs(1));
    EXPECT_FALSE(none.PlanesEnabled());
    // The message is there as soon as the faulty panel is opened, before any commit.
    PanelDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_EQ(reopened.message, "At least one HD or section name is required!");
}

}  // namespace
}  // namespace kovra::app
