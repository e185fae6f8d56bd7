#pragma once

#include <string>

// This program's process and machine, and whether another process still runs.

namespace kovra {

long CurrentProcessId();
/// The name of this machine as the network knows it; "unknown" when it has none.
std::string MachineName();
/// Whether a process of this id runs on this machine, whoever owns it.
bool IsProcessRunning(long process);

}  // namespace kovra
