#include "platform/process.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace kovra {

long CurrentProcessId() {
    return static_cast<long>(getpid());
}

std::string MachineName() {
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "unknown";
    return name.data();
}

bool IsProcessRunning(long process) {
    if (process <= 0) return false;
    // Signal 0 only asks; a process of another user answers that it may not be signalled, and so runs.
    return kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

}  // namespace kovra
