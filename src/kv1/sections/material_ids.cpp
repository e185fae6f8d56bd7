#include "kv1/sections/material_ids.h"

#include "shared/section/material_lookup.h"
#include "shared/text/scanner.h"

namespace kovra::kv1 {

std::string_view LeadingName(std::string_view text) {
    return Scanner(text).TakeWhile([](char c) { return IsLetterOrDigit(c) || c == '-'; });
}

bool StartsWithMaterialId(std::string_view text) {
    return IsOneOf(CharAt(text, 0), "CS") && (IsOneOf(CharAt(text, 1), "-M") || IsDigit(CharAt(text, 1)));
}

std::string_view LeadingRebarId(std::string_view text) {
    if (!IsOneOf(CharAt(text, 0), "CJUVW") || !IsOneOf(CharAt(text, 1), "Dd#") || !IsDigit(CharAt(text, 2))) return {};
    return text.substr(0, text.find_first_not_of(kDigits, 2));
}

bool StartsWithSteelShapeId(std::string_view text) {
    return IsUpper(CharAt(text, 0)) && text[0] != 'S' && IsOneOf(CharAt(text, 1), "CDHILQ");
}

std::optional<TableRef> FindMaterialRef(const MT_table& table, std::string_view text, char kindLetter) {
    while (!text.empty()) {
        // An ID of the other kind is passed whole: "S45C-2" names no concrete.
        const std::string_view id = StartsWithMaterialId(text) ? LeadingName(text) : std::string_view();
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
