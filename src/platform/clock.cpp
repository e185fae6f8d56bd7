/*
 * Reads the steady and the calendar clock, and uses the steady one to let work through at most
 * once in each tenth of a second.
 */
#include "platform/clock.h"

#include <array>
#include <chrono>

namespace kovra {

std::int64_t TickCount() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::time_t Now() {
    return std::time(nullptr);
}

std::string DateText(std::time_t time) {
    constexpr std::size_t kLength = 24;
    std::array<char, 64> text{};
    // `ctime_r` ends its text with a line feed, which the fixed length cuts off.
    return ctime_r(&time, text.data()) ? std::string(text.data(), kLength) : std::string();
}

bool Throttle::Ready() {
    constexpr std::int64_t kIntervalMilliseconds = 100;
    const std::int64_t now = TickCount();
    if (now < nextTick_) return false;
    nextTick_ = now + kIntervalMilliseconds;
    return true;
}

}  // namespace kovra
