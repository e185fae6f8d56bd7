#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

namespace kovra::bench {

/// The shortest time, in seconds, that `work` takes in several tries: the one least disturbed by other programs.
template <class Work>
double BestSeconds(int tries, Work&& work) {
    using Clock = std::chrono::steady_clock;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < tries; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace kovra::bench
