// kv1_bench PROJECT [CALLS]
// Times the data preparation alone: loads the KV1 module as kvrun does and calls its entry on the project CALLS
// times (1 by default), printing the wall time of each call in seconds. The figure that counts is the first call of
// a fresh process, which pays for mapping the preparation's memory as a real run does; take the best of several
// processes, pinned to one core:
//
//     for i in 1 2 3 4 5; do taskset -c 12 build/bin/kv1_bench /tmp/f60/frame; done

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

#include "formats/module_entries.h"
#include "platform/module.h"
#include "shared/text/path_parts.h"

namespace {

// The values of sysexits.h, as kvrun uses them.
constexpr int kUsageError = 64;
constexpr int kModuleMissing = 69;

void DropMessage(const char*) {}

/// The number of calls: the whole text a number of at least 1, or 0.
int CallCount(std::string_view text) {
    int calls = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), calls);
    return error == std::errc() && end == text.data() + text.size() && calls >= 1 ? calls : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace kovra;
    const int calls = argc == 3 ? CallCount(argv[2]) : 1;
    if (argc < 2 || argc > 3 || calls < 1) {
        fmt::print(stderr, "usage: kv1_bench PROJECT [CALLS]\n");
        return kUsageError;
    }
    const auto entry = LoadModuleEntry<Kv1Entry>(kKv1Module.file, kKv1Module.entry);
    if (!entry) {
        fmt::print(stderr, "Cannot load the {}\n", kKv1Module.file);
        return kModuleMissing;
    }
    const std::string basePath(StripExtension(argv[1]));
    using Clock = std::chrono::steady_clock;
    for (int call = 0; call < calls; ++call) {
        const auto start = Clock::now();
        const int code = entry(basePath.c_str(), DropMessage, nullptr, nullptr, nullptr);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (code != 0) {
            fmt::print(stderr, "The preparation ended with message {}\n", code);
            return code < 0 || code > 255 ? 1 : code;
        }
        fmt::print("{:.4f}\n", seconds);
    }
    return 0;
}
