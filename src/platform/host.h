#pragma once

#include <string_view>

namespace kovra {

/// What a running analysis needs of the program that called it.
class Host {
public:
    /// Whether the user has pressed ESC since the last call. Called after every step, so it must be cheap.
    virtual bool EscapePressed() = 0;
    /// Asks a question with the answers Yes (true) and No.
    virtual bool Confirm(std::string_view caption, std::string_view question) = 0;

protected:
    ~Host() = default;
};

/// Makes a host known to this program and to the modules that it loads, for the life of this object.
class HostInstallation {
public:
    explicit HostInstallation(Host& host);
    ~HostInstallation();
    HostInstallation(const HostInstallation&) = delete;
    HostInstallation& operator=(const HostInstallation&) = delete;

private:
    Host* previous_;
};

/// The installed host; without one, a host that never stops a run. Look it up once for a run.
Host& CurrentHost();

}  // namespace kovra
