/*
 * Decides whether two names differ in just one place, orders such names, and lists the names that
 * a range stands for. The walk over letters and runs of digits in FindNameDifference is the basis:
 * NameRange::Between cuts its prefix where that walk reports a difference, and IsNameBetween
 * compares names only once it has found them alike. A range keeps a start, a step and a count,
 * from which Name works out a name on demand.
 */
#include "shared/names/name_order.h"

#include <fmt/core.h>

#include <cstdlib>

#include "shared/text/scanner.h"

namespace kovra {
namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

bool AreLettersOfOneCase(char a, char b) {
    return (IsUpper(a) && IsUpper(b)) || (IsLower(a) && IsLower(b));
}

// Without padding the widths may differ: 9 and 10 are alike, as are 09 and 10, but 9 and 010 are
// not. The test of b covers a digit that faces something other than a digit.
bool AreNumbersAlike(std::string_view a, std::string_view b) {
    return !b.empty() && (a.size() == b.size() || (a[0] != '0' && b[0] != '0'));
}

}  // namespace

std::optional<std::size_t> FindNameDifference(std::string_view a, std::string_view b) {
    a = Scanner(a).TakeWord();
    Scanner restA(a);
    Scanner restB(Scanner(b).TakeWord());
    std::optional<std::size_t> difference;
    while (!restA.AtEnd()) {
        const std::size_t place = a.size() - restA.Rest().size();
        bool same = true;
        if (IsDigit(restA.Peek())) {
            const std::string_view digitsA = restA.TakeDigits();
            const std::string_view digitsB = restB.TakeDigits();
            if (!AreNumbersAlike(digitsA, digitsB)) return std::nullopt;
            same = digitsA == digitsB;
        } else {
            if (!AreLettersOfOneCase(restA.Peek(), restB.Peek())) return std::nullopt;
            same = restA.TakeChar() == restB.TakeChar();
        }
        if (same) continue;
        if (difference) return std::nullopt;
        difference = place;
    }
    if (!restB.AtEnd()) return std::nullopt;
    return difference.value_or(a.size());
}

int CompareNames(std::string_view a, std::string_view b) {
    // Alike names of equal length have digit runs of equal width, so plain character order is
    // already the natural order.
    if (a.size() == b.size()) return Sign(a.compare(b));
    Scanner restA(a);
    Scanner restB(b);
    while (!restA.AtEnd()) {
        if (IsDigit(restA.Peek())) {
            const std::string_view digitsA = restA.TakeDigits();
            const std::string_view digitsB = restB.TakeDigits();
            if (digitsA.size() != digitsB.size()) return digitsA.size() > digitsB.size() ? 1 : -1;
            if (digitsA != digitsB) return Sign(digitsA.compare(digitsB));
        } else if (const int order = restA.TakeChar() - restB.TakeChar(); order != 0) {
            return Sign(order);
        }
    }
    return 0;
}

bool IsNameBetween(std::string_view name, std::string_view first, std::string_view last) {
    // The two signs are opposite only inside the range, whether it runs up or down; a name equal
    // to an end gives 0.
    return FindNameDifference(name, first) && FindNameDifference(name, last) &&
           CompareNames(name, first) * CompareNames(name, last) < 0;
}

std::optional<NameRange> NameRange::Between(std::string_view first, std::string_view last, FinalF finalF) {
    const auto place = FindNameDifference(first, last);
    if (!place) return std::nullopt;
    if (*place == first.size()) return NameRange(first);

    NameRange range(first.substr(0, *place));
    Scanner from(first.substr(*place));
    Scanner to(last.substr(*place));
    int end = 0;
    if (IsDigit(from.Peek())) {
        range.place_ = Place::Number;
        if (from.Peek() == '0' || to.Peek() == '0') {
            // When either number is padded, alike names have equal widths, so the first one's
            // serves both: 08~11 gives 08, 09, 10 and 11.
            range.paddedWidth_ = static_cast<int>(Scanner(from).TakeDigits().size());
        }
        range.start_ = from.TakeCount();
        end = to.TakeCount();
    } else {
        range.place_ = Place::Letter;
        range.start_ = from.TakeChar();
        end = to.TakeChar();
        // With F skipped, 1D~1H has a distance of 4 and 4 names: 1D, 1E, 1G and 1H. An F that is
        // itself an end makes the product 0 and stays.
        range.crossesF_ = finalF == FinalF::Skip && from.AtEnd() && (range.start_ - 'F') * (end - 'F') < 0;
    }
    range.suffix_ = from.Rest();
    range.step_ = Sign(end - range.start_);
    range.count_ = std::abs(end - range.start_) + (range.crossesF_ ? 0 : 1);
    return range;
}

std::string NameRange::Name(int index) const {
    if (index < 0 || index >= count_) return {};
    if (place_ == Place::None) return prefix_;
    int value = start_ + index * step_;
    if (place_ == Place::Number) return fmt::format("{}{:0{}}{}", prefix_, value, paddedWidth_, suffix_);
    // From F onwards the value moves one further: in 1D~1H index 2 gives F and becomes G, index 3
    // becomes H.
    if (crossesF_ && (value - 'F') * step_ >= 0) value += step_;
    return prefix_ + static_cast<char>(value) + suffix_;
}

}  // namespace kovra
