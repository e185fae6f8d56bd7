/*
 * Opens a sample model in a TestApp, builds drafts over its records and checks what a commit does
 * to the live model. The path is the same in the first three tests: the source text is read into
 * app->store.model, a draft takes one record by its index, a field is set together with `changed`,
 * and Commit writes or refuses it. Where a refusal is expected, the answer to its question must be
 * queued before the commit. The last two tests need no application: they call the helpers beneath
 * the drafts on records made by hand.
 */
#include <gmock/gmock.h>

#include <functional>

#include "main/elements/beam_draft.h"
#include "main/elements/column_draft.h"
#include "main/elements/element_draft.h"
#include "main/elements/shear_element_draft.h"
#include "main/elements/toggle_draft.h"
#include "main/elements/wall_draft.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "shared/hysteresis/member_components.h"
#include "shared/names/member_name_rules.h"
#include "support/files.h"

namespace kovra::app {
namespace {

// An element that the dialogs number shows the number by which KV1 knows it.
TEST(ElementDraft, AutomaticNumbersAgreeWithKv1) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    // A reference, not a copy: the checks below read the store itself.
    const Model& model = app->store.model;
    ASSERT_FALSE(model.frames.empty());
    // Counts the comparisons made, so that the test cannot pass by finding nothing to compare.
    int unnamed = 0;
    ForEachMemberArray(model, [&](const auto& records) {
        for (std::int32_t k = 0; k < std::ssize(records); ++k) {
            // The arrays hold different record types. This drops, at compile time, those whose
            // records have no name that can be empty; the lambda is generic, so the body is not
            // instantiated for them.
            if constexpr (requires { records[k].name.Empty(); }) {
                // A named record has no automatic number to compare, and a record that is not the
                // head of its member is passed over.
                if (!records[k].name.Empty() || !IsMemberHead(records[k])) continue;
                ++unnamed;
                // The number is worked out from the whole array and the position in it, then
                // compared as text with the one that the name itself holds.
                const auto number = AutomaticNameNumber(std::span(records), k);
                EXPECT_EQ(records[k].name.AutomaticNumber(), std::to_string(number)) << k;
            }
        }
    });
    EXPECT_GT(unnamed, 100);
}

// The HDs that KV1 builds from sections have no line in the file, and no member's line can name them: a field may keep
// the one that its member was given, but the name of another is one that the model lacks, and one that KV1 cannot
// read, so the edit is refused rather than saved without it.
TEST(ElementDraft, AnHdBuiltFromASectionIsKeptButNotNamedAnew) {
    // Drafts need an open model. Open returns something empty on failure, and the log then tells
    // why.
    test::TestApp app;
    ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    const Model& model = app->store.model;
    const auto nameOf = [&](const ComponentRef& ref) {
        // kNoHd is no place in the table, so it is tested before At. A use without an HD gives an
        // empty string, which the searches below skip.
        return ref.hd != kNoHd ? model.hdTable.At(ref.hd).name.Text() : std::string();
    };
    // A built HD that another beam and another wall carry.
    const auto otherName = [&](const auto& members, const auto& component) {
        // The first member is the one that record 0 opens in the drafts below, so a name differing
        // from its own is a new one for that field. If there is none, the result is empty and the
        // assertions stop the test.
        const std::string own = nameOf(component(members.front()));
        for (const auto& member : members) {
            if (const std::string name = nameOf(component(member)); !name.empty() && name != own) return name;
        }
        return std::string();
    };
    const std::string beamHd = otherName(model.beams, [](const BeamRecord& b) { return b.flexural[kEnd1]; });
    const std::string wallHd = otherName(model.walls, [](const WallRecord& w) { return w.flexural[kEnd2]; });
    const std::string wallShearHd = otherName(model.walls, [](const WallRecord& w) { return w.shear; });
    ASSERT_FALSE(beamHd.empty());
    ASSERT_FALSE(wallHd.empty());
    ASSERT_FALSE(wallShearHd.empty());
    // Shows that the name does stand in the table and belongs to a built HD: the refusals below
    // thus concern its origin, not a name that is simply absent.
    ASSERT_FALSE(model.hdTable.At(HdOffsetByName(model.hdTable, beamHd)).IsUserDefined());

    {
        // The permitted half of the rule: the field still holds the built HD's name while another
        // value, the damping ratio, is edited. The commit must be written, and the beam must keep
        // that HD.
        BeamDraft kept(*app, RecordOpening::Edit(0));
        ASSERT_GE(model.beams.size(), 1U);
        ASSERT_EQ(kept.flexuralHd[kEnd1], nameOf(model.beams[0].flexural[kEnd1]));
        kept.dampingRatio = 0.04F;
        kept.changed = true;
        ASSERT_EQ(kept.Commit(app.user), ui::CommitResult::Written) << kept.message;
        EXPECT_EQ(nameOf(model.beams[0].flexural[kEnd1]), kept.flexuralHd[kEnd1]);
    }
    // Each commit is a closure that builds its own draft when called, so a name refused in one
    // case cannot linger in the draft of the next.
    struct Case {
        const char* field;
        std::function<ui::CommitResult()> commit;
    };
    const Case cases[] = {
        {"beam 1-end",
         [&] {
             BeamDraft d(*app, RecordOpening::Edit(0));
             d.flexuralHd[kEnd1] = beamHd;
             d.changed = true;
             return d.Commit(app.user);
         }},
        {"beam 2-end",
         [&] {
             BeamDraft d(*app, RecordOpening::Edit(0));
             d.flexuralHd[kEnd2] = beamHd;
             d.changed = true;
             return d.Commit(app.user);
         }},
        {"wall top",
         [&] {
             WallDraft d(*app, RecordOpening::Edit(0));
             d.flexuralHd[kEnd2] = wallHd;
             d.changed = true;
             return d.Commit(app.user);
         }},
        {"wall base",
         [&] {
             WallDraft d(*app, RecordOpening::Edit(0));
             d.flexuralHd[kEnd1] = wallHd;
             d.changed = true;
             return d.Commit(app.user);
         }},
        {"wall shear",
         [&] {
             WallDraft d(*app, RecordOpening::Edit(0));
             d.shearHd = wallShearHd;
             d.changed = true;
             return d.Commit(app.user);
         }},
    };
    // Copies, since `model` follows the store. They are taken after the permitted edit above, so a
    // difference found at the end can come only from the refused ones.
    const std::vector<BeamRecord> beams = model.beams;
    const std::vector<WallRecord> walls = model.walls;
    for (const Case& c : cases) {
        // The refusal asks a question, and No leads to Stay. The list is set afresh for each case,
        // so an answer left over cannot serve the next one.
        app.user.answers = {ui::Answer::No};
        EXPECT_EQ(c.commit(), ui::CommitResult::Stay) << c.field;
        EXPECT_THAT(app.user.texts.back(), ::testing::HasSubstr("valid/undefined HD name!")) << c.field;
        EXPECT_THAT(app.user.texts.back(), ::testing::HasSubstr("The data not accepted!")) << c.field;
    }
    ASSERT_GE(model.walls.size(), 1U);
    for (int end : kBothEnds) {
        // A refusal must also leave the record alone: the HD offsets are compared with those of
        // the copies, for both ends of the first beam and the first wall.
        EXPECT_EQ(model.beams[0].flexural[end].hd, beams[0].flexural[end].hd);
        EXPECT_EQ(model.walls[0].flexural[end].hd, walls[0].flexural[end].hd);
    }
}

// The same for the fields of columns, whose springs are built from their sections when the lines name no HD, and for
// the shear element's and the toggle's fields, which may name the HD of any member.
TEST(ElementDraft, ColumnShearElementAndToggleFieldsRefuseTheName) {
    std::string source = test::SourceFileText("data/Sample/Sample_S12.DAT");
    // Replaces 12 characters by the 4 of " /j0", so the text shrinks by 8 each time and the
    // search, which starts again from the front, must come to an end. Without this the column
    // lines would not leave their springs to be built from the sections.
    for (std::size_t at = source.find(" /v0 /j0 /ms"); at != std::string::npos; at = source.find(" /v0 /j0 /ms"))
        source.replace(at, 12, " /j0");
    test::TestApp app;
    ASSERT_FALSE(app.Open("S12", source).empty()) << app.Log();
    const Model& model = app->store.model;
    const auto nameOf = [&](const ComponentRef& ref) {
        return ref.hd != kNoHd ? model.hdTable.At(ref.hd).name.Text() : std::string();
    };
    // Asserted before the searches, because they call front(), which an empty vector does not
    // allow.
    ASSERT_GE(model.columns.size(), 1U);
    const auto otherName = [&](const auto& component) {
        const std::string own = nameOf(component(model.columns.front()));
        for (const ColumnRecord& column : model.columns) {
            if (const std::string name = nameOf(component(column)); !name.empty() && name != own) return name;
        }
        return std::string();
    };
    // Each use is searched by itself, so that a flexural field is offered a flexural HD's name, a
    // shear field a shear one's and the axial field an axial one's.
    const std::string flexuralHd = otherName([](const ColumnRecord& c) { return c.Flexural(kPlaneX, kEnd1); });
    const std::string shearHd = otherName([](const ColumnRecord& c) { return c.shear[kPlaneX]; });
    const std::string axialHd = otherName([](const ColumnRecord& c) { return c.axial; });
    for (const std::string& name : {flexuralHd, shearHd, axialHd}) {
        ASSERT_FALSE(name.empty());
        ASSERT_FALSE(model.hdTable.At(HdOffsetByName(model.hdTable, name)).IsUserDefined()) << name;
    }
    // Copied before any commit. It serves the permitted edit here and the refused ones at the end
    // of the test.
    const ColumnRecord column = model.columns[0];
    {
        ColumnDraft kept(*app, RecordOpening::Edit(0));
        ASSERT_EQ(kept.flexuralHd[kPlaneX][kEnd1], nameOf(column.Flexural(kPlaneX, kEnd1)));
        // The draft's single shear name is compared with the x plane's component of the record.
        ASSERT_EQ(kept.shearMssHd, nameOf(column.shear[kPlaneX]));
        kept.dampingRatio = 0.04F;
        kept.changed = true;
        ASSERT_EQ(kept.Commit(app.user), ui::CommitResult::Written) << kept.message;
        EXPECT_EQ(model.columns[0].Flexural(kPlaneX, kEnd1).hd, column.Flexural(kPlaneX, kEnd1).hd);
        EXPECT_EQ(model.columns[0].shear[kPlaneX].hd, column.shear[kPlaneX].hd);
    }
    // Opens a new draft on column 0 for each edit, so the cases do not build on one another. The
    // edit is applied at once, before the flag and the commit.
    const auto editColumn = [&](const std::function<void(ColumnDraft&)>& edit) {
        ColumnDraft d(*app, RecordOpening::Edit(0));
        edit(d);
        d.changed = true;
        return d.Commit(app.user);
    };
    // A new shear element on the first wall's corners, and a new toggle in a bay of a frame.
    WallDraft wall(*app, RecordOpening::Edit(0));
    // The expected finding differs with the field, so it stands beside the commit. Its leading
    // "\n" makes the match begin at the start of a line in the question.
    const struct {
        const char* field;
        std::function<ui::CommitResult()> commit;
        const char* finding;
    } cases[] = {
        {"column 1-end x-z",
         [&] { return editColumn([&](ColumnDraft& d) { d.flexuralHd[kPlaneX][kEnd1] = flexuralHd; }); },
         "\ninavalid/undefined HD name!"},
        {"column shear", [&] { return editColumn([&](ColumnDraft& d) { d.shearMssHd = shearHd; }); },
         "\ninavalid/undefined HD name!"},
        {"column axial", [&] { return editColumn([&](ColumnDraft& d) { d.axialHd = axialHd; }); },
         "\ninavalid/undefined HD name!"},
        {"shear element x",
         [&] {
             // Add opens a draft for a record that does not exist yet, so the case must give a
             // name and nodes as well as the HD under test.
             ShearElementDraft d(*app, RecordOpening::Add(0, 0));
             d.name = "SE1";
             d.nodes = wall.nodes;
             // The name is legitimate on the wall that carries it, but is new to this element.
             d.shearHd[kPairX] = wall.shearHd;
             d.noAxial = true;
             d.changed = true;
             return d.Commit(app.user);
         },
         "\nInvalid/undefined Shear-x HD name!"},
        {"toggle arm",
         [&] {
             ToggleDraft d(*app, RecordOpening::Add(0, 0));
             d.name = "T1";
             d.nodes = {"X1 Y1 GF", "X1 Y1 2F", "X2 Y1 2F"};
             d.armLength = 4.0F;
             d.axialHd = axialHd;
             d.changed = true;
             return d.Commit(app.user);
         },
         "\ninvalid/undefined HD name!"},
    };
    // The wall's shear HD is not among the three names checked above, so its origin is checked
    // here, before the loop runs the commits that use it.
    ASSERT_FALSE(model.hdTable.At(HdOffsetByName(model.hdTable, wall.shearHd)).IsUserDefined());
    for (const auto& c : cases) {
        app.user.answers = {ui::Answer::No};
        EXPECT_EQ(c.commit(), ui::CommitResult::Stay) << c.field;
        EXPECT_THAT(app.LastQuestion(), ::testing::HasSubstr(c.finding)) << c.field;
        EXPECT_THAT(app.LastQuestion(), ::testing::HasSubstr("The data not accepted!")) << c.field;
    }
    EXPECT_EQ(model.columns[0].Flexural(kPlaneX, kEnd1).hd, column.Flexural(kPlaneX, kEnd1).hd);
    EXPECT_EQ(model.columns[0].axial.hd, column.axial.hd);
    // The refused drafts were additions: a record left behind would show as an array that is no
    // longer empty.
    EXPECT_TRUE(model.shearElements.empty());
    EXPECT_TRUE(model.toggles.empty());
}

// The first argument is the record before the edit, the second the one made from the dialog, which
// is completed in place.
TEST(ElementDraft, CarriesTheInputsThatNoDialogShows) {
    BeamRecord beam{.dampingCoeff = 0.02F};
    BeamRecord changed{};
    CarryHiddenInputs(beam, changed);
    EXPECT_EQ(changed.dampingCoeff, 0.02F);
    // A damping factor given replaces the coefficient.
    changed = {.dampingRatio = 0.03F};
    // The assignment above has reset the whole record, the 0.02 carried earlier included. With a
    // ratio of 0.03 present, the old coefficient must stay out and remain 0.
    CarryHiddenInputs(beam, changed);
    EXPECT_EQ(changed.dampingCoeff, 0.0F);

    ShearElementRecord element{.ssRatio = 0.8F};
    ShearElementRecord changedElement{};
    CarryHiddenInputs(element, changedElement);
    EXPECT_EQ(changedElement.ssRatio, 0.8F);

    WallRecord wall{};
    wall.flags.Set(WallFlag::ClearSpanWeight);
    WallRecord changedWall{};
    // Set only in the edited record, to test the other direction: the carried flags follow the old
    // record both ways, so one that it lacks is cleared and one that it has is set.
    changedWall.flags.Set(WallFlag::LinearFlexibility);
    CarryHiddenInputs(wall, changedWall);
    EXPECT_TRUE(changedWall.flags.Has(WallFlag::ClearSpanWeight));
    EXPECT_FALSE(changedWall.flags.Has(WallFlag::LinearFlexibility));

    CableRecord cable{};
    cable.flags.Set(CableFlag::OptionG);
    CableRecord changedCable{};
    CarryHiddenInputs(cable, changedCable);
    EXPECT_TRUE(changedCable.flags.Has(CableFlag::OptionG));

    // A spring shows both forms of its damping.
    SpringRecord spring{.dampingCoeff = 0.3F};
    SpringRecord changedSpring{};
    CarryHiddenInputs(spring, changedSpring);
    // The dialog's own 0 stands. Carrying the old 0.3 over would undo a coefficient that the user
    // had cleared.
    EXPECT_EQ(changedSpring.dampingCoeff, 0.0F);
}

// The list, the stamp and KV1 take a use's component from one place.
TEST(ElementDraft, HdComponentsOfTheirUse) {
    IsolatorRecord isolator{};
    EXPECT_EQ(ServedComponent(isolator, isolator.axial), HdComponent::Translation);
    EXPECT_EQ(ServedComponent(isolator, isolator.shear), std::nullopt);  // an S-type HD

    BeamRecord beam{};
    // The component depends on the flags too, not on the field alone: with Flexural set the end
    // spring serves BendingXz, while the axial use, whose flag is missing, serves none.
    beam.flags.Set({BeamFlag::Flexural, BeamFlag::Shear, BeamFlag::Torsion});
    EXPECT_EQ(ServedComponent(beam, beam.flexural[kEnd2]), HdComponent::BendingXz);
    EXPECT_EQ(ServedComponent(beam, beam.axial), std::nullopt);  // no axial spring
    // BendingXz widens to the general Bending, whereas Axial is a family of its own.
    EXPECT_EQ(ComponentFamily(HdComponent::BendingXz), Flags(HdComponent::Bending));
    EXPECT_EQ(ComponentFamily(HdComponent::Axial), Flags(HdComponent::Axial));

    HdTable table;
    // Append returns the offset by which the uses refer to the HD. This one has no components yet;
    // the next is bound to ShearX before it is added.
    const std::int32_t fresh = table.Append(HdRecord{.name = {"U1"}, .length = sizeof(HdRecord)});
    HdRecord bound{.name = {"U2"}, .length = sizeof(HdRecord)};
    bound.SetComponents(HdComponent::ShearX);
    const std::int32_t used = table.Append(bound);
    beam.flexural[kEnd1].hd = fresh;
    // A deliberate clash: an HD bound to shear is used in torsion, to show that the stamp fills
    // only the HD that is still free.
    beam.torsion.hd = used;
    StampHdComponents(table, beam);
    EXPECT_EQ(table.At(fresh).Components(), Flags(HdComponent::BendingXz));
    EXPECT_EQ(table.At(used).Components(), Flags(HdComponent::ShearX));  // kept: KV1 judges the clash
}

}  // namespace
}  // namespace kovra::app
