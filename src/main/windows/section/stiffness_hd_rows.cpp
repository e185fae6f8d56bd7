/*
 * Builds one form row per stiffness component, with a button that picks an HD from a filtered list
 * and a text field for typing its name; both write to the same string.
 */
#include "main/windows/section/stiffness_hd_rows.h"

#include "main/windows/dialogs/small_dialogs.h"

namespace kovra::app {
namespace {

/// The HD components that the list offers for each stiffness component.
constexpr std::array<std::uint32_t, 4> kComponentMasks{3, 396, 32, 64};

// Writes the chosen name and refreshes the dialog so that the field shows it; a cancel leaves the
// name alone.
void PickHd(ui::FormDialog& dialog, CKovraApp& app, std::string& name, StiffnessComponent component) {
    // The component's value is the index, so the masks must stay in the order of the enumeration.
    ItemQuery query{.kind = ItemKind::SectionHd, .filter = kComponentMasks[static_cast<std::size_t>(component)]};
    query.currentName = name;
    CSelectItemDlg list(ListItemChoices(app.store.model, app.store.Table(), query), &dialog);
    if (!list.Run()) return;
    name = list.Chosen().name;
    dialog.Refresh();
}

}  // namespace

void AddStiffnessHdRows(ui::FormDialog& dialog, CKovraApp& app, ui::Form& group, std::array<std::string, 4>& names,
                        const std::array<std::string_view, 4>& buttons, StiffnessHdCheck check,
                        const std::function<void(ui::Form& row, StiffnessComponent)>& more) {
    for (const StiffnessComponent component : kStiffnessComponents) {
        const auto k = static_cast<std::size_t>(component);
        // The button's function keeps this reference, so names must live as long as the dialog can
        // call it.
        std::string& name = names[k];
        group.Row().Button(buttons[k], [&dialog, &app, &name, component] { PickHd(dialog, app, name, component); });
        group.Text(name, 12).Named(buttons[k]).OnChange([&dialog, check, component] {
            // A name without fault gives an empty text, which replaces an earlier message.
            dialog.ShowDialogMessage(check(component).value_or(""));
        });
        if (more) more(group, component);
    }
}

}  // namespace kovra::app
