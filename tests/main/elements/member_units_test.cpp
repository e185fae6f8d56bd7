/*
 * Builds lists of test entries, one for each dialog field, and hands them with a sample building
 * to CheckUnitEntries, which is left to do the comparing. An entry is a set of closures over one
 * field: one opens a draft and reads the field, one writes it and commits, one reads the model's
 * record without any draft. The closures keep no app, draft or record between calls, so each call
 * sees the model as it then is. The tests for beams, columns and walls share MemberEntry and
 * differ in the way from a record back to the value typed.
 */
#include <gtest/gtest.h>

#include "main/elements/beam_draft.h"
#include "main/elements/column_draft.h"
#include "main/elements/wall_draft.h"
#include "main_support/test_app.h"
#include "main_support/units_round_trip.h"
#include "shared/geometry/line_members.h"
#include "shared/geometry/wall_geometry.h"

// The beam and column dialogs in three unit systems of the model: zones, end offsets and end springs typed are shown,
// held and read back by KV1 as the same lengths and stiffnesses.

namespace kovra::app {
namespace {

using test::UnitEntry;

const std::string kBuilding = test::SourcePath("data/Sample/Sample_S12.DAT");

// Gives -1 for an empty list, so the building must hold at least one beam, column and wall for the
// entries to have a record to work on.
template <typename Record>
std::int32_t Last(const std::vector<Record>& records) {
    return static_cast<std::int32_t>(records.size()) - 1;
}

/// What an entry is for either kind: the draft's value and the model's, reached by two functions.
template <typename Draft, typename Record>
UnitEntry MemberEntry(std::string name, int force, int length, std::function<float&(Draft&)> typed,
                      std::function<float(const Model&, const Record&)> stored, float otherwise,
                      std::vector<Record> Model::*records, std::function<void(Draft&)> alongside = {}) {
    // Captures just the pointer to the model's list and looks up the last index at each call, so
    // the closures that copy it work with whichever app they are given.
    const auto open = [records](CKovraApp& app) {
        return Draft(app, RecordOpening::Edit(Last(app.store.model.*records)));
    };
    return {.name = std::move(name),
            .force = force,
            .length = length,
            .shown =
                [=](CKovraApp& app) {
                    // The reference returned by typed points into this local draft. The lambda's
                    // deduced return type is a plain float, so the value is copied out before the
                    // draft is gone.
                    Draft draft = open(app);
                    return typed(draft);
                },
            .type =
                [=](CKovraApp& app, float value) {
                    Draft draft = open(app);
                    typed(draft) = value;
                    // Runs after the typed value is in place because the column entries copy from
                    // that field. An empty std::function would throw when called, hence the test.
                    if (alongside) alongside(draft);
                    // Writing through a plain float reference cannot tell the draft that it was
                    // edited, so the flag is set by hand before the commit.
                    draft.changed = true;
                    return draft.Commit(app.prompter);
                },
            .stored = [=](const Model& model) { return stored(model, (model.*records)[Last(model.*records)]); },
            .otherwise = otherwise};
}

// The conversion rewrites the zones of the record it is given, so it works on a copy and the model
// under test stays as it was.
float BeamZone(const BeamRecord& beam, int end) {
    BeamRecord lengths = beam;
    RigidZonesToLengths(lengths);
    return lengths.rigidZones[end];
}

TEST(MemberUnits, BeamsShowHoldAndReadBackWhatIsTyped) {
    using Entry = std::function<float&(BeamDraft&)>;
    using Stored = std::function<float(const Model&, const BeamRecord&)>;
    // Names the draft and record types outright, since they could not be deduced from bare
    // lambdas, and fixes the list, so that the entries below state just what differs.
    const auto beam = [](std::string name, int force, int length, Entry typed, Stored stored, float otherwise) {
        return MemberEntry<BeamDraft, BeamRecord>("beam " + name, force, length, typed, stored, otherwise,
                                                  &Model::beams);
    };
    std::vector<UnitEntry> entries;
    for (int end : kBothEnds) {
        const std::string at = std::to_string(end + 1);
        // The two numbers are the powers of force and length in the field's unit: 0 and 1 make a
        // plain length. The end is captured by value, as the closures are called after the loops
        // are over.
        entries.push_back(beam(
            "rigid zone " + at, 0, 1, [end](BeamDraft& d) -> float& { return d.rigidZone[end]; },
            [end](const Model&, const BeamRecord& b) { return BeamZone(b, end); }, 0.2F));
        entries.push_back(beam(
            "elastic zone " + at, 0, 1, [end](BeamDraft& d) -> float& { return d.elasticZone[end]; },
            [end](const Model& m, const BeamRecord& b) { return m.elementData.Read(b).elasticZone.lengths[end]; },
            0.3F));
        for (int axis = 0; axis < 3; ++axis) {
            // The name takes its letter from the axis: end 0 with axis 2 gives "beam offset 1z".
            entries.push_back(beam(
                "offset " + at + "xyz"[axis], 0, 1, [=](BeamDraft& d) -> float& { return d.offsets[end][axis]; },
                [=](const Model& m, const BeamRecord& b) {
                    return m.elementData.Read(b).endOffsets.offsets[end][axis];
                },
                0.05F));
        }
        // A bending spring is held as its flexibility.
        entries.push_back(beam(
            "bending spring " + at, 1, 1, [end](BeamDraft& d) -> float& { return d.bendingSpring[end]; },
            [end](const Model& m, const BeamRecord& b) {
                // A spring of 5e5 is held as 2e-6, and the division brings back 5e5. A held zero
                // would come out as infinity and not as a stiffness.
                return 1 / m.elementData.Read(b).factors.flexural.bending[end];
            },
            5e5F));
        // Force over length, hence the power -1. Unlike the bending spring it is held as a
        // stiffness and compared without inversion.
        entries.push_back(beam(
            "shear spring " + at, 1, -1, [end](BeamDraft& d) -> float& { return d.shearSpring[end]; },
            [end](const Model& m, const BeamRecord& b) { return m.elementData.Read(b).factors.flexural.shear[end]; },
            8e5F));
    }
    test::CheckUnitEntries(kBuilding, entries);
}

float ColumnZone(const ColumnRecord& column, int plane, int end) {
    ColumnRecord lengths = column;
    RigidZonesToLengths(lengths);
    return lengths.rigidZones[plane][end];
}

TEST(MemberUnits, ColumnsShowHoldAndReadBackWhatIsTyped) {
    using Entry = std::function<float&(ColumnDraft&)>;
    using Stored = std::function<float(const Model&, const ColumnRecord&)>;
    // Takes one argument more than the beam version: a step that sets further fields of the draft
    // to go with the typed one, left empty for the springs.
    const auto column = [](std::string name, int force, int length, Entry typed, Stored stored, float otherwise,
                           std::function<void(ColumnDraft&)> alongside = {}) {
        return MemberEntry<ColumnDraft, ColumnRecord>("column " + name, force, length, typed, stored, otherwise,
                                                      &Model::columns, alongside);
    };
    std::vector<UnitEntry> entries;
    for (int end : kBothEnds) {
        // The zones of the two planes leave clear and inner lengths that must be even, so both take what is typed.
        const std::string at = std::to_string(end + 1);
        // The value is typed in plane X and copied to plane Y, while the model is read in plane Y.
        // A match therefore shows that the copied value was stored too, and not just the one
        // typed.
        entries.push_back(column(
            "rigid zone " + at, 0, 1, [=](ColumnDraft& d) -> float& { return d.rigidZone[kPlaneX][end]; },
            [=](const Model&, const ColumnRecord& c) { return ColumnZone(c, kPlaneY, end); }, 0.3F,
            [=](ColumnDraft& d) { d.rigidZone[kPlaneY][end] = d.rigidZone[kPlaneX][end]; }));
        entries.push_back(column(
            "elastic zone " + at, 0, 1, [=](ColumnDraft& d) -> float& { return d.elasticZone[kPlaneX][end]; },
            [=](const Model& m, const ColumnRecord& c) {
                return m.elementData.Read(c).elasticZones[kPlaneY].lengths[end];
            },
            0.25F, [=](ColumnDraft& d) { d.elasticZone[kPlaneY][end] = d.elasticZone[kPlaneX][end]; }));
    }
    // The springs of the two planes are independent, so each of the four places is typed alone,
    // with nothing set alongside.
    for (int plane : kBothPlanes) {
        for (int end : kBothEnds) {
            // Plane 1 with end 0 gives "y1".
            const std::string at =
                std::string("xy").substr(static_cast<std::size_t>(plane), 1) + std::to_string(end + 1);
            entries.push_back(column(
                "bending spring " + at, 1, 1, [=](ColumnDraft& d) -> float& { return d.flexuralSpring[plane][end]; },
                [=](const Model& m, const ColumnRecord& c) {
                    return 1 / m.elementData.Read(c).factors.flexural[plane].bending[end];
                },
                4e5F));
            entries.push_back(column(
                "shear spring " + at, 1, -1, [=](ColumnDraft& d) -> float& { return d.shearSpring[plane][end]; },
                [=](const Model& m, const ColumnRecord& c) {
                    return m.elementData.Read(c).factors.flexural[plane].shear[end];
                },
                9e5F));
        }
    }
    test::CheckUnitEntries(kBuilding, entries);
}

// A faulty wall skips the conversion, and its zones are returned as the record holds them. For the
// others the copy keeps the model unchanged, as with beams and columns.
float WallZone(const WallRecord& wall, int end) {
    WallRecord lengths = wall;
    if (!IsFaulty(wall)) RigidZonesToLengths(lengths);
    return lengths.rigidZones[end];
}

TEST(MemberUnits, WallsShowHoldAndReadBackWhatIsTyped) {
    using Entry = std::function<float&(WallDraft&)>;
    using Stored = std::function<float(const Model&, const WallRecord&)>;
    // Each wall entry is a length, so the powers 0 and 1 are fixed here.
    const auto wall = [](std::string name, Entry typed, Stored stored, float otherwise) {
        return MemberEntry<WallDraft, WallRecord>("wall " + name, 0, 1, typed, stored, otherwise, &Model::walls);
    };
    std::vector<UnitEntry> entries;
    for (int end : kBothEnds) {
        entries.push_back(wall(
            "rigid zone " + std::to_string(end + 1), [end](WallDraft& d) -> float& { return d.rigidZone[end]; },
            [end](const Model&, const WallRecord& w) { return WallZone(w, end); }, 0.3F));
    }
    // There is one such value for a wall and not one for each end, so it stands outside the loop.
    // The record holds it as a length already and it needs no conversion.
    entries.push_back(wall(
        "L0", [](WallDraft& d) -> float& { return d.axialOffset; },
        [](const Model&, const WallRecord& w) { return w.axialOffset; }, 0.5F));
    test::CheckUnitEntries(kBuilding, entries);
}

}  // namespace
}  // namespace kovra::app
