#pragma once

#include <array>

namespace kovra {

/// A side of a force-deformation diagram, or a direction of travel along its deformation axis.
enum class Side { Positive, Negative };

inline constexpr std::array kSides{Side::Positive, Side::Negative};

constexpr Side Opposite(Side side) {
    return side == Side::Positive ? Side::Negative : Side::Positive;
}
constexpr float Sign(Side side) {
    return side == Side::Positive ? 1.0f : -1.0f;
}
/// Zero counts as positive.
constexpr Side SideOf(float value) {
    return value < 0 ? Side::Negative : Side::Positive;
}
/// The one of two things that belongs to the side.
template <typename T>
constexpr T BySide(Side side, T positive, T negative) {
    return side == Side::Positive ? positive : negative;
}

/// A stored pair of values, one for each side. Forces and deformations of the negative side are negative.
struct Sided {
    float positive{};
    float negative{};

    static constexpr Sided Both(float value) { return {value, value}; }
    static constexpr Sided Mirrored(float value) { return {value, -value}; }
    constexpr float& operator[](Side side) { return side == Side::Positive ? positive : negative; }
    constexpr float operator[](Side side) const { return side == Side::Positive ? positive : negative; }
    friend constexpr bool operator==(Sided, Sided) = default;
};

/// The same, where a record stores the negative side first.
struct SidedNegativeFirst {
    float negative{};
    float positive{};

    constexpr float& operator[](Side side) { return side == Side::Positive ? positive : negative; }
    constexpr float operator[](Side side) const { return side == Side::Positive ? positive : negative; }
};

/// A point of a force-deformation diagram, in the order in which the states store it.
struct HdPoint {
    float force{};
    float deformation{};
};

}  // namespace kovra
