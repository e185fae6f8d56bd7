/*
 * Finds unit names among the words of a text and turns them into unit indices or into factors to
 * the model's units. Words are runs of letters, so brackets, digits and spaces separate them, and
 * for each kind the first match counts.
 */
#include "shared/units/unit_text.h"

#include <algorithm>
#include <span>

#include "shared/text/characters.h"
#include "shared/text/keyword_search.h"
#include "shared/text/scanner.h"

namespace kovra {
namespace {

// The row's position in the table is the unit's index, so reordering a table changes what the
// results mean.
std::optional<std::int32_t> FindUnit(std::span<const UnitRow> table, std::string_view name) {
    const auto row =
        std::ranges::find_if(table, [name](const UnitRow& unit) { return EqualsIgnoringCase(unit.name, name); });
    if (row == table.end()) return std::nullopt;
    return static_cast<std::int32_t>(row - table.begin());
}

std::optional<float> LengthFactor(std::string_view word, const ModelHeader& header) {
    // Compared with its case, unlike the other names: a small "g" is not taken for gravity.
    if (word == "G") return header.gravity;
    // Only the length in these units is converted: with a model in metres, "gal" gives 0.01, so
    // 250 becomes 2.5.
    const bool inCentimetres = EqualsIgnoringCase(word, "gal") || EqualsIgnoringCase(word, "kine");
    const auto unit = inCentimetres ? kCentimetre : FindLengthUnit(word);
    if (!unit) return std::nullopt;
    return LengthRatio(*unit, header.lengthUnit);
}

std::optional<float> ForceFactor(std::string_view word, const ModelHeader& header) {
    const auto unit = FindForceUnit(word);
    if (!unit) return std::nullopt;
    return ForceRatio(*unit, header.forceUnit);
}

template <typename Find>
std::optional<std::int32_t> FirstUnitIn(std::string_view text, Find findUnit) {
    for (Scanner scanner(text); !scanner.AtEnd(); scanner.TakeChar()) {
        if (const auto unit = findUnit(scanner.TakeWhile(IsLetter))) return unit;
    }
    return std::nullopt;
}

}  // namespace

UnitPair UnitsNamedIn(std::string_view line, UnitPair units) {
    // Without the keyword the text is empty, and both units fall back to those passed in.
    const std::string_view names = FindKeyword(line, "unit").value_or("");
    return {FirstUnitIn(names, FindForceUnit).value_or(units.force),
            FirstUnitIn(names, FindLengthUnit).value_or(units.length)};
}

std::optional<std::int32_t> FindForceUnit(std::string_view name) {
    return FindUnit(kForceUnitTable, name);
}

std::optional<std::int32_t> FindLengthUnit(std::string_view name) {
    return FindUnit(kLengthUnitTable, name);
}

UnitFactors ParseUnitText(std::string_view text, const ModelHeader& header) {
    UnitFactors factors;
    for (auto end = text.begin(); end != text.end();) {
        const auto start = std::find_if(end, text.end(), IsLetter);
        end = std::find_if_not(start, text.end(), IsLetter);
        const std::string_view word(start, end);
        // A factor once found is not replaced. For "kN m" and a model in N and mm, both factors
        // become 1000.
        if (!factors.length) factors.length = LengthFactor(word, header);
        if (!factors.force) factors.force = ForceFactor(word, header);
    }
    return factors;
}

}  // namespace kovra
