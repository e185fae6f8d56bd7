/*
 * Drives the static load window and the dialogs it opens against a real model, and checks what
 * reaches that model. A test loads a source into a TestApp, builds the window on it with
 * OpenWindow, and runs a window command inside WithDialogs, which hands the dialogs that appear to
 * scripted functions. Answers and file names that the program will ask for are put into app.user
 * before the command that asks. The outcome is read in two places: the model in app->store, often
 * as bytes from before and after, and store.changes, which tests clear after loading so that marks
 * left by opening do not count.
 */
#include "main/windows/loads/static_load_window.h"

#include <QComboBox>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "main/app/commands.h"
#include "main/app/source_files.h"
#include "main/model/model_edits.h"
#include "main_support/area_round_trip.h"
#include "main_support/fixed_load_source.h"
#include "main_support/floor_grid_source.h"
#include "main_support/test_app.h"
#include "support/files.h"
#include "ui/qt_types.h"
#include "ui_support/gui_test.h"

namespace kovra::test {
namespace {

using app::CStaticLoadWnd;
using StaticLoadWindow = GuiTest;

// Reads the whole file through its stream buffer. A file that cannot be opened gives an empty
// string here, with no error of its own.
std::string SampleSource() {
    std::ifstream file(SourcePath("data/Sample/Sample_S12.DAT"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Opens a copy of the model's folder, so that its records are found beside it.
void OpenCopyOf(TestApp& app, const std::filesystem::path& from) {
    // The copy goes to a subfolder named after the model, so a model a/b.DAT ends up as b/b.DAT in
    // the test's own folder, and saving there cannot touch the original.
    const std::filesystem::path to = std::filesystem::path(app.folder.Path()) / from.stem();
    std::filesystem::create_directories(to);
    // The iterator does not descend, so subfolders of the model's folder are not copied.
    for (const auto& entry : std::filesystem::directory_iterator(from.parent_path())) {
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), to / entry.path().filename());
    }
    app.user.files = {(to / from.filename()).string()};
    app::OnFileOpen(*app);
    // ASSERT_TRUE needs a function that returns void, and a failure leaves this helper, not the
    // test that called it.
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
}

// The window works on the app it is given, so tests declare the TestApp first: locals are
// destroyed in reverse order, and the window goes before its app.
std::unique_ptr<CStaticLoadWnd> OpenWindow(TestApp& app) {
    // Without a Qt parent, the returned pointer is the one owner of the window.
    auto window = std::make_unique<CStaticLoadWnd>(*app, nullptr);
    window->resize(1000, 480);
    window->Open();
    return window;
}

TEST_F(StaticLoadWindow, OpensOnTheInitialForceOfTheSample) {
    TestApp app;
    ASSERT_FALSE(app.Open("Sample_S12", SampleSource()).empty());
    // Marks set while the file was opened are dropped, so the check for None() at the end speaks
    // of the window alone.
    app->store.changes = {};
    const auto window = OpenWindow(app);
    EXPECT_EQ(window->Selector().currentText(), "Initial force");
    EXPECT_EQ(window->windowTitle(), "KOVRA - Viewing and editing static load data (Initial force)");
    EXPECT_TRUE(window->TitleLine().endsWith("-element with load data (Unit: kN, m)"))
        << window->TitleLine().toStdString();
    const app::StaticLoadTable& table = window->Draft();
    ASSERT_GT(table.RowCount(), 0);
    EXPECT_TRUE(table.Cells(0)[2].starts_with(" N1=")) << table.Cells(0)[2];
    EXPECT_EQ(window->Table().model()->rowCount(), table.RowCount() + 1);  // and the line that adds
    Screenshot(*window, "static_load_window");

    // An untouched "Setting" and closing leave the model as it was.
    const Bytes before = ModelBytes(app->store.model);
    // The first argument runs the command, and the list holds one function for each dialog
    // expected, in order of appearance.
    WithDialogs([&] { window->EditFactors(); }, {[](QDialog& dialog) { dialog.accept(); }});
    window->close();
    EXPECT_EQ(ModelBytes(app->store.model), before);
    EXPECT_TRUE(app->store.changes.None());
}

// Each block's "Setting", each entry's dialog and a new entry's close on an untouched OK, whatever the files hold.
TEST_F(StaticLoadWindow, EveryModelsLoadDialogsCloseUntouchedOnOk) {
    int floorLoads = 0;
    int cases = 0;
    for (const std::string& file : AreaModelFiles()) {
        // Names the model file in any failure below, which the shared loop could not tell apart
        // otherwise.
        SCOPED_TRACE(file);
        TestApp app;
        OpenCopyOf(app, file);
        app->store.changes = {};
        const Bytes before = ModelBytes(app->store.model);
        const auto window = OpenWindow(app);
        // Runs one command, accepts the given number of dialogs as they open, and checks that
        // neither the model nor its change marks moved. A call counts as one case however many
        // dialogs it opens.
        const auto acceptUntouched = [&](const std::function<void()>& open, int dialogs = 1) {
            const std::function<void(QDialog&)> accept = [&](QDialog& shown) {
                shown.accept();
                // A dialog that refuses its data stays visible after accept(), and its message
                // then tells why.
                EXPECT_FALSE(shown.isVisible()) << TextOf(shown, "message");
            };
            // The vector repeats the same handler, so dialogs = 2 gives two copies, one per
            // dialog.
            WithDialogs(open, std::vector(static_cast<std::size_t>(dialogs), accept));
            // Compared inside EXPECT_TRUE, so that a failure does not print both models byte by
            // byte.
            EXPECT_TRUE(ModelBytes(app->store.model) == before);
            EXPECT_TRUE(app->store.changes.None());
            ++cases;
        };
        for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) {
            if (!app->store.model.loads.blocks[static_cast<std::size_t>(slot)]) continue;
            window->ChooseSlot(slot);
            acceptUntouched([&] { window->EditFactors(); });
            for (int row = 0; row < window->Draft().RowCount(); ++row) {
                acceptUntouched([&] { window->EditItem(row); });
                // The bool adds 1 for a floor load and 0 for another item.
                floorLoads += window->Draft().Item(row)->IsFloorLoad();
            }
            // The item that the add dialog offers first, with the entry's dialog as it opens.
            acceptUntouched([&] { window->AddItem(); }, 2);
        }
    }
    // Without this, a set of models holding no floor load would pass with the floor load dialog
    // never opened.
    EXPECT_GT(floorLoads, 0);
    std::cout << "untouched OK cases of the load dialogs: " << cases << '\n';
}

TEST_F(StaticLoadWindow, DeleteIsInTheModelAtOnceAndTheWindowFollowsOtherEdits) {
    TestApp app;
    ASSERT_FALSE(app.Open("Sample_S12", SampleSource()).empty());
    app->store.changes = {};
    const auto window = OpenWindow(app);
    const int rows = window->Draft().RowCount();
    // Copied before the delete, because this item then moves from row 1 to row 0 and is compared
    // there with its old index.
    const LoadItem second = *window->Draft().Item(1);
    window->Table().SelectRow(0);
    app.user.answers = {ui::Answer::Yes};
    window->DeleteItem();
    ASSERT_EQ(app->store.model.loads.blocks[kInitialForceSlot]->items.size(), static_cast<std::size_t>(rows - 1));
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    // One item fewer plus the line that adds. With 3 items the table starts at 4 rows, and after
    // the delete it has 2 items and 3 rows, the old item count.
    EXPECT_EQ(window->Table().model()->rowCount(), rows);

    // A column inserted before the loaded ones in another window: the rows show the loads on the same columns.
    ASSERT_EQ(second.kind, LoadTarget::Column);
    ASSERT_GE(app->store.model.columns.size(), 1U);
    // A copy, not a reference: the insertion below moves the records in the container that this
    // one comes from.
    const ColumnRecord first = app->store.model.columns.front();
    app::InsertMember(app->store.model, 0, first, app->store.model.elementData.Read(first));
    // InsertMember gets the model and not the store, so the change has to be announced separately.
    app->store.MarkChanged(app::Change::ModelData);
    // The remaining item was on column index i, and the column inserted at 0 pushes its target to
    // i + 1.
    EXPECT_EQ(window->Draft().Item(0)->index, second.index + 1);

    // "Delete all" empties the block in the model and marks it.
    app->store.changes = {};
    app.user.answers = {ui::Answer::Yes};
    window->EmptyBlock();
    // An emptied block is absent from its slot, not present with an empty list, so code that reads
    // a slot must test it first.
    EXPECT_FALSE(app->store.model.loads.blocks[kInitialForceSlot].has_value());
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    EXPECT_EQ(window->TitleLine(), "[empty load case]");
    // Questions come with the warning icon, as every message box of the program.
    EXPECT_EQ(app.user.icons, (std::vector<ui::Icon>{ui::Icon::Warning, ui::Icon::Warning}));
}

TEST_F(StaticLoadWindow, TheSelectorSwitchesBlocksAndIsRemembered) {
    TestApp app;
    ASSERT_FALSE(app.Open("Sample_S12", SampleSource()).empty());
    auto window = OpenWindow(app);
    window->ChooseSlot(3);
    EXPECT_EQ(window->Selector().currentText(), "Load case C");
    EXPECT_EQ(window->TitleLine(), "[empty load case]");
    // The choice is kept in the app, not in the window, so it outlives the window that made it.
    EXPECT_EQ(app->currentLoadCaseSlot, 3);
    // The new window is built while the old one still exists; the assignment then destroys the old
    // one.
    window = OpenWindow(app);  // the slot has no block: the first that has one
    EXPECT_EQ(window->Draft().Slot(), kInitialForceSlot);
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

TEST_F(StaticLoadWindow, LoadFactorDialogRefusesAFactorOutOfRangeAndChangesUnits) {
    TestApp app;
    ASSERT_FALSE(app.Open("Fixed", std::string(kFixedLoadPortal)).empty());
    const auto window = OpenWindow(app);
    ASSERT_EQ(window->Draft().Slot(), 1);
    const Bytes before = ModelBytes(app->store.model);
    WithDialogs([&] { window->EditFactors(); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(dialog.windowTitle(), "KOVRA - Static load data factor and unit (Load case A)");
                    Screenshot(dialog, "load_factor_dialog");
                    // 150 lies outside the accepted range, so the first accept() leaves the dialog
                    // open and the same script goes on to correct it.
                    Enter(dialog, "Load factor", "150");
                    dialog.accept();
                    EXPECT_TRUE(dialog.isVisible());  // the range message, nothing stored
                    EXPECT_EQ(ModelBytes(app->store.model), before);
                    // The factor must be valid again before the second accept(), or the new unit
                    // would not be stored either.
                    Enter(dialog, "Load factor", "1");
                    Find<QComboBox>(dialog, "F.unit").setCurrentIndex(kNewton);
                    dialog.accept();
                }});
    // Taken after the dialog has stored its data, so that it refers to the block as it is now.
    const LoadBlock& block = *app->store.model.loads.blocks[1];
    EXPECT_EQ(block.head.units.force, kNewton);
    EXPECT_FLOAT_EQ(block.items[0].entries[0].values[0], 10000);
    // The cell shows values[0] as Px with one decimal, in the force unit of the block.
    EXPECT_EQ(window->Draft().Cells(0)[2], " Px=10000.0");
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

std::string FloorLoadSource() {
    std::ifstream file(SourcePath("tests/verification/models/floor_load/floor_load.DAT"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Three visits to the same entry: a margin typed and taken back stores nothing, a refused area is
// corrected and stored, and a changed load is discarded with Escape.
TEST_F(StaticLoadWindow, FloorLoadDialogStoresOnlyAcceptedChanges) {
    TestApp app;
    ASSERT_FALSE(app.Open("Floor", FloorLoadSource()).empty());
    app->store.changes = {};
    const auto window = OpenWindow(app);
    ASSERT_EQ(window->Draft().Slot(), 1);
    Screenshot(*window, "static_load_window_floor");
    const Bytes before = ModelBytes(app->store.model);
    WithDialogs([&] { window->EditItem(0); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(dialog.windowTitle(), "KOVRA - Viewing and editing floor-distributed load (Load case A)");
                    Screenshot(dialog, "floor_load_dialog");
                    // One floor takes no floor separator, and no margin no kind of margins.
                    EXPECT_FALSE(Find<QComboBox>(dialog, "floor separator").isEnabled());
                    EXPECT_FALSE(Find<QRadioButton>(dialog, "Load offset").isEnabled());
                    Enter(dialog, "X1", "0.5");
                    EXPECT_TRUE(Find<QRadioButton>(dialog, "Load offset").isEnabled());
                    Screenshot(dialog, "floor_load_dialog_margin");
                    Enter(dialog, "X1", "0");
                    EXPECT_FALSE(Find<QRadioButton>(dialog, "Load offset").isEnabled());
                    dialog.accept();
                }});
    // The fields were edited, but their final values equal the old ones, so accepting leaves no
    // change mark.
    EXPECT_EQ(ModelBytes(app->store.model), before);
    EXPECT_TRUE(app->store.changes.None());

    // The same X frame twice: refused, and No goes back to editing.
    app.user.answers = {ui::Answer::No};
    WithDialogs([&] { window->EditItem(0); }, {[&](QDialog& dialog) {
                    // Index 0 makes the last X frame the same as the first, which leaves no area
                    // between them.
                    Find<QComboBox>(dialog, "last X").setCurrentIndex(0);
                    EXPECT_EQ(TextOf(dialog, "message"), "Floor area not accepted!");
                    // Accepting a refused area asks a question, and the No prepared above keeps
                    // the dialog open for the correction that follows.
                    dialog.accept();
                    EXPECT_TRUE(dialog.isVisible());
                    Find<QComboBox>(dialog, "last X").setCurrentIndex(2);
                    Click(dialog, "Load effect at corner-node only");
                    dialog.accept();
                }});
    // The corner-node choice is stored as another kind of target, which the table shows as the
    // ending " /n".
    EXPECT_EQ(app->store.model.loads.blocks[1]->items[0].kind, LoadTarget::FloorToNodes);
    EXPECT_TRUE(app->store.changes.Has(app::Change::ModelData));
    EXPECT_TRUE(window->Draft().Cells(0)[2].ends_with(" /n"));

    // Escape asks before it drops a change; No keeps the dialog open.
    const Bytes edited = ModelBytes(app->store.model);
    // Used up in order: No for the first Escape, Yes for the second.
    app.user.answers = {ui::Answer::No, ui::Answer::Yes};
    WithDialogs([&] { window->EditItem(0); }, {[&](QDialog& dialog) {
                    // A changed value is needed here, as the question is about discarding new
                    // data.
                    Enter(dialog, "Unit-area load =", "-8");
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                    EXPECT_TRUE(dialog.isVisible());
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                    EXPECT_FALSE(dialog.isVisible());
                }});
    EXPECT_EQ(app.user.texts.back(), "Data has been changed!\nDo you want to discard new data?");
    EXPECT_EQ(ModelBytes(app->store.model), edited);
}

}  // namespace
}  // namespace kovra::test

namespace kovra::test {
namespace {

TEST_F(StaticLoadWindow, AnEditMadeWhileTheWindowIsOpenIsSavedAndReadBack) {
    TestApp app;
    ASSERT_FALSE(app.Open("Fixed", std::string(kFixedLoadPortal)).empty());
    const auto window = OpenWindow(app);
    ASSERT_EQ(window->Draft().RowCount(), 1);
    // A dialog of the window stores a load on N4 in case A.
    app::StaticLoadTable dialogTable(app->store, 1);
    // A copy of the block: the model keeps its old loads until Store() is called.
    LoadBlock block = dialogTable.Block();
    LoadEntry force{.type = LoadType::Force};
    force.values[2] = -10;
    // Indices count from 0, so 3 is node N4. The block had no item for this node, and one is added
    // for it.
    block.ItemFor(LoadTarget::Node, 3).entries.push_back(force);
    ASSERT_TRUE(dialogTable.Store(block));
    // The item from the file, the new one on N4 and the line that adds: 1 + 1 + 1.
    EXPECT_EQ(window->Table().model()->rowCount(), 3);

    // Saved with the window open, and read back by the data preparation.
    ASSERT_TRUE(app::SaveSourceData(*app));
    // Points the open command at the file just saved, so that the model is rebuilt from the text
    // and not kept from memory.
    app.user.files = {app->projectPath + std::string(app::kSourceExtension)};
    app::OnFileOpen(*app);
    ASSERT_TRUE(app->Header().statusWord.Has(StatusFlag::Kv1Completed)) << app.Log();
    // Read after reopening, since the earlier blocks belong to the model that was replaced.
    const auto& back = app->store.model.loads.blocks[1];
    ASSERT_TRUE(back.has_value());
    const LoadItem* item = back->FindItem(LoadTarget::Node, 3);
    ASSERT_NE(item, nullptr);
    // values[2] is the component shown as Pz in the last check, so a mix-up of components between
    // saving and reading would show here.
    EXPECT_FLOAT_EQ(item->entries.at(0).values[2], -10);
    // The window shows the model that took the place of the edited one.
    EXPECT_EQ(window->Draft().Cells(1)[2], " Pz=-10.0");
}

TEST_F(StaticLoadWindow, FloorLoadDialogAcceptsAndDrawsWhatThePreparationLoads) {
    // X1:X2 passes over XL1, of another system, and 1F~3F over the mezzanine M3F: two bays of 6 m on 2F and on 1F,
    // each with room for a space of 4 m.
    TestApp app;
    // The floor load line is appended to the grid's text, so the load is first accepted by the
    // preparation and then has to be accepted by the dialog.
    ASSERT_FALSE(
        app.Open("Grid", std::string(kOutOfOrderFloorGrid) + "Floor(X1:X2 Y1-Y2 1F~3F) 5 space(4 0, 0 0)\n").empty());
    app->store.changes = {};
    const auto window = OpenWindow(app);
    ASSERT_EQ(window->Draft().RowCount(), 1);
    const Bytes before = ModelBytes(app->store.model);
    WithDialogs([&] { window->EditItem(0); }, {[&](QDialog& dialog) {
                    EXPECT_EQ(TextOf(dialog, "message"), "");
                    Screenshot(dialog, "floor_load_dialog_by_name");
                    Find<QComboBox>(dialog, "X separator").setCurrentIndex(0);
                    EXPECT_EQ(TextOf(dialog, "message"), "");
                    // X3-XL1 is 3 m wide.
                    Find<QComboBox>(dialog, "first X").setCurrentIndex(1);
                    Find<QComboBox>(dialog, "last X").setCurrentIndex(2);
                    EXPECT_EQ(TextOf(dialog, "message"), "Floor area not accepted!");
                    // Frames and separator go back to the choices that the dialog opened with;
                    // otherwise the byte comparison after accept() would find a change.
                    Find<QComboBox>(dialog, "first X").setCurrentIndex(0);
                    Find<QComboBox>(dialog, "last X").setCurrentIndex(3);
                    Find<QComboBox>(dialog, "X separator").setCurrentIndex(2);
                    EXPECT_EQ(TextOf(dialog, "message"), "");
                    dialog.accept();
                }});
    EXPECT_EQ(ModelBytes(app->store.model), before);
    EXPECT_TRUE(app->store.changes.None());
}

}  // namespace
}  // namespace kovra::test
