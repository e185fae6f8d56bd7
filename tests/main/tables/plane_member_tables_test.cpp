/*
 * Compares the tables of walls, shear elements, links and panels with expected heads and cells.
 * Models are opened from source text, in places altered with With beforehand; further changes are
 * written straight into the records or committed through a WallDraft. Columns come and go with the
 * model's contents, so a table is built again after each change before CellOf reads it.
 */
#include <gmock/gmock.h>

#include "kv1/run/sample_sources.h"
#include "main/elements/wall_draft.h"
#include "main/tables/table_format.h"
#include "main_support/test_app.h"
#include "support/files.h"

namespace kovra::app {
namespace {

using kv1::test::With;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

// The groups are dropped, so a head used in two groups comes twice, as "HDs" does for Shear-x and
// Shear-z.
std::vector<std::string> Heads(const TableFormat& format) {
    std::vector<std::string> heads;
    for (const TableColumn& column : format.Layout().Columns()) heads.push_back(column.head);
    return heads;
}

// Empty cells between commas are kept by getline, but one after a final comma is not: "1,W1,"
// needs the extra cell to give three.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream text(row);
    for (std::string cell; std::getline(text, cell, ',');) cells.push_back(cell);
    if (!row.empty() && row.back() == ',') cells.emplace_back();
    return cells;
}

/// The cell of a row under a head, the first of that name within the group if one is given.
std::string CellOf(const TableFormat& format, int row, std::string_view head, std::string_view group = {}) {
    const auto& columns = format.Layout().Columns();
    const std::vector<std::string> cells = Cells(format.RowText(row));
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (columns[k].head == head && (group.empty() || columns[k].group == group)) {
            // A row may have fewer cells than there are columns; the cells it lacks count as
            // empty.
            return k < cells.size() ? cells[k] : std::string();
        }
    }
    // The recorded failure matters because the empty text returned here would satisfy a test that
    // expects a blank cell.
    ADD_FAILURE() << "no column " << head;
    return {};
}

// Opens the source on construction. A constructor cannot use the ASSERT macros, so a failed
// opening does not stop the test; the tests therefore check sizes before they index into the
// model.
struct ModelApp : test::TestApp {
    explicit ModelApp(const std::string& source) { EXPECT_FALSE(Open("M", source).empty()) << Log(); }
    // The second star goes from the TestApp to the application it holds. The reference is not
    // const, so tests can change records without a draft.
    Model& model() { return (**this).store.model; }
};

const std::string kCantilever = "tests/verification/models/wall_cantilever/wall_cantilever.DAT";

TEST(WallTable, SampleWallsShowOneSectionAndDerivedHds) {
    ModelApp app(test::SourceFileText("data/Sample/Sample_S12.DAT"));
    const auto walls = WallTable(app.model());
    ASSERT_GT(walls->RowCount(), 0);
    const std::vector<std::string> heads = Heads(*walls);
    EXPECT_THAT(heads,
                IsSupersetOf({"Name", "Location", "Dir", "Section", "Deformation ", "Base", "Top", "Shear", "Axial"}));
    EXPECT_THAT(heads, Not(Contains("Section B")));
    EXPECT_EQ(CellOf(*walls, 0, "Section"), "SW1");
    // Built from the section by KV1: each cell names the HD of its component.
    EXPECT_THAT(CellOf(*walls, 0, "Base", "HD"), StartsWith("Ub-"));
    EXPECT_THAT(CellOf(*walls, 0, "Shear", "HD"), StartsWith("Us-"));
    EXPECT_EQ(CellOf(*walls, 0, "Axial", "HD"), "Ua-SW1");
    EXPECT_EQ(CellOf(*walls, 0, "Deformation "), "discrete");

    // Another top section splits the column.
    ASSERT_GE(app.model().walls.size(), 1U);
    WallRecord& wall = app.model().walls[0];
    // Borrows a beam's section as one that differs from the wall's own, so that the wall no longer
    // has the same section throughout.
    wall.sections[2] = app.model().beams.at(0).sections[0];
    EXPECT_THAT(Heads(*WallTable(app.model())), IsSupersetOf({"Section B", "Section T"}));
    // With MS idealization the axial cell goes, and so does its column when no wall has one.
    for (WallRecord& each : app.model().walls) each.flags.Set(WallFlag::MultiSpring);
    EXPECT_THAT(Heads(*WallTable(app.model())), Not(Contains("Axial")));
}

TEST(WallTable, CellsOfOneWall) {
    ModelApp app(test::SourceFileText(kCantilever));
    const auto walls = WallTable(app.model());
    // Heads are compared exactly: "Shear " with its blank is a column of its own beside the HD
    // column "Shear".
    EXPECT_THAT(Heads(*walls),
                ElementsAre("No.", "Name", "N1", "N2", "N3", "N4", "Dir", "Deformation ", "Base", "Top", "Shear",
                            "Axial", "H", "Base", "Top", "Shear ", "z1", "z2", "z3", "z4", "Option"));
    // After the four HDs come the height 3.0, the spans 2.0 at base and top, the shear value 0.5
    // and z1 to z4.
    EXPECT_EQ(walls->RowText(0), "1,W1,N1,N2,N3,N4,X,discrete,U1,U1,U2,U3,3.0,2.0,2.0,0.5,0.5,0.5,0.5,0.5,/mc");

    ASSERT_GE(app.model().walls.size(), 1U);
    WallRecord& wall = app.model().walls[0];
    wall.flags.Set({WallFlag::BasePin, WallFlag::Rigid, WallFlag::Grouped});
    // The stored ratio is 0.3 / 5 = 0.06, and the table has to multiply by 2 x 2.5 again to show
    // 0.3. The top's zero gives a blank cell.
    wall.rigidZones = {0.3F / (2 * 2.5F), 0};  // a ratio of a complete wall, 0.3 m of a clear height of 2.5 m
    wall.clearHeight = 2.5F;
    auto table = WallTable(app.model());
    // A pinned base keeps its HD name but shows it in parentheses.
    EXPECT_EQ(CellOf(*table, 0, "Base", "HD"), "(U1)");
    EXPECT_EQ(CellOf(*table, 0, "Deformation "), "discrete RB +C");
    EXPECT_EQ(CellOf(*table, 0, "rb"), "0.3");
    EXPECT_EQ(CellOf(*table, 0, "rt"), "");

    // An incomplete wall shows what is stored.
    wall.flags.Set(WallFlag::Faulty);
    wall.widths = {2, 1.5F};
    // The clear height is still 2.5, so scaling as for a complete wall would give 1.5 in place of
    // 0.3.
    wall.rigidZones = {0.3F, 0};
    table = WallTable(app.model());
    EXPECT_EQ(CellOf(*table, 0, "Top", "Span"), "1.5");
    EXPECT_EQ(CellOf(*table, 0, "rb"), "0.3");
}

TEST(WallTable, MidNodesAndLinearFlexibility) {
    const std::string source = test::SourceFileText(kCantilever);
    // N5 to N7 lie at z = 0 and N8 at z = 3, the height of N4; this gives the counts of 3 base and
    // 1 top mid-nodes asserted below.
    const std::string withNodes = With(source, "N4 2 0 3\n", "N4 2 0 3\nN5 0.5 0 0\nN6 1 0 0\nN7 1.5 0 0\nN8 1 0 3\n");
    ModelApp app(With(withNodes, "//wall, unit(kN m)\n", "//wall, unit(kN m)\nOption (in MC LF)\n"));
    WallDraft draft(*app, RecordOpening::Edit(0));
    draft.options.Set(WallFlag::MidNodes);
    ASSERT_EQ(draft.Commit(app.user), ui::CommitResult::Written) << app.user.texts.back();
    ASSERT_GE(app.model().walls.size(), 1U);
    ASSERT_EQ(app.model().walls[0].midNodeCounts, (std::array<std::int32_t, 2>{3, 1}));
    auto table = WallTable(app.model());
    // Several mid-nodes are shown as the first and last name, a single one by its name alone.
    EXPECT_EQ(CellOf(*table, 0, "Base mid-node"), "N5 ... N7");
    EXPECT_EQ(CellOf(*table, 0, "Top mid-node"), "N8");
    // The wall agrees with the model's LF option here, so the cell does not mention it; only a
    // departure from it adds "/L2".
    EXPECT_EQ(CellOf(*table, 0, "Option"), "/mc");

    // Without the linear flexibility that the model's option gives.
    app.model().walls[0].flags.Clear(WallFlag::LinearFlexibility);
    table = WallTable(app.model());
    EXPECT_EQ(CellOf(*table, 0, "Option"), "/L2 /mc");
}

TEST(ShearElementTable, PlaneRoleAndSpringLocation) {
    const std::string source =
        test::SourceFileText("tests/verification/models/shear_element_yield/shear_element_yield.DAT");
    // The inner call adds the nodes N5 and N6 that the second element, added by the outer call,
    // refers to.
    ModelApp app(With(With(source, "N4 4 0 3\n", "N4 4 0 3\nN5 0 2 3\nN6 4 2 3\n"), "SE1 N1 N2 N3 N4 x(U1)\n",
                      "SE1 N1 N2 N3 N4 x(U1)\nSE2 N3 N4 N5 N6 x(U1) z(U1) H0=0.5 /4w\n"));
    ASSERT_EQ(app.model().shearElements.size(), 2U);
    const auto table = ShearElementTable(app.model());
    EXPECT_THAT(Heads(*table), ElementsAre("No.", "Name", "N1", "N2", "N3", "N4", "Direction", "HDs", "HDs", "L", "H",
                                           "H0", "L0", "Option"));
    EXPECT_EQ(CellOf(*table, 0, "Direction"), "XZ-slab");
    EXPECT_EQ(CellOf(*table, 0, "HDs", "Shear-x"), "U1");
    EXPECT_EQ(CellOf(*table, 0, "HDs", "Shear-z"), "");
    // The first element's line gives no H0, and the cell shows a share of the height; the second
    // gives H0=0.5 and shows the plain number. The suffix tells the two apart.
    EXPECT_EQ(CellOf(*table, 0, "H0"), "0.5H");
    EXPECT_EQ(CellOf(*table, 0, "L0"), "0.5L");
    EXPECT_EQ(CellOf(*table, 0, "L"), "4.0");
    EXPECT_EQ(CellOf(*table, 1, "Direction"), "XY-slab");  // a slab, whatever its line said
    EXPECT_EQ(CellOf(*table, 1, "HDs", "Shear-z"), "U1");
    EXPECT_EQ(CellOf(*table, 1, "H0"), "0.5");
    EXPECT_EQ(CellOf(*table, 1, "Option"), "/s0");
    EXPECT_EQ(CellOf(*table, 0, "Option"), "");
}

// A shear HD name that the element was kept with though it names no HD shows in its place, as in the dialog.
TEST(ShearElementTable, AKeptShearHdNameShowsAsTyped) {
    const std::string source =
        test::SourceFileText("tests/verification/models/shear_element_yield/shear_element_yield.DAT");
    ModelApp app(With(source, "SE1 N1 N2 N3 N4 x(U1)\n", "SE1 N1 N2 N3 N4 x(U1) z(U97)\n"));
    ASSERT_EQ(app.model().shearElements.size(), 1U);
    const auto table = ShearElementTable(app.model());
    EXPECT_EQ(CellOf(*table, 0, "HDs", "Shear-x"), "U1");
    EXPECT_EQ(CellOf(*table, 0, "HDs", "Shear-z"), "U97");
}

TEST(LinkTable, FixedColumnsAndPanelFace) {
    ModelApp truss(test::SourceFileText("tests/verification/models/space_truss/space_truss.DAT"));
    const auto links = LinkTable(truss.model());
    EXPECT_THAT(Heads(*links), ElementsAre("No.", "Name", "Node 1", "Node 2", "Dir", "HD", "L", "X", "Y", "Z"));
    EXPECT_EQ(CellOf(*links, 0, "Dir"), "XYZ");

    // A link from the node of a joint panel leaves it at the panel's face.
    const std::string panel = test::SourceFileText("tests/verification/models/joint_panel/joint_panel.DAT");
    // Replacing the panel heading by a link block followed by that same heading puts the link
    // ahead of the panels and leaves the panel block whole.
    ModelApp app(With(panel, "//panel, unit(kN m)\n", "//link\nL1 N2 N3 U3 he=0.02\n//panel, unit(kN m)\n"));
    ASSERT_EQ(app.model().links.size(), 1U);
    const auto table = LinkTable(app.model());
    EXPECT_EQ(CellOf(*table, 0, "Pj", "N1 offset"), "Pv");
    // Half of the panel's Bx of 0.5, the distance from N2 to the panel's face.
    EXPECT_EQ(CellOf(*table, 0, "OX", "N1 offset"), "0.25");
    EXPECT_EQ(CellOf(*table, 0, "he"), "0.02");
}

TEST(PanelTable, RowsStartWithTheirNumber) {
    ModelApp app(test::SourceFileText("tests/verification/models/joint_panel/joint_panel.DAT"));
    const auto table = PanelTable(app.model());
    EXPECT_THAT(Heads(*table), ElementsAre("No.", "Node", "Coordinate", "x-z plane", "y-z plane", "Bx", "By", "Dz"));
    // The empty cell is the y-z plane, for which this panel has no HD.
    EXPECT_EQ(table->RowText(0), "P1,N2,Global,U4,,0.5,0.5,0.6");
    ASSERT_GE(app.model().panels.size(), 1U);
    app.model().panels[0].flags.Set({PanelFlag::SwitchedOff, PanelFlag::Output});
    // The "option" column is not among the heads above; it appears once a panel has an option to
    // show.
    EXPECT_EQ(CellOf(*PanelTable(app.model()), 0, "option"), "/e0 /o");
}

}  // namespace
}  // namespace kovra::app
