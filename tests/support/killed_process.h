#pragma once

#include <chrono>
#include <functional>

namespace kovra::test {

/// Runs `work` over and over in a child process, kills the child with SIGKILL after `delay`, and returns once it is
/// gone: the files that `work` writes are left as a crash or a power cut in mid-write would leave them.
void KillAmidst(const std::function<void()>& work, std::chrono::microseconds delay);

/// How long one call of `work` takes on this machine, in this build: the span over which to spread the kills.
std::chrono::microseconds DurationOf(const std::function<void()>& work);

}  // namespace kovra::test
