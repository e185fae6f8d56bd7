#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "formats/model_check.h"
#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/model/node_texts.h"
#include "main/structure/coord_system_draft.h"
#include "main/structure/default_dof_draft.h"
#include "main/structure/floor_draft.h"
#include "main/structure/frame_draft.h"
#include "main/structure/node_draft.h"
#include "main/structure/supernode_draft.h"
#include "main_support/area_round_trip.h"
#include "main_support/every_form_source.h"
#include "main_support/line_diff.h"
#include "main_support/test_app.h"
#include "shared/names/dof_names.h"
#include "shared/names/node_names.h"
#include "support/files.h"

namespace kovra::app {
namespace {

using test::AreaKind;
using test::CheckAreaRoundTrip;
using test::TestApp;
using ui::CommitResult;

std::int32_t FrameIndex(const Model& model, std::string_view name) {
    for (std::int32_t k = 0; k < std::ssize(model.frames); ++k) {
        if (model.frames[k].name.View() == name) return k;
    }
    return -1;
}

/// The grid nodes' places, which the frames give.
void ExpectSamePlaces(const Model& edited, const Model& readBack) {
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
                draft.changed = true;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                const FrameRecord& frame = edited.frames[index];
                const std::int32_t read = FrameIndex(readBack, frame.name.View());
                ASSERT_GE(read, 0);
                EXPECT_EQ(readBack.frames[read].position, frame.position);
                EXPECT_EQ(readBack.frames[read].coordSystem, frame.coordSystem);
                ExpectSamePlaces(edited, readBack);
            },
    });
}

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
    for (const auto& [name, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {"X1F", "Invalid frame name!"},
             {"x1", "Invalid frame name!"},
             {"X", "Invalid frame name!"},
             {"", "Frame name is required!"},
             {"X3", "The frame name is in use already!"},
             // Nodes stand on X2, which must stay an X frame.
             {"Y7", "Nodes stand on this frame: its name must begin with X!"}}) {
        FrameDraft draft(*app, 1);
        draft.name = name;
        draft.changed = true;
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << name;
        EXPECT_EQ(draft.message, message) << name;
    }
    const Model before = app->store.model;
    FrameDraft draft(*app, 1);
    draft.distance = 6.5F;
    draft.changed = true;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    const Model& after = app->store.model;
    EXPECT_EQ(after.frames[1].position, 6.5F);
    for (std::int32_t k = 0; k < after.header.structuralNodeCount; ++k) {
        const float shift = before.nodes[k].xFrame == 1 ? 0.5F : 0;
        EXPECT_FLOAT_EQ(after.nodes[k].position[0], before.nodes[k].position[0] + shift) << k;
        EXPECT_EQ(after.nodes[k].position[1], before.nodes[k].position[1]) << k;
    }

    FrameDraft added(*app, 5);
    EXPECT_EQ(added.Caption(), "KOVRA - New Frame Data to Add");
    EXPECT_EQ(added.name, "X");
    added.name = "X4";
    added.distance = 18;
    added.changed = true;
    ASSERT_EQ(added.Commit(), CommitResult::Written);
    EXPECT_EQ(app->store.model.frames[3].name.View(), "X4");
    EXPECT_EQ(app->store.model.header.xFrameCount, 4);
    EXPECT_EQ(FrameDraft(*app, 0).Caption(), "KOVRA - Frame data (1 of 6)");
}

TEST(StructureDrafts, AFloorNameMustBeReadBackAndARaisedFloorTakesItsNodes) {
    TestApp app;
    app.Open("P", kGrid);
    ASSERT_EQ(app->store.model.floors.size(), 4u) << app.Log();
    FloorDraft added(*app, RecordOpening::Add(4, 0));
    EXPECT_EQ(added.Caption(), "KOVRA - New Floor Data to Add");
    EXPECT_EQ(added.name, "F");
    EXPECT_EQ(added.level, 9);
    for (const auto& [name, message] :
         std::initializer_list<std::pair<const char*, const char*>>{{"F", "Invalid floor name!"},
                                                                    {"2G", "Invalid floor name!"},
                                                                    {"6DOF", "Invalid floor name!"},
                                                                    {"2-F", "Invalid floor name!"},
                                                                    {" ", "Floor name is required!"},
                                                                    {"2F", "The floor name is in use already!"}}) {
        added.name = name;
        EXPECT_EQ(added.Commit(), CommitResult::Stay) << name;
        EXPECT_EQ(added.message, message) << name;
    }
    added.name = "RF";
    added.level = 12;
    ASSERT_EQ(added.Commit(), CommitResult::Written);
    const Model& model = app->store.model;
    ASSERT_EQ(model.floors.size(), 5u);
    EXPECT_EQ(model.floors[4].name.View(), "RF");
    EXPECT_EQ(model.floors[4].masterFloor, 5);
    for (const NodeRecord& node : model.nodes) EXPECT_NE(node.floor, 4);

    const Model before = app->store.model;
    FloorDraft raised(*app, RecordOpening::Edit(0));
    EXPECT_EQ(raised.Caption(), "KOVRA - Floor Data (1 of 5)");
    EXPECT_EQ(raised.UnitText(), "Unit: kN, m");
    raised.level += 3;
    ASSERT_EQ(raised.Commit(), CommitResult::Written);
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        const float rise = before.nodes[k].floor == 0 ? 3 : 0;
        EXPECT_FLOAT_EQ(model.nodes[k].position[2], before.nodes[k].position[2] + rise) << k;
    }

    // A false floor follows its master until it is made real; an empty centre keeps the stored one.
    const float storedY = model.floors[4].centre[1];
    FloorDraft slave(*app, RecordOpening::Edit(4));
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
    EXPECT_EQ(model.floors[4].centre, (std::array{1.5F, storedY}));
    FloorDraft real(*app, RecordOpening::Edit(4));
    EXPECT_EQ(real.masterRow, 2);
    real.isFalse = false;
    ASSERT_EQ(real.Commit(), CommitResult::Written);
    EXPECT_FALSE(model.floors[4].flags.HasAny({FloorFlag::False, FloorFlag::HasMasterFloor}));
    EXPECT_EQ(model.floors[4].masterFloor, 5);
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
                const NodeRecord& read = readBack.Supernodes()[index];
                EXPECT_EQ(read.Name(), "RQ7");
                EXPECT_EQ(read.dofWord.FreeOrPrescribed(), edited.Supernodes()[index].dofWord.FreeOrPrescribed());
                for (std::int32_t k = 0; k < edited.header.structuralNodeCount; ++k) {
                    EXPECT_EQ(readBack.nodes[k].supernode, edited.nodes[k].supernode) << k;
                }
            },
    });
}

TEST(StructureDrafts, ASupernodeNameMustBeReadBackAndAnInsertedOneMovesTheLaterReferences) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::int32_t structural = model.header.structuralNodeCount;
    ASSERT_EQ(model.Supernodes().size(), 3u) << app.Log();
    for (const auto& [name, message] :
         std::initializer_list<std::pair<const char*, const char*>>{{"RF", "Invalid supernode name!"},
                                                                    {"RX1", "Invalid supernode name!"},
                                                                    {"R", "Invalid supernode name!"},
                                                                    {"N3", "Invalid supernode name!"},
                                                                    {"", "Supernode name is required!"},
                                                                    {"R3", "The supernode name is in use already!"}}) {
        SupernodeDraft draft(*app, RecordOpening::Insert(1));
        draft.name = name;
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << name;
        EXPECT_EQ(draft.message, message) << name;
    }

    const Model before = model;
    SupernodeDraft inserted(*app, RecordOpening::Insert(1));
    EXPECT_EQ(inserted.Caption(), "KOVRA - New Supernode Data to Insert before 2");
    EXPECT_EQ(inserted.name, "R");
    inserted.name = "R5";
    inserted.dofs = {Dof::TX, Dof::TY, Dof::RZ};
    inserted.position[2] = 6.0005F;
    inserted.TakeFloorAtLevel();
    EXPECT_EQ(inserted.floor, 1);
    inserted.prescribed = Dof::TX;
    ASSERT_EQ(inserted.Commit(), CommitResult::Written);
    const NodeRecord& added = model.nodes[structural + 1];
    EXPECT_EQ(added.Name(), "R5");
    EXPECT_EQ(added.dofWord.Free(), (DofSet{Dof::TY, Dof::RZ}));
    EXPECT_EQ(added.dofWord.Prescribed(), DofSet(Dof::TX));
    EXPECT_TRUE(added.flags.Has({NodeFlag::Supernode, NodeFlag::OnFloor}));
    for (std::int32_t k = 0; k < structural; ++k) {
        const std::int32_t old = before.nodes[k].supernode;
        EXPECT_EQ(model.nodes[k].supernode, old > structural ? old + 1 : old) << k;
    }
    EXPECT_EQ(model.nodes[structural + 2].Name(), "R3");
    EXPECT_EQ(SupernodeDraft(*app, RecordOpening::Edit(1)).Caption(), "KOVRA - Supernode Data 2");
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
                draft.changed = true;
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                ASSERT_EQ(readBack.coordSystems.size(), edited.coordSystems.size());
                const CoordSystemRecord& read = readBack.coordSystems[index];
                const CoordSystemRecord& system = edited.coordSystems[index];
                EXPECT_EQ(read.name.View(), system.name.View());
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

// An angle that a file gives far beyond a turn is brought into one, as a near one is, and OK does not hang on it.
TEST(StructureDrafts, AnglesOfACoordSystemAreBroughtIntoOneTurn) {
    TestApp app;
    app.Open("P", kGrid);
    for (const auto& [typed, kept] : std::initializer_list<std::pair<float, float>>{
             {720.5F, 0.5F}, {-30, 330}, {-720, 0}, {0.00005F, 0}, {-1e30F, -1}}) {
        CoordSystemDraft draft(*app, static_cast<std::int32_t>(app->store.model.coordSystems.size()));
        draft.name = "LC9";
        draft.definition = CoordSystemDraft::Definition::Angles;
        draft.Redefine();
        draft.alpha = typed;
        draft.gamma = 10;
        draft.changed = true;
        ASSERT_EQ(draft.Commit(), CommitResult::Written) << typed << ": " << draft.message;
        const float shown =
            CoordSystemDraft(*app, static_cast<std::int32_t>(app->store.model.coordSystems.size()) - 1).alpha;
        if (kept < 0) {  // some angle of the turn
            EXPECT_TRUE(shown >= 0 && shown < 360) << typed << ": " << shown;
        } else {
            EXPECT_NEAR(shown, kept, 1e-3) << typed;
        }
        app->store.model.coordSystems.pop_back();
    }
}

TEST(StructureDrafts, TheFirstCoordSystemBringsTheGlobalOneAndBadAxesAreRefused) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    ASSERT_TRUE(model.coordSystems.empty()) << app.Log();
    CoordSystemDraft draft(*app, 0);
    EXPECT_EQ(draft.Caption(), "KOVRA - New Local Coordinate System to Add");
    EXPECT_EQ(draft.name, "LC");
    for (const auto& [name, message] :
         std::initializer_list<std::pair<const char*, const char*>>{{"LC", "Invalid name!"},
                                                                    {"LC1F", "Invalid name!"},
                                                                    {"L1", "Invalid name!"},
                                                                    {"", "LCS name is required!"}}) {
        draft.name = name;
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << name;
        EXPECT_EQ(draft.message, message) << name;
    }
    draft.name = "LC2a";
    draft.second = {1, 1, 0};
    draft.changed = true;
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(draft.Commit(), CommitResult::Stay);
    EXPECT_EQ(draft.message, "Non-zero orthogonal vector is required!");
    // The box says why, since the message line is hidden behind it.
    EXPECT_EQ(app.user.texts.back(),
              "Non-zero orthogonal vector is required!\nThe data not accepted!\nYou select Yes to discard the "
              "data,\nor answer No back to editing.");
    draft.definition = CoordSystemDraft::Definition::Angles;
    draft.Redefine();
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(draft.Commit(), CommitResult::Unchanged);
    EXPECT_EQ(draft.message, "Improper rotation angle!");
    EXPECT_TRUE(model.coordSystems.empty());

    draft.alpha = 450;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    ASSERT_EQ(model.coordSystems.size(), 2u);
    EXPECT_EQ(model.coordSystems[0].name.View(), "Global");
    EXPECT_EQ(model.coordSystems[1].name.View(), "LC2a");
    EXPECT_EQ(model.coordSystems[1].first[0], 90);
    // Turned by 90 degrees about Z: the local X axis is the global Y axis.
    EXPECT_EQ(model.coordSystems[1].axes[0], (std::array{0.0F, 1.0F, 0.0F}));
    EXPECT_EQ(model.header.coordSystemCount, 2);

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
    points.first = {1, 1, 0};
    points.Redefine();
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(points.Commit(), CommitResult::Stay);
    EXPECT_EQ(points.message, "The origin point and passing point cannot be co-point!");
    points.first = {2, 1, 0};
    points.second = {2, 2, 0};
    app.user.answers = {ui::Answer::No};
    EXPECT_EQ(points.Commit(), CommitResult::Stay);
    EXPECT_EQ(points.message, "The two vectors from the origin point to the point 1, 2 must be orthogonal!");
    points.second = {1, 3, 0};
    EXPECT_EQ(points.Commit(), CommitResult::Written);
    EXPECT_FALSE(model.coordSystems[1].flags.HasAny({CoordFlag::ByAngles, CoordFlag::Vectors}));
}

// A limit typed beyond what a float holds is no number: the node is refused rather than given an infinite limit.
TEST(StructureDrafts, ALimitBeyondTheRangeOfAFloatIsRefused) {
    TestApp app;
    ASSERT_FALSE(app.Open("P", test::kEveryFormFrame).empty()) << app.Log();
    const Model& model = app->store.model;
    std::int32_t n5 = 0;
    while (n5 < model.header.structuralNodeCount && model.nodes[n5].Name() != "N5") ++n5;
    ASSERT_LT(n5, model.header.structuralNodeCount);
    for (const char* typed : {"1e39", "-1e39"}) {
        NodeDraft draft(*app, RecordOpening::Edit(n5));
        draft.limitRows[Dof::TX].upper = typed;
        draft.limitsEdited = true;
        app.user.answers = {ui::Answer::No};
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << typed;
        EXPECT_NE(app.LastQuestion().find("invalid data for limited supports/gaps!"), std::string::npos)
            << typed << ": " << app.LastQuestion();
    }
    EXPECT_FALSE(app->store.changes.Has(Change::ModelData));
}

TEST(StructureDrafts, NodesRoundTrip) {
    CheckAreaRoundTrip(AreaKind{
        .name = "node",
        .count = [](const Model& model) { return model.header.structuralNodeCount; },
        .okUntouched = [](CKovraApp& app,
                          std::int32_t index) { return NodeDraft(app, RecordOpening::Edit(index)).Commit(); },
        .edit =
            [](CKovraApp& app, std::int32_t index) {
                NodeDraft draft(app, RecordOpening::Edit(index));
                draft.flags.Set(NodeFlag::Output, !draft.flags.Has(NodeFlag::Output));
                return draft.Commit();
            },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t index) {
                ASSERT_EQ(readBack.header.structuralNodeCount, edited.header.structuralNodeCount);
                const NodeRecord& node = edited.nodes[index];
                const NodeRecord& read = readBack.nodes[index];
                EXPECT_EQ(read.flags.Has(NodeFlag::Output), node.flags.Has(NodeFlag::Output));
                EXPECT_EQ(read.dofWord.Present(), node.dofWord.Present());
                EXPECT_EQ(read.LimitedDofs(), node.LimitedDofs());
                EXPECT_EQ(read.position, node.position);
                EXPECT_EQ(readBack.coupledDofs.size(), edited.coupledDofs.size());
            },
    });
}

/// One component more where the model lets the node have one, else one free component fewer; none when the node
/// has neither.
std::optional<DofSet> ChangedDofSet(const DefaultDofDraft& draft, const NodeRecord& node) {
    const DofSet present = node.dofWord.Present() & kSixDofSet;
    for (Dof dof : kSixDofs) {
        if (draft.DofEnabled(dof) && !present.Has(dof)) return present | DofSet(dof);
    }
    for (Dof dof : kSixDofs) {
        if (node.dofWord.Free().Has(dof) && present.Without(DofSet(dof)).Any()) return present.Without(DofSet(dof));
    }
    return std::nullopt;
}

/// The last structural node whose set can change.
std::int32_t ChangeableNode(CKovraApp& app) {
    const DefaultDofDraft draft(app, false);
    const Model& model = app.store.model;
    std::int32_t node = model.header.structuralNodeCount - 1;
    while (node > 0 && !ChangedDofSet(draft, model.nodes[node])) --node;
    return node;
}

TEST(StructureDrafts, DefaultDofsRoundTrip) {
    std::int32_t changed = -1;
    CheckAreaRoundTrip(AreaKind{
        .name = "default DOFs",
        .count = [](const Model& model) { return std::min<std::int32_t>(model.header.structuralNodeCount, 1); },
        .okUntouched =
            [](CKovraApp& app, std::int32_t) {
                DefaultDofDraft draft(app, false);
                draft.Commit();
                return draft.Applied() ? CommitResult::Written : CommitResult::Unchanged;
            },
        .edit =
            [&changed](CKovraApp& app, std::int32_t) {
                DefaultDofDraft draft(app, false);
                changed = ChangeableNode(app);
                draft.dofs = ChangedDofSet(draft, app.store.model.nodes[changed]).value_or(DofSet{});
                draft.ApplySelected({changed});
                return draft.Applied() ? CommitResult::Written : CommitResult::Unchanged;
            },
        .expectSame =
            [&changed](const Model& edited, const Model& readBack, std::int32_t) {
                ASSERT_EQ(readBack.header.structuralNodeCount, edited.header.structuralNodeCount);
                const NodeRecord& node = edited.nodes[changed];
                const NodeRecord& read = readBack.nodes[changed];
                EXPECT_EQ(read.dofWord.Present() & kSixDofSet, node.dofWord.Present() & kSixDofSet);
                EXPECT_EQ(read.dofWord.Prescribed(), node.dofWord.Prescribed());
                EXPECT_EQ(read.LimitedDofs(), node.LimitedDofs());
            },
    });
}

/// The set with the first component that the model deforms in and the set lacks, else without its last one: what
/// the elements need stays as long as it can. Never empty.
DofSet OtherSet(const DefaultDofDraft& draft, DofSet set) {
    for (Dof dof : kSixDofs) {
        if (draft.DofEnabled(dof) && !set.Has(dof)) return set | DofSet(dof);
    }
    for (auto dof = std::rbegin(kSixDofs); dof != std::rend(kSixDofs); ++dof) {
        if (draft.DofEnabled(*dof) && set.Without(DofSet(*dof)).Any()) return set.Without(DofSet(*dof));
    }
    return set;
}

std::optional<std::int32_t> OwnNamed(const Model& model, std::string_view name) {
    for (std::int32_t k = 0; k < std::ssize(model.nodes); ++k) {
        if ((model.nodes[k].HasOwnName() || model.nodes[k].IsSupernode()) && model.nodes[k].Name() == name) return k;
    }
    return std::nullopt;
}

// The default of new nodes is no line of the file, whose "default node DOFs:" line follows the nodes' own sets: it
// reaches the file through the node that is added with it, and KV1 reads that node with those DOFs. A supernode takes
// it when it is added to a model without one; later ones start from the supernode chosen in the table.
TEST(StructureDrafts, ANewDefaultOfDofsReachesTheFileThroughTheNodeAddedWithIt) {
    const auto readWithDefault = [](bool supernodes, const char* name) {
        return [supernodes, name](const Model& edited, const Model& readBack, std::int32_t) {
            const std::optional<std::int32_t> added = OwnNamed(edited, name);
            const std::optional<std::int32_t> read = OwnNamed(readBack, name);
            ASSERT_TRUE(added && read);
            const ModelDofs kind = supernodes ? ModelDofs::SupernodeDefault : ModelDofs::NodeDefault;
            const DofSet set = edited.header.defaultDofWord.Of(kind) & kSixDofSet;
            EXPECT_EQ(edited.nodes[*added].dofWord.Present() & kSixDofSet, set);
            EXPECT_EQ(readBack.nodes[*read].dofWord.Present() & kSixDofSet, set) << DofSetText(set);
        };
    };
    const auto untouched = [](bool supernodes) {
        return [supernodes](CKovraApp& app, std::int32_t) {
            DefaultDofDraft draft(app, supernodes);
            draft.Commit();
            return CommitResult::Unchanged;
        };
    };
    CheckAreaRoundTrip(AreaKind{
        .name = "node default DOFs",
        .count = [](const Model& model) { return std::min<std::int32_t>(model.header.structuralNodeCount, 1); },
        .okUntouched = untouched(false),
        .edit =
            [](CKovraApp& app, std::int32_t) {
                DefaultDofDraft defaults(app, false);
                defaults.dofs = OtherSet(defaults, defaults.dofs);
                defaults.Commit();
                const std::int32_t count = app.store.model.header.structuralNodeCount;
                NodeDraft added(app, RecordOpening::Add(count, count - 1));
                added.name = "NZ9";
                added.NameTyped();
                added.coordinates[0] += 1;
                return added.Commit();
            },
        .expectSame = readWithDefault(false, "NZ9"),
    });
    CheckAreaRoundTrip(AreaKind{
        .name = "supernode default DOFs",
        .count = [](const Model& model) { return model.header.supernodeCount == 0 ? 1 : 0; },
        .okUntouched = untouched(true),
        .edit =
            [](CKovraApp& app, std::int32_t) {
                DefaultDofDraft defaults(app, true);
                defaults.dofs = OtherSet(defaults, defaults.dofs);
                defaults.Commit();
                SupernodeDraft added(app, RecordOpening::Add(0, std::nullopt));
                added.name = "RA9";
                added.changed = true;
                return added.Commit();
            },
        .expectSame = readWithDefault(true, "RA9"),
    });
}

/// A new node typed into the dialog that the node table opens on Add (the last node as template) or on Insert before
/// the first: a name of its own and a place one unit off the template's.
test::AddedRecord AddNode(CKovraApp& app, bool insert) {
    const std::int32_t count = app.store.model.header.structuralNodeCount;
    NodeDraft added(app, insert ? RecordOpening::Insert(0) : RecordOpening::Add(count, count - 1));
    added.name = "NZ9";
    added.NameTyped();
    added.coordinates[0] += 1;
    return {.result = added.Commit(), .index = insert ? 0 : count, .name = "NZ9"};
}

// A new node is one more node, saved as lines that name it (its place, its weights, its DOFs), and read back by KV1
// at its place with its DOFs.
TEST(StructureDrafts, NewNodeRoundTrip) {
    test::CheckNewRecordRoundTrip(AreaKind{
        .name = "new node",
        .count = [](const Model& model) { return model.header.structuralNodeCount; },
        .expectSame =
            [](const Model& edited, const Model& readBack, std::int32_t) {
                const std::optional<std::int32_t> added = OwnNamed(edited, "NZ9");
                const std::optional<std::int32_t> read = OwnNamed(readBack, "NZ9");
                ASSERT_TRUE(added && read);
                const NodeRecord& a = edited.nodes[*added];
                const NodeRecord& b = readBack.nodes[*read];
                // Every value of the node that the file states; KV1 derives the rest (its equations, its stories,
                // its offset from its supernode).
                const auto same = [](const std::array<float, 3>& x, const std::array<float, 3>& y, const char* what) {
                    for (int axis = 0; axis < 3; ++axis)
                        EXPECT_NEAR(x[axis], y[axis], 1e-5 * std::max(1.F, std::abs(x[axis]))) << what << axis;
                };
                same(a.position, b.position, "position");
                same(a.weight, b.weight, "weight");
                same(a.inertia, b.inertia, "inertia");
                EXPECT_EQ(a.floor, b.floor);
                EXPECT_EQ(a.translationSystem, b.translationSystem);
                EXPECT_EQ(a.rotationSystem, b.rotationSystem);
                EXPECT_EQ(a.flags.Dofs(), b.flags.Dofs()) << "limited supports";
                EXPECT_EQ(a.dofWord.Present() & kSixDofSet, b.dofWord.Present() & kSixDofSet);
            },
        .adds = {{"Add", [](CKovraApp& app) { return AddNode(app, false); }},
                 {"Insert", [](CKovraApp& app) { return AddNode(app, true); }}},
        .addsToModel = [](const Model& model) { return model.header.structuralNodeCount > 0; },
    });
}

// A default other than the kind's is the program's until the next preparation, which takes the default from the file's
// nodes: the dialog says so while such a set is chosen, and says nothing of the default as it stands.
TEST(StructureDrafts, TheDefaultDofDialogSaysThatTheFileKeepsNoDefault) {
    for (const bool supernodes : {false, true}) {
        SCOPED_TRACE(supernodes ? "supernodes" : "structural nodes");
        TestApp app;
        app.Open("P", kGrid);
        DefaultDofDraft draft(*app, supernodes);
        EXPECT_EQ(draft.DefaultNote(), "");
        draft.dofs = OtherSet(draft, draft.dofs);
        EXPECT_EQ(draft.DefaultNote(), "A default for new nodes: the data file keeps none.");
        draft.dofs = {};
        EXPECT_EQ(draft.DefaultNote(), "");
    }
}

// "Apply all" and "Apply select" change the nodes of the kind, which the file gives their DOFs: KV1 reads back each
// node with the set applied to it, and the nodes of the floors that the supernodes govern as they were left.
TEST(StructureDrafts, DofsAppliedToAllOrSelectedNodesReachTheFile) {
    struct Case {
        const char* name;
        bool supernodes;
        bool all;
    };
    for (const Case c : {Case{"to all nodes", false, true}, Case{"to all supernodes", true, true},
                         Case{"to the selected supernode", true, false}}) {
        SCOPED_TRACE(c.name);
        DofSet applied;
        CheckAreaRoundTrip(AreaKind{
            .name = c.name,
            .count =
                [c](const Model& model) {
                    return std::min<std::int32_t>(
                        c.supernodes ? model.header.supernodeCount : model.header.structuralNodeCount, 1);
                },
            .okUntouched =
                [c](CKovraApp& app, std::int32_t) {
                    DefaultDofDraft(app, c.supernodes).Commit();
                    return CommitResult::Unchanged;
                },
            .edit =
                [c, &applied](CKovraApp& app, std::int32_t) {
                    DefaultDofDraft draft(app, c.supernodes);
                    const std::int32_t first = c.supernodes ? app.store.model.header.structuralNodeCount : 0;
                    const NodeRecord& last = app.store.model.nodes.back();
                    draft.dofs = OtherSet(draft, last.dofWord.Present() & kSixDofSet);
                    applied = draft.dofs;
                    dynamic_cast<test::ScriptedPrompter&>(app.prompter).answers = {ui::Answer::Yes};
                    if (c.all) {
                        draft.ApplyAll();
                    } else {
                        draft.ApplySelected({static_cast<std::int32_t>(app.store.model.nodes.size()) - 1 - first});
                    }
                    return draft.Applied() ? CommitResult::Written : CommitResult::Unchanged;
                },
            .expectSame =
                [c, &applied](const Model& edited, const Model& readBack, std::int32_t) {
                    ASSERT_EQ(readBack.nodes.size(), edited.nodes.size());
                    const std::size_t first = c.supernodes ? edited.header.structuralNodeCount : 0;
                    const std::size_t end = c.supernodes ? edited.nodes.size() : edited.header.structuralNodeCount;
                    for (std::size_t k = c.all ? first : end - 1; k < end; ++k) {
                        EXPECT_EQ(edited.nodes[k].dofWord.Present() & kSixDofSet, applied) << k;
                        EXPECT_EQ(readBack.nodes[k].dofWord.Present() & kSixDofSet, applied) << k;
                    }
                    // The nodes of a floor that a supernode governs follow it in the components it has.
                    for (std::int32_t k = 0; k < edited.header.structuralNodeCount; ++k) {
                        EXPECT_EQ(readBack.nodes[k].dofWord.SuperCoupled(), edited.nodes[k].dofWord.SuperCoupled())
                            << k;
                        EXPECT_EQ(readBack.nodes[k].dofWord.Free(), edited.nodes[k].dofWord.Free()) << k;
                    }
                },
        });
    }
}

/// Opens the project again from the source data file that the edits were written to.
void SaveAndRead(TestApp& app) {
    ASSERT_TRUE(SaveSourceData(*app));
    app.user.files = {app->projectPath + std::string(kSourceExtension)};
    OnFileOpen(*app);
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
}

// The ground floor of the pushover has no story below it: the preparation clears a load factor there, so the dialog
// refuses one typed on it, and takes one typed on a floor above, which KV1 then reads back.
TEST(StructureDrafts, ALoadFactorIsRefusedOnAFloorThatThePreparationClearsItOn) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    ASSERT_TRUE(model.header.UsesLoadPattern());
    const std::int32_t ground = FloorIndex(model, "1F"), second = FloorIndex(model, "2F");
    const FloorRecord before = model.floors[ground];
    FloorDraft base(*app, RecordOpening::Edit(ground));
    base.loadFactor = 0.5F;
    EXPECT_EQ(base.Commit(), CommitResult::Stay);
    EXPECT_EQ(base.message, "A floor at or below the ground without a story below takes no load distribution factor!");
    EXPECT_EQ(std::memcmp(&model.floors[ground], &before, sizeof(FloorRecord)), 0);
    // Raised above the ground, the floor takes it.
    base.level = 1;
    EXPECT_EQ(base.Commit(), CommitResult::Written) << base.message;

    FloorDraft upper(*app, RecordOpening::Edit(second));
    upper.loadFactor = 0.5F;
    ASSERT_EQ(upper.Commit(), CommitResult::Written) << upper.message;
    SaveAndRead(app);
    EXPECT_FLOAT_EQ(model.floors[FloorIndex(model, "2F")].loadFactor, 0.5F);
}

// A pseudo-dynamic analysis moves the floors in their displacement mode; the preparation clears the factor of a
// ground floor without a story below, so the dialog refuses one typed there, and takes one on the floor above (which
// the preparation then divides by the largest, as it does every factor of the mode).
TEST(StructureDrafts, ADisplacementModeFactorIsRefusedOnAFloorThatThePreparationClearsItOn) {
    TestApp app;
    ASSERT_FALSE(
        test::OpenModelCopy(app, test::SourcePath("tests/verification/models/pseudo_dynamic/pseudo_dynamic.DAT"))
            .empty());
    const Model& model = app->store.model;
    ASSERT_TRUE(model.header.IsPseudoDynamic()) << app.Log();
    const std::int32_t ground = FloorIndex(model, "1F");
    const FloorRecord before = model.floors[ground];
    FloorDraft base(*app, RecordOpening::Edit(ground));
    base.dispFactor = 0.5F;
    EXPECT_EQ(base.Commit(), CommitResult::Stay);
    EXPECT_EQ(base.message, "A floor at or below the ground without a story below takes no displacement mode factor!");
    EXPECT_EQ(std::memcmp(&model.floors[ground], &before, sizeof(FloorRecord)), 0);

    FloorDraft upper(*app, RecordOpening::Edit(FloorIndex(model, "2F")));
    upper.dispFactor = 0.5F;
    EXPECT_EQ(upper.Commit(), CommitResult::Written) << upper.message;
}

// A story's height is the distance between its floors' levels less the upper floor's down offset and the lower
// floor's up offset. Offsets that leave it none, 1 cm or less, are refused with the story named, whichever of the two
// floors is edited; within it the preparation reads them without a warning and takes the clear height.
TEST(StructureDrafts, LevelOffsetsThatLeaveAStoryNoHeightAreRefused) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const auto commit = [&](std::string_view floor, float FloorDraft::*offset, float value) {
        FloorDraft draft(*app, RecordOpening::Edit(FloorIndex(model, floor)));
        draft.*offset = value;
        const CommitResult result = draft.Commit();
        return std::pair(result, draft.message);
    };
    const std::string noHeight = "Floor level offsets leave no height to story 3F-4F!";
    EXPECT_EQ(commit("3F", &FloorDraft::upOffset, 3), std::pair(CommitResult::Stay, noHeight));
    EXPECT_EQ(commit("3F", &FloorDraft::upOffset, 1.5F).first, CommitResult::Written);
    EXPECT_EQ(commit("4F", &FloorDraft::downOffset, 1.5F), std::pair(CommitResult::Stay, noHeight));
    // The levels move the limit too: 3F lowered by 0.1 m gives the story 0.1 m more.
    EXPECT_EQ(commit("4F", &FloorDraft::downOffset, 1.4F).first, CommitResult::Written);
    EXPECT_EQ(commit("3F", &FloorDraft::level, 6.1F), std::pair(CommitResult::Stay, noHeight));
    EXPECT_EQ(commit("2F", &FloorDraft::downOffset, 2.9F).first, CommitResult::Written);

    // A story that the preparation warns of keeps the distance between the levels.
    SaveAndRead(app);
    const auto height = [&](std::string_view lower, std::string_view upper) {
        for (const StoryRecord& story : model.stories) {
            if (story.lowerFloor == FloorIndex(model, lower) && story.upperFloor == FloorIndex(model, upper))
                return story.height;
        }
        ADD_FAILURE() << lower << '-' << upper << " not found";
        return 0.0F;
    };
    EXPECT_NEAR(height("3F", "4F"), 0.1F, 1e-5F);
    EXPECT_NEAR(height("2F", "3F"), 3.0F, 1e-5F);
    EXPECT_NEAR(height("1F", "2F"), 0.1F, 1e-5F);
}

/// The structural nodes of a floor, by its name.
std::vector<std::int32_t> NodesOn(const Model& model, std::string_view floor) {
    std::vector<std::int32_t> nodes;
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        if (model.nodes[k].floor == FloorIndex(model, floor)) nodes.push_back(k);
    }
    return nodes;
}

// The nodes of a floor that a supernode governs follow it because KV1 reads the floor's name on its line: a set
// applied to the supernodes takes them along, as an edit of one supernode does, and the file changes in the
// supernodes' lines alone. Left behind, each node would need a line of its own to stay free of the supernode.
TEST(StructureDrafts, TheNodesOfGovernedFloorsFollowASetAppliedToTheirSupernodes) {
    const struct {
        const char* what;
        DofSet applied;
        DofSet followed;  // by every node above the base
    } cases[] = {
        {"with TZ", {Dof::TX, Dof::TY, Dof::TZ, Dof::RZ}, {Dof::TX, Dof::TY, Dof::TZ, Dof::RZ}},
        {"without RZ", {Dof::TX, Dof::TY}, {Dof::TX, Dof::TY}},
    };
    for (const auto& c : cases) {
        TestApp app;
        app.Open("P", kGrid);
        const Model& model = app->store.model;
        const std::string before = app.folder.Read("P.DAT");
        DefaultDofDraft draft(*app, true);
        draft.dofs = c.applied;
        app.user.answers = {ui::Answer::Yes};
        draft.ApplyAll();
        ASSERT_TRUE(draft.Applied()) << c.what;
        const auto expect = [&](const char* when) {
            for (const std::string_view floor : {"2F", "3F", "4F"}) {
                for (const std::int32_t k : NodesOn(model, floor)) {
                    EXPECT_EQ(model.nodes[k].dofWord.SuperCoupled(), c.followed) << c.what << when << ' ' << k;
                    EXPECT_EQ(model.nodes[k].dofWord.Free(), kSixDofSet.Without(c.followed)) << c.what << when;
                }
            }
        };
        expect("");
        SaveAndRead(app);
        const test::LineHunk changes = test::LineChanges(before, app.folder.Read("P.DAT"));
        EXPECT_EQ(changes.removed.size(), 3U) << c.what;
        EXPECT_EQ(changes.added.size(), 3U) << c.what;
        for (const std::string& line : changes.added) EXPECT_TRUE(line.starts_with('R')) << c.what << ' ' << line;
        expect(" as read back");
    }
}

// The nodes of a floor follow the supernode that governs it because KV1 reads the floor's name on its line: the model
// after an edit of the supernode is what KV1 reads back, and a level that the floor gives is no typed place.
TEST(StructureDrafts, TheNodesOfAGovernedFloorFollowTheEditsOfItsSupernode) {
    struct Case {
        const char* what;
        std::function<void(SupernodeDraft&)> edit;
        const char* floor;  ///< that the supernode governs after the edit; none when empty
        DofSet followed;    ///< by the nodes of 3F
    };
    const std::vector<Case> cases{
        {"moved to 2F", [](SupernodeDraft& draft) { draft.ChooseFloor(2); }, "2F", {}},
        {"governing no floor", [](SupernodeDraft& draft) { draft.governsFloor = false; }, "", {}},
        {"with TZ", [](SupernodeDraft& draft) { draft.dofs.Set(Dof::TZ); }, "3F", {Dof::TX, Dof::TY, Dof::TZ, Dof::RZ}},
        {"without TY",
         [](SupernodeDraft& draft) { draft.dofs = draft.dofs.Without(Dof::TY); },
         "3F",
         {Dof::TX, Dof::RZ}},
    };
    for (const Case& c : cases) {
        TestApp app;
        app.Open("P", kGrid);
        const Model& model = app->store.model;
        const std::int32_t r3 = model.header.structuralNodeCount + 1;
        ASSERT_EQ(model.nodes[r3].Name(), "R3") << app.Log();
        SupernodeDraft draft(*app, RecordOpening::Edit(1));
        c.edit(draft);
        draft.changed = true;
        ASSERT_EQ(draft.Commit(), CommitResult::Written) << c.what;
        const auto expect = [&](const Model& m, const char* when) {
            const NodeRecord& supernode = m.nodes[r3];
            EXPECT_EQ(supernode.flags.Has(NodeFlag::WholeFloor), *c.floor != 0) << c.what << when;
            if (*c.floor != 0) {
                EXPECT_EQ(supernode.floor, FloorIndex(m, c.floor)) << c.what << when;
            }
            for (const std::int32_t k : NodesOn(m, "3F")) {
                EXPECT_EQ(m.nodes[k].dofWord.SuperCoupled(), c.followed) << c.what << when << ' ' << k;
                EXPECT_EQ(m.nodes[k].dofWord.Present(), kSixDofSet) << c.what << when << ' ' << k;
            }
        };
        expect(model, " as edited");
        SaveAndRead(app);
        EXPECT_THAT(app.folder.Read("P.DAT"), testing::Not(testing::HasSubstr("G("))) << c.what;
        expect(model, " as read back");
    }
}

TEST(StructureDrafts, AnInsertedNodeRefersToTheNodesAsTheyStandAfterIt) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::vector<std::int32_t> upper = NodesOn(model, "3F");
    ASSERT_GE(upper.size(), 3u) << app.Log();
    const std::int32_t five = upper[0], seven = upper[2];
    {
        NodeDraft identical(*app, RecordOpening::Edit(five));
        identical.SetMark(DofGroup::Identical, Dof::TZ, true);
        identical.relevantNodes[Dof::TZ] = NodeName(model, seven);
        ASSERT_EQ(identical.Commit(), CommitResult::Written);
        ASSERT_EQ(model.nodes[five].MasterNode(Dof::TZ), seven);
    }
    const std::int32_t supernode = model.nodes[five].supernode;
    ASSERT_GE(supernode, model.header.structuralNodeCount);
    const Model before = model;

    NodeDraft inserted(*app, RecordOpening::Insert(five));
    EXPECT_EQ(inserted.Caption(), fmt::format("KOVRA - New Node Data to Insert before {}", five + 1));
    inserted.weight[0] = 7;
    inserted.dataChanged = true;
    // Node 5's crossing is its own: the new node stands beside it under a name.
    inserted.name = "NI1";
    inserted.NameTyped();
    ASSERT_EQ(inserted.Commit(), CommitResult::Written) << app.user.texts.back();
    const NodeRecord& added = model.nodes[five];
    EXPECT_EQ(added.MasterNode(Dof::TZ), seven + 1);
    EXPECT_EQ(added.supernode, supernode + 1);
    EXPECT_TRUE(added.dofWord.SuperCoupled().Has(Dof::TX));
    EXPECT_EQ(model.nodes[five + 1].MasterNode(Dof::TZ), seven + 1);
    for (std::size_t k = 0; k < model.beams.size(); ++k) {
        for (int end = 0; end < 2; ++end) {
            const std::int32_t old = before.beams[k].nodes[end];
            EXPECT_EQ(model.beams[k].nodes[end], old >= five ? old + 1 : old);
        }
    }
}

TEST(StructureDrafts, ANewNodeGivenItsOwnNameStaysWhereItWasShown) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::int32_t template_ = NodesOn(model, "3F").at(1);
    const std::int32_t count = model.header.structuralNodeCount;
    const std::array<float, 3> place = model.nodes[template_].position;

    NodeDraft added(*app, RecordOpening::Add(count, template_));
    ASSERT_TRUE(added.IsFrameFloorNode());
    EXPECT_EQ(added.coordinates, (std::array<float, 3>{0, 0, 0}));  // offsets from the template's crossing
    added.name = "NA1";
    added.NameTyped();
    EXPECT_FALSE(added.IsFrameFloorNode());
    EXPECT_EQ(added.coordinates, place);
    // Back on the grid, the coordinates are offsets again.
    added.name = "";
    added.NameTyped();
    EXPECT_EQ(added.coordinates, (std::array<float, 3>{0, 0, 0}));
    added.name = "NA1";
    added.NameTyped();
    ASSERT_EQ(added.Commit(), CommitResult::Written) << app.user.texts.back();
    EXPECT_EQ(model.nodes[count].position, place);
    EXPECT_TRUE(model.nodes[count].HasOwnName());

    // An own name that the tables show as another node's number is sound, with a warning.
    NodeDraft numbered(*app, RecordOpening::Add(count + 1, template_));
    numbered.name = "N5";
    numbered.NameTyped();
    EXPECT_EQ(numbered.CheckName(), "");
    EXPECT_EQ(numbered.NameNote(), "N5 is also the number of node 5: element data will take N5 for this node.");
    numbered.name = fmt::format("N{}", count + 2);
    EXPECT_EQ(numbered.NameNote(), "");
}

/// The name of a floor of the model, empty for none.
std::string FloorNameOf(const Model& model, std::int32_t floor) {
    return floor >= 0 && floor < std::ssize(model.floors) ? model.floors[floor].name.Text() : std::string();
}

// The file names a node's floor only where the node is on one, and KV1 puts a node of no floor on the floor within
// 1 mm of whose level it stands: there the node is on that floor, whatever was chosen, and the dialog stores it so.
TEST(StructureDrafts, ANodeGivenNoFloorAtAFloorsLevelIsOnThatFloor) {
    const struct {
        float z;
        const char* floor;  ///< that the node is on, empty for none
    } cases[] = {{6, "3F"}, {6.0009F, "3F"}, {5.9991F, "3F"}, {6.0011F, ""}, {4.5F, ""}};
    for (const auto& c : cases) {
        TestApp app;
        app.Open("P", kGrid);
        const Model& model = app->store.model;
        const std::int32_t count = model.header.structuralNodeCount;
        NodeDraft added(*app, RecordOpening::Add(count, NodesOn(model, "3F").at(1)));
        added.name = "NL1";
        added.NameTyped();
        added.coordinates = {3, 2, c.z};
        added.floor = static_cast<int>(model.floors.size());
        added.dataChanged = true;
        ASSERT_EQ(added.Commit(), CommitResult::Written) << c.z << '\n' << app.LastQuestion();
        EXPECT_EQ(FloorNameOf(model, model.nodes[count].floor), c.floor) << c.z;
        EXPECT_EQ(model.nodes[count].flags.Has(NodeFlag::OnFloor), *c.floor != 0) << c.z;
        SaveAndRead(app);
        const auto read = ParseNodeName(model, "NL1");
        ASSERT_TRUE(read) << c.z;
        EXPECT_EQ(FloorNameOf(model, model.nodes[*read].floor), c.floor) << c.z;
    }

    // The choice follows as the user types: no floor at a level shows that level's floor, which goes with the level;
    // a floor chosen stays at any level, since the file names it.
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::int32_t count = model.header.structuralNodeCount;
    NodeDraft draft(*app, RecordOpening::Add(count, NodesOn(model, "3F").at(1)));
    draft.name = "NL1";
    draft.NameTyped();
    draft.coordinates[0] = 3;
    draft.ChooseFloor(static_cast<int>(model.floors.size()));
    EXPECT_EQ(FloorNameOf(model, draft.floor), "3F");
    for (const auto& [z, floor] : {std::pair{4.5F, ""}, {9.0F, "4F"}}) {
        draft.coordinates[2] = z;
        draft.CoordinateTyped();
        EXPECT_EQ(FloorNameOf(model, draft.floor), floor) << z;
    }
    draft.ChooseFloor(FloorIndex(model, "2F"));
    draft.coordinates[2] = 6;
    draft.CoordinateTyped();
    EXPECT_EQ(FloorNameOf(model, draft.floor), "2F");
    ASSERT_EQ(draft.Commit(), CommitResult::Written) << app.LastQuestion();
    SaveAndRead(app);
    const auto read = ParseNodeName(model, "NL1");
    ASSERT_TRUE(read);
    EXPECT_EQ(FloorNameOf(model, model.nodes[*read].floor), "2F");
}

// The control data name one node for the master displacement: a node inserted before it, from its data, is another,
// and the pushover goes on to watch the node it watched.
TEST(StructureDrafts, ANodeInsertedBeforeTheMasterDisplacementsNodeLeavesItThere) {
    TestApp app;
    app.Open("P",
             "Title=Cantilever\nUnit system: kN m sec\n//analysis control data\nstatic analysis automatic loading\n"
             "master displacement TX at node N2\n//Static event\ndestination load 1 increment 0.25\n"
             "//node DOF, unit(kN m)\ndefault node DOFs: 6DOF\nnode N1 prescribed 6DOF\n"
             "//node location, unit(kN m)\nN1 0 0 0\nN2 0 0 4\n//node weight, unit(kN m)\nN2 W=100\n"
             "//column, unit(kN m)\nC1 N1 N2 BxU1 TxU1 ByU2 TyU2 AU3 JU4\n//HD, unit(kN m)\nU1 EL1 50000\n"
             "U2 EL1 20000\nU3 EL1 2500000\nU4 EL1 15000\n//load factor\nnode N2 Px=12\n//\n");
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
    NodeDraft inserted(*app, RecordOpening::Insert(1));
    inserted.name = "N3";
    inserted.NameTyped();
    inserted.coordinates[2] = 8;
    inserted.dataChanged = true;
    ASSERT_EQ(inserted.Commit(), CommitResult::Written) << app.LastQuestion();
    const auto watched = [&] {
        std::vector<std::string> names;
        for (std::int32_t k = 0; k < app->store.model.header.structuralNodeCount; ++k) {
            if (app->store.model.nodes[k].flags.Has(NodeFlag::MasterDisplacement))
                names.push_back(NodeName(app->store.model, k));
        }
        return names;
    };
    EXPECT_EQ(watched(), std::vector<std::string>{"N2"});
    SaveAndRead(app);
    EXPECT_EQ(watched(), std::vector<std::string>{"N2"});
}

// In a model with frames a wall stands on the grid alone: the file cannot place one at a node of its own name. A node
// at a wall's corner is refused a name, with nothing stored; a node that beams and columns alone meet takes one.
TEST(StructureDrafts, ANodeAtTheCornerOfAWallKeepsTheNameOfItsPlace) {
    TestApp app;
    app.Open("P", test::SourceFileText("data/Sample/Sample_S12.DAT"));
    const Model& model = app->store.model;
    ASSERT_FALSE(model.walls.empty()) << app.Log();
    const auto nodeAt = [&](std::array<float, 3> place) {
        std::int32_t node = 0;
        while (node < model.header.structuralNodeCount && model.nodes[node].position != place) ++node;
        return node;
    };
    const std::int32_t corner = nodeAt({0, 6, 43});
    const std::int32_t inner = nodeAt({12, 12, 22});
    ASSERT_LT(std::max(corner, inner), model.header.structuralNodeCount);
    ASSERT_TRUE(std::ranges::any_of(model.walls, [&](const WallRecord& wall) {
        return std::ranges::find(wall.nodes, corner) != wall.nodes.end();
    }));
    const Bytes before = test::ModelBytes(model);
    {
        NodeDraft draft(*app, RecordOpening::Edit(corner));
        draft.name = "N999";
        draft.NameTyped();
        EXPECT_EQ(draft.CheckName(), "A corner node of a wall or shear element cannot have its own name!");
        app.user.answers = {ui::Answer::No};
        EXPECT_EQ(draft.Commit(), CommitResult::Stay);
        EXPECT_THAT(app.LastQuestion(), testing::HasSubstr("invalid node name!"));
        EXPECT_TRUE(test::ModelBytes(model) == before);
    }
    NodeDraft draft(*app, RecordOpening::Edit(inner));
    draft.name = "N999";
    draft.NameTyped();
    EXPECT_EQ(draft.CheckName(), "");
    EXPECT_EQ(draft.Commit(), CommitResult::Written);
    EXPECT_EQ(model.nodes[inner].Name(), "N999");
}

// A node inserted or added and left as it opened is no node: OK ends as cancelled without a word, as for an edit,
// though a new node of a model without frames opens with a name that no node may have.
TEST(StructureDrafts, AnUntouchedNewNodeIsNoNode) {
    std::ifstream file(test::SourcePath("data/Sample/Sample_SDOF.DAT"));
    const std::string withoutFrames((std::istreambuf_iterator<char>(file)), {});
    for (const std::string& source : {std::string(kGrid), withoutFrames}) {
        TestApp app;
        app.Open("P", source);
        const Model& model = app->store.model;
        ASSERT_GT(model.header.structuralNodeCount, 0) << app.Log();
        const Bytes before = test::ModelBytes(model);
        const std::int32_t count = model.header.structuralNodeCount;
        const std::int32_t last = count - 1;
        const std::size_t told = app.user.texts.size();
        for (const RecordOpening opening :
             {RecordOpening::Insert(last), RecordOpening::Add(count, last), RecordOpening::Add(count, std::nullopt)}) {
            NodeDraft draft(*app, opening);
            EXPECT_EQ(draft.Commit(), CommitResult::Unchanged) << draft.Caption() << '\n' << app.LastQuestion();
            EXPECT_EQ(app.user.texts.size(), told) << draft.Caption() << '\n' << app.LastQuestion();
            EXPECT_TRUE(test::ModelBytes(model) == before) << draft.Caption();
            EXPECT_FALSE(app->store.changes.Has(Change::ModelData)) << draft.Caption();
        }
    }
}

/// A new node was never sound by being loaded: OK on it, once anything was typed, checks its name and its place all
/// the same, though nothing on its data page was.
TEST(StructureDrafts, ANewNodeIsCheckedWholeEvenWhenNothingOnItsDataPageWasTyped) {
    {
        TestApp app;
        app.Open("P", kGrid);
        const Model& model = app->store.model;
        const Model before = model;
        const std::int32_t count = model.header.structuralNodeCount;
        NodeDraft added(*app, RecordOpening::Add(count, std::nullopt));
        added.SetMark(DofGroup::Limited, Dof::TX, true);
        EXPECT_EQ(added.Commit(), CommitResult::Stay);
        ASSERT_FALSE(app.user.texts.empty());
        EXPECT_THAT(app.user.texts.back(),
                    testing::StartsWith("The floor data is found:\ninvaid/undefined floor X-frame Y-frame name!"));
        EXPECT_EQ(model.nodes.size(), before.nodes.size());
    }
    TestApp app;
    std::ifstream file(test::SourcePath("data/Sample/Sample_SDOF.DAT"));
    app.Open("Sample_SDOF", std::string((std::istreambuf_iterator<char>(file)), {}));
    const Model& model = app->store.model;
    ASSERT_TRUE(model.frames.empty() && model.header.structuralNodeCount > 0) << app.Log();
    const std::int32_t count = model.header.structuralNodeCount;
    NodeDraft inserted(*app, RecordOpening::Insert(0));
    ASSERT_EQ(inserted.name, "N");
    inserted.SetMark(DofGroup::Limited, Dof::TX, true);
    EXPECT_EQ(inserted.Commit(), CommitResult::Stay);
    ASSERT_FALSE(app.user.texts.empty());
    EXPECT_THAT(app.user.texts.back(), testing::HasSubstr("\ninvalid node name!"));
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(inserted.Commit(), CommitResult::Unchanged);
    EXPECT_EQ(model.header.structuralNodeCount, count);
}

// The file names a node of the grid by its crossing alone: a second node there would be the first one to KV1.
TEST(StructureDrafts, ANodeOfTheGridMovesOnlyToACrossingThatNoOtherNodeHolds) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::int32_t node = NodesOn(model, "2F").at(0);
    const std::int32_t count = model.header.structuralNodeCount;
    const auto moveTo = [&](std::string_view xFrame, std::string_view floor) {
        NodeDraft draft(*app, RecordOpening::Edit(node));
        draft.xFrame = FrameIndex(model, xFrame);
        draft.floor = FloorIndex(model, floor);
        draft.dataChanged = true;
        return draft.Commit();
    };
    const Model before = model;
    for (const auto& [xFrame, floor] : {std::pair("X2", "2F"), std::pair("X1", "3F")}) {
        EXPECT_EQ(moveTo(xFrame, floor), CommitResult::Stay) << xFrame << ' ' << floor;
        EXPECT_THAT(app.user.texts.back(), testing::HasSubstr("\nframe-floor location in use already!"));
        EXPECT_TRUE(test::ModelBytes(model) == test::ModelBytes(before));
    }
    // A new frame has free crossings.
    FrameDraft added(*app, static_cast<std::int32_t>(model.frames.size()));
    added.name = "X4";
    added.distance = 18;
    added.changed = true;
    ASSERT_EQ(added.Commit(), CommitResult::Written);
    ASSERT_EQ(moveTo("X4", "2F"), CommitResult::Written) << app.LastQuestion();
    SaveAndRead(app);
    EXPECT_EQ(model.header.structuralNodeCount, count);
    const auto onX4 = std::ranges::count_if(model.StructuralNodes(), [&](const NodeRecord& read) {
        return read.xFrame == FrameIndex(model, "X4") && read.floor == FloorIndex(model, "2F");
    });
    EXPECT_EQ(onX4, 1);
}

// KV1 stops where no DOF is left to solve for: the dialog does not take such an edit.
TEST(StructureDrafts, AnEditThatLeavesNoIndependentDofIsRefused) {
    std::ifstream file(test::SourcePath("data/Sample/Sample_SDOF.DAT"));
    const std::string sdof((std::istreambuf_iterator<char>(file)), {});
    const std::vector<std::pair<const char*, std::function<void(NodeDraft&)>>> edits{
        {"TX eliminated", [](NodeDraft& draft) { draft.active = draft.active.Without(Dof::TX); }},
        {"TX prescribed", [](NodeDraft& draft) { draft.SetMark(DofGroup::Prescribed, Dof::TX, true); }},
    };
    for (const auto& [what, edit] : edits) {
        TestApp app;
        app.Open("Sample_SDOF", sdof);
        const Model& model = app->store.model;
        ASSERT_EQ(model.header.structuralNodeCount, 2) << app.Log();
        const Bytes before = test::ModelBytes(model);
        NodeDraft draft(*app, RecordOpening::Edit(1));  // N2, whose TX is the model's one free DOF
        edit(draft);
        draft.dataChanged = true;
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << what;
        EXPECT_THAT(app.user.texts.back(), testing::HasSubstr("\nno independent DOF is left in the model!")) << what;
        EXPECT_TRUE(test::ModelBytes(model) == before) << what;
    }
}

// KV1 counts no mass on a limited support, and a dynamic analysis without a mass to move stops there.
TEST(StructureDrafts, ADynamicModelKeepsAMassOnAFreeDof) {
    TestApp app;
    app.Open("Sample_SDOF", test::SourceFileText("data/Sample/Sample_SDOF.DAT"));
    const Model& model = app->store.model;
    ASSERT_TRUE(model.header.IsDynamic()) << app.Log();
    const Bytes before = test::ModelBytes(model);
    NodeDraft draft(*app, RecordOpening::Edit(1));  // N2, whose TX carries the model's one mass
    draft.SetMark(DofGroup::Limited, Dof::TX, true);
    ASSERT_TRUE(draft.HasMark(DofGroup::Limited, Dof::TX));
    draft.limitRows[Dof::TX] = {"-0.01", "0.02", false, ""};
    draft.limitsEdited = true;
    EXPECT_EQ(draft.Commit(), CommitResult::Stay);
    EXPECT_THAT(app.LastQuestion(), testing::HasSubstr("\nno mass is left on a free DOF for the dynamic analysis!"));
    EXPECT_TRUE(test::ModelBytes(model) == before);
}

// KV1 stops where a ground motion finds no seismic weight in its direction: the weights of the nodes whose translation
// in it moves. Of the portal's two weighted nodes N3 and N4, a TX ground motion needs one to keep its TX.
TEST(StructureDrafts, ATimeHistoryKeepsASeismicWeightInTheDirectionOfItsGroundMotion) {
    const std::string oneWeighted =
        kv1::test::With(kv1::test::DynamicPortal("factor 1 TX file = ground.txt\n"), "N4 W=300\n", "");
    const struct {
        const char* what;
        std::string source;
        Dof taken;
        bool refused;
    } cases[] = {
        {"TX of the only weighted node", oneWeighted, Dof::TX, true},
        {"TZ of the only weighted node", oneWeighted, Dof::TZ, false},
        {"TX of one of two weighted nodes", kv1::test::DynamicPortal("factor 1 TX file = ground.txt\n"), Dof::TX,
         false},
    };
    for (const auto& c : cases) {
        TestApp app;
        app.folder.Write("ground.txt", kv1::test::kGroundRecord);
        app.Open("P", c.source);
        const Model& model = app->store.model;
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << c.what << app.Log();
        const Bytes before = test::ModelBytes(model);
        NodeDraft draft(*app, RecordOpening::Edit(2));  // N3
        draft.active = draft.active.Without(c.taken);
        draft.dataChanged = true;
        if (c.refused) {
            EXPECT_EQ(draft.Commit(), CommitResult::Stay) << c.what;
            EXPECT_THAT(app.user.texts.back(),
                        testing::HasSubstr("\nno seismic weight is left in the direction loaded!"))
                << c.what;
            EXPECT_TRUE(test::ModelBytes(model) == before) << c.what;
        } else {
            ASSERT_EQ(draft.Commit(), CommitResult::Written) << c.what << app.LastQuestion();
            SaveAndRead(app);
            EXPECT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << c.what << app.Log();
            ASSERT_GE(model.nodes.size(), 3U);
            EXPECT_FALSE(model.nodes[2].dofWord.Present().Has(c.taken)) << c.what;
        }
    }
}

// A wall holds its nodes in its plane and vertically; KV1 stops at a wall node without one of those translations.
TEST(StructureDrafts, ANodeKeepsTheTranslationsThatItsWallHoldsItBy) {
    std::ifstream file(test::SourcePath("tests/verification/models/wall_cantilever/wall_cantilever.DAT"));
    TestApp app;
    app.Open("wall_cantilever", std::string((std::istreambuf_iterator<char>(file)), {}));
    const Model& model = app->store.model;
    ASSERT_EQ(model.walls.size(), 1u) << app.Log();
    const std::int32_t top = 2;  // N3, a top corner of the wall in the X-Z plane
    for (const Dof dof : {Dof::TX, Dof::TZ}) {
        const Bytes before = test::ModelBytes(model);
        NodeDraft draft(*app, RecordOpening::Edit(top));
        draft.active = draft.active.Without(dof);
        draft.dataChanged = true;
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << DofText(dof);
        EXPECT_THAT(app.user.texts.back(),
                    testing::HasSubstr(": wall requires translational DOFs " + DofText(dof) + "!"));
        EXPECT_TRUE(test::ModelBytes(model) == before) << DofText(dof);
    }
    // One that the wall does not hold it by may go.
    NodeDraft draft(*app, RecordOpening::Edit(top));
    draft.active.Set(Dof::RY);
    draft.dataChanged = true;
    EXPECT_EQ(draft.Commit(), CommitResult::Written) << app.LastQuestion();
}

// An LD point loads a component of its node, which the data preparation needs while the LD input is in use.
TEST(StructureDrafts, ANodeKeepsTheComponentsThatItsLoadingPointsLoad) {
    TestApp app;
    ASSERT_FALSE(
        test::OpenModelCopy(app, test::SourcePath("tests/verification/models/external_loading/external_loading.DAT"))
            .empty());
    const Model& model = app->store.model;
    ASSERT_EQ(model.ldPoints.size(), 2u) << app.Log();
    ASSERT_TRUE(model.header.HasInput(InputFile::LD)) << app.Log();
    for (const auto& [node, dof] : {std::pair(2, Dof::TX), std::pair(3, Dof::TZ)}) {  // N3 TX and N4 TZ
        const Bytes before = test::ModelBytes(model);
        NodeDraft draft(*app, RecordOpening::Edit(node));
        draft.active = draft.active.Without(dof);
        draft.dataChanged = true;
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << node;
        EXPECT_THAT(app.user.texts.back(), testing::HasSubstr("\ninapplicable loading point " + DofText(dof) + "!"));
        EXPECT_TRUE(test::ModelBytes(model) == before) << node;
    }
    NodeDraft draft(*app, RecordOpening::Edit(2));
    draft.active = draft.active.Without(Dof::RY);
    draft.dataChanged = true;
    EXPECT_EQ(draft.Commit(), CommitResult::Written) << app.LastQuestion();
}

TEST(StructureDrafts, AnEquationBuiltTermByTermKeepsEveryTerm) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::vector<std::int32_t> base = NodesOn(model, "1F");
    const std::vector<std::int32_t> upper = NodesOn(model, "2F");
    ASSERT_GE(base.size(), 3U);
    ASSERT_FALSE(upper.empty());
    const std::int32_t node = upper[0];
    NodeDraft draft(*app, RecordOpening::Edit(node));
    draft.supernode = static_cast<int>(model.nodes.size());
    draft.dataChanged = true;
    draft.SetMark(DofGroup::MultiCoupled, Dof::TX, true);
    ASSERT_TRUE(draft.HasMark(DofGroup::MultiCoupled, Dof::TX));
    ASSERT_TRUE(draft.ShowList(Dof::TX));
    const auto enter = [&](const char* factor, Dof dof, std::int32_t master) {
        ASSERT_TRUE(draft.Terms().Add());
        draft.term = {factor, dof, master, true};
    };
    enter("0.5", Dof::TX, base[0]);
    enter("-1", Dof::TY, base[1]);
    enter("2", Dof::TZ, base[2]);
    ASSERT_TRUE(draft.Terms().Enter());
    EXPECT_EQ(draft.TermLine(draft.Terms().Entries()[1]), "-TY(" + NodeName(model, base[1]) + ")");
    ASSERT_EQ(draft.Commit(), CommitResult::Written) << app.user.texts.back();
    const auto group = model.CoupledGroup(model.nodes[node].FirstCoupledRecord(Dof::TX));
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[2].coefficient, 2);

    SaveAndRead(app);
    NodeDraft reopened(*app, RecordOpening::Edit(node));
    ASSERT_TRUE(reopened.HasMark(DofGroup::MultiCoupled, Dof::TX));
    ASSERT_EQ(reopened.Terms().Count(), 3u);
    EXPECT_EQ(reopened.Terms().Entries()[0].coefficient, 0.5F);
    EXPECT_EQ(reopened.Terms().Entries()[2].flags.Component(), Dof::TZ);
}

TEST(StructureDrafts, ATermTypedIntoAnEmptyListIsItsFirstEntryAndAnEquationWithoutOneIsRefused) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::vector<std::int32_t> upper = NodesOn(model, "2F"), base = NodesOn(model, "1F");
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(base.empty());
    const std::int32_t node = upper[0];
    const std::int32_t master = base[0];
    const NodeDofWord before = model.nodes[node].dofWord;
    const auto opened = [&] {
        auto draft = std::make_unique<NodeDraft>(*app, RecordOpening::Edit(node));
        draft->supernode = static_cast<int>(model.nodes.size());
        draft->dataChanged = true;
        draft->SetMark(DofGroup::MultiCoupled, Dof::TX, true);
        EXPECT_TRUE(draft->ShowList(Dof::TX));
        return draft;
    };
    // An equation whose first entry holds no term is written as none: the component would be left in no state.
    const struct {
        const char* what;
        std::function<void(NodeDraft&)> edit;
    } blanks[] = {
        {"a blank entry alone", [](NodeDraft& draft) { ASSERT_TRUE(draft.TermActions().Add()); }},
        {"a blank entry before a term",
         [&](NodeDraft& draft) {
             ASSERT_TRUE(draft.TermActions().Add());
             draft.term = {"1", Dof::TX, master, true};
             ASSERT_TRUE(draft.TermActions().Insert());
         }},
    };
    for (const auto& blank : blanks) {
        const std::unique_ptr<NodeDraft> draft = opened();
        blank.edit(*draft);
        EXPECT_EQ(draft->Commit(), CommitResult::Stay) << blank.what;
        EXPECT_THAT(app.LastQuestion(), testing::HasSubstr("\ncoupled DOF has to be selected!")) << blank.what;
        EXPECT_EQ(model.nodes[node].dofWord, before) << blank.what;
    }

    // The list opens with its first entry current, even while it has none: the term typed there is kept.
    const std::unique_ptr<NodeDraft> draft = opened();
    draft->term = {"0.5", Dof::TX, master, true};
    ASSERT_EQ(draft->Commit(), CommitResult::Written) << app.LastQuestion();
    const auto group = model.CoupledGroup(model.nodes[node].FirstCoupledRecord(Dof::TX));
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].node, master);
    EXPECT_EQ(group[0].coefficient, 0.5F);
    SaveAndRead(app);
    NodeDraft reopened(*app, RecordOpening::Edit(node));
    EXPECT_TRUE(reopened.HasMark(DofGroup::MultiCoupled, Dof::TX));
    EXPECT_EQ(reopened.ShownList(), Dof::TX);
    EXPECT_EQ(reopened.term.node, master);
}

// A node follows its supernode only in the components that the supernode has: the dialog refuses the others by the
// rule that the preparation applies, so a mark that OK accepts is one that KV1 reads back.
TEST(StructureDrafts, ASuperCoupledComponentThatTheSupernodeLacksIsRefused) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::int32_t node = NodesOn(model, "2F").at(0);
    const std::int32_t supernode = model.nodes[node].supernode;
    ASSERT_EQ(model.nodes[supernode].dofWord.Free(), (DofSet{Dof::TX, Dof::TY, Dof::RZ})) << app.Log();
    const NodeDofWord before = model.nodes[node].dofWord;
    // RZ of the supernode moves the node's TX and TY, and RX or RY would move its TZ: the supernode has neither TZ,
    // RX nor RY.
    const struct {
        DofSet marked;
        const char* message;
    } refused[] = {
        {{Dof::TZ}, "\nsupernode R2 has no TZ for super-coupled DOF!"},
        {{Dof::TZ, Dof::RX, Dof::RY}, "\nsupernode R2 has no TZRXRY for super-coupled DOF!"},
    };
    for (const auto& c : refused) {
        NodeDraft draft(*app, RecordOpening::Edit(node));
        for (Dof dof : kSixDofs) {
            if (c.marked.Has(dof)) draft.SetMark(DofGroup::SuperCoupled, dof, true);
        }
        EXPECT_EQ(draft.Commit(), CommitResult::Stay) << c.message;
        EXPECT_THAT(app.LastQuestion(), testing::HasSubstr(c.message));
        EXPECT_EQ(model.nodes[node].dofWord, before) << c.message;
    }

    // A component that the supernode has is taken, and KV1 reads it back.
    {
        NodeDraft freed(*app, RecordOpening::Edit(node));
        freed.SetMark(DofGroup::SuperCoupled, Dof::TX, false);
        ASSERT_EQ(freed.Commit(), CommitResult::Written) << app.LastQuestion();
    }
    SaveAndRead(app);
    ASSERT_FALSE(model.nodes[node].dofWord.SuperCoupled().Has(Dof::TX));
    NodeDraft coupled(*app, RecordOpening::Edit(node));
    coupled.SetMark(DofGroup::SuperCoupled, Dof::TX, true);
    ASSERT_EQ(coupled.Commit(), CommitResult::Written) << app.LastQuestion();
    SaveAndRead(app);
    EXPECT_EQ(model.nodes[node].dofWord.SuperCoupled(), (DofSet{Dof::TX, Dof::TY, Dof::RZ}));
    EXPECT_EQ(model.nodes[node].supernode, supernode);
}

// A rotation of the supernode alone carries no translation of the node: a node on a floor whose supernode turns in
// RZ alone keeps its TX free, and a TX marked to follow it is refused.
TEST(StructureDrafts, ASupernodeThatOnlyTurnsCarriesNoTranslation) {
    TestApp app;
    app.Open("P", kv1::test::With(kGrid, "R2(TXTYRZ) 2F", "R2(RZ) 2F"));
    const Model& model = app->store.model;
    const std::int32_t node = NodesOn(model, "2F").at(0);
    ASSERT_TRUE(model.nodes[node].dofWord.SuperCoupled().Has(Dof::RZ)) << app.Log();
    ASSERT_TRUE(model.nodes[node].dofWord.Free().Has(Dof::TX)) << app.Log();
    const NodeDofWord before = model.nodes[node].dofWord;
    NodeDraft draft(*app, RecordOpening::Edit(node));
    draft.SetMark(DofGroup::SuperCoupled, Dof::TX, true);
    EXPECT_EQ(draft.Commit(), CommitResult::Stay);
    EXPECT_THAT(app.LastQuestion(), testing::HasSubstr("\nsupernode R2 has no TX for super-coupled DOF!"));
    EXPECT_EQ(model.nodes[node].dofWord, before);
}

TEST(StructureDrafts, TheStatesOfAComponentExcludeOneAnotherAndATermIsCheckedWhenStored) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::vector<std::int32_t> upper = NodesOn(model, "2F"), base = NodesOn(model, "1F");
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(base.empty());
    const std::int32_t node = upper[0];
    NodeDraft draft(*app, RecordOpening::Edit(node));
    draft.supernode = static_cast<int>(model.nodes.size());
    // Its super coupling stands in the way until it is cleared, whether or not a supernode is chosen.
    draft.SetMark(DofGroup::Prescribed, Dof::TX, true);
    EXPECT_FALSE(draft.HasMark(DofGroup::Prescribed, Dof::TX));
    draft.SetMark(DofGroup::SuperCoupled, Dof::TX, false);
    draft.SetMark(DofGroup::Prescribed, Dof::TX, true);
    ASSERT_TRUE(draft.HasMark(DofGroup::Prescribed, Dof::TX));
    for (DofGroup group : {DofGroup::Identical, DofGroup::MultiCoupled, DofGroup::SuperCoupled, DofGroup::Limited}) {
        EXPECT_FALSE(draft.MarkEnabled(group, Dof::TX));
        EXPECT_TRUE(draft.MarkEnabled(group, Dof::TZ) || group == DofGroup::SuperCoupled);
    }
    draft.SetMark(DofGroup::Identical, Dof::TX, true);
    EXPECT_FALSE(draft.HasMark(DofGroup::Identical, Dof::TX));
    draft.SetMark(DofGroup::Prescribed, Dof::TX, false);
    draft.SetMark(DofGroup::MultiCoupled, Dof::TZ, true);
    ASSERT_TRUE(draft.ShowList(Dof::TZ));
    EXPECT_EQ(draft.ListLabel(), "MC DOF:");

    // A term of the node's own component on the node itself; Enter only tells, another action may discard it.
    ui::EntryList& list = draft.TermActions();
    ASSERT_TRUE(list.Add());
    draft.term = {"1", Dof::TZ, node, true};
    EXPECT_FALSE(list.Enter());
    EXPECT_EQ(app.user.texts.back(), "The data in editing is found:\nself-coupled!");
    draft.term = {"0", std::nullopt, std::nullopt, true};
    EXPECT_FALSE(list.Add());
    EXPECT_EQ(app.user.texts.back(),
              "The data in editing is found:\nzero couple factor!\ncoupled DOF has to be "
              "selected!\ncoupled node has to be selected!");
    const std::int32_t master = base[0];
    draft.term = {"0.5", Dof::TX, master, true};
    for (int k = 1; k < 16; ++k) ASSERT_TRUE(list.Add()) << k;
    EXPECT_EQ(list.Count(), 16u);
    draft.term = {"2", Dof::TY, master, true};
    EXPECT_FALSE(list.Add());
    EXPECT_EQ(draft.message, "No more item can be added!");
    // A stored term edited into a fault, before the choice of another line: Yes drops the edit.
    draft.term = {"x", Dof::TY, master, true};
    app.user.answers = {ui::Answer::Yes};
    ASSERT_TRUE(list.Select(0));
    EXPECT_THAT(app.user.texts.back(), testing::EndsWith("You select Yes to discard the data,\nor answer No back to "
                                                         "editing."));
    EXPECT_EQ(draft.Terms().Entries()[15].coefficient, 2);
    EXPECT_EQ(draft.TermLine(draft.Terms().Entries()[0]), "+0.5TX(" + NodeName(model, master) + ")");
}

TEST(StructureDrafts, GapsKeepTheirSidesAndFaultsAreReportedTogether) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::int32_t node = NodesOn(model, "2F")[1];
    NodeDraft draft(*app, RecordOpening::Edit(node));
    draft.SetMark(DofGroup::Limited, Dof::TZ, true);
    draft.SetMark(DofGroup::Limited, Dof::RX, true);
    draft.limitRows[Dof::TZ] = {"-0.01", "0.02", true, "1000"};
    draft.limitRows[Dof::RX] = {"0.01", "", true, ""};
    draft.limitsEdited = true;
    ASSERT_EQ(draft.Commit(), CommitResult::Written);
    const LimitedSupportRecord& tz = model.limitedSupports[model.nodes[node].LimitedSupportIndex(Dof::TZ)];
    EXPECT_FLOAT_EQ(tz.lowerForce, -10);
    EXPECT_FLOAT_EQ(tz.upperForce, 20);
    EXPECT_EQ(tz.lowerGap, -0.01F);
    EXPECT_EQ(tz.upperGap, 0.02F);
    SaveAndRead(app);
    const NodeRecord& read = app->store.model.nodes[node];
    ASSERT_EQ(read.LimitedDofs(), (DofSet{Dof::TZ, Dof::RX}));
    const LimitedSupportRecord& rx = app->store.model.limitedSupports[read.LimitedSupportIndex(Dof::RX)];
    EXPECT_TRUE(rx.flags.Has(SupportFlag::LowerLimit));
    EXPECT_FALSE(rx.flags.Has(SupportFlag::UpperLimit));
    EXPECT_EQ(rx.lowerGap, -0.01F);

    // A new node of a model with frames has its place to be chosen, and its name must be one that is read back.
    NodeDraft added(*app, RecordOpening::Add(model.header.structuralNodeCount, std::nullopt));
    EXPECT_EQ(added.Caption(), "KOVRA - New Node Data to Add");
    added.NameTyped();  // typed into and left empty
    EXPECT_EQ(added.Commit(), CommitResult::Stay);
    EXPECT_EQ(app.user.texts.back(),
              "The floor data is found:\ninvaid/undefined floor X-frame Y-frame name!\nThe "
              "data not accepted!\nYou select Yes to discard the data,\nor answer No back to "
              "editing.");
    for (const char* name : {"N1F", "N", "N1-2"}) {
        added.name = name;
        EXPECT_EQ(added.Commit(), CommitResult::Stay);
        EXPECT_THAT(app.user.texts.back(), testing::StartsWith("The floor data is found:\ninvalid node name!\n"));
    }
    added.name = "Nx";
    added.SetMark(DofGroup::Limited, Dof::TX, true);
    added.SetMark(DofGroup::MultiCoupled, Dof::TY, true);
    EXPECT_EQ(added.Commit(), CommitResult::Stay);
    EXPECT_EQ(app.user.texts.back(),
              "The floor data is found:\ninvalid data for limited supports/gaps!\ncoupled DOF "
              "has to be selected!\nThe data not accepted!\nYou select Yes to discard the "
              "data,\nor answer No back to editing.");
    app.user.answers = {ui::Answer::Yes};
    EXPECT_EQ(added.Commit(), CommitResult::Unchanged);
}

// A set that would leave a model the preparation refuses is not applied: the nodes stay as they were, and the box
// says why. The portal's weights act in TX alone; a frame in X deforms only in TX, TZ and RY.
TEST(StructureDrafts, ASetThatLeavesAModelThePreparationRefusesIsNotApplied) {
    TestApp app;
    app.folder.Write("ground.txt", kv1::test::kGroundRecord);
    app.Open("P", kv1::test::DynamicPortal("factor 1 TX file = ground.txt\n"));
    ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
    const Model& model = app->store.model;
    const Model before = model;
    const struct {
        const char* what;
        DofSet set;
        bool all;
        const char* fault;
    } refused[] = {
        {"all nodes without TX", {Dof::TZ, Dof::RY}, true, "\nno seismic weight is left in the direction loaded!"},
        {"the weighted nodes without TX", {Dof::TZ}, false, "\nno seismic weight is left in the direction loaded!"},
    };
    for (const auto& c : refused) {
        DefaultDofDraft draft(*app, false);
        draft.dofs = c.set;
        app.user.answers = {ui::Answer::Yes};
        if (c.all) {
            draft.ApplyAll();
        } else {
            draft.ApplySelected({2, 3});
        }
        EXPECT_FALSE(draft.Applied()) << c.what;
        EXPECT_EQ(app.user.texts.back(), std::string("The DOFs are not applied:") + c.fault) << c.what;
        for (std::size_t k = 0; k < model.nodes.size(); ++k) {
            EXPECT_EQ(model.nodes[k].dofWord, before.nodes[k].dofWord) << c.what << ' ' << k;
        }
        EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData)) << c.what;
    }

    // With TX kept on the weighted nodes the set is applied, and KV1 prepares the model so left.
    DefaultDofDraft kept(*app, false);
    kept.dofs = {Dof::TX, Dof::TZ};
    app.user.answers = {ui::Answer::Yes};
    kept.ApplySelected({2, 3});
    ASSERT_TRUE(kept.Applied()) << app.user.texts.back();
    EXPECT_EQ(app.user.texts.back(), "RY eliminated from some applicable structural nodes");
    SaveAndRead(app);
    EXPECT_EQ(model.nodes[2].dofWord.Present() & kSixDofSet, (DofSet{Dof::TX, Dof::TZ}));
}

TEST(StructureDrafts, AnEliminatedDofTakesItsEquationAndItsLimitedSupportAlong) {
    TestApp app;
    app.Open("P", kGrid);
    const Model& model = app->store.model;
    const std::vector<std::int32_t> upper = NodesOn(model, "2F"), base = NodesOn(model, "1F");
    ASSERT_GE(upper.size(), 2U);
    ASSERT_FALSE(base.empty());
    const std::int32_t coupled = upper[0], limited = upper[1];
    {
        NodeDraft draft(*app, RecordOpening::Edit(coupled));
        draft.supernode = static_cast<int>(model.nodes.size());
        draft.dataChanged = true;
        draft.SetMark(DofGroup::MultiCoupled, Dof::TY, true);
        ASSERT_TRUE(draft.ShowList(Dof::TY));
        ASSERT_TRUE(draft.Terms().Add());
        draft.term = {"1", Dof::TY, base[0], true};
        ASSERT_EQ(draft.Commit(), CommitResult::Written) << app.user.texts.back();
    }
    {
        NodeDraft draft(*app, RecordOpening::Edit(limited));
        draft.supernode = static_cast<int>(model.nodes.size());
        draft.dataChanged = true;
        draft.SetMark(DofGroup::Limited, Dof::TY, true);
        draft.SetMark(DofGroup::Limited, Dof::TZ, true);
        draft.limitRows[Dof::TY] = {"-1", "1", false, ""};
        draft.limitRows[Dof::TZ] = {"-2", "3", false, ""};
        draft.limitsEdited = true;
        ASSERT_EQ(draft.Commit(), CommitResult::Written) << app.user.texts.back();
    }
    const std::size_t terms = model.coupledDofs.size(), supports = model.limitedSupports.size();

    DefaultDofDraft dofs(*app, false);
    EXPECT_EQ(dofs.Caption(), "KOVRA - Default DOFs for structural node");
    EXPECT_EQ(dofs.ListLabel(), "Select node:");
    EXPECT_EQ(dofs.Lines().size(), static_cast<std::size_t>(model.header.structuralNodeCount));
    dofs.dofs = {Dof::TX, Dof::TY, Dof::TZ, Dof::RY};
    dofs.ApplyAll();
    EXPECT_EQ(app.user.texts.back(), "Do you want to apply the DOFs to all nodes?");
    EXPECT_EQ(model.coupledDofs.size(), terms);
    dofs.dofs = {Dof::TX, Dof::TZ, Dof::RY};
    app.user.answers = {ui::Answer::Yes};
    dofs.ApplyAll();
    EXPECT_EQ(app.user.texts.back(), "TY,RX,RZ eliminated from all structural nodes");
    EXPECT_EQ(model.coupledDofs.size(), terms - 1);
    ASSERT_EQ(model.limitedSupports.size(), supports - 1);
    const NodeRecord& node = model.nodes[limited];
    EXPECT_EQ(node.LimitedDofs(), DofSet(Dof::TZ));
    EXPECT_EQ(model.limitedSupports[node.firstLimitedSupport].upperForce, 3);
    for (std::int32_t k = 0; k < model.header.structuralNodeCount; ++k) {
        EXPECT_EQ(model.nodes[k].dofWord.Present() & kSixDofSet, (DofSet{Dof::TX, Dof::TZ, Dof::RY})) << k;
    }
    EXPECT_EQ(FindDataBlockFault(model.header, model), std::nullopt);
    app.user.answers = {ui::Answer::Yes};
    dofs.ApplyAll();
    EXPECT_EQ(app.user.texts.back(), "No DOFs applied because all nodes does not have the specified DOFs");
    dofs.ApplySelected({});
    EXPECT_EQ(app.user.texts.back(), "No select nodes!");
    dofs.dofs = {Dof::TX, Dof::TY, Dof::TZ, Dof::RY};
    dofs.ApplySelected({0, 1});
    EXPECT_EQ(app.user.texts.back(), "TY added to some applicable structural nodes");
    dofs.Commit();
    EXPECT_EQ(model.header.defaultDofWord.Of(ModelDofs::NodeDefault), (DofSet{Dof::TX, Dof::TY, Dof::TZ, Dof::RY}));
    dofs.dofs = {};
    dofs.Commit();
    EXPECT_EQ(app.user.texts.back(), "No selected DOFs!");
}

}  // namespace
}  // namespace kovra::app
