/*
 * Checks the drafts that edit frames, floors, supernodes and local coordinate systems. The round
 * trip tests hand CheckAreaRoundTrip a set of callbacks that count the records, commit a draft
 * untouched, commit an edited one, and compare the edited model with the one read back. The other
 * tests open the small grid building, try names or axes that must be refused, and then commit good
 * data and look at the store. Commit answers Stay with a message, Unchanged or Written, and writes
 * straight into the app's model. Those tests run several drafts on one app, so later indices and
 * counts rest on what earlier commits added.
 */
#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/project/coord_system_draft.h"
#include "main/project/floor_draft.h"
#include "main/project/frame_draft.h"
#include "main/project/supernode_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"

namespace kovra::app {
namespace {

using test::AreaKind;
using test::CheckAreaRoundTrip;
using test::TestApp;
using ui::CommitResult;

// Looks a frame up by name, so the comparison does not rely on the model read back keeping the
// same order. A missing name gives -1, which the caller must rule out before using it as an index.
std::int32_t FrameIndex(const Model& model, std::string_view name) {
    for (std::int32_t k = 0; k < std::ssize(model.frames); ++k) {
        if (model.frames[k].name.View() == name) return k;
    }
    return -1;
}

/// The grid nodes' places, which the frames give.
void ExpectSamePlaces(const Model& edited, const Model& readBack) {
    // The counts must agree first, since the loop indexes both node lists with the edited model's
    // count.
    ASSERT_EQ(edited.header.structuralNodeCount, readBack.header.structuralNodeCount);
    for (std::int32_t k = 0; k < edited.header.structuralNodeCount; ++k) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(edited.nodes[k].position[axis], readBack.nodes[k].position[axis], 1e-5) << k;
        }
    }
}

TEST(StructureDrafts, FramesRoundTrip) {
    CheckAreaRoundTrip(AreaKind{
        .name = "frame",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.frames.size()); },
        .okUntouched = [](CKovraApp& app, std::int32_t index) { return FrameDraft(app, index).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                FrameDraft draft(app, index);
                draft.distance += 0.5F;
                // Assigning a field directly does not go through a control, so the test sets the
                // changed flag itself. The floor drafts below have their fields set without such a
                // flag.
                draft.changed = true;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                const FrameRecord& frame = edited.frames[index];
                const std::int32_t read = FrameIndex(readBack, frame.name.View());
                ASSERT_GE(read, 0);
                // The frame's own position must come back exactly, while the node places derived
                // from the frames get a tolerance of 1e-5.
                EXPECT_EQ(readBack.frames[read].position, frame.position);
                EXPECT_EQ(readBack.frames[read].coordSystem, frame.coordSystem);
                ExpectSamePlaces(edited, readBack);
            },
    });
}

// The counterpart of FrameIndex for floors, with the same -1 for a name that is not there.
std::int32_t FloorIndex(const Model& model, std::string_view name) {
    for (std::int32_t k = 0; k < std::ssize(model.floors); ++k) {
        if (model.floors[k].name.View() == name) return k;
    }
    return -1;
}

TEST(StructureDrafts, FloorsRoundTrip) {
    CheckAreaRoundTrip(AreaKind{
        .name = "floor",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.floors.size()); },
        .okUntouched = [](CKovraApp& app,
                          std::int32_t index) { return FloorDraft(app, RecordOpening::Edit(index)).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                FloorDraft draft(app, RecordOpening::Edit(index));
                draft.level += 0.25F;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                const FloorRecord& floor = edited.floors[index];
                const std::int32_t read = FloorIndex(readBack, floor.name.View());
                ASSERT_GE(read, 0);
                EXPECT_EQ(readBack.floors[read].level, floor.level);
                // Only these two flags are compared; the mask keeps differences in other bits from
                // failing the test.
                constexpr Flags<FloorFlag> kKind{FloorFlag::False, FloorFlag::CentreGiven};
                EXPECT_EQ(readBack.floors[read].flags & kKind, floor.flags & kKind);
                ExpectSamePlaces(edited, readBack);
            },
    });
}

/// Floors 4F to 1F, 3 m apart, from the top; frames X1 0, X2 6, X3 12, Y1 0, Y2 5; supernodes R4, R3, R2.
const std::string& kGrid = kv1::test::kGridBuilding;

TEST(StructureDrafts, AFrameNameMustBeReadBackAndAMovedFrameTakesItsNodes) {
    TestApp app;
    app.Open("P", kGrid);
    ASSERT_EQ(app->store.model.floors.size(), 4u) << app.Log();
    ASSERT_EQ(app->store.model.frames.size(), 5u);
    // X1F, x1 and X break the form of a frame name. X3 has the right form but belongs to index 2,
    // so it gets the message for a duplicate.
    for (const auto& [name, message] :
         std::initializer_list<std::pair<const char*, const char*>>{{"X1F", "Invalid frame name!"},
                                                                    {"x1", "Invalid frame name!"},
                                                                    {"X", "Invalid frame name!"},
                                                                    {"", "Frame name is required!"},
                                                                    {"X3", "The frame name is in use already!"},
                                                                    // Nodes stand on X2, which must stay an X frame.
                                                                    {"Y7", "Invalid frame name!"}}) {
        // Index 1 is X2. A new draft for each name keeps one case from affecting the next.
        FrameDraft draft(*app, 1);
        draft.name = name;
        draft.changed = true;
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << name;
        EXPECT_EQ(draft.message, message) << name;
    }
    // A copy, because Commit changes the store in place; the reference taken after it sees the new
    // state.
    const Model before = app->store.model;
    FrameDraft draft(*app, 1);
    draft.distance = 6.5F;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    const Model& after = app->store.model;
    EXPECT_EQ(after.frames[1].position, 6.5F);
    for (std::int32_t k = 0; k < after.header.structuralNodeCount; ++k) {
        // X2 moves from 6 to 6.5, so nodes on frame index 1 shift by 0.5 in X and the others stay.
        // No node may move in Y.
        const float shift = before.nodes[k].xFrame == 1 ? 0.5F : 0;
        EXPECT_FLOAT_EQ(after.nodes[k].position[0], before.nodes[k].position[0] + shift) << k;
        EXPECT_EQ(after.nodes[k].position[1], before.nodes[k].position[1]) << k;
    }

    // An index equal to the number of frames, here 5, opens a new record instead of an existing
    // one. The name starts with its prefix only, which is not yet valid.
    FrameDraft added(*app, 5);
    EXPECT_EQ(added.Caption(), "KOVRA - New Frame Data to Add");
    EXPECT_EQ(added.name, "X");
    added.name = "X4";
    added.distance = 18;
    added.changed = true;
    ASSERT_EQ(added.Commit(), CommitResult::Written);
    // The new X frame goes in behind X1 to X3 and ahead of Y1 and Y2, not at the end of the list.
    // Indices of the Y frames therefore rise by one, from 3 and 4 to 4 and 5.
    EXPECT_EQ(app->store.model.frames[3].name.View(), "X4");
    EXPECT_EQ(app->store.model.header.xFrameCount, 4);
    // Captions count from 1, so index 0 of the six frames is "1 of 6".
    EXPECT_EQ(FrameDraft(*app, 0).Caption(), "KOVRA - Frame data (1 of 6)");
}

TEST(StructureDrafts, AFloorNameMustBeReadBackAndARaisedFloorTakesItsNodes) {
    TestApp app;
    app.Open("P", kGrid);
    ASSERT_EQ(app->store.model.floors.size(), 4u) << app.Log();
    // Position 4 is the end of the four floors. The level starts at 9, that of 4F at index 0,
    // since the floors stand 3 m apart with 3F at 6.
    FloorDraft added(*app, RecordOpening::Add(4, 0));
    EXPECT_EQ(added.Caption(), "KOVRA - New Floor Data to Add");
    EXPECT_EQ(added.name, "F");
    EXPECT_EQ(added.level, 9);
    // A lone blank counts as no name and gets the "required" message, not the "invalid" one.
    for (const auto& [name, message] :
         std::initializer_list<std::pair<const char*, const char*>>{{"F", "Invalid floor name!"},
                                                                    {"2G", "Invalid floor name!"},
                                                                    {"6DOF", "Invalid floor name!"},
                                                                    {"2-F", "Invalid floor name!"},
                                                                    {" ", "Floor name is required!"},
                                                                    {"2F", "The floor name is in use already!"}}) {
        // One draft serves all the refused names: after Stay it remains open, and the good name
        // below is committed from it.
        added.name = name;
        EXPECT_EQ(added.Commit(), CommitResult::Stay) << name;
        EXPECT_EQ(added.message, message) << name;
    }
    added.name = "RF";
    added.level = 12;
    ASSERT_EQ(added.Commit(), CommitResult::Written);
    // A reference to the live store, so the checks after each later Commit see that commit's
    // result.
    const Model& model = app->store.model;
    ASSERT_EQ(model.floors.size(), 5u);
    EXPECT_EQ(model.floors[4].name.View(), "RF");
    // A floor without a master holds 5 here, one past the last floor index 4, rather than a
    // negative number.
    EXPECT_EQ(model.floors[4].masterFloor, 5);
    // Adding a floor assigns no nodes to it.
    for (const NodeRecord& node : model.nodes) EXPECT_NE(node.floor, 4);

    const Model before = app->store.model;
    FloorDraft raised(*app, RecordOpening::Edit(0));
    EXPECT_EQ(raised.Caption(), "KOVRA - Floor Data (1 of 5)");
    EXPECT_EQ(raised.UnitText(), "Unit: kN, m");
    // 4F goes from 9 to 12, the level RF already has, and the commit is still accepted.
    raised.level += 3;
    ASSERT_EQ(raised.Commit(), CommitResult::Written);
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        // Only nodes on floor index 0 rise with it, by the same 3 m.
        const float rise = before.nodes[k].floor == 0 ? 3 : 0;
        EXPECT_FLOAT_EQ(model.nodes[k].position[2], before.nodes[k].position[2] + rise) << k;
    }

    // A false floor follows its master until it is made real; an empty centre keeps the stored one.
    const float storedY = model.floors[4].centre[1];
    FloorDraft slave(*app, RecordOpening::Edit(4));
    // Row 0 stands for no master and the floor being edited, RF, is not offered. Row 2 is
    // therefore 3F, whose floor index is 1: here the index is the row less one.
    ASSERT_EQ(slave.MasterChoices(), (std::vector<std::string>{"No floor", "4F", "3F", "2F", "1F"}));
    slave.isFalse = true;
    slave.masterRow = 2;
    slave.centre = FloorDraft::Centre::Given;
    slave.centreX = 1.5F;
    slave.centreY.reset();
    EXPECT_TRUE(slave.AsksBeforeClosing());
    ASSERT_EQ(slave.Commit(), CommitResult::Written);
    EXPECT_TRUE(model.floors[4].flags.Has({FloorFlag::False, FloorFlag::HasMasterFloor, FloorFlag::CentreGiven}));
    EXPECT_EQ(model.floors[4].masterFloor, 1);
    // X takes the typed 1.5, while the emptied Y falls back on the value saved before the edit.
    EXPECT_EQ(model.floors[4].centre, (std::array{1.5F, storedY}));
    FloorDraft real(*app, RecordOpening::Edit(4));
    // Opening the floor again turns master index 1 back into row 2.
    EXPECT_EQ(real.masterRow, 2);
    // The master row is left at 2 on purpose: clearing isFalse alone must drop both flags and put
    // masterFloor back to 5.
    real.isFalse = false;
    ASSERT_EQ(real.Commit(), CommitResult::Written);
    EXPECT_FALSE(model.floors[4].flags.HasAny({FloorFlag::False, FloorFlag::HasMasterFloor}));
    EXPECT_EQ(model.floors[4].masterFloor, 5);
    // Opening and committing without an edit must not be taken for a change.
    EXPECT_EQ(FloorDraft(*app, RecordOpening::Edit(4)).Commit(), CommitResult::Unchanged);
}

TEST(StructureDrafts, SupernodesRoundTrip) {
    CheckAreaRoundTrip(AreaKind{
        .name = "supernode",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.Supernodes().size()); },
        .okUntouched = [](CKovraApp& app,
                          std::int32_t index) { return SupernodeDraft(app, RecordOpening::Edit(index)).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                SupernodeDraft draft(app, RecordOpening::Edit(index));
                draft.name = "RQ7";
                draft.changed = true;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                ASSERT_EQ(readBack.Supernodes().size(), edited.Supernodes().size());
                // Read by position, unlike frames and floors, so supernodes must come back in the
                // same order.
                const NodeRecord& read = readBack.Supernodes()[index];
                EXPECT_EQ(read.Name(), "RQ7");
                // Compares the free and prescribed freedoms taken together.
                EXPECT_EQ(read.dofWord.FreeOrPrescribed(), edited.Supernodes()[index].dofWord.FreeOrPrescribed());
                for (std::int32_t k = 0; k < edited.header.structuralNodeCount; ++k) {
                    // The structural nodes refer to their supernode by number, so renaming one
                    // must leave these references alone.
                    EXPECT_EQ(readBack.nodes[k].supernode, edited.nodes[k].supernode) << k;
                }
            },
    });
}

TEST(StructureDrafts, ASupernodeNameMustBeReadBackAndAnInsertedOneMovesTheLaterReferences) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    // Supernodes follow the structural nodes in the node list, so this count is also the index of
    // the first one, R4.
    const std::int32_t structural = model.header.structuralNodeCount;
    ASSERT_EQ(model.Supernodes().size(), 3u) << app.Log();
    for (const auto& [name, message] :
         std::initializer_list<std::pair<const char*, const char*>>{{"RF", "Invalid supernode name!"},
                                                                    {"RX1", "Invalid supernode name!"},
                                                                    {"R", "Invalid supernode name!"},
                                                                    {"N3", "Invalid supernode name!"},
                                                                    {"", "Supernode name is required!"},
                                                                    {"R3", "The supernode name is in use already!"}}) {
        // Insert(1) places the record ahead of the second supernode, R3.
        SupernodeDraft draft(*app, RecordOpening::Insert(1));
        draft.name = name;
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << name;
        EXPECT_EQ(draft.message, message) << name;
    }

    // Keeps the old references, which the commit below renumbers.
    const Model before = model;
    SupernodeDraft inserted(*app, RecordOpening::Insert(1));
    EXPECT_EQ(inserted.Caption(), "KOVRA - New Supernode Data to Insert before 2");
    EXPECT_EQ(inserted.name, "R");
    inserted.name = "R5";
    inserted.dofs = {Dof::TX, Dof::TY, Dof::RZ};
    // Half a millimetre above 3F at 6 m: the search for a floor allows a small deviation and still
    // finds index 1.
    inserted.position[2] = 6.0005F;
    inserted.TakeFloorAtLevel();
    EXPECT_EQ(inserted.floor, 1);
    // TX is among the chosen dofs too. Prescribing it takes it out of the free ones, which leaves
    // TY and RZ free.
    inserted.prescribed = Dof::TX;
    ASSERT_EQ(inserted.Commit(), CommitResult::Written);
    // The supernode inserted before position 1 stands one place after R4.
    const NodeRecord& added = model.nodes[structural + 1];
    EXPECT_EQ(added.Name(), "R5");
    EXPECT_EQ(added.dofWord.Free(), (DofSet{Dof::TY, Dof::RZ}));
    EXPECT_EQ(added.dofWord.Prescribed(), DofSet(Dof::TX));
    EXPECT_TRUE(added.flags.Has({NodeFlag::Supernode, NodeFlag::OnFloor}));
    for (std::int32_t k = 0; k < structural; ++k) {
        const std::int32_t old = before.nodes[k].supernode;
        // References are node indices. R4 at index structural keeps its number, while R3 goes from
        // structural + 1 to structural + 2 and R2 from structural + 2 to structural + 3. Without
        // this shift, nodes tied to R3 would end up on R5.
        EXPECT_EQ(model.nodes[k].supernode, old > structural ? old + 1 : old) << k;
    }
    EXPECT_EQ(model.nodes[structural + 2].Name(), "R3");
    EXPECT_EQ(SupernodeDraft(*app, RecordOpening::Edit(1)).Caption(), "KOVRA - Supernode Data 2");
    // There are four supernodes by now, so a new one is added at position 4.
    EXPECT_EQ(SupernodeDraft(*app, RecordOpening::Add(4, std::nullopt)).Caption(), "KOVRA - New Supernode Data to Add");
}

/// The grid with a system of each definition.
const std::string kSystems = kv1::test::With(kGrid, "//floor\n", R"(//local coordinate
LC1 origin (1 2 0) rotation angle (90 0)X-Z inclined
LC2 origin (1 0 0) X(1 3 0) Z(1 0 5)
LC3 origin (1 0 0) vector vector X(0 3 0) Z(0 0 5)
//floor
)");

TEST(StructureDrafts, CoordSystemsRoundTrip) {
    CheckAreaRoundTrip(AreaKind{
        .name = "coordinate system",
        .count = [](const Model& model) { return static_cast<std::int32_t>(model.coordSystems.size()); },
        .okUntouched = [](CKovraApp& app, std::int32_t index) { return CoordSystemDraft(app, index).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                CoordSystemDraft draft(app, index);
                draft.origin[0] += 1;
                // As with frames, the test sets the changed flag along with the field.
                draft.changed = true;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                ASSERT_EQ(readBack.coordSystems.size(), edited.coordSystems.size());
                const CoordSystemRecord& read = readBack.coordSystems[index];
                const CoordSystemRecord& system = edited.coordSystems[index];
                EXPECT_EQ(read.name.View(), system.name.View());
                // The origin must match exactly; the axes are allowed 1e-6 for rounding.
                EXPECT_EQ(read.origin, system.origin);
                for (int row = 0; row < 3; ++row) {
                    for (int column = 0; column < 3; ++column) {
                        EXPECT_NEAR(read.axes[row][column], system.axes[row][column], 1e-6);
                    }
                }
            },
        .extraSources = {kSystems},
    });
}

TEST(StructureDrafts, TheFirstCoordSystemBringsTheGlobalOneAndBadAxesAreRefused) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    ASSERT_TRUE(model.coordSystems.empty()) << app.Log();
    // With no systems in the model, index 0 already means a new one.
    CoordSystemDraft draft(*app, 0);
    EXPECT_EQ(draft.Caption(), "KOVRA - New Local Coordinate System to Add");
    EXPECT_EQ(draft.name, "LC");
    // These names get Stay and a message with no answer queued for the user, unlike the bad axes
    // further down.
    for (const auto& [name, message] :
         std::initializer_list<std::pair<const char*, const char*>>{{"LC", "Invalid name!"},
                                                                    {"LC1F", "Invalid name!"},
                                                                    {"L1", "Invalid name!"},
                                                                    {"", "LCS name is required!"}}) {
        draft.name = name;
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << name;
        EXPECT_EQ(draft.message, message) << name;
    }
    // A lower-case letter after the number is accepted, where the F of LC1F was refused.
    draft.name = "LC2a";
    draft.second = {1, 1, 0};
    draft.changed = true;
    // Bad axes lead to a question. No returns to editing and gives Stay.
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(draft.Commit(), CommitResult::Stay);
    EXPECT_EQ(draft.message, "Non-zero orthogonal vector is required!");
    EXPECT_EQ(app.user.texts.back(),
              "The data not accepted!\nYou select Yes to discard the data,\nor answer No back to editing.");
    draft.definition = CoordSystemDraft::Definition::Angles;
    // Switches the same draft to angles, which are refused until alpha is set below.
    draft.Redefine();
    // Yes discards the data, so the result is Unchanged although a message was set. Nothing may
    // have been written by then, not even the global system.
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(draft.Commit(), CommitResult::Unchanged);
    EXPECT_EQ(draft.message, "Improper rotation angle!");
    EXPECT_TRUE(model.coordSystems.empty());

    // 450 degrees is a full turn and 90 more; the stored angle is the 90 that remains.
    draft.alpha = 450;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    // The first local system brings "Global" with it at index 0, so the draft opened at index 0
    // ends up as record 1.
    ASSERT_EQ(model.coordSystems.size(), 2u);
    EXPECT_EQ(model.coordSystems[0].name.View(), "Global");
    EXPECT_EQ(model.coordSystems[1].name.View(), "LC2a");
    EXPECT_EQ(model.coordSystems[1].first[0], 90);
    // Turned by 90 degrees about Z: the local X axis is the global Y axis.
    EXPECT_EQ(model.coordSystems[1].axes[0], (std::array{0.0F, 1.0F, 0.0F}));
    EXPECT_EQ(model.header.coordSystemCount, 2);

    // The global system cannot be edited. Its draft shows the bare prefix instead of "Global", and
    // a valid new name with the changed flag set is still dropped.
    CoordSystemDraft global(*app, 0);
    EXPECT_TRUE(global.IsGlobal());
    EXPECT_EQ(global.name, "LC");
    global.name = "LC9";
    global.changed = true;
    EXPECT_EQ(global.Commit(), CommitResult::Unchanged);
    EXPECT_EQ(model.coordSystems[0].name.View(), "Global");

    CoordSystemDraft points(*app, 1);
    points.definition = CoordSystemDraft::Definition::Points;
    points.origin = {1, 1, 0};
    // The passing point equals the origin, so the first direction would have no length.
    points.first = {1, 1, 0};
    // Redefine keeps the origin typed above; the points tried below are measured from (1, 1, 0).
    points.Redefine();
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(points.Commit(), CommitResult::Stay);
    EXPECT_EQ(points.message, "The origin point and passing point cannot be co-point!");
    points.first = {2, 1, 0};
    // From the origin the vectors are (1, 0, 0) and (1, 1, 0). Their product is 1, so they are not
    // orthogonal.
    points.second = {2, 2, 0};
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(points.Commit(), CommitResult::Stay);
    EXPECT_EQ(points.message, "The two vectors from the origin point to the point 1, 2 must be orthogonal!");
    // Now the second vector is (0, 2, 0) and the product with (1, 0, 0) is 0. No answer is queued,
    // since good axes raise no question.
    points.second = {1, 3, 0};
    EXPECT_EQ(points.Commit(), CommitResult::Written);
    // Definition by points is stored as the absence of both flags, so the ByAngles left from the
    // earlier commit has to be cleared.
    EXPECT_FALSE(model.coordSystems[1].flags.HasAny({CoordFlag::ByAngles, CoordFlag::Vectors}));
}

}  // namespace
}  // namespace kovra::app
