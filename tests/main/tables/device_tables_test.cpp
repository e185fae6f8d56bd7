/*
 * Checks which columns the tables of cables, springs, isolators, toggles and dampers get and what
 * their rows say. A test writes devices into the source of a small portal, or reads a sample model
 * from disk, opens it through TestApp and asks MakeTableFormat for a format over the model. Heads
 * and Cells turn the layout and the comma-separated rows into lists to compare. The columns depend
 * on the data, so a changed model gets a new format.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "kv1/run/sample_sources.h"
#include "main/tables/table_format.h"
#include "main_support/test_app.h"
#include "support/files.h"

namespace kovra::app {
namespace {

using kv1::test::kPortal;
using kv1::test::With;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Leaves out the groups, so X, Y and Z stand alone in the list; whether there is a second line of
// heads is asked through IsTwoLevel.
std::vector<std::string> Heads(const TableFormat& format) {
    std::vector<std::string> heads;
    for (const TableColumn& column : format.Layout().Columns()) heads.push_back(column.head);
    return heads;
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream text(row);
    for (std::string cell; std::getline(text, cell, ',');) cells.push_back(cell);
    // getline gives no cell after a final comma, so the empty last one is added here: "1,A2,"
    // becomes 1, A2 and an empty cell. An empty row gives no cells.
    if (!row.empty() && row.back() == ',') cells.emplace_back();
    return cells;
}

/// The portal with devices before its HDs, and further HDs.
struct DeviceModel : test::TestApp {
    DeviceModel(std::string_view devices, std::string_view hds) {
        // The further HDs go right after the portal's U2, and the devices that name them go in
        // front of the "//HD" line.
        const std::string withHds = With(kPortal, "U2 EL1 1200000\n", "U2 EL1 1200000\n" + std::string(hds));
        Open("Devices", With(withHds, "//HD\n", std::string(devices) + "//HD\n"));
        // ASSERT returns from its function and cannot be used in a constructor, so a source that
        // failed to load is reported here and the test runs on.
        EXPECT_THAT(Log(), Not(HasSubstr("failed"))) << Log();
    }
    const Model& model() { return (**this).store.model; }
};

TEST(DeviceTables, CablesShowTheirChainByItsEnds) {
    DeviceModel app("//cable\nA1 N1 N3 N4 N2 N4 N3 U4 /e0\nA2 N3 N4 U4\nA3 N1 N3 N4 U4\n", "U4 ET1 80000\n");
    const auto table = MakeTableFormat(app.model(), DataKind::Cable, {});
    EXPECT_THAT(Heads(*table),
                ElementsAre("No.", "Ele.name", "Node 1", "Midnode", "Node 2", "HD", "Total length", "he", "Option"));
    // A1 runs N1, N3, N4, N2, N4, N3. Its ends are N1 and N3, and of the four nodes between them
    // the first and last are shown, as N3 ... N4.
    EXPECT_THAT(Cells(table->RowText(0)), ElementsAre("1", "A1", "N1", "N3 ... N4", "N3", "U4", "24.0", "", "/e0"));
    // With no node between the ends the cell is empty; a single one, as in A3, stands by its name
    // alone.
    EXPECT_THAT(Cells(table->RowText(1)), ElementsAre("2", "A2", "N3", "", "N4", "U4", "6.0", "", ""));
    EXPECT_EQ(Cells(table->RowText(2))[3], "N3");
}

TEST(DeviceTables, SpringsGainTheColumnsThatTheirDataNeed) {
    DeviceModel plain("//spring\nSP1 N3-N4 TX U3\nSP2 N2 -TZ U3\n", "U3 EL1 5000\n");
    const auto table = MakeTableFormat(plain.model(), DataKind::Spring, {});
    EXPECT_THAT(Heads(*table), ElementsAre("No.", "Name", "Node 1", "Node 2", "Direction", "HD"));
    EXPECT_FALSE(table->Layout().IsTwoLevel());
    EXPECT_THAT(Cells(table->RowText(0)), ElementsAre("1", "SP1", "N3", "N4", "TX", "U3"));
    // A spring given with one node has it as Node 2 and leaves Node 1 empty. The sign of the
    // direction is kept.
    EXPECT_THAT(Cells(table->RowText(1)), ElementsAre("2", "SP2", "", "N2", "-TZ", "U3"));

    DeviceModel shear("//spring\nSP1 N3-N4 TX U3\nSP2 N1-N3 SN U3 x(1 0 0) SL=1 he=0.02\n", "U3 EL1 5000\n");
    const auto sheared = MakeTableFormat(shear.model(), DataKind::Spring, {});
    // SP2 alone brings in the five further columns, by its he, its x vector and its SL, and the
    // layout gains a second level.
    EXPECT_THAT(Heads(*sheared),
                ElementsAre("No.", "Name", "Node 1", "Node 2", "Direction", "HD", "he", "X", "Y", "Z", "SL"));
    EXPECT_TRUE(sheared->Layout().IsTwoLevel());
    EXPECT_THAT(Cells(sheared->RowText(1)),
                ElementsAre("2", "SP2", "N1", "N3", "S(N1-N2)", "U3", "0.02", "1.0", "0", "0", "1.0"));
}

TEST(DeviceTables, IsolatorsShowBothDampingValues) {
    DeviceModel app("//isolation\nI1 N1-N3 AU4 SS5 thickness 0.2 he=0.03,0.02\n",
                    "U4 EL1 8000\nS5 BL2 2 400 X(100 -100) Y(100 -100) B(0.1 0.1)\n");
    const auto table = MakeTableFormat(app.model(), DataKind::Isolator, {});
    EXPECT_THAT(Heads(*table),
                ElementsAre("No.", "Name", "Node 1", "Node 2", "Axial HD", "Shear HD", "Rubber T", "hz", "he"));
    // The source writes he=0.03,0.02. The second value is hz, whose column stands in front of he,
    // so 0.02 comes first.
    EXPECT_THAT(Cells(table->RowText(0)), ElementsAre("1", "I1", "N1", "N3", "U4", "S5", "0.2", "0.02", "0.03"));
}

TEST(DeviceTables, TogglesShowTheirMechanism) {
    std::ifstream file(test::SourcePath("tests/verification/models/toggle_damper/toggle_damper.DAT"));
    std::ostringstream source;
    source << file.rdbuf();
    test::TestApp app;
    app.Open("Toggle", source.str());
    const Model& model = app->store.model;
    const auto table = MakeTableFormat(model, DataKind::Toggle, {});
    EXPECT_THAT(Heads(*table), ElementsAre("No.", "Ele.name", "N1", "rx1", "ry1", "rz1", "N2", "rx2", "ry2", "rz2",
                                           "N3", "rx3", "ry3", "rz3", "Dashpot", "Arm-axial", "La", "hor.1", "vert.1",
                                           "hor.3", "vert.3", "Ld", "hor.", "vert.", "Option"));
    const std::vector<std::string> cells = Cells(table->RowText(0));
    // Number and name take 2 cells and the three nodes 4 each, so the dashpot is at 2 + 12 = 14
    // and the option, last of 25, at 24.
    ASSERT_EQ(cells.size(), 25u);
    EXPECT_THAT(std::vector(cells.begin(), cells.begin() + 7), ElementsAre("1", "T1", "N1", "0", "0", "0", "N2"));
    EXPECT_EQ(cells[14], "U5");
    EXPECT_EQ(cells[15], "U6");
    EXPECT_EQ(cells[16], "2.6");
    EXPECT_EQ(cells[24], "/g0");
}

TEST(DeviceTables, DampersShowEveryRecordOfTheirGroups) {
    std::ifstream file(test::SourcePath("tests/verification/models/maxwell_damper/maxwell_damper.DAT"));
    std::ostringstream source;
    source << file.rdbuf();
    test::TestApp app;
    app.Open("Maxwell", source.str());
    // A copy, because the dampers are rewritten below and the app's own model should stay as
    // loaded.
    Model model = app->store.model;
    ASSERT_EQ(model.dampers.size(), 1u);
    const auto table = MakeTableFormat(model, DataKind::Damper, {});
    EXPECT_THAT(Heads(*table), ElementsAre("No.", "Name", "Node 1", "Node 2", "Direction", "Type", "Spring HD",
                                           "Damper HD", "Factor"));
    const std::vector<std::string> cells = Cells(table->RowText(0));
    ASSERT_EQ(cells.size(), 9U);
    EXPECT_THAT(std::vector(cells.begin(), cells.begin() + 6), ElementsAre("1", "D1", "N1", "N2", "TX", "Maxwell"));
    EXPECT_EQ(cells.back(), "1.0");

    // A composite damper of two branches: three records, the branches' rows with their types alone.
    DamperRecord head = model.dampers[0];
    head.flags = DeviceFlags(Flags<DeviceFlag>{DeviceFlag::TX, DeviceFlag::Composite});
    head.spring.hd = kNoHd;
    // The head holds the number of records that follow it in its group: 2 here, so the damper
    // takes three rows.
    head.SubCount() = 2;
    DamperRecord branch = model.dampers[0];
    branch.flags = DeviceFlags(Flags<DeviceFlag>{DeviceFlag::TX, DeviceFlag::SubElement});
    // With no spring HD and the flag of a sub-element, the copy of a Maxwell damper reads Dashpot
    // in its row.
    branch.spring.hd = kNoHd;
    model.dampers = {head, branch, branch};
    const auto composite = MakeTableFormat(model, DataKind::Damper, {});
    ASSERT_EQ(composite->RowCount(), 3);
    EXPECT_THAT(Cells(composite->RowText(0)), ElementsAre("1", "D1", "N1", "N2", "TX", "Composite", "", "", "1.0"));
    // The branch keeps the damper HD of the record it was copied from, cell 7 of the earlier
    // table, and its row ends there, without a factor.
    EXPECT_EQ(composite->RowText(2), ",,,,,Dashpot,," + cells[7]);
}

// The later sub-dampers of a multi-direction damper show their angles, as its first does in its own row.
TEST(DeviceTables, SubDampersShowTheirAngles) {
    std::ifstream file(test::SourcePath("tests/verification/models/voigt_damper/voigt_damper.DAT"));
    std::ostringstream source;
    source << file.rdbuf();
    std::string text = source.str();
    const std::string_view voigt = "D1 N1-N2 TX C(U3) S(U4)";
    // A spring at 0 degrees and dashpots at 30 and -30 replace the single damper, which makes
    // three records. If the sample lacks the old text, replace throws std::out_of_range.
    text.replace(text.find(voigt), voigt.size(), "D1 N1-N2 S(U4, 0) C(U3, 30) C(U3, -30) x(1 0 0)");
    test::TestApp app;
    app.Open("Multi", text);
    ASSERT_EQ(app->store.model.dampers.size(), 3u) << app.Log();
    const auto table = MakeTableFormat(app->store.model, DataKind::Damper, {});
    EXPECT_EQ(Heads(*table).back(), "Deg");
    EXPECT_EQ(Cells(table->RowText(0)).back(), "0");
    // Row 2 is the dashpot at -30 degrees. It gives its type, its HD and its angle, and leaves its
    // other cells empty.
    EXPECT_THAT(Cells(table->RowText(2)),
                ElementsAre("", "", "", "", "", "MDD dashpot", "", "U3", "", "", "", "", "-30.0"));
}

}  // namespace
}  // namespace kovra::app
