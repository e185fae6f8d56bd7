/*
 * Finds the IDs of materials, bars and steel shapes in a line and gives their table index with the
 * text behind them, so that a caller can read on from there.
 */
#include "kv1/sections/material_ids.h"

#include "shared/section/material_lookup.h"
#include "shared/text/scanner.h"

namespace kovra::kv1 {

std::optional<TableRef> FindMaterialRef(const MT_table& table, std::string_view text, char kindLetter) {
    while (!text.empty()) {
        // An ID of the other kind is passed whole: "S45C-2" names no concrete.
        const std::string_view id = StartsWithMaterialId(text) ? LeadingName(text) : std::string_view();
        // At least one character goes each time, so the search ends. An ID missing from the table
        // still gives a result, but with no index.
        text.remove_prefix(id.empty() ? 1 : id.size());
        if (id.starts_with(kindLetter)) return TableRef{FindMaterial(table, id, kindLetter), text};
    }
    return std::nullopt;
}

std::optional<TableRef> FindRebarRef(const MT_table& table, std::string_view text) {
    text = SkipAnyOf(text, " \t(<[");
    const std::string_view id = LeadingRebarId(text);
    if (id.empty()) return std::nullopt;
    return TableRef{FindRebar(table, id), text.substr(id.size())};
}

TableRef FindSteelShapeRef(const MT_table& table, std::string_view text) {
    const std::string_view id = LeadingName(text);
    return {FindSteelShape(table, id), text.substr(id.size())};
}

}  // namespace kovra::kv1
