/*
 * Builds the beam and column tables from opened models and compares their heads and row text. One
 * group of tests shares a fixture that opens a sample with frames; the last test opens a portal
 * without them. Rows are read as comma-separated text, and a cell is found through the position of
 * its column's head. The set of columns depends on the model's contents, so the tests build a
 * table again after a BeamDraft has been committed.
 */
#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/elements/beam_draft.h"
#include "main/tables/table_format.h"
#include "main_support/test_app.h"
#include "shared/hysteresis/hd_lookup.h"
#include "support/files.h"

namespace kovra::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

std::vector<std::string> Heads(const TableFormat& format) {
    std::vector<std::string> heads;
    for (const TableColumn& column : format.Layout().Columns()) heads.push_back(column.head);
    return heads;
}

// getline returns nothing after a final comma, so "1,B1," would give two cells; the extra empty
// cell makes it three and keeps the cells level with the columns. An empty row gives no cells.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream text(row);
    for (std::string cell; std::getline(text, cell, ',');) cells.push_back(cell);
    if (!row.empty() && row.back() == ',') cells.emplace_back();
    return cells;
}

// Takes the first column with this head; a group is needed where several groups repeat a head. If
// none fits, the failure is recorded but the test goes on with column 0.
std::size_t ColumnOf(const TableFormat& format, std::string_view head, std::string_view group = {}) {
    const auto& columns = format.Layout().Columns();
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (columns[k].head == head && (group.empty() || columns[k].group == group)) return k;
    }
    ADD_FAILURE() << "no column " << head;
    return 0;
}

class SampleTables : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an
        // opened model.
        ASSERT_FALSE(app.Open("S12", test::SourceFileText("data/Sample/Sample_S12.DAT")).empty()) << app.Log();
    }
    const Model& model() { return app->store.model; }
    test::TestApp app;
};

TEST_F(SampleTables, BeamsOfOneSectionShowOneSectionColumn) {
    const auto beams = BeamTable(model());
    EXPECT_THAT(Heads(*beams), ElementsAre("Name", "Location", "Dir", "Section", "b1", "b2", "L"));
    const std::vector<std::string> row = Cells(beams->RowText(0));
    ASSERT_EQ(row.size(), 7U);
    ASSERT_GE(model().beams.size(), 1U);
    EXPECT_EQ(row[0], "B" + std::string(model().beams[0].name.AutomaticNumber()));
    EXPECT_EQ(row[2], "Y");
    EXPECT_EQ(row[3], "SG1");
    EXPECT_EQ(row[4], "Ub-SG1");
    EXPECT_EQ(row[6], "6.0");  // a bay of 6 m

    // Another section at end 2 of one beam splits the column.
    BeamDraft draft(*app, RecordOpening::Edit(0));
    draft.sections[kSectionEnd2] = "SG2";
    // The section is written straight into the draft, so the flag is set by hand too.
    draft.changed = true;
    ASSERT_EQ(draft.Commit(app.user), ui::CommitResult::Written) << draft.message;
    EXPECT_THAT(Heads(*BeamTable(model())), IsSupersetOf({"Section 1", "Section 2"}));
    EXPECT_EQ(Cells(BeamTable(model())->RowText(0))[ColumnOf(*BeamTable(model()), "Section 2")], "SG2");
}

// The table names the HDs that KV1 built, whether the member refers to them or not.
TEST_F(SampleTables, DerivedHdNamesAreThoseOfTheHdTable) {
    const auto columns = ColumnTable(model());
    const std::vector<std::string> heads = Heads(*columns);
    EXPECT_THAT(heads, IsSupersetOf({"b1x", "b2x", "Story"}));
    // Without this count the loop would also pass if no row named an HD at all.
    int named = 0;
    for (int row = 0; row < columns->RowCount(); ++row) {
        const std::vector<std::string> cells = Cells(columns->RowText(row));
        for (const char* head : {"b1x", "b2x"}) {
            const std::string& name = cells.at(ColumnOf(*columns, head));
            if (name.empty()) continue;
            ++named;
            EXPECT_NE(FindHd(model().hdTable, name), nullptr) << row << ' ' << name;
        }
    }
    EXPECT_GT(named, 0);
}

TEST(FrameMemberTables, WithoutFramesAndWithReleases) {
    test::TestApp app;
    ASSERT_FALSE(app.Open("Portal", kv1::test::kPortal).empty());
    BeamDraft draft(*app, RecordOpening::Edit(0));
    draft.bendingPin = {true, true};
    draft.offsets[kEnd2] = {0, 0, -0.25F};
    draft.changed = true;
    // The answer must be in place before Commit runs, for a question that comes up there.
    app.user.answers = {ui::Answer::Yes};
    ASSERT_EQ(draft.Commit(app.user), ui::CommitResult::Written);
    const auto beams = BeamTable(app->store.model);
    const std::vector<std::string> heads = Heads(*beams);
    // Keeps heads.begin() + 4 within the vector.
    ASSERT_GE(heads.size(), 4U);
    EXPECT_THAT(std::vector(heads.begin(), heads.begin() + 4), ElementsAre("No.", "Name", "Node 1", "Node 2"));
    const std::vector<std::string> row = Cells(beams->RowText(0));
    ASSERT_GE(row.size(), 2U);
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[1], "B1");
    // The pins set at both ends appear as a stiffness of 0 in Kf1 and Kf2.
    EXPECT_EQ(row.at(ColumnOf(*beams, "Kf1")), "0");
    EXPECT_EQ(row.at(ColumnOf(*beams, "Kf2")), "0");
    EXPECT_EQ(row.at(ColumnOf(*beams, "Axial")), "U2");
    // Offsets at end 2 alone: its group, without the "Pj" of a panel face.
    const auto& columns = beams->Layout().Columns();
    EXPECT_TRUE(std::ranges::none_of(columns, [](const TableColumn& c) { return c.group == "N1 offset"; }));
    EXPECT_TRUE(std::ranges::none_of(columns, [](const TableColumn& c) { return c.head == "Pj"; }));
    // A zero component of an offset is left blank, so only OZ holds a number.
    EXPECT_EQ(row.at(ColumnOf(*beams, "OX", "N2 offset")), "");
    EXPECT_EQ(row.at(ColumnOf(*beams, "OZ", "N2 offset")), "-0.25");
}

}  // namespace
}  // namespace kovra::app
