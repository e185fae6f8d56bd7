/*
 * Turns the printed cells of result tables into damage bits or a background colour, working on the
 * characters of the text and not on parsed numbers. A cell may hold several values joined by "~";
 * they are split, trimmed and judged by sign, count of integer digits, first decimal and letters.
 * ClassifyDuctility and ClassifySectionInfo combine DamageState bits, while CellColour picks one
 * colour rule by the column head. The functions keep no state, so they can be called in any order.
 */
#include "main/results/cell_damage.h"

#include <cctype>
#include <vector>

#include "main/results/report_lines.h"

namespace kovra::app {

// The bits of all values are combined. "1.52Y~-0.4C" gives Yield from the first value and Crack
// from the second, 0x09 together.
std::uint8_t ClassifyDuctility(std::string_view values, bool severe) {
    std::uint8_t state = 0;
    std::size_t start = 0;
    while (start <= values.size()) {
        const std::size_t tilde = values.find('~', start);
        std::string_view value = Trimmed(values.substr(start, tilde == std::string_view::npos ? tilde : tilde - start));
        // After the last value, start goes one past the size, which ends the loop. The condition
        // uses <= so that an empty text or a trailing "~" still yields one empty value, which is
        // skipped below.
        start = tilde == std::string_view::npos ? values.size() + 1 : tilde + 1;
        if (value.starts_with('-') || value.starts_with('+')) value.remove_prefix(1);
        if (value.empty()) continue;
        // Tested before the digit check, which would drop this text without setting a bit.
        if (value == "NC") {
            state |= static_cast<std::uint8_t>(DamageState::NotCalculated);
            continue;
        }
        const char first = value[0];
        const bool twoDigits = value.size() > 1 && std::isdigit(static_cast<unsigned char>(value[1]));
        if (!std::isdigit(static_cast<unsigned char>(first))) continue;
        // The size is judged from the first two characters: "12.3" counts by its second digit,
        // "6.1" by its first. When severe is set the limit falls from 6 to 2, so "2.5" is
        // BeyondUltimate there and sets no size bit otherwise.
        if (first >= '6' || twoDigits) {
            state |= static_cast<std::uint8_t>(DamageState::BeyondUltimate);
        } else if (first >= '2' && severe) {
            state |= static_cast<std::uint8_t>(DamageState::BeyondUltimate);
        } else if (first >= '4') {
            state |= static_cast<std::uint8_t>(DamageState::Ultimate);
        }
        // The letter adds to the bit set by the size and does not replace it: "6.1U" gives 0x80
        // and 0x40, together 0xC0.
        switch (value.back()) {
            case 'U': state |= static_cast<std::uint8_t>(DamageState::Ultimate); break;
            case 'Y': state |= static_cast<std::uint8_t>(DamageState::Yield); break;
            case 'C': state |= static_cast<std::uint8_t>(DamageState::Crack); break;
            default: break;
        }
    }
    return state;
}

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kOrange = 0xFFA800;
constexpr std::uint32_t kLightRed = 0xFFD0C0;
constexpr std::uint32_t kLightYellow = 0xFFFFC0;

// The result has at least one element, even for an empty cell, so callers may take front().
std::vector<std::string_view> Values(std::string_view cell) {
    std::vector<std::string_view> values;
    std::size_t start = 0;
    while (start <= cell.size()) {
        const std::size_t tilde = cell.find('~', start);
        values.push_back(Trimmed(cell.substr(start, tilde == std::string_view::npos ? tilde : tilde - start)));
        start = tilde == std::string_view::npos ? cell.size() + 1 : tilde + 1;
    }
    return values;
}

// Counts leading digits only, so a sign has to be removed first: "12.5" gives 2, "-12.5" gives 0.
int IntegerDigits(std::string_view value) {
    int digits = 0;
    while (digits < std::ssize(value) && std::isdigit(static_cast<unsigned char>(value[digits]))) ++digits;
    return digits;
}

/// The first digit after the point of "0.d...", else -1.
int FirstDecimal(std::string_view value) {
    // Digits are cut off, not rounded: "0.79" gives 7. A value of 1 or more gives -1, so callers
    // test the integer digits separately.
    if (value.size() < 3 || value[0] != '0' || value[1] != '.') return -1;
    return std::isdigit(static_cast<unsigned char>(value[2])) ? value[2] - '0' : -1;
}

std::optional<std::uint32_t> DuctilityColour(std::string_view cell) {
    bool reached = false;
    for (std::string_view value : Values(cell)) {
        if (value.starts_with('-') || value.starts_with('+')) value.remove_prefix(1);
        const int digits = IntegerDigits(value);
        // A value of two or more integer digits settles the colour at once. Smaller ones are only
        // noted, because a later value could still be that large.
        if (digits >= 2) return kOrange;
        if (digits == 1 && value[0] >= '1') reached = true;
    }
    if (reached || cell.find('Y') != std::string_view::npos) return kLightRed;
    if (cell.find('C') != std::string_view::npos) return kLightYellow;
    return std::nullopt;
}

// The sign selects the scale. Positive ratios are coloured from 0.4 up, negative ones only from
// 0.9 up in size. A value below its thresholds leaves the colour that an earlier value set.
std::optional<std::uint32_t> AxialRatioColour(std::string_view cell) {
    std::optional<std::uint32_t> colour;
    for (std::string_view value : Values(cell)) {
        const bool negative = value.starts_with('-');
        if (negative) value.remove_prefix(1);
        const int digits = IntegerDigits(value);
        const int decimal = FirstDecimal(value);
        if (!negative) {
            if (digits >= 1 && value[0] >= '1')
                colour = kRed;
            else if (decimal >= 8)
                colour = kOrange;
            else if (decimal >= 6)
                colour = kLightRed;
            else if (decimal >= 4)
                colour = kLightYellow;
        } else if (digits >= 3 || (digits == 2 && value[0] >= '5')) {
            // "-52" and "-120" come here; "-49" falls through to the next branch.
            colour = kOrange;
        } else if (digits >= 1 && value[0] >= '1') {
            colour = kLightRed;
        } else if (decimal == 9) {
            colour = kLightYellow;
        }
    }
    return colour;
}

std::optional<std::uint32_t> YieldRatioColour(std::string_view cell) {
    // Only the first value counts, and its sign is kept, so a negative ratio has no integer digits
    // and gets no colour.
    const std::string_view value = Values(cell).front();
    const int digits = IntegerDigits(value);
    const int decimal = FirstDecimal(value);
    if (digits >= 1 && value[0] >= '1') return kRed;
    if (decimal == 9) return kOrange;
    if (decimal >= 5) return kLightRed;
    // "0.05" has first decimal 0 and stays uncoloured; "0.12" is the smallest band.
    if (decimal >= 1) return kLightYellow;
    return std::nullopt;
}

std::optional<std::uint32_t> StrainColour(std::string_view cell) {
    std::string_view value = Trimmed(cell);
    if (value.starts_with('-')) value.remove_prefix(1);
    const int digits = IntegerDigits(value);
    if (digits >= 2) return kOrange;
    if (digits == 1 && value[0] >= '1') return kLightRed;
    // The letter is looked at only when the size gave no colour.
    if (cell.find('C') != std::string_view::npos) return kLightYellow;
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> CellColour(std::string_view head, std::string_view cell) {
    // Blank cells leave early, before any rule looks at the head.
    if (Trimmed(cell).empty()) return std::nullopt;
    if (head.starts_with("Du")) return DuctilityColour(cell);
    if (head == "AF ratio") return AxialRatioColour(cell);
    if (head == "Yield ratio") return YieldRatioColour(cell);
    if (head == "C max.strain") return StrainColour(cell);
    return std::nullopt;
}

std::uint8_t ClassifySectionInfo(int field, std::string_view cell) {
    using enum DamageState;
    // Joins the listed states into one byte; an empty list would give 0.
    const auto bits = [](std::initializer_list<DamageState> states) {
        std::uint8_t result = 0;
        for (DamageState state : states) result |= static_cast<std::uint8_t>(state);
        return result;
    };
    cell = Trimmed(cell);
    if (cell.empty()) return 0;
    std::uint8_t state = 0;
    switch (field) {
        case 0:  // the axial force over its capacity, of each value of a range
            for (std::string_view value : Values(cell)) {
                const bool negative = value.starts_with('-');
                if (negative) value.remove_prefix(1);
                const int decimal = FirstDecimal(value);
                // A ratio of 1 or more sets a single bit, chosen by the sign.
                if (IntegerDigits(value) >= 1 && value[0] >= '1') {
                    state |= bits({negative ? Ultimate : BeyondUltimate});
                } else if (negative) {
                    if (decimal == 9) state |= bits({Yield});
                } else {
                    // The tests are cumulative: "0.85" sets Ultimate, Yield and Crack, 0x49, and
                    // "0.95" adds BeyondUltimate for 0xC9.
                    if (decimal == 9) state |= bits({BeyondUltimate});
                    if (decimal >= 8) state |= bits({Ultimate});
                    if (decimal >= 6) state |= bits({Yield});
                    if (decimal >= 4) state |= bits({Crack});
                }
            }
            return state;
        case 1: return bits({Yield});  // the section has yielded in bending
        case 2: {                      // the steel that has yielded
            const int decimal = FirstDecimal(cell);
            // The trimmed cell is known not to be empty, so front() is valid.
            if (cell.front() == '1') return bits({BeyondUltimate});
            if (decimal == 9) state |= bits({BeyondUltimate});
            if (decimal >= 5) state |= bits({Yield});
            if (decimal >= 1) state |= bits({Crack});
            return state;
        }
        case 3:
        case 4: {  // the least and the largest steel strain over the yield strain
            if (cell.starts_with('-')) cell.remove_prefix(1);
            const int digits = IntegerDigits(cell);
            // The two fields differ in their limit for two digits: "25" is Yield in field 3 and
            // BeyondUltimate in field 4. A single digit counts only in field 4, from 5 up.
            const char beyond = field == 3 ? '5' : '2';
            if (digits >= 3 || (digits == 2 && cell[0] >= beyond)) return bits({BeyondUltimate});
            if (digits == 2 || (field == 4 && digits == 1 && cell[0] >= '5')) return bits({Yield});
            return 0;
        }
        default: {  // the concrete strain over its strain at strength
            if (IntegerDigits(cell) >= 2) state |= bits({BeyondUltimate});
            // Only one letter counts, with U taking precedence over C, but the bit set by the size
            // is kept: "12.5C" gives 0x81.
            if (cell.find('U') != std::string_view::npos) {
                state |= bits({Yield});
            } else if (cell.find('C') != std::string_view::npos) {
                state |= bits({Crack});
            }
            return state;
        }
    }
}

}  // namespace kovra::app
