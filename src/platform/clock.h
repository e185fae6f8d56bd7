#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace kovra {

/// Milliseconds on a clock that never goes back.
std::int64_t TickCount();

/// The calendar time in seconds since 1970.
std::time_t Now();

/// The local date and time in 24 characters, "Sat Dec 26 17:03:13 2026", whatever the locale.
std::string DateText(std::time_t time);

/// Lets progress lines through no faster than they can be read.
class Throttle {
public:
    /// True at the first call, and then whenever a tenth of a second has passed since it was last true.
    bool Ready();

private:
    std::int64_t nextTick_ = 0;
};

}  // namespace kovra
