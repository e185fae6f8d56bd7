/*
 * Binds the rows of a form to a draft of the open block's factors and units, and hands that draft
 * to the table when the dialog finishes. The fields write into the draft while the user types, and
 * the enabling rules read it, so the table sees the new values only through Finish.
 */
#include "main/windows/loads/load_factor_dialog.h"

#include <fmt/format.h>

namespace kovra::app {

CLoadFactorDlg::CLoadFactorDlg(StaticLoadTable& table, bool selfweightElsewhere, float initialForceFactor,
                               QWidget* parent)
    : FormDialog(fmt::format("KOVRA - Static load data factor and unit ({})", table.Block().head.title.View()), parent),
      table_(table),
      draft_(table.Block(), table.Slot(), initialForceFactor, selfweightElsewhere) {
    setObjectName("load factor");
    const auto isLoadCase = [this] { return draft_.IsLoadCase(); };
    ui::Form factors = Body().Row().Group("Data fcator");
    factors.Row("Load factor")
        .Number(draft_.loadFactor, ui::Admitting(draft_.loadFactor, 0.0F, 100.0F))
        .EnabledWhen(isLoadCase);
    factors.Row("Weight factor")
        .Number(draft_.weightFactor, ui::Admitting(draft_.weightFactor, 0.0F, 100.0F))
        .EnabledWhen(isLoadCase);
    ui::Form units = Body().Row().Group("Unit system");
    units.Row("F.unit").Choice(draft_.forceUnit, LoadForceUnitNames());
    units.Row("L.unit").Choice(draft_.lengthUnit, LoadLengthUnitNames());
    ui::Form construction = Body().Row().Group("Construction load effect");
    construction.Row("Axial stiffness factor").Number(draft_.axialFactor).EnabledWhen(isLoadCase);
    construction.Row().Check("Treating initial axial force", draft_.constructionLoad).EnabledWhen(isLoadCase);
    // Two conditions must hold here: the block is a load case, and the draft does not report the
    // selfweight option as locked.
    Body().Row().Check("Including load of element selfweight", draft_.selfweight).EnabledWhen([this] {
        return draft_.IsLoadCase() && !draft_.IsSelfweightLocked();
    });
}

ui::CommitResult CLoadFactorDlg::Finish() {
    // The table's true or false becomes Written or Unchanged; neither answer keeps the dialog
    // open.
    return table_.ApplyFactors(draft_) ? ui::CommitResult::Written : ui::CommitResult::Unchanged;
}

}  // namespace kovra::app
