#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "main/app/runs.h"
#include "main/elements/beam_draft.h"
#include "main/elements/column_draft.h"
#include "main/elements/link_draft.h"
#include "main/elements/wall_draft.h"
#include "main/tables/data_table.h"
#include "main_support/test_app.h"

// Rigid zones typed in a member's dialog, on a member without zones and then on the same member again: the member
// holds the clear length that they leave of its length, and what KV1 reads back from the saved file, its zones,
// lengths and the row of its table, is what the program held and showed.

namespace kovra::app {
namespace {

double Distance(const Model& model, const std::array<std::int32_t, 2>& nodes) {
    const auto& a = model.nodes.at(static_cast<std::size_t>(nodes[kEnd1])).position;
    const auto& b = model.nodes.at(static_cast<std::size_t>(nodes[kEnd2])).position;
    return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}

/// A member kind: its table, how many it has, the zones typed into its dialog, and what the program holds of it.
struct ZonedKind {
    std::string name;
    DataKind table;
    std::function<std::size_t(const Model&)> count;
    std::function<ui::CommitResult(CKovraApp&, std::int32_t, std::array<float, 2>)> type;
    /// The clear length that the zones leave, by mechanics: the distance of the end nodes less both zones.
    std::function<void(const Model&, std::int32_t, std::array<float, 2>)> expectHeld;
    std::function<void(const Model& held, const Model& read, std::int32_t)> expectSame;
};

/// The cells of the member's row in its table, but its story, which the next preparation finds.
std::vector<std::string> RowCells(const ModelStore& store, DataKind kind, std::int32_t row) {
    const DataTable table(store, kind);
    std::vector<std::string> cells = table.Cells(row);
    const auto story = std::ranges::find(table.Heads(), "Story", &ui::TableHead::text);
    if (story != table.Heads().end()) cells.erase(cells.begin() + (story - table.Heads().begin()));
    return cells;
}

template <typename Draft>
ui::CommitResult TypeZones(CKovraApp& app, std::int32_t index, const std::function<void(Draft&)>& type) {
    Draft draft(app, RecordOpening::Edit(index));
    type(draft);
    draft.changed = true;
    return draft.Commit(app.prompter);
}

std::vector<ZonedKind> Kinds() {
    return {
        {"beam", DataKind::Beam, [](const Model& m) { return m.beams.size(); },
         [](CKovraApp& app, std::int32_t i, std::array<float, 2> zones) {
             return TypeZones<BeamDraft>(app, i, [&](BeamDraft& d) { d.rigidZone = zones; });
         },
         [](const Model& m, std::int32_t i, std::array<float, 2> zones) {
             const BeamRecord& beam = m.beams.at(i);
             const double clear = Distance(m, beam.nodes) - zones[kEnd1] - zones[kEnd2];
             EXPECT_NEAR(beam.clearLength, clear, 1e-5);
             EXPECT_NEAR(beam.innerLength, clear, 1e-5);
             for (int end : kBothEnds) EXPECT_NEAR(beam.rigidZones[end] * clear, zones[end], 1e-6);
         },
         [](const Model& held, const Model& read, std::int32_t i) {
             const BeamRecord& a = held.beams.at(i);
             const BeamRecord& b = read.beams.at(i);
             EXPECT_FLOAT_EQ(a.length, b.length);
             EXPECT_FLOAT_EQ(a.clearLength, b.clearLength);
             EXPECT_FLOAT_EQ(a.innerLength, b.innerLength);
             for (int end : kBothEnds) EXPECT_NEAR(a.rigidZones[end], b.rigidZones[end], 1e-6);
         }},
        // Both planes take the zones, which keeps their clear lengths even.
        {"column", DataKind::Column, [](const Model& m) { return m.columns.size(); },
         [](CKovraApp& app, std::int32_t i, std::array<float, 2> zones) {
             return TypeZones<ColumnDraft>(app, i, [&](ColumnDraft& d) { d.rigidZone = {zones, zones}; });
         },
         [](const Model& m, std::int32_t i, std::array<float, 2> zones) {
             const ColumnRecord& column = m.columns.at(i);
             const double clear = Distance(m, column.nodes) - zones[kEnd1] - zones[kEnd2];
             for (int plane : kBothPlanes) {
                 EXPECT_NEAR(column.clearLength[plane], clear, 1e-5);
                 for (int end : kBothEnds) EXPECT_NEAR(column.rigidZones[plane][end] * clear, zones[end], 1e-6);
             }
             EXPECT_NEAR(column.meanClearLength, clear, 1e-5);
         },
         [](const Model& held, const Model& read, std::int32_t i) {
             const ColumnRecord& a = held.columns.at(i);
             const ColumnRecord& b = read.columns.at(i);
             EXPECT_FLOAT_EQ(a.length, b.length);
             EXPECT_FLOAT_EQ(a.meanClearLength, b.meanClearLength);
             for (int plane : kBothPlanes) {
                 EXPECT_FLOAT_EQ(a.clearLength[plane], b.clearLength[plane]);
                 EXPECT_FLOAT_EQ(a.innerLength[plane], b.innerLength[plane]);
                 for (int end : kBothEnds) EXPECT_NEAR(a.rigidZones[plane][end], b.rigidZones[plane][end], 1e-6);
             }
         }},
        // A wall's zones are at its base and top: the clear height is its height less both.
        {"wall", DataKind::Wall, [](const Model& m) { return m.walls.size(); },
         [](CKovraApp& app, std::int32_t i, std::array<float, 2> zones) {
             return TypeZones<WallDraft>(app, i, [&](WallDraft& d) { d.rigidZone = zones; });
         },
         [](const Model& m, std::int32_t i, std::array<float, 2> zones) {
             const WallRecord& wall = m.walls.at(i);
             EXPECT_NEAR(wall.clearHeight, wall.height - zones[kEnd1] - zones[kEnd2], 1e-5);
         },
         [](const Model& held, const Model& read, std::int32_t i) {
             const WallRecord& a = held.walls.at(i);
             const WallRecord& b = read.walls.at(i);
             EXPECT_FLOAT_EQ(a.height, b.height);
             EXPECT_FLOAT_EQ(a.clearHeight, b.clearHeight);
             for (int end : kBothEnds) {
                 EXPECT_NEAR(a.rigidZones[end], b.rigidZones[end], 1e-6);
                 EXPECT_FLOAT_EQ(a.inverseWidths[end], b.inverseWidths[end]);
             }
         }},
        {"link", DataKind::Link, [](const Model& m) { return m.links.size(); },
         [](CKovraApp& app, std::int32_t i, std::array<float, 2> zones) {
             return TypeZones<LinkDraft>(app, i, [&](LinkDraft& d) { d.rigidZone = zones; });
         },
         [](const Model& m, std::int32_t i, std::array<float, 2> zones) {
             const LinkRecord& link = m.links.at(i);
             EXPECT_NEAR(link.clearLength, Distance(m, link.nodes) - zones[kEnd1] - zones[kEnd2], 1e-5);
             EXPECT_EQ(link.rigidZones, zones);
         },
         [](const Model& held, const Model& read, std::int32_t i) {
             EXPECT_FLOAT_EQ(held.links.at(i).clearLength, read.links.at(i).clearLength);
             EXPECT_EQ(held.links.at(i).rigidZones, read.links.at(i).rigidZones);
         }},
    };
}

TEST(RigidZoneEdit, ZonesTypedLeaveTheClearLengthThatKv1ReadsBack) {
    const struct {
        std::string_view model;
        std::string_view kind;
    } cases[] = {{"data/Sample/Sample_S12.DAT", "beam"},
                 {"data/Sample/Sample_S12.DAT", "column"},
                 {"data/Sample/Sample_S12.DAT", "wall"},
                 {"tests/verification/models/space_truss/space_truss.DAT", "link"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::vector<ZonedKind> kinds = Kinds();
        const ZonedKind& kind = *std::ranges::find(kinds, c.kind, &ZonedKind::name);
        test::TestApp app;
        app.Open("P", test::SourceFileText(std::string(c.model)));
        ASSERT_TRUE(app->Header().Has(StatusFlag::Kv1Completed)) << app.Log();
        const auto index = static_cast<std::int32_t>(kind.count(app->store.model) / 2);
        // Zones where there were none, then one of them changed: the second takes the clear length of the first.
        for (const std::array<float, 2> zones : {std::array{0.25F, 0.4F}, std::array{0.25F, 0.15F}}) {
            SCOPED_TRACE(zones[kEnd2]);
            ASSERT_EQ(kind.type(*app, index, zones), ui::CommitResult::Written) << app.Log();
            const Model held = app->store.model;
            kind.expectHeld(held, index, zones);
            const std::vector<std::string> row = RowCells(app->store, kind.table, index);
            test::WrittenSource(*app);
            ASSERT_TRUE(RunDataPreparation(*app)) << app.Log();
            kind.expectSame(held, app->store.model, index);
            EXPECT_EQ(RowCells(app->store, kind.table, index), row);
        }
    }
}

}  // namespace
}  // namespace kovra::app
