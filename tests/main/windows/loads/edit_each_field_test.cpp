#include <fmt/format.h>

#include <QComboBox>
#include <set>

#include "main/windows/loads/load_window_dialogs.h"
#include "main/windows/loads/static_load_window.h"
#include "ui_support/gui_test.h"
#include "windows_support/edit_each_field.h"

// One edit of each field of the load factor dialog of each load block, and of the dialog of one load item of each
// kind in each block (node, member and floor loads), over the samples, the verification models and a frame made by
// File New: the saved file differs from the file before in the lines of the edited item alone, and the preparation
// reads the value back, as the dialog shows it when opened again.

namespace kovra::test {
namespace {

using app::CStaticLoadWnd;
using EditOfEachLoadField = GuiTest;

// What the cases have found and is not mended yet ("open"), or what follows from a rule of the file: each is printed
// when met, and any other failure fails the test. A mend removes its line; none is left.
constexpr std::span<const KnownFault> kKnownFaults = {};

/// For a member load's "Load ID", the same kind of load (its first letter) in each other direction, local then
/// global: a kind of its own, such as a linear load, keeps the meaning of the load's lengths.
std::vector<QString> MemberLoadValues(const QWidget& field) {
    const auto* choice = qobject_cast<const QComboBox*>(&field);
    if (!choice || field.objectName() != "Load ID" || choice->currentText().isEmpty()) return {};
    const QString shown = choice->currentText();
    std::vector<QString> values;
    for (const char* direction : {"x", "y", "z", "X", "Y", "Z"}) {
        const QString id = shown.left(1) + direction;
        if (id != shown) values.push_back(id);
    }
    return values;
}

TEST_F(EditOfEachLoadField, RoundTripOfOneEditOfEachFieldOfEachLoadDialog) {
    EditCounts total;
    for (const ModelToEdit& entry : ModelsToEdit()) {
        ModelCopy model(entry.name, entry.open);
        if (!model.Opened()) continue;
        std::vector<DialogToEdit> dialogs;
        {
            CStaticLoadWnd window(*model.Current(), nullptr);
            window.Open();
            for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) {
                if (!model.Current()->store.model.loads.blocks[static_cast<std::size_t>(slot)]) continue;
                window.ChooseSlot(slot);
                dialogs.push_back(DialogOfWindow(fmt::format("load factors of block {}", slot), slot,
                                                 [](CStaticLoadWnd& shown) { shown.EditFactors(); }));
                // The values of a load block are written in the units that its title names.
                dialogs.back().sectionFields = {"F.unit", "L.unit"};
                std::set<LoadTarget> kinds;
                for (int row = 0; row < window.Draft().RowCount(); ++row) {
                    const LoadTarget kind = window.Draft().Item(row)->kind;
                    if (!kinds.insert(kind).second) continue;
                    dialogs.push_back(DialogOfWindow(fmt::format("{} load", static_cast<char>(kind)), slot,
                                                     [row](CStaticLoadWnd& shown) { shown.EditItem(row); }));
                    if (kind == LoadTarget::Beam) dialogs.back().values = MemberLoadValues;
                }
            }
            window.close();
        }
        for (const DialogToEdit& dialog : dialogs) CheckEveryField(model, dialog, kKnownFaults, total);
    }
    total.Report();
}

}  // namespace
}  // namespace kovra::test
