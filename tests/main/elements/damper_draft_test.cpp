/*
 * Exercises damper editing by opening a draft on a model, changing its fields, committing it with
 * scripted answers and checking the records, header counts and question texts that result. A
 * damper draft opens a whole damper from one of its record numbers, and its commit ends in
 * Written, Unchanged or Stay. A sub-element draft sits on top of a damper draft: it applies its
 * list rows to that draft's entries, and the model sees them when the damper draft itself is
 * committed. Code that assigns draft fields directly has to follow up as the dialog would, with
 * Reflag after a change of type, Edited after a change of list rows, and the changed mark before a
 * commit that should write.
 */
#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/app/source_files.h"
#include "main/elements/damper_draft.h"
#include "main/elements/damper_sub_elements.h"
#include "main/model/gravity.h"
#include "main/model/model_edits.h"
#include "main_support/area_round_trip.h"
#include "main_support/damper_portal_source.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"

namespace kovra::app {
namespace {

using kv1::test::With;
using test::TestApp;
using ::testing::HasSubstr;
using ::testing::Not;
using ui::CommitResult;
using enum DeviceFlag;

// A Voigt damper, a composite one of an outer spring and three branches, a multi-direction one of two sub-dampers
// and a mass damper at one node.
const std::string& kDampers = test::kDamperPortal;

// The tests address records by number, so they depend on the order in the source: record 0 is the
// Voigt damper, 1 to 4 are the composite head and its three branches, 5 and 6 the multi-direction
// damper, whose head also holds the first sub-damper, and 7 the mass damper. Adding a damper to
// the source shifts these numbers and the expected counts.
struct DamperApp : TestApp {
    DamperApp() {
        // The log is checked with EXPECT because a constructor cannot hold an ASSERT, which
        // returns from its function. The text "rror" matches both "Error" and "error".
        Open("Dampers", kDampers);
        EXPECT_THAT(Log(), Not(HasSubstr("rror"))) << Log();
    }
    // Returns a reference to the live model, so a test can prepare it, as with the gravity, and
    // sees the effect of a commit at once.
    Model& model() { return (**this).store.model; }
    // Sub-elements and records refer to an HD by its offset in the table, while the draft's
    // springHd and dashpotHd hold names as text. This turns the one into the other for
    // comparisons.
    std::int32_t Hd(std::string_view name) { return HdOffsetByName(model().hdTable, name); }
    /// A multi-direction damper of one sub-damper, a dashpot at `angle`, from node 1 to node 4.
    CommitResult AddMultiDirection(float angle, std::string_view name) {
        // The position is the present record count, so the new damper lands behind the others and
        // callers find it with dampers.back().
        DamperDraft draft(**this, RecordOpening::Add(static_cast<std::int32_t>(model().dampers.size()), 0));
        draft.name = name;
        draft.type = DamperType::MultiDirection;
        draft.nodes = {"N1", "N4"};
        draft.subElements = {{.dashpot = Hd("U5"), .angle = angle}};
        draft.changed = true;
        return draft.Commit(user);
    }
};

// The check box means rotation for a multi-direction damper and the minus side for any other, which makes a damper
// of one node: another type clears it, either way, and the damper keeps both its nodes.
TEST(DamperDraft, TheCheckOfOneTypeIsNotTakenIntoAnother) {
    DamperApp app;
    // Record 6 is the second record of the multi-direction damper, yet the draft opens the whole
    // damper. The commit therefore writes to its head, record 5, which is read below.
    DamperDraft multi(*app, RecordOpening::Edit(6));
    ASSERT_TRUE(multi.checked);
    multi.type = DamperType::Dashpot;
    // Reflag is what reacts to the new type: it clears the check box and the flags derived from
    // it. Without the call the old rotation check would be read as the minus side of a dashpot.
    multi.Reflag();
    EXPECT_FALSE(multi.checked);
    EXPECT_FALSE(multi.Has(Reversed));
    multi.changed = true;
    app.user.answers = {ui::Answer::Yes};  // to keep a dashpot without its HD
    ASSERT_EQ(multi.Commit(app.user), CommitResult::Written) << app.LastQuestion();
    const DamperRecord& dashpot = app.model().dampers.at(5);
    EXPECT_FALSE(dashpot.flags.HasAny({OneNode, Reversed}));
    EXPECT_NE(dashpot.nodes[0], dashpot.nodes[1]);

    DamperDraft voigt(*app, RecordOpening::Edit(0));
    voigt.checked = true;
    voigt.Reflag();
    EXPECT_TRUE(voigt.Has(Reversed)) << "a click of the same type keeps the box";
    voigt.type = DamperType::MultiDirection;
    // Same path as above in the other direction: a checked minus side must not turn into a
    // rotation flag.
    voigt.Reflag();
    EXPECT_FALSE(voigt.Has(WithRotation));
}

TEST(DamperDraft, OpensEachTypeAsStoredAndAnUntouchedOkWritesNothing) {
    DamperApp app;
    const Model& model = app.model();
    ASSERT_EQ(model.dampers.size(), 1U + 4U + 2U + 1U);
    struct Case {
        std::int32_t record;
        DamperType type;
        std::size_t subElements;
        std::string caption;
    };
    // Captions count dampers, not records. Record 3 is the second branch of the group at 1 to 4,
    // so it opens the second damper with all three branches, and record 7 belongs to the fourth.
    for (const Case& c : {Case{0, DamperType::Voigt, 0, "KOVRA - Damping Element Data 1"},
                          Case{3, DamperType::Composite, 3, "KOVRA - Damping Element Data 2"},
                          Case{6, DamperType::MultiDirection, 2, "KOVRA - Damping Element Data 3"},
                          Case{7, DamperType::Mass, 0, "KOVRA - Damping Element Data 4"}}) {
        DamperDraft draft(*app, RecordOpening::Edit(c.record));
        EXPECT_EQ(draft.type, c.type) << c.record;
        EXPECT_EQ(draft.subElements.size(), c.subElements) << c.record;
        EXPECT_EQ(draft.Caption(), c.caption);
        // An untouched draft has to report Unchanged for each type. A field that opened
        // differently from how it is stored could otherwise alter the data of a user who only
        // looked.
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged) << c.record;
    }
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));

    DamperDraft composite(*app, RecordOpening::Edit(2));
    EXPECT_EQ(composite.springHd, "U3");
    // "Composite" here and "MDD" below stand in the dashpot field in place of an HD name, because
    // the HDs of these types sit in the sub-elements.
    EXPECT_EQ(composite.dashpotHd, "Composite");
    // The kind tells which offsets count: an empty kind is a dashpot, SpringType a spring, and
    // Maxwell a spring and a dashpot in series. The third entry is positional, in the order kind,
    // spring, dashpot.
    const std::vector<DamperSubElement> branches{
        {.dashpot = app.Hd("U5")}, {.kind = SpringType, .spring = app.Hd("U4")}, {Maxwell, app.Hd("U4"), app.Hd("U5")}};
    EXPECT_EQ(composite.subElements, branches);
    DamperDraft multi(*app, RecordOpening::Edit(6));
    EXPECT_EQ(multi.dashpotHd, "MDD");
    EXPECT_TRUE(multi.checked);
    EXPECT_EQ(multi.CheckText(), "Including rotation effect");
    EXPECT_FLOAT_EQ(multi.subElements[1].angle, 30);
    DamperDraft mass(*app, RecordOpening::Edit(7));
    EXPECT_FLOAT_EQ(mass.mass, 2.5F);
    // A mass damper sits at one node, so the text of its second end stays empty.
    EXPECT_TRUE(mass.checked == false && mass.nodes[kEnd2].empty());
}

TEST(DamperDraft, TheRecordGroupGrowsAndShrinksWithItsSubElements) {
    DamperApp app;
    Model& model = app.model();
    // The Voigt damper becomes a composite one of three branches: three records more.
    DamperDraft voigt(*app, RecordOpening::Edit(0));
    voigt.type = DamperType::Composite;
    voigt.Reflag();
    // In a composite damper this field is the outer spring, in series with the branches. The Voigt
    // damper brings a spring of its own, which would be taken for the outer one if it were left
    // here.
    voigt.springHd.clear();
    voigt.subElements = {{.dashpot = app.Hd("U5")},
                         {.kind = SpringType, .spring = app.Hd("U4")},
                         {.kind = SpringType, .spring = app.Hd("U3")}};
    voigt.changed = true;
    ASSERT_EQ(voigt.Commit(app.user), CommitResult::Written) << voigt.message;
    // One record becomes a head and three branches, so 8 records grow to 11 while the number of
    // dampers stays 4. The header keeps both counts and both have to match.
    ASSERT_EQ(model.dampers.size(), 11U);
    EXPECT_EQ(model.header.memberCounts.damperRecords, 11);
    EXPECT_EQ(model.header.memberCounts.dampers, 4);
    EXPECT_EQ(model.dampers[0].Type(), DamperType::Composite);
    EXPECT_EQ(model.dampers[0].SubCount(), 3);
    // The part flags of the head come from the branches here, as there is no outer spring: U5
    // gives the dashpot part, U4 and U3 the spring part.
    EXPECT_TRUE(model.dampers[0].flags.Has({HasDashpotPart, HasSpringPart}));
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(model.dampers[k].IsSubElement()) << k;
    EXPECT_EQ(model.dampers[3].spring.hd, app.Hd("U3"));
    // The groups behind the grown one move by three records: the head of D2 goes from 1 to 4, and
    // its own branches follow it.
    EXPECT_EQ(model.dampers[4].name.View(), "D2");

    // The multi-direction damper of two records becomes a dashpot: one record less, and its entry goes.
    const std::int32_t dataLength = model.elementData.Length();
    // After the shift by three the multi-direction damper lies at 8 and 9 instead of 5 and 6.
    DamperDraft multi(*app, RecordOpening::Edit(9));  // its second record
    ASSERT_EQ(multi.type, DamperType::MultiDirection);
    multi.type = DamperType::Dashpot;
    multi.direction = DamperDirection::TX;
    multi.Reflag();
    // The text "MDD" names no HD, so leaving the type must empty the field. Otherwise the commit
    // would look for an HD of that name.
    EXPECT_TRUE(multi.dashpotHd.empty());
    multi.dashpotHd = "U5";
    multi.changed = true;
    ASSERT_EQ(multi.Commit(app.user), CommitResult::Written) << multi.message;
    ASSERT_EQ(model.dampers.size(), 10U);
    EXPECT_EQ(model.header.memberCounts.damperRecords, 10);
    EXPECT_EQ(model.dampers[8].Type(), DamperType::Dashpot);
    EXPECT_EQ(model.dampers[8].name.View(), "D3");
    EXPECT_EQ(model.dampers[8].flags.Dofs(), DofSet(Dof::TX));
    EXPECT_LT(model.elementData.Length(), dataLength);
    // Closing the gap brings D4 down from record 10 to 9.
    EXPECT_EQ(model.dampers[9].name.View(), "D4");
}

// Inserting before a sub-element record inserts before its damper; the new damper starts from that one, unnamed.
TEST(DamperDraft, AnInsertedDamperGoesBeforeTheWholeGroup) {
    DamperApp app;
    // Record 3 is a branch of D2, whose group starts at record 1. Inserting at 3 itself would
    // split the group.
    DamperDraft draft(*app, RecordOpening::Insert(3));
    EXPECT_EQ(draft.Caption(), "KOVRA - New Damping Element Data to Insert before 2");
    EXPECT_EQ(draft.type, DamperType::Composite);
    EXPECT_TRUE(draft.name.empty());
    // The name is checked before the draft asks whether anything changed: an empty or duplicate
    // name gives Stay even though the changed mark is still off. These refusals come as a message
    // in the draft, not as a question to the user.
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Stay);
    EXPECT_EQ(draft.message, "Element name is required!");
    draft.name = "D2";
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Stay);
    EXPECT_EQ(draft.message, "The element name is in use already!");
    draft.name = "D5";
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);  // nothing was typed yet: nothing is inserted
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    const Model& model = app.model();
    // The new damper copies the head and three branches of D2, so 8 records become 12: D5 takes 1
    // to 4 and D2 moves to 5.
    ASSERT_EQ(model.dampers.size(), 12U);
    EXPECT_EQ(model.dampers[1].name.View(), "D5");
    EXPECT_EQ(model.dampers[1].RecordCount(), 4);
    EXPECT_TRUE(model.dampers[4].IsSubElement());
    EXPECT_EQ(model.dampers[5].name.View(), "D2");
    EXPECT_EQ(model.header.memberCounts.dampers, 5);
}

// Runs the commit on record 0 with different sets of parts and checks that a composite damper is
// stored as a simpler type wherever one describes the same arrangement.
TEST(DamperDraft, ACompositeDamperTakesTheSimplestTypeOfItsParts) {
    struct Case {
        bool outer;
        std::vector<Flags<DeviceFlag>> branches;
        DamperType type;
    };
    // An outer spring in series with one dashpot is a Maxwell damper, an outer spring alone is a
    // spring, and a spring beside a dashpot is a Voigt damper. An outer spring with one spring
    // branch matches none of these and stays composite. Note that {{}} is a list of one branch of
    // the empty kind, a dashpot, while {} is no branch.
    for (const Case& c : {Case{true, {{}}, DamperType::Maxwell}, Case{true, {}, DamperType::Spring},
                          Case{false, {SpringType, {}}, DamperType::Voigt}, Case{false, {Maxwell}, DamperType::Maxwell},
                          Case{true, {SpringType}, DamperType::Composite}}) {
        DamperApp app;
        DamperDraft draft(*app, RecordOpening::Edit(0));
        draft.type = DamperType::Composite;
        draft.springHd = c.outer ? "U3" : "";
        draft.subElements.clear();
        for (const Flags<DeviceFlag> kind : c.branches) {
            DamperSubElement entry{.kind = kind};
            if (!kind.Has(SpringType)) entry.dashpot = app.Hd("U5");
            // A Maxwell branch passes this test and the one above, so it gets both HDs; the other
            // kinds get one.
            if (kind.HasAny({SpringType, Maxwell})) entry.spring = app.Hd("U4");
            draft.subElements.push_back(entry);
        }
        draft.changed = true;
        ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
        ASSERT_GE(app.model().dampers.size(), 1U);
        const DamperRecord& head = app.model().dampers[0];
        EXPECT_EQ(head.Type(), c.type) << c.branches.size();
        // The composite case has one branch, hence a head and one more record. The simplified
        // types fit in the head alone.
        EXPECT_EQ(head.RecordCount(), c.type == DamperType::Composite ? 2 : 1);
        if (c.type == DamperType::Maxwell && c.outer) {
            // The spring comes from the outer field and the dashpot from the branch, now joined in
            // one record. In the other Maxwell case both come from the branch, hence the condition
            // on the outer spring.
            EXPECT_EQ(head.spring.hd, app.Hd("U3"));
            EXPECT_EQ(head.dashpot.hd, app.Hd("U5"));
        }
    }
}

// A multi-direction damper of one sub-damper at angle 0 acts along its line, which the angles count from.
TEST(DamperDraft, ASingleSubDamperAtAngleZeroActsAlongTheLine) {
    DamperApp app;
    ASSERT_EQ(app.AddMultiDirection(0, "D8"), CommitResult::Written);
    // An ASSERT, since back() on an empty vector is undefined and an EXPECT would let the test run
    // into it.
    ASSERT_GE(app.model().dampers.size(), 1U);
    const DamperRecord& damper = app.model().dampers.back();
    EXPECT_EQ(damper.Type(), DamperType::Dashpot);
    EXPECT_EQ(damper.dashpot.hd, app.Hd("U5"));
    EXPECT_TRUE(damper.flags.Has(AlongLine));
    EXPECT_EQ(damper.flags.Dofs(), DofSet({Dof::TX, Dof::TZ}));
    // The line from N1 to N4 runs 6 in x and 4 in z, with length sqrt(36 + 16) = sqrt(52). The
    // direction is therefore about (0.832, 0, 0.555), which also explains the translations TX and
    // TZ without TY.
    const Float3 direction = app.model().elementData.Read(damper).direction;
    EXPECT_NEAR(direction[0], 6 / std::sqrt(52.0), 1e-6);
    EXPECT_NEAR(direction[2], 4 / std::sqrt(52.0), 1e-6);

    // At 30 degrees it stays a multi-direction damper of one record.
    ASSERT_EQ(app.AddMultiDirection(30, "D9"), CommitResult::Written);
    EXPECT_EQ(app.model().dampers.back().Type(), DamperType::MultiDirection);
    EXPECT_EQ(app.model().dampers.back().RecordCount(), 1);
}

// In a frame model a damper may go unnamed: it takes the number that KV1 gives it. A TN damper that lies level in a
// rigid floor cannot deform, which OK asks about.
TEST(DamperDraft, AnUnnamedDamperOfAFrameModelAndOneThatCannotDeform) {
    TestApp app;
    // The two damper lines carry no names, so these dampers get their numbers, 1 and 2, from their
    // order.
    app.Open("Grid", With(kv1::test::kGridBuilding, "//HD\n",
                          "//damper\nX1 Y1 2F-3F TX U4\nX2 Y1 2F-3F TX U4\n//HD\nU4 EL1 100\n"));
    const Model& model = app->store.model;
    ASSERT_EQ(model.dampers.size(), 2U) << app.Log();
    // Finds a node by exact comparison of floats, which works for whole coordinates such as these.
    // It returns -1 where no node matches.
    const auto nodeAt = [&](float x, float y, float z) {
        for (std::int32_t k = 0; k < std::ssize(model.nodes); ++k) {
            if (model.nodes[k].position == std::array<float, 3>{x, y, z}) return k;
        }
        return -1;
    };
    DamperDraft draft(*app, RecordOpening::Add(2, 0));
    EXPECT_TRUE(draft.name.empty());
    // Both nodes have z = 3, so the line between them is level. The draft takes nodes as text,
    // hence the conversion from the index.
    draft.nodes = {draft.NodeText(nodeAt(0, 0, 3)), draft.NodeText(nodeAt(12, 5, 3))};
    draft.direction = DamperDirection::TN;
    draft.changed = true;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Stay);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("The damper data is found:\nElement no deformation!"));
    EXPECT_THAT(app.user.texts.back(), HasSubstr("keep the data"));
    // Stay leaves the draft usable: the same draft is committed again with nothing altered but the
    // answer, and is now written.
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    const DamperRecord& added = model.dampers.back();
    // The stored name stays empty and the number is worked out from it separately. Storing "3" as
    // a name would fix it, and the insertion below could not renumber it.
    EXPECT_TRUE(added.name.Empty());
    EXPECT_EQ(added.name.AutomaticNumber(), "3");
    EXPECT_TRUE(added.flags.Has(AlongLine));

    // An unnamed damper inserted before the second takes its number, and those behind it move on by one, as KV1
    // numbers them: no two dampers share a name.
    DamperDraft inserted(*app, RecordOpening::Insert(1));
    inserted.direction = DamperDirection::TY;
    inserted.changed = true;
    ASSERT_EQ(inserted.Commit(app.user), CommitResult::Written) << inserted.message;
    std::vector<std::string> numbers;
    for (const DamperRecord& damper : model.dampers) numbers.emplace_back(damper.name.AutomaticNumber());
    EXPECT_THAT(numbers, ::testing::ElementsAre("1", "2", "3", "4"));
}

TEST(DamperDraft, ADamperFromANodeToItselfIsRefused) {
    DamperApp app;
    DamperDraft draft(*app, RecordOpening::Edit(0));
    draft.nodes[1] = draft.nodes[0];
    draft.changed = true;
    // Yes does not keep the data here, unlike in the questions that offer to keep it: the commit
    // ends as Unchanged and the record retains its two different nodes.
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.user.texts.back(), ::testing::StartsWith("The damper data is found:\ninvalid element-end node!"));
    ASSERT_GE(app.model().dampers.size(), 1U);
    EXPECT_NE(app.model().dampers[0].nodes[0], app.model().dampers[0].nodes[1]);
}

// A weight is a mass by the model's gravity, and by the default one in a new model that has none yet.
TEST(DamperDraft, AWeightIsAMassByTheEffectiveGravity) {
    // A gravity of 0 stands for a model that has none yet. The weight is divided by it, so the
    // default for the model's units has to step in.
    for (const float gravity : {0.0F, 10.0F}) {
        DamperApp app;
        app.model().header.gravity = gravity;
        const float g = gravity != 0 ? gravity : DefaultGravity(app.model().header.Units());
        DamperDraft draft(*app, RecordOpening::Edit(7));
        draft.asWeight = true;
        // The sign is dropped on the way to the record. With a gravity of 10 the input -49 is
        // stored as a mass of 4.9, opens again as 4.9 * 10 = 49 and is saved as W=49.
        draft.mass = -49;
        draft.Reflag();
        ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
        ASSERT_GE(app.model().dampers.size(), 8U);
        const DamperRecord& damper = app.model().dampers[7];
        // This flag is what remembers the form of the input. The record holds a mass either way,
        // so without it the value could not come back as a weight.
        EXPECT_TRUE(damper.flags.Has(GivenAsWeight));
        EXPECT_FLOAT_EQ(damper.mass, 49 / g) << gravity;
        EXPECT_FLOAT_EQ(DamperDraft(*app, RecordOpening::Edit(7)).mass, 49) << gravity;
        ASSERT_TRUE(SaveSourceData(*app));
        EXPECT_THAT(app.folder.Read("Dampers" + std::string(kSourceExtension)), HasSubstr(" W=49")) << gravity;
    }
}

TEST(DamperDraft, FindingsOfTheTypesAndTheirHds) {
    DamperApp app;
    struct Case {
        DamperType type;
        std::string spring;
        std::string dashpot;
        std::string finding;
    };
    // Each finding starts with a line break and is matched right behind the heading, so it must be
    // the first one reported. The cases cover a Maxwell damper lacking one of its two HDs, an HD
    // unfit as a spring, a name missing from the table and a composite damper without parts.
    for (const Case& c : {Case{DamperType::Maxwell, "U4", "", "\nmissing HD name!"},
                          Case{DamperType::Maxwell, "S4", "U5", "\ninvalid spring HD!"},
                          Case{DamperType::Voigt, "U4", "U77", "\ninvalid/undefined HD name!"},
                          Case{DamperType::Composite, "", "", "\nmissing HD name!"}}) {
        DamperDraft draft(*app, RecordOpening::Edit(0));
        draft.type = c.type;
        draft.springHd = c.spring;
        draft.dashpotHd = c.dashpot;
        // Needed for the composite case, which must reach the commit with neither an outer spring
        // nor a branch.
        draft.subElements.clear();
        draft.changed = true;
        app.user.answers = {ui::Answer::No};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Stay);
        EXPECT_THAT(app.user.texts.back(), HasSubstr("The damper data is found:" + c.finding)) << c.finding;
        EXPECT_THAT(app.user.texts.back(), HasSubstr("The data not accepted!")) << c.finding;
    }
    // A dashpot may go without its HD, which KV1 then leaves out: it is asked about, No returns to the dialog and
    // Yes keeps it. One excluded from the calculation is left out anyway, and asks nothing.
    DamperDraft dashpot(*app, RecordOpening::Edit(0));
    dashpot.type = DamperType::Dashpot;
    dashpot.dashpotHd.clear();
    dashpot.changed = true;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(dashpot.Commit(app.user), CommitResult::Stay);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("The damper data is found:\nmissing HD name!"));
    EXPECT_THAT(app.user.texts.back(), HasSubstr("keep the data"));
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(dashpot.Commit(app.user), CommitResult::Written) << dashpot.message;
    // Written alone would not prove that no question came up, as a Yes leads to the same result.
    // The number of texts before and after settles it.
    const std::size_t questions = app.user.texts.size();
    DamperDraft excluded(*app, RecordOpening::Edit(0));
    excluded.type = DamperType::Dashpot;
    excluded.dashpotHd.clear();
    excluded.excluded = true;
    excluded.changed = true;
    EXPECT_EQ(excluded.Commit(app.user), CommitResult::Written) << excluded.message;
    EXPECT_EQ(app.user.texts.size(), questions) << app.user.texts.back();
    DamperDraft mass(*app, RecordOpening::Edit(7));
    // A mass of zero is a finding the user may override, so Yes writes it, in contrast to the
    // refused cases above.
    mass.mass = 0;
    mass.changed = true;
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(mass.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("\nMass damper requires mass or weight!"));
    EXPECT_THAT(app.user.texts.back(), HasSubstr("keep the data"));
}

// The sub-dampers of a multi-direction damper translate, whatever the dialog's direction: their lists offer the HDs
// of translations, and a new HD is stamped as one.
TEST(DamperSubElementDraft, ASubDamperOffersAndStampsTranslationalHds) {
    DamperApp app;
    Model& model = app.model();
    // Both new HDs are copies of U3, so they differ from a valid spring HD just in name and
    // component: U8 is bound to rotation, U9-a to no component yet.
    const std::int32_t rotational = AddHd(model, [&] {
        HdRecord hd = model.hdTable.At(app.Hd("U3"));
        hd.name.Assign("U8");
        hd.SetComponents(HdComponent::Rotation);
        return hd;
    }());
    const std::int32_t unbound = AddHd(model, [&] {
        HdRecord hd = model.hdTable.At(app.Hd("U3"));
        hd.name.Assign("U9-a");
        hd.hdComponent = 0;
        return hd;
    }());
    DamperDraft damper(*app, RecordOpening::Edit(5));
    ASSERT_EQ(damper.type, DamperType::MultiDirection);
    damper.Reflag();
    DamperSubElementDraft draft(damper);
    // List entries are compared through HdNameOfEntry, not as whole strings, because an entry need
    // not be the bare name. The lists hold U9-a since an unbound HD can still become
    // translational.
    const auto lists = [](const HdChoice& choice, std::string_view name) {
        return std::ranges::any_of(choice.list.entries,
                                   [&](const std::string& entry) { return HdNameOfEntry(entry) == name; });
    };
    EXPECT_TRUE(lists(draft.springs, "U4"));
    EXPECT_TRUE(lists(draft.springs, "U9-a"));
    EXPECT_FALSE(lists(draft.springs, "U8"));
    ASSERT_FALSE(draft.springs.list.entries.empty());
    EXPECT_EQ(draft.springs.list.entries.back(), "No spring");
    // Line counts from 0 and its text from 1. C marks a dashpot and S a spring, and the angle of a
    // sub-damper follows in degrees.
    EXPECT_EQ(draft.Line(1), "Sub-2 C(U5) 30.0");

    // The second sub-damper becomes a spring of the unbound HD at 45 degrees.
    ASSERT_TRUE(draft.Select(1));
    for (int row = 0; row < std::ssize(draft.springs.list.entries); ++row) {
        if (HdNameOfEntry(draft.springs.list.entries[row]) == "U9-a") draft.springs.row = row;
    }
    // The last row of each list stands for no HD, so size minus one selects it however many HDs
    // are listed.
    draft.dashpots.row = static_cast<int>(draft.dashpots.list.entries.size()) - 1;  // "No dashpot"
    draft.angle = 45;
    draft.Edited();
    ASSERT_TRUE(draft.Close()) << draft.message;
    // Close has put the entry into the damper draft, with kNoHd for the part left out. The records
    // of the model follow with the commit below.
    EXPECT_EQ(damper.subElements[1], (DamperSubElement{SpringType, unbound, kNoHd, 45}));
    EXPECT_TRUE(damper.changed);
    ASSERT_EQ(damper.Commit(app.user), CommitResult::Written) << damper.message;
    // Once the commit has used the unbound HD in a sub-damper it counts as translational. The HD
    // for rotation, which was not chosen, must keep its component.
    EXPECT_EQ(model.hdTable.At(unbound).Components(), HdComponent::Translation);
    EXPECT_EQ(model.hdTable.At(rotational).Components(), HdComponent::Rotation);
    ASSERT_GE(model.dampers.size(), 7U);
    // The head at record 5 holds the first sub-damper, so the second one is record 6.
    EXPECT_EQ(model.dampers[6].spring.hd, unbound);
    EXPECT_TRUE(model.dampers[6].flags.Has(SpringType));
}

TEST(DamperSubElementDraft, AppliesBeforeEveryMoveAndKeepsToNineEntries) {
    DamperApp app;
    DamperDraft damper(*app, RecordOpening::Edit(1));
    ASSERT_EQ(damper.type, DamperType::Composite);
    DamperSubElementDraft draft(damper);
    EXPECT_EQ(draft.ElementText(), "Element: D2");
    EXPECT_TRUE(draft.HasSeriesSpring());
    EXPECT_EQ(draft.Line(2), "Sub-3 S(U4) C(U5)");

    // "No spring" and "No dashpot": the entry cannot be applied, and stays current.
    draft.springs.row = static_cast<int>(draft.springs.list.entries.size()) - 1;
    draft.dashpots.row = static_cast<int>(draft.dashpots.list.entries.size()) - 1;
    draft.Edited();
    // Select applies the current entry before it moves. As that fails, the selection stays at
    // entry 0 and the damper draft is left untouched, so no half-edited entry gets lost or stored.
    EXPECT_FALSE(draft.Select(1));
    EXPECT_EQ(draft.message, "HD is required!");
    EXPECT_EQ(draft.Current(), 0U);
    EXPECT_FALSE(draft.Close());
    EXPECT_FALSE(damper.changed);

    // A dashpot alone then; Add copies the current entry up to nine.
    draft.dashpots.row = 0;
    EXPECT_TRUE(draft.Enter());
    EXPECT_EQ(damper.subElements[0].kind, Flags<DeviceFlag>{});
    // Starts from the three branches already there: k runs from 3 to 8, which makes six additions
    // and nine entries.
    for (int k = 3; k < kMaxDamperSubElements; ++k) ASSERT_TRUE(draft.Add()) << k;
    EXPECT_EQ(draft.Count(), 9U);
    EXPECT_EQ(damper.subElements.back(), damper.subElements.front());
    // A tenth is refused before the lists are applied, whatever they hold.
    draft.dashpots.row = static_cast<int>(draft.dashpots.list.entries.size()) - 1;
    draft.Edited();
    EXPECT_FALSE(draft.Add());
    EXPECT_EQ(draft.message, kNoMoreSubElement);
    // Puts a valid HD back, so that the lists no longer hold the empty choice when Delete is
    // called.
    draft.dashpots.row = 0;
    EXPECT_TRUE(draft.Delete());
    EXPECT_EQ(damper.subElements.size(), 8U);
    EXPECT_TRUE(damper.changed);
}

// A sub-damper's record holds one HD: a spring in series with a dashpot is refused, never stored without its spring.
TEST(DamperSubElementDraft, ASubDamperIsASpringOrADashpot) {
    DamperApp app;
    // A copy by value, not a reference, since it has to keep the state from before the refused
    // commits for the byte comparison at the end.
    const Model before = app.model();
    DamperDraft damper(*app, RecordOpening::Edit(5));
    ASSERT_EQ(damper.type, DamperType::MultiDirection);
    const std::vector<DamperSubElement> entries = damper.subElements;
    DamperSubElementDraft draft(damper);
    // Row 0 in both lists picks a spring and a dashpot at once, which would be a series branch. A
    // composite damper accepts that, a sub-damper does not.
    draft.springs.row = 0;
    draft.dashpots.row = 0;
    draft.Edited();
    EXPECT_FALSE(draft.Enter());
    EXPECT_EQ(draft.message, kOneHdPerSubDamper);
    EXPECT_EQ(damper.subElements, entries);

    // The branches of a composite damper, one a spring and dashpot in series, cannot become its sub-dampers.
    DamperDraft composite(*app, RecordOpening::Edit(1));
    ASSERT_EQ(composite.type, DamperType::Composite);
    // Changing the type keeps the entries, so the Maxwell branch arrives among the sub-dampers
    // without passing the sub-element draft. The commit must therefore check the rule again by
    // itself.
    composite.type = DamperType::MultiDirection;
    composite.Reflag();
    composite.vector = {0, 1, 0};
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(composite.Commit(app.user), CommitResult::Stay);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("\na sub-damper is a spring or a dashpot!"));
    EXPECT_THAT(app.user.texts.back(), HasSubstr("The data not accepted!"));
    EXPECT_EQ(test::ModelBytes(app.model()), test::ModelBytes(before));
}

TEST(DamperSubElementDraft, TheFirstEntryIsMadeOfTheListsAndNeedsAnHd) {
    DamperApp app;
    DamperDraft damper(*app, RecordOpening::Add(static_cast<std::int32_t>(app.model().dampers.size()), 0));
    damper.type = DamperType::Composite;
    damper.subElements.clear();
    DamperSubElementDraft draft(damper);
    // With no entry to copy, Add builds the first one from the lists. They start without an HD, so
    // it fails until rows are chosen.
    EXPECT_FALSE(draft.Add());
    EXPECT_EQ(draft.message, "HD is required!");
    draft.springs.row = 0;
    draft.dashpots.row = 0;
    draft.Edited();
    ASSERT_TRUE(draft.Add()) << draft.message;
    ASSERT_EQ(damper.subElements.size(), 1U);
    // Both lists named an HD, and a composite damper stores the pair as one Maxwell branch, not as
    // two entries.
    EXPECT_EQ(damper.subElements[0].kind, Flags<DeviceFlag>(Maxwell));
}

}  // namespace
}  // namespace kovra::app
