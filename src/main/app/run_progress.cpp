#include "main/app/run_progress.h"

#include <fmt/format.h>

#include <cctype>

namespace kovra::app {
namespace {

/// Below this the pace of the steps done says little about the rest.
constexpr std::int64_t kLeastMeasured = 1000;

}  // namespace

RunProgress::RunProgress(std::int32_t firstStep, std::int32_t lastStep, std::int64_t startTick)
    : firstStep_(firstStep), lastStep_(lastStep), startTick_(startTick) {}

std::string RunProgress::Shown(std::string_view line, std::int64_t tick) const {
    // A line that begins with a line break is a message, or the first progress line after one, which stays below
    // as it came; the next progress line takes its place.
    if (line.starts_with('\n')) return std::string(line);
    const std::size_t start = 0;
    std::size_t end = start;
    std::int64_t step = 0;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])) && end - start < 10)
        step = 10 * step + (line[end++] - '0');
    const bool namesStep = end > start && (end == line.size() || line[end] == ',' || line[end] == ' ');
    if (!namesStep || step > lastStep_ || lastStep_ <= firstStep_) return std::string(line);

    std::string shown = fmt::format("{} of {}{}", line.substr(0, end), lastStep_, line.substr(end));
    const std::int64_t done = step - firstStep_;
    const std::int64_t elapsed = tick - startTick_;
    if (done > 0 && elapsed >= kLeastMeasured)
        shown += fmt::format(" ({} left)", TimeLeftText(elapsed * (lastStep_ - step) / done));
    return shown;
}

std::string TimeLeftText(std::int64_t milliseconds) {
    const std::int64_t seconds = (milliseconds + 500) / 1000;
    if (seconds < 60) return fmt::format("{} s", seconds);
    if (seconds < 3600) return fmt::format("{} min {:02} s", seconds / 60, seconds % 60);
    return fmt::format("{} h {:02} min", seconds / 3600, seconds % 3600 / 60);
}

}  // namespace kovra::app
