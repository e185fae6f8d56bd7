/*
 * Drives the edit drafts of isolators, springs, cables and toggles as a dialog would, and checks
 * what they leave in the model. A source text is built by patching a base model, DeviceApp opens
 * it, and a draft is then made for a stored record or a new one, has its fields set and is
 * committed. Commit asks its questions through app.user: a test queues the reply in answers
 * beforehand and reads the question back from texts. The result tells whether the record was
 * written, left as it was, or kept open for editing. Drafts copy the record when they are made, so
 * a test opens a new draft to see what an earlier commit stored. Some toggle and spring tests also
 * write the source file, and two of them open it again.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/elements/cable_draft.h"
#include "main/elements/isolator_draft.h"
#include "main/elements/spring_draft.h"
#include "main/elements/toggle_draft.h"
#include "main/model/node_texts.h"
#include "main_support/device_units_source.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/names/node_names.h"
#include "support/files.h"

namespace kovra::app {
namespace {

using kv1::test::kPortal;
using kv1::test::With;
using test::TestApp;
using test::WrittenSource;
using ::testing::HasSubstr;
using ::testing::Not;
using ui::CommitResult;

/// The portal with devices before its HDs, and further HDs.
std::string PortalWithDevices(std::string_view devices, std::string_view hds) {
    // The searched text is repeated in its replacement, so the line or heading stays and the new
    // lines join it. Both arguments must end their lines with a newline, or the following line or
    // heading would be joined to them.
    const std::string withHds = With(kPortal, "U2 EL1 1200000\n", "U2 EL1 1200000\n" + std::string(hds));
    return With(withHds, "//HD\n", std::string(devices) + "//HD\n");
}

// U4 and S5 serve I1. U3 is declared but no device line names it, so its hdComponent is still 0
// when a test opens this source, which the first test needs.
const std::string kIsolators = PortalWithDevices("//isolation\nI1 N1-N3 AU4 SS5 thickness 0.2\n",
                                                 "U3 EL1 5000\nU4 EL1 8000\n"
                                                 "S5 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1)\n");

// Opening happens in the constructor, where the ASSERT macros cannot be used because they return
// from the function. A failed open is therefore recorded as an expectation with the whole log, and
// the test body still runs.
struct DeviceApp : TestApp {
    explicit DeviceApp(const std::string& source) {
        Open("Devices", source);
        EXPECT_THAT(Log(), Not(HasSubstr("failed"))) << Log();
    }
    // Gives the live model, not a copy, so a value read through it after a commit or after opening
    // a file is the new one.
    Model& model() { return (**this).store.model; }
    // Turns a name into the offset that records hold in their hd fields and that hdTable.At takes,
    // so both can be compared with it directly.
    std::int32_t Hd(std::string_view name) { return HdOffsetByName(model().hdTable, name); }
};

/// Chooses the entry of the HD that has the name.
void Choose(HdChoice& choice, std::string_view name) {
    // If no entry has the name, the row stays as it was and nothing is reported. A test that
    // depends on the choice has to check Chosen() or the committed record.
    for (int row = 0; row < std::ssize(choice.list.entries); ++row) {
        if (HdNameOfEntry(choice.list.entries[row]) == name) choice.row = row;
    }
}

TEST(IsolatorDraft, AnAxialHdIsStampedWithTheComponentItsListOffers) {
    DeviceApp app(kIsolators);
    ASSERT_EQ(app.model().hdTable.At(app.Hd("U3")).hdComponent, 0);
    // The first number is the place of the new record and the second the record it starts from:
    // here it becomes isolators[1] and begins with the data of I1. That is why the thickness and
    // the lateral HD need not be set.
    IsolatorDraft added(*app, RecordOpening::Add(1, 0));
    added.name = "I2";
    added.topNode = "N4";
    added.baseNode = "N2";
    Choose(added.axialHd, "U3");
    // Assigning to a text or number field does not mark the draft as changed, so the test does
    // what the dialog would do. Without the mark Commit may find nothing to write.
    added.changed = true;
    ASSERT_EQ(added.axialHd.Chosen(), "U3");
    ASSERT_EQ(added.Commit(app.user), CommitResult::Written) << added.message;
    // The component was 0 before the commit and is now the one whose list offered U3. The
    // reopening below matters because the HD is now stamped and must still appear in that list.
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
    // An untouched draft must write nothing and raise no change. This is checked before the
    // commits below, since a written one would raise the flag as well.
    EXPECT_EQ(IsolatorDraft(*app, RecordOpening::Edit(0)).Commit(app.user), CommitResult::Unchanged);
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));

    IsolatorDraft upsideDown(*app, RecordOpening::Edit(0));
    std::swap(upsideDown.topNode, upsideDown.baseNode);  // the base N3 lies above the top N1
    upsideDown.changed = true;
    ASSERT_EQ(upsideDown.Commit(app.user), CommitResult::Written) << upsideDown.message;
    const auto n = [&](std::string_view name) { return *ParseNodeName(app.model(), name); };
    // The record holds the lower node first. N3 lies 4 above N1, so the swapped entry is turned
    // round again and the stored pair is N1, N3 as before.
    EXPECT_EQ(app.model().isolators[0].nodes, (std::array{n("N1"), n("N3")}));

    IsolatorDraft oneNode(*app, RecordOpening::Edit(0));
    // A blank counts as no base, just as an empty text does. The record then repeats the top node
    // in both places and carries OneNode, and a reopened draft uses that to show an empty base
    // instead of the repeated name.
    oneNode.baseNode = " ";
    oneNode.rb = 0.1F;
    oneNode.changed = true;
    EXPECT_FALSE(oneNode.HasBase());
    ASSERT_EQ(oneNode.Commit(app.user), CommitResult::Written);
    const IsolatorRecord& stored = app.model().isolators[0];
    EXPECT_TRUE(stored.flags.Has(IsolatorFlag::OneNode));
    EXPECT_EQ(stored.nodes[0], stored.nodes[1]);
    EXPECT_TRUE(IsolatorDraft(*app, RecordOpening::Edit(0)).baseNode.empty());
}

TEST(IsolatorDraft, ABaseNodeThatIsTheTopNodeIsRefused) {
    DeviceApp app(kIsolators);
    IsolatorDraft draft(*app, RecordOpening::Edit(0));
    draft.baseNode = draft.topNode;
    draft.changed = true;
    // The meaning of Yes depends on the finding. Here the finding is fatal and the question is
    // whether to discard, so Yes drops the edit and gives Unchanged. For a finding that may be
    // kept, Yes stores the record and gives Written.
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.user.texts.back(), ::testing::StartsWith("The isolator data if found:\ninvalid element-end node!"));
    // The two ends still differ, so the refused entry has not reached the record.
    EXPECT_NE(app.model().isolators[0].nodes[0], app.model().isolators[0].nodes[1]);
}

TEST(IsolatorDraft, DampingIsStoredInTheFormChosen) {
    DeviceApp app(kIsolators);
    IsolatorDraft draft(*app, RecordOpening::Edit(0));
    // One pair of damping fields serves both forms, and this switch decides where they go. The
    // values 0.03 and 0.02 land in dampingCoeff while dampingRatio is set to 0, so a record never
    // holds both forms here, and a reopened draft can tell which one was chosen.
    draft.inCoefficient = true;
    draft.axialDamping = 0.03F;
    draft.lateralDamping = 0.02F;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    const IsolatorRecord& stored = app.model().isolators[0];
    EXPECT_EQ(stored.dampingRatio.axial, 0);
    EXPECT_EQ(stored.dampingRatio.shear, 0);
    EXPECT_FLOAT_EQ(stored.dampingCoeff.axial, 0.03F);
    EXPECT_FLOAT_EQ(stored.dampingCoeff.shear, 0.02F);
    const IsolatorDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_TRUE(reopened.inCoefficient);
    EXPECT_FLOAT_EQ(reopened.axialDamping, 0.03F);
}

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
    // Row -1 means that no HD is chosen. The finding may be kept, so Yes writes the record with
    // kNoHd and marks it Faulty.
    draft.axialHd.row = -1;
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.user.texts.back(), ::testing::StartsWith("The isolator data if found:\nHD required!\nYou answer"));
    EXPECT_TRUE(app.model().isolators[0].flags.Has(IsolatorFlag::Faulty));
    EXPECT_EQ(app.model().isolators[0].axial.hd, kNoHd);

    // A lateral HD that is no bearing model needs the rubber's thickness: 0 may be kept, but not unasked.
    IsolatorDraft thin(*app, RecordOpening::Edit(0));
    // The record written above still has no axial HD, so the question can hold more than the
    // thickness finding. The text is therefore matched by a part of it and not by its start.
    thin.thickness = 0;
    thin.changed = true;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(thin.Commit(app.user), CommitResult::Stay);
    EXPECT_THAT(app.user.texts.back(), ::testing::HasSubstr("\nrubber thickness required!\nYou answer Yes"));
    // No sends the user back to the draft, which gives Stay. The record keeps the 0.2 of the
    // source text.
    EXPECT_FLOAT_EQ(app.model().isolators[0].thickness, 0.2F);
}

const std::string kSprings = PortalWithDevices("//spring\nSP1 N3-N4 TX U3\n", "U3 EL1 5000\nU5 EL1 7000\n");

/// A spring added from the first with new nodes and a direction.
SpringDraft NewSpring(DeviceApp& app, std::string_view node1, std::string_view node2, SpringDirection direction) {
    // The index is the present number of springs, so the record is appended, and the 0 makes it
    // start from the first spring. The name follows the same count: with one spring stored the new
    // one is SP2, which is free as long as the springs are numbered without gaps.
    SpringDraft draft(*app, RecordOpening::Add(static_cast<std::int32_t>(app.model().springs.size()), 0));
    draft.name = "SP" + std::to_string(app.model().springs.size() + 1);
    draft.nodes = {std::string(node1), std::string(node2)};
    draft.direction = direction;
    // Reflag has to come before the choice of the HD. It fits the HD list to the new direction,
    // and when the kind of stiffness changes the earlier choice is lost.
    draft.Reflag();
    Choose(draft.hd, "U3");
    draft.changed = true;
    return draft;
}

TEST(SpringDraft, ALineDirectionAlongAPositiveAxisBecomesThatAxis) {
    DeviceApp app(kSprings);
    // N2 lies 6 along X from N1, so the line direction is (1, 0, 0). That is exactly the TX axis,
    // and the spring is stored as a plain TX spring with no entry in the element data.
    SpringDraft along = NewSpring(app, "N1", "N2", SpringDirection::TN);
    ASSERT_EQ(along.Commit(app.user), CommitResult::Written) << along.message;
    const SpringRecord& tx = app.model().springs.back();
    // The Output flag is masked out because it says nothing about the direction. What remains must
    // be TX alone, without AlongLine.
    EXPECT_EQ(tx.flags.Without(DeviceFlag::Output), Flags(DeviceFlag::TX));
    EXPECT_EQ(ElementDataLength(tx), 0);

    // From N2 to N1 the direction is (-1, 0, 0), which is no positive axis. The spring keeps
    // AlongLine and stores the vector in 12 bytes, three floats of 4. TX is set too, so a reader
    // of the flags must look at AlongLine before taking the spring for a TX one, as the reopened
    // draft does.
    SpringDraft back = NewSpring(app, "N2", "N1", SpringDirection::TN);
    ASSERT_EQ(back.Commit(app.user), CommitResult::Written) << back.message;
    const SpringRecord& tn = app.model().springs.back();
    EXPECT_TRUE(tn.flags.Has(DeviceFlag::AlongLine));
    EXPECT_TRUE(tn.flags.Has(DeviceFlag::TX));
    EXPECT_EQ(ElementDataLength(tn), 12);
    EXPECT_EQ(app.model().elementData.Read(tn).direction, (Float3{-1, 0, 0}));
    EXPECT_EQ(SpringDraft(*app, RecordOpening::Edit(2)).direction, SpringDirection::TN);
}

TEST(SpringDraft, ASpringFromANodeToItselfIsRefused) {
    DeviceApp app(kSprings);
    SpringDraft draft = NewSpring(app, "N3", "N3", SpringDirection::TX);
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.user.texts.back(), ::testing::StartsWith("The spring data is found:\ninvalid element-end node!"));
    // The discarded spring was not appended. The next draft therefore gets the same index and the
    // same name, SP2.
    EXPECT_EQ(app.model().springs.size(), 1U);

    // Node 2 left empty still makes a one-node spring.
    SpringDraft oneNode = NewSpring(app, "N3", "", SpringDirection::TX);
    ASSERT_EQ(oneNode.Commit(app.user), CommitResult::Written) << oneNode.message;
    EXPECT_TRUE(app.model().springs.back().flags.Has(DeviceFlag::OneNode));
}

TEST(SpringDraft, TheHdListFollowsTheKindOfStiffness) {
    DeviceApp app(kSprings);
    SpringDraft draft(*app, RecordOpening::Edit(0));
    EXPECT_EQ(draft.hd.Chosen(), "U3");
    EXPECT_EQ(draft.HdUse(), HdComponent::Translation);
    // The direction alone does not touch the HD list; Reflag does. U3 already serves the
    // translation of SP1, so it is not offered for a rotation and the choice falls back to row -1.
    draft.direction = SpringDirection::RX;
    draft.Reflag();
    EXPECT_EQ(draft.HdUse(), HdComponent::Rotation);
    EXPECT_EQ(draft.hd.row, -1);
    // An entry begins with the HD name and a space. The space belongs to the pattern, so that a
    // longer name starting with U3 would not match.
    EXPECT_THAT(draft.hd.list.entries, ::testing::Not(::testing::Contains(::testing::StartsWith("U3 "))));
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    // A missing HD may be kept, so Yes writes the spring.
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.user.texts.back(), ::testing::StartsWith("The spring data is found:\nmissing HD name!\nYou"));
}

TEST(SpringDraft, DampingMinusDirectionAndOffsets) {
    DeviceApp app(kSprings);
    SpringDraft draft(*app, RecordOpening::Edit(0));
    draft.inCoefficient = true;
    draft.damping = 0.3F;
    draft.minus = true;  // node 2 is not read
    // This names no node and would be a finding if it were read. The commit passes because a
    // spring in the minus direction has one node, whose number is stored at both ends.
    draft.nodes[kEnd2] = "nothing";
    draft.offsets = {Float3{0.1F, 0, 0}, Float3{0, 0, 0.2F}};
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    const SpringRecord& spring = app.model().springs[0];
    EXPECT_EQ(spring.dampingRatio, 0);
    EXPECT_FLOAT_EQ(spring.dampingCoeff, 0.3F);
    EXPECT_TRUE(spring.flags.Has(DeviceFlag::OneNode));
    EXPECT_TRUE(spring.flags.Has(DeviceFlag::Reversed));
    EXPECT_EQ(spring.nodes[kEnd1], spring.nodes[kEnd2]);
    // Two end offsets of three floats each make 2 x 12 = 24 bytes. The second is stored as zero
    // although 0.2 was entered, because that end is the ground.
    EXPECT_EQ(ElementDataLength(spring), 24);
    EXPECT_EQ(app.model().elementData.Read(spring).endOffsets.offsets[kEnd2], Float3{});  // of the ground
    const SpringDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_TRUE(reopened.inCoefficient);
    EXPECT_TRUE(reopened.minus);
    EXPECT_TRUE(reopened.nodes[kEnd2].empty());
    EXPECT_FLOAT_EQ(reopened.offsets[kEnd1][0], 0.1F);
}

// Without floors "Non-relevant to story" cannot be changed, but an edit keeps what the source data file says.
TEST(SpringDraft, AnEditWithoutFloorsKeepsNonRelevantToStory) {
    DeviceApp springs(With(kSprings, "SP1 N3-N4 TX U3", "SP1 N3-N4 TX U3 /s0"));
    // The test has a point only without floors, so this premise is checked and not taken for
    // granted.
    ASSERT_TRUE(springs.model().floors.empty());
    ASSERT_TRUE(springs.model().springs[0].flags.Has(DeviceFlag::NoStory));
    SpringDraft spring(*springs, RecordOpening::Edit(0));
    spring.damping = 0.02F;
    spring.changed = true;
    ASSERT_EQ(spring.Commit(springs.user), CommitResult::Written) << spring.message;
    EXPECT_TRUE(springs.model().springs[0].flags.Has(DeviceFlag::NoStory));

    DeviceApp isolators(With(kIsolators, "thickness 0.2", "thickness 0.2 /s0"));
    ASSERT_TRUE(isolators.model().isolators[0].flags.Has(IsolatorFlag::NoStory));
    IsolatorDraft isolator(*isolators, RecordOpening::Edit(0));
    isolator.thickness = 0.3F;
    isolator.changed = true;
    ASSERT_EQ(isolator.Commit(isolators.user), CommitResult::Written) << isolator.message;
    EXPECT_TRUE(isolators.model().isolators[0].flags.Has(IsolatorFlag::NoStory));
}

TEST(SpringDraft, ShearSprings) {
    DeviceApp app(kSprings);
    // The location is left as the draft proposes it, which is the middle: 4 / 2 = 2. The proposed
    // vector lies along X, across this vertical line, hence the TX flag.
    SpringDraft middle = NewSpring(app, "N1", "N3", SpringDirection::SN);  // 4 long along Z
    ASSERT_EQ(middle.Commit(app.user), CommitResult::Written) << middle.message;
    const SpringRecord& spring = app.model().springs.back();
    EXPECT_EQ(ElementDataLength(spring), 40);
    EXPECT_FLOAT_EQ(app.model().elementData.Read(spring).acrossLine.splitLength, 2);
    EXPECT_TRUE(spring.flags.Has(DeviceFlag::TX));

    struct Case {
        Float3 vector;
        float location;
        std::string_view finding;
    };
    // The line runs 4 along Z. A location of -1 lies before its start, and 4 is its far end, which
    // is refused as well. The vector (0, 0, 1) runs along the line and has no part across it, and
    // (0, 0, 0) has no direction at all.
    for (const Case& c :
         {Case{{1, 0, 0}, -1, "\ninvalid shear spring location!"},
          Case{{1, 0, 0}, 4, "\ninvalid shear spring location!"}, Case{{0, 0, 1}, 1, "\ninvalid direction vector!"},
          Case{{0, 0, 0}, 1, "\ninvalid direction vector!"}}) {
        SpringDraft draft = NewSpring(app, "N1", "N3", SpringDirection::SN);
        draft.shearVector = c.vector;
        draft.shearLocation = c.location;
        app.user.answers = {ui::Answer::Yes};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);  // fatal: discarded
        EXPECT_THAT(app.user.texts.back(), HasSubstr(std::string(c.finding) + "\nThe data not accepted!"));
    }
    // These are SP1 of the source and the middle spring. None of the four refused drafts was
    // added.
    EXPECT_EQ(app.model().springs.size(), 2u);
}

/// A shear spring from N1 (0, 0, 0) to N3 (4, 0, 3) typed with the vector (0 0 1), which is not across its line: the
/// spring acts along the part of the vector across the line. The vector as typed is the user's: an OK that does not
/// touch it, after an edit of the damping or untouched, leaves the direction bit for bit and the file's words.
TEST(SpringDraft, AShearSpringKeepsItsTypedVectorThroughAnEditOfAnotherField) {
    const std::string source(test::kDevicesInUnits);
    const std::string typed = "\nSP1 N1-N3 SN U5 x(0 0 1) SL=2 offset(0.1 0 0.2, 0 0 -0.1)\n";
    // Makes sure that the line is in the source as quoted, so that finding it in the written file
    // shows that it was kept.
    ASSERT_THAT(source, HasSubstr(typed));
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "damping edited" : "untouched");
        DeviceApp app(source);
        // This must be a copy. The commit writes into the live model, and a reference would
        // compare the new direction with itself.
        const Model before = app.model();
        SpringDraft draft(*app, RecordOpening::Edit(0));
        if (edited) {
            draft.damping = 0.02F;
            draft.changed = true;
        }
        ASSERT_EQ(draft.Commit(app.user), edited ? CommitResult::Written : CommitResult::Unchanged) << draft.message;
        const auto& direction = [](const Model& model) {
            return model.elementData.Read(model.springs.at(0)).acrossLine.direction;
        };
        // The components are compared exactly, without a tolerance. The line is 5 long with the
        // direction (0.8, 0, 0.6), so the part of (0, 0, 1) across it is (-0.48, 0, 0.64), which
        // points along (-0.6, 0, 0.8). Working this out again from a rounded vector could change
        // the last bits, which a tolerance would hide.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(direction(app.model())[k], direction(before)[k]) << k;
        const std::string written = WrittenSource(*app);
        // The edited damping appears as he=0.02, and the rest of the line stays word for word,
        // including the typed vector and not the one projected across the line.
        EXPECT_THAT(written,
                    HasSubstr(edited ? "\nSP1 N1-N3 SN U5 he=0.02 x(0 0 1) SL=2 offset(0.1 0 0.2, 0 0 -0.1)\n" : typed))
            << written;
    }
}

TEST(SpringDraft, ALocalSystemWithEndOffsetsStoresItsAxis) {
    DeviceApp app(With(kSprings, "//node DOF\n",
                       "//local coordinate\nLC1 new origin (0 0 0) rotation angle (90 0)X-Z inclined\n//node DOF\n"));
    // One system is declared but two are stored, so LC1 has the index 1, which the draft uses
    // below.
    ASSERT_EQ(app.model().coordSystems.size(), 2u);
    SpringDraft draft(*app, RecordOpening::Edit(0));
    EXPECT_TRUE(draft.HasCoordSystems());
    draft.coordSystem = 1;
    draft.direction = SpringDirection::TY;
    draft.offsets[kEnd2] = {0, 0, 0.1F};
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    const SpringRecord& spring = app.model().springs[0];
    EXPECT_TRUE(spring.flags.Has({DeviceFlag::LocalSystem, DeviceFlag::TY, DeviceFlag::EndOffsets}));
    // The 40 bytes are 4 for the number of the coordinate system, 12 for the direction and 24 for
    // the two end offsets.
    EXPECT_EQ(ElementDataLength(spring), 40);
    const DeviceData data = app.model().elementData.Read(spring);
    EXPECT_EQ(data.coordSystem, 1);
    // TY in a local system means its second axis, so the stored vector is axes[1] of LC1 and not
    // the global Y.
    EXPECT_EQ(data.direction, app.model().coordSystems[1].axes[1]);
    const SpringDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_EQ(reopened.coordSystem, 1);
    EXPECT_EQ(reopened.direction, SpringDirection::TY);
}

const std::string kCables = PortalWithDevices("//cable\nA1 N1 N3 N4 N2 U4\nA2 N3 N4 U4\n", "U4 ET1 80000\n");

TEST(CableDraft, TheChainAndItsEntry) {
    DeviceApp app(kCables);
    // The new cable becomes cables[2] and starts from A2. The proposed name is that name without
    // its number, and it is refused until the user completes it.
    CableDraft added(*app, RecordOpening::Add(2, 1));
    EXPECT_EQ(added.name, "A");
    EXPECT_EQ(added.CheckName(), "Invalid cable element name!");
    added.name = "A1";
    EXPECT_EQ(added.CheckName(), "The cable element name is in use already!");
    added.name = "A3";
    added.node1 = "N1";
    added.midNodes = "";
    added.node2 = "N2";
    added.changed = true;
    ASSERT_EQ(added.Commit(app.user), CommitResult::Written) << added.message;
    const CableRecord& straight = app.model().cables[2];
    EXPECT_EQ(straight.nodeCount, 2);
    // Each node of the chain takes 16 bytes, 4 for its number and 12 for its coefficients. Two
    // nodes make 32, and the three-node chain below makes 48.
    EXPECT_EQ(ElementDataLength(straight), 32);
    // At each end the coefficients are the unit vector of the segment pointing into the cable: +X
    // at N1 and -X at N2.
    EXPECT_EQ(app.model().elementData.Read(straight).coefficients, (std::vector<Float3>{{1, 0, 0}, {-1, 0, 0}}));
    EXPECT_FLOAT_EQ(straight.length, 6);

    // Four nodes become three: the entry shrinks, and those behind it keep their data.
    CableDraft shorter(*app, RecordOpening::Edit(0));
    EXPECT_EQ(shorter.midNodes, "N3,N4");
    shorter.midNodes = "N3";
    ASSERT_EQ(shorter.Commit(app.user), CommitResult::Unchanged);  // a typed text marks the change in the dialog
    shorter.changed = true;
    ASSERT_EQ(shorter.Commit(app.user), CommitResult::Written) << shorter.message;
    EXPECT_EQ(ElementDataLength(app.model().cables[0]), 48);
    // The chain is now N1, N3, N2. The first segment is 4 high, and the second spans 6 in X and 4
    // in Z, so it is the root of 36 + 16 = 52, or about 7.21. The length is about 11.21.
    EXPECT_FLOAT_EQ(app.model().cables[0].length, 4 + std::sqrt(52.0F));
    const auto n = [&](std::string_view name) { return *ParseNodeName(app.model(), name); };
    EXPECT_EQ(app.model().elementData.Read(app.model().cables[1]).nodes, (std::vector{n("N3"), n("N4")}));
    EXPECT_EQ(app.model().elementData.Read(app.model().cables[2]).nodes, (std::vector{n("N1"), n("N2")}));
}

TEST(CableDraft, Findings) {
    DeviceApp app(kCables);
    struct Case {
        std::string_view mids;
        std::string_view finding;
    };
    // N9 is not a node of the model. In the second case N3 follows itself, which would give a
    // segment of length 0. Both findings are fatal, so Yes discards the edit.
    for (const Case& c : {Case{"N3,N9", "\ninvalid/undefined node!"}, Case{"N3,N3", "\nzero size of cable segment!"}}) {
        CableDraft draft(*app, RecordOpening::Edit(0));
        draft.midNodes = c.mids;
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);
        EXPECT_EQ(app.user.texts.back(),
                  "The cable data is found:" + std::string(c.finding) + "\n" + std::string(ui::kDiscardQuestion));
    }
    // 98 mid nodes fill the chain.
    CableDraft draft(*app, RecordOpening::Edit(0));
    draft.midNodes = "N3";
    // One node is there already and the loop adds 96, which makes 97, so one more fits. The 98th
    // fills the chain, since the two end nodes bring it to 100. N3 and N4 alternate so that no
    // segment has zero length and the count is what gets reported.
    for (int k = 1; k < 97; ++k) draft.AddMidNode(k % 2 == 0 ? "N3" : "N4");
    EXPECT_TRUE(draft.MayAddMidNode());
    draft.AddMidNode("N4");
    EXPECT_FALSE(draft.MayAddMidNode());
    // Typing into the text goes past MayAddMidNode, so Commit has to count for itself: 99 mid
    // nodes and two ends are 101.
    draft.midNodes += ",N3";
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("\ntoo many nodes!\n"));
}

// The HD learns what it serves from the cable that is stored, and from none that the user discards or goes back to.
TEST(CableDraft, AnHdIsStampedOnlyWithACableThatIsStored) {
    DeviceApp app(kCables);
    HdRecord& hd = app.model().hdTable.At(app.Hd("U4"));
    // The cables of the source already use U4, so the component is cleared by hand to make a stamp
    // by Commit visible.
    hd.hdComponent = 0;
    for (const ui::Answer answer : {ui::Answer::Yes, ui::Answer::No}) {
        CableDraft draft(*app, RecordOpening::Edit(0));
        draft.midNodes = "N3,N9";
        draft.changed = true;
        app.user.answers = {answer};
        // Yes gives Unchanged and No gives Stay, so the check is merely that nothing was written.
        EXPECT_NE(draft.Commit(app.user), CommitResult::Written);
        EXPECT_EQ(hd.hdComponent, 0) << (answer == ui::Answer::Yes ? "discarded" : "back to editing");
    }
    CableDraft draft(*app, RecordOpening::Edit(0));
    // No field differs, but the mark alone makes Commit write the record, and with it the stamp.
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    EXPECT_NE(hd.hdComponent, 0);
}

TEST(CableDraft, AnEditKeepsTheInputsThatTheDialogDoesNotShow) {
    DeviceApp app(With(kCables, "A2 N3 N4 U4", "A2 N3 N4 U4 Ce=0.02 /g"));
    ASSERT_TRUE(app.model().cables[1].flags.Has(CableFlag::OptionG));
    CableDraft draft(*app, RecordOpening::Edit(1));
    // Unlike a typed text, this switch needs no changed mark: Commit writes the draft although the
    // mark was not set.
    draft.output = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    // The reference is read again after the second commit below, so the test relies on an edit
    // rewriting the record in place.
    const CableRecord& cable = app.model().cables[1];
    EXPECT_TRUE(cable.flags.Has(CableFlag::OptionG));
    EXPECT_FLOAT_EQ(cable.dampingCoeff, 0.02F);
    // A damping factor takes the place of the coefficient.
    CableDraft damped(*app, RecordOpening::Edit(1));
    damped.dampingRatio = 0.03F;
    damped.changed = true;
    ASSERT_EQ(damped.Commit(app.user), CommitResult::Written);
    // The record holds a damping factor or a coefficient, not both, so the 0.02 from the file
    // gives way to the new factor. The option is not part of that choice and stays.
    EXPECT_EQ(cable.dampingCoeff, 0);
    EXPECT_TRUE(cable.flags.Has(CableFlag::OptionG));
}

/// A grid whose node names have the most characters that a node name may have.
constexpr std::string_view kLongNames = R"(Unit system: kN m sec
//analysis control data
static analysis automatic loading
master displacement TX at node XAXIS01 YAXIS01 LEVEL2F
//Static event
destination load 1 increment 0.25
//floor
LEVEL2F Z=3
LEVEL1F Z=0
//frame
XAXIS01 0
XAXIS02 6
YAXIS01 0
//node DOF
default node DOFs: 6DOF
node XAXIS01~XAXIS02 YAXIS01 LEVEL1F prescribed 6DOF
//node location
XAXIS01~XAXIS02 YAXIS01 LEVEL1F~LEVEL2F
//beam
XAXIS01~XAXIS02 YAXIS01 LEVEL2F LU1 RU1
//HD
U1 ET1 80000
U2 ET1 80000
//
)";

TEST(CableDraft, AChainOfLongNamesIsShownWhole) {
    DeviceApp app{std::string(kLongNames)};
    // There is no cable to start from, so no HD is proposed and one has to be chosen.
    CableDraft added(*app, RecordOpening::Add(0, std::nullopt));
    EXPECT_EQ(added.hd.row, -1);
    Choose(added.hd, "U2");
    std::array<std::string, 2> names;
    for (std::int32_t node = 0; node < 2; ++node) names[node] = NodeName(app.model(), node);
    // Three parts of 7 characters and the 2 characters between them make 23.
    ASSERT_EQ(names[0].size(), 23u) << names[0];
    added.name = "A1";
    added.node1 = names[1];
    // The chain starts with names[1], the loop goes on with names[0] and ends with names[1], and
    // names[0] closes it. Neighbours therefore always differ and no segment has zero length. With
    // both ends this makes 98 + 2 = 100 nodes, the most a cable may have.
    for (int k = 0; k < 98; ++k) added.AddMidNode(names[k % 2]);
    added.node2 = names[0];
    added.changed = true;
    ASSERT_EQ(added.Commit(app.user), CommitResult::Written) << added.message << app.user.texts.back();
    ASSERT_EQ(app.model().cables[0].nodeCount, 100);

    CableDraft edited(*app, RecordOpening::Edit(0));
    // 98 names of 23 characters and 97 commas make 2351 characters. The damping edit below reads
    // this whole text back into nodes, so a text cut short would lose some of them or leave a name
    // that is not a node.
    EXPECT_GT(edited.midNodes.size(), 2047u);
    edited.dampingRatio = 0.02F;
    edited.changed = true;
    ASSERT_EQ(edited.Commit(app.user), CommitResult::Written) << edited.message;
    EXPECT_EQ(app.model().cables[0].nodeCount, 100);
}

std::string ToggleModel() {
    std::ifstream file(test::SourcePath("tests/verification/models/toggle_damper/toggle_damper.DAT"));
    std::ostringstream text;
    text << file.rdbuf();
    // The added U7 and U8 are there for the tests to choose as the HD of a spring and of an inner
    // link.
    return With(text.str(), "U9 EL1 1e9\n", "U9 EL1 1e9\nU7 EL1 300\nU8 EL1 4000\n");
}

TEST(ToggleDraft, OpensAndKeepsWhatItShows) {
    DeviceApp app(ToggleModel());
    ToggleDraft draft(*app, RecordOpening::Edit(0));
    EXPECT_EQ(draft.nodes, (std::array<std::string, 3>{"N1", "N2", "N3"}));
    EXPECT_EQ(draft.damper, ToggleDamper::Dashpot);
    EXPECT_EQ(draft.damperHd, "U5");
    EXPECT_EQ(draft.axialHd, "U6");
    EXPECT_FLOAT_EQ(draft.armLength, 2.6F);
    EXPECT_TRUE(draft.noNonlinearity);
    EXPECT_FALSE(draft.innerLink);
    EXPECT_EQ(draft.UnitText(), "(Unit: kN, m)");
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);

    // Commit writes here although changed was not set, so it notices this edit by itself.
    draft.arched = true;
    draft.springHd = "U7";  // a dashpot has no spring
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    const ToggleRecord& toggle = app.model().toggles[0];
    EXPECT_EQ(toggle.spring.hd, kNoHd);
    EXPECT_TRUE(toggle.flags.Has(ToggleFlag::Arched));
    EXPECT_FALSE(toggle.flags.Has(ToggleFlag::Faulty));
    EXPECT_TRUE(ToggleDraft(*app, RecordOpening::Edit(0)).arched);

    ToggleDraft added(*app, RecordOpening::Add(1, 0));
    EXPECT_EQ(added.name, "T");
    EXPECT_EQ(added.CheckName(), "Invalid element name!");
    added.name = "T1";
    EXPECT_EQ(added.CheckName(), "The name is in use already!");
}

TEST(ToggleDraft, Findings) {
    DeviceApp app(ToggleModel());
    struct Case {
        std::function<void(ToggleDraft&)> edit;
        std::string lines;
        bool fatal;
    };
    // The fatal column decides which question is asked. HDs reported as invalid, S1 and U1, are
    // fatal, while U4, reported as undefined, may be kept under its name. An inner link of 0.05
    // needs an HD of its own, but one of 0 counts as none and has no finding.
    const std::vector<Case> cases{
        {[](ToggleDraft& d) { d.innerLink = 0.05F; }, "\nHD is required!", false},
        {[](ToggleDraft& d) { d.innerLink = 0.0F; }, "", false},
        {[](ToggleDraft& d) { d.armLength = 0; }, "\nimproper node location!", true},
        {[](ToggleDraft& d) { d.armLength = 1; }, "\nimproper node location!", true},  // 2 arms < 4 apart
        {[](ToggleDraft& d) { d.nodes[2].clear(); }, "\ninvalid/undefined node!", true},
        {[](ToggleDraft& d) { d.axialHd = "S1"; }, "\ninvalid HD!", true},
        {[](ToggleDraft& d) { d.axialHd = "U4"; }, "\ninvalid/undefined HD name!", false},
        {[](ToggleDraft& d) { d.damperHd = "U1"; }, "\ninvalid HD!", true},  // a column's bending HD
    };
    for (const Case& c : cases) {
        ToggleDraft draft(*app, RecordOpening::Edit(0));
        c.edit(draft);
        draft.changed = true;
        // The texts of the case before are removed, so that an empty list proves that no question
        // was asked.
        app.user.texts.clear();
        // No means Stay for both questions, so the cases with findings leave the toggle as it is
        // for the next one. The case without a finding is written.
        app.user.answers = {ui::Answer::No};
        const CommitResult result = draft.Commit(app.user);
        if (c.lines.empty()) {
            EXPECT_EQ(result, CommitResult::Written);
            EXPECT_TRUE(app.user.texts.empty());
            continue;
        }
        EXPECT_EQ(result, CommitResult::Stay) << c.lines;
        ASSERT_FALSE(app.user.texts.empty()) << c.lines;
        EXPECT_EQ(app.user.texts.back(), "The toggle data is found:" + c.lines + "\n" +
                                             std::string(c.fatal ? ui::kDiscardQuestion : ui::kKeepQuestion));
    }
    // A flexural HD goes with an inner link, and a kept finding marks the toggle.
    ToggleDraft linked(*app, RecordOpening::Edit(0));
    linked.innerLink = 0.05F;
    linked.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(linked.Commit(app.user), CommitResult::Written);
    EXPECT_TRUE(app.model().toggles[0].flags.Has(ToggleFlag::Faulty));
    // The draft opens with the inner link of 0.05 that was just stored, so naming U8 removes the
    // finding. It is stored as the joint's HD and stamped with the bending component, as it was
    // declared without a use.
    ToggleDraft flexural(*app, RecordOpening::Edit(0));
    flexural.flexuralHd = "U8";
    flexural.changed = true;
    ASSERT_EQ(flexural.Commit(app.user), CommitResult::Written);
    EXPECT_EQ(app.model().toggles[0].joint.hd, app.Hd("U8"));
    EXPECT_EQ(app.model().hdTable.At(app.Hd("U8")).hdComponent, Flags(HdComponent::BendingXz).ToWord());
}

// A toggle kept with an HD name that names no HD keeps that name, as a beam does: the file names it as typed, so KV1
// leaves the toggle out rather than take it without its damper, and the dialog shows it again after reopening.
TEST(ToggleDraft, AnUndeclaredHdKeptByTheUserStaysInTheFileAndKeepsTheToggleOut) {
    DeviceApp app(ToggleModel());
    // A name that KV1 would not read as one cannot be kept: the file would give the toggle no damper at all.
    for (const std::string typed : {"U 99", "Ux9"}) {
        ToggleDraft draft(*app, RecordOpening::Edit(0));
        draft.damperHd = typed;
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged) << typed;
        EXPECT_THAT(app.user.texts.back(),
                    HasSubstr("\ninvalid/undefined HD name!\n" + std::string(ui::kDiscardQuestion)));
    }
    // This has to be checked before the next commit, which does write the model.
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));

    ToggleDraft draft(*app, RecordOpening::Edit(0));
    // A Maxwell unit has a dashpot and a spring, so both names are used. The file puts them into
    // one group, the dashpot first: C(U99 U98-a).
    draft.damper = ToggleDamper::Maxwell;
    draft.damperHd = "U99";
    draft.springHd = "U98-a";
    draft.axialHd = "U97";
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    EXPECT_TRUE(app.model().toggles[0].flags.Has(ToggleFlag::Faulty));
    // The undeclared names are shown again and compare equal to what is stored, so opening and
    // closing the dialog changes nothing.
    EXPECT_EQ(ToggleDraft(*app, RecordOpening::Edit(0)).Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(WrittenSource(*app), HasSubstr("\nT1 N1 N2 N3 C(U99 U98-a) A(U97)"));

    // This is the reply to the file dialog. WrittenSource has just written that file, so
    // OnFileOpen now reads the kept toggle back and replaces the model.
    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    EXPECT_THAT(app.Log(), HasSubstr("326 Error!! U99: undeclared HD referred by"));
    // The toggle is left out of the analysis but not out of the model. It stays as a faulty
    // record, so the user can still open and mend it.
    ASSERT_EQ(app.model().toggles.size(), 1U);
    EXPECT_TRUE(app.model().toggles[0].flags.Has(ToggleFlag::Faulty));
    ToggleDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_EQ(reopened.damper, ToggleDamper::Maxwell);
    EXPECT_EQ(reopened.damperHd, "U99");
    EXPECT_EQ(reopened.springHd, "U98-a");
    EXPECT_EQ(reopened.axialHd, "U97");
    EXPECT_EQ(reopened.Commit(app.user), CommitResult::Unchanged);
    // Mended, the toggle takes its HDs and the names typed for none are gone.
    reopened.damper = ToggleDamper::Dashpot;
    reopened.damperHd = "U5";
    reopened.axialHd = "U6";
    reopened.changed = true;
    ASSERT_EQ(reopened.Commit(app.user), CommitResult::Written) << reopened.message;
    EXPECT_FALSE(app.model().toggles[0].flags.Has(ToggleFlag::Faulty));
    EXPECT_THAT(WrittenSource(*app), HasSubstr("\nT1 N1 N2 N3 C(U5) A(U6)"));
}

// A toggle kept without an HD of its damper is read back as the unit chosen, and KV1 leaves it out until it is given.
// A Maxwell unit's two HDs share one group of the file, which cannot name either alone: KV1 would read a plain dashpot,
// so such a toggle is not kept.
TEST(ToggleDraft, AVoigtUnitKeptWithoutAnHdStaysOneAndAMaxwellUnitIsNotKeptSo) {
    struct Case {
        ToggleDamper damper;
        std::string springHd;
        std::string damperHd;
        bool kept;
    };
    // Either HD may be missing from a Voigt unit, and the file can still tell which one. For a
    // Maxwell unit both gaps are fatal.
    for (const Case& c : {Case{ToggleDamper::Voigt, "", "U5", true}, Case{ToggleDamper::Voigt, "U7", "", true},
                          Case{ToggleDamper::Maxwell, "", "U5", false}, Case{ToggleDamper::Maxwell, "U7", "", false}}) {
        const std::string what =
            (c.damper == ToggleDamper::Voigt ? "Voigt, spring '" : "Maxwell, spring '") + c.springHd + "'";
        // Each case opens the model anew, because a kept T2 would otherwise still be there and its
        // name would be taken in the next case.
        DeviceApp app(ToggleModel());
        ToggleDraft draft(*app, RecordOpening::Add(1, 0));
        draft.name = "T2";
        draft.damper = c.damper;
        draft.springHd = c.springHd;
        draft.damperHd = c.damperHd;
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        const CommitResult result = draft.Commit(app.user);
        ASSERT_FALSE(app.user.texts.empty()) << what;
        EXPECT_THAT(app.user.texts.back(),
                    HasSubstr("\nHD is required!\n" + std::string(c.kept ? ui::kKeepQuestion : ui::kDiscardQuestion)))
            << what;
        if (!c.kept) {
            EXPECT_EQ(result, CommitResult::Unchanged) << what;
            EXPECT_EQ(app.model().toggles.size(), 1U) << what;
            continue;
        }
        ASSERT_EQ(result, CommitResult::Written) << what;
        // Called for the file it writes, which is opened next; the returned text is not needed.
        WrittenSource(*app);
        app.user.files = {app->projectPath + std::string(kSourceExtension)};
        OnFileOpen(*app);
        EXPECT_THAT(app.Log(), HasSubstr("155 Error!! toggle: HD name is required")) << what;
        ASSERT_EQ(app.model().toggles.size(), 2U) << what;
        EXPECT_TRUE(app.model().toggles[1].flags.Has(ToggleFlag::Faulty)) << what;
        const ToggleDraft reopened(*app, RecordOpening::Edit(1));
        // The gap must come back on the side where it was left. With the spring missing, U5 is
        // still the damper's HD, and with the damper's missing, U7 is still the spring's.
        EXPECT_EQ(reopened.damper, ToggleDamper::Voigt) << what;
        EXPECT_EQ(reopened.springHd, c.springHd) << what;
        EXPECT_EQ(reopened.damperHd, c.damperHd) << what;
    }
}

}  // namespace
}  // namespace kovra::app
