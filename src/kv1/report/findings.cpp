/*
 * Gathers the messages of one line without duplicates while values are forced into range; `Finish`
 * then prints them and empties the list for the next line.
 */
#include "kv1/report/findings.h"

#include <algorithm>

namespace kovra::kv1 {

void Findings::Note(Kv1Message message) {
    if (!HasNoted(message)) noted_.push_back(message);
}

bool Findings::HasNoted(Kv1Message message) const {
    return std::ranges::find(noted_, message) != noted_.end();
}

bool Findings::HasNotedError() const {
    return std::ranges::any_of(
        noted_, [](Kv1Message message) { return MessageText(message).find("Error!!") != std::string::npos; });
}

void Findings::Replace(float& value, float replacement, Kv1Message message) {
    value = replacement;
    Note(message);
}

void Findings::LimitAbove(float& value, float greatest, Kv1Message message) {
    // A value equal to the limit stays, and so does a NaN, which compares false.
    if (value > greatest) Replace(value, greatest, message);
}

void Findings::LimitBelow(float& value, float least, Kv1Message message) {
    if (value < least) Replace(value, least, message);
}

bool Findings::Finish(std::initializer_list<Kv1Message> order) {
    // Judged before the loop takes messages out of `noted_`; a warning alone does not reject the
    // line.
    const bool accepted = !HasNotedError();
    for (Kv1Message message : order) {
        if (std::erase(noted_, message) > 0) Print(message);
    }
    for (Kv1Message message : noted_) Print(message);
    noted_.clear();
    return accepted;
}

}  // namespace kovra::kv1
