/*
 * Each test builds a table of UnitEntry records and hands it, with the path of a model file, to
 * test::CheckUnitEntries. An entry holds closures around one number: one opens a draft and reads
 * the field, one opens a draft, assigns the field and commits, and one reads the matching field of
 * a Model. Some entries also look the number up in the text of the written file. The force and
 * length numbers give the dimension of the value. Every closure opens its own draft, so only what
 * was committed to the app's model passes from one to the next.
 */
#include <gtest/gtest.h>

#include "main/structure/coord_system_draft.h"
#include "main/structure/floor_draft.h"
#include "main/structure/frame_draft.h"
#include "main/structure/node_draft.h"
#include "main/structure/supernode_draft.h"
#include "main_support/device_units_source.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"

// The floor, node, frame, supernode and coordinate system dialogs in three unit systems of the model: what is typed
// is shown, held and read back by KV1 as the same length, weight or rotational weight, and written in the model's
// units.

namespace kovra::app {
namespace {

using test::UnitEntry;

const std::string kBuilding = test::SourcePath("data/Sample/Sample_S12.DAT");

/// The last real floor, whose level moves no floor past another.
std::int32_t LastFloor(const Model& model) {
    // The model needs at least one floor: an empty list would give -1, which is no valid index.
    return static_cast<std::int32_t>(model.floors.size()) - 1;
}

// The two member pointers must name the same quantity, once in the draft and once in the record.
// The compiler only checks that both are floats, so a mismatched pair would still build.
UnitEntry FloorEntry(std::string name, float FloorDraft::*typed, float FloorRecord::*stored) {
    return {
        .name = "floor " + name,
        .length = 1,
        .shown =
            [typed](CKovraApp& app) { return FloorDraft(app, RecordOpening::Edit(LastFloor(app.store.model))).*typed; },
        .type =
            [typed](CKovraApp& app, float value) {
                FloorDraft draft(app, RecordOpening::Edit(LastFloor(app.store.model)));
                draft.*typed = value;
                // Commit is called straight after the assignment, with no changed flag to raise as
                // the other drafts here have.
                return draft.Commit();
            },
        .stored = [stored](const Model& model) { return model.floors[LastFloor(model)].*stored; },
        .otherwise = 0.1F};
}

/// The last structural node, which no floor holds.
std::int32_t LastNode(const Model& model) {
    // Structural nodes come first in model.nodes and supernodes follow them, so the size of the
    // list would not do here. With 10 structural nodes and 1 supernode this gives 9, while size
    // minus one would give 10.
    return model.header.structuralNodeCount - 1;
}

// A member pointer cannot name one element of an array, so the whole array is passed along with
// the axis. The axis also ends the entry's name: "W" with axis 2 becomes "node W2".
UnitEntry NodeEntry(std::string name, int force, int length, std::array<float, 3> NodeDraft::*typed,
                    std::array<float, 3> NodeRecord::*stored, std::size_t axis, float otherwise) {
    return {.name = "node " + name + std::to_string(axis),
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    // The parentheses are needed because [] binds tighter than .*. The lambda
                    // returns a plain float, copied before the temporary draft is destroyed.
                    return (NodeDraft(app, RecordOpening::Edit(LastNode(app.store.model))).*typed)[axis];
                },
            .type =
                [=](CKovraApp& app, float value) {
                    NodeDraft draft(app, RecordOpening::Edit(LastNode(app.store.model)));
                    (draft.*typed)[axis] = value;
                    // Assigning the member directly raises no flag, so it is set by hand before
                    // the commit.
                    draft.dataChanged = true;
                    return draft.Commit();
                },
            .stored = [=](const Model& model) { return (model.nodes[LastNode(model)].*stored)[axis]; },
            .otherwise = otherwise};
}

TEST(StructureUnits, FloorsShowHoldAndReadBackWhatIsTyped) {
    test::CheckUnitEntries(kBuilding, {FloorEntry("level", &FloorDraft::level, &FloorRecord::level),
                                       FloorEntry("UZ", &FloorDraft::upOffset, &FloorRecord::upOffset),
                                       FloorEntry("DZ", &FloorDraft::downOffset, &FloorRecord::downOffset)});
}

TEST(StructureUnits, NodesShowHoldAndReadBackWhatIsTyped) {
    std::vector<UnitEntry> entries;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // A weight is a force alone (1, 0), and a rotational weight is a force times a length
        // squared (1, 2).
        entries.push_back(NodeEntry("W", 1, 0, &NodeDraft::weight, &NodeRecord::weight, axis, 12));
        entries.push_back(NodeEntry("J", 1, 2, &NodeDraft::inertia, &NodeRecord::inertia, axis, 30));
    }
    test::CheckUnitEntries(kBuilding, entries);
}

TEST(StructureUnits, NodeCoordinatesShowHoldAndReadBackWhatIsTyped) {
    // The oscillator's mass node, which has a name and coordinates of its own.
    std::vector<UnitEntry> entries;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // The same quantity is called coordinates in the draft and position in the record. It is a
        // pure length, hence force 0 and length 1.
        entries.push_back(NodeEntry("coordinate ", 0, 1, &NodeDraft::coordinates, &NodeRecord::position, axis, 0.4F));
    }
    test::CheckUnitEntries(test::SourcePath("data/Sample/Sample_SDOF.DAT"), entries);
}

TEST(StructureUnits, AFrameShowsHoldsAndReadsBackItsDistance) {
    // The index is worked out from the model given at each call, and the model must have at least
    // one frame.
    const auto last = [](const Model& model) { return static_cast<std::int32_t>(model.frames.size()) - 1; };
    test::CheckUnitEntries(kBuilding,
                           {{.name = "frame distance",
                             .length = 1,
                             .shown = [=](CKovraApp& app) { return FrameDraft(app, last(app.store.model)).distance; },
                             .type =
                                 [=](CKovraApp& app, float value) {
                                     // A frame draft takes the bare index, without the
                                     // RecordOpening that the floor, node and supernode drafts
                                     // take.
                                     FrameDraft draft(app, last(app.store.model));
                                     draft.distance = value;
                                     draft.changed = true;
                                     return draft.Commit();
                                 },
                             .stored = [=](const Model& model) { return model.frames[last(model)].position; }}});
}

/// An entry of supernode R3 of the eccentric building, at G(3.04 3.1 7) with Wx=650 Wy=650 Jz=4820.
UnitEntry SupernodeEntry(std::string name, int force, int length, std::function<float&(SupernodeDraft&)> typed,
                         std::function<float(const NodeRecord&)> stored, std::string key, int nth) {
    // The first supernode stands right after the structural nodes in model.nodes. With 12
    // structural nodes it is node 12, and at() throws if the model has no supernode.
    const auto supernode = [](const Model& model) -> const NodeRecord& {
        return model.nodes.at(static_cast<std::size_t>(model.header.structuralNodeCount));
    };
    return {.name = "supernode " + name,
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    // Supernodes are counted from 0 on their own, so 0 here is the same record
                    // that the lambda above finds at structuralNodeCount.
                    SupernodeDraft draft(app, RecordOpening::Edit(0));
                    return typed(draft);
                },
            .type =
                [=](CKovraApp& app, float value) {
                    // One accessor serves both directions: it returns a reference into the draft,
                    // read when showing and assigned when typing. The reference must not outlive
                    // the draft.
                    SupernodeDraft draft(app, RecordOpening::Edit(0));
                    typed(draft) = value;
                    draft.changed = true;
                    return draft.Commit();
                },
            .stored = [=](const Model& model) { return stored(supernode(model)); },
            .written = [=](std::string_view file) { return test::WordValue(file, "R3(", key, nth); }};
}

TEST(StructureUnits, ASupernodeShowsHoldsReadsBackAndWritesItsPlaceAndWeights) {
    std::vector<UnitEntry> entries;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // The three coordinates share the key "G(", so the axis picks the number after it: in
        // G(3.04 3.1 7), 0 is 3.04 and 2 is 7.
        entries.push_back(SupernodeEntry(
            std::string("G") + "xyz"[axis], 0, 1, [=](SupernodeDraft& d) -> float& { return d.position[axis]; },
            [=](const NodeRecord& n) { return n.position[axis]; }, "G(", static_cast<int>(axis)));
    }
    for (std::size_t axis = 0; axis < 2; ++axis) {
        // Each weight has a key of its own, such as "Wx=", so the number wanted is always the
        // first one after it.
        entries.push_back(SupernodeEntry(
            std::string("W") + "xy"[axis], 1, 0, [=](SupernodeDraft& d) -> float& { return d.weight[axis]; },
            [=](const NodeRecord& n) { return n.weight[axis]; }, std::string("W") + "xy"[axis] + "=", 0));
    }
    entries.push_back(SupernodeEntry(
        "Jz", 1, 2, [](SupernodeDraft& d) -> float& { return d.inertia[2]; },
        [](const NodeRecord& n) { return n.inertia[2]; }, "Jz=", 0));
    test::CheckUnitEntries(test::SourcePath("tests/verification/models/eccentric_building/eccentric_building.DAT"),
                           entries, test::ThereAndBack::SameValues);
}

/// An entry of LC1 of the devices' portal, at the origin (1 2 0) through the points X(2 3 0) and Y(0 3 0): `alongside`
/// keeps the lines from the origin to the points square to each other.
UnitEntry CoordSystemEntry(std::string name, std::function<float&(CoordSystemDraft&)> typed,
                           std::function<float(const CoordSystemRecord&)> stored, std::string key, int nth,
                           std::function<void(CoordSystemDraft&, float moved)> alongside = {}) {
    return {.name = "LC1 " + name,
            .length = 1,
            .shown =
                [=](CKovraApp& app) {
                    // LC1 is found at index 1 of the coordinate systems, both here and in the
                    // stored closure below.
                    CoordSystemDraft draft(app, 1);
                    return typed(draft);
                },
            .type =
                [=](CKovraApp& app, float value) {
                    CoordSystemDraft draft(app, 1);
                    // The shift must be taken before the assignment, since afterwards the
                    // difference would be zero.
                    const float moved = value - typed(draft);
                    typed(draft) = value;
                    // An empty std::function tests false, and calling it would throw, so entries
                    // that move nothing else leave it out.
                    if (alongside) alongside(draft, moved);
                    draft.changed = true;
                    return draft.Commit();
                },
            .stored = [=](const Model& model) { return stored(model.coordSystems.at(1)); },
            .written = [=](std::string_view file) { return test::WordValue(file, "LC1 ", key, nth); }};
}

TEST(StructureUnits, ACoordinateSystemShowsHoldsReadsBackAndWritesItsOriginAndPoints) {
    // Both points shift with the origin. Moving the origin alone from X 1 to 1.5 would turn the
    // lines (1 1) and (-1 1) into (0.5 1) and (-1.5 1), whose dot product is 0.25 instead of 0.
    // The axis is captured by value because the returned lambda outlives this call.
    const auto movePoints = [](std::size_t axis) {
        return [axis](CoordSystemDraft& d, float moved) {
            d.first[axis] += moved;
            d.second[axis] += moved;
        };
    };
    // The folder is a named local so that it lasts through the whole check, which works on the
    // file written into it.
    const test::TempFolder folder;
    test::CheckUnitEntries(folder.Write("devices/devices.DAT", test::kDevicesInUnits),
                           {CoordSystemEntry(
                                "X0", [](CoordSystemDraft& d) -> float& { return d.origin[0]; },
                                [](const CoordSystemRecord& c) { return c.origin[0]; }, "origin (", 0, movePoints(0)),
                            CoordSystemEntry(
                                "Z0", [](CoordSystemDraft& d) -> float& { return d.origin[2]; },
                                [](const CoordSystemRecord& c) { return c.origin[2]; }, "origin (", 2, movePoints(2)),
                            // Along Z the line to point 2 stays square to the one to point 1, which runs in the plan.
                            CoordSystemEntry(
                                "Z2", [](CoordSystemDraft& d) -> float& { return d.second[2]; },
                                [](const CoordSystemRecord& c) { return c.second[2]; }, "Y(", 2)},
                           test::ThereAndBack::SameValues);
}

}  // namespace
}  // namespace kovra::app
