/*
 * Drives ColumnDraft through the cycle of a column dialog: open a record, change fields, commit,
 * then look at the stored record, the written source line and a newly opened draft. Questions that
 * Commit asks are answered from app.user.answers and their wording is kept in app.user.texts, so
 * answers must be set before the call. Several tests go on to open the saved source again through
 * OnFileOpen, which shows what survives the way through the text file. Drafts of one test share
 * its app, so a later draft starts from what an earlier one committed.
 */
#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/elements/column_draft.h"
#include "main/model/model_edits.h"
#include "main/tables/data_table.h"
#include "main_support/area_round_trip.h"
#include "main_support/portal_app.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

using kv1::test::kPortal;
using kv1::test::With;
using test::PortalApp;
using test::TestApp;
using test::WrittenSource;
using ::testing::HasSubstr;
using ::testing::Not;
using ui::CommitResult;

TEST(ColumnDraft, UntouchedAndFirstColumn) {
    PortalApp app;
    // Neither a field nor the changed flag is touched, so Commit has nothing to write and asks
    // nothing of the user.
    EXPECT_EQ(ColumnDraft(*app, RecordOpening::Edit(1)).Commit(app.user), CommitResult::Unchanged);
    // The nested calls of With take both column lines out of the portal, which leaves nodes but no
    // column that a new one could be copied from.
    PortalApp bare(With(With(kPortal, "C1 N1 N3 BU1 TU1 AU2\n", ""), "C2 N2 N4 BU1 TU1 AU2\n", ""));
    ColumnDraft first(*bare, RecordOpening::Add(0, std::nullopt));
    EXPECT_TRUE(first.noShear && first.noAxial && first.noTorsion);
    // A name alone does not make a column: without the changed flag or a Recompute, Commit reports
    // Unchanged and the list of columns stays empty.
    first.name = "C1";
    EXPECT_EQ(first.Commit(bare.user), CommitResult::Unchanged);
    EXPECT_TRUE(bare->store.model.columns.empty());
}

TEST(ColumnDraft, NegativeRigidZoneIsRefusedInEitherPlane) {
    PortalApp app;
    // One snapshot serves both passes of the loop, so a refused draft that had written even a
    // single byte of the model would show in the comparison at the end.
    const Bytes before = test::ModelBytes(app->store.model);
    for (const int plane : {kPlaneX, kPlaneY}) {
        ColumnDraft draft(*app, RecordOpening::Edit(0));
        draft.rigidZone[plane] = {0, -0.3F};
        draft.changed = true;
        // A finding that ends with "The data not accepted!" cannot be kept by either answer. No
        // returns Stay, so that editing goes on; Yes returns Unchanged, as the tests of reversed
        // and uneven columns below show.
        app.user.answers = {ui::Answer::No};
        EXPECT_EQ(draft.Commit(app.user), CommitResult::Stay) << plane;
        EXPECT_THAT(app.user.texts.back(), HasSubstr("\nnegative rigid zone!")) << plane;
        EXPECT_THAT(app.user.texts.back(), HasSubstr("\nThe data not accepted!")) << plane;
    }
    EXPECT_TRUE(test::ModelBytes(app->store.model) == before);
}

// A column kept without length keeps its zones as lengths: nothing divides by its clear length.
TEST(ColumnDraft, KeptZeroSizeColumnIsIncomplete) {
    PortalApp app;
    ColumnDraft draft(*app, RecordOpening::Edit(0));
    // Both ends on the same node give a length of zero while the column still names valid nodes.
    draft.nodes[kEnd2] = draft.nodes[kEnd1];
    draft.rigidZone[kPlaneX] = {0.3F, 0};
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    // The expected text joins the finding directly to the closing question, so no other finding
    // may follow it, though the x plane alone has a rigid zone here.
    EXPECT_THAT(app.user.texts.back(), HasSubstr("\nzero size element!\nYou answer Yes to keep"));
    const ColumnRecord& column = app.Column(0);
    EXPECT_TRUE(IsFaulty(column));
    EXPECT_FLOAT_EQ(column.rigidZones[kPlaneX][kEnd1], 0.3F);
    const std::string source = WrittenSource(*app);
    // Floating-point division by zero raises no error but gives an infinity or a NaN, which would
    // reach the file as text that cannot be read back as a length.
    EXPECT_THAT(source, Not(HasSubstr("inf")));
    EXPECT_THAT(source, Not(HasSubstr("nan")));
    ColumnDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_FLOAT_EQ(reopened.rigidZone[kPlaneX][kEnd1], 0.3F);
}

// An HD name kept though it names no HD is written as typed, one plane apart from the other, and KV1 leaves the column
// out; the member edits that move columns take the name along.
TEST(ColumnDraft, AnUndeclaredHdKeptByTheUserIsWrittenAndFollowsItsColumn) {
    PortalApp app;
    ColumnDraft draft(*app, RecordOpening::Edit(0));
    draft.flexuralHd[kPlaneX][kEnd1] = "U99";
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    EXPECT_TRUE(IsFaulty(app.Column(0)));
    EXPECT_EQ(ColumnDraft(*app, RecordOpening::Edit(0)).flexuralHd[kPlaneX][kEnd1], "U99");
    // The name differs in one plane, so the common BU1 must split into BxU99 and ByU1. TU1 stays
    // whole, because end 2 still has the same HD in both planes.
    EXPECT_THAT(WrittenSource(*app), HasSubstr("\nC1 N1 N3 BxU99 ByU1 TU1 AU2"));

    // A draft to insert starts as a copy of the column at that place, the undeclared name
    // included. Giving the copy U1 must not touch the name kept for the original.
    ColumnDraft copy(*app, RecordOpening::Insert(0));
    EXPECT_EQ(copy.flexuralHd[kPlaneX][kEnd1], "U99");
    copy.name = "C3";
    copy.flexuralHd[kPlaneX][kEnd1] = "U1";
    copy.changed = true;
    ASSERT_EQ(copy.Commit(app.user), CommitResult::Written) << copy.message;
    EXPECT_EQ(ColumnDraft(*app, RecordOpening::Edit(0)).flexuralHd[kPlaneX][kEnd1], "U1");
    // The original has moved from index 0 to 1, and its entry in undeclaredHds must move with it;
    // otherwise U99 would turn up on the new column.
    EXPECT_EQ(ColumnDraft(*app, RecordOpening::Edit(1)).flexuralHd[kPlaneX][kEnd1], "U99");
    // This removes the copy, so the original returns to index 0 and its name must follow it back.
    ASSERT_TRUE(DeleteMember(app->store.model, MemberKind::Column, 0));
    EXPECT_EQ(ColumnDraft(*app, RecordOpening::Edit(0)).flexuralHd[kPlaneX][kEnd1], "U99");
    // Now the original itself goes. Its entry must go too, or U99 would pass to C2, which takes
    // over index 0.
    ASSERT_TRUE(DeleteMember(app->store.model, MemberKind::Column, 0));
    EXPECT_TRUE(app->store.model.undeclaredHds.empty());

    // DeleteMember receives just the model and not the store, so the test marks the change itself
    // before it saves.
    app->store.MarkChanged(Change::ModelData);
    ASSERT_TRUE(SaveSourceData(*app));
    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    EXPECT_THAT(app.Log(), Not(HasSubstr("undeclared HD")));
}

// The shear fields keep a name that names no HD as the flexural ones do: the column takes the shear model that the
// name asks for, the file names it, and the dialog and the table show it again after the project is opened again.
TEST(ColumnDraft, AnUndeclaredShearHdIsKeptThroughTheFileAndShownAgain) {
    // The first two fields are what the user types, then comes the source line expected from it,
    // and last what both fields show after reopening.
    struct Case {
        std::string mss;
        std::string y;
        std::string_view written;
        std::string shownMss;
        std::string shownY;
    };
    // One U name in either field serves both planes: U98 is written once as SU98 and comes back in
    // both fields. Two different names are written apart, as SxU95 SyU96. An S name is written as
    // SS95 and leaves the second field empty.
    for (const Case& c : {Case{"U98", "", "\nC1 N1 N3 BU1 TU1 AU2 SU98", "U98", "U98"},
                          Case{"", "U97", "\nC1 N1 N3 BU1 TU1 AU2 SU97", "U97", "U97"},
                          Case{"U95", "U96", "\nC1 N1 N3 BU1 TU1 AU2 SxU95 SyU96", "U95", "U96"},
                          Case{"S95", "", "\nC1 N1 N3 BU1 TU1 AU2 SS95", "S95", ""}}) {
        PortalApp app;
        ColumnDraft draft(*app, RecordOpening::Edit(0));
        draft.noShear = false;
        // The box for biaxial shear is ticked just for the S95 row; the rows with U names ask for
        // separate springs.
        draft.biaxialShear = c.mss.starts_with('S');
        draft.shearMssHd = c.mss;
        draft.shearYHd = c.y;
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
        EXPECT_THAT(app.user.texts.back(), HasSubstr("\ninavalid/undefined HD name!")) << c.mss << c.y;
        EXPECT_TRUE(IsFaulty(app.Column(0))) << c.mss << c.y;
        ASSERT_TRUE(SaveSourceData(*app));
        EXPECT_THAT(WrittenSource(*app), HasSubstr(c.written)) << c.mss << c.y;

        app.user.files = {app->projectPath + std::string(kSourceExtension)};
        OnFileOpen(*app);
        EXPECT_THAT(app.Log(), HasSubstr("undeclared HD referred by")) << c.mss << c.y;
        ASSERT_TRUE(IsFaulty(app.Column(0))) << c.mss << c.y;
        const ColumnDraft reopened(*app, RecordOpening::Edit(0));
        EXPECT_EQ(reopened.shearMssHd, c.shownMss) << c.mss << c.y;
        EXPECT_EQ(reopened.shearYHd, c.shownY) << c.mss << c.y;
        // The shear name must stay with shear: the flexural HD of the same faulty column is still
        // the declared one.
        EXPECT_EQ(reopened.flexuralHd[kPlaneX][kEnd1], "U1");
        DataTable table(app->store, DataKind::Column);
        EXPECT_THAT(table.RowText(0), HasSubstr(c.shownMss)) << c.mss << c.y;
    }
}

// A plane's shear HD serves the other plane too unless that one names its own: a name that names no HD takes its
// plane's place in the file beside the other's declared HD, so that KV1 leaves the column out rather than give both
// planes the declared one.
TEST(ColumnDraft, AnUndeclaredShearHdBesideADeclaredOneKeepsItsPlane) {
    struct Case {
        std::string mss;
        std::string y;
    };
    // Both orders are tried, since the declared HD could take over the missing one from either
    // plane.
    for (const Case& c : {Case{"U20", "U98"}, Case{"U98", "U20"}}) {
        TestApp app;
        // U20 is added to the model text so that it is declared, while U98 is left without a
        // declaration.
        app.Open("Building",
                 With(test::SourceFileText("tests/verification/models/eccentric_building/eccentric_building.DAT"),
                      "U4 EL1 20000\n", "U4 EL1 20000\nU20 EL1 50000\n"));
        ColumnDraft draft(*app, RecordOpening::Edit(0));
        draft.noShear = false;
        draft.biaxialShear = false;
        draft.shearMssHd = c.mss;
        draft.shearYHd = c.y;
        draft.changed = true;
        app.user.answers = {ui::Answer::Yes};
        ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
        EXPECT_THAT(app.user.texts.back(), HasSubstr("\ninavalid/undefined HD name!")) << c.mss;
        EXPECT_TRUE(IsFaulty(app->store.model.columns.at(0))) << c.mss;
        // Dropping the leading U lets the plane prefix be put before it, so the first case expects
        // SxU20 SyU98 and the second SxU98 SyU20.
        EXPECT_THAT(WrittenSource(*app), HasSubstr("\nC1 N1 N5 BxU1 TxU1 ByU2 TyU2 AU3 SxU" + c.mss.substr(1) + " SyU" +
                                                   c.y.substr(1) + " JU4"));

        app.user.files = {app->projectPath + std::string(kSourceExtension)};
        OnFileOpen(*app);
        EXPECT_THAT(app.Log(), HasSubstr("326 Error!! U98: undeclared HD referred by")) << c.mss;
        ASSERT_TRUE(IsFaulty(app->store.model.columns.at(0))) << c.mss;
        const ColumnDraft reopened(*app, RecordOpening::Edit(0));
        EXPECT_EQ(reopened.shearMssHd, c.mss);
        EXPECT_EQ(reopened.shearYHd, c.y);
    }
}

TEST(ColumnDraft, MultiSpringColumnNeedsASection) {
    PortalApp app;
    ColumnDraft draft(*app, RecordOpening::Edit(0));
    draft.multiSpring = true;
    // Equal zones in both planes keep the finding about uneven lengths away, so the missing
    // section is the sole finding in the exact text below.
    draft.rigidZone = {{{0.2F, 0.1F}, {0.2F, 0.1F}}};
    // The changed flag is not set here: a draft that was recomputed after an edit is written by
    // Commit all the same.
    draft.Recompute();
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << app.user.texts.back();
    EXPECT_EQ(app.user.texts.back(),
              "The column data is found:\nSection name is required!\nYou answer Yes to keep the "
              "data,\nor click No back to editing.");
    EXPECT_TRUE(IsFaulty(app.Column(0)));
    EXPECT_TRUE(app.Column(0).flags.Has(ColumnFlag::MultiSpring));
    ColumnDraft reopened(*app, RecordOpening::Edit(0));
    EXPECT_FLOAT_EQ(reopened.rigidZone[kPlaneY][kEnd1], 0.2F);
    EXPECT_FLOAT_EQ(reopened.rigidZone[kPlaneY][kEnd2], 0.1F);

    // KV1 refuses to ignore the rigid zones of an MS column in the moment-curvature relation, and so does the draft.
    for (const bool momentCurvature : {false, true}) {
        // The section is still missing, so each pass needs a Yes. The second pass opens the column
        // that the first one stored with FullSpan, and so also checks that the moment-curvature
        // relation takes the flag away again.
        ColumnDraft fullSpan(*app, RecordOpening::Edit(0));
        fullSpan.momentCurvature = momentCurvature;
        fullSpan.fullSpan = true;
        fullSpan.Recompute();
        app.user.answers = {ui::Answer::Yes};
        ASSERT_EQ(fullSpan.Commit(app.user), CommitResult::Written) << app.user.texts.back();
        EXPECT_EQ(app.Column(0).extraFlags.Has(ColumnExtraFlag::FullSpan), !momentCurvature);
    }
}

TEST(ColumnDraft, ReleasesAndFatalFindings) {
    PortalApp app;
    ColumnDraft draft(*app, RecordOpening::Edit(0));
    draft.noAxial = false;
    draft.axialRoller = {true, true};
    draft.noTorsion = false;
    draft.torsionPin = {false, true};
    draft.Recompute();
    // The record names one roller end, so of two ticked ends Recompute keeps end 1 and clears end
    // 2. A torsion pin at end 2 alone is left as it is.
    EXPECT_FALSE(draft.axialRoller[kEnd2]);
    EXPECT_TRUE(draft.Has(ColumnFlag::AxialRoller));
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    EXPECT_EQ(app.Column(0).AxialRollerEnd(), kEnd1);
    EXPECT_EQ(app.Column(0).TorsionPinEnd(), kEnd2);

    // A column downwards is not kept.
    ColumnDraft reversed(*app, RecordOpening::Edit(1));
    std::swap(reversed.nodes[kEnd1], reversed.nodes[kEnd2]);
    reversed.changed = true;
    // Even Yes does not keep this column. A beam with the same finding can be kept and then gets
    // local axes, so the two drafts must not share this rule.
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(reversed.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.user.texts.back(),
                HasSubstr("\nparallel to global axis in minus direction!\nThe data not accepted!"));
}

// The two planes of a column that bends in both must have the same length between their elastic zones.
TEST(ColumnDraft, UnevenPlanesCannotBeKept) {
    PortalApp app;
    ColumnDraft draft(*app, RecordOpening::Edit(0));
    // The zone shortens the elastic length of the x plane by 0.3 and leaves that of the y plane at
    // the full height, so the two no longer agree.
    draft.rigidZone[kPlaneX] = {0.3F, 0};
    draft.changed = true;
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Unchanged);
    EXPECT_THAT(app.user.texts.back(), HasSubstr("\nuneven lengths between elastic zones!\nThe data not accepted!"));
    EXPECT_FLOAT_EQ(app.Column(0).rigidZones[kPlaneX][kEnd1], 0);

    PortalApp allowing(With(kPortal, "//column\n", "//column\nAllow for uneven rigid zone\n"));
    ColumnDraft allowed(*allowing, RecordOpening::Edit(0));
    allowed.rigidZone[kPlaneX] = {0.3F, 0};
    allowed.changed = true;
    // No answer is scripted for this app: with the allowance in its column section, the same zones
    // are written without the finding.
    EXPECT_EQ(allowed.Commit(allowing.user), CommitResult::Written) << allowing.user.texts.size();
}

TEST(ColumnDraft, KeepsTheDampingCoefficientThatItDoesNotShow) {
    PortalApp app(With(kPortal, "C1 N1 N3 BU1 TU1 AU2", "C1 N1 N3 BU1 TU1 AU2 Ce=0.01"));
    ColumnDraft draft(*app, RecordOpening::Edit(0));
    // Some other field has to change, since an untouched draft would not be written at all. The
    // draft has no field for Ce, so the value must be carried over from the stored record.
    draft.shearSpanFactor = 1;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    EXPECT_FLOAT_EQ(app.Column(0).dampingCoeff, 0.01F);
    EXPECT_THAT(WrittenSource(*app), HasSubstr("Ce=0.01"));
}

// Shear asked for with both shear fields empty and no section is reported; a named HD gives it without a word.
TEST(ColumnDraft, ShearWithoutHdOrSectionIsReported) {
    PortalApp app;
    ColumnDraft draft(*app, RecordOpening::Edit(0));
    ASSERT_TRUE(draft.noShear);
    draft.noShear = false;
    draft.Recompute();
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(draft.Commit(app.user), CommitResult::Stay);
    EXPECT_EQ(app.user.texts.back(),
              "The column data is found:\nSection name is required!\nYou answer Yes to keep the data,\nor click No "
              "back to editing.");
    // The same draft is committed again: Stay leaves its fields as they were, so a different
    // answer is all it takes to write it.
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written);
    EXPECT_TRUE(app.Column(0).flags.Has(ColumnFlag::UniaxialShear));
    EXPECT_TRUE(IsFaulty(app.Column(0)));
    // The request for shear is stored although no HD backs it; otherwise the box would show "no
    // shear" again on reopening and the faulty mark would have no visible cause.
    EXPECT_FALSE(ColumnDraft(*app, RecordOpening::Edit(0)).noShear);

    // The record gives its own length in bytes, here that of the bare struct, and no components.
    AddHd(app->store.model, HdRecord{.name = {"U9"}, .length = static_cast<std::int32_t>(sizeof(HdRecord))});
    ColumnDraft named(*app, RecordOpening::Edit(1));
    named.noShear = false;
    named.shearMssHd = "U9";
    named.Recompute();
    // The questions asked for the first column are still in the list; clearing them lets the empty
    // check below speak for this commit alone.
    app.user.texts.clear();
    ASSERT_EQ(named.Commit(app.user), CommitResult::Written) << named.message;
    EXPECT_TRUE(app.user.texts.empty());
    EXPECT_FALSE(IsFaulty(app.Column(1)));
}

// An S-type name whose second character is a digit asks for the multiple shear springs, even without the box.
TEST(ColumnDraft, ShearSpringsOfAnSTypeHd) {
    PortalApp app;
    const std::int32_t springs =
        AddHd(app->store.model, HdRecord{.name = {"S1"}, .length = static_cast<std::int32_t>(sizeof(HdRecord))});
    ColumnDraft draft(*app, RecordOpening::Edit(0));
    draft.noShear = false;
    draft.shearMssHd = "S1";
    draft.Recompute();
    // The draft has not ticked its box for biaxial shear, so the name S1 alone decides.
    EXPECT_TRUE(draft.ShearFieldIsMss());
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), CommitResult::Written) << draft.message;
    EXPECT_TRUE(app.Column(0).flags.Has(ColumnFlag::BiaxialShear));
    EXPECT_EQ(app.Column(0).BiaxialShear().hd, springs);

    // So does it for a column that bends in its x-z plane alone, though its boxes would not ask for them.
    ColumnDraft onePlane(*app, RecordOpening::Edit(1));
    onePlane.noShear = false;
    // Pins at both ends take bending out of the y plane, which is why HasPlane is false for it
    // after the commit.
    onePlane.flexuralPin[kPlaneY] = {true, true};
    onePlane.shearMssHd = "S1";
    onePlane.Recompute();
    // The field does not count as one for multiple springs here, yet Commit still stores biaxial
    // shear because of the name. Code that relied on ShearFieldIsMss alone would miss this case.
    EXPECT_FALSE(onePlane.ShearFieldIsMss());
    ASSERT_EQ(onePlane.Commit(app.user), CommitResult::Written) << onePlane.message;
    EXPECT_TRUE(app.Column(1).flags.Has(ColumnFlag::BiaxialShear));
    EXPECT_FALSE(app.Column(1).HasPlane(kPlaneY));
    EXPECT_EQ(app.Column(1).BiaxialShear().hd, springs);

    // A U-type name there gives separate springs, the same HD in both planes; it serves shear from now on.
    const std::int32_t shear =
        AddHd(app->store.model, HdRecord{.name = {"U9"}, .length = static_cast<std::int32_t>(sizeof(HdRecord))});
    // This column was stored with S1 as biaxial shear just above, so the commit also has to
    // replace one shear model by the other.
    ColumnDraft separate(*app, RecordOpening::Edit(1));
    separate.noShear = false;
    separate.shearMssHd = "U9";
    separate.Recompute();
    separate.changed = true;
    ASSERT_EQ(separate.Commit(app.user), CommitResult::Written) << separate.message;
    const ColumnRecord& column = app.Column(1);
    EXPECT_TRUE(column.flags.Has(ColumnFlag::UniaxialShear));
    EXPECT_EQ(column.shear[kPlaneX].hd, shear);
    // The y plane gets the HD as well, though it does not bend.
    EXPECT_EQ(column.shear[kPlaneY].hd, shear);
    // U9 was added without components, so the commit must have set this one. Exactly ShearX is
    // expected, even though both planes refer to the HD.
    EXPECT_EQ(app->store.model.hdTable.At(shear).Components(), Flags(HdComponent::ShearX));
}

}  // namespace
}  // namespace kovra::app
