#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kovra {

/// The one place in which two names differ, as a position in `a`: a letter, or the start of a run of digits.
/// The length of `a` when they are equal. Nothing when they are not alike: when they differ in several places, in
/// the kind of character, or in the width of a zero-padded number.
std::optional<std::size_t> FindNameDifference(std::string_view a, std::string_view b);

/// -1, 0 or 1 by natural order, X9 before X10. Meant for names that are alike: it gives 0 when `a` begins `b`.
int CompareNames(std::string_view a, std::string_view b);

/// Whether `name` is alike to both ends of a range and lies strictly between them.
bool IsNameBetween(std::string_view name, std::string_view first, std::string_view last);

/// The names that "first~last" stands for, both ends included, counting up or down in the place where they differ.
class NameRange {
public:
    /// Only floors have names that end in F, so ranges of nodes and members step over that letter.
    enum class FinalF { Keep, Skip };

    /// No names.
    NameRange() = default;
    /// A single name.
    explicit NameRange(std::string_view name) : prefix_(name), count_(1) {}
    /// Nothing when the names are not alike.
    static std::optional<NameRange> Between(std::string_view first, std::string_view last, FinalF finalF);

    int Count() const { return count_; }
    /// Name number `index`, from 0; empty beyond the range.
    std::string Name(int index) const;

private:
    enum class Place { None, Letter, Number };

    std::string prefix_;
    std::string suffix_;
    Place place_ = Place::None;
    int start_ = 0;  ///< the first letter or number
    int step_ = 1;
    int count_ = 0;
    int paddedWidth_ = 0;
    bool crossesF_ = false;
};

}  // namespace kovra
