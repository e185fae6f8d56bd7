#include "kv1/hysteresis/parser.h"

#include <algorithm>

namespace kovra::kv1 {

int HdLine::ReadPair(std::string_view pattern, Sided& pair) const {
    const int count = Read(pattern, pair.positive, pair.negative);
    if (count == 1) pair.negative = pair.positive;
    return count;
}

void HdLine::Note(HdMessage message) {
    if (!HasNoted(message)) noted_.push_back(message);
}

bool HdLine::HasNoted(HdMessage message) const {
    return std::ranges::find(noted_, message) != noted_.end();
}

bool HdLine::HasNotedError() const {
    return std::ranges::any_of(noted_, IsError);
}

void HdLine::Replace(float& value, float replacement, HdMessage message) {
    value = replacement;
    Note(message);
}

void HdLine::LimitAbove(float& value, float greatest, HdMessage message) {
    if (value > greatest) Replace(value, greatest, message);
}

void HdLine::LimitBelow(float& value, float least, HdMessage message) {
    if (value < least) Replace(value, least, message);
}

void HdLine::LimitAbove(Sided& pair, float greatest, HdMessage message) {
    for (Side side : kSides) LimitAbove(pair[side], greatest, message);
}

void HdLine::LimitBelow(Sided& pair, float least, HdMessage message) {
    for (Side side : kSides) LimitBelow(pair[side], least, message);
}

bool HdLine::Finish(std::initializer_list<HdMessage> order) {
    const bool accepted = !HasNotedError();
    for (HdMessage message : order) {
        if (std::erase(noted_, message) > 0) Print(message);
    }
    for (HdMessage message : noted_) Print(message);
    noted_.clear();
    return accepted;
}

}  // namespace kovra::kv1
