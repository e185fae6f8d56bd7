/*
 * Repeats a piece of work in a forked child until the parent kills it, and times one call of such
 * work.
 */
#include "support/killed_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

namespace kovra::test {

void KillAmidst(const std::function<void()>& work, std::chrono::microseconds delay) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        // The child must stay in this loop, or it would carry on with the parent's test.
        for (;;) work();
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child also reaps it, so no zombie is left.
    waitpid(child, &status, 0);
}

std::chrono::microseconds DurationOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace kovra::test
