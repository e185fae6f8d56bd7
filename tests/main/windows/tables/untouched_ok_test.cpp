#include <fmt/format.h>

#include <QDialog>
#include <QPushButton>
#include <filesystem>
#include <iostream>

#include "formats/app_settings.h"
#include "main/app/commands.h"
#include "main/tables/data_table.h"
#include "main/windows/tables/data_table_window.h"
#include "main/windows/tables/item_dialogs.h"
#include "main_support/area_round_trip.h"
#include "main_support/damper_portal_source.h"
#include "main_support/every_form_source.h"
#include "main_support/test_app.h"
#include "ui_support/gui_test.h"

// An untouched OK, in every dialog that a data table opens, to edit a record, to insert one before it or to add one:
// the model stays bit for bit as it was and unmarked. The cases come from the table kinds themselves, over the
// samples, the verification models and frames made by File New.

namespace kovra::test {
namespace {

namespace fs = std::filesystem;
using app::CDataTableWnd;
using app::RecordOpening;
using UntouchedOk = GuiTest;

enum class Action { Edit, Insert, Add, DefaultDofs };

struct Opening {
    Action action;
    int row;  ///< edited, inserted before, or selected before the addition
};

const char* NameOf(Action action) {
    switch (action) {
        case Action::Edit: return "edit";
        case Action::Insert: return "insert";
        case Action::Add: return "add";
        case Action::DefaultDofs: break;
    }
    return "default DOFs";
}

/// The first and the last record of the kind, and an addition from each of them (from none in an empty table); the
/// default DOFs of a node table.
std::vector<Opening> OpeningsOf(const app::TableKind& kind, int rows) {
    std::vector<Opening> openings;
    std::vector<int> ends{0};
    if (rows > 1) ends.push_back(rows - 1);
    if (rows > 0) {
        for (int row : ends) openings.push_back({Action::Edit, row});
        if (kind.inserts) {
            for (int row : ends) openings.push_back({Action::Insert, row});
        }
    }
    for (int row : ends) openings.push_back({Action::Add, rows > 0 ? row : rows});
    if (kind.nodeDof) openings.push_back({Action::DefaultDofs, 0});
    return openings;
}

/// Runs the table's command on the row with the dialog's OK pressed untouched; whether OK closed the dialog. A
/// dialog that refuses the record as it shows it stays open, and is cancelled.
bool PressOkUntouched(CDataTableWnd& window, const Opening& opening) {
    bool closed = false;
    window.Table().SelectRow(opening.row);
    WithDialogs(
        [&] {
            switch (opening.action) {
                case Action::Edit: window.EditItem(RecordOpening::Edit(opening.row)); break;
                case Action::Insert: window.InsertItem(); break;
                case Action::Add: window.AddItem(); break;
                case Action::DefaultDofs: window.EditDefaultDofs(); break;
            }
        },
        {[&closed](QDialog& dialog) {
            // The branches or sub-dampers of a damper, which a dialog of their own shows, untouched too.
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() != "Sub-element" || !button->isEnabled()) continue;
                WithDialogs([button] { button->click(); }, {[](QDialog& shown) { shown.accept(); }});
            }
            dialog.accept();
            closed = !dialog.isVisible();
        }});
    return closed;
}

/// Every case on the open model; the number of cases, and in `refused` those of a new record that OK refused.
int CheckEveryKind(TestApp& app, const std::string& model, int& refused) {
    int cases = 0;
    for (const app::TableKind& kind : app::TableKinds()) {
        if (!kind.editable || !app::ItemDialogOf(kind.kind)) continue;
        const Bytes before = ModelBytes(app->store.model);
        const Flags<app::Change> changes = app->store.changes;
        auto window = std::make_unique<CDataTableWnd>(*app, kind.kind, nullptr);
        window->ShowKind();
        for (const Opening& opening : OpeningsOf(kind, window->Draft().RowCount())) {
            const std::string what =
                fmt::format("{}: {} {} of row {}", model, kind.title, NameOf(opening.action), opening.row);
            const std::size_t told = app.user.texts.size();
            const bool closed = PressOkUntouched(*window, opening);
            ++cases;
            // A record as read is taken; a new one may be refused by the dialog's checks (a name or a place that
            // another record holds), and is then cancelled.
            if (opening.action == Action::Edit) {
                EXPECT_TRUE(closed) << what << ": OK refused the record as the dialog showed it";
            } else if (!closed) {
                ++refused;
            }
            EXPECT_TRUE(ModelBytes(app->store.model) == before) << what << '\n' << app.LastQuestion();
            EXPECT_EQ(app->store.changes, changes) << what;
            // Nothing to ask or report of a record that nobody touched, a new one included. The default DOF dialog
            // tells that its set is empty, as its OK does whatever the set.
            if (opening.action != Action::DefaultDofs) {
                EXPECT_EQ(app.user.texts.size(), told) << what << ": " << app.LastQuestion();
            }
        }
        window->close();  // what closing the table does to its kind
        EXPECT_TRUE(ModelBytes(app->store.model) == before) << model << ": " << kind.title << " closed";
    }
    return cases;
}

TEST_F(UntouchedOk, EveryDialogOfEveryTableOnEveryModel) {
    int cases = 0;
    int refused = 0;
    for (const std::string& file : AreaModelFiles()) {
        TestApp app;
        ASSERT_FALSE(OpenModelCopy(app, file).empty()) << file << '\n' << app.Log();
        app->store.changes = {};
        cases += CheckEveryKind(app, fs::path(file).filename().string(), refused);
    }
    // Frames as File New makes them: the usual one, one of a single story and a tall one.
    for (const std::uint32_t floors : {GeneratorParams().floors, 2U, 22U}) {
        TestApp app;
        app->settings.generatorParams.floors = floors;
        app::OnFileNew(*app);
        ASSERT_FALSE(app->store.model.beams.empty()) << floors << '\n' << app.Log();
        app->store.changes = {};
        cases += CheckEveryKind(app, fmt::format("frame of {} floors", floors), refused);
    }
    // A frame whose records hold what no sample holds: limited supports, sections of every shape, each kind twice.
    {
        TestApp app;
        ASSERT_FALSE(app.Open("P", kEveryFormFrame).empty()) << app.Log();
        app->store.changes = {};
        cases += CheckEveryKind(app, "frame of every form", refused);
    }
    // Dampers of every form of record group, whose branches and sub-dampers no sample holds.
    {
        TestApp app;
        ASSERT_FALSE(app.Open("Dampers", kDamperPortal).empty()) << app.Log();
        app->store.changes = {};
        cases += CheckEveryKind(app, "portal of dampers", refused);
    }
    std::cout << "untouched OK cases: " << cases << " (of them " << refused
              << " a new record that the dialog refused, then cancelled)\n";
}

}  // namespace
}  // namespace kovra::test
