/*
 * Fills the list of HDs and turns the chosen row back into the HD's name.
 */
#include "main/hd/hd_choice.h"

namespace kovra::app {

void HdChoice::Fill(const Model& model, std::uint32_t componentMask, std::int32_t selectedHd, bool withNone) {
    list = FillHdCombo(model, componentMask, selectedHd, withNone);
    row = list.selected ? static_cast<int>(*list.selected) : -1;
}

std::string HdChoice::Chosen() const {
    // A row outside the entries, -1 included, gives an empty name.
    if (row < 0 || row >= std::ssize(list.entries)) return {};
    return HdNameOfEntry(list.entries[static_cast<std::size_t>(row)]);
}

}  // namespace kovra::app
