/*
 * Starts, stops and advances a cursor over a graph's records, keeping the Animating flag in step
 * with it.
 */
#include "main/graphs/record_animation.h"

#include <algorithm>

namespace kovra::app {

bool ToggleRecordAnimation(ResultGraphSettings& settings, std::size_t& cursor, std::size_t records) {
    const bool start = !settings.flags.Has(GraphOption::Animating);
    settings.flags.Set(GraphOption::Animating, start);
    cursor = start ? 0 : records;
    return start;
}

bool StepRecordAnimation(ResultGraphSettings& settings, std::size_t& cursor, std::size_t records,
                         std::uint32_t interval) {
    if (cursor >= records) {
        settings.flags.Clear(GraphOption::Animating);
        return false;
    }
    // An interval of 0 counts as 1, or the cursor would stand still; from 8 of 10 records, an
    // interval of 5 stops at 10.
    cursor = std::min(records, cursor + std::max<std::uint32_t>(interval, 1));
    return true;
}

}  // namespace kovra::app
