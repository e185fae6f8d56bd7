#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How far a time history has come, for the message window: a progress line of the run ("1234, C5 Y2") is shown as
// "1234 of 2000, C5 Y2" with the time that the steps left will take at the pace of those done. The message file
// keeps the lines as the run writes them.

namespace kovra::app {

class RunProgress {
public:
    /// A run from the step after `firstStep` to `lastStep`, started at the tick count `startTick` (milliseconds).
    RunProgress(std::int32_t firstStep, std::int32_t lastStep, std::int64_t startTick);

    /// The line as the message window shows it at the tick count `tick`. A line that names no step, or that begins
    /// with a line break as messages do, is left alone.
    std::string Shown(std::string_view line, std::int64_t tick) const;

private:
    std::int32_t firstStep_;
    std::int32_t lastStep_;
    std::int64_t startTick_;
};

/// A time to go, "45 s", "3 min 05 s" or "2 h 07 min".
std::string TimeLeftText(std::int64_t milliseconds);

}  // namespace kovra::app
