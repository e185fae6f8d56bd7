/*
 * Recognises the IDs of materials, rebars and rolled shapes by their first characters. The Leading
 * and StartsWith functions accept further text behind an ID, while the IsValid ones require the
 * whole text to be the ID and limit its length.
 */
#include "shared/names/material_names.h"

#include "shared/text/characters.h"

namespace kovra {
namespace {

bool IsNameCharacter(char c) {
    return IsLetterOrDigit(c) || c == '-';
}

/// The whole text is one name of three characters or more, and no longer than `most`.
bool IsWholeName(std::string_view text, std::size_t most) {
    return text.size() >= 3 && text.size() <= most && LeadingName(text).size() == text.size();
}

}  // namespace

std::string_view LeadingName(std::string_view text) {
    std::size_t length = 0;
    while (length < text.size() && IsNameCharacter(text[length])) ++length;
    return text.substr(0, length);
}

bool StartsWithMaterialId(std::string_view text) {
    return IsOneOf(CharAt(text, 0), "CS") && (IsOneOf(CharAt(text, 1), "-M") || IsDigit(CharAt(text, 1)));
}

std::string_view LeadingRebarId(std::string_view text) {
    if (!IsOneOf(CharAt(text, 0), "CJUVW") || !IsOneOf(CharAt(text, 1), "Dd#") || !IsDigit(CharAt(text, 2))) return {};
    // When the digits run to the end, the search gives npos and the minimum turns it into the
    // text's length: "CD25" is kept whole, and "CD25-100" is cut to "CD25".
    return text.substr(0, std::min(text.find_first_not_of(kDigits, 2), text.size()));
}

bool StartsWithSteelShapeId(std::string_view text) {
    return IsUpper(CharAt(text, 0)) && text[0] != 'S' && IsOneOf(CharAt(text, 1), "CDHILQ");
}

bool IsValidMaterialId(std::string_view id, char kindLetter) {
    return CharAt(id, 0) == kindLetter && StartsWithMaterialId(id) && IsWholeName(id, kMaterialIdLength);
}

bool IsValidRebarId(std::string_view id) {
    // An empty text needs its own test, since its leading ID is empty too and the lengths would
    // agree.
    return id.size() <= kRebarIdLength && !id.empty() && LeadingRebarId(id).size() == id.size();
}

bool IsValidSteelShapeName(std::string_view name) {
    return StartsWithSteelShapeId(name) && IsWholeName(name, kSteelShapeNameLength);
}

}  // namespace kovra
