/*
 * Blanks the words that could be mistaken for values, then reads one letter's common and axis
 * fields.
 */
#include "kv1/structure/weight_fields.h"

#include "shared/geometry/location_selector.h"
#include "shared/text/blank_words.h"
#include "shared/text/field_pattern.h"

namespace kovra::kv1 {

WeightFields ReadWeightFields(std::string_view text, char letter) {
    const std::string values =
        BlankWords(text, [](std::string_view word) { return IsOneOf(word[0], "NXY") || IsFloorName(word); });
    const std::string pattern = std::string("+\t") + letter;
    // A missing field stays empty instead of 0, so a caller can tell when to fall back on the
    // common value.
    return {ReadField(values, pattern),
            {ReadField(values, pattern + 'x'), ReadField(values, pattern + 'y'), ReadField(values, pattern + 'z')}};
}

}  // namespace kovra::kv1
