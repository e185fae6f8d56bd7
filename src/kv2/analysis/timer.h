#pragma once

#include <ctime>

#include "platform/clock.h"

namespace kovra::kv2 {

/// Adds the time of its life to one of the header's `cpuTimes`. It counts the ticks of the calendar's seconds, so
/// that many short spans still add up to their share of the whole.
class Timer {
public:
    explicit Timer(float& seconds) : seconds_(seconds) {}
    ~Timer() { seconds_ += static_cast<float>(Now() - start_); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    float& seconds_;
    std::time_t start_ = Now();
};

}  // namespace kovra::kv2
