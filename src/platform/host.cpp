#include "platform/host.h"

#include <dlfcn.h>

#include <utility>

namespace kovra {

namespace {

class UnattendedHost final : public Host {
public:
    bool EscapePressed() override { return false; }
    bool Confirm(std::string_view, std::string_view) override { return false; }
};

// The module entries have no argument for the host, so this is the one variable that outlives a run.
Host* installedHost = nullptr;

}  // namespace

/// A module has its own copy of this file. It reaches the program's copy through this function, which
/// programs export and modules do not.
extern "C" [[gnu::visibility("default")]] Host* KOVRA_host() {
    return installedHost;
}

HostInstallation::HostInstallation(Host& host) : previous_(std::exchange(installedHost, &host)) {}

HostInstallation::~HostInstallation() {
    installedHost = previous_;
}

Host& CurrentHost() {
    static UnattendedHost unattended;
    const auto programHost = reinterpret_cast<decltype(&KOVRA_host)>(dlsym(RTLD_DEFAULT, "KOVRA_host"));
    Host* host = programHost ? programHost() : installedHost;
    return host ? *host : unattended;
}

}  // namespace kovra
