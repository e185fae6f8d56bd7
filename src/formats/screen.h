#pragma once

#include <cstdint>

// How settings files store places and colours on the screen.
namespace kovra {

struct ScreenRect {
    std::int32_t left{};
    std::int32_t top{};
    std::int32_t right{};
    std::int32_t bottom{};

    friend bool operator==(ScreenRect, ScreenRect) = default;
};

struct ScreenColor {
    std::uint8_t red{};
    std::uint8_t green{};
    std::uint8_t blue{};
    std::uint8_t unused{};

    friend bool operator==(ScreenColor, ScreenColor) = default;
};

}  // namespace kovra
