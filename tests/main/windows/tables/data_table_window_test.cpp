/*
 * Drives the data table window with simulated clicks, keys and scripted dialogs, then checks the
 * model, the change flags, the status line and the selected row. A test sets up a TestApp, builds
 * a CDataTableWnd for one DataKind and calls ShowKind before it reads the table or its Draft.
 * WithDialogs runs an action and hands the dialogs it opens to the listed handlers in turn.
 * Replies to questions and chosen files are put in app.user before the action that asks for them,
 * and the texts shown are read back from there. The last test also deletes straight through
 * app::DeleteRow and follows a frame out to the source file and back.
 */
#include "main/windows/tables/data_table_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kv1/run/sample_sources.h"
#include "main/app/commands.h"
#include "main/app/model_files.h"
#include "main/app/source_files.h"
#include "main/model/model_edits.h"
#include "main/tables/data_table_edits.h"
#include "main_support/area_round_trip.h"
#include "main_support/test_app.h"
#include "shared/names/dof_names.h"
#include "support/files.h"
#include "ui/grouped_header.h"
#include "ui/qt_types.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

namespace fs = std::filesystem;
using app::CDataTableWnd;
using DataTableWindow = GuiTest;

// Returns the whole file as one string. A file that does not open gives an empty string and no
// error here, so callers assert on the result of Open.
std::string BuildingSource() {
    std::ifstream file(SourcePath("tests/formats/model/data/Building.DAT"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Clicks a line by its index. An index at or past the row count, such as 99 in a table of 5 lines,
// clicks 2 pixels above the bottom of the viewport instead. That is blank space only while the
// lines do not fill the viewport, so the window must be tall enough. A real line must also be
// scrolled into view, since its position is taken relative to the viewport.
void ClickRow(ui::RecordTable& table, int line) {
    const int y =
        line < table.model()->rowCount() ? table.rowViewportPosition(line) + 2 : table.viewport()->height() - 2;
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(table.viewport()->width() - 4, y));
}

TEST_F(DataTableWindow, TheRowActionOpensTheKindsDialogAndTheRowIsRememberedAfterClosing) {
    TestApp app;
    ASSERT_FALSE(app.Open("Building", BuildingSource()).empty());
    // Held by pointer because the test closes the window and builds another in its place, as a
    // user does who opens the table again.
    auto window = std::make_unique<CDataTableWnd>(*app, DataKind::Floor, nullptr);
    window->resize(900, 400);
    window->ShowKind();
    EXPECT_EQ(window->windowTitle(), "KOVRA - Floor data for viewing and editing");
    EXPECT_EQ(window->StatusText(), "Total 4 elements, unit (kN, m)");
    ui::RecordTable& table = window->Table();
    EXPECT_EQ(table.model()->rowCount(), 5);  // and the line that adds

    // The first click only selects the line. The same click on the line already selected is its
    // action and opens the dialog, so this one stands outside WithDialogs.
    ClickRow(table, 2);
    EXPECT_EQ(table.SelectedRow(), 2);
    // The handlers below read the title and accept nothing, so these bytes must still match once
    // both dialogs are gone.
    const Bytes before = ModelBytes(app->store.model);
    std::vector<QString> titles;
    WithDialogs([&] { ClickRow(table, 2); }, {[&](QDialog& dialog) { titles.push_back(dialog.windowTitle()); }});
    WithDialogs([&] { ClickRow(table, 99); }, {[&](QDialog& dialog) { titles.push_back(dialog.windowTitle()); }});
    // Fatal, because both titles are indexed next.
    ASSERT_EQ(titles.size(), 2U);
    EXPECT_TRUE(titles[0].startsWith("KOVRA - ")) << titles[0].toStdString();
    EXPECT_NE(titles[0], titles[1]);
    EXPECT_TRUE(ModelBytes(app->store.model) == before);
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));

    // Cancelled, the add leaves the empty line selected; closing remembers the last real row chosen.
    table.SelectRow(3);
    window->close();
    window = std::make_unique<CDataTableWnd>(*app, DataKind::Floor, nullptr);
    window->ShowKind();
    EXPECT_EQ(window->Table().SelectedRow(), 3);

    // The table follows an edit made elsewhere.
    app::EditModel(app->store, [](Model& model) {
        // A failed ASSERT returns from this lambda only, which therefore has to return void. The
        // test itself would go on to the checks below.
        ASSERT_GE(model.floors.size(), 1U);
        // A copy, so the new name and level leave the present first floor as it is.
        FloorRecord top = model.floors[0];
        top.name = FixedText<8>("5F");
        top.level = 12;
        app::InsertFloor(model, 0, top);
    });
    // No call is made on the window between the edit and these checks. Four records and the
    // inserted one make 5, and the adding line makes 6.
    EXPECT_EQ(window->Draft().RowCount(), 5);
    EXPECT_EQ(window->Table().model()->rowCount(), 6);
    EXPECT_EQ(window->StatusText(), "Total 5 elements, unit (kN, m)");

    // The row was that of a project that is gone: the tables of the next one, or of a new model, start at the top.
    for (int model = 0; model < 2; ++model) {
        // Chosen anew in each round, so that there is a remembered row for the next model to
        // ignore.
        window->Table().SelectRow(3);
        window->close();
        if (model == 0) {
            app.user.answers = {ui::Answer::No};  // to saving the edit above
            // The same source under another name: row 3 exists here too, so a selection of 0
            // cannot come from a shorter table.
            app.Open("Other", BuildingSource());
            // Shows that the open went through after the question about saving. Otherwise the old
            // project would still be the one under test.
            ASSERT_EQ(app->projectPath, app.folder.Path("Other"));
        } else {
            ASSERT_TRUE(app::GenerateFrameModel(*app));
        }
        window = std::make_unique<CDataTableWnd>(*app, DataKind::Floor, nullptr);
        window->ShowKind();
        EXPECT_EQ(window->Table().SelectedRow(), 0) << model;
        if (model == 0) Screenshot(*window, "floor_table_of_the_next_project");
    }
}

// The first coordinate system brings the global one before it; the new one is selected, not the global one.
TEST_F(DataTableWindow, AnAddedRecordIsTheOneSelected) {
    TestApp app;
    ASSERT_FALSE(app.Open("Building", BuildingSource()).empty());
    // The count of 2 below stands for the global system and the new one only if there were none
    // before.
    ASSERT_TRUE(app->store.model.coordSystems.empty());
    CDataTableWnd window(*app, DataKind::CoordSystem, nullptr);
    window.resize(900, 400);
    window.ShowKind();
    WithDialogs([&] { QTest::keyClick(&window.Table(), Qt::Key_Return); }, {[&](QDialog& dialog) {
                    Enter(dialog, "Local coordinate system name", "LC1");
                    dialog.accept();
                }});
    ASSERT_EQ(app->store.model.coordSystems.size(), 2U);
    // The global system takes index 0 and LC1 index 1. Selecting the line where the add began
    // would give 0.
    EXPECT_EQ(window.Table().SelectedRow(), 1);
    EXPECT_EQ(window.Draft().Cells(1)[1], "LC1");
}

/// With no structural node, record 0 is a supernode: a new node takes nothing from it.
TEST_F(DataTableWindow, AnAddOnAnEmptyTableOffersTheDialogNoRecordToStartFrom) {
    TestApp app;
    Model& model = app->store.model;
    // Assigned in place, so the reference and the window built later both look at the emptied
    // model.
    model = Model{};
    // The floor goes in before the node, which refers to it by index 0.
    app::InsertFloor(model, 0, FloorRecord{.name = FixedText<8>("2F"), .level = 3});
    // Given values that would show up in the dialog if it copied record 0: a floor, a weight of 50
    // and a rotation RZ that is free.
    NodeRecord supernode{.flags = {NodeFlag::Supernode, NodeFlag::OnFloor, NodeFlag::WholeFloor}, .floor = 0};
    supernode.SetName("R2");
    supernode.dofWord.SetKind(DofKind::Free, Dof::RZ);
    supernode.weight = {50, 50, 0};
    ASSERT_TRUE(app::InsertNode(model, 0, supernode));
    // The node is in the model but is not counted as structural, which is why the node table has
    // no rows although nodes is not empty.
    ASSERT_EQ(model.header.structuralNodeCount, 0);
    // Cut down to the six components that the loop below compares with the check boxes.
    const DofSet defaults = model.header.defaultDofWord.Of(ModelDofs::NodeDefault) & kSixDofSet;

    CDataTableWnd window(*app, DataKind::Node, nullptr);
    window.resize(600, 300);
    window.ShowKind();
    ASSERT_EQ(window.Draft().RowCount(), 0);
    EXPECT_EQ(window.Table().SelectedRow(), 0);
    // Checks inside a handler prove nothing if the dialog never opens, so the openings are
    // counted.
    int opened = 0;
    WithDialogs([&] { QTest::keyClick(&window.Table(), Qt::Key_Return); }, {[&](QDialog& dialog) {
                    ++opened;
                    EXPECT_EQ(dialog.windowTitle(), "KOVRA - New Node Data to Add");
                    EXPECT_EQ(Find<QComboBox>(dialog, "Floor").currentText(), "No select");
                    EXPECT_EQ(Find<QComboBox>(dialog, "Supernode").currentText(), "No supernode");
                    EXPECT_EQ(TextOf(dialog, "Wx="), "0");
                    for (Dof dof : kSixDofs) {
                        EXPECT_EQ(Find<QCheckBox>(dialog, ui::ToQt(DofText(dof))).isChecked(), defaults.Has(dof))
                            << DofText(dof);
                    }
                }});
    EXPECT_EQ(opened, 1);
    // The handler does not accept the dialog, so no node may have been added.
    EXPECT_EQ(model.header.structuralNodeCount, 0);
}

TEST_F(DataTableWindow, TheNodeTableHasTwoLinesOfHeadsAndDeletesAfterAskingWhatIsNotUsed) {
    TestApp app;
    ASSERT_FALSE(app.Open("Building", BuildingSource()).empty());
    CDataTableWnd nodes(*app, DataKind::Node, nullptr);
    nodes.resize(1200, 500);
    nodes.ShowKind();
    const QAbstractItemModel& model = *nodes.Table().model();
    EXPECT_EQ(model.headerData(4, Qt::Horizontal, ui::kHeadGroupRole).toString(), "Coordinate");
    // The text begins with a line break, which leaves the first line of the head to the group name
    // above it.
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), "\nX");
    EXPECT_EQ(nodes.Table().Frozen().isColumnHidden(0), false);
    EXPECT_EQ(nodes.Table().Frozen().isColumnHidden(1), true);  // the Frame group's head is the second head

    // The used node is refused; the question follows only for what nothing uses.
    nodes.Table().SelectRow(0);
    QTest::keyClick(&nodes.Table(), Qt::Key_Delete);
    EXPECT_EQ(app.user.texts.back(), "The node is referred by element/static load data.\nThe data cannot be removed!");

    // The row action on the third node, and below the last; Insert before it. Each is cancelled.
    std::vector<QString> titles;
    const auto title = [&](QDialog& dialog) { titles.push_back(dialog.windowTitle()); };
    // Selects row 2 first, so that the next click acts on it. Titles count from 1, so row 2
    // appears as "Node Data 3" and the insertion as "before 3".
    ClickRow(nodes.Table(), 2);
    WithDialogs([&] { ClickRow(nodes.Table(), 2); }, {title});
    WithDialogs([&] { QTest::keyClick(&nodes.Table(), Qt::Key_Insert); }, {title});
    // The empty list means that End is expected to open no dialog.
    WithDialogs([&] { QTest::keyClick(&nodes.Table(), Qt::Key_End); }, {});
    // With the adding line selected, the new node starts from the first one's floor.
    nodes.Table().SelectRow(nodes.Draft().RowCount());
    WithDialogs([&] { QTest::keyClick(&nodes.Table(), Qt::Key_Return); }, {[&](QDialog& dialog) {
                    title(dialog);
                    const Model& data = app->store.model;
                    EXPECT_EQ(Find<QComboBox>(dialog, "Floor").currentText().toStdString(),
                              data.floors[data.nodes[0].floor].name.Text());
                }});
    EXPECT_EQ(titles, (std::vector<QString>{"KOVRA - Node Data 3", "KOVRA - New Node Data to Insert before 3",
                                            "KOVRA - New Node Data to Add"}));
    // Covers the refused delete and the cancelled dialogs. It has to come before the frame is
    // added below, which does change the model.
    EXPECT_FALSE(app->store.changes.Has(app::Change::ModelData));

    CDataTableWnd frames(*app, DataKind::Frame, nullptr);
    frames.ShowKind();
    app::EditModel(app->store, [](Model& m) {
        // Inserting at the index equal to the size appends. Nothing refers to the new frame, so
        // its delete reaches the question and is not refused.
        app::InsertFrame(m, static_cast<std::int32_t>(m.frames.size()),
                         FrameRecord{.name = FixedText<9>("Y9"), .position = 40});
    });
    const int rows = frames.Draft().RowCount();
    frames.Table().SelectRow(rows - 1);
    // Queued before the key press, because the question is asked while the key is handled.
    app.user.answers = {ui::Answer::Yes};
    QTest::keyClick(&frames.Table(), Qt::Key_Delete);
    EXPECT_EQ(app.user.texts.back(), "Sure to delete the selected element?");
    EXPECT_EQ(frames.Draft().RowCount(), rows - 1);
    // When the last row goes, the selection moves to the new last one. With the five frames of
    // Building and the added one, rows is 6, row 5 is deleted and row 4 is selected.
    EXPECT_EQ(frames.Table().SelectedRow(), rows - 2);
    EXPECT_EQ(frames.Draft().Heads()[4].continuesHead, true);
    Screenshot(nodes, "node_table");
}

// The windows that show members by their index hear of the edits that give members other indices, and only of them.
TEST_F(DataTableWindow, EditsThatMoveItemsTellOfIt) {
    TestApp app;
    ASSERT_FALSE(app.Open("Building", BuildingSource()).empty());
    CDataTableWnd beams(*app, DataKind::Beam, nullptr);
    beams.ShowKind();
    std::vector<DataKind> moved;
    // Set after ShowKind and before the first edit, so the list holds one entry for each report
    // the edits make.
    beams.onItemsMoved = [&](DataKind kind) { moved.push_back(kind); };
    const int rows = beams.Draft().RowCount();
    ASSERT_GE(rows, 2);
    // Makes a handler that enters the given name and accepts. It keeps only the pointer, which is
    // enough for the string literals passed here.
    const auto named = [](const char* name) {
        return [name](QDialog& dialog) {
            Enter(dialog, "name", name);
            dialog.accept();
        };
    };
    const auto cancel = [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };

    beams.Table().SelectRow(1);
    WithDialogs([&] { beams.InsertItem(); }, {cancel});
    WithDialogs([&] { beams.EditItem(app::RecordOpening::Edit(1)); }, {named("B97")});
    WithDialogs([&] { beams.AddItem(); }, {named("B98")});
    // The cancelled insert and the rename add no row, so only the addition counts.
    ASSERT_EQ(beams.Draft().RowCount(), rows + 1) << app.Log();
    ASSERT_GE(app->store.model.beams.size(), 2U);
    // The rename leaves the beam at index 1, as does the addition at the end.
    ASSERT_EQ(app->store.model.beams[1].name.View(), "B97");
    EXPECT_TRUE(moved.empty()) << "a cancelled insert, a new name, an addition behind the last";

    beams.Table().SelectRow(1);
    // Inserted before row 1, so the beams from index 1 on each move up by one and a single report
    // is due.
    WithDialogs([&] { beams.InsertItem(); }, {named("B99")});
    ASSERT_EQ(beams.Draft().RowCount(), rows + 2) << app.Log();
    EXPECT_EQ(moved, std::vector{DataKind::Beam});
    beams.Table().SelectRow(0);
    app.user.answers = {ui::Answer::Yes};
    // Deleting row 0 moves the beams behind it down by one, which gives the second report.
    QTest::keyClick(&beams.Table(), Qt::Key_Delete);
    ASSERT_EQ(beams.Draft().RowCount(), rows + 1) << app.user.texts.back();
    EXPECT_EQ(moved, (std::vector{DataKind::Beam, DataKind::Beam}));
}

// A damper takes a record for each of its parts, and the table a row for each record: an edit that changes their
// number gives the dampers behind it other indices, and one that keeps it moves nothing.
TEST_F(DataTableWindow, ADamperEditThatChangesTheNumberOfItsRecordsTellsOfIt) {
    using kv1::test::With;
    // The inner call adds three U records behind U2, and the outer one puts the damper block
    // before the //HD line. The dampers refer to these records by name.
    const std::string source =
        With(With(kv1::test::kPortal, "U2 EL1 1200000\n", "U2 EL1 1200000\nU3 EL1 5000\nU4 EL1 8000\nU5 EL1 100\n"),
             "//HD\n",
             "//damper\n"
             "D1 N3-N4 TX C(U5) S(U4)\n"
             "D2 N3-N4 TX U3 C(U5) S(U4) C(U5 U4)\n"
             "D3 N3 TX M=2.5\n"
             "//HD\n");
    TestApp app;
    ASSERT_FALSE(app.Open("Dampers", source).empty());
    CDataTableWnd dampers(*app, DataKind::Damper, nullptr);
    dampers.ShowKind();
    std::vector<DataKind> moved;
    dampers.onItemsMoved = [&](DataKind kind) { moved.push_back(kind); };
    const int rows = dampers.Draft().RowCount();
    // D1 takes one record, D2 one for each of its four parts and D3 one, so the rows are 0, 1 to
    // 4, and 5.
    ASSERT_EQ(rows, 1 + 4 + 1) << app.Log();
    const auto asDashpot = [](QDialog& dialog) {
        Click(dialog, "Dashpot");
        dialog.accept();
    };

    WithDialogs([&] { dampers.EditItem(app::RecordOpening::Edit(0)); }, {asDashpot});
    ASSERT_EQ(dampers.Draft().RowCount(), rows) << app.Log();
    EXPECT_TRUE(moved.empty()) << "the Voigt damper made a dashpot keeps its one record";

    // The multiple damper's records give the dashpot no HD of its own: kept so after the question.
    app.user.answers = {ui::Answer::Yes};
    // Row 1 is the first of the four records of D2, and the edit applies to the whole damper.
    WithDialogs([&] { dampers.EditItem(app::RecordOpening::Edit(1)); }, {asDashpot});
    // Four records become one, so 6 rows become 3 and D3 moves from row 5 to row 2. That move is
    // what the report is for.
    ASSERT_EQ(dampers.Draft().RowCount(), rows - 3) << app.Log();
    EXPECT_TRUE(app.user.answers.empty()) << "the dashpot without its HD is asked about";
    EXPECT_EQ(moved, std::vector{DataKind::Damper});
}

TEST_F(DataTableWindow, TheOutputNamesItsFileAndReportsWhatItWrote) {
    TestApp app;
    ASSERT_FALSE(app.Open("Building", BuildingSource()).empty());
    CDataTableWnd window(*app, DataKind::Frame, nullptr);
    window.ShowKind();
    // Given without an extension. The output adds .TTO, which the status line and the read below
    // both expect.
    const std::string path = app.folder.Path("frames");
    WithDialogs([&] { EXPECT_TRUE(window.OutputTable()); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(dialog.windowTitle(), "KOVRA - Text-table output of Frame data");
                    Enter(dialog, "file", ui::ToQt(path));
                    dialog.accept();
                }});
    EXPECT_EQ(window.StatusText().toStdString(), "Total 5-element data output to file " + path + ".TTO");
    EXPECT_TRUE(app.folder.Read("frames.TTO").starts_with("Frame data\nUnit, kN; m\nNo.,Frame,Coordinate,"));
}

TEST_F(DataTableWindow, EveryTableOfTheTwelveStoreySampleShowsItsRecords) {
    TestApp app;
    const fs::path sample(SourcePath("data/Sample/Sample_S12.DAT"));
    // Opening a copy keeps the project path in the test's own folder, apart from the sample data.
    fs::copy_file(sample, fs::path(app.folder.Path()) / sample.filename());
    app.user.files = {app.folder.Path(sample.filename().string())};
    app::OnFileOpen(*app);
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
    for (const app::TableKind& kind : app::TableKinds()) {
        if (!app::HasTableColumns(kind.kind)) continue;
        CDataTableWnd window(*app, kind.kind, nullptr);
        window.resize(1400, 700);
        window.ShowKind();
        QApplication::processEvents();
        const int rows = window.Draft().RowCount();
        // The condition counts as 0 or 1: the adding line is there only if both the listed kind
        // and the draft's kind are editable and the kind has an item dialog.
        EXPECT_EQ(window.Table().model()->rowCount(),
                  rows + (kind.editable && window.Draft().Kind().editable && app::ItemDialogOf(kind.kind) != nullptr));
        EXPECT_FALSE(window.Draft().Heads().empty()) << kind.title;
        for (int row = 0; row < rows; ++row) {
            const std::vector<std::string> cells = window.Draft().Cells(row);
            // A row may have fewer cells than there are heads, but never more, since a cell
            // without a head would have no column.
            EXPECT_LE(cells.size(), window.Draft().Heads().size()) << kind.title << ' ' << row;
        }
        // Turns the title into a file name: "Beam data, steel" would become "beam_data_steel".
        QString name = ui::ToQt(kind.title).toLower().replace(' ', '_').remove(',');
        Screenshot(window, name);
    }
}

/// An unused frame added to a sample goes again through the table's delete, and KV1 reads back the model as it was.
/// Answered No, or refused, a delete leaves the model bit for bit as it was.
TEST_F(DataTableWindow, ADeleteReachesTheSourceFileAndAnUnansweredOneChangesNothing) {
    int opened = 0;
    int deleted = 0;
    for (const std::string& file : AreaModelFiles()) {
        TestApp app;
        const fs::path from(file);
        // Copies the regular files that lie beside the model as well as the model itself, but not
        // subfolders.
        for (const auto& entry : fs::directory_iterator(from.parent_path())) {
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), fs::path(app.folder.Path()) / entry.path().filename());
        }
        app.user.files = {app.folder.Path(from.filename().string())};
        app::OnFileOpen(*app);
        // Recorded as a failure without ending the test, so one model that does not open does not
        // hide the results of the others.
        if (!app->Header().statusWord.Has(StatusFlag::Kv1Completed)) {
            ADD_FAILURE() << file << " does not open\n" << app.Log();
            continue;
        }
        Model& model = app->store.model;
        // A copy, while model is a reference to the store. After each later open, model shows what
        // was read back and original still shows the first reading.
        const Model original = model;
        const Bytes before = ModelBytes(model);
        const Flags<app::Change> changes = app->store.changes;
        for (const DataKind kind :
             {DataKind::Floor, DataKind::Supernode, DataKind::Node, DataKind::CoordSystem, DataKind::Frame}) {
            const app::DataTable table(app->store, kind);
            for (int row = 0; row < table.RowCount(); ++row) {
                // Set anew for each row. A record in use is refused without a question and leaves
                // its answer unused, and the assignment replaces it so that answers do not pile
                // up.
                app.user.answers = {ui::Answer::No};
                // A result of 0 means that nothing was removed, which also keeps the row count of
                // the loop valid.
                EXPECT_EQ(app::DeleteRow(app->store, kind, row, app.user), 0) << file;
            }
        }
        EXPECT_TRUE(ModelBytes(model) == before) << file;
        EXPECT_EQ(app->store.changes, changes) << file;
        // Counted before models without frames are skipped, so opened can exceed deleted.
        ++opened;

        // A frame that nothing uses, read back by KV1 first.
        if (model.frames.empty()) continue;
        app::EditModel(app->store, [&](Model& m) {
            app::InsertFrame(m, static_cast<std::int32_t>(m.frames.size()),
                             FrameRecord{.name = FixedText<9>("Y99"), .position = 1000});
        });
        // The frame goes through the source file before it is deleted, so the delete below acts on
        // a frame that KV1 has read and not on one that exists only in memory.
        ASSERT_TRUE(app::SaveSourceData(*app)) << file;
        // The project path carries no extension, so it is added to name the file just saved.
        app.user.files = {app->projectPath + std::string(app::kSourceExtension)};
        app::OnFileOpen(*app);
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << file << '\n' << app.Log();
        ASSERT_EQ(model.frames.size(), original.frames.size() + 1) << file;

        CDataTableWnd window(*app, DataKind::Frame, nullptr);
        window.ShowKind();
        window.Table().SelectRow(static_cast<int>(model.frames.size()) - 1);
        // Makes sure that the last row is the added frame. Deleting another one would spoil the
        // comparison with the original.
        ASSERT_EQ(window.Draft().Cells(window.Table().SelectedRow())[1], "Y99") << file;
        app.user.answers = {ui::Answer::Yes};
        QTest::keyClick(&window.Table(), Qt::Key_Delete);
        window.close();
        EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData)) << file;
        ASSERT_TRUE(app::SaveSourceData(*app)) << file;
        app.user.files = {app->projectPath + std::string(app::kSourceExtension)};
        app::OnFileOpen(*app);
        ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << file << '\n' << app.Log();
        // The same object as model, now filled from the file written after the delete.
        const Model& back = app->store.model;
        ASSERT_EQ(back.frames.size(), original.frames.size()) << file;
        for (std::size_t i = 0; i < back.frames.size(); ++i) {
            EXPECT_EQ(back.frames[i].name.View(), original.frames[i].name.View()) << file;
            // Compared exactly, without a tolerance: a position has to survive being written and
            // read twice.
            EXPECT_EQ(back.frames[i].position, original.frames[i].position) << file;
        }
        EXPECT_EQ(back.nodes.size(), original.nodes.size()) << file;
        ++deleted;
    }
    // Without these two limits an empty or shortened list of model files would pass without
    // testing anything. At least 31 models must open, and at least one must go through the whole
    // delete.
    EXPECT_GT(opened, 30);
    EXPECT_GT(deleted, 0);
}

}  // namespace
}  // namespace kovra::test
