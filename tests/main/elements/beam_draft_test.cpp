#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/elements/beam_draft.h"
#include "main/tables/data_table.h"
#include "main_support/area_round_trip.h"
#include "main_support/line_diff.h"
#include "main_support/portal_app.h"
#include "main_support/test_app.h"
#include "support/files.h"

namespace kovra::app {
namespace {

using kv1::test::kPortal;
using kv1::test::PortalWith;
using kv1::test::With;
using test::PortalApp;
using test::TestApp;
using test::WrittenSource;
using ::testing::HasSubstr;
using ::testing::Not;
using ui::CommitResult;

TEST(BeamDraft, RigidZonesAreStoredAsRatiosAndReopenAsLengths) {
    PortalApp app;
    BeamDraft draft(*app, RecordOpening::Edit(0));
    draft.rigidZone = {0.3F, 0.4F};
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    EXPECT_FLOAT_EQ(app.Beam(0).clearLength, 6 - 0.7F);
    EXPECT_FLOAT_EQ(app.Beam(0).rigidZones[kEnd1], 0.3F / 5.3F);
    BeamDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_FLOAT_EQ(reopened.rigidZone[kEnd1], 0.3F);
    EXPECT_FLOAT_EQ(reopened.rigidZone[kEnd2], 0.4F);
    EXPECT_THAT(WrittenSource(*app), HasSubstr("r(0.3 0.4)"));
}

// KV1 reads a rigid zone without its sign: a negative one is refused rather than stored as another length.
TEST(BeamDraft, NegativeRigidZoneIsRefused) {
    PortalApp app;
    const Bytes before = test::ModelBytes(app->store.model);
    for (const std::array<float, 2> zones : {std::array{-0.4F, 0.0F}, std::array{0.3F, -1e-6F}}) {
        BeamDraft draft(*app, RecordOpening::Edit(0));
        draft.rigidZone = zones;
        draft.changed = true;
        app.user.answers = {ui::Answer::No};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Stay);
        EXPECT_THAT(app.user.texts.back(), HasSubstr("\nnegative rigid zone!\nThe data not accepted!"));
    }
    EXPECT_TRUE(test::ModelBytes(app->store.model) == before);
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));
}

TEST(BeamDraft, UntouchedEditAndFirstBeam) {
    PortalApp app;
    const Model before = app->store.model;
    EXPECT_EQ(BeamDraft(*app, RecordOpening::Edit(0)).Commit(app.user), CommitResult::Unchanged);
    // A new beam starts without a name, which a model without frames needs first.
    BeamDraft added(*app, RecordOpening::Add(1, 0));
    EXPECT_EQ(added.Commit(app.user), CommitResult::Stay);
    EXPECT_EQ(added.message, "Element name is required!");
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));

    // A model without beams: OK runs the checks, and without frames a name is required.
    PortalApp bare(With(kPortal, "B1 N3 N4 LU1 RU1 AU2\n", ""));
    BeamDraft first(*bare, RecordOpening::Add(0, std::nullopt));
    EXPECT_FALSE(first.HasSource());
    EXPECT_EQ(first.Commit(bare.user), CommitResult::Stay);
    EXPECT_EQ(first.message, "Element name is required!");
    first.name = "B-1";
    EXPECT_EQ(first.CheckName(), "Invalid element name!");
    first.name = "B1";
    bare.user.answers = {ui::Answer::No};
    EXPECT_EQ(first.Commit(bare.user), CommitResult::Stay);
    ASSERT_FALSE(bare.user.texts.empty());
    EXPECT_THAT(bare.user.texts.back(), HasSubstr("\ninvalid element-end node!"));
    EXPECT_THAT(bare.user.texts.back(), HasSubstr("The data not accepted!"));
}

TEST(BeamDraft, FindingsThatMayBeKept) {
    PortalApp app;
    // Both ends pinned, no axial and no torsion resistance.
    BeamDraft draft(*app, RecordOpening::Edit(0));
    draft.bendingPin = {true, true};
    draft.noAxial = draft.noTorsion = true;
    draft.Recompute();
    EXPECT_FALSE(draft.HasFlexural());
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Stay);
    const std::string& text = app.user.texts.back();
    EXPECT_EQ(text,
              "The beam element data is found:\nno stiffness!\nYou answer Yes to keep the data,\nor click No "
              "back to editing.");

    // From the larger to the smaller X: kept, with local axes.
    BeamDraft reversed(*app, RecordOpening::Edit(0));
    std::swap(reversed.nodes[kEnd1], reversed.nodes[kEnd2]);
    reversed.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(reversed.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("\nparallel to global axis in minus direction!"));
    EXPECT_TRUE(app.Beam(0).flags.Has(BeamFlag::LocalAxes));
    EXPECT_EQ(app.Beam(0).nodes[kEnd1], 3);

    // r1 + r2 beyond the length cannot be kept.
    BeamDraft zones(*app, RecordOpening::Edit(0));
    zones.rigidZone = {3, 3};
    zones.changed = true;
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(zones.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("\ntoo large rigid zone!\nThe data not accepted!"));
}

// Shear deformation asked for with neither its HD nor a section is reported, and kept as asked when the user says so.
TEST(BeamDraft, ShearWithoutHdOrSectionIsReported) {
    PortalApp app;
    BeamDraft draft(*app, RecordOpening::Edit(0));
    ASSERT_TRUE(draft.noShear);
    draft.noShear = false;
    draft.Recompute();
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Stay);
    EXPECT_EQ(app.user.texts.back(),
              "The beam element data is found:\nHD or section name is required!\nYou answer Yes to keep the data,\n"
              "or click No back to editing.");
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    EXPECT_TRUE(app.Beam(0).flags.Has({BeamFlag::Shear, BeamFlag::Faulty}));
    EXPECT_FALSE(BeamDraft(*app, RecordOpening::Edit(0)).noShear);
}

TEST(BeamDraft, ReleasesExcludeOneAnother) {
    PortalApp app;
    BeamDraft draft(*app, RecordOpening::Edit(0));
    draft.axialRoller = {true, true};
    draft.Recompute();
    EXPECT_FALSE(draft.axialRoller[kEnd2]);
    draft.bendingPin[kEnd2] = true;
    draft.shearRoller[kEnd1] = true;
    draft.Recompute();
    EXPECT_FALSE(draft.shearRoller[kEnd1]);  // needs the flexural spring at end 2
    draft.noTorsion = false;
    draft.torsionPin[kEnd2] = true;
    draft.Recompute();
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    EXPECT_EQ(app.Beam(0).TorsionPinEnd(), kEnd2);
    EXPECT_EQ(app.Beam(0).AxialRollerEnd(), kEnd1);
    EXPECT_TRUE(app.Beam(0).flags.Has(BeamFlag::AxialRoller));
}

TEST(BeamDraft, EndSpringsAreStoredAsFlexibilities) {
    PortalApp app;
    BeamDraft draft(*app, RecordOpening::Edit(0));
    draft.bendingSpring = {4000, 0};
    draft.axialSpring = {1000, 4000};
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    const BeamData data = app->store.model.elementData.Read(app.Beam(0));
    EXPECT_FLOAT_EQ(data.factors.flexural.bending[kEnd1], 1 / 4000.0F);
    EXPECT_EQ(data.factors.flexural.bending[kEnd2], 0.0F);  // rigid
    // 1/1000 + 1/4000
    EXPECT_FLOAT_EQ(data.factors.axial.flexibility, 0.00125F);
    BeamDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_FLOAT_EQ(reopened.bendingSpring[kEnd1], 4000);
}

TEST(BeamDraft, KeepsTheDampingCoefficientThatItDoesNotShow) {
    PortalApp app(With(kPortal, "B1 N3 N4 LU1 RU1 AU2", "B1 N3 N4 LU1 RU1 AU2 Ce=0.02"));
    ASSERT_FLOAT_EQ(app.Beam(0).dampingCoeff, 0.02F);
    BeamDraft draft(*app, RecordOpening::Edit(0));
    draft.shearSpanFactor = 1;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    EXPECT_FLOAT_EQ(app.Beam(0).dampingCoeff, 0.02F);
    EXPECT_THAT(WrittenSource(*app), HasSubstr("Ce=0.02"));

    BeamDraft damped(*app, RecordOpening::Edit(0));
    damped.dampingRatio = 0.03F;
    damped.changed = true;
    ASSERT_EQ(damped.Commit(app.user), CommitResult::Written);
    EXPECT_EQ(app.Beam(0).dampingCoeff, 0.0F);
    EXPECT_THAT(WrittenSource(*app), Not(HasSubstr("Ce=")));
}

TEST(BeamDraft, InsertedBeamsLeaveTheLoadsOnTheirBeams) {
    PortalApp app(PortalWith("//load A\nbeam B1 LZ(-10)"));
    const auto loaded = [&](std::int32_t index) {
        for (const auto& block : app->store.model.loads.blocks) {
            if (block && block->FindItem(LoadTarget::Beam, index)) return true;
        }
        return false;
    };
    ASSERT_TRUE(loaded(0));
    BeamDraft draft(*app, RecordOpening::Insert(0));
    EXPECT_EQ(draft.Caption(), "KOVRA - New Beam Data to Insert before 1");
    EXPECT_EQ(draft.name, "");
    draft.name = "B1";
    EXPECT_EQ(draft.CheckName(), "The element name is in use already!");
    draft.name = "B2";
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    ASSERT_EQ(app->store.model.beams.size(), 2U);
    EXPECT_EQ(app.Beam(0).name.View(), "B2");
    EXPECT_FALSE(loaded(0));
    EXPECT_TRUE(loaded(1));
}

// A load belongs to its beam, and the file names the beam by its name: a renamed beam's load line takes the new
// name, as its own line does, and KV1 reads the load back on it. Left on the old name, the load would name no beam.
TEST(BeamDraft, ARenamedBeamKeepsItsLoad) {
    TestApp app;
    test::OpenModelCopy(app, test::SourcePath("tests/verification/models/fixed_beam/fixed_beam.DAT"));
    ASSERT_EQ(app->store.model.beams.size(), 2U) << app.Log();
    const std::string before = app.folder.Read("fixed_beam.DAT");
    BeamDraft draft(*app, RecordOpening::Edit(1));
    draft.name = "BZ";
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    const Bytes loads = EncodeLoadData(app->store.model.loads);
    ASSERT_TRUE(SaveSourceData(*app));
    const test::LineHunk changes = test::LineChanges(before, app.folder.Read("fixed_beam.DAT"));
    EXPECT_THAT(changes.removed, testing::ElementsAre("B2 N2 N3 LU1 RU1 AU2", "beam B2 LZ(0 -25 0)"));
    EXPECT_THAT(changes.added, testing::ElementsAre("BZ N2 N3 LU1 RU1 AU2", "beam BZ LZ(0 -25 0)"));

    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
    EXPECT_EQ(app->store.model.beams.at(1).name.View(), "BZ");
    EXPECT_TRUE(EncodeLoadData(app->store.model.loads) == loads);
}

// A beam kept with an HD name that names no HD keeps that name: the file names it as typed, so KV1 leaves the beam
// out, rather than give it the other end's HD, and it is still incomplete when the project is opened again.
TEST(BeamDraft, AnUndeclaredHdKeptByTheUserStaysInTheFileAndKeepsTheBeamOut) {
    PortalApp app;
    // A name that KV1 would not read as one cannot be kept: the beam would be taken with the other end's HD.
    for (const std::string typed : {"X99", "U 99", "S1"}) {
        BeamDraft draft(*app, RecordOpening::Edit(0));
        draft.flexuralHd[kEnd1] = typed;
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged) << typed;
        EXPECT_THAT(app.user.texts.back(), HasSubstr("\ninavalid/undefined HD name!\nThe data not accepted!"));
    }
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));
    BeamDraft draft(*app, RecordOpening::Edit(0));
    draft.flexuralHd[kEnd1] = "U99";
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    EXPECT_THAT(app.user.texts.back(), HasSubstr("\ninavalid/undefined HD name!"));
    EXPECT_TRUE(IsFaulty(app.Beam(0)));
    EXPECT_EQ(BeamDraft(*app, RecordOpening::Edit(0)).flexuralHd[kEnd1], "U99");
    // An untouched OK of the kept beam changes nothing.
    EXPECT_EQ(BeamDraft(*app, RecordOpening::Edit(0)).Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(WrittenSource(*app), HasSubstr("\nB1 N3 N4 LU99 RU1 AU2"));

    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    EXPECT_THAT(app.Log(), HasSubstr("326 Error!! U99: undeclared HD referred by"));
    ASSERT_EQ(app->store.model.beams.size(), 1U);
    EXPECT_TRUE(IsFaulty(app.Beam(0)));
    EXPECT_TRUE(IsRowFaulty(app->store.model, DataKind::Beam, 0));
    EXPECT_THAT(WrittenSource(*app), HasSubstr("\nB1 N3 N4 LU99 RU1 AU2"));
    // The binary data file has no place for the name: the dialog and the table find it in the file's line again.
    BeamDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_EQ(reopened.flexuralHd[kEnd1], "U99");
    EXPECT_EQ(reopened.flexuralHd[kEnd2], "U1");
    EXPECT_EQ(reopened.Commit(app.user), CommitResult::Unchanged);
    DataTable table(app->store, DataKind::Beam);
    EXPECT_THAT(table.RowText(0), HasSubstr(",U99,U1,"));
    // An edit of another field keeps it, in the file and in the model.
    reopened.dampingRatio = 0.05F;
    reopened.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(reopened.Commit(app.user), CommitResult::Written) << reopened.message;
    EXPECT_THAT(WrittenSource(*app), HasSubstr("\nB1 N3 N4 LU99 RU1 AU2"));
    EXPECT_EQ(BeamDraft(*app, RecordOpening::Edit(0)).flexuralHd[kEnd1], "U99");
}

// A name that the file gives for no HD is found as KV1 reads the line: by its component's prefix, one name for both
// ends without a section, wherever the line writes it.
TEST(BeamDraft, AReopenedBeamShowsTheUndeclaredNamesOfItsLine) {
    struct Case {
        std::string_view line;
        std::array<std::string_view, 2> shown;
    };
    for (const Case& c : {Case{"B1 N3 N4 LU98 RU99 AU2", {"U98", "U99"}},
                          Case{"B1 N3 N4 RU97-a AU2", {"U97-a", "U97-a"}}, Case{"B1 N3 N4 AU2 LU1 RU96", {"U1", "U96"}},
                          Case{"B1 N3 N4 LU95 he=0.05 r(0.1 0) AU2 /* kept", {"U95", "U95"}}}) {
        PortalApp app(With(kPortal, "B1 N3 N4 LU1 RU1 AU2", c.line));
        ASSERT_TRUE(IsFaulty(app.Beam(0))) << c.line;
        const BeamDraft draft(*app, RecordOpening::Edit(0));
        EXPECT_EQ(draft.flexuralHd[kEnd1], c.shown[kEnd1]) << c.line;
        EXPECT_EQ(draft.flexuralHd[kEnd2], c.shown[kEnd2]) << c.line;
        EXPECT_EQ(draft.axialHd, "U2") << c.line;
    }
}

// In a frame model a beam is one of many that a line names by a range; kept with a name for no HD, it gets a line of
// its own, and that line, not the first of its section, gives the name again after reopening.
TEST(BeamDraft, AKeptBeamOfARangeShowsItsNameAfterReopeningAndKeepsItThroughAnEdit) {
    TestApp app;
    test::OpenModelCopy(app, test::SourcePath("data/Sample/Sample_S12.DAT"));
    BeamDraft draft(*app, RecordOpening::Edit(1));
    ASSERT_EQ(draft.nodes[kEnd1], "X2 Y1 12F");
    draft.flexuralHd[kEnd1] = "U99";
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    ASSERT_THAT(WrittenSource(*app), HasSubstr("\nX2 Y1-Y2 RF SG1 /v0 /a0 /j0\nX2 Y1-Y2 12F LU99 SG1 /v0 /a0 /j0\n"));

    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    const Model& model = app->store.model;
    ASSERT_TRUE(IsFaulty(model.beams.at(1))) << app.Log();
    ASSERT_EQ(model.undeclaredHds.size(), 1U);
    EXPECT_EQ(model.undeclaredHds[0].member, 1);
    BeamDraft reopened(*app, RecordOpening::Edit(1));
    EXPECT_EQ(reopened.flexuralHd[kEnd1], "U99");
    reopened.dampingRatio = 0.05F;
    reopened.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(reopened.Commit(app.user), CommitResult::Written) << reopened.message;
    EXPECT_THAT(WrittenSource(*app), HasSubstr("\nX2 Y1-Y2 12F LU99 SG1"));
}

// In a model with frames an unnamed beam is known by its 1-based number among the beams, which KV1 gives it.
TEST(BeamDraft, UnnamedBeamsOfAFrameModel) {
    TestApp app;
    ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    const std::vector<BeamRecord>& beams = app->store.model.beams;
    ASSERT_GT(beams.size(), 4U);
    ASSERT_EQ(beams[4].name.AutomaticNumber(), "5");
    BeamDraft edited(*app, RecordOpening::Edit(4));
    EXPECT_EQ(edited.CheckName(), "");
    edited.dampingRatio = 0.02F;
    edited.changed = true;
    ASSERT_EQ(edited.Commit(app.user), CommitResult::Written) << edited.message;
    EXPECT_EQ(beams[4].name.AutomaticNumber(), "5");

    // A copy inserted before beam 3 takes the number 3, and is told that another unnamed beam has its nodes.
    BeamDraft copy(*app, RecordOpening::Insert(2));
    copy.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(copy.Commit(app.user), CommitResult::Written);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("\nelement name required for overlapped element!"));
    EXPECT_EQ(beams[2].name.AutomaticNumber(), "3");
    EXPECT_EQ(beams[2].nodes, beams[3].nodes);
    // Those behind it move on by one, as KV1 will number them.
    EXPECT_EQ(beams[3].name.AutomaticNumber(), "4");
    EXPECT_EQ(beams.back().name.AutomaticNumber(), std::to_string(beams.size()));
}

}  // namespace
}  // namespace kovra::app
