/*
 * Tests the isolator draft against a small portal model whose source text is extended with an
 * isolator and further HDs. The tests follow one cycle: open a draft for a new or an existing
 * record, alter its fields, set its changed mark, commit, then inspect the stored record or a
 * reopened draft. Scripted answers stand in for the user when a commit finds something wrong with
 * the data.
 */
#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/model/node_texts.h"
#include "main/project/isolator_draft.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"

namespace kovra::app {
namespace {

using kv1::test::kPortal;
using kv1::test::With;
using test::TestApp;
using ::testing::HasSubstr;
using ::testing::Not;
using ui::CommitResult;

/// The portal with devices before its HDs, and further HDs.
std::string PortalWithDevices(std::string_view devices, std::string_view hds) {
    // Each replacement puts its anchor text back beside the addition, so the portal's own lines
    // remain. The HDs go in after U2, then the devices go in front of the HD heading.
    const std::string withHds = With(kPortal, "U2 EL1 1200000\n", "U2 EL1 1200000\n" + std::string(hds));
    return With(withHds, "//HD\n", std::string(devices) + "//HD\n");
}

const std::string kIsolators = PortalWithDevices("//isolation\nI1 N1-N3 AU4 SS5 thickness 0.2\n",
                                                 "U3 EL1 5000\nU4 EL1 8000\n"
                                                 "S5 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1)\n");

struct DeviceApp : TestApp {
    // GoogleTest's fatal assertions cannot be used in a constructor, so a failed load is reported
    // through the log and the test goes on.
    explicit DeviceApp(const std::string& source) {
        Open("Devices", source);
        EXPECT_THAT(Log(), Not(HasSubstr("failed"))) << Log();
    }
    Model& model() { return (**this).store.model; }
    // Gives the offset into the HD table, which is the form in which an isolator record refers to
    // its HD.
    std::int32_t Hd(std::string_view name) { return HdOffsetByName(model().hdTable, name); }
};

/// Chooses the entry of the HD that has the name.
void Choose(HdChoice& choice, std::string_view name) {
    // Without a match the row stays as it was, which is why a caller checks the chosen name
    // afterwards. This moves the row alone; the draft's changed mark is left to the caller.
    for (int row = 0; row < std::ssize(choice.list.entries); ++row) {
        if (HdNameOfEntry(choice.list.entries[row]) == name) choice.row = row;
    }
}

// The HD starts with component word 0, and committing an isolator that uses it axially writes the
// translation component into the HD table itself. The second half makes sure that the stamped HD
// is still on offer.
TEST(IsolatorDraft, AnAxialHdIsStampedWithTheComponentItsListOffers) {
    DeviceApp app(kIsolators);
    ASSERT_EQ(app.model().hdTable.At(app.Hd("U3")).hdComponent, 0);
    IsolatorDraft added(*app, RecordOpening::Add(1, 0));
    added.name = "I2";
    added.topNode = "N4";
    added.baseNode = "N2";
    Choose(added.axialHd, "U3");
    added.changed = true;
    ASSERT_EQ(added.axialHd.Chosen(), "U3");
    ASSERT_EQ(added.Commit(app.user), CommitResult::Written) << added.message;
    EXPECT_EQ(app.model().hdTable.At(app.Hd("U3")).hdComponent, Flags(HdComponent::Translation).ToWord());

    // Edited again, it still offers the HD, and keeps it after another change.
    IsolatorDraft edited(*app, RecordOpening::Edit(1));
    EXPECT_EQ(edited.axialHd.Chosen(), "U3");
    edited.thickness = 0.25F;
    edited.changed = true;
    ASSERT_EQ(edited.Commit(app.user), CommitResult::Written) << edited.message;
    EXPECT_EQ(app.model().isolators[1].axial.hd, app.Hd("U3"));
    EXPECT_FALSE(app.model().isolators[1].flags.Has(IsolatorFlag::Faulty));
}

TEST(IsolatorDraft, NodesAreOrderedByHeightAndABaseMayBeLeftOut) {
    DeviceApp app(kIsolators);
    // Without the changed mark a commit writes nothing and leaves the model's change flags alone.
    EXPECT_EQ(IsolatorDraft(*app, RecordOpening::Edit(0)).Commit(app.user), CommitResult::Unchanged);
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));

    IsolatorDraft upsideDown(*app, RecordOpening::Edit(0));
    std::swap(upsideDown.topNode, upsideDown.baseNode);  // the base N3 lies above the top N1
    upsideDown.changed = true;
    ASSERT_EQ(upsideDown.Commit(app.user), CommitResult::Written) << upsideDown.message;
    const auto n = [&](std::string_view name) { return *ParseNodeName(app.model(), name); };
    // The lower node comes first in the record, so the swapped entry is stored as N1, N3 again.
    EXPECT_EQ(app.model().isolators[0].nodes, (std::array{n("N1"), n("N3")}));

    IsolatorDraft oneNode(*app, RecordOpening::Edit(0));
    // A blank counts as no base, just as an empty text would.
    oneNode.baseNode = " ";
    oneNode.rb = 0.1F;
    oneNode.changed = true;
    EXPECT_FALSE(oneNode.HasBase());
    ASSERT_EQ(oneNode.Commit(app.user), CommitResult::Written);
    const IsolatorRecord& stored = app.model().isolators[0];
    EXPECT_TRUE(stored.flags.Has(IsolatorFlag::OneNode));
    // With one node both ends hold the same node, and the flag marks the case. Reopening turns it
    // back into an empty base name.
    EXPECT_EQ(stored.nodes[0], stored.nodes[1]);
    EXPECT_TRUE(IsolatorDraft(*app, RecordOpening::Edit(0)).baseNode.empty());
}

TEST(IsolatorDraft, DampingIsStoredInTheFormChosen) {
    DeviceApp app(kIsolators);
    IsolatorDraft draft(*app, RecordOpening::Edit(0));
    draft.inCoefficient = true;
    draft.axialDamping = 0.03F;
    draft.lateralDamping = 0.02F;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    const IsolatorRecord& stored = app.model().isolators[0];
    // The form not chosen is stored as zero. The reopened draft below shows the coefficient form
    // again, so the choice survives in the record.
    EXPECT_EQ(stored.dampingRatio.axial, 0);
    EXPECT_EQ(stored.dampingRatio.shear, 0);
    EXPECT_FLOAT_EQ(stored.dampingCoeff.axial, 0.03F);
    EXPECT_FLOAT_EQ(stored.dampingCoeff.shear, 0.02F);
    const IsolatorDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_TRUE(reopened.inCoefficient);
    EXPECT_FLOAT_EQ(reopened.axialDamping, 0.03F);
}

// Two kinds of finding end differently although the answer is Yes both times: an unknown node
// means that the data cannot be stored and the edit is dropped, while a missing HD is stored with
// the isolator marked faulty.
TEST(IsolatorDraft, Findings) {
    DeviceApp app(kIsolators);
    {
        IsolatorDraft draft(*app, RecordOpening::Edit(0));
        draft.topNode = "N9";
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);  // discarded
        EXPECT_THAT(app.user.texts.back(), ::testing::StartsWith("The isolator data if found:\ninvalid element-end "
                                                                 "node!\nThe data not accepted!"));
    }
    IsolatorDraft draft(*app, RecordOpening::Edit(0));
    // Row -1 means that no entry of the list is chosen; it ends up in the record as kNoHd.
    draft.axialHd.row = -1;
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.user.texts.back(), ::testing::StartsWith("The isolator data if found:\nHD required!\nYou answer"));
    EXPECT_TRUE(app.model().isolators[0].flags.Has(IsolatorFlag::Faulty));
    EXPECT_EQ(app.model().isolators[0].axial.hd, kNoHd);
}

}  // namespace
}  // namespace kovra::app
