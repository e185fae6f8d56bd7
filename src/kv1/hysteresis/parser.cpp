/*
 * Reads and limits values that come as one for each side.
 */
#include "kv1/hysteresis/parser.h"

namespace kovra::kv1 {

int HdLine::ReadPair(std::string_view pattern, Sided& pair) const {
    const int count = Read(pattern, pair.positive, pair.negative);
    // Only a single value is copied across; with none found, the pair keeps its contents.
    if (count == 1) pair.negative = pair.positive;
    return count;
}

void HdLine::LimitAbove(Sided& pair, float greatest, Kv1Message message) {
    for (Side side : kSides) LimitAbove(pair[side], greatest, message);
}

void HdLine::LimitBelow(Sided& pair, float least, Kv1Message message) {
    for (Side side : kSides) LimitBelow(pair[side], least, message);
}

}  // namespace kovra::kv1
