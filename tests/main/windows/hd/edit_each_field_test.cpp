#include <fmt/format.h>

#include <set>

#include "main/windows/hd/hd_data_window.h"
#include "shared/hysteresis/hd_lookup.h"
#include "ui_support/gui_test.h"
#include "windows_support/edit_each_field.h"

// One edit of each field of the dialog of a user HD record, U and S types, one record of each model that the
// samples, the verification models and a frame made by File New hold: the saved file differs from the file before
// in the lines of the edited record alone, and the preparation reads the value back, as the dialog shows it when
// opened again.

namespace kovra::test {
namespace {

using app::CHdDataWnd;
using EditOfEachHdField = GuiTest;

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr KnownFault kKnownFaults[] = {
    {"S-type HD BL2", "No.of spring", Fault::NotReadBack, "open", {"isolated_mass"}},
    {"U-type HD CP3", "HD", Fault::Spreads, "a renamed record is renamed where members and sections name it"},
    {"U-type HD BL2", "HD", Fault::Spreads, "a renamed record is renamed where members and sections name it"},
    {"U-type HD EL1", "HD", Fault::Spreads, "a renamed record is renamed where members and sections name it"},
    {"U-type HD ET1", "HD", Fault::Spreads, "a renamed record is renamed where members and sections name it"},
    {"S-type HD BL2", "HD", Fault::Spreads, "a renamed record is renamed where members and sections name it"},
};

/// The dialog of the record on `row` of the HD data window.
DialogToEdit DialogOfRecord(std::string title, int row) {
    return {std::move(title), [row](TestApp& app, const std::function<void(QDialog&)>& use) {
                CHdDataWnd* shown = nullptr;
                CHdDataWnd window(*app, app::WindowHdEditors(*app, [&]() -> QWidget* { return shown; }), nullptr);
                shown = &window;
                window.Draft().Select(row);
                EXPECT_TRUE(WithFirstDialog([&] { window.Draft().Edit(); }, use));
                window.close();
            }};
}

TEST_F(EditOfEachHdField, RoundTripOfOneEditOfEachFieldOfEachHdDialog) {
    EditCounts total;
    std::set<std::string> tried;
    for (const ModelToEdit& entry : ModelsToEdit()) {
        ModelCopy model(entry.name, entry.open);
        if (!model.Opened()) continue;
        std::vector<DialogToEdit> dialogs;
        {
            CHdDataWnd window(*model.Current(), {.editRecord = [](HdRecordBuffer&) { return false; }}, nullptr);
            const HdTable& table = model.Current()->store.model.hdTable;
            for (int row = 0; row < window.Draft().RecordCount(); ++row) {
                const HdRecord* record = HdByIndex(table, row);
                const std::string title =
                    fmt::format("{}-type HD {}", record->Kind() == HdKind::Uniaxial ? 'U' : 'S', HdModelCode(record));
                if (window.Draft().CanEdit(row) && tried.insert(title).second) {
                    dialogs.push_back(DialogOfRecord(title, row));
                }
            }
        }
        for (const DialogToEdit& dialog : dialogs) CheckEveryField(model, dialog, kKnownFaults, total);
    }
    total.Report();
}

}  // namespace
}  // namespace kovra::test
