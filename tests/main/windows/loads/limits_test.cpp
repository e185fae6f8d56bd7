#include "windows_support/dialog_limits.h"

#include <fmt/format.h>

#include <set>

#include "main/windows/loads/load_window_dialogs.h"
#include "main/windows/loads/static_load_window.h"
#include "ui_support/gui_test.h"

// The limits of each number field of the load dialogs, found by typing into each dialog: just inside a limit the value
// is saved and prepared by KV1 with no error and no word that it was changed, and shown again as typed; just outside
// the dialog refuses it with its message, or changes it by a rule that KV1 applies too.

namespace kovra::test {
namespace {

using app::CStaticLoadWnd;
using LoadLimits = GuiTest;

constexpr ChangedByRule kRules[] = {
    {"load factors", "Axial stiffness factor", "a factor of 1 or less is 0, one above 1,000,000 is 1,000,000"},
    {"B load", "L1", "a distance along the member is taken as its size"},
    {"B load", "L2", "a distance along the member is taken as its size"},
};

// The mechanics, not a limit of the dialog: an initial axial force of a million beyond the capacity of the wall's
// section, whose hysteresis the section analysis then cannot build.
constexpr KnownLimitFault kKnown[] = {
    {"W load", "R5L", 1e6, "an axial force beyond the section's capacity"},
    {"W load", "R5L", -1e6, "an axial force beyond the section's capacity"},
    {"W load", "R5R", 1e6, "an axial force beyond the section's capacity"},
    {"W load", "R5R", -1e6, "an axial force beyond the section's capacity"},
};

/// The load factor dialog of each block of the model, and the dialog of the first item of each kind in it.
void Probe(const ModelToEdit& entry) {
    ModelCopy model(entry.name, entry.open);
    ASSERT_TRUE(model.Opened());
    std::vector<LimitDialog> dialogs;
    {
        CStaticLoadWnd window(*model.Current(), nullptr);
        window.Open();
        for (LoadCaseSlot slot = 0; slot < kLoadSlotCount; ++slot) {
            if (!model.Current()->store.model.loads.blocks[static_cast<std::size_t>(slot)]) continue;
            window.ChooseSlot(slot);
            dialogs.push_back({DialogOfWindow("load factors", slot, [](CStaticLoadWnd& shown) { shown.EditFactors(); }),
                               {},
                               {},
                               kRules,
                               kKnown});
            std::set<LoadTarget> kinds;
            for (int row = 0; row < window.Draft().RowCount(); ++row) {
                const LoadTarget kind = window.Draft().Item(row)->kind;
                if (!kinds.insert(kind).second) continue;
                dialogs.push_back({DialogOfWindow(fmt::format("{} load", static_cast<char>(kind)), slot,
                                                  [row](CStaticLoadWnd& shown) { shown.EditItem(row); }),
                                   {},
                                   {},
                                   kRules,
                                   kKnown});
            }
        }
        window.close();
    }
    LimitCounts counts;
    for (const LimitDialog& dialog : dialogs) CheckLimitsOfEveryField(model, dialog, counts);
    counts.Report();
}

TEST_F(LoadLimits, LoadFactorAndItemDialogsOfEachBlock) {
    Probe(ModelNamed("Sample_S12"));
    Probe(ModelNamed("floor_load"));
    Probe(ModelNamed("fixed_beam"));
}

}  // namespace
}  // namespace kovra::test
