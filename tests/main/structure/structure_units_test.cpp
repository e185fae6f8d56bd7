#include <gtest/gtest.h>

#include "main/structure/floor_draft.h"
#include "main/structure/frame_draft.h"
#include "main/structure/node_draft.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"

// The floor and node dialogs in three unit systems of the model: what is typed is shown, held and read back by KV1 as
// the same length, weight or rotational weight.

namespace kovra::app {
namespace {

using test::UnitEntry;

const std::string kBuilding = test::SourcePath("data/Sample/Sample_S12.DAT");

/// The last real floor, whose level moves no floor past another.
std::int32_t LastFloor(const Model& model) {
    return static_cast<std::int32_t>(model.floors.size()) - 1;
}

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
                return draft.Commit();
            },
        .stored = [stored](const Model& model) { return model.floors[LastFloor(model)].*stored; },
        .otherwise = 0.1F};
}

/// The last structural node, which no floor holds.
std::int32_t LastNode(const Model& model) {
    return model.header.structuralNodeCount - 1;
}

UnitEntry NodeEntry(std::string name, int force, int length, std::array<float, 3> NodeDraft::*typed,
                    std::array<float, 3> NodeRecord::*stored, std::size_t axis, float otherwise) {
    return {.name = "node " + name + std::to_string(axis),
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    return (NodeDraft(app, RecordOpening::Edit(LastNode(app.store.model))).*typed)[axis];
                },
            .type =
                [=](CKovraApp& app, float value) {
                    NodeDraft draft(app, RecordOpening::Edit(LastNode(app.store.model)));
                    (draft.*typed)[axis] = value;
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
        entries.push_back(NodeEntry("W", 1, 0, &NodeDraft::weight, &NodeRecord::weight, axis, 12));
        entries.push_back(NodeEntry("J", 1, 2, &NodeDraft::inertia, &NodeRecord::inertia, axis, 30));
    }
    test::CheckUnitEntries(kBuilding, entries);
}

TEST(StructureUnits, NodeCoordinatesShowHoldAndReadBackWhatIsTyped) {
    // The oscillator's mass node, which has a name and coordinates of its own.
    std::vector<UnitEntry> entries;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        entries.push_back(NodeEntry("coordinate ", 0, 1, &NodeDraft::coordinates, &NodeRecord::position, axis, 0.4F));
    }
    test::CheckUnitEntries(test::SourcePath("data/Sample/Sample_SDOF.DAT"), entries);
}

TEST(StructureUnits, AFrameShowsHoldsAndReadsBackItsDistance) {
    const auto last = [](const Model& model) { return static_cast<std::int32_t>(model.frames.size()) - 1; };
    test::CheckUnitEntries(kBuilding,
                           {{.name = "frame distance",
                             .length = 1,
                             .shown = [=](CKovraApp& app) { return FrameDraft(app, last(app.store.model)).distance; },
                             .type =
                                 [=](CKovraApp& app, float value) {
                                     FrameDraft draft(app, last(app.store.model));
                                     draft.distance = value;
                                     draft.changed = true;
                                     return draft.Commit();
                                 },
                             .stored = [=](const Model& model) { return model.frames[last(model)].position; }}});
}

}  // namespace
}  // namespace kovra::app
