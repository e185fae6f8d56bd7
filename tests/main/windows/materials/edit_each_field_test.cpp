#include <fmt/format.h>

#include <QTest>

#include "main/windows/materials/material_windows.h"
#include "ui_support/gui_test.h"
#include "windows_support/edit_each_field.h"

// One edit of each field of the dialog of every concrete, steel and bar of a model's own material table, over the
// samples, the verification models and a frame made by File New: the saved file differs from the file before in the
// lines of the edited record alone, and the preparation reads the value back, as the dialog shows it when opened
// again.

namespace kovra::test {
namespace {

using app::CBarTableWnd;
using app::CMaterialTableWnd;
using app::MaterialListWindow;
using EditOfEachMaterialField = GuiTest;

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line.
constexpr std::span<const KnownFault> kKnownFaults;

std::unique_ptr<MaterialListWindow> ListWindow(app::CKovraApp& app, char kind) {
    if (kind == 'B') return std::make_unique<CBarTableWnd>(app, kind, nullptr);
    return std::make_unique<CMaterialTableWnd>(app, kind, nullptr);
}

/// The dialog of the record on `row` of the list of the kind, opened with Enter as the user does.
DialogToEdit DialogOfRecord(char kind, int row) {
    return {fmt::format("{} material", kind), [kind, row](TestApp& app, const std::function<void(QDialog&)>& use) {
                const auto window = ListWindow(*app, kind);
                window->show();
                window->List().Select(row);
                window->ShowState();
                EXPECT_TRUE(WithFirstDialog([&] { QTest::keyClick(&window->Table(), Qt::Key_Return); }, use));
                window->close();
            }};
}

TEST_F(EditOfEachMaterialField, RoundTripOfOneEditOfEachFieldOfEachMaterialDialog) {
    EditCounts total;
    for (const ModelToEdit& entry : ModelsToEdit()) {
        ModelCopy model(entry.name, entry.open);
        if (!model.Opened()) continue;
        std::vector<DialogToEdit> dialogs;
        for (const char kind : {'C', 'S', 'B'}) {
            const auto window = ListWindow(*model.Current(), kind);
            if (!window->List().IsUserTable()) continue;
            for (int row = 0; row < window->List().Count(); ++row) dialogs.push_back(DialogOfRecord(kind, row));
            window->close();
        }
        for (const DialogToEdit& dialog : dialogs) CheckEveryField(model, dialog, kKnownFaults, total);
    }
    total.Report();
}

}  // namespace
}  // namespace kovra::test
